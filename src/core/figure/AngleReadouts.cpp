#include "AngleReadouts.h"

#include <cmath>
#include <cstdlib>

#include "Form.h"
#include "Layout.h"
#include "Sectors.h"
#include "TextWidths.h"

ReadoutTexts AngleReadoutTexts(double angleA, int turnsA, double angleB, int turnsB) {
    const auto a = static_cast<long long>(std::floor(angleA + 360.0 * turnsA));
    const auto b = static_cast<long long>(std::floor(angleB + 360.0 * turnsB));
    const long long c = std::llabs((b - a + 360) % 360);
    ReadoutTexts texts;
    texts.central = std::to_string(c);
    texts.inscribed = c % 2 == 0 ? std::to_string(c / 2) : std::to_string(c / 2) + ".5";
    return texts;
}

namespace {

// Sizes go down in quarter points, as the layout gives its sizes.
double PointsFor(TextWidths& widths, const std::string& text) {
    constexpr int kRoom = kReadoutRightEdge - kReadoutLeftLimit;
    TextFont font = ReadoutFont();
    double points = font.points;
    while (points > 1 && widths.Width(font, text) > kRoom) {
        points -= 0.25;
        font.points = points;
    }
    return points;
}

// A text too wide for the room left of the readouts' edge is drawn in the
// largest size of the readout's face that fits; any other keeps the face as
// laid out.
void FitReadout(Form& f, int index) {
    Control& label = f.Label5[size_t(index)];
    if (!label.Visible || !f.textWidths) return;
    // A drag shows the same few texts again and again.
    auto& known = f.readoutPoints[size_t(index)];
    auto points = known.find(label.Caption);
    if (points == known.end())
        points = known.emplace(label.Caption, PointsFor(*f.textWidths, label.Caption)).first;
    label.Font.points = points->second;
}

void SetReadout(Form& f, int index, const std::string& text) {
    f.Label5[size_t(index)].Caption = text;
    FitReadout(f, index);
}

}  // namespace

void ShowReadout(Form& f, int index, bool shown) {
    f.Label5[size_t(index)].Visible = shown;
    FitReadout(f, index);
}

void UpdateAngleCaptions(Form& f) {
    const ReadoutTexts texts = AngleReadoutTexts(f.angleA, f.turnsA, f.angleB, f.turnsB);
    SetReadout(f, 0, texts.central);
    SetReadout(f, 1, texts.inscribed);
}

void FollowInscribedMark(Form& f, bool wedgePainted) {
    if (!wedgePainted) {
        ShowReadout(f, 1, false);
    } else if (f.Check2[1].Value != 0) {
        ShowReadout(f, 1, true);
    }
}

void Check2_Click(Form& f, std::int16_t index) {
    if (index != 0 && index != 1) return;
    const bool shown = f.Check2[size_t(index)].Value != 0;
    // While P lies on the arc the inscribed angle is another one, so its
    // number stays hidden, as the painting pass keeps it; the degree sign
    // follows the box alone.
    const bool number = shown && (index == 0 || InscribedTest(f.angleA, f.angleB, f.angleP));
    ShowReadout(f, index, number);
    f.Label6[size_t(index)].Visible = shown;
    if (shown) UpdateAngleCaptions(f);
}
