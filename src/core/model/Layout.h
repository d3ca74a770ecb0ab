#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Control.h"
#include "Plain.h"
#include "TextFont.h"

struct Form;

// The window as laid out: the one table of sizes, places, captions, fonts
// and colours that the core and every shell read. Positions of controls are
// in pixels of the window's client area; of elements inside gamen, in
// pixels of gamen's drawing surface.

inline constexpr char kWindowCaption[] = "円周角の定理\u3000\u3000 by t.Vaskel";
// What the drawing area's accessible description ends with in every shell:
// the keys that copy and save the figure as a picture, which the shells
// handle themselves.
inline constexpr char kPictureKeysHint[] =
    "Ctrl+C で図をクリップボードにコピー、Ctrl+S で図を PNG ファイルに保存。"
    " Ctrl+C copies the figure to the clipboard, Ctrl+S saves it as a PNG file.";
inline constexpr int kClientWidth = 917;
inline constexpr int kClientHeight = 687;
inline constexpr Rgb kWindowBack = RgbOf(192, 255, 192);
// The font of controls that name none of their own.
TextFont WindowFont();
// The readouts' numbers as laid out.
TextFont ReadoutFont();

// The box laid out for gamen: a thin frame, which the window paints, and
// inside it the drawing surface, whose (0, 0) is the first pixel inside the
// frame for raster, overlays and pointer alike.
inline constexpr Rect kGamenBox{8, 48, 806, 630};
inline constexpr int kGamenFrameWidth = 1;
inline constexpr Rgb kGamenFrameColor = RgbOf(128, 128, 128);
inline constexpr Rect kGamenSurface =
    kGamenBox.adjusted(kGamenFrameWidth, kGamenFrameWidth, -kGamenFrameWidth, -kGamenFrameWidth);

// The readout numbers keep this right edge while their text grows to the
// left, and reach at most this far left: 2 px right of gamen's box.
inline constexpr int kReadoutRightEdge = 856 + 38;
inline constexpr int kReadoutLeftLimit = kGamenBox.right() + 1 + 2;

// Parking places beyond the right edge of the drawing area, for overlays
// not in use; their y values stay.
inline constexpr float kParkLines = 1000;
inline constexpr float kParkTraceLines = 1100;
inline constexpr float kParkTraceLabels = 1100;
inline constexpr float kParkTraceLabelsAtReset = 1200;
// The part of gamen's x axis where anything can be seen: from 0 to under
// 1000, so nothing from 1100 on, where the parked objects lie, is painted.
inline constexpr double kSeenLeft = 0;
inline constexpr double kSeenRight = 1100;

// Alignment of a label's caption in its box.
enum Align : int {
    kAlignLeft = 0x1,
    kAlignRight = 0x2,
    kAlignHCenter = 0x4,
    kAlignTop = 0x20,
    kAlignVCenter = 0x80,
};

enum class ControlKind { Label, DrawingArea, Button, CheckBox, WrappingCheckBox, Option };

// One control as laid out. The shell makes its widgets in the table's order:
// where two controls touch, the later one is drawn over the earlier.
struct ControlLayout {
    std::string name;  // as the layout names it: "Command7(1)", "gamen"
    ControlKind kind = ControlKind::Label;
    Rect box;
    // The font it is laid out in; none for the window's font.
    bool ownFont = false;
    TextFont font;
    int align = kAlignLeft | kAlignTop;  // labels
    // Colours of its own, or 0 for the window's background and text.
    Rgb back = 0, text = 0;
    // The box grows and shrinks with the caption, as laid out at the start.
    bool followsText = false;
    // Pixels between a check box's indicator and its caption; -1 as the style has it.
    int captionGap = -1;
    // The element of the Form it is, with the caption as laid out; none for gamen.
    std::function<Control&(Form&)> of;
    std::string caption;
};
const std::vector<ControlLayout>& WindowLayout();

// Gives every control of `f` its laid-out caption, font and first state, and
// every overlay inside gamen its look, and stacks the overlays in gamen.
void LayOut(Form& f);
