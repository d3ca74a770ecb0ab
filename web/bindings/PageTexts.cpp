#include "PageTexts.h"

#include <set>

#include "Form.h"
#include "Layout.h"
#include "NameLine.h"
#include "Start.h"

namespace {

// The code points of a UTF-8 text, whole sequences kept as they are.
void AddCharacters(const std::string& text, std::set<std::string>& into) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t n = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        into.insert(text.substr(i, n));
        i += n;
    }
}

}  // namespace

std::string PageCharacters() {
    std::set<std::string> characters;
    for (const ControlLayout& c : WindowLayout()) AddCharacters(c.caption, characters);
    Form form;
    Form1_Load(form);
    for (const OverlayEntry& e : form.gamen.overlays)
        if (const auto* const* label = std::get_if<OverlayLabel*>(&e.object))
            AddCharacters((*label)->Caption, characters);
    // The readouts show whole and half degrees, of either sign; the name
    // line shows its prefix before what was typed, which may be anything
    // and falls back to the device's fonts.
    AddCharacters("0123456789.-", characters);
    WriteName(form, "");
    AddCharacters(form.Label7.Caption, characters);
    // A space, for the window's caption and the descriptions of the page.
    AddCharacters(" ", characters);
    std::string out;
    for (const std::string& c : characters) out += c;
    return out;
}
