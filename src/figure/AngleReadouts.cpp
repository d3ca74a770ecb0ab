#include "AngleReadouts.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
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

// Sizes a readout to its text and keeps its right edge. A text too wide for
// the room left of that edge is drawn in the largest size of the readout's
// face that fits, so it never runs into the drawing area; any other text
// keeps the face as laid out. It fits whenever the readout is shown.
class ReadoutFit : public QObject {
public:
    explicit ReadoutFit(QLabel* label) : QObject(label), label_(label), stored_(label->font()) {
        setObjectName(kName);
        label->installEventFilter(this);
    }
    static ReadoutFit* Of(QLabel* label) {
        return static_cast<ReadoutFit*>(
            label->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
    }

    void Fit() {
        const QFont font = FontFor(label_->text());
        if (label_->font() != font) label_->setFont(font);
        label_->adjustSize();
        label_->move(kReadoutRightEdge - label_->width(), label_->y());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) Fit();
        return false;
    }

private:
    static constexpr char kName[] = "readoutFit";

    int WidthIn(const QFont& font, const QString& text) const {
        return QFontMetrics(font)
            .boundingRect(QRect(0, 0, 2000, 2000), int(label_->alignment()), text)
            .width();
    }

    QFont FontFor(const QString& text) {
        auto known = pointsFor_.constFind(text);
        if (known == pointsFor_.cend()) known = pointsFor_.insert(text, PointsFor(text));
        if (*known == stored_.pointSizeF()) return stored_;
        QFont font = stored_;
        font.setPointSizeF(*known);
        return font;
    }

    // Sizes go down in quarter points, as the layout gives its sizes.
    double PointsFor(const QString& text) const {
        constexpr int kRoom = kReadoutRightEdge - kReadoutLeftLimit;
        QFont font = stored_;
        double points = stored_.pointSizeF();
        while (points > 1 && WidthIn(font, text) > kRoom) {
            points -= 0.25;
            font.setPointSizeF(points);
        }
        return points;
    }

    QLabel* label_;
    const QFont stored_;
    // A drag shows the same few texts again and again.
    QHash<QString, double> pointsFor_;
};

// Measuring the text loads the readout's large face, which a hidden readout
// has no use for: it is fitted when it is next shown.
void SetReadout(QLabel* label, const QString& text) {
    label->setText(text);
    if (label->isHidden()) return;
    if (ReadoutFit* fit = ReadoutFit::Of(label)) fit->Fit();
}

}  // namespace

void FitReadoutsWhenShown(Form& f) {
    for (QLabel* label : f.Label5) new ReadoutFit(label);
}

void UpdateAngleCaptions(Form& f) {
    const ReadoutTexts texts = AngleReadoutTexts(f.angleA, f.turnsA, f.angleB, f.turnsB);
    SetReadout(f.Label5[0], texts.central);
    SetReadout(f.Label5[1], texts.inscribed);
}

void FollowInscribedMark(Form& f, bool wedgePainted) {
    if (!wedgePainted) {
        f.Label5[1]->hide();
    } else if (f.Check2[1]->isChecked()) {
        f.Label5[1]->show();
    }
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
