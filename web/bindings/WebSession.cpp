/*
 * Runs the figure for a page that knows controls only by their index in the layout table. Input
 * calls find the control, check its kind and pass on to the core's free functions, which change
 * the form. Nothing is sent back at that moment: TakeChanges later compares the form with the
 * copies kept from the last report and writes the differences as JSON, with the changed pixels
 * left in a byte buffer beside it. LayoutJson gives the fixed part, whose order of controls is the
 * order of those indices.
 */
#include "WebSession.h"

#include "Clicks.h"
#include "ControlNames.h"
#include "FigureDescription.h"
#include "Json.h"
#include "Keys.h"
#include "Layout.h"
#include "NameLine.h"
#include "Pointer.h"
#include "Rescale.h"
#include "Start.h"
#include "Touches.h"

namespace {

const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
            return "label";
        case ControlKind::DrawingArea:
            return "drawingArea";
        case ControlKind::Button:
            return "button";
        case ControlKind::CheckBox:
            return "checkBox";
        case ControlKind::WrappingCheckBox:
            return "wrappingCheckBox";
        case ControlKind::Option:
            return "option";
    }
    // Reached only by a value outside the enum; the switch names its cases without a default.
    return "label";
}

// Place in the focus order, counted from 0. A control that never takes the focus, such as a label,
// gives -1.
int FocusPlace(const std::string& name) {
    const auto& order = FocusOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == name) return int(i);
    return -1;
}

// A control is always written whole, even if only one of its values changed, so the reader can
// replace what it had.
std::string ControlJson(const Control& c) {
    return "{\"caption\":" + json::Quote(c.Caption) + ",\"value\":" + std::to_string(c.Value) +
           ",\"visible\":" + (c.Visible ? "true" : "false") +
           ",\"enabled\":" + (c.Enabled ? "true" : "false") + ",\"font\":" + json::Font(c.Font) +
           "}";
}

std::string Flag(bool b) { return b ? "true" : "false"; }

// The three overloads share the "type" and "layer" keys. OverlayChanges picks one by the object's
// static type, so a new kind of overlay needs an overload here.
std::string OverlayJson(const OverlayLine& l, int layer) {
    using json::Number;
    return "{\"type\":\"line\",\"layer\":" + std::to_string(layer) + ",\"x1\":" + Number(l.X1) +
           ",\"y1\":" + Number(l.Y1) + ",\"x2\":" + Number(l.X2) + ",\"y2\":" + Number(l.Y2) +
           ",\"color\":" + json::Colour(l.BorderColor) +
           ",\"width\":" + std::to_string(l.BorderWidth) + ",\"visible\":" + Flag(l.Visible) + "}";
}

std::string OverlayJson(const OverlayLabel& l, int layer) {
    using json::Number;
    return "{\"type\":\"label\",\"layer\":" + std::to_string(layer) +
           ",\"caption\":" + json::Quote(l.Caption) + ",\"left\":" + Number(l.Left) +
           ",\"top\":" + Number(l.Top) + ",\"visible\":" + Flag(l.Visible) +
           ",\"font\":" + json::Font(l.Font) + ",\"fore\":" + json::Colour(l.ForeColor) +
           ",\"back\":" + json::Colour(l.BackColor) + "}";
}

std::string OverlayJson(const OverlayShape& s, int layer) {
    using json::Number;
    return "{\"type\":\"shape\",\"layer\":" + std::to_string(layer) +
           ",\"left\":" + Number(s.Left) + ",\"top\":" + Number(s.Top) +
           ",\"width\":" + Number(s.Width) + ",\"height\":" + Number(s.Height) +
           ",\"color\":" + json::Colour(s.BorderColor) +
           ",\"borderWidth\":" + std::to_string(s.BorderWidth) + ",\"visible\":" + Flag(s.Visible) +
           "}";
}

}  // namespace

// The order matters: the character typed is tried first, so a layout that puts "a" on another key
// still works. The code counts only when the character is none of the known names, as with ち typed
// on KeyA.
Key KeyOfDom(const std::string& key, const std::string& code) {
    if (key == "p" || key == "P") return Key::P;
    if (key == "a" || key == "A") return Key::A;
    if (key == "b" || key == "B") return Key::B;
    if (key == "ArrowLeft") return Key::Left;
    if (key == "ArrowRight") return Key::Right;
    if (key == "ArrowUp") return Key::Up;
    if (key == "ArrowDown") return Key::Down;
    if (key == "Escape") return Key::Escape;
    // A character of its own: the key pressed says which letter it is.
    if (code == "KeyP") return Key::P;
    if (code == "KeyA") return Key::A;
    if (code == "KeyB") return Key::B;
    return Key::Other;
}

WebSession::WebSession(double ratio, TextWidths& widths, Resampler* resampler)
    : form_(std::make_unique<Form>(ratio)) {
    // The form keeps plain pointers to the measurer and the resampler, so both have to outlive the
    // session. They are set before Form1_Load so that start-up already finds them.
    form_->textWidths = &widths;
    form_->resampler = resampler;
    Form1_Load(*form_);
}

// Needs no session: it reads only the layout's constants and table, and its values don't follow
// the form's state.
std::string WebSession::LayoutJson() {
    std::string out =
        "{\"width\":" + std::to_string(kClientWidth) +
        ",\"height\":" + std::to_string(kClientHeight) + ",\"back\":" + json::Colour(kWindowBack) +
        ",\"caption\":" + json::Quote(kWindowCaption) + ",\"font\":" + json::Font(WindowFont()) +
        ",\"gamenBox\":" + json::Box(kGamenBox) + ",\"gamenSurface\":" + json::Box(kGamenSurface) +
        ",\"frameWidth\":" + std::to_string(kGamenFrameWidth) +
        ",\"frameColor\":" + json::Colour(kGamenFrameColor) +
        ",\"readoutRightEdge\":" + std::to_string(kReadoutRightEdge) +
        ",\"pictureKeysHint\":" + json::Quote(kPictureKeysHint) + ",\"controls\":[";
    const auto& table = WindowLayout();
    for (size_t i = 0; i < table.size(); ++i) {
        const ControlLayout& c = table[i];
        if (i) out += ',';
        // A background of 0 means none of its own and is written as null. The text colour is null
        // only if both are 0, so with a background set, a text of 0 still comes out as "#000000".
        out += "{\"name\":" + json::Quote(c.name) + ",\"kind\":\"" + KindName(c.kind) +
               "\",\"box\":" + json::Box(c.box) + ",\"caption\":" + json::Quote(c.caption) +
               ",\"font\":" + json::Font(c.ownFont ? c.font : WindowFont()) +
               ",\"align\":" + std::to_string(c.align) +
               ",\"back\":" + (c.back ? json::Colour(c.back) : "null") +
               ",\"text\":" + (c.back || c.text ? json::Colour(c.text) : "null") +
               ",\"followsText\":" + Flag(c.followsText) +
               ",\"captionGap\":" + std::to_string(c.captionGap) +
               ",\"accessibleName\":" + json::Quote(AccessibleName(c)) +
               ",\"focus\":" + std::to_string(FocusPlace(c.name)) + "}";
    }
    return out + "]}";
}

// The one way from an index to a control. Null stands for an index outside the table and for an
// entry without a control, such as gamen; callers turn it into false.
Control* WebSession::ControlAt(int index) const {
    const auto& table = WindowLayout();
    // The sign is tested before the cast, since -1 as size_t would be a huge number.
    if (index < 0 || size_t(index) >= table.size() || !table[size_t(index)].of) return nullptr;
    return &table[size_t(index)].of(*form_);
}

// The member hides the core's function of the same name, hence the leading colons in the call;
// without them it would look for a member taking two arguments. True says that the index named a
// control, not that the click changed anything.
bool WebSession::Click(int index) {
    Control* c = ControlAt(index);
    if (!c) return false;
    ::Click(*form_, *c);
    return true;
}

// Any value but 0 is taken as 1, so 5 and -1 both switch the control on. Options are refused
// because turning one on has to turn its neighbours off, which is the work of Select.
bool WebSession::SetValue(int index, int value) {
    Control* c = ControlAt(index);
    if (!c || IsOption(*form_, *c)) return false;
    ::SetValue(*form_, *c, value != 0 ? 1 : 0);
    return true;
}

// The counterpart of SetValue: a control is accepted by one of the two and refused by the other.
bool WebSession::Select(int index) {
    Control* c = ControlAt(index);
    if (!c || !IsOption(*form_, *c)) return false;
    ::Select(*form_, *c);
    return true;
}

void WebSession::WriteName(const std::string& name) { ::WriteName(*form_, name); }

void WebSession::Press(int button, int shift, float x, float y) {
    PointerPress(*form_, button, short(shift), x, y);
}
int WebSession::Move(int held, int shift, float x, float y) {
    return PointerMove(*form_, held, short(shift), x, y);
}
void WebSession::Release(int button, int shift, float x, float y) {
    PointerRelease(*form_, button, short(shift), x, y);
}
int WebSession::Lost(int shift) { return PointerLost(*form_, short(shift)); }
bool WebSession::TouchPress(int id, float x, float y) { return ::TouchPress(*form_, id, x, y); }
bool WebSession::TouchMove(int id, float x, float y) { return ::TouchMove(*form_, id, x, y); }
bool WebSession::TouchRelease(int id, float x, float y) { return ::TouchRelease(*form_, id, x, y); }
bool WebSession::TouchCancel(int id) { return ::TouchCancel(*form_, id); }
int WebSession::TouchesLost() { return ::TouchesLost(*form_); }
// The key is translated first; one that means nothing here still goes to the core, as Key::Other,
// and the core's answer is returned.
bool WebSession::Key(const std::string& key, const std::string& code, int shift) {
    return KeyPress(*form_, KeyOfDom(key, code), short(shift));
}
void WebSession::FocusLost() { ::FocusLost(*form_); }
bool WebSession::Rescale(double ratio) { return ::Rescale(*form_, ratio); }

std::string WebSession::Description() const { return FigureDescription(*form_); }

// Lengths and angles go through Number, because std::to_string would cut a double to six decimals.
// The modes, turns and counts are written as whole numbers.
std::string WebSession::FigureJson() const {
    const Form& f = *form_;
    using json::Number;
    return "{\"centerX\":" + std::to_string(f.centerX) +
           ",\"centerY\":" + std::to_string(f.centerY) + ",\"radius\":" + Number(f.radius) +
           ",\"angleP\":" + Number(f.angleP) + ",\"angleA\":" + Number(f.angleA) +
           ",\"angleB\":" + Number(f.angleB) + ",\"turnsA\":" + std::to_string(f.turnsA) +
           ",\"turnsB\":" + std::to_string(f.turnsB) + ",\"px\":" + Number(f.px) +
           ",\"py\":" + Number(f.py) + ",\"ax\":" + Number(f.ax) + ",\"ay\":" + Number(f.ay) +
           ",\"bx\":" + Number(f.bx) + ",\"by\":" + Number(f.by) +
           ",\"memoMode\":" + std::to_string(f.memoMode) +
           ",\"lineMode\":" + std::to_string(f.lineMode) +
           ",\"gridShown\":" + std::to_string(f.gridShown) +
           ",\"traceCount\":" + std::to_string(f.traceCount) +
           ",\"keyPoint\":" + std::to_string(f.keyPoint) + "}";
}

// Compares each control with the copy from the last report and writes those that differ as
// [index,{...}] pairs.
std::string WebSession::ControlChanges() {
    const auto& table = WindowLayout();
    // Default controls fill the list at first. They are never taken for something shown, because
    // told_ is still false in that round.
    if (controlsShown_.size() != table.size()) controlsShown_.assign(table.size(), Control());
    std::string out;
    for (size_t i = 0; i < table.size(); ++i) {
        if (!table[i].of) continue;
        const Control& now = table[i].of(*form_);
        if (told_ && now.Shows(controlsShown_[i])) continue;
        controlsShown_[i] = now;
        // The copy serves only for comparing, so it holds on to no handler.
        controlsShown_[i].Click = nullptr;
        if (!out.empty()) out += ',';
        out += "[" + std::to_string(i) + "," + ControlJson(now) + "]";
    }
    return "[" + out + "]";
}

// Overlays have no names and are told by their place in the stack. If the number of them changed,
// the old places no longer fit and all are sent again.
std::string WebSession::OverlayChanges() {
    const auto& stack = form_->gamen.overlays;
    const bool all = !told_ || overlaysShown_.size() != stack.size();
    if (all) overlaysShown_.assign(stack.size(), OverlayLine());
    std::string out;
    for (size_t i = 0; i < stack.size(); ++i) {
        const OverlayEntry& e = stack[i];
        // The entries hold pointers to the form's objects, while overlaysShown_ holds copies. A
        // kept pointer would always compare equal to itself, and no change would be seen.
        std::visit(
            [&](const auto* object) {
                using T = std::decay_t<decltype(*object)>;
                // Null when this place held another kind of overlay last time, say a line where a
                // label is now; the object then counts as changed.
                const auto* was = std::get_if<T>(&overlaysShown_[i]);
                if (!all && was && *was == *object) return;
                overlaysShown_[i] = *object;
                if (!out.empty()) out += ',';
                out += "[" + std::to_string(i) + "," + OverlayJson(*object, e.layer) + "]";
            },
            e.object);
    }
    return "{\"count\":" + std::to_string(stack.size()) + ",\"changed\":[" + out + "]}";
}

// Lists the changed boxes and fills rgba_ with their pixels, one box after another in the same
// order and without gaps. A box takes width * height * 4 bytes, so boxes of 1 by 1 and 2 by 1 give
// 4 bytes and then 8.
std::string WebSession::RasterChanges() {
    Raster& raster = form_->gamen.raster;
    const std::vector<DeviceBox> boxes = shownRaster_.TakeChanges(raster);
    // Cleared before the early return, so that a report without boxes also leaves no bytes behind.
    rgba_.clear();
    if (boxes.empty()) return "null";
    std::string list;
    for (const DeviceBox& box : boxes) {
        CopyRgba(raster, box, rgba_);
        if (!list.empty()) list += ',';
        list += "[" + std::to_string(box.x) + "," + std::to_string(box.y) + "," +
                std::to_string(box.width) + "," + std::to_string(box.height) + "]";
    }
    return "{\"width\":" + std::to_string(DeviceWidth(raster)) +
           ",\"height\":" + std::to_string(DeviceHeight(raster)) +
           ",\"scale\":" + json::Number(raster.Scale()) + ",\"boxes\":[" + list +
           "],\"full\":" + Flag(shownRaster_.Whole()) + "}";
}

// Taking a report uses it up: the same changes are not given twice, so each one has to be applied,
// and its pixels fetched before the next.
std::string WebSession::TakeChanges() {
    // Either of the two calls may run first here, as neither touches what the other compares with.
    std::string out = "{\"controls\":" + ControlChanges() + ",\"overlays\":" + OverlayChanges();
    int mark = -1;
    const auto& stack = form_->gamen.overlays;
    for (size_t i = 0; i < stack.size(); ++i) {
        const auto* const* label = std::get_if<OverlayLabel*>(&stack[i].object);
        // The mark is found by address, not by its text, and sent in every report; -1 means that
        // it isn't in the stack now.
        if (label && *label == form_->gamen.focusMark) mark = int(i);
    }
    out += ",\"mark\":" + std::to_string(mark) + ",\"raster\":" + RasterChanges() + "}";
    // Set only after controls and overlays are written: both read it to know that this is the
    // first report and has to hold everything.
    told_ = true;
    return out;
}
