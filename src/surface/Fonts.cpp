#include "Fonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace {

bool SubstituteInstalled(const QString& face) {
    // The list of installed families, not hasFamily(), which asks
    // fontconfig to resolve each name as an alias first: a millisecond of
    // start-up for names that are real families or nothing.
    static const QStringList installed = QFontDatabase::families();
    const QStringList substitutes = QFont::substitutes(face);
    return std::any_of(substitutes.begin(), substitutes.end(), [](const QString& family) {
        return installed.contains(family, Qt::CaseInsensitive);
    });
}

}  // namespace

void InstallFontSubstitutes() {
    static const bool installed = [] {
        QFont::insertSubstitutions(
            QString::fromUtf8(kGothic),
            QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
        QFont::insertSubstitutions(
            QString::fromUtf8(kMincho),
            QStringList{QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho")});
        return true;
    }();
    (void)installed;
}

QFont LayoutFont(const QString& face, double points, bool bold) {
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont CaptionFont(const QString& face, double points, bool bold) {
    InstallFontSubstitutes();
    static const bool gothic = SubstituteInstalled(QString::fromUtf8(kGothic));
    static const bool mincho = SubstituteInstalled(QString::fromUtf8(kMincho));
    QFont font = LayoutFont(face, points, bold);
    const bool whole = face == QString::fromUtf8(kGothic)   ? gothic
                       : face == QString::fromUtf8(kMincho) ? mincho
                                                            : false;
    if (whole) font.setStyleStrategy(QFont::NoFontMerging);
    // Unhinted: the captions look the same, and the start is spared the
    // hinter's analysis of each face and size, in time and in memory.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
