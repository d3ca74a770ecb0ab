// The page's module: a WebSession for JavaScript, through embind. The page
// measures texts itself, on a canvas in the page's own faces, and scales a
// kept drawing as the browser scales images; it hands the session both as
// functions.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>

#include "PixelBuffer.h"
#include "Resampler.h"
#include "TextWidths.h"
#include "WebSession.h"

namespace {

// The width of a text as the page's canvas measures it, in whole pixels.
class PageTextWidths : public TextWidths {
public:
    explicit PageTextWidths(emscripten::val measure) : measure_(std::move(measure)) {}
    int Width(const TextFont& font, std::string_view utf8) override {
        return measure_(font.face, font.points, font.bold, font.anyText, std::string(utf8))
            .as<int>();
    }

private:
    emscripten::val measure_;
};

// A kept drawing redrawn at a new ratio as the browser scales an image: the
// page's function gets both buffers' addresses in the module's memory and
// their sizes.
class PageResampler : public Resampler {
public:
    explicit PageResampler(emscripten::val resample) : resample_(std::move(resample)) {}
    void Resample(const PixelBuffer& from, PixelBuffer& to) override {
        resample_(reinterpret_cast<std::uintptr_t>(from.Bits()), from.width(), from.height(),
                  reinterpret_cast<std::uintptr_t>(to.Bits()), to.width(), to.height());
    }

private:
    emscripten::val resample_;
};

class PageSession {
public:
    PageSession(double ratio, emscripten::val measure, emscripten::val resample)
        : widths_(std::move(measure)),
          resampler_(std::move(resample)),
          session_(ratio, widths_, &resampler_) {}

    bool Click(int index) { return session_.Click(index); }
    bool SetValue(int index, int value) { return session_.SetValue(index, value); }
    bool Select(int index) { return session_.Select(index); }
    void WriteName(const std::string& name) { session_.WriteName(name); }
    void Press(int button, int shift, float x, float y) { session_.Press(button, shift, x, y); }
    int Move(int held, int shift, float x, float y) { return session_.Move(held, shift, x, y); }
    void Release(int button, int shift, float x, float y) { session_.Release(button, shift, x, y); }
    int Lost(int shift) { return session_.Lost(shift); }
    bool TouchPress(int id, float x, float y) { return session_.TouchPress(id, x, y); }
    bool TouchMove(int id, float x, float y) { return session_.TouchMove(id, x, y); }
    bool TouchRelease(int id, float x, float y) { return session_.TouchRelease(id, x, y); }
    bool TouchCancel(int id) { return session_.TouchCancel(id); }
    int TouchesLost() { return session_.TouchesLost(); }
    bool Key(const std::string& key, const std::string& code, int shift) {
        return session_.Key(key, code, shift);
    }
    void FocusLost() { session_.FocusLost(); }
    bool Rescale(double ratio) { return session_.Rescale(ratio); }
    std::string TakeChanges() { return session_.TakeChanges(); }
    std::string Description() const { return session_.Description(); }
    std::string FigureJson() const { return session_.FigureJson(); }
    // The pixels of the last raster box taken, in the module's memory: valid
    // until the next call into the session.
    emscripten::val Pixels() const {
        return emscripten::val(
            emscripten::typed_memory_view(session_.PixelBytes(), session_.Pixels()));
    }

private:
    PageTextWidths widths_;
    PageResampler resampler_;
    WebSession session_;
};

std::string LayoutJson() { return WebSession::LayoutJson(); }

}  // namespace

EMSCRIPTEN_BINDINGS(inscribed_angle) {
    emscripten::function("layoutJson", &LayoutJson);
    emscripten::class_<PageSession>("Session")
        .constructor<double, emscripten::val, emscripten::val>()
        .function("click", &PageSession::Click)
        .function("setValue", &PageSession::SetValue)
        .function("select", &PageSession::Select)
        .function("writeName", &PageSession::WriteName)
        .function("press", &PageSession::Press)
        .function("move", &PageSession::Move)
        .function("release", &PageSession::Release)
        .function("lost", &PageSession::Lost)
        .function("touchPress", &PageSession::TouchPress)
        .function("touchMove", &PageSession::TouchMove)
        .function("touchRelease", &PageSession::TouchRelease)
        .function("touchCancel", &PageSession::TouchCancel)
        .function("touchesLost", &PageSession::TouchesLost)
        .function("key", &PageSession::Key)
        .function("focusLost", &PageSession::FocusLost)
        .function("rescale", &PageSession::Rescale)
        .function("takeChanges", &PageSession::TakeChanges)
        .function("description", &PageSession::Description)
        .function("figureJson", &PageSession::FigureJson)
        .function("pixels", &PageSession::Pixels);
}
