#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QTextLayout;

// One caption in one font, measured and laid out once for a label that is
// painted on every repaint it touches. Shaping costs time in proportion to
// the caption's length, and a name can be very long, so the size is
// measured once, only the part of the line that can be seen (x 0 to 1100 of
// the drawing area) is laid out where the text runs left to right, and what
// is painted is kept as pictures in device pixels, one per device scale,
// place and colours.
class LabelText {
public:
    LabelText(const QString& caption, const QFont& font);
    ~LabelText();
    LabelText(const LabelText&) = delete;
    LabelText& operator=(const LabelText&) = delete;

    bool IsFor(const QString& caption, const QFont& font) const;

    // The width of the line and the height of the font, rounded up.
    QSizeF Size();

    // Paints the opaque box with the line in it, left-aligned and centred
    // across, clipped to the box and to what can be seen.
    void Paint(QPainter& painter, const QRectF& box, const QColor& fore, const QColor& back);

private:
    struct Picture {
        double scale;
        QPointF offset;  // where the picture's content sits within its first device pixel
        QRectF box;
        QRectF seenInBox;  // the part of the box that can be seen, in box coordinates
        QColor fore, back;
        QImage image;
    };
    void LayOut(double reach);
    void Draw(QPainter& painter, const QRectF& box, const QRectF& seen, const QColor& fore,
              const QColor& back) const;
    const QImage& PictureFor(double scale, QPointF offset, const QRectF& box, const QRectF& seen,
                             const QColor& fore, const QColor& back);

    QString caption_;
    QFont font_;
    QFont drawn_;  // font_, or the installed face it stands for
    QString shown_;
    bool rightToLeft_;  // the line may hold right-to-left runs, so it is laid out whole
    std::optional<QSizeF> size_;
    std::unique_ptr<QTextLayout> layout_;  // the shown text, or a prefix of it
    double laidOutWidth_ = 0;
    bool whole_ = false;
    std::vector<Picture> pictures_;  // the most recently made last
};

// The caption as a one-line label shows it: every control character (C0,
// DEL, C1), line and paragraph separator and object replacement character
// becomes one space, as in the field it was typed into.
QString OneLineText(const QString& caption);

// The font a caption is drawn in. For a font that takes no characters from
// other fonts, the first of its families and their substitutes that is
// installed, named alone: the face Qt would choose for it. Any other font
// as it is.
QFont DrawnFont(const QFont& font);
