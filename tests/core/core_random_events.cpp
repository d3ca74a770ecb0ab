// Drives the core alone, a Form with no window, through long seeded random
// sequences of everything a shell hands it: clicks on buttons, boxes and
// options (also while a pointer button is held, as the keyboard can),
// presses, moves and releases on gamen, a lost pointer, the keys of the
// figure, the loss of the focus and a written name; and checks the
// invariants after every event. A failure prints the seed and the failing
// prefix, which replays exactly. It links no toolkit.
//
//   core_random_events [--seed N|clock] [--events N] [--sequences N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Clicks.h"
#include "Form.h"
#include "Invariants.h"
#include "NameLine.h"
#include "Pointer.h"
#include "Start.h"
#include "TextWidths.h"
#include "Touches.h"

namespace {

// Wide enough that long readouts are drawn smaller, as the shell's are.
class CountingWidths final : public TextWidths {
public:
    // Counts bytes, not characters, at 0.55 of the point size, and cuts off the fraction: 11 bytes
    // at 9 points give 54.45, so 54. Needing no real font keeps a replay independent of the
    // machine's fonts.
    int Width(const TextFont& font, std::string_view text) override {
        return int(double(text.size()) * font.points * 0.55);
    }
};

// The defaults give 20 sequences of 10000 events each.
struct Options {
    unsigned long long seed = 1;
    long events = 200000;
    int sequences = 20;
    bool fromClock = false;
};

Options ParseOptions(int argc, char* argv[]) {
    Options o;
    // Stops one short of the end, so that argv[i + 1] exists; a flag given last without a value is
    // ignored, as is an unknown one.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string value = argv[i + 1];
        if (std::strcmp(argv[i], "--seed") == 0) {
            o.fromClock = value == "clock";
            o.seed = o.fromClock ? static_cast<unsigned long long>(
                                       std::chrono::system_clock::now().time_since_epoch().count())
                                 : std::stoull(value);
        }
        if (std::strcmp(argv[i], "--events") == 0) o.events = std::stol(value);
        // At least 1, because main divides the number of events by it.
        if (std::strcmp(argv[i], "--sequences") == 0) o.sequences = std::max(1, std::stoi(value));
    }
    return o;
}

// Draws one of the listed values, each place in the list being equally likely, so a repeated value
// weighs more: {1, 1, 1, 1, 2, 4} gives 1 four times in six. The list must not be empty, or size()
// - 1 wraps around.
template <typename T>
T Pick(std::mt19937_64& random, std::initializer_list<T> values) {
    std::uniform_int_distribution<size_t> d(0, values.size() - 1);
    return *(values.begin() + d(random));
}

// One step of a sequence, kept as plain data so that it can be applied now and described later if
// a rule breaks. Which fields count depends on the kind; the others keep their defaults or are
// ignored.
struct Event {
    enum Kind {
        Click,
        Press,
        Release,
        Move,
        Lost,
        FigureKey,
        FocusLost,
        Name,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel
    } kind = Move;
    int touch = 0;  // the touch's id
    // Index into the driver's controls_, used by Click.
    int control = 0;
    // A single bit, 1, 2 or 4, so that it can be combined into the mask held_.
    int button = 1;
    float x = 0, y = 0;
    Key key = Key::Other;
    short shift = 0;
};

// Draws random events and applies them to one form. It keeps its own record of the buttons and
// touches that are down: Random reads it and Apply updates it, so each event must be applied
// before the next is drawn. It holds pointers to the form's controls, so the form must stay in
// place and outlive it.
class Driver {
public:
    // Every control but "終了" and "印刷", whose handlers are the shell's.
    explicit Driver(Form& f) : f_(f) {
        // The order in which controls are added sets their numbers. Changing it makes an old seed
        // click other controls.
        for (Control* c :
             {&f.Command1, &f.Command3, &f.Command4, &f.Command5, &f.Command7[0], &f.Command7[1]})
            controls_.push_back({c, kButton});
        for (Control* c : {&f.Check3, &f.Check4, &f.Check5}) controls_.push_back({c, kBox});
        for (Control& c : f.Check1) controls_.push_back({&c, kBox});
        for (Control& c : f.Check2) controls_.push_back({&c, kBox});
        for (Control& c : f.Option1) controls_.push_back({&c, kOption});
        for (Control& c : f.Option2) controls_.push_back({&c, kOption});
    }

    // The roll of 0 to 99 sets how often each kind comes up. Rolls 33 to 42 release a button if
    // one is held; otherwise they fall through to the next test and lose the pointer, which then
    // has 12 chances in 100 instead of 2. Adding, removing or reordering a draw changes what an
    // old seed replays.
    Event Random(std::mt19937_64& random) const {
        Event e;
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        if (roll < 18) {
            e.kind = Event::Click;
            e.control = std::uniform_int_distribution<int>(0, int(controls_.size()) - 1)(random);
        } else if (roll < 33) {
            e.kind = Event::Press;
            e.button = Pick(random, {1, 1, 1, 1, 2, 4});
            Place(e, random);
            // A button already down cannot go down again, so the press becomes its release.
            if (held_ & e.button) e.kind = Event::Release;
        } else if (roll < 43 && held_ != 0) {
            e.kind = Event::Release;
            e.button = Pick(random, {1, 2, 4});
            // If the button drawn is not down, the lowest one held is released instead: with held_
            // at 6 and 1 drawn, button 2 goes up.
            if (!(held_ & e.button)) e.button = (held_ & 1) ? 1 : (held_ & 2) ? 2 : 4;
            Place(e, random);
        } else if (roll < 45) {
            e.kind = Event::Lost;
        } else if (roll < 51) {
            e.kind = Event::FigureKey;
            e.key = Pick(random, {Key::P, Key::A, Key::B, Key::Left, Key::Right, Key::Up, Key::Down,
                                  Key::Escape, Key::Other});
            // Half of the keys come with shift 0, a quarter each with 1 and 2.
            e.shift = Pick<short>(random, {0, 0, 1, 2});
        } else if (roll < 52) {
            e.kind = Event::FocusLost;
        } else if (roll < 53) {
            e.kind = Event::Name;
        } else if (roll < 68) {
            // Up to four touches at once, each pressed, moved, lifted or
            // taken back by the platform.
            e.touch = std::uniform_int_distribution<int>(0, 3)(random);
            const bool down = touches_ & (1 << e.touch);
            const int what = std::uniform_int_distribution<int>(0, 9)(random);
            // A touch that is up can only go down. One that is down moves seven times in ten,
            // lifts twice and is cancelled once.
            e.kind = !down      ? Event::TouchDown
                     : what < 7 ? Event::TouchMove
                     : what < 9 ? Event::TouchUp
                                : Event::TouchCancel;
            Place(e, random);
        } else {
            e.kind = Event::Move;
            Place(e, random);
        }
        return e;
    }

    // Gives one line of the failure report. The control number is the index in controls_, counted
    // from 0; the caption is read when the report is written, not when the event ran.
    std::string Describe(const Event& e) const {
        const auto at = [&] {
            return " at (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ")";
        };
        switch (e.kind) {
            case Event::Click:
                return "click control " + std::to_string(e.control) + " \"" +
                       controls_[size_t(e.control)].control->Caption + "\"";
            case Event::Press:
                return "press " + std::to_string(e.button) + at();
            case Event::Release:
                return "release " + std::to_string(e.button) + at();
            case Event::Move:
                return "move" + at();
            case Event::Lost:
                return "pointer lost";
            case Event::FigureKey:
                return "key " + std::to_string(int(e.key)) + " shift " + std::to_string(e.shift);
            case Event::FocusLost:
                return "focus lost";
            case Event::Name:
                return "name written";
            case Event::TouchDown:
                return "touch " + std::to_string(e.touch) + " down" + at();
            case Event::TouchMove:
                return "touch " + std::to_string(e.touch) + " moved" + at();
            case Event::TouchUp:
                return "touch " + std::to_string(e.touch) + " up" + at();
            case Event::TouchCancel:
                return "touch " + std::to_string(e.touch) + " cancelled";
        }
        // Reached only by a kind without a case above; leaving out a default lets compilers warn
        // about a new kind that is not handled.
        return {};
    }

    // Runs the event on the core and keeps held_ and touches_ in step. The masks change before the
    // core is called, and a cancel or a loss clears them as a release does.
    void Apply(const Event& e) {
        switch (e.kind) {
            case Event::Click: {
                // The control takes the focus, as a click or Tab gives it.
                FocusLost(f_);
                const auto [control, kind] = controls_[size_t(e.control)];
                // Checked when the click is applied, since earlier events may have switched the
                // control off. The focus is lost even then.
                if (!control->Enabled) break;
                if (kind == kButton) Click(f_, *control);
                // A box holds 0 or 1, so this flips it, and its Click runs because the value
                // changes.
                if (kind == kBox) SetValue(f_, *control, 1 - control->Value);
                // Selecting the option that is already selected runs no handler.
                if (kind == kOption) Select(f_, *control);
                break;
            }
            case Event::Press:
                held_ |= e.button;
                PointerPress(f_, e.button, 0, e.x, e.y);
                break;
            case Event::Release:
                held_ &= ~e.button;
                PointerRelease(f_, e.button, 0, e.x, e.y);
                break;
            case Event::Move:
                // A move passes the whole mask of held buttons, while a press or release passes
                // just the one that changed.
                PointerMove(f_, held_, 0, e.x, e.y);
                break;
            case Event::Lost:
                // As the shell does, with the touches first.
                held_ = 0;
                touches_ = 0;
                TouchesLost(f_);
                PointerLost(f_, 0);
                break;
            case Event::FigureKey:
                KeyPress(f_, e.key, e.shift);
                break;
            case Event::FocusLost:
                FocusLost(f_);
                break;
            case Event::Name:
                // Mixes Japanese text, markup characters and a carriage return, to try a name that
                // is not plain text.
                WriteName(f_, "名前 <b>&amp;\r");
                break;
            case Event::TouchDown:
                touches_ |= 1 << e.touch;
                TouchPress(f_, e.touch, e.x, e.y);
                break;
            case Event::TouchMove:
                TouchMove(f_, e.touch, e.x, e.y);
                break;
            case Event::TouchUp:
                touches_ &= ~(1 << e.touch);
                TouchRelease(f_, e.touch, e.x, e.y);
                break;
            case Event::TouchCancel:
                touches_ &= ~(1 << e.touch);
                TouchCancel(f_, e.touch);
                break;
        }
    }

    // A mouse button, or a touch that plays the pointer, is down.
    bool ButtonHeld() const {
        if (held_ != 0) return true;
        // The four ids are those Random draws. The core is asked because touches_ tells which
        // touches are down, not which one plays the pointer.
        for (int id = 0; id < 4; ++id)
            if ((touches_ & (1 << id)) && TouchHeldPoint(f_, id) == 0) return true;
        return false;
    }

private:
    // Chooses where a pointer or touch event lands, mostly at places where a purely uniform draw
    // would seldom hit. It reads the form's present state, so the same seed gives the same places
    // only if all earlier events were applied too.
    void Place(Event& e, std::mt19937_64& random) const {
        std::uniform_real_distribution<double> unit(0, 1), near(-55, 55);
        const double w = f_.gamen.width, h = f_.gamen.height;
        double x = 0, y = 0;
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
            case 0:
                // Cases 0 to 2 land within 55 of a position the form holds now, in x and in y. The
                // comma operator fixes the order of the draws, x before y.
                x = f_.px + near(random), y = f_.py + near(random);
                break;
            case 1:
                x = f_.ax + near(random), y = f_.ay + near(random);
                break;
            case 2:
                x = f_.bx + near(random), y = f_.by + near(random);
                break;
            case 3:
                x = f_.centerX, y = f_.centerY;  // O itself
                break;
            case 4:
                // Runs from half a height above the area to half a height below it: for a height
                // of 600, from -300 to 900.
                x = f_.centerX, y = h * unit(random) * 2 - h / 2;  // vertical axis
                break;
            case 5:
                x = w * unit(random) * 2 - w / 2, y = f_.centerY;  // horizontal axis
                break;
            case 6:
                // The first column, the last one, and the first position outside on either side.
                x = Pick(random, {0.0, w - 1, w, -1.0}), y = h * unit(random);  // edges
                break;
            case 7:
                // Far outside the area, to try the core's arithmetic with very large coordinates.
                x = Pick(random, {-1e7, 1e7, 3e8}), y = Pick(random, {-1e7, 1e7, 325.0});
                break;
            // Cases 8 and 9, two draws in ten: anywhere inside the area.
            default:
                x = w * unit(random), y = h * unit(random);
        }
        e.x = float(x);
        e.y = float(y);
    }

    enum Kind { kButton, kBox, kOption };
    // A control with its kind, which decides whether Apply uses Click, SetValue or Select.
    struct Clickable {
        Control* control;
        Kind kind;
    };
    Form& f_;
    std::vector<Clickable> controls_;
    // A bit for each mouse button down.
    int held_ = 0;
    int touches_ = 0;  // a bit for each touch down
};

// Plays one sequence on a fresh form and checks the rules after each event. Returns false at the
// first event that breaks one, after printing the seed and the events that led there.
bool RunSequence(unsigned long long seed, long length) {
    // Declared before the form, so that it is destroyed after it: the form keeps a pointer to it.
    CountingWidths widths;
    Form f;
    // Set before Form1_Load, so that anything measured while loading already finds it.
    f.textWidths = &widths;
    Form1_Load(f);
    Driver driver(f);
    // The standard fixes this engine's output but not that of the distributions, so a seed replays
    // exactly with the same standard library.
    std::mt19937_64 random(seed);
    // Taken once after loading, so each check is given the raster size the form started with, not
    // its current one.
    const InvariantContext start{f.gamen.raster.width(), f.gamen.raster.height(), false};
    std::vector<Event> done;
    for (long i = 0; i < length; ++i) {
        const Event event = driver.Random(random);
        // Recorded before it is applied, so the report includes the event that broke the rule.
        done.push_back(event);
        driver.Apply(event);
        InvariantContext context = start;
        context.buttonHeld = driver.ButtonHeld();
        const std::vector<std::string> broken = BrokenInvariants(f, context);
        if (broken.empty()) continue;
        std::fprintf(stderr, "FAIL: seed %llu, after event %ld of the sequence\n", seed, i + 1);
        for (const std::string& rule : broken) std::fprintf(stderr, "  broken: %s\n", rule.c_str());
        // Prints at most the last 200 events, numbered from the start of the sequence: after 1000
        // events, numbers 801 to 1000.
        const size_t from = done.size() > 200 ? done.size() - 200 : 0;
        std::fprintf(stderr, "the last %zu events of %zu:\n", done.size() - from, done.size());
        for (size_t k = from; k < done.size(); ++k)
            std::fprintf(stderr, "  %zu %s\n", k + 1, driver.Describe(done[k]).c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    const Options options = ParseOptions(argc, argv);
    if (options.fromClock) {
        std::printf(
            "seed %llu taken from the clock; replay with --seed %llu --events %ld "
            "--sequences %d\n",
            options.seed, options.seed, options.events, options.sequences);
        // Written out at once, so the seed is not lost if a sequence crashes the program.
        std::fflush(stdout);
    }
    // Whole division, with at least one event each: 5 events in 20 sequences still run 1 per
    // sequence.
    const long perSequence = std::max(1L, options.events / options.sequences);
    const auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < options.sequences; ++s) {
        // Sequence s has its own seed, the first plus s, so a failing one can be run alone by
        // giving its printed seed with --sequences 1. Keep --events at least as large as the
        // failing event's number.
        if (!RunSequence(options.seed + unsigned(s), perSequence)) {
            std::printf("0 passed, 1 failed\n");
            return 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Reports the events really run, which may differ from --events: 50 asked for in 20 sequences
    // gives 40. The time is taken as at least a millisecond, so the rate never divides by zero.
    std::printf(
        "core random events: %ld events in %d sequences (seed %llu), %d invariants "
        "after each, %.0f events/s\n",
        perSequence * options.sequences, options.sequences, options.seed, InvariantCount(),
        perSequence * options.sequences / std::max(seconds, 1e-3));
    std::printf("%d passed, 0 failed\n", options.sequences);
    return 0;
}
