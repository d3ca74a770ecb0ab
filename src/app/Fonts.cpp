/*
 * Makes fonts from a face name and a point size, and registers the IPA faces that stand in for the
 * two Japanese ones.
 */
#include "Fonts.h"

#include <QString>
#include <QStringList>

void InstallFontSubstitutes() {
    // A static's initializer runs once, even when several threads call.
    static const bool installed = [] {
        QFont::insertSubstitutions(QString::fromUtf16(kGothic),
                                   QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
        QFont::insertSubstitutions(QString::fromUtf16(kMincho),
                                   QStringList{QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho")});
        return true;
    }();
    (void)installed;
}

QFont LayoutFont(const char16_t* face, double points, bool bold) {
    QFont font(QString::fromUtf16(face));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
