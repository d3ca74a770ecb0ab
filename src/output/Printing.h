#pragma once

#include <QString>
#include <functional>
#include <memory>

class QPrinter;
struct Form;

// Gives the printer a print goes to, or null with the reason in `problem`.
using PrinterSource = std::function<std::unique_ptr<QPrinter>(QString* problem)>;

// Asks for the name, writes it into Label7 and prints the window on the
// printer `source` gives. Cancel or an empty answer changes nothing; a
// printer that cannot print is reported in a message box, and the window
// keeps everything it shows.
void PrintWithName(Form& f, const PrinterSource& source);

// A source that prints into a PDF file at `path` instead of a printer.
PrinterSource PdfFile(const QString& path);

void Command6_Click(Form& f);  // "印刷", on the system's printer
