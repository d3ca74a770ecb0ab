/*
 * Gives controls the names that assistive technology reads and lists the order focus moves through
 * them. Both work on the layout names in WindowLayout, such as "Option1(3)", so renaming a control
 * in the layout means changing the strings here too. A name is matched by its prefix or in full,
 * and a control that no case matches goes by its caption.
 */
#include "ControlNames.h"

#include "Layout.h"

namespace {

// rfind from position 0 can only match at the very start, so the rest of the text is not searched.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The index in "Option1(3)".
int IndexOf(const std::string& name) {
    // stoi stops at the closing bracket, so "Option1(3)" gives 3; a name without a bracket counts
    // as index 0.
    const auto open = name.find('(');
    return open == std::string::npos ? 0 : std::stoi(name.substr(open + 1));
}

// The caption laid out for `name`.
std::string CaptionOf(const std::string& name) {
    for (const ControlLayout& c : WindowLayout())
        if (c.name == name) return c.caption;
    // An unknown name gives an empty text, not an error.
    return {};
}

}  // namespace

std::string AccessibleName(const ControlLayout& c) {
    if (c.kind == ControlKind::DrawingArea) return "作図エリア (drawing area)";
    if (StartsWith(c.name, "Check1(")) return "直線 " + c.caption;
    // Option1(5) becomes "太字 緑": 5 is in the bold row, whose label is Label4(0), and its own
    // caption is the colour.
    if (StartsWith(c.name, "Option2(")) return "直線の色 " + c.caption;
    // The bold pens are Option1(4) to (7), the thin ones (0) to (3); the
    // labels beside each row say which.
    if (StartsWith(c.name, "Option1("))
        return CaptionOf(IndexOf(c.name) >= 4 ? "Label4(0)" : "Label4(1)") + " " + c.caption;
    if (c.name == "Label5(0)") return "中心角の大きさ (central angle in degrees)";
    if (c.name == "Label5(1)") return "円周角の大きさ (inscribed angle in degrees)";
    if (StartsWith(c.name, "Label6(")) return "度 (degrees)";
    return c.caption;
}

const std::vector<std::string>& FocusOrder() {
    // Built on the first call and kept, so the returned reference stays valid. Plain labels are
    // left out.
    static const std::vector<std::string> order = [] {
        std::vector<std::string> o = {"gamen", "Command1", "Command2", "Command3"};
        for (int i = 0; i < 8; ++i) o.push_back("Option1(" + std::to_string(i) + ")");
        o.insert(o.end(), {"Command4", "Command5"});
        for (int i = 0; i < 5; ++i) o.push_back("Check1(" + std::to_string(i) + ")");
        for (int i = 0; i < 4; ++i) o.push_back("Option2(" + std::to_string(i) + ")");
        o.insert(o.end(), {"Check2(0)", "Check3", "Command6", "Check4", "Command7(0)",
                           "Command7(1)", "Check2(1)", "Check5"});
        return o;
    }();
    return order;
}
