#pragma once

#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "DrawingArea.h"
#include "Form.h"
#include "Layout.h"

class PrintService;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The widgets of the window under their layout names, each showing the
// control of the core's Form of the same name.
struct Widgets {
    DrawingArea* gamen = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr;
    std::array<QPushButton*, 2> Command7{};
    std::array<QRadioButton*, 8> Option1{};
    std::array<QRadioButton*, 4> Option2{};
    std::array<QCheckBox*, 5> Check1{};
    std::array<QCheckBox*, 2> Check2{};
    QCheckBox *Check3 = nullptr, *Check4 = nullptr, *Check5 = nullptr;
    std::array<QLabel*, 2> Label4{}, Label5{}, Label6{};
    QLabel *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr;

    // Files the widget made for the layout's control `name` under that name.
    void Put(const std::string& name, QWidget* widget);
    // The widget filed under `name`; it must have been.
    QWidget* Find(const std::string& name) const { return byName.at(name); }

private:
    std::map<std::string, QWidget*> byName;
};

// The program's one window, the desktop's shell around the core: it makes
// the core's Form and runs its start-up, builds a widget for every control
// of the layout, hands each widget event to the core (Clicks.h) and, after
// each, brings the widgets up to date with what the handler changed. "終了"
// and "印刷" are its own: "印刷" prints with `print`, which must outlive the
// window.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(PrintService& print, QWidget* parent = nullptr);
    ~Form1() override;

    Form& form() { return form_; }
    Widgets& widgets() { return widgets_; }
    DrawingArea* gamen() { return widgets_.gamen; }

    // Runs a handler or a step of the core, then shows what it changed: the
    // widgets brought up to date, gamen refreshed and the figure's spoken
    // description with them.
    void Run(const std::function<void()>& handler);

    static constexpr int kClientWidth = ::kClientWidth;
    static constexpr int kClientHeight = ::kClientHeight;
    // The box laid out for gamen: its frame and the drawing surface inside.
    static constexpr QRect kGamenBox{::kGamenBox.left(), ::kGamenBox.top(), ::kGamenBox.width(),
                                     ::kGamenBox.height()};

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A widget and the control it shows, as it was last shown.
    struct Shown {
        const ControlLayout* layout;
        Control* control;
        QWidget* widget;
        Control shown;
    };
    void BuildControls();
    void ConnectHandlers();
    void SetFocusOrder();
    void SetAccessibleNames();
    // Brings every widget up to date with its control.
    void ShowControls();
    void Show(Shown& s);
    void UpdateAccessibleDescription();

    Form form_;
    Widgets widgets_;
    std::vector<Shown> shown_;
    PrintService& print_;
};
