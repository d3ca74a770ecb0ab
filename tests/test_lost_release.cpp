// A press on the drawing area whose release never reaches it: the window is
// hidden or minimised, or a modal dialog opens over it from the keyboard,
// and the button is let go there. What the press started ends all the same,
// at once or at the first move that holds no button, so that with no button
// held nothing follows the pointer: no point, no ink, no line.
#include <QCheckBox>
#include <QDialog>
#include <QInputDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "PointerEvents.h"
#include "PrintButton.h"
#include "RasterImage.h"
#include "TestSupport.h"
#include "print/ModalAnswers.h"

namespace {

// How the release gets lost.
enum Loss {
    kMoveWithoutButton,  // only a move with no button held comes back
    kWindowHidden,       // the window is hidden, then shown again
    kWindowMinimised,    // the window is minimised, then restored
    kModalDialog,        // a modal dialog opens over the window
    kPrintDialog,        // Space on "印刷" opens the name dialog
};

}  // namespace

class LostReleaseTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Form1> window;
    Form& f() { return window->form(); }
    Widgets& w() { return window->widgets(); }

    // What follows the pointer in each mode, compared before and after.
    struct Seen {
        double angles;
        QImage raster;
        QLineF line;
    };
    Seen Look() {
        const OverlayLine& l = f().Line4[0];
        return {f().angleP + f().angleA + f().angleB, ImageOf(f().gamen.raster).copy(),
                QLineF(l.X1, l.Y1, l.X2, l.Y2)};
    }

    void Lose(int loss) {
        Form& form = f();
        Widgets& w = this->w();
        if (loss == kWindowHidden) {
            window->hide();
            window->show();
        } else if (loss == kWindowMinimised) {
            window->showMinimized();
            window->showNormal();
        } else if (loss == kModalDialog) {
            QDialog dialog(window.get());
            dialog.setModal(true);
            dialog.show();
            QCoreApplication::processEvents();
            dialog.hide();
        } else if (loss == kPrintDialog) {
            ModalAnswers answers;
            answers.Then([](QWidget* modal) {
                if (!qobject_cast<QInputDialog*>(modal)) return false;
                modal->close();
                return true;
            });
            w.Command6->setFocus(Qt::TabFocusReason);
            Command6_Click(form, *window->gamen(), TestPrint());
            QVERIFY(answers.AllAnswered());
        }
    }

private slots:
    void init() { window = MakeWindow(); }
    void cleanup() { window.reset(); }

    void nothingFollowsWithNoButtonHeld_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("loss");
        const std::pair<const char*, int> losses[] = {{"move-without-button", kMoveWithoutButton},
                                                      {"window-hidden", kWindowHidden},
                                                      {"window-minimised", kWindowMinimised},
                                                      {"modal-dialog", kModalDialog},
                                                      {"print-dialog", kPrintDialog}};
        for (const char* mode : {"drag", "memo", "line"})
            for (const auto& [name, loss] : losses)
                QTest::addRow("%s-%s", mode, name) << QString::fromLatin1(mode) << loss;
    }

    void nothingFollowsWithNoButtonHeld() {
        QFETCH(QString, mode);
        QFETCH(int, loss);
        Form& form = f();
        Widgets& w = this->w();
        if (mode == "memo") QTest::mouseClick(w.Command3, Qt::LeftButton);
        if (mode == "line") QTest::mouseClick(w.Command5, Qt::LeftButton);
        const QPoint press = mode == "drag" ? QPoint(int(form.px), int(form.py)) : QPoint(100, 100);
        SendPointer(w.gamen, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, press);
        SendPointer(w.gamen, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(150, 420));
        const Seen pressed = Look();
        QVERIFY(form.dragTarget == 1 || form.penDown == 1 || form.lineDragging == 1);

        Lose(loss);
        if (loss != kMoveWithoutButton) {
            // Ended at once, before any move.
            QCOMPARE(form.dragTarget, 0);
            QCOMPARE(form.penDown, 0);
            QCOMPARE(form.lineDragging, 0);
        }
        for (const QPoint to : {QPoint(700, 300), QPoint(600, 600), QPoint(50, 500)})
            SendPointer(w.gamen, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, to);

        QCOMPARE(form.dragTarget, 0);
        QCOMPARE(form.penDown, 0);
        QCOMPARE(form.lineDragging, 0);
        const Seen after = Look();
        QCOMPARE(after.angles, pressed.angles);
        if (mode == "memo") QCOMPARE(after.raster, pressed.raster);
        if (mode == "line") {
            // Finished where the pointer was last seen with the button held,
            // in its own slot.
            QVERIFY(w.Check1[0]->isChecked());
            QCOMPARE(after.line, QLineF(100, 100, 150, 420));
        }
    }

    // The right button held while the left one's release is lost: the drag
    // ends, and the right button's own release later changes nothing more.
    void otherButtonStillHeld() {
        Form& form = f();
        Widgets& w = this->w();
        const QPoint p(int(form.px), int(form.py));
        SendPointer(w.gamen, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, p);
        SendPointer(w.gamen, QEvent::MouseButtonPress, Qt::RightButton,
                    Qt::LeftButton | Qt::RightButton, p);
        const double angle = form.angleP;
        SendPointer(w.gamen, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, QPoint(700, 300));
        QCOMPARE(form.dragTarget, 0);
        QCOMPARE(form.angleP, angle);
        SendPointer(w.gamen, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton,
                    QPoint(700, 300));
        QCOMPARE(form.angleP, angle);
    }

    // A drag whose button stays held goes on as before.
    void heldButtonKeepsDragging() {
        Form& form = f();
        Widgets& w = this->w();
        SendPointer(w.gamen, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton,
                    QPoint(int(form.px), int(form.py)));
        const double angle = form.angleP;
        SendPointer(w.gamen, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(700, 325));
        QCOMPARE(form.dragTarget, 1);
        QVERIFY(form.angleP != angle);
    }
};

QTEST_MAIN(LostReleaseTest)
#include "test_lost_release.moc"
