#include "LabelText.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "Layout.h"

namespace {

// What of gamen can be seen, kSeenLeft to kSeenRight, is the layout's
// (Layout.h): nothing parked from there on is ever painted.
// Ink may reach past a glyph's advance (overhangs, stacked marks), so the
// part laid out reaches this many font heights beyond what is seen.
constexpr double kOverhang = 4;
// Code units of the first prefix tried; each further try doubles it.
constexpr qsizetype kFirstPrefix = 256;
// Pictures kept: the screen's and a print's, with one to spare.
constexpr std::size_t kPictures = 3;
// Device pixels of the largest picture kept (16 MB); a larger one, from a
// huge font or scale, is not worth keeping and the text is drawn directly.
constexpr double kLargestPicture = 4e6;

bool ShownAsSpace(char16_t c) {
    return QChar::category(char32_t(c)) == QChar::Other_Control || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter;
}

// Whether any character could make a run right to left. Without one every
// character resolves to an even level and the line shows in logical order,
// so a prefix of the text is also the left part of the line.
bool MayRunRightToLeft(const QString& text) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(c)) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirAN:
            case QChar::DirRLE:
            case QChar::DirRLO:
            case QChar::DirRLI:
            case QChar::DirFSI:
                return true;
            default:
                break;
        }
    }
    return false;
}

// The first grapheme boundary at or after `at`, so no cluster is cut.
qsizetype ClusterEnd(const QString& text, qsizetype at) {
    if (at >= text.size()) return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(at);
    if (finder.isAtBoundary()) return at;
    const qsizetype end = finder.toNextBoundary();
    return end < 0 ? text.size() : end;
}

}  // namespace

// For a first family that is not installed, Qt asks fontconfig to rank
// every installed font before it tries the other families and substitutes,
// once for every such family the window uses; naming the face it ends with
// spares that ranking.
QFont DrawnFont(const QFont& font) {
    if (!(font.styleStrategy() & QFont::NoFontMerging)) return font;
    QStringList candidates = font.families();
    if (candidates.isEmpty()) return font;
    for (qsizetype i = 0, n = candidates.size(); i < n; ++i)
        candidates += QFont::substitutes(candidates[i]);
    const QStringList installed = QFontDatabase::families();
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        if (!installed.contains(candidates[i], Qt::CaseInsensitive)) continue;
        if (i == 0) return font;
        QFont drawn = font;
        drawn.setFamilies({candidates[i]});
        return drawn;
    }
    return font;
}

QString OneLineText(const QString& caption) {
    if (std::none_of(caption.begin(), caption.end(),
                     [](QChar c) { return ShownAsSpace(c.unicode()); }))
        return caption;
    QString shown = caption;
    for (QChar& c : shown)
        if (ShownAsSpace(c.unicode())) c = QChar(u' ');
    return shown;
}

LabelText::LabelText(const QString& caption, const QFont& font)
    : caption_(caption),
      font_(font),
      drawn_(DrawnFont(font)),
      shown_(OneLineText(caption)),
      rightToLeft_(MayRunRightToLeft(shown_)) {}

LabelText::~LabelText() = default;

bool LabelText::IsFor(const QString& caption, const QFont& font) const {
    return caption == caption_ && font == font_;
}

QSizeF LabelText::Size() {
    if (!size_) {
        const QFontMetricsF metrics(drawn_);
        // A line with right-to-left runs is laid out whole anyway; its width
        // is then what is drawn.
        double width = 0;
        if (rightToLeft_) {
            LayOut(std::numeric_limits<double>::infinity());
            width = laidOutWidth_;
        } else {
            width = metrics.horizontalAdvance(shown_);
        }
        size_ = QSizeF(std::ceil(width), std::ceil(metrics.height()));
    }
    return *size_;
}

// Lays out enough of the text to reach `reach` pixels from its start: the
// whole text where it may run right to left (the left end of a long
// right-to-left run is its logical end), else a prefix, doubled until wide
// enough.
void LabelText::LayOut(double reach) {
    if (layout_ && (whole_ || laidOutWidth_ >= reach)) return;
    qsizetype length = layout_ ? 2 * layout_->text().size() : kFirstPrefix;
    for (;;) {
        length = rightToLeft_ ? shown_.size() : ClusterEnd(shown_, length);
        whole_ = length >= shown_.size();
        layout_ = std::make_unique<QTextLayout>(whole_ ? shown_ : shown_.left(length), drawn_);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        // The box grows to the right, as the window is laid out left to right.
        option.setTextDirection(Qt::LeftToRight);
        layout_->setTextOption(option);
        layout_->beginLayout();
        layout_->createLine();
        layout_->endLayout();
        laidOutWidth_ = layout_->lineAt(0).naturalTextWidth();
        if (whole_ || laidOutWidth_ >= reach) break;
        length *= 2;
    }
    pictures_.clear();
}

void LabelText::Draw(QPainter& painter, const QRectF& box, const QRectF& seen, const QColor& fore,
                     const QColor& back) const {
    const QTextLine line = layout_->lineAt(0);
    // Centred across the box as a one-line drawText() centres it: the
    // leading above, on a whole pixel, then the line's unrounded height.
    const double lead = std::ceil(QFontMetricsF(drawn_).leading());
    const double height = lead + line.ascent() + line.descent();
    const QPointF origin(box.left(), box.top() + (box.height() - height) / 2 + lead);
    const QRectF ink(origin, QSizeF(line.naturalTextWidth(), height - lead));
    painter.save();
    painter.fillRect(box, back);
    // Clipped like drawText(): only where the line is larger than the box,
    // and where part of the box cannot be seen.
    if (seen != box || !box.contains(ink)) painter.setClipRect(seen, Qt::IntersectClip);
    painter.setPen(fore);
    layout_->draw(&painter, origin);
    painter.restore();
}

const QImage& LabelText::PictureFor(double scale, QPointF offset, const QRectF& box,
                                    const QRectF& seen, const QColor& fore, const QColor& back) {
    // The picture is the same wherever the label stands, as long as it sits
    // alike within its first device pixel and is cut alike at the edges.
    const QRectF seenInBox = seen.translated(-box.topLeft());
    for (const Picture& p : pictures_)
        if (p.scale == scale && p.offset == offset && p.box.size() == box.size() &&
            p.seenInBox == seenInBox && p.fore == fore && p.back == back)
            return p.image;
    const QSizeF pixels = QSizeF(offset.x(), offset.y()) + seen.size() * scale;
    QImage image(int(std::ceil(pixels.width())), int(std::ceil(pixels.height())),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.translate(offset);
        painter.scale(scale, scale);
        painter.translate(-seen.topLeft());
        Draw(painter, box, seen, fore, back);
    }
    image.setDevicePixelRatio(scale);
    if (pictures_.size() == kPictures) pictures_.erase(pictures_.begin());
    pictures_.push_back({scale, offset, box, seenInBox, fore, back, std::move(image)});
    return pictures_.back().image;
}

void LabelText::Paint(QPainter& painter, const QRectF& box, const QColor& fore,
                      const QColor& back) {
    const QRectF seen = box & QRectF(kSeenLeft, box.top(), kSeenRight - kSeenLeft, box.height());
    if (seen.isEmpty()) return;
    LayOut(seen.right() - box.left() + kOverhang * box.height());

    const QTransform device = painter.deviceTransform();
    const double scale = device.m11();
    if (device.type() > QTransform::TxScale || device.m22() != scale || scale <= 0 ||
        seen.width() * seen.height() * scale * scale > kLargestPicture) {
        Draw(painter, box, seen, fore, back);
        return;
    }
    // The picture starts on a whole device pixel and keeps the text's
    // sub-pixel place, so it shows the very pixels direct drawing would.
    const QPointF start = device.map(seen.topLeft());
    const QPointF corner(std::floor(start.x()), std::floor(start.y()));
    const QImage& image = PictureFor(scale, start - corner, box, seen, fore, back);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(device.inverted().map(corner), image);
    painter.restore();
}
