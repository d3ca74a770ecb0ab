#pragma once
// Pointer events sent straight to the drawing area, as Qt delivers them to
// it; for tests, tools and benchmarks that drive it.
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

// `button` is the one pressed or released, none for a move; `held` the
// buttons held after the event.
inline void SendPointer(QWidget* gamen, QEvent::Type type, Qt::MouseButton button,
                        Qt::MouseButtons held, QPointF at) {
    QMouseEvent event(type, at, gamen->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(gamen, &event);
}

// The left button pressed, moved with or released.
inline void SendLeft(QWidget* gamen, QEvent::Type type, QPointF at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    SendPointer(gamen, type, button, held, at);
}

// Counts the paint events a widget receives, to show each step was painted.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};
