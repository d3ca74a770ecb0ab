// The figure as a picture: Ctrl+C on the drawing area puts on the clipboard,
// and Ctrl+S writes to the file the save dialog names, a PNG of exactly the
// pixels the area shows, at the screen's device pixel ratio (QT_SCALE_FACTOR's;
// CMakeLists.txt runs the test at 1 and at 2). Nothing of the figure changes.
#include <QApplication>
#include <QBackingStore>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <variant>

#include "FigurePicture.h"
#include "PictureKeys.h"
#include "PointerEvents.h"
#include "RasterImage.h"
#include "WindowTest.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The pixels of the window that the area covers, as the platform shows them:
// on the offscreen platform its backing store is the screen.
QImage OnScreen(QWidget& area) {
    // Painting is queued as events, so they are run first; otherwise the backing store could still
    // hold the picture from before the last change.
    QCoreApplication::processEvents();
    QBackingStore* store = area.window()->backingStore();
    // paintDevice() is a QImage only where the platform paints into one; elsewhere the cast gives
    // null and the caller gets an empty image.
    const auto* image = store ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
    if (!image) return {};
    const double r = area.devicePixelRatioF();
    const QPoint at = area.mapTo(area.window(), QPoint());
    // The store is measured in device pixels and the area in logical ones: at ratio 2 a corner at
    // (10, 20) becomes (20, 40). At a fractional ratio int() cuts off part of a pixel, so tests
    // that compare this crop with the picture skip themselves through ScreenComparable.
    const QRect device(QPoint(int(at.x() * r), int(at.y() * r)), area.size() * r);
    return image->copy(device).convertToFormat(QImage::Format_RGB32);
}

QImage ClipboardPng() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(u"image/png"_s)) return {};
    return QImage::fromData(data->data(u"image/png"_s), "png");
}

// QImage's == calls images of different formats unequal, so both sides are brought to one format
// before their pixels are compared.
QImage Plain(const QImage& image) {
    QImage plain = image.convertToFormat(QImage::Format_RGB32);
    plain.setDevicePixelRatio(1);
    return plain;
}

}  // namespace

// The picture tests set up a figure, send a key to the drawing area and compare what the clipboard
// or file received with the window's backing store or the raster. FigureFileAsker gives access to
// a replaceable function that outlives a single test, so initTestCase keeps the real one and
// cleanup puts it back.
class FigurePictureTest : public WindowTest {
    Q_OBJECT
    QTemporaryDir home;
    AskFile realAsker;

    double Ratio() { return gamen()->devicePixelRatioF(); }
    // At a fractional ratio the area's corner lies inside a device pixel of
    // the window, and the screen's overlays with it; the picture's lie on
    // whole pixels.
    bool ScreenComparable() { return Ratio() == std::floor(Ratio()); }
    void Ctrl(Qt::Key key) { QTest::keyClick(gamen(), key, Qt::ControlModifier); }

    // A figure with something of every kind on it.
    void BusyFigure() {
        for (QCheckBox* box : {w().Check4, w().Check5, w().Check2[0], w().Check2[1]})
            box->setChecked(true);
        QTest::mouseClick(w().Command4, Qt::LeftButton);     // grid
        QTest::mouseClick(w().Command7[0], Qt::LeftButton);  // a trace
        // P is dragged before Command3 turns memo mode on, since a left press in memo mode picks
        // no point.
        SendLeft(gamen(), QEvent::MouseButtonPress, {f().px, f().py});
        SendLeft(gamen(), QEvent::MouseMove, {200, 200});
        SendLeft(gamen(), QEvent::MouseButtonRelease, {200, 200});
        QTest::mouseClick(w().Command3, Qt::LeftButton);  // a memo stroke
        SendLeft(gamen(), QEvent::MouseButtonPress, {600, 100});
        SendLeft(gamen(), QEvent::MouseMove, {700, 150});
        SendLeft(gamen(), QEvent::MouseButtonRelease, {700, 150});
        QTest::mouseClick(w().Command3, Qt::LeftButton);
        // Clicks on the buttons may have taken the focus, and the keys that follow are meant for
        // the area.
        gamen()->setFocus();
    }

private slots:
    void initTestCase() {
        QVERIFY(home.isValid());
        // The proposed folder is the test's own.
        qputenv("HOME", QFile::encodeName(home.path()));
        // On Linux QStandardPaths looks in this folder for the user's own folder names, which
        // could otherwise point the pictures folder outside home.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u".config"_s)));
        realAsker = FigureFileAsker();
    }
    void init() {
        WindowTest::init();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        gamen()->setFocus();
        // The clipboard starts empty, so a picture copied by an earlier test can't be taken for
        // this one's.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() {
        // This runs after a failed test too. A replacement may hold references to a test's local
        // variables, so it must not remain once the test has returned.
        FigureFileAsker() = realAsker;
        WindowTest::cleanup();
    }

    void copyPutsThePixelsTheAreaShows_data() {
        QTest::addColumn<bool>("busy");
        QTest::newRow("initial") << false;
        QTest::newRow("every-kind-of-mark") << true;
    }
    void copyPutsThePixelsTheAreaShows() {
        if (!ScreenComparable()) QSKIP("the area lies inside device pixels of the window");
        QFETCH(bool, busy);
        if (busy) BusyFigure();
        const QImage screen = OnScreen(*gamen());
        QVERIFY(!screen.isNull());
        Ctrl(Qt::Key_C);
        const QImage png = ClipboardPng();
        QVERIFY2(!png.isNull(), "no PNG on the clipboard");
        QCOMPARE(png.size(), gamen()->size() * Ratio());
        QVERIFY(Plain(png) == screen);
        // Placed at the area's own size, at 96 dots per inch a logical pixel.
        QCOMPARE(png.dotsPerMeterX(), qRound(Ratio() * 96 / 0.0254));
        // Programs that take any image get the same.
        QVERIFY(Plain(QGuiApplication::clipboard()->image()) == screen);
    }

    // With the overlays hidden, picture and raster have to agree pixel for pixel. Both are in
    // device pixels, so unlike the comparisons with the screen this one needs no whole ratio.
    void theRasterGoesInAsItIs() {
        BusyFigure();
        // The entries hold pointers to objects of different types, each with a Visible field, so
        // one generic lambda serves them all.
        for (OverlayEntry& entry : f().gamen.overlays)
            std::visit([](auto* object) { object->Visible = false; }, entry.object);
        gamen()->Refresh();
        Ctrl(Qt::Key_C);
        const QImage png = ClipboardPng();
        const QImage raster = ImageOf(gamen()->raster());
        QCOMPARE(png.size(), raster.size());
        QVERIFY(Plain(png) == Plain(raster));
    }

    void theFocusMarkIsNotPartOfTheFigure() {
        if (!ScreenComparable()) QSKIP("the area lies inside device pixels of the window");
        const QImage before = OnScreen(*gamen());
        QTest::keyClick(gamen(), Qt::Key_A);  // chooses A and outlines its name
        QVERIFY(gamen()->FocusMark());
        // The mark has to show on the screen, or the match below wouldn't prove that the picture
        // leaves it out.
        QVERIFY(OnScreen(*gamen()) != before);
        Ctrl(Qt::Key_C);
        QVERIFY(Plain(ClipboardPng()) == before);
        QVERIFY(gamen()->FocusMark());  // still shown on the screen
    }

    void thePictureKeysChangeNothing() {
        BusyFigure();
        const QImage screen = OnScreen(*gamen());
        const QString description = gamen()->accessibleDescription();
        const double p = f().angleP;
        const int target = f().dragTarget, memo = f().memoMode;
        // Answers at once in place of the dialog, which would hold up the test until someone
        // closed it.
        FigureFileAsker() = [](QWidget*, const SaveQuestion&) { return QString(); };
        Ctrl(Qt::Key_C);
        Ctrl(Qt::Key_S);
        QCOMPARE(f().angleP, p);
        QCOMPARE(int(f().dragTarget), target);
        QCOMPARE(f().memoMode, memo);
        QCOMPARE(gamen()->accessibleDescription(), description);
        QVERIFY(OnScreen(*gamen()) == screen);
    }

    void saveWritesThePictureWhereTheUserSays() {
        if (!ScreenComparable()) QSKIP("the area lies inside device pixels of the window");
        BusyFigure();
        QTemporaryDir folder;
        const QString file = folder.filePath(u"図.png"_s);
        SaveQuestion asked;
        QWidget* parent = nullptr;
        // The locals are captured by reference and read right after the key, which works because
        // Ctrl+S calls this function before keyClick returns.
        FigureFileAsker() = [&](QWidget* over, const SaveQuestion& question) {
            parent = over;
            asked = question;
            return file;
        };
        const QImage screen = OnScreen(*gamen());
        Ctrl(Qt::Key_S);
        QCOMPARE(parent, window.get());
        QCOMPARE(asked.title, u"図を保存"_s);
        QCOMPARE(asked.filter, u"PNG 画像 (*.png)"_s);
        QCOMPARE(QFileInfo(asked.proposed).fileName(), u"円周角の定理.png"_s);
        const QImage saved(file, "png");
        QVERIFY2(!saved.isNull(), "nothing saved");
        QCOMPARE(saved.size(), gamen()->size() * Ratio());
        QVERIFY(Plain(saved) == screen);
    }

    void theProposedFileIsInThePicturesFolder() {
        // home is shared by the tests, so the folder is removed first in case it is there; rmdir
        // on a missing one just returns false. Without Pictures the proposal falls back to the
        // home folder.
        QDir(home.path()).rmdir(u"Pictures"_s);
        QCOMPARE(FigureSaveQuestion().proposed, home.filePath(u"円周角の定理.png"_s));
        QVERIFY(QDir(home.path()).mkdir(u"Pictures"_s));
        QCOMPARE(FigureSaveQuestion().proposed, home.filePath(u"Pictures/円周角の定理.png"_s));
    }

    void theSaveDialogSpeaksJapanese() {
        const SaveQuestion question = FigureSaveQuestion();
        std::unique_ptr<QFileDialog> dialog(MakeSaveDialog(window.get(), question));
        QCOMPARE(dialog->windowTitle(), u"図を保存"_s);
        QCOMPARE(dialog->nameFilters(), QStringList{u"PNG 画像 (*.png)"_s});
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->defaultSuffix(), u"png"_s);
        QCOMPARE(dialog->labelText(QFileDialog::Accept), u"保存"_s);
        QCOMPARE(dialog->labelText(QFileDialog::Reject), u"キャンセル"_s);
        QCOMPARE(dialog->labelText(QFileDialog::FileName), u"ファイル名:"_s);
        QCOMPARE(dialog->directory().absolutePath(), QFileInfo(question.proposed).absolutePath());

        // Ctrl+S opens it over the window; cancelled, nothing is written.
        QString shown, proposed;
        QTimer answer;
        // The dialog runs its own event loop inside keyClick, so it has to be answered from there.
        // Every 10 ms the timer looks for a visible QFileDialog, notes its title and file, and
        // rejects it. The dialog made above is never shown, so the search passes over it.
        connect(&answer, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* open = qobject_cast<QFileDialog*>(top);
                if (!open || !open->isVisible()) continue;
                answer.stop();
                shown = open->windowTitle();
                proposed = open->selectedFiles().value(0);
                open->reject();
            }
        });
        answer.start(10);
        Ctrl(Qt::Key_S);
        QCOMPARE(shown, u"図を保存"_s);
        QCOMPARE(proposed, question.proposed);
        QVERIFY(!QFileInfo::exists(question.proposed));
    }

    void aFailedSaveSaysWhy() {
        QTemporaryDir folder;
        // The folder ない doesn't exist, so the file can't be created there. SaveFigure reports a
        // problem as the text it returns and success as an empty one, which the writable path
        // below checks.
        const QString missing = folder.filePath(u"ない/図.png"_s);
        const QString problem = SaveFigure(*gamen(), missing);
        QVERIFY2(problem.startsWith(u"図を「"_s) && problem.contains(u"保存できませんでした"_s),
                 qPrintable(problem));
        QVERIFY(!QFileInfo::exists(missing));
        const QString file = folder.filePath(u"図.png"_s);
        QCOMPARE(SaveFigure(*gamen(), file), QString());
        QVERIFY(!QImage(file, "png").isNull());
    }

    void theDescriptionNamesTheKeys() {
        const QString description = gamen()->accessibleDescription();
        QVERIFY2(description.contains(u"Ctrl+C"_s) && description.contains(u"Ctrl+S"_s) &&
                     description.contains(u"コピー"_s) && description.contains(u"保存"_s),
                 qPrintable(description));
    }

    void theRightButtonStillClears() {
        if (!ScreenComparable()) QSKIP("the area lies inside device pixels of the window");
        // Memo mode stays on from here, so the right click has to clear the stroke in that mode
        // too.
        QTest::mouseClick(w().Command3, Qt::LeftButton);
        SendLeft(gamen(), QEvent::MouseButtonPress, {600, 100});
        SendLeft(gamen(), QEvent::MouseMove, {700, 150});
        SendLeft(gamen(), QEvent::MouseButtonRelease, {700, 150});
        Ctrl(Qt::Key_C);
        // Decoded now, because the second copy replaces what the clipboard holds.
        const QImage withStroke = Plain(ClipboardPng());
        SendPointer(gamen(), QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {10, 10});
        SendPointer(gamen(), QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {10, 10});
        Ctrl(Qt::Key_C);
        const QImage cleared = Plain(ClipboardPng());
        QVERIFY(cleared != withStroke);
        QVERIFY(cleared == OnScreen(*gamen()));
    }
};

QTEST_MAIN(FigurePictureTest)
#include "test_figure_picture.moc"
