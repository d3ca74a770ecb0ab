#pragma once

#include <QPointF>
#include <QString>
#include <functional>
#include <random>
#include <vector>

class Form1;
class QAbstractButton;

// One thing a user can do to the window.
struct Event {
    enum Kind { Click, Key, Press, Release, Move, Print, FigureKey } kind = Move;
    int control = 0;  // index into the driver's list of controls, or of figure keys
    int button = 1;   // 1 left, 2 right, 4 middle
    QPointF pos;
    QString name;  // answer to the name dialog; empty with cancel
    bool cancel = false;
};

// Delivers events to the real window as Qt events: mouse clicks on controls
// (never while a pointer button is held on the drawing area, where the
// drawing area has the mouse), Space on a focused control (also while a
// button is held), presses, moves and releases on the drawing area, and the
// keys that choose and turn the points, on the focused drawing area.
class EventDriver {
public:
    explicit EventDriver(Form1& window);

    Event Random(std::mt19937_64& random) const;
    QString Describe(const Event& event) const;
    void Apply(const Event& event);
    int ButtonsHeld() const { return held_; }
    void ReleaseAll();

    // Answers the print name dialog and prints; set by the run.
    std::function<void(const Event&)> print;

private:
    QPointF RandomPosition(std::mt19937_64& random) const;
    void SendMouse(int type, int button, QPointF pos);

    Form1& window_;
    std::vector<QAbstractButton*> controls_;  // all but "終了" and "印刷"
    int held_ = 0;
    QPointF last_;
};
