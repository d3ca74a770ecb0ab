#pragma once

#include <QWidget>
#include <functional>

#include "Form.h"

// The program's one window. The constructor builds every control, connects
// each event to its handler and then runs the start-up sequence.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    Form& form() { return form_; }

    static constexpr int kClientWidth = 917;
    static constexpr int kClientHeight = 687;

private:
    void BuildControls();
    void BuildDrawingArea();
    void ConnectHandlers();
    void SetFocusOrder();
    void SetAccessibleNames();
    void Form1_Load();
    // Runs a handler, then shows on gamen what it changed.
    void Run(const std::function<void()>& handler);
    void Shown();

    Form form_;
};
