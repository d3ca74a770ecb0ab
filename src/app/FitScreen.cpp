#include "FitScreen.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "ScaleFactor.h"

namespace {

// How long the probe waits for the window manager to frame its window.
constexpr int kFrameWaitMs = 1500;

// The frame around a window of this program, or none where no window
// manager frames it (as on a bare X server).
QMargins ProbeFrame() {
    QWindow probe;
    probe.setFlags(Qt::Window | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    probe.setOpacity(0);
    probe.resize(64, 48);
    probe.show();
    QElapsedTimer waited;
    waited.start();
    // Decorations may come a little after the window is shown.
    while (waited.elapsed() < kFrameWaitMs) {
        QGuiApplication::processEvents(QEventLoop::AllEvents, 20);
        if (probe.isExposed() && (!probe.frameMargins().isNull() || waited.elapsed() > 300)) break;
    }
    const QMargins frame = probe.frameMargins();
    probe.hide();
    return frame;
}

}  // namespace

double FitScaleFactor(QSize client, const QRect& available, const QMargins& frame, double given) {
    if (client.isEmpty() || available.isEmpty())
        return std::clamp(given, kMinScaleFactor, kMaxScaleFactor);
    const double across = double(available.width() - frame.left() - frame.right()) / client.width();
    const double down = double(available.height() - frame.top() - frame.bottom()) / client.height();
    // The frame keeps its own size at any factor. A hundredth less than the
    // exact fit keeps rounding from pushing the window over the edge.
    const double fit = std::floor(std::min(across, down) * 100) / 100;
    return std::clamp(given * fit, kMinScaleFactor, kMaxScaleFactor);
}

bool WantsFit(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--fit") == 0) return true;
    return false;
}

void SetFitScaleFactor(int argc, char** argv, QSize client) {
    const double given = SensibleScaleFactor(qgetenv("QT_SCALE_FACTOR").constData()).value_or(1);
    double factor = 0;
    {
        // Made and gone before the program's own: Qt reads the factor anew
        // when an application object is made.
        // Qt takes its own options out of the list it is given; the
        // program's application object needs them still.
        std::vector<char*> args(argv, argv + argc);
        args.push_back(nullptr);
        int count = argc;
        QGuiApplication probe(count, args.data());
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return;
        factor = FitScaleFactor(client, screen->availableGeometry(), ProbeFrame(), given);
    }
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 6));
}
