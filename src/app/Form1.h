#pragma once

#include <QWidget>
#include <functional>

#include "Form.h"

class PrintService;

// The program's one window. The constructor builds every control, connects
// each event to its handler and then runs the start-up sequence. "印刷"
// prints with `print`, which must outlive the window.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(PrintService& print, QWidget* parent = nullptr);

    Form& form() { return form_; }

    static constexpr int kClientWidth = 917;
    static constexpr int kClientHeight = 687;
    // The box laid out for gamen: its frame and the drawing surface inside.
    static constexpr QRect kGamenBox{8, 48, 806, 630};

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildControls();
    void BuildDrawingArea();
    void ConnectHandlers();
    void ConnectButtons();
    void ConnectBoxesAndOptions();
    void ConnectDrawingArea();
    void SetFocusOrder();
    void SetAccessibleNames();
    void Form1_Load();
    // Runs a handler, then shows on gamen what it changed.
    void Run(const std::function<void()>& handler);
    void UpdateAccessibleDescription();

    Form form_;
    PrintService& print_;
};
