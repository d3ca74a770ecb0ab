/*
 * Searches the whole file as text with regular expressions, taking the first match for each value;
 * a value without a match keeps its default, as all do when the file can't be opened.
 */
#pragma once
// Pages and page size of a PDF file as Qt writes it.
#include <QFile>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

struct PdfPages {
    int count = 0;
    QSizeF size;
    QString title;  // the document's title, as Qt writes it: UTF-16 with a byte-order mark
};

inline PdfPages ReadPdf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Latin-1 turns each byte into the character of the same value, so the title pattern can match
    // the byte-order mark as \xfe\xff.
    const QString text = QString::fromLatin1(file.readAll());
    PdfPages pages;
    const auto count = QRegularExpression(QStringLiteral(R"(/Type /Pages\s.*?/Count (\d+))"),
                                          QRegularExpression::DotMatchesEverythingOption)
                           .match(text);
    if (count.hasMatch()) pages.count = count.captured(1).toInt();
    const auto box =
        QRegularExpression(QStringLiteral(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])")).match(text);
    if (box.hasMatch()) pages.size = QSizeF(box.captured(1).toDouble(), box.captured(2).toDouble());
    const auto title = QRegularExpression(QStringLiteral(R"(/Title \(\xfe\xff(.*?)\))"),
                                          QRegularExpression::DotMatchesEverythingOption)
                           .match(text);
    if (title.hasMatch()) {
        const QByteArray bytes = title.captured(1).toLatin1();
        // Joins byte pairs, high byte first: 0x00 0x41 becomes 0x0041, "A". An odd last byte is
        // dropped.
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            pages.title += QChar(char16_t(uchar(bytes[i]) << 8 | uchar(bytes[i + 1])));
    }
    return pages;
}
