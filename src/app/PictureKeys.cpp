/*
 * Copies the figure to the clipboard or saves it as a PNG file when the drawing area gets the copy
 * or save key. PictureKeys filters the area's events and calls CopyFigure or AskAndSaveFigure.
 * Saving goes from a proposed name through the function held by FigureFileAsker to SaveFigure,
 * which returns an empty text on success and otherwise the problem, shown in a warning box.
 */
#include "PictureKeys.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QSaveFile>
#include <QStandardPaths>

#include "DrawingArea.h"
#include "FigurePicture.h"
#include "Layout.h"

using namespace Qt::Literals::StringLiterals;

PictureKey PictureKeyOf(const QKeyEvent& event) {
    // matches() accepts whichever keys the platform binds to the command, which can be more than
    // Ctrl+C.
    if (event.matches(QKeySequence::Copy)) return PictureKey::Copy;
    if (event.matches(QKeySequence::Save)) return PictureKey::Save;
    return PictureKey::None;
}

QString PictureKeysHint() { return QString::fromUtf8(kPictureKeysHint); }

void CopyFigure(DrawingArea& area) {
    const QImage picture = FigurePicture(area);
    auto* data = new QMimeData;
    // Offers ready PNG bytes beside the image, for programs that ask for image/png by name. The
    // clipboard takes ownership of `data`, so it is not deleted here.
    data->setData(u"image/png"_s, PngOf(picture));
    data->setImageData(picture);
    QGuiApplication::clipboard()->setMimeData(data);
}

SaveQuestion FigureSaveQuestion() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // writableLocation can name a folder that does not exist.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return {u"図を保存"_s, u"PNG 画像 (*.png)"_s, QDir(folder).filePath(u"円周角の定理.png"_s)};
}

QFileDialog* MakeSaveDialog(QWidget* parent, const SaveQuestion& question) {
    auto* dialog = new QFileDialog(parent, question.title, question.proposed, question.filter);
    // Qt's own dialog, whose every word the program gives it; the desktop's
    // may speak another language.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A name typed without a suffix gets one: "figure" is saved as "figure.png".
    dialog->setDefaultSuffix(u"png"_s);
    dialog->selectFile(question.proposed);
    dialog->setLabelText(QFileDialog::LookIn, u"保存する場所:"_s);
    dialog->setLabelText(QFileDialog::FileName, u"ファイル名:"_s);
    dialog->setLabelText(QFileDialog::FileType, u"ファイルの種類:"_s);
    dialog->setLabelText(QFileDialog::Accept, u"保存"_s);
    dialog->setLabelText(QFileDialog::Reject, u"キャンセル"_s);
    return dialog;
}

AskFile& FigureFileAsker() {
    // Returned by reference, so a caller can put another function in its place. An empty result
    // means that nothing was chosen.
    static AskFile ask = [](QWidget* parent, const SaveQuestion& question) {
        QFileDialog* dialog = MakeSaveDialog(parent, question);
        QString file;
        if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            file = dialog->selectedFiles().first();
        delete dialog;
        return file;
    };
    return ask;
}

QString SaveFigure(DrawingArea& area, const QString& file) {
    const QString failed =
        u"図を「%1」に保存できませんでした。"_s.arg(QDir::toNativeSeparators(file));
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure before
    // that leaves an existing file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return failed + u'\n' + out.errorString();
    QImageWriter writer(&out, "png");
    if (!writer.write(FigurePicture(area))) {
        out.cancelWriting();
        return failed + u'\n' + writer.errorString();
    }
    if (!out.commit()) return failed + u'\n' + out.errorString();
    return {};
}

void AskAndSaveFigure(DrawingArea& area) {
    QWidget* window = area.window();
    const QString file = FigureFileAsker()(window, FigureSaveQuestion());
    if (file.isEmpty()) return;
    const QString problem = SaveFigure(area, file);
    if (!problem.isEmpty()) QMessageBox::warning(window, u"図を保存"_s, problem);
}

// The area is the parent and deletes this filter with itself, so `area_` does not dangle.
PictureKeys::PictureKeys(DrawingArea& area) : QObject(&area), area_(area) {
    area.installEventFilter(this);
}

bool PictureKeys::eventFilter(QObject* watched, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (watched != &area_ || !key) return false;
    auto* press = static_cast<QKeyEvent*>(event);
    const PictureKey picture = PictureKeyOf(*press);
    if (picture == PictureKey::None) return false;
    // The keys are the area's own, before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the key as an ordinary KeyPress, which comes
        // through this filter again and does the work below.
        event->accept();
        return true;
    }
    // Held down, a key copies or asks once.
    if (press->isAutoRepeat()) return true;
    if (picture == PictureKey::Copy) CopyFigure(area_);
    if (picture == PictureKey::Save) AskAndSaveFigure(area_);
    return true;
}
