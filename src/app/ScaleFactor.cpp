#include "ScaleFactor.h"

#include <QByteArray>
#include <QtGlobal>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::optional<double> SensibleScaleFactor(const char* text) {
    if (!text) return std::nullopt;
    // QByteArray's reading, as Qt's: the C locale's numbers, spaces around
    // them allowed.
    bool number = false;
    const double factor = QByteArray(text).toDouble(&number);
    if (!number || !std::isfinite(factor)) return std::nullopt;
    if (factor < kMinScaleFactor || factor > kMaxScaleFactor) return std::nullopt;
    return factor;
}

double KeepScaleFactorSensible() {
    const char* text = std::getenv("QT_SCALE_FACTOR");
    // Empty is taken as unset, as the shell's VAR= is meant.
    if (!text || !*text) {
        qunsetenv("QT_SCALE_FACTOR");
        return 1;
    }
    if (const std::optional<double> factor = SensibleScaleFactor(text)) return *factor;
    std::fputs(SenselessScaleFactorMessage(), stderr);
    qunsetenv("QT_SCALE_FACTOR");
    return 1;
}

const char* SenselessScaleFactorMessage() {
    return "円周角の定理: 環境変数 QT_SCALE_FACTOR の値は 1 から 8 までの数にしてください。"
           "等倍（1）で起動します。\n"
           "inscribed-angle: QT_SCALE_FACTOR must be a number from 1 to 8; starting at 1.\n";
}
