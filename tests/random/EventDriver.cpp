/*
 * Draws random user actions, puts them into words and plays them on the live window as Qt events.
 * Random() reads the form's current points and the mask of held buttons but changes neither;
 * Apply() sends the event and keeps the mask up to date. Each drawn event therefore has to be
 * applied before the next one is drawn, or the choice rests on a stale mask. ReleaseAll() lets go
 * of whatever is still pressed, at the last pointer position sent.
 */
#include "EventDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Form1.h"
#include "PointerEvents.h"

namespace {

// Codes other than 1 and 2 all become the middle button.
Qt::MouseButton QtButton(int code) {
    return code == 1 ? Qt::LeftButton : code == 2 ? Qt::RightButton : Qt::MiddleButton;
}

template <typename T>
T Pick(std::mt19937_64& random, std::initializer_list<T> values) {
    // Both bounds are inclusive, hence size() - 1. The list must not be empty, as 0 - 1 would wrap
    // around. Listing a value more than once raises its odds.
    std::uniform_int_distribution<size_t> d(0, values.size() - 1);
    return *(values.begin() + d(random));
}

struct FigureKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};
// For FigureKey events Event::control is an index into this table, not into controls_. Random()
// takes its range from the table's size, so a new row is drawn without further changes.
const FigureKey kFigureKeys[] = {{Qt::Key_P, Qt::NoModifier, "P"},
                                 {Qt::Key_A, Qt::NoModifier, "A"},
                                 {Qt::Key_B, Qt::NoModifier, "B"},
                                 {Qt::Key_Right, Qt::NoModifier, "Right"},
                                 {Qt::Key_Left, Qt::NoModifier, "Left"},
                                 {Qt::Key_Up, Qt::ShiftModifier, "Shift+Up"},
                                 {Qt::Key_Down, Qt::ShiftModifier, "Shift+Down"},
                                 {Qt::Key_Escape, Qt::NoModifier, "Escape"}};

}  // namespace

QString EventDriver::Describe(const Event& e) const {
    // The position tells apart controls that share a class and a text.
    const auto name = [this](int i) {
        QAbstractButton* b = controls_[i];
        return QStringLiteral("%1 \"%2\" at (%3, %4)")
            .arg(QString::fromLatin1(b->metaObject()->className()), b->text())
            .arg(b->x())
            .arg(b->y());
    };
    switch (e.kind) {
        case Event::Click:
            return QStringLiteral("click ") + name(e.control);
        case Event::Key:
            return QStringLiteral("space on ") + name(e.control);
        case Event::FigureKey:
            return QStringLiteral("%1 on the drawing area").arg(kFigureKeys[e.control].name);
        case Event::Press:
            return QStringLiteral("press %1 at (%2, %3)")
                .arg(e.button)
                .arg(e.pos.x())
                .arg(e.pos.y());
        case Event::Release:
            return QStringLiteral("release %1 at (%2, %3)")
                .arg(e.button)
                .arg(e.pos.x())
                .arg(e.pos.y());
        case Event::Move:
            return QStringLiteral("move to (%1, %2)").arg(e.pos.x()).arg(e.pos.y());
        case Event::Print:
            return e.cancel ? QStringLiteral("print, cancelled")
                            : QStringLiteral("print as \"%1\"").arg(e.name.left(40));
    }
    return {};
}

EventDriver::EventDriver(Form1& window) : window_(window) {
    const Widgets& w = window.widgets();
    // The search covers nested children too, but runs only once, so buttons added later are not
    // driven. The pointers are not owned: the window must outlive the driver.
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b != w.Command2 && b != w.Command6) controls_.push_back(b);
}

QPointF EventDriver::RandomPosition(std::mt19937_64& random) const {
    const Form& f = window_.form();
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_real_distribution<double> near(-55, 55);
    const double w = f.gamen.width, h = f.gamen.height;
    // Cases 0 to 7 come up once in ten draws each; 8 and 9 both give a plain position inside the
    // area.
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
            return {f.px + near(random), f.py + near(random)};
        case 1:
            return {f.ax + near(random), f.ay + near(random)};
        case 2:
            return {f.bx + near(random), f.by + near(random)};
        case 3:
            return {double(f.centerX), double(f.centerY)};  // O itself
        case 4:
            // Spans -h/2 to 3h/2, so about half the draws miss the area: with h = 400, a unit
            // value of 0 gives -200 and 0.75 gives 400.
            return {double(f.centerX), h * unit(random) * 2 - h / 2};  // vertical axis
        case 5:
            return {w * unit(random) * 2 - w / 2, double(f.centerY)};  // horizontal axis
        case 6:
            // On either side of the left and right borders: 0 and w - 1 are inside, -1 and w just
            // outside.
            return {Pick(random, {0.0, w - 1, w, -1.0}), h * unit(random)};  // edges
        case 7:
            return {Pick(random, {-1e7, 1e7, 3e8}), Pick(random, {-1e7, 1e7, 325.0})};
        default:
            return {w * unit(random), h * unit(random)};
    }
}

Event EventDriver::Random(std::mt19937_64& random) const {
    Event e;
    // A branch whose extra condition fails passes its rolls on to a later one. With a button held,
    // rolls 0 to 13 become Space instead of a click, and 18 becomes a press. With none held, 34 to
    // 43 become figure keys instead of releases.
    const int roll = std::uniform_int_distribution<int>(0, 99)(random);
    std::uniform_int_distribution<int> control(0, int(controls_.size()) - 1);
    if (roll < 14 && held_ == 0) {
        e.kind = Event::Click;
        e.control = control(random);
    } else if (roll < 18) {
        e.kind = Event::Key;
        e.control = control(random);
    } else if (roll < 19 && held_ == 0 && print) {
        e.kind = Event::Print;
        e.cancel = std::uniform_int_distribution<int>(0, 3)(random) == 0;
        const int length = std::uniform_int_distribution<int>(0, 12)(random);
        // Length 0 leaves the name empty. A name is drawn even when cancel is set.
        for (int i = 0; i < length; ++i)
            e.name += QChar(char16_t(Pick(random, {u'a', u' ', u'名', u'<', u'>', u'\r', u'é'})));
    } else if (roll < 34) {
        e.kind = Event::Press;
        e.button = Pick(random, {1, 1, 1, 1, 2, 4});
        e.pos = RandomPosition(random);
        // A button that is already down cannot go down again, so with held_ = 1 a drawn press of
        // button 1 turns into its release.
        if (held_ & e.button) e.kind = Event::Release;
    } else if (roll < 44 && held_ != 0) {
        e.kind = Event::Release;
        e.button = Pick(random, {1, 2, 4});
        // Falls back to the lowest held button: with held_ = 6 and 1 drawn, button 2 is released.
        if (!(held_ & e.button)) e.button = (held_ & 1) ? 1 : (held_ & 2) ? 2 : 4;
        e.pos = RandomPosition(random);
    } else if (roll < 50) {
        e.kind = Event::FigureKey;
        e.control = std::uniform_int_distribution<int>(0, int(std::size(kFigureKeys)) - 1)(random);
    } else {
        e.kind = Event::Move;
        e.pos = RandomPosition(random);
    }
    return e;
}

void EventDriver::SendMouse(int type, int button, QPointF pos) {
    DrawingArea* gamen = window_.widgets().gamen;
    // Qt reports moves with no causing button; the held ones travel in the buttons mask. The bits
    // 1, 2 and 4 equal Qt's left, right and middle flags, so held_ converts directly.
    const Qt::MouseButton which = type == QEvent::MouseMove ? Qt::NoButton : QtButton(button);
    SendPointer(gamen, QEvent::Type(type), which, Qt::MouseButtons(held_), pos);
    last_ = pos;
}

void EventDriver::Apply(const Event& e) {
    switch (e.kind) {
        case Event::Click: {
            QAbstractButton* b = controls_[e.control];
            // Check boxes and radio buttons are clicked near their left edge, where the indicator
            // sits in a left-to-right layout, because the middle of a wide one may lie beyond its
            // clickable part.
            const QPoint at =
                qobject_cast<QPushButton*>(b) ? b->rect().center() : QPoint(7, b->height() / 2);
            QTest::mouseClick(b, Qt::LeftButton, {}, at);
            break;
        }
        case Event::Key: {
            QAbstractButton* b = controls_[e.control];
            b->setFocus(Qt::TabFocusReason);
            QTest::keyClick(b, Qt::Key_Space);
            break;
        }
        case Event::Press:
            // The mask changes before the event is sent, since Qt's button state includes the
            // button on its press and no longer has it on its release.
            held_ |= e.button;
            SendMouse(QEvent::MouseButtonPress, e.button, e.pos);
            break;
        case Event::Release:
            held_ &= ~e.button;
            SendMouse(QEvent::MouseButtonRelease, e.button, e.pos);
            break;
        case Event::FigureKey: {
            DrawingArea* gamen = window_.widgets().gamen;
            gamen->setFocus(Qt::TabFocusReason);
            QTest::keyClick(gamen, kFigureKeys[e.control].key, kFigureKeys[e.control].modifiers);
            break;
        }
        case Event::Move:
            SendMouse(QEvent::MouseMove, 0, e.pos);
            break;
        case Event::Print:
            // The callback must be set by now; calling an empty std::function throws. Random()
            // draws Print only when it is set.
            print(e);
            break;
    }
    // Handles posted events before returning, so the caller sees their effects too.
    QCoreApplication::processEvents();
}

void EventDriver::ReleaseAll() {
    for (int b : {1, 2, 4})
        if (held_ & b) {
            // Cleared one at a time, so each release still reports the buttons that remain down.
            held_ &= ~b;
            SendMouse(QEvent::MouseButtonRelease, b, last_);
        }
}
