// The widgets of the window, made from the core's layout table.
#include <qdrawutil.h>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "ControlNames.h"
#include "Controls.h"
#include "Form1.h"
#include "OverlayPainting.h"

using namespace Qt::StringLiterals;

namespace {

QRect BoxOf(const Rect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

// Without autoFillBackground a child widget shows its parent's background, and the Window colour
// set here would not be seen.
void SetColors(QWidget* w, const QColor& back, const QColor& text) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, text);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

// The font and the box are set before adjustSize, which measures the caption in that font and
// keeps the label's top left corner.
QLabel* MakeLabel(QWidget* window, const ControlLayout& c, const QString& caption) {
    auto* label = new QLabel(caption, window);
    // Left to itself, QLabel guesses whether a text is rich text, and a caption that looks like
    // markup would lose characters.
    label->setTextFormat(Qt::PlainText);
    label->setFont(FontOf(c.font));
    label->setAlignment(Qt::Alignment(c.align));
    label->setGeometry(BoxOf(c.box));
    // A `back` of 0 stands for no colours of its own: the label then keeps the window's, and
    // `text` is not used either.
    if (c.back != 0) SetColors(label, ColorOf(c.back), ColorOf(c.text));
    // Sized to the caption as laid out; the readouts are sized as they show.
    if (c.followsText && !(c.align & kAlignRight)) label->adjustSize();
    return label;
}

// Serves check boxes and options alike; `Box` needs a constructor taking a caption and a parent.
template <typename Box>
QWidget* MakeBox(QWidget* window, const ControlLayout& c, const QString& caption) {
    auto* box = new Box(caption, window);
    box->setGeometry(BoxOf(c.box));
    // A box without its own font inherits the window's, which the constructor of Form1 sets before
    // it builds the controls.
    if (c.ownFont) box->setFont(FontOf(c.font));
    // Compiled for QCheckBox and classes derived from it; an option's captionGap has no effect. A
    // negative gap leaves the spacing alone.
    if constexpr (std::is_base_of_v<QCheckBox, Box>) {
        if (c.captionGap >= 0) SetCaptionSpacing(box, c.captionGap);
    }
    return box;
}

QPushButton* MakeButton(QWidget* window, const ControlLayout& c, const QString& caption) {
    auto* button = new QPushButton(caption, window);
    button->setGeometry(BoxOf(c.box));
    button->setFont(FontOf(c.font));
    PressOnEnter(button);
    return button;
}

// Inside the box laid out for gamen, within its frame, which the window
// paints. The frame is no widget, so assistive technology meets the drawing
// area alone, not an unnamed panel around it.
DrawingArea* MakeDrawingArea(QWidget* window, Form& form) {
    auto* gamen = new DrawingArea(form, window);
    gamen->move(kGamenSurface.left(), kGamenSurface.top());
    return gamen;
}

// "Option1(3)": "Option1" and 3; a name without an index has 0.
std::pair<std::string, size_t> Split(const std::string& name) {
    const size_t open = name.find('(');
    if (open == std::string::npos) return {name, 0};
    // For "Command7(1)" stoi is given "1)" and stops at the parenthesis, so the result is
    // "Command7" and 1. A name with no number after the parenthesis makes stoi throw.
    return {name.substr(0, open), size_t(std::stoi(name.substr(open + 1)))};
}

// An index past the end throws from at(). The cast is unchecked, so the control's kind in the
// layout has to match the array's widget type.
template <typename W, size_t N>
void PutInto(std::array<W*, N>& array, size_t i, QWidget* widget) {
    array.at(i) = static_cast<W*>(widget);
}

}  // namespace

void Widgets::Put(const std::string& name, QWidget* widget) {
    // Filed under the full name, index included, so Find also serves controls that have no member
    // below. The members are chosen by the name without its index.
    byName[name] = widget;
    const auto [base, i] = Split(name);
    const auto label = [widget] { return static_cast<QLabel*>(widget); };
    const auto button = [widget] { return static_cast<QPushButton*>(widget); };
    const auto box = [widget] { return static_cast<QCheckBox*>(widget); };
    if (base == "gamen") gamen = static_cast<DrawingArea*>(widget);
    if (base == "Label1") Label1 = label();
    if (base == "Command1") Command1 = button();
    if (base == "Command2") Command2 = button();
    if (base == "Command3") Command3 = button();
    if (base == "Command4") Command4 = button();
    if (base == "Command5") Command5 = button();
    if (base == "Command6") Command6 = button();
    if (base == "Command7") PutInto(Command7, i, widget);
    if (base == "Option1") PutInto(Option1, i, widget);
    if (base == "Option2") PutInto(Option2, i, widget);
    if (base == "Check1") PutInto(Check1, i, widget);
    if (base == "Check2") PutInto(Check2, i, widget);
    if (base == "Check3") Check3 = box();
    if (base == "Check4") Check4 = box();
    if (base == "Check5") Check5 = box();
    if (base == "Label4") PutInto(Label4, i, widget);
    if (base == "Label5") PutInto(Label5, i, widget);
    if (base == "Label6") PutInto(Label6, i, widget);
    if (base == "Label8") Label8 = label();
    if (base == "Label9") Label9 = label();
    if (base == "Label10") Label10 = label();
}

// Made in the order of the layout: where two controls touch, the later one
// is drawn over the earlier. Each then shows its control as the start-up
// left it.
void Form1::BuildControls() {
    // shown_ keeps pointers to these entries, so the table has to live as long as the window.
    for (const ControlLayout& c : WindowLayout()) {
        const QString caption = QString::fromStdString(c.caption);
        QWidget* widget = nullptr;
        switch (c.kind) {
            case ControlKind::Label:
                widget = MakeLabel(this, c, caption);
                break;
            case ControlKind::DrawingArea:
                widget = MakeDrawingArea(this, form_);
                break;
            case ControlKind::Button:
                widget = MakeButton(this, c, caption);
                break;
            case ControlKind::CheckBox:
                widget = MakeBox<QCheckBox>(this, c, caption);
                break;
            case ControlKind::WrappingCheckBox:
                widget = MakeBox<WrappingCheckBox>(this, c, caption);
                break;
            case ControlKind::Option:
                widget = MakeBox<QRadioButton>(this, c, caption);
                break;
        }
        widgets_.Put(c.name, widget);
        // An entry without `of` has no Control in the Form to follow: its widget is placed and
        // filed, but ShowControls does not touch it.
        if (!c.of) continue;
        // Describes the widget as it was just made: caption and font from the layout, the rest at
        // Control's defaults. Show compares with this and applies differences alone, so a value
        // recorded here that the widget does not have would stay wrong on screen until the control
        // changes.
        Control laidOut;
        laidOut.Caption = c.caption;
        laidOut.Font = c.ownFont ? c.font : WindowFont();
        shown_.push_back({&c, &c.of(form_), widget, laidOut});
    }
    // The constructor connects the handlers after this, so showing the start-up state runs none of
    // them.
    ShowControls();
}

void Form1::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // No fill is passed, so this draws the border alone; the inside belongs to gamen, a child
    // widget painted over the window.
    qDrawPlainRect(&painter, kGamenBox, ColorOf(kGamenFrameColor), kGamenFrameWidth);
}

// setTabOrder puts its second widget right after its first, so linking neighbours from front to
// back gives the whole chain. Needs BuildControls to have run: Find throws for a name not yet
// filed.
void Form1::SetFocusOrder() {
    QWidget* previous = nullptr;
    for (const std::string& name : FocusOrder()) {
        QWidget* next = widgets_.Find(name);
        if (previous) setTabOrder(previous, next);
        previous = next;
    }
}

// Covers the whole layout, also the entries that have no Control and so are not in shown_.
void Form1::SetAccessibleNames() {
    for (const ControlLayout& c : WindowLayout())
        widgets_.Find(c.name)->setAccessibleName(QString::fromStdString(AccessibleName(c)));
}
