/*
 * The width comes from the bounding rectangle of the text laid out in a 2000 by 2000 box.
 */
#include "QtTextWidths.h"

#include <QFontMetrics>
#include <QString>

#include "OverlayPainting.h"

int QtTextWidths::Width(const TextFont& font, std::string_view utf8) {
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return QFontMetrics(FontOf(font))
        .boundingRect(QRect(0, 0, 2000, 2000), int(Qt::AlignRight | Qt::AlignTop), text)
        .width();
}
