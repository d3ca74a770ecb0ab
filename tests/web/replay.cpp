// Replays the page's events through the core natively, as the page hands
// them to its WebAssembly build, so that the browser tests can compare the
// page's canvas with the core's own raster:
//
//   web-replay RATIO OUT.rgba < EVENTS
//
// One event a line: "press BUTTON SHIFT X Y", "move HELD SHIFT X Y",
// "release BUTTON SHIFT X Y", "lost SHIFT", "touchpress ID X Y",
// "touchmove ID X Y", "touchrelease ID X Y", "touchcancel ID",
// "toucheslost", "key NAME SHIFT", "click INDEX",
// "set INDEX VALUE", "select INDEX", "name TEXT". Writes the raster's
// device pixels as R, G, B, A bytes and prints the controls' captions,
// values and visibility and the figure's description as JSON.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Json.h"
#include "Layout.h"
#include "RasterPixels.h"
#include "TextWidths.h"
#include "WebSession.h"

namespace {

// Widths matter only to the readouts' sizes, which are not compared.
class CountedWidths : public TextWidths {
public:
    int Width(const TextFont& font, std::string_view utf8) override {
        return int(double(utf8.size()) * font.points * 0.7);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: web-replay RATIO OUT.rgba < EVENTS\n");
        return 2;
    }
    CountedWidths widths;
    WebSession session(std::stod(argv[1]), widths);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string what;
        in >> what;
        int a = 0, b = 0;
        float x = 0, y = 0;
        if (what == "press" && in >> a >> b >> x >> y) session.Press(a, b, x, y);
        if (what == "move" && in >> a >> b >> x >> y) session.Move(a, b, x, y);
        if (what == "release" && in >> a >> b >> x >> y) session.Release(a, b, x, y);
        if (what == "lost" && in >> a) session.Lost(a);
        if (what == "touchpress" && in >> a >> x >> y) session.TouchPress(a, x, y);
        if (what == "touchmove" && in >> a >> x >> y) session.TouchMove(a, x, y);
        if (what == "touchrelease" && in >> a >> x >> y) session.TouchRelease(a, x, y);
        if (what == "touchcancel" && in >> a) session.TouchCancel(a);
        if (what == "toucheslost") session.TouchesLost();
        if (what == "click" && in >> a) session.Click(a);
        if (what == "set" && in >> a >> b) session.SetValue(a, b);
        if (what == "select" && in >> a) session.Select(a);
        if (what == "key") {
            std::string key;
            if (in >> key >> b) session.Key(key, "", b);
        }
        if (what == "name") session.WriteName(line.size() > 5 ? line.substr(5) : "");
    }
    const Raster& raster = session.form().gamen.raster;
    const DeviceBox all{0, 0, DeviceWidth(raster), DeviceHeight(raster)};
    // Read word by word here, not through the session's own conversion,
    // which the browser tests check.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < all.height; ++y) {
        const Rgb* row = raster.Pixels().Row(y);
        for (int x = 0; x < all.width; ++x)
            rgba.insert(rgba.end(), {std::uint8_t(RedOf(row[x])), std::uint8_t(GreenOf(row[x])),
                                     std::uint8_t(BlueOf(row[x])), std::uint8_t(row[x] >> 24)});
    }
    std::ofstream(argv[2], std::ios::binary)
        .write(reinterpret_cast<const char*>(rgba.data()), std::streamsize(rgba.size()));
    std::string out = "{\"width\":" + std::to_string(all.width) +
                      ",\"height\":" + std::to_string(all.height) + ",\"controls\":{";
    bool first = true;
    for (const ControlLayout& c : WindowLayout()) {
        if (!c.of) continue;
        const Control& now = c.of(session.form());
        out += std::string(first ? "" : ",") + json::Quote(c.name) +
               ":{\"caption\":" + json::Quote(now.Caption) +
               ",\"value\":" + std::to_string(now.Value) +
               ",\"visible\":" + (now.Visible ? "true" : "false") +
               ",\"enabled\":" + (now.Enabled ? "true" : "false") + "}";
        first = false;
    }
    out += "},\"description\":" + json::Quote(session.Description()) +
           ",\"figure\":" + session.FigureJson() + "}";
    std::puts(out.c_str());
    return 0;
}
