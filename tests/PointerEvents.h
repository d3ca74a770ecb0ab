#pragma once
// Left-button pointer events sent straight to the drawing area, as Qt
// delivers them to it; for tools and benchmarks that drive a drag.
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>

#include "DrawingArea.h"

inline void SendLeft(DrawingArea* gamen, QEvent::Type type, QPointF at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, gamen->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(gamen, &event);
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
