#pragma once

#include <QString>
#include <functional>

class QWidget;
struct Form;

// Prints `window` on one page and ends the job. Returns why it could not,
// or an empty text.
using WindowPrinter = std::function<QString(QWidget& window)>;

// Gives what prints the window, or null with the reason in `problem`.
using PrintLoader = std::function<WindowPrinter(QString* problem)>;

// Asks for the name, writes it into Label7 and prints the window with
// `print`. Cancel or an empty answer changes nothing; a print that fails is
// reported in a message box, and the window keeps everything it shows.
void PrintWithName(Form& f, const WindowPrinter& print);

// What "印刷" does: takes the print from `load` and prints as PrintWithName
// does. Without a print to take, a message box says why before any name is
// asked for, and nothing changes.
void PrintFromButton(Form& f, const PrintLoader& load);

void Command6_Click(Form& f);  // "印刷", on the system's printer
