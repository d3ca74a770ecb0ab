#include "Form1.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "AngleReadouts.h"
#include "AuxiliaryLine.h"
#include "ExitButton.h"
#include "FigureDescription.h"
#include "FigureSteps.h"
#include "Fonts.h"
#include "Grid.h"
#include "Keys.h"
#include "MemoPen.h"
#include "PrintButton.h"
#include "QtTranslation.h"
#include "ResetFigure.h"
#include "Routing.h"
#include "StraightLines.h"
#include "Traces.h"

Form1::Form1(PrintService& print, QWidget* parent) : QWidget(parent), print_(print) {
    InstallFontSubstitutes();
    // Before any control exists, so that none is sent a change of language.
    InstallQtTranslation();
    setFixedSize(kClientWidth, kClientHeight);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(192, 255, 192));
    setPalette(back);
    setAutoFillBackground(true);
    setFont(CaptionFont(kGothic, 9));
    BuildControls();
    ConnectHandlers();
    SetFocusOrder();
    SetAccessibleNames();
    Form1_Load();
}

void Form1::Run(const std::function<void()>& handler) {
    handler();
    form_.gamen->Refresh();
    UpdateAccessibleDescription();
}

// Setting the description tells assistive technology that it changed.
void Form1::UpdateAccessibleDescription() {
    const QString description = FigureDescription(form_);
    if (description != form_.gamen->accessibleDescription())
        form_.gamen->setAccessibleDescription(description);
}

void Form1::ConnectHandlers() {
    ConnectButtons();
    ConnectBoxesAndOptions();
    ConnectDrawingArea();
}

void Form1::ConnectButtons() {
    Form& f = form_;
    const auto click = [this](QPushButton* button, const std::function<void()>& handler) {
        connect(button, &QPushButton::clicked, this, [this, handler] { Run(handler); });
    };
    click(f.Command1, [this] { Command1_Click(form_); });
    click(f.Command2, [this] { Command2_Click(form_); });
    click(f.Command3, [this] { Command3_Click(form_); });
    click(f.Command4, [this] { Command4_Click(form_); });
    click(f.Command5, [this] { Command5_Click(form_); });
    click(f.Command6, [this] { Command6_Click(form_, print_); });
    for (std::int16_t i = 0; i < 2; ++i)
        click(f.Command7[i], [this, i] { Command7_Click(form_, i); });
}

void Form1::ConnectBoxesAndOptions() {
    Form& f = form_;
    // A box's Click runs whenever its value changes, by the user or by code.
    const auto check = [this](QCheckBox* box, const std::function<void()>& handler) {
        connect(box, &QCheckBox::toggled, this, [this, handler] { Run(handler); });
    };
    for (std::int16_t i = 0; i < 5; ++i) check(f.Check1[i], [this, i] { Check1_Click(form_, i); });
    for (std::int16_t i = 0; i < 2; ++i) check(f.Check2[i], [this, i] { Check2_Click(form_, i); });
    check(f.Check4, [this] { Check4_Click(form_); });
    check(f.Check5, [this] { Check5_Click(form_); });

    // An option's Click runs when it becomes the selected one of the group.
    const auto option = [this](QRadioButton* button, const std::function<void()>& handler) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on) Run(handler);
        });
    };
    for (std::int16_t i = 0; i < 8; ++i)
        option(f.Option1[i], [this, i] { Option1_Click(form_, i); });
    for (std::int16_t i = 0; i < 4; ++i)
        option(f.Option2[i], [this, i] { Option2_Click(form_, i); });
}

void Form1::ConnectDrawingArea() {
    Form& f = form_;
    // gamen repaints what changed itself after each pointer event. The
    // spoken description of the figure is brought up to date when a drag
    // ends, not on every move of it.
    f.gamen->MouseDown = [this](short b, short s, float x, float y) {
        gamen_MouseDown(form_, b, s, x, y);
    };
    f.gamen->MouseMove = [this](short b, short s, float x, float y) {
        gamen_MouseMove(form_, b, s, x, y);
    };
    f.gamen->MouseUp = [this](short b, short s, float x, float y) {
        gamen_MouseUp(form_, b, s, x, y);
        UpdateAccessibleDescription();
    };
    // A key step is heard at once: nothing else would tell a screen reader.
    f.gamen->KeyDown = [this](int key, short shift) {
        if (!gamen_KeyDown(form_, key, shift)) return false;
        UpdateAccessibleDescription();
        return true;
    };
    // On a screen of another ratio the marks are painted again at its
    // pixels; with nothing else drawn, on a fresh raster.
    f.gamen->Repaints = [this](const Raster& before) { return HoldsOnlyMarks(form_, before); };
    f.gamen->Rescaled = [this] { PaintFigureMarks(form_); };
}

void Form1::Form1_Load() {
    Form& f = form_;
    setWindowTitle(QStringLiteral(u"円周角の定理\u3000\u3000 by t.Vaskel"));
    BuildGrid(f);
    for (int i : {0, 1}) {
        f.Label5[i]->hide();
        f.Label6[i]->hide();
    }
    f.Line1[2].Visible = false;
    f.Label2[4].Visible = false;
    f.penColor = kRed;
    f.lineColor = kWhite;
    // All twelve options are siblings and so one exclusive group: selecting
    // the first line colour deselects the first pen and runs its handler.
    f.Option1[0]->setChecked(true);
    f.Option2[0]->setChecked(true);
    ResetFigure(f);
    f.gamen->Refresh();
    UpdateAccessibleDescription();
}
