#pragma once

#include <QString>

class QWidget;

// The prompt of the name dialog as stored: two carriage returns between
// its two sentences.
QString NamePrompt();

// The prompt as the dialog shows it: each carriage return is a line break,
// which a Qt label would otherwise draw as a space.
QString ShownPrompt(const QString& prompt);

// Asks for the user's name in a modal dialog titled "印刷" with no text in
// the field, which takes at most 256 UTF-16 code units, never half of a
// character beyond the BMP. Returns the answer as the field holds it;
// Cancel gives the empty text.
QString AskName(QWidget* parent);
