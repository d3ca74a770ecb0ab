#include "Form1.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "Clicks.h"
#include "FigureDescription.h"
#include "Fonts.h"
#include "OverlayPainting.h"
#include "PictureKeys.h"
#include "PrintButton.h"
#include "QtResampler.h"
#include "QtTextWidths.h"
#include "QtTranslation.h"
#include "Start.h"

namespace {

QtTextWidths& TextMeasure() {
    static QtTextWidths widths;
    return widths;
}

}  // namespace

Form1::Form1(PrintService& print, QWidget* parent)
    // The ratio of the screen the window is to open on; a window on another
    // screen brings its own at the first show.
    : QWidget(parent), form_(devicePixelRatioF()), print_(print) {
    InstallFontSubstitutes();
    // Before any control exists, so that none is sent a change of language.
    InstallQtTranslation();
    setFixedSize(kClientWidth, kClientHeight);
    QPalette back = palette();
    back.setColor(QPalette::Window, ColorOf(kWindowBack));
    setPalette(back);
    setAutoFillBackground(true);
    setFont(FontOf(WindowFont()));
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    form_.textWidths = &TextMeasure();
    form_.resampler = &QtResampling();
    Form1_Load(form_);
    BuildControls();
    ConnectHandlers();
    SetFocusOrder();
    SetAccessibleNames();
    widgets_.gamen->Refresh();
    UpdateAccessibleDescription();
}

// gamen shows the Form and hands it its events for as long as it lives, so
// it goes before the Form; the other widgets only show what they were told.
Form1::~Form1() {
    widgets_.gamen->Handled = nullptr;
    delete widgets_.gamen;
}

void Form1::Run(const std::function<void()>& handler) {
    handler();
    ShowControls();
    widgets_.gamen->Refresh();
    UpdateAccessibleDescription();
}

// Setting the description tells assistive technology that it changed. It
// ends with what the picture keys do.
void Form1::UpdateAccessibleDescription() {
    const QString description =
        QString::fromStdString(FigureDescription(form_)) + u' ' + PictureKeysHint();
    if (description != widgets_.gamen->accessibleDescription())
        widgets_.gamen->setAccessibleDescription(description);
}

void Form1::ShowControls() {
    // An option selected first: the toolkit deselects the one selected
    // before, which it would not let go of on its own.
    for (Shown& s : shown_)
        if (s.layout->kind == ControlKind::Option && s.control->Value != 0) Show(s);
    for (Shown& s : shown_) Show(s);
}

void Form1::Show(Shown& s) {
    const Control& now = *s.control;
    Control& was = s.shown;
    if (now.Shows(was)) return;
    QWidget* w = s.widget;
    auto* label = s.layout->kind == ControlKind::Label ? static_cast<QLabel*>(w) : nullptr;
    auto* button = label ? nullptr : static_cast<QAbstractButton*>(w);
    if (now.Caption != was.Caption) {
        const QString caption = QString::fromStdString(now.Caption);
        if (label)
            label->setText(caption);
        else
            button->setText(caption);
    }
    if (!(now.Font == was.Font)) w->setFont(FontOf(now.Font));
    if (now.Enabled != was.Enabled) w->setEnabled(now.Enabled);
    if (now.Value != was.Value && button) {
        const QSignalBlocker quiet(button);
        button->setChecked(now.Value != 0);
    }
    if (now.Visible != was.Visible) w->setVisible(now.Visible);
    // A readout is sized to its text and keeps its right edge.
    if (label && s.layout->followsText && (s.layout->align & kAlignRight) && now.Visible) {
        label->adjustSize();
        label->move(kReadoutRightEdge - label->width(), label->y());
    }
    was = now;
}

void Form1::ConnectHandlers() {
    for (Shown& s : shown_) {
        Control* control = s.control;
        switch (s.layout->kind) {
            case ControlKind::Button: {
                auto* button = static_cast<QPushButton*>(s.widget);
                std::function<void()> handler = [this, control] { Click(form_, *control); };
                // Ends through the normal exit path: the event loop returns and
                // main ends.
                if (control == &form_.Command2) handler = [] { QCoreApplication::exit(0); };
                if (control == &form_.Command6)
                    handler = [this] { Command6_Click(form_, *widgets_.gamen, print_); };
                connect(button, &QPushButton::clicked, this, [this, handler] { Run(handler); });
                break;
            }
            case ControlKind::CheckBox:
            case ControlKind::WrappingCheckBox:
                // A box's Click runs whenever its value changes.
                connect(static_cast<QCheckBox*>(s.widget), &QCheckBox::toggled, this,
                        [this, control](bool on) {
                            Run([this, control, on] { SetValue(form_, *control, on ? 1 : 0); });
                        });
                break;
            case ControlKind::Option:
                // An option's Click runs when it becomes the selected one.
                connect(static_cast<QRadioButton*>(s.widget), &QRadioButton::toggled, this,
                        [this, control](bool on) {
                            if (on) Run([this, control] { Select(form_, *control); });
                        });
                break;
            default:
                break;
        }
    }
    // Ctrl+C and Ctrl+S on gamen make a picture of the figure.
    new PictureKeys(*widgets_.gamen);
    // gamen repaints what changed itself after each pointer event. The
    // spoken description of the figure is brought up to date when a drag
    // ends, not on every move of it; a key step is heard at once.
    widgets_.gamen->Handled = [this](bool released) {
        ShowControls();
        if (released) UpdateAccessibleDescription();
    };
}
