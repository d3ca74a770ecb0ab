#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>
#include <cmath>

#include "Fonts.h"
#include "LabelText.h"
#include "TestSupport.h"

using namespace Qt::StringLiterals;

// The face a label's caption is drawn in is the face Qt would have chosen
// for the label's font itself.
class LabelTextTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void drawnInTheFaceQtChooses_data();
    void drawnInTheFaceQtChooses();
    void layoutFacesAreNamedByTheirSubstitutes();
};

namespace {

QFont Font(const QStringList& families, double points, bool bold, bool merging) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    if (!merging) font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace

void LabelTextTest::drawnInTheFaceQtChooses_data() {
    QTest::addColumn<QFont>("font");
    const QString gothic = QString::fromUtf8(kGothic);
    const QString mincho = QString::fromUtf8(kMincho);
    QTest::newRow("gothic caption") << Font({gothic}, 12, false, false);
    QTest::newRow("mincho bold caption") << Font({mincho}, 21.75, true, false);
    QTest::newRow("small mincho caption") << Font({mincho}, 9.75, true, false);
    QTest::newRow("merging gothic") << Font({gothic}, 12, false, true);
    QTest::newRow("installed face") << Font({u"IPAPGothic"_s}, 12, false, false);
    // The substitutes of the second family come after the second family
    // itself, and those of the first before both.
    QTest::newRow("unknown, then mincho") << Font({u"No Such Face"_s, mincho}, 12, false, false);
    QTest::newRow("mincho, then installed gothic")
        << Font({mincho, u"IPAPGothic"_s}, 12, false, false);
    QTest::newRow("nothing installed") << Font({u"No Such Face"_s}, 12, false, false);
}

void LabelTextTest::drawnInTheFaceQtChooses() {
    QFETCH(QFont, font);
    const QFont drawn = DrawnFont(font);
    const QFontInfo chosen(font), used(drawn);
    QCOMPARE(used.family(), chosen.family());
    QCOMPARE(used.styleName(), chosen.styleName());
    QCOMPARE(used.pixelSize(), chosen.pixelSize());
    QCOMPARE(used.bold(), chosen.bold());
    const QString caption = u"Ｐ Ａ Ｂ O Ｃ 円周角 12345 nonClear"_s;
    QCOMPARE(QFontMetricsF(drawn).horizontalAdvance(caption),
             QFontMetricsF(font).horizontalAdvance(caption));
    QCOMPARE(QFontMetricsF(drawn).height(), QFontMetricsF(font).height());
    QCOMPARE(drawn.pointSizeF(), font.pointSizeF());
    QCOMPARE(drawn.styleStrategy(), font.styleStrategy());
    LabelText text(caption, font);
    QCOMPARE(text.Size(), QSizeF(std::ceil(QFontMetricsF(font).horizontalAdvance(caption)),
                                 std::ceil(QFontMetricsF(font).height())));
}

// Where the IPA faces are installed, the layout's faces are drawn in them
// without asking Qt to look the layout's names up.
void LabelTextTest::layoutFacesAreNamedByTheirSubstitutes() {
    if (!QFontDatabase::families().contains(u"IPAPMincho"_s)) QSKIP("IPA faces not installed");
    const QFont font = CaptionFont(kMincho, 21.75, true);
    QCOMPARE(font.family(), QString::fromUtf8(kMincho));
    const QStringList families = DrawnFont(font).families();
    QCOMPARE(families.size(), 1);
    QCOMPARE(families.front().toCaseFolded(), u"ipapmincho"_s);
}

QTEST_MAIN(LabelTextTest)
#include "test_label_text.moc"
