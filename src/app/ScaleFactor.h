#pragma once

#include <optional>

// Qt's own scaling of the whole window, QT_SCALE_FACTOR, within the factors
// at which the window can be drawn: Qt 6.4 does not scale painting below 1,
// so the window would be cut off, and a very large factor asks for more
// memory than any machine has, or a window larger than X allows.
inline constexpr double kMinScaleFactor = 1;
inline constexpr double kMaxScaleFactor = 8;

// The factor `text` gives, read as Qt reads QT_SCALE_FACTOR, when it is a
// finite number from kMinScaleFactor to kMaxScaleFactor; none otherwise.
std::optional<double> SensibleScaleFactor(const char* text);

// Before the application object exists, where Qt reads the variable: a
// QT_SCALE_FACTOR that is set but not sensible is reported on stderr
// (SenselessScaleFactorMessage) and unset, so the window starts at 1.
// Returns the factor in effect: 1 when none is set.
double KeepScaleFactorSensible();

// The report: a line in Japanese and one in English, naming the variable
// and the range.
const char* SenselessScaleFactorMessage();
