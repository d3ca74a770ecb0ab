#include "AngleReadouts.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <cmath>
#include <cstdlib>

#include "Form.h"
#include "Sectors.h"

ReadoutTexts AngleReadoutTexts(double angleA, int turnsA, double angleB, int turnsB) {
    const auto a = static_cast<long long>(std::floor(angleA + 360.0 * turnsA));
    const auto b = static_cast<long long>(std::floor(angleB + 360.0 * turnsB));
    const long long c = std::llabs((b - a + 360) % 360);
    ReadoutTexts texts;
    texts.central = QString::number(c);
    // Read back from the text just written, as the readout shows it.
    const long long v = texts.central.toLongLong();
    texts.inscribed =
        v % 2 == 0 ? QString::number(v / 2) : QString::number(v / 2) + QStringLiteral(".5");
    return texts;
}

namespace {

void Fit(QLabel* label) {
    label->adjustSize();
    label->move(kReadoutRightEdge - label->width(), label->y());
}

// Fits the readout it watches whenever it is shown.
class FitWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) Fit(static_cast<QLabel*>(watched));
        return false;
    }
};

// Measuring the text loads the readout's large face, which a hidden readout
// has no use for: it is fitted when it is next shown.
void SetReadout(QLabel* label, const QString& text) {
    label->setText(text);
    if (!label->isHidden()) Fit(label);
}

}  // namespace

void FitReadoutsWhenShown(Form& f) {
    for (QLabel* label : f.Label5) label->installEventFilter(new FitWhenShown(label));
}

void UpdateAngleCaptions(Form& f) {
    const ReadoutTexts texts = AngleReadoutTexts(f.angleA, f.turnsA, f.angleB, f.turnsB);
    SetReadout(f.Label5[0], texts.central);
    SetReadout(f.Label5[1], texts.inscribed);
}

void Check2_Click(Form& f, std::int16_t index) {
    if (index != 0 && index != 1) return;
    const bool shown = f.Check2[index]->isChecked();
    // While P lies on the arc the inscribed angle is another one, so its
    // number stays hidden, as the painting pass keeps it; the degree sign
    // follows the box alone.
    const bool number = shown && (index == 0 || InscribedTest(f.angleA, f.angleB, f.angleP));
    f.Label5[index]->setVisible(number);
    f.Label6[index]->setVisible(shown);
    if (shown) UpdateAngleCaptions(f);
}
