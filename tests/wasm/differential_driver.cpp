// Runs one scripted lesson through the core alone and prints, after every
// step, gamen's raster as a hash of its pixels and the whole model: every
// control, every overlay in paint order, the focus mark, the pointer, the
// figure's state and its description. Built natively and as WebAssembly, the
// two outputs must be the same line for line (differential_native_wasm).
// Every number is printed exactly, as its bits, so no rounding hides a
// difference; the widths of texts come from a table of the driver's own.
//
//   differential_driver [RATIO...]   (by default 1, 1.5 and 2)
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "Clicks.h"
#include "FigureDescription.h"
#include "Form.h"
#include "Geometry.h"
#include "Layout.h"
#include "NameLine.h"
#include "Pointer.h"
#include "RasterDigest.h"
#include "Rescale.h"
#include "Start.h"
#include "TextWidths.h"
#include "Touches.h"

namespace {

// Widths from a fixed table: ASCII by its class, anything else a full em;
// in whole pixels at 96 dpi, as a shell measures.
class TableWidths final : public TextWidths {
public:
    int Width(const TextFont& font, std::string_view utf8) override {
        long long units = 0;  // thousandths of an em
        for (size_t i = 0; i < utf8.size();) {
            const unsigned char c = static_cast<unsigned char>(utf8[i]);
            const size_t length = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
            units += length > 1 ? 1000 : Ascii(c);
            i += length;
        }
        const long long bold = font.bold ? 1050 : 1000;
        const long long pixels = static_cast<long long>(font.points * 4.0 / 3.0 * 1000.0);
        return int(units * pixels / 1000 * bold / 1000 / 1000);
    }

private:
    static int Ascii(unsigned char c) {
        if (c >= '0' && c <= '9') return 600;
        if (c == '.' || c == ' ') return 300;
        if (c == '-') return 333;
        if (c >= 'A' && c <= 'Z') return 667;
        return 500;
    }
};

std::string Bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    char out[40];
    std::snprintf(out, sizeof out, "%016" PRIx64, b);
    return out;
}

std::string Bits(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    char out[20];
    std::snprintf(out, sizeof out, "%08" PRIx32, b);
    return out;
}

std::string Hex(std::uint64_t v) {
    char out[24];
    std::snprintf(out, sizeof out, "%" PRIx64, v);
    return out;
}

// A text as printed: quoted, with anything that is not printable ASCII or
// UTF-8 escaped.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c < 0x20 || c == '"' || c == '\\' || c == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string FontText(const TextFont& font) {
    return Quoted(font.face) + " " + Bits(font.points) + (font.bold ? " bold" : " regular") +
           (font.anyText ? " any" : " own");
}

std::string LineText(const OverlayLine& l) {
    return Bits(l.X1) + " " + Bits(l.Y1) + " " + Bits(l.X2) + " " + Bits(l.Y2) + " " +
           Hex(l.BorderColor) + " w" + std::to_string(l.BorderWidth) +
           (l.Visible ? " shown" : " hidden");
}

std::string LabelText(const OverlayLabel& l) {
    return Quoted(l.Caption) + " " + Bits(l.Left) + " " + Bits(l.Top) + " " + FontText(l.Font) +
           " " + Hex(l.ForeColor) + " " + Hex(l.BackColor) + (l.Visible ? " shown" : " hidden");
}

std::string ShapeText(const OverlayShape& s) {
    return Bits(s.Left) + " " + Bits(s.Top) + " " + Bits(s.Width) + " " + Bits(s.Height) + " " +
           Hex(s.BorderColor) + " w" + std::to_string(s.BorderWidth) +
           (s.Visible ? " shown" : " hidden");
}

// The layout names of the overlays, to tell them apart in the output.
std::map<const void*, std::string> OverlayNames(const Form& f) {
    std::map<const void*, std::string> names;
    const auto name = [&](const auto& array, const char* base) {
        for (size_t i = 0; i < array.size(); ++i)
            names[&array[i]] = std::string(base) + "(" + std::to_string(i) + ")";
    };
    name(f.Line1, "Line1");
    name(f.Label2, "Label2");
    name(f.Line4, "Line4");
    name(f.Line5, "Line5");
    name(f.Label3, "Label3");
    name(f.Line2, "Line2");
    name(f.Line3, "Line3");
    names[&f.Shape2] = "Shape2";
    names[&f.Shape1] = "Shape1";
    names[&f.Label7] = "Label7";
    return names;
}

// The ids of the script's touches.
constexpr int kTouchIds[] = {11, 12, 13};

// Prints what a shell would show after a step.
void PrintStep(Form& f, const std::string& step) {
    std::printf("== %s\n", step.c_str());
    const RasterDigest raster = Digest(f.gamen.raster);
    std::printf("raster %d x %d scale %s pixels %016" PRIx64 " dirty %016" PRIx64 " ink %016" PRIx64
                " pen w%d %s fill %s\n",
                raster.width, raster.height, Bits(raster.scale).c_str(), raster.pixels,
                raster.dirty, raster.ink, raster.drawWidth, raster.fillSolid ? "solid" : "none",
                Hex(raster.fillColor).c_str());
    std::printf("figure O %d %d r %s P %s A %s %d B %s %d at %s %s %s %s %s %s\n", f.centerX,
                f.centerY, Bits(f.radius).c_str(), Bits(f.angleP).c_str(), Bits(f.angleA).c_str(),
                f.turnsA, Bits(f.angleB).c_str(), f.turnsB, Bits(f.px).c_str(), Bits(f.py).c_str(),
                Bits(f.ax).c_str(), Bits(f.ay).c_str(), Bits(f.bx).c_str(), Bits(f.by).c_str());
    std::printf(
        "state drag %d key %d memo %d pen %d line %d drawing %d slot %d colours %d %d grid %d "
        "traces %d last %s %s\n",
        f.dragTarget, f.keyPoint, f.memoMode, f.penDown, f.lineMode, f.lineDragging, f.lineSlot,
        f.penColor, f.lineColor, f.gridShown, f.traceCount, Bits(f.lastX).c_str(),
        Bits(f.lastY).c_str());
    for (const ControlLayout& layout : WindowLayout()) {
        if (!layout.of) continue;
        const Control& c = layout.of(f);
        std::printf("control %s %s %s %s value %d %s\n", layout.name.c_str(),
                    Quoted(c.Caption).c_str(), c.Visible ? "shown" : "hidden",
                    c.Enabled ? "enabled" : "disabled", c.Value, FontText(c.Font).c_str());
    }
    const std::map<const void*, std::string> names = OverlayNames(f);
    for (const OverlayEntry& entry : f.gamen.overlays) {
        std::visit(
            [&](const auto* object) {
                const auto found = names.find(object);
                const char* name = found == names.end() ? "?" : found->second.c_str();
                using T = std::remove_cv_t<std::remove_pointer_t<decltype(object)>>;
                std::string text;
                if constexpr (std::is_same_v<T, OverlayLine>) text = LineText(*object);
                if constexpr (std::is_same_v<T, OverlayLabel>) text = LabelText(*object);
                if constexpr (std::is_same_v<T, OverlayShape>) text = ShapeText(*object);
                std::printf("overlay %d %s %s\n", entry.layer, name, text.c_str());
            },
            entry.object);
    }
    const auto mark = names.find(f.gamen.focusMark);
    std::printf("focus %s pressed %d pointer %s %s\n",
                mark == names.end() ? "none" : mark->second.c_str(), f.gamen.pressed,
                Bits(f.gamen.pointerX).c_str(), Bits(f.gamen.pointerY).c_str());
    std::printf("touches");
    for (int id : kTouchIds) std::printf(" %d", TouchHeldPoint(f, id));
    std::printf("\ndescription %s\n", Quoted(FigureDescription(f)).c_str());
}

const char* KeyName(Key key) {
    switch (key) {
        case Key::P:
            return "P";
        case Key::A:
            return "A";
        case Key::B:
            return "B";
        case Key::Left:
            return "Left";
        case Key::Right:
            return "Right";
        case Key::Up:
            return "Up";
        case Key::Down:
            return "Down";
        case Key::Escape:
            return "Escape";
        default:
            return "other";
    }
}

// The script: named steps, each one event or a few a shell hands on at once.
class Script {
public:
    Script(Form& f, std::string prefix) : f_(f), prefix_(std::move(prefix)) {}

    void Step(const std::string& name, const std::function<void()>& action) {
        action();
        PrintStep(f_, prefix_ + " " + std::to_string(++count_) + " " + name);
    }

    // Where the pointer is at `degrees` from O, `distance` away: a pointer
    // on no whole pixel, as a drag gives.
    PointF Around(double degrees, double distance = 200) const {
        return PointAt(f_.centerX, f_.centerY, degrees, distance);
    }

    // A drag of the point at (x, y) through the pointer directions given.
    void Drag(const std::string& what, PointF from, std::initializer_list<double> degrees) {
        Step(what + " press", [&] { PointerPress(f_, 1, 0, float(from.x()), float(from.y())); });
        PointF at = from;
        for (double d : degrees) {
            at = Around(d);
            Step(what + " to " + std::to_string(d),
                 [&] { PointerMove(f_, 1, 0, float(at.x()), float(at.y())); });
        }
        Step(what + " release", [&] { PointerRelease(f_, 1, 0, float(at.x()), float(at.y())); });
    }

    // A stroke or line with the left button through `points` of gamen.
    void Stroke(const std::string& what, std::initializer_list<PointF> points) {
        const PointF* p = points.begin();
        Step(what + " press", [&] { PointerPress(f_, 1, 0, float(p->x()), float(p->y())); });
        for (++p; p != points.end(); ++p)
            Step(what + " move", [&] { PointerMove(f_, 1, 0, float(p->x()), float(p->y())); });
        const PointF last = *(points.end() - 1);
        Step(what + " release",
             [&] { PointerRelease(f_, 1, 0, float(last.x()), float(last.y())); });
    }

    void Keys(std::initializer_list<std::pair<Key, short>> keys) {
        for (const std::pair<Key, short>& k : keys)
            Step(std::string("key ") + KeyName(k.first) + " shift " + std::to_string(k.second),
                 [&] { KeyPress(f_, k.first, k.second); });
    }

private:
    Form& f_;
    std::string prefix_;
    int count_ = 0;
};

void RunLesson(double ratio) {
    TableWidths widths;
    Form f(ratio);
    f.textWidths = &widths;
    Script s(f, "ratio " + Bits(ratio));
    s.Step("start", [&] { Form1_Load(f); });
    // The readouts shown, so that every text a drag gives them is measured.
    s.Step("readout central", [&] { SetValue(f, f.Check2[0], 1); });
    s.Step("readout inscribed", [&] { SetValue(f, f.Check2[1], 1); });

    // P, A and B dragged around the circle and over 0 degrees both ways.
    s.Drag("P", {f.px, f.py}, {100, 80, 45, 10, 2, 0, 358, 340, 300, 250, 200, 90.5, 110});
    s.Drag("A", {f.ax, f.ay}, {200, 150, 90, 30, 5, 0, 355, 330, 10, 30, 350, 300, 220});
    s.Drag("B", {f.bx, f.by}, {340, 359, 1, 30, 100, 30, 359.9, 0.1, 200, 320});

    // The keys: choose a point, turn it by one and ten degrees.
    s.Keys({{Key::P, 0},
            {Key::Right, 0},
            {Key::Right, 0},
            {Key::Up, 1},
            {Key::A, 0},
            {Key::Left, 0},
            {Key::Down, 1},
            {Key::Down, 1},
            {Key::B, 0},
            {Key::Right, 1},
            {Key::Up, 0},
            {Key::Other, 0},
            {Key::Escape, 0},
            {Key::P, 0}});
    s.Step("focus lost", [&] { FocusLost(f); });

    // The band over the arc, then P into the gap between A and B.
    s.Step("band on", [&] { SetValue(f, f.Check5, 1); });
    s.Drag("P in band", {f.px, f.py}, {150, 215, 250, 270, 330, 110});
    s.Drag("B near A", {f.bx, f.by}, {300, 250, 230, 221, 219.5, 200, 320});
    s.Step("auxiliary line", [&] { SetValue(f, f.Check4, 1); });

    // Without clearing, the marks pile up.
    s.Step("no clear", [&] { SetValue(f, f.Check3, 1); });
    s.Drag("P kept", {f.px, f.py}, {120, 140, 160});
    s.Step("clear again", [&] { SetValue(f, f.Check3, 0); });
    s.Step("right press clears", [&] { PointerPress(f, 2, 0, 300.5f, 200.25f); });
    s.Step("right release", [&] { PointerRelease(f, 2, 0, 300.5f, 200.25f); });

    // Traces: three left behind, one taken back.
    for (double d : {150.0, 60.0, 10.0}) {
        s.Drag("P for trace", {f.px, f.py}, {d});
        s.Step("leave trace", [&] { Click(f, f.Command7[0]); });
    }
    s.Step("erase trace", [&] { Click(f, f.Command7[1]); });

    // The memo pens, bold and thin, and both erasers across their strokes.
    s.Step("memo on", [&] { Click(f, f.Command3); });
    s.Step("bold red", [&] { Select(f, f.Option1[4]); });
    s.Stroke("bold stroke", {{100, 100}, {150.5, 120.25}, {220, 180}, {260.75, 300.5}});
    s.Step("thin green", [&] { Select(f, f.Option1[1]); });
    s.Stroke("thin stroke", {{90, 310}, {300, 90}, {500.5, 400.5}, {640, 560}});
    s.Step("thin blue", [&] { Select(f, f.Option1[2]); });
    s.Stroke("dot", {{400.5, 325.5}, {400.5, 325.5}});
    s.Step("eraser", [&] { Select(f, f.Option1[3]); });
    s.Stroke("erase", {{80, 200}, {320, 200}, {320.4, 210.6}});
    s.Step("bold eraser", [&] { Select(f, f.Option1[7]); });
    s.Stroke("erase wide", {{140, 110}, {240, 260}});
    s.Step("bold green", [&] { Select(f, f.Option1[5]); });
    s.Stroke("off the edge", {{-20, 50}, {700, -30}, {850, 700}});
    // At another pixel ratio the strokes are scaled, the marks painted anew.
    s.Step("rescale 1.25", [&] { Rescale(f, 1.25); });
    s.Stroke("stroke at 1.25", {{600, 100}, {610, 500}});
    s.Step("rescale back", [&] { Rescale(f, ratio); });
    s.Step("memo off", [&] { Click(f, f.Command3); });

    // Straight lines in three colours; one taken away by its box.
    s.Step("lines on", [&] { Click(f, f.Command5); });
    s.Stroke("red line", {{50, 60}, {300, 400}, {700.5, 500.5}});
    s.Step("blue", [&] { Select(f, f.Option2[2]); });
    s.Stroke("blue line", {{700, 50}, {100.25, 580.75}});
    s.Step("white", [&] { Select(f, f.Option2[3]); });
    s.Stroke("white line", {{400, 20}, {400, 620}});
    s.Step("first line off", [&] { SetValue(f, f.Check1[0], 0); });
    s.Stroke("line again", {{20, 20}, {780, 600}});
    s.Step("lines off", [&] { Click(f, f.Command5); });

    // The grid, with a drag while it is shown.
    s.Step("grid on", [&] { Click(f, f.Command4); });
    s.Drag("P over grid", {f.px, f.py}, {100, 95});
    s.Step("grid off", [&] { Click(f, f.Command4); });
    s.Step("grid on again", [&] { Click(f, f.Command4); });

    // Releases that never arrive.
    s.Step("press P", [&] { PointerPress(f, 1, 0, float(f.px), float(f.py)); });
    s.Step("move P", [&] { PointerMove(f, 1, 0, 250, 250); });
    s.Step("pointer lost", [&] { PointerLost(f, 0); });
    s.Step("press A", [&] { PointerPress(f, 1, 0, float(f.ax), float(f.ay)); });
    s.Step("move without button", [&] { PointerMove(f, 0, 0, 600, 600); });

    // Two hands: the first touch plays the pointer and drags P, the second
    // takes A; one lifts, the platform takes the other back; then a touch
    // on a point already held, and every touch lost.
    s.Step("touch P", [&] { TouchPress(f, 11, float(f.px), float(f.py)); });
    s.Step("touch A", [&] { TouchPress(f, 12, float(f.ax), float(f.ay)); });
    for (double d : {130.0, 160.0, 190.0}) {
        const PointF p = s.Around(d), a = s.Around(d + 120, 150);
        s.Step("touch P to " + std::to_string(d),
               [&] { TouchMove(f, 11, float(p.x()), float(p.y())); });
        s.Step("touch A along", [&] { TouchMove(f, 12, float(a.x()), float(a.y())); });
    }
    s.Step("touch A lifted", [&] { TouchRelease(f, 12, float(f.ax), float(f.ay)); });
    s.Step("touch P taken back", [&] { TouchCancel(f, 11); });
    s.Step("touch B", [&] { TouchPress(f, 11, float(f.bx), float(f.by)); });
    s.Step("touch on held B", [&] { TouchPress(f, 13, float(f.bx), float(f.by)); });
    s.Step("touch B moved", [&] {
        const PointF b = s.Around(10);
        TouchMove(f, 11, float(b.x()), float(b.y()));
    });
    s.Step("touches lost", [&] { TouchesLost(f); });

    s.Step("name", [&] { WriteName(f, "山田 花子 <b>&amp;</b>\t"); });
    s.Step("reset", [&] { Click(f, f.Command1); });
    s.Drag("P after reset", {f.px, f.py}, {30, 300});
    s.Step("rescale 2", [&] { Rescale(f, 2); });
    s.Step("rescale 1.5", [&] { Rescale(f, 1.5); });
    s.Step("rescale 1", [&] { Rescale(f, 1); });
    s.Step("reset again", [&] { Click(f, f.Command1); });
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<double> ratios;
    for (int i = 1; i < argc; ++i) ratios.push_back(std::strtod(argv[i], nullptr));
    if (ratios.empty()) ratios = {1, 1.5, 2};
    for (double ratio : ratios) RunLesson(ratio);
    return 0;
}
