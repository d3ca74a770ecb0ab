#pragma once

#include <QObject>
#include <QString>
#include <functional>

class DrawingArea;
class QFileDialog;
class QKeyEvent;
class QWidget;

// The figure as a picture, from the keyboard on the drawing area: the
// platform's Copy (Ctrl+C) puts it on the clipboard as a PNG, its Save
// (Ctrl+S) asks for a file and writes it there as a PNG, at the screen's
// device resolution (FigurePicture.h). Neither changes anything of the
// figure; the core never sees these keys.

enum class PictureKey { None, Copy, Save };
PictureKey PictureKeyOf(const QKeyEvent& event);

// What the screen reader is told the keys do, in Japanese and English, as
// the core's layout has it.
QString PictureKeysHint();

// Puts the figure on the clipboard: PNG bytes, and the image itself for
// programs that take any picture.
void CopyFigure(DrawingArea& area);

// What the save dialog asks: its title, the one type of file it offers, and
// the file it proposes, "円周角の定理.png" in the user's pictures folder (the
// home folder where there is none).
struct SaveQuestion {
    QString title, filter, proposed;
};
SaveQuestion FigureSaveQuestion();
// The dialog that asks it, in Japanese whatever the desktop's language.
QFileDialog* MakeSaveDialog(QWidget* parent, const SaveQuestion& question);

// Asks where to save and returns the file chosen, empty when the user
// cancels; by default through MakeSaveDialog, modal over `parent`. Tests put
// another in its place.
using AskFile = std::function<QString(QWidget* parent, const SaveQuestion& question)>;
AskFile& FigureFileAsker();

// Writes the figure to `file` as a PNG, replacing the file only once the
// whole picture is written. Returns the problem, or an empty text.
QString SaveFigure(DrawingArea& area, const QString& file);
// Asks for a file and saves the figure there; a problem is shown in a
// message box.
void AskAndSaveFigure(DrawingArea& area);

// Takes the picture keys pressed on `area`, before the area does; it lives
// as long as the area.
class PictureKeys : public QObject {
public:
    explicit PictureKeys(DrawingArea& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DrawingArea& area_;
};
