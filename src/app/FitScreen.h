#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// Starting filled to the screen: the whole window scaled by Qt's own scaling
// (QT_SCALE_FACTOR), so captions, controls and the figure grow together.

// The factor to start at: `given`, the QT_SCALE_FACTOR the screen was
// measured at, times the largest factor, in hundredths, at which a client
// area of `client` with a window frame of `frame` fits inside `available`.
// Kept from kMinScaleFactor to kMaxScaleFactor (ScaleFactor.h): on a screen
// smaller than the window at 1 the window starts at 1, as without --fit,
// since Qt would not draw it smaller.
double FitScaleFactor(QSize client, const QRect& available, const QMargins& frame,
                      double given = 1);

// Whether the command line asks for it: --fit.
bool WantsFit(int argc, char** argv);

// Looks at the primary screen once, before the program's own application
// object exists (Qt takes its scale factor when that is made): its available
// area, and the frame the window manager puts around a window, from a small
// see-through window shown for a moment. Then sets QT_SCALE_FACTOR to the
// factor at which `client` fits, times any factor already set, which must
// be sensible (KeepScaleFactorSensible). Does nothing when no screen can be
// found.
void SetFitScaleFactor(int argc, char** argv, QSize client);
