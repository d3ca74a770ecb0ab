// Moving P, A and B from the keyboard, through real key events on gamen:
// every key is one drag step, so the figure ends up as a pointer dragged
// through the same angles leaves it.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <limits>

#include "Dragging.h"
#include "Keys.h"
#include "PointerEvents.h"
#include "RasterImage.h"
#include "TestSupport.h"
#include "WindowTest.h"

using namespace Qt::StringLiterals;

namespace {

// Checks that turning P, A and B with keys leaves the same figure as dragging them with the
// pointer. Type presses a script of keys and records which angle each press changed; Drag replays
// those steps in a second window through positions from PointerFor; CompareFigures then holds the
// two windows against each other, down to the pixel. Points are numbered 1 for P, 2 for A and 3
// for B. Further tests cover the arithmetic of KeyStepAngle, the states in which keys are ignored,
// the accessible descriptions and the focus mark. Angles are measured around (400, 325).
constexpr int kCx = 400, kCy = 325;
// How far above its target the angle of a pointer position may lie: a
// position has float coordinates, so it reaches an angle only this closely.
constexpr double kReach = 2e-5;

// A pointer position whose angle is `degrees` or just above it. The pointer
// measures with 3.14 in each quadrant on its own, so the direction is worked
// out per quadrant, then the nearest float positions are searched.
QPointF PointerFor(double degrees) {
    // Straight up and straight down need x exactly at the centre, so they are given outright.
    // Worked out with 3.14, 90 degrees would be 1.57 rad and land about 0.24 px beside it.
    if (degrees == 90) return {kCx, kCy - 300.0};
    if (degrees == 270) return {kCx, kCy + 300.0};
    // The end of the x axis the angle is counted from. For 150 the base is 180, so phi is -30 *
    // 3.14 / 180 + pi, about 2.6183 rad, where true degrees would give 2.6180.
    const double base = degrees < 90 ? 0 : degrees < 270 ? 180 : 360;
    const double phi = (degrees - base) * 3.14 / 180 + (base == 180 ? M_PI : 0);
    // The sine is subtracted because y grows downwards on the screen while angles grow
    // counter-clockwise.
    const float x0 = float(kCx + 300 * std::cos(phi)), y0 = float(kCy - 300 * std::sin(phi));
    QPointF best;
    double bestAngle = std::numeric_limits<double>::infinity();
    float x = x0;
    // Start 8 floats below the computed x, so that the 17 candidates lie evenly around it; y does
    // the same for each x.
    for (int i = 0; i < 8; ++i) x = std::nextafter(x, -1e9f);
    for (int i = 0; i <= 16; ++i, x = std::nextafter(x, 1e9f)) {
        float y = y0;
        for (int j = 0; j < 8; ++j) y = std::nextafter(y, -1e9f);
        for (int j = 0; j <= 16; ++j, y = std::nextafter(y, 1e9f)) {
            const double a = PointerAngle(kCx, kCy, x, y);
            // Only angles at or above the target count, and the smallest of them wins. For a
            // target of 0, a position just under the axis measures close to 360 and so loses to
            // one on the axis. If no candidate qualified, best would stay at (0, 0).
            if (a >= degrees && a < bestAngle) {
                bestAngle = a;
                best = QPointF(x, y);
            }
        }
    }
    return best;
}

// One key of a script: "R", "L", "U", "D" for the arrows, "+R" and so on
// with Shift, "P", "A", "B", and "*n" to press it n times.
struct ScriptKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int times;
};

// Tokens are parted by spaces and taken apart from the outside in: "+U*3" loses its plus sign,
// which sets Shift, then "*3", which sets the count, and "U" is left to look up. A name that is
// not in the table becomes Key_unknown.
QList<ScriptKey> Script(const QString& text) {
    QList<ScriptKey> keys;
    for (QString token : text.split(u' ', Qt::SkipEmptyParts)) {
        ScriptKey k{Qt::Key_unknown, Qt::NoModifier, 1};
        if (token.startsWith(u'+')) {
            k.modifiers = Qt::ShiftModifier;
            token.remove(0, 1);
        }
        const qsizetype star = token.indexOf(u'*');
        if (star >= 0) {
            // Text after the star that is no number gives 0, and the key is then not pressed at
            // all.
            k.times = token.mid(star + 1).toInt();
            token.truncate(star);
        }
        const QHash<QString, Qt::Key> names = {{u"R"_s, Qt::Key_Right}, {u"L"_s, Qt::Key_Left},
                                               {u"U"_s, Qt::Key_Up},    {u"D"_s, Qt::Key_Down},
                                               {u"P"_s, Qt::Key_P},     {u"A"_s, Qt::Key_A},
                                               {u"B"_s, Qt::Key_B}};
        k.key = names.value(token, Qt::Key_unknown);
        keys << k;
    }
    return keys;
}

// The drag step of one key: which point went to which angle.
struct Step {
    int point;
    double angle;
};

// Description changes that assistive technology is told of, for gamen.
QStringList* heard = nullptr;
// The update handler is a plain function without a context argument, so the list to fill and the
// object to listen to are passed in globals. While heard is null, Listen records nothing.
QObject* listenedTo = nullptr;
void Listen(QAccessibleEvent* event) {
    if (heard && event->type() == QAccessible::DescriptionChanged &&
        event->object() == listenedTo) {
        // An event without an interface still adds an empty string, so that the number of events
        // stays right.
        QAccessibleInterface* face = event->accessibleInterface();
        *heard << (face ? face->text(QAccessible::Description) : QString());
    }
}

}  // namespace

// The fixture works on the window, f(), w() and gamen() of WindowTest. The static helpers take
// their window as an argument because keysMatchPointerDrag runs them on two windows.
class KeyboardTest : public WindowTest {
    Q_OBJECT
    static void Prepare(Form1& window, bool nonClear);
    static QList<Step> Type(Form1& window, const QString& script);
    static void Drag(Form1& window, const QList<Step>& steps);
    static void CompareFigures(Form& keys, Form& pointer);
    // Makes gamen the focus widget of an active window and waits for it, since activation and
    // focus may arrive later through the event loop. The focus mark tests need this before their
    // first key.
    void Focus() {
        QVERIFY(Activate());
        gamen()->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), gamen());
    }
    // The outer rectangle of the focus mark of a point: its label's box rounded outwards to whole
    // pixels, then 2 px more on every side. Labels are indexed from 0, so A, point 2, has
    // Label2[1].
    QRect MarkOf(int point) {
        return BoundsOf(f().Label2[point - 1]).toAlignedRect().adjusted(-2, -2, 2, 2);
    }

private slots:
    void stepAngle_data();
    void stepAngle();
    void wholeDegreesStayWhole();
    void keysMatchPointerDrag_data();
    void keysMatchPointerDrag();
    void keysIgnored_data();
    void keysIgnored();
    void autoRepeatTurnsSteadily();
    void tenStepsOfAAreHeard();
    void focusMarkFollowsChosenPoint();
    void focusMarkGoes_data();
    void focusMarkGoes();
};

void KeyboardTest::stepAngle_data() {
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<double>("expected");
    // The largest double below 360, which is the highest value an angle may take.
    const double justShort = std::nextafter(360.0, 0.0);
    QTest::newRow("one-up") << 220.0 << 1 << 221.0;
    QTest::newRow("ten-down") << 220.0 << -10 << 210.0;
    QTest::newRow("up-to-a-full-turn") << 359.0 << 1 << 0.0;
    QTest::newRow("down-over-0") << 0.0 << -1 << 359.0;
    QTest::newRow("ten-up-over-0") << 355.0 << 10 << 5.0;
    QTest::newRow("ten-down-over-0") << 5.0 << -10 << 355.0;
    QTest::newRow("fraction-kept") << 100.25 << 10 << 110.25;
    QTest::newRow("fraction-down-over-0") << 0.5 << -1 << 359.5;
    // Dragged angles: a pointer just below the positive x axis stops short
    // of a full turn, and so does a key step that would round up to it.
    QTest::newRow("just-short-up") << justShort << 1 << justShort - 359;
    // 1 - 2^-53 less 1 is -2^-53, and adding 360 to that rounds to exactly 360. As angles stay
    // below 360, the expected result is the largest double under it.
    QTest::newRow("rounds-up-to-a-turn") << std::nextafter(1.0, 0.0) << -1 << justShort;
}

void KeyboardTest::stepAngle() {
    QFETCH(double, angle);
    QFETCH(int, degrees);
    QFETCH(double, expected);
    const double turned = KeyStepAngle(angle, degrees);
    // Compared without tolerance, as an error of one bit would add up over many steps; a failure
    // prints 17 digits so that such a bit shows.
    QVERIFY2(turned == expected, qPrintable(QString::number(turned, 'g', 17)));
    QVERIFY(turned >= 0 && turned < 360);
}

void KeyboardTest::wholeDegreesStayWhole() {
    double a = 220;
    for (int i = 0; i < 5; ++i) a = KeyStepAngle(a, 1);
    QVERIFY2(a == 225, qPrintable(QString::number(a, 'g', 17)));
    // A full turn of steps of any size comes back exactly, from every
    // whole angle.
    for (int start = 0; start < 360; ++start) {
        for (int step : {1, -1, 10, -10}) {
            double b = start;
            // 360 steps for 1 and 36 for 10, each making one full turn. Every step on the way has
            // to be whole and in range too, so errors that cancel out by the end are still found.
            for (int i = 0; i < 360 / std::abs(step); ++i) {
                b = KeyStepAngle(b, step);
                QVERIFY(b == std::floor(b) && b >= 0 && b < 360);
            }
            QVERIFY2(b == start, qPrintable(QString("%1 by %2").arg(start).arg(step)));
        }
    }
}

// Readouts and band on, so that the raster and the readouts show everything
// a step changes.
void KeyboardTest::Prepare(Form1& window, bool nonClear) {
    Widgets& w = window.widgets();
    w.Check2[0]->setChecked(true);
    w.Check2[1]->setChecked(true);
    w.Check5->setChecked(true);
    w.Check3->setChecked(nonClear);
    w.gamen->Refresh();
}

// Finds the steps by comparing all three angles before and after each press, not by what the key
// should do. A press that only chooses a point changes no angle and adds no step: "A R" from the
// start gives the single step {2, 221}.
QList<Step> KeyboardTest::Type(Form1& window, const QString& script) {
    const Form& f = window.form();
    QList<Step> steps;
    for (const ScriptKey& k : Script(script)) {
        for (int i = 0; i < k.times; ++i) {
            const double p = f.angleP, a = f.angleA, b = f.angleB;
            QTest::keyClick(window.gamen(), k.key, k.modifiers);
            if (f.angleP != p) steps << Step{1, f.angleP};
            if (f.angleA != a) steps << Step{2, f.angleA};
            if (f.angleB != b) steps << Step{3, f.angleB};
        }
    }
    return steps;
}

// The same steps with the pointer: each run of steps of one point is a drag
// of it through pointer positions at their angles.
void KeyboardTest::Drag(Form1& window, const QList<Step>& steps) {
    const Form& f = window.form();
    Widgets& w = window.widgets();
    // The loop header does not advance i; the inner loop does, and it takes at least the step that
    // opened the run. With no steps nothing is sent and only the refresh is done.
    for (qsizetype i = 0; i < steps.size();) {
        const int point = steps[i].point;
        // Pressing on the point's present position is what picks it up. It is read from the form
        // for each run, because earlier runs have moved the figure.
        const QPointF at = point == 1   ? QPointF(f.px, f.py)
                           : point == 2 ? QPointF(f.ax, f.ay)
                                        : QPointF(f.bx, f.by);
        SendPointer(w.gamen, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
        // Without this check a press that picked up another point would show only later, as a
        // wrong angle.
        QCOMPARE(int(f.dragTarget), point);
        QPointF last = at;
        for (; i < steps.size() && steps[i].point == point; ++i) {
            last = PointerFor(steps[i].angle);
            SendPointer(w.gamen, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, last);
            // The angle has to be checked after each move: the number of turns depends on the
            // path, so a right end position alone would not prove that the steps were followed.
            const double reached = AngleOfPoint(f, point);
            QVERIFY2(reached >= steps[i].angle && reached - steps[i].angle <= kReach,
                     qPrintable(QString("%1 for %2").arg(reached, 0, 'g', 17).arg(steps[i].angle)));
        }
        // Released where the last move ended, so that the release brings no new position, and
        // before the next run presses on another point.
        SendPointer(w.gamen, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, last);
    }
    w.gamen->Refresh();
}

// Turn counts and readouts must agree exactly, positions only within what float pointer positions
// allow. A plain difference of angles is enough, because PointerFor aims at or just above the
// key's angle: 0 is not set against 359.99.
void KeyboardTest::CompareFigures(Form& keys, Form& pointer) {
    for (int point : {1, 2, 3})
        QVERIFY(std::abs(AngleOfPoint(keys, point) - AngleOfPoint(pointer, point)) <= kReach);
    QCOMPARE(keys.turnsA, pointer.turnsA);
    QCOMPARE(keys.turnsB, pointer.turnsB);
    for (int i : {0, 1}) {
        QCOMPARE(keys.Label5[i].Caption, pointer.Label5[i].Caption);
        QCOMPARE(keys.Label5[i].Visible, pointer.Label5[i].Visible);
    }
    // 2e-5 degrees moves something 300 px from the centre by about 1e-4 px, a tenth of this
    // tolerance.
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-3; };
    for (size_t i = 0; i < keys.Line1.size(); ++i) {
        const OverlayLine &k = keys.Line1[i], &p = pointer.Line1[i];
        QVERIFY(near(k.X1, p.X1) && near(k.Y1, p.Y1) && near(k.X2, p.X2) && near(k.Y2, p.Y2));
    }
    for (size_t i = 0; i < keys.Label2.size(); ++i)
        QVERIFY(near(keys.Label2[i].Left, pointer.Label2[i].Left) &&
                near(keys.Label2[i].Top, pointer.Label2[i].Top));
    // The painted marks, pixel for pixel.
    QVERIFY(ImageOf(keys.gamen.raster) == ImageOf(pointer.gamen.raster));
}

void KeyboardTest::keysMatchPointerDrag_data() {
    QTest::addColumn<bool>("dragFirst");  // P dragged to a fractional angle before the keys
    QTest::addColumn<bool>("nonClear");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("turned");  // degrees, counter-clockwise
    QTest::addColumn<int>("turnsA");
    QTest::addColumn<int>("turnsB");
    QTest::newRow("P-by-default-up-1") << false << false << "R" << 1 << 1 << 0 << 0;
    QTest::newRow("P-down-1") << false << false << "P D" << 1 << -1 << 0 << 0;
    QTest::newRow("P-up-10") << false << false << "P +U*3" << 1 << 30 << 0 << 0;
    // From 110, twelve steps of -10 lead over 0 to 350, and fifteen of +1 back over it to 5. P has
    // no turn count, so both columns stay 0.
    QTest::newRow("P-over-0-both-ways") << false << false << "P +L*12 R*15" << 1 << -105 << 0 << 0;
    QTest::newRow("P-from-a-drag") << true << false << "P +U*2 L R R" << 1 << 21 << 0 << 0;
    QTest::newRow("P-nonClear") << false << true << "R*3 +R +L L" << 1 << 2 << 0 << 0;
    QTest::newRow("A-up-1") << false << false << "A R" << 2 << 1 << 0 << 0;
    QTest::newRow("A-down-10") << false << false << "A +D" << 2 << -10 << 0 << 0;
    // A clockwise over 0 degrees winds it; back over 0, or below B, unwinds.
    QTest::newRow("A-clockwise-over-0")
        << false << false << "A L +L*21 L*10" << 2 << -221 << -1 << 0;
    // A goes from 220 to 219, by tens to 9 and by ones to 359, one degree past 0, which counts as
    // turn -1. Three steps up reach 2 and take the turn back.
    QTest::newRow("A-over-0-and-back")
        << false << false << "A L +L*21 L*10 R*3" << 2 << -218 << 0 << 0;
    // From 359 four steps of -10 bring A to 319, just below B at 320, and the count is 0 again
    // although A has not come back over 0.
    QTest::newRow("A-on-below-B") << false << false << "A L +L*21 L*10 +L*4" << 2 << -261 << 0 << 0;
    QTest::newRow("A-over-0-nonClear") << false << true << "A L +L*21 L*12" << 2 << -223 << -1 << 0;
    // B starts at 320, so four steps of 10 land exactly on 0, and reaching 0 already counts as
    // turn 1.
    QTest::newRow("B-up-10-over-0") << false << false << "B +U*4" << 3 << 40 << 0 << 1;
    QTest::newRow("B-over-0-and-back-by-10")
        << false << false << "B +U*4 +U D*15" << 3 << 35 << 0 << 0;
    QTest::newRow("B-over-0-and-back-by-1") << false << false << "B U*40 D" << 3 << 39 << 0 << 0;
    QTest::newRow("B-down-1") << false << false << "B D" << 3 << -1 << 0 << 0;
    QTest::newRow("B-down-10") << false << false << "B +D*2" << 3 << -20 << 0 << 0;
    // The columns describe P alone, 110 to 100. That A reached 230 and B 319 as with the pointer
    // is left to CompareFigures.
    QTest::newRow("all-three") << false << false << "A +U B D P +D" << 1 << -10 << 0 << 0;
}

void KeyboardTest::keysMatchPointerDrag() {
    QFETCH(bool, dragFirst);
    QFETCH(bool, nonClear);
    QFETCH(QString, keys);
    QFETCH(int, point);
    QFETCH(int, turned);
    QFETCH(int, turnsA);
    QFETCH(int, turnsB);
    auto other = MakeWindow();
    Form& k = f();
    Form& p = other->form();
    for (Form1* each : {window.get(), other.get()}) {
        Prepare(*each, nonClear);
        // Both windows get the same drag, so they start from the same fractional angle, which is
        // checked below. The steps that follow then have to keep that fraction.
        if (dragFirst) Drag(*each, {{1, PointerAngle(kCx, kCy, 612.5f, 141.25f)}});
    }
    const double start = AngleOfPoint(k, point);
    QVERIFY(start == AngleOfPoint(p, point));

    const QList<Step> steps = Type(*window, keys);
    // 3600 keeps the sum positive, since fmod takes the sign of its first argument: 220 - 261 +
    // 3600 is 3559, which leaves 319.
    const double expected = std::fmod(start + turned + 3600, 360);
    const double reached = AngleOfPoint(k, point);
    // Whole degrees add up exactly in a double, a fractional start may round at each step, so only
    // the latter gets a tolerance.
    if (start == std::floor(start))
        QVERIFY2(reached == expected, qPrintable(QString::number(reached, 'g', 17)));
    else
        QVERIFY(std::abs(reached - expected) < 1e-9);
    QCOMPARE(k.turnsA, turnsA);
    QCOMPARE(k.turnsB, turnsB);
    QCOMPARE(k.dragTarget, std::int16_t(0));  // keys pick nothing for the pointer

    // Has to come after the typing, as the steps to replay are what the keys did in the first
    // window.
    Drag(*other, steps);
    CompareFigures(k, p);
}

void KeyboardTest::keysIgnored_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("memo-mode") << "memo";
    QTest::newRow("line-mode") << "line";
    QTest::newRow("left-held-on-P") << "held-on-P";
    QTest::newRow("left-held-away") << "held-away";
    QTest::newRow("right-held") << "right-held";
}

// Puts the window into one state, types keys for all three points and expects neither an angle nor
// a pixel to change. For the states with a held button it then lets go and expects the keys to
// work.
void KeyboardTest::keysIgnored() {
    QFETCH(QString, state);
    Prepare(*window, false);
    const QPointF away(60, 600);
    if (state == "memo") w().Command3->click();
    if (state == "line") w().Command5->click();
    if (state == "held-on-P")
        SendPointer(gamen(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton,
                    {f().px, f().py});
    if (state == "held-away")
        SendPointer(gamen(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, away);
    if (state == "right-held")
        SendPointer(gamen(), QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, away);
    gamen()->Refresh();
    // Taken after the state is entered and refreshed, so that whatever the mode or the press
    // itself changed is already in it and only the keys can make a difference.
    const QImage before = ImageOf(gamen()->raster());
    const double p = f().angleP, a = f().angleA, b = f().angleB;

    // The steps for each point do not cancel out: if obeyed, A would turn by +12, B by -11 and P
    // by +11.
    Type(*window, u"A R +R U B +L D P R +U"_s);
    QCOMPARE(f().angleP, p);
    QCOMPARE(f().angleA, a);
    QCOMPARE(f().angleB, b);
    QCOMPARE(f().keyPoint, std::int16_t(1));
    QVERIFY(!gamen()->FocusMark());
    QVERIFY(ImageOf(gamen()->raster()) == before);

    if (state == "held-on-P") {
        // The pointer's drag keeps its point.
        SendPointer(gamen(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, PointerFor(150));
        QVERIFY(std::abs(f().angleP - 150) <= kReach);
        QCOMPARE(f().angleA, a);
        SendPointer(gamen(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton,
                    PointerFor(150));
    }
    // Matches the three states with a button down. The button held on P was already released
    // above, so only the other two need a release here.
    if (state.contains("held")) {
        // Let go, the keys work again.
        if (state == "right-held")
            SendPointer(gamen(), QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, away);
        if (state == "held-away")
            SendPointer(gamen(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, away);
        Type(*window, u"A R"_s);
        QVERIFY(f().angleA == a + 1);
    }
}

// The events are built by hand because keyClick would release the key after every press. Here one
// press is followed by four repeats and a single release, and all five count: P goes from 110 to
// 115.
void KeyboardTest::autoRepeatTurnsSteadily() {
    for (int i = 0; i < 5; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(gamen(), &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(gamen(), &release);
    QVERIFY(f().angleP == 115);
}

void KeyboardTest::tenStepsOfAAreHeard() {
    // Qt passes accessibility events on only while a bridge to assistive
    // technology is active; keyboard_atspi runs this with one.
    const bool required = qEnvironmentVariableIsSet("INSCRIBED_REQUIRE_ATSPI");
    // A run that requires the bridge waits up to 5 seconds for it to become active and fails
    // without it; another run takes the state as it finds it and skips the event checks at the
    // end.
    const bool bridged = required ? QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000)
                                  : QAccessible::isActive();
    if (required && !bridged) QFAIL("no accessibility bridge became active");
    w().Check2[0]->setChecked(true);
    w().Check2[1]->setChecked(true);
    QStringList events;
    heard = &events;
    listenedTo = gamen();
    // Installing a handler returns the one before it, which is put back right after the typing.
    // heard is cleared too, as it points to a local list.
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(Listen);
    Type(*window, u"A R*10"_s);
    QAccessible::installUpdateHandler(before);
    heard = nullptr;

    // A has gone from 220 to 230 with B at 320: the central angle is 90 and the inscribed one half
    // of it.
    QCOMPARE(w().Label5[0]->text(), u"90"_s);
    QCOMPARE(w().Label5[1]->text(), u"45"_s);
    QVERIFY(w().Label5[0]->isVisible() && w().Label5[1]->isVisible());
    const QString description = gamen()->accessibleDescription();
    QVERIFY2(description.contains(u"中心角 AOB 90°"_s) && description.contains(u"円周角 45°"_s) &&
                 description.contains(u"central angle AOB 90°"_s) &&
                 description.contains(u"inscribed angle on arc AB 45°"_s),
             qPrintable(description));
    if (!bridged) QSKIP("no accessibility bridge: the events are checked by keyboard_atspi");
    // One change per step, each with the angles of its step.
    QCOMPARE(events.size(), 10);
    // Runs from A at 221 with 99 degrees to A at 230 with 90. The press of A that chose the point
    // must not appear, or there would be eleven events.
    for (int i = 0; i < 10; ++i)
        QVERIFY2(events[i].contains(u"A (%1°)"_s.arg(221 + i)) &&
                     events[i].contains(u"中心角 AOB %1°"_s.arg(99 - i)),
                 qPrintable(events[i]));
    QCOMPARE(events.last(), description);
}

void KeyboardTest::focusMarkFollowsChosenPoint() {
    Focus();
    const QImage startUp = RenderGamen(*window);
    const QColor highlight = gamen()->palette().color(QPalette::Highlight);
    QVERIFY(!gamen()->FocusMark());

    QTest::keyClick(gamen(), Qt::Key_A);  // chooses A, moves nothing
    const QImage marked = RenderGamen(*window);
    const QRect ring = MarkOf(2);
    // The mark is a frame 2 px wide: the outer rectangle less the same one drawn in by 2 px on
    // each side.
    const QRegion ringPixels = QRegion(ring) - QRegion(ring.adjusted(2, 2, -2, -2));
    for (int y = 0; y < startUp.height(); ++y)
        for (int x = 0; x < startUp.width(); ++x) {
            const bool inRing = ringPixels.contains(QPoint(x, y));
            // Every pixel is checked, so the mark may neither miss a part of the ring nor touch
            // anything outside it.
            const QRgb want = inRing ? highlight.rgb() : startUp.pixel(x, y);
            if (marked.pixel(x, y) != want)
                QFAIL(qPrintable(QString("pixel %1,%2 %3 the ring")
                                     .arg(x)
                                     .arg(y)
                                     .arg(inRing ? "in" : "outside")));
        }
    if (qEnvironmentVariableIsSet("INSCRIBED_SHOTS")) {
        marked.save(qEnvironmentVariable("INSCRIBED_SHOTS") + u"/focus-mark-A.png"_s);
        startUp.save(qEnvironmentVariable("INSCRIBED_SHOTS") + u"/focus-start.png"_s);
    }

    // It follows its label as the point turns, and moves to the next point
    // chosen.
    QTest::keyClick(gamen(), Qt::Key_Up, Qt::ShiftModifier);
    QImage now = RenderGamen(*window);
    // The top left pixel of the rectangle belongs to the ring, so it is enough to tell whether the
    // mark is there. MarkOf is asked again because the label has moved.
    QCOMPARE(QColor(now.pixel(MarkOf(2).topLeft())), highlight);
    QTest::keyClick(gamen(), Qt::Key_B);
    now = RenderGamen(*window);
    QCOMPARE(QColor(now.pixel(MarkOf(3).topLeft())), highlight);
    QVERIFY(QColor(now.pixel(MarkOf(2).topLeft())) != highlight);
    if (qEnvironmentVariableIsSet("INSCRIBED_SHOTS"))
        now.save(qEnvironmentVariable("INSCRIBED_SHOTS") + u"/focus-mark-B.png"_s);
}

void KeyboardTest::focusMarkGoes_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("escape") << "escape";
    QTest::newRow("tab-away") << "tab";
    QTest::newRow("pointer-press") << "press";
}

void KeyboardTest::focusMarkGoes() {
    QFETCH(QString, how);
    Focus();
    const QImage startUp = RenderGamen(*window);
    QTest::keyClick(gamen(), Qt::Key_A);
    // Makes sure that there is a mark to lose; otherwise the comparisons below would prove
    // nothing.
    QVERIFY(RenderGamen(*window) != startUp);
    if (how == "escape") QTest::keyClick(gamen(), Qt::Key_Escape);
    if (how == "tab") {
        QTest::keyClick(gamen(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), w().Command1);
    }
    if (how == "press") {
        const QPointF away(60, 600);
        SendPointer(gamen(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, away);
        SendPointer(gamen(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, away);
    }
    QVERIFY(!gamen()->FocusMark());
    QVERIFY(RenderGamen(*window) == startUp);
    // Back on gamen the mark waits for the next key, which keeps the point.
    if (how == "tab") {
        QTest::keyClick(w().Command1, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), gamen());
        QVERIFY(RenderGamen(*window) == startUp);
    }
    QTest::keyClick(gamen(), Qt::Key_Right);
    // A was chosen before the mark went and is not chosen again here, so 221 shows that the choice
    // outlived the mark.
    QVERIFY(f().angleA == 221);
    QCOMPARE(gamen()->FocusMark(), &f().Label2[1]);
}

QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
