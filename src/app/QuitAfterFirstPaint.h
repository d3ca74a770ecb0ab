#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

// For start-up timing only (bench/measure_startup.sh): installed on a window,
// ends the program once the window's first paint, children included, is
// done. The zero timer fires after the whole repaint and its flush.
class QuitAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }
};
