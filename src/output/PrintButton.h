#pragma once

class DrawingArea;
class PrintService;
struct Form;

// "印刷": asks for the name, writes it into Label7 and prints the window of
// `gamen` with `print`. When `print` cannot print at all, a message box says
// why before any name is asked for. Cancel or an empty answer changes
// nothing; a print that fails is reported in a message box, and the window
// keeps everything it shows.
void Command6_Click(Form& f, DrawingArea& gamen, PrintService& print);
