#pragma once
// Pages and page size of a PDF file as Qt writes it.
#include <QFile>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

struct PdfPages {
    int count = 0;
    QSizeF size;
};

inline PdfPages ReadPdf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromLatin1(file.readAll());
    PdfPages pages;
    const auto count = QRegularExpression(QStringLiteral(R"(/Type /Pages\s.*?/Count (\d+))"),
                                          QRegularExpression::DotMatchesEverythingOption)
                           .match(text);
    if (count.hasMatch()) pages.count = count.captured(1).toInt();
    const auto box =
        QRegularExpression(QStringLiteral(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])")).match(text);
    if (box.hasMatch()) pages.size = QSizeF(box.captured(1).toDouble(), box.captured(2).toDouble());
    return pages;
}
