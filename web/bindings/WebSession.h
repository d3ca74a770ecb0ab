#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "DirtyTiles.h"
#include "Form.h"
#include "Overlay.h"
#include "RasterPixels.h"

class Resampler;
class TextWidths;

// The page's side of the core, in plain C++: one Form, made at the page's
// pixel ratio with the page's measure of texts and started as the window
// starts; the page's events handed on by layout index; and, after each,
// what changed since the page was last told, as JSON, with the raster's
// changed pixels ready to be put on the canvas.
class WebSession {
public:
    // `widths` and `resampler` (the page's smooth scaling of a kept drawing
    // at a new ratio; none for the core's nearest pixels) must outlive the
    // session.
    WebSession(double ratio, TextWidths& widths, Resampler* resampler = nullptr);

    Form& form() { return *form_; }

    // The layout table as the page builds its stage from it (JSON): the
    // window's size, colour and caption, gamen's box and frame, and every
    // control with its kind, box, caption, font, colours, accessible name
    // and place in the focus order; and what the drawing area's description
    // says of the picture keys.
    static std::string LayoutJson();

    // A button pressed, a box set, an option chosen, by index into
    // WindowLayout(); false for an index that has no such control.
    bool Click(int index);
    bool SetValue(int index, int value);
    bool Select(int index);
    // The name line written before a print.
    void WriteName(const std::string& name);

    // On gamen (Pointer.h): positions in gamen's logical pixels.
    void Press(int button, int shift, float x, float y);
    int Move(int held, int shift, float x, float y);
    void Release(int button, int shift, float x, float y);
    int Lost(int shift);
    // Touches, each by the page's pointer id (Touches.h): several at once,
    // the first while the pointer is free playing its left button, the
    // others each holding the point it landed on.
    bool TouchPress(int id, float x, float y);
    bool TouchMove(int id, float x, float y);
    bool TouchRelease(int id, float x, float y);
    bool TouchCancel(int id);
    int TouchesLost();
    // A key by the DOM's name of it ("p", "ArrowLeft", "Escape" …) and of
    // the key pressed ("KeyP"); whether the core used it.
    bool Key(const std::string& key, const std::string& code, int shift);
    void FocusLost();
    // A change of the page's pixel ratio; whether the raster was re-made.
    bool Rescale(double ratio);

    // What changed since the last call, as JSON:
    //   {"controls":[[index,{caption,value,visible,enabled,font}],…],
    //    "overlays":{"count":n,"changed":[[i,{…}],…]},
    //    "mark":i or -1,
    //    "raster":{"width","height","scale","boxes":[[x,y,w,h],…],"full"}
    //             or null}
    // The first call tells everything, and so does the first after the
    // raster was re-made. The boxes' pixels, one box after the other, are
    // then at Pixels() until the next call.
    std::string TakeChanges();
    const std::uint8_t* Pixels() const { return rgba_.data(); }
    std::size_t PixelBytes() const { return rgba_.size(); }

    // The figure's spoken description (UTF-8).
    std::string Description() const;
    // Where the figure stands (FigureState) and the tools' modes, as JSON:
    // what tests and tools read to find P, A and B.
    std::string FigureJson() const;

private:
    using Shown = std::variant<OverlayLine, OverlayLabel, OverlayShape>;
    Control* ControlAt(int index) const;
    std::string ControlChanges();
    std::string OverlayChanges();
    std::string RasterChanges();

    std::unique_ptr<Form> form_;
    bool told_ = false;
    std::vector<Control> controlsShown_;  // by layout index
    std::vector<Shown> overlaysShown_;    // by place in gamen's stack
    ShownRaster shownRaster_;
    std::vector<std::uint8_t> rgba_;
};

// The core's name of a key the DOM names: by the character it gives, or
// where that is none of P, A and B (a kana keyboard gives "ち" for A) by
// the key pressed, as the desktop takes the key, not its character.
enum class Key;
Key KeyOfDom(const std::string& key, const std::string& code = {});
