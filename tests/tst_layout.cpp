/*
 * Checks that FittedText::fit, the quick search for a font size, ends at the very size that the
 * step-by-step FittedText::fitByDescent gives, and within a budget of text layouts. The fit tests
 * build a start size and a margin, take the expected size from the descent or a written number,
 * run the quick fit and, where the budget matters, read its layout count straight after it. Fixed
 * examples, a seeded random run and the clip fields supply the texts and fields. Two smaller
 * groups pin the rounding of screen metrics and the letter case of shown names.
 */
#include "kit/FittedText.h"
#include "kit/Metrics.h"
#include "kit/TextCase.h"
#include "support/ClipFields.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The quick fit's budget of text layouts, however long the text and small the field.
const int maxLayoutsPerFit = 10;

// The AppFont at every size of a descent from `start`, loaded: the font cache would otherwise
// make most of them anew for each text the descent fits.
std::vector<QFontMetricsF> loadedSizes(qreal start)
{
    std::vector<QFontMetricsF> sizes;
    // Takes the steps of the descent: the first drops the fraction and one point, the later ones
    // one point, so 278.7 is followed by 277, 276 and so on. A start at or below floorSize gives
    // an empty vector, and floorSize itself is not loaded.
    for (qreal size = start; size > FittedText::floorSize; size = std::floor(size) - 1)
        sizes.push_back(FittedText::metricsAt(size));
    return sizes;
}
}

// Screen metrics, fitted texts and shown names.
class TestLayout final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void metricsRoundTheWidthDownToEven_data();
    void metricsRoundTheWidthDownToEven();
    void aFittingTextStillEndsOneBelowTheStart_data();
    void aFittingTextStillEndsOneBelowTheStart();
    void aTooWideWordShrinksEvenWhenItsHeightFits();
    void aLongMessageWrapsAndShrinksUntilItsLinesFit();
    void aFieldNoHigherThanTheMarginStopsAtTheFloor();
    void theQuickFitAgreesWithTheDescent();
    void breaksAndMarksFitAsTheDescentDoes_data();
    void breaksAndMarksFitAsTheDescentDoes();
    void everyClipFieldFitsAsTheDescentDoesInFewLayouts_data();
    void everyClipFieldFitsAsTheDescentDoesInFewLayouts();
    void upperCaseShowsNames_data();
    void upperCaseShowsNames();
};

void TestLayout::metricsRoundTheWidthDownToEven_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::newRow("phone") << QSizeF(1080, 1920) << 1080 << 1920;
    // An odd width loses one pixel, 541 to 540, while an odd height such as 961 stays.
    QTest::newRow("odd width") << QSizeF(541, 961) << 540 << 961;
    // Fractions are cut off, not rounded: 720.6 gives 720 and 1280.9 gives 1280.
    QTest::newRow("fractional") << QSizeF(720.6, 1280.9) << 720 << 1280;
}

void TestLayout::metricsRoundTheWidthDownToEven()
{
    QFETCH(QSizeF, screen);
    QFETCH(int, W);
    QFETCH(int, H);
    const Metrics metrics = Metrics::measure(screen);
    QCOMPARE(metrics.W, W);
    QCOMPARE(metrics.H, H);
    // The scale comes from the rounded width: a screen 541 wide gives 540 / 1080 = 0.5.
    QCOMPARE(metrics.s, W / 1080.0);
    // Full-screen fills keep the unrounded size.
    QCOMPARE(metrics.fullScreen, screen);
}

void TestLayout::aFittingTextStillEndsOneBelowTheStart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("small");
    QTest::addColumn<qreal>("expected");
    // A start of 278.7 is floored to 278 and lowered by one, which gives 277. An empty text ends
    // at the same size.
    QTest::newRow("short, standard") << QStringLiteral("a") << false << 277.0;
    QTest::newRow("empty, standard") << QString() << false << 277.0;
    // The small start is 70 * 1080 / 620 = 121.9, floored to 121 and lowered by one to 120.
    QTest::newRow("short, small start") << QStringLiteral("7") << true << 120.0;
    QTest::newRow("empty, small start") << QString() << true << 120.0;
}

void TestLayout::aFittingTextStillEndsOneBelowTheStart()
{
    QFETCH(QString, text);
    QFETCH(bool, small);
    QFETCH(qreal, expected);
    const Metrics metrics = Metrics::measure(QSizeF(1080, 1920));
    const FittedText::Start start = small ? FittedText::Start::Small : FittedText::Start::Standard;
    const QSizeF hugeField(5000, 5000);
    // Both ways are held against the written number, so a slip they share would show here, which
    // comparing them with each other cannot find.
    QCOMPARE(FittedText::fitByDescent(text, hugeField, FittedText::startSize(metrics, start), FittedText::margin(metrics, start)), expected);
    QCOMPARE(FittedText::fit(text, hugeField, FittedText::startSize(metrics, start), FittedText::margin(metrics, start)), expected);
}

void TestLayout::aTooWideWordShrinksEvenWhenItsHeightFits()
{
    // The word has no space to wrap at, so it has to fit on one line.
    const QString word = QStringLiteral("Supercalifragilístico");
    const QSizeF field(300, 2000); // endless height: only the width can stop the word
    const qreal size = FittedText::fit(word, field, 278.7, 10);
    QVERIFY(size < 100);
    QVERIFY(FittedText::measure(word, size, field.width()).width() < field.width());
    // One point larger is where the descent stopped; two larger no longer fits.
    QVERIFY(FittedText::measure(word, size + 2, field.width()).width() >= field.width());
}

void TestLayout::aLongMessageWrapsAndShrinksUntilItsLinesFit()
{
    const QString message = QStringLiteral("¡Ya has enviado una solicitud a este jugador! Espera a que conteste antes de enviar otra.");
    const QSizeF field(440, 190);
    const qreal margin = 10;
    const qreal size = FittedText::fit(message, field, 278.7, margin);
    const QSizeF extent = FittedText::measure(message, size, field.width());
    // The comparison is strict: with a margin of 10 in a field 190 high, the lines must stay below
    // 180.
    QVERIFY(extent.height() + margin < field.height());
    QVERIFY(extent.width() < field.width());
    QVERIFY(!FittedText::fits(message, size + 2, field, margin));
    // The short word takes a single line, so a greater height proves that the message was wrapped
    // and not merely shrunk.
    QVERIFY(FittedText::measure(message, size, field.width()).height() > FittedText::measure(QStringLiteral("¡Ya"), size, field.width()).height());
}

void TestLayout::aFieldNoHigherThanTheMarginStopsAtTheFloor()
{
    // A height of 10 less a margin of 10 leaves no room, so no size fits and the search has to end
    // at floorSize instead of running on below it.
    QCOMPARE(FittedText::fitByDescent(QStringLiteral("Guardar"), QSizeF(300, 10), 278.7, 10), FittedText::floorSize);
    QCOMPARE(FittedText::fit(QStringLiteral("Guardar"), QSizeF(300, 10), 278.7, 10), FittedText::floorSize);
    // A field without any extent must end at the floor too, even with no margin to take off.
    QCOMPARE(FittedText::fit(QStringLiteral("Guardar"), QSizeF(0, 0), 278.7, 0), FittedText::floorSize);
}

void TestLayout::theQuickFitAgreesWithTheDescent()
{
    // Very wide, very narrow, accented and one-character words, so that lines break at many
    // different places.
    const QStringList words = {QStringLiteral("Juegos"), QStringLiteral("en"), QStringLiteral("curso"), QStringLiteral("¡Tu"),
        QStringLiteral("turno!"), QStringLiteral("Contraseña"), QStringLiteral("errónea"), QStringLiteral("Amig@"),
        QStringLiteral("WWWWWWWWWWWW"), QStringLiteral("iii"), QStringLiteral("Ñandú"), QStringLiteral("1ª"),
        QStringLiteral("ronda"), QStringLiteral("Supercalifragilístico"), QStringLiteral("?"), QStringLiteral("7")};
    // The fixed seed makes a failing round come back on the next run.
    QRandomGenerator random(20270101);
    for (int round = 0; round < 300; ++round) {
        QStringList picked;
        // The upper bound is exclusive: 0 to 13 words, and 0 gives an empty text.
        const int count = random.bounded(0, 14);
        for (int i = 0; i < count; ++i)
            picked.append(words.at(random.bounded(words.size())));
        const QString text = picked.join(QLatin1Char(' '));
        const QSizeF field(random.bounded(20, 700), random.bounded(5, 700));
        // Starts follow either the standard or the small size, for screen widths from 200 to 1440:
        // a width of 1080 gives 160 * 1080 / 620 = 278.7 or 70 * 1080 / 620 = 121.9.
        const qreal start = random.bounded(2) ? 160.0 * random.bounded(200, 1441) / 620.0 : 70.0 * random.bounded(200, 1441) / 620.0;
        // The margin shrinks with the start, 10 at 278.7 and about 4.4 at 121.9, or is left out.
        const qreal margin = random.bounded(2) ? 10.0 * start / 278.7 : 0.0;
        const qreal expected = FittedText::fitByDescent(text, field, start, margin);
        const qreal quick = FittedText::fit(text, field, start, margin);
        // Has to be read before the next fit, since it tells about the last one.
        const int layouts = FittedText::lastLayoutCount();
        // The sizes must be identical, with no tolerance. The first round that differs ends the
        // test, and its message holds the inputs needed to repeat it by hand.
        if (quick != expected || layouts > maxLayoutsPerFit)
            QFAIL(qPrintable(QStringLiteral("\"%1\" in %2x%3 from %4 (margin %5): descent %6, quick %7 in %8 layouts")
                                 .arg(text).arg(field.width()).arg(field.height()).arg(start).arg(margin).arg(expected).arg(quick).arg(layouts)));
    }
}

void TestLayout::breaksAndMarksFitAsTheDescentDoes_data()
{
    // Texts whose widths may not add up along a line get no width bounds: exact, but slower.
    QTest::addColumn<QString>("text");
    // False skips the check of the layout count; the size must agree in either case.
    QTest::addColumn<bool>("bounded");
    QTest::newRow("hyphen") << QStringLiteral("Gato-montés y perro-lobo en el bosque-selva") << true;
    QTest::newRow("slash") << QStringLiteral("Cine/Televisión/Teatro") << true;
    QTest::newRow("no-break spaces") << QStringLiteral("¡Le\u00a0toca\u00a0a\u00a0Ana! Juegos\u00a0en\u00a0curso") << true;
    QTest::newRow("double spaces") << QStringLiteral("  Juegos   en  curso  ") << true;
    QTest::newRow("tab and line break") << QStringLiteral("Juegos\ten curso\n¡Tu turno!") << false;
    QTest::newRow("soft hyphen") << QStringLiteral("Super\u00adcali\u00adfragi\u00adlístico") << false;
    QTest::newRow("right to left") << QStringLiteral("Ana \u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627 Pepe") << false;
    QTest::newRow("outside the font") << QStringLiteral("Pepe \u2603\u2603 \u4f60\u597d Ana") << false;
}

void TestLayout::breaksAndMarksFitAsTheDescentDoes()
{
    QFETCH(QString, text);
    QFETCH(bool, bounded);
    // A broad low field, a narrow high one and a flat strip, each with and without wrapping: six
    // comparisons for a text.
    for (const QSizeF &field : {QSizeF(440, 190), QSizeF(120, 300), QSizeF(700, 60)}) {
        for (const bool wrap : {true, false}) {
            const qreal expected = FittedText::fitByDescent(text, field, 278.7, 10, Qt::AlignHCenter, wrap);
            QCOMPARE(FittedText::fit(text, field, 278.7, 10, Qt::AlignHCenter, wrap), expected);
            // The count still belongs to the quick fit above, as nothing was fitted since.
            if (bounded)
                QVERIFY2(FittedText::lastLayoutCount() <= maxLayoutsPerFit, qPrintable(QString::number(FittedText::lastLayoutCount())));
        }
    }
}

void TestLayout::everyClipFieldFitsAsTheDescentDoesInFewLayouts_data()
{
    QTest::addColumn<bool>("small");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("screenWidth");
    QTest::newRow("standard start") << false << true << 1080;
    QTest::newRow("small start") << true << true << 1080;
    QTest::newRow("one line") << false << false << 1080;
    // An odd width goes through the rounding first: 541 becomes 540, which gives a scale of 0.5.
    QTest::newRow("narrow screen") << false << true << 541;
}

void TestLayout::everyClipFieldFitsAsTheDescentDoesInFewLayouts()
{
    QFETCH(bool, small);
    QFETCH(bool, wrap);
    QFETCH(int, screenWidth);
    // The height is integer arithmetic: 1080 * 16 / 9 is 1920, and 541 * 16 / 9 is 961.
    const Metrics metrics = Metrics::measure(QSizeF(screenWidth, screenWidth * 16 / 9));
    const FittedText::Start start = small ? FittedText::Start::Small : FittedText::Start::Standard;
    const qreal startSize = FittedText::startSize(metrics, start);
    const qreal margin = FittedText::margin(metrics, start);
    // Must live until the loops are done, or the cache could drop sizes between two texts.
    const std::vector<QFontMetricsF> loaded = loadedSizes(startSize);
    QVERIFY(std::all_of(loaded.begin(), loaded.end(), [](const QFontMetricsF &font) { return font.height() > 0; }));
    const QList<ClipField> fields = allClipFields();
    // Guards against a short or empty list, with which the loops below would pass without testing
    // much.
    QVERIFY(fields.size() > 50);
    for (const ClipField &field : fields) {
        for (const QString &text : fittingTexts()) {
            const qreal expected = FittedText::fitByDescent(text, field.size, startSize, margin, Qt::AlignHCenter, wrap);
            const qreal quick = FittedText::fit(text, field.size, startSize, margin, Qt::AlignHCenter, wrap);
            const int layouts = FittedText::lastLayoutCount();
            // The three strings go into one arg call, so that a percent sign in a text is not
            // taken for a place marker.
            if (quick != expected || layouts > maxLayoutsPerFit)
                QFAIL(qPrintable(QStringLiteral("\"%1\" in %2.%3: descent %4, quick %5 in %6 layouts")
                                     .arg(text, field.clip, field.name).arg(expected).arg(quick).arg(layouts)));
        }
    }
}

void TestLayout::upperCaseShowsNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("mixed case") << QStringLiteral("pEPE") << QStringLiteral("Pepe");
    // A digit has no capital form, and the letter after it does not get one in its place.
    QTest::newRow("leading digit") << QStringLiteral("1ANA") << QStringLiteral("1ana");
    QTest::newRow("leading ñ") << QStringLiteral("ñandú") << QStringLiteral("Ñandú");
    QTest::newRow("later accent") << QStringLiteral("JOSÉ") << QStringLiteral("José");
    QTest::newRow("one character") << QStringLiteral("x") << QStringLiteral("X");
    QTest::newRow("empty") << QString() << QString();
}

void TestLayout::upperCaseShowsNames()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    // Despite its name the function raises just the first character and lowers the rest.
    QCOMPARE(upperCase(name), shown);
}

// Font metrics need a QGuiApplication, which this macro creates before the tests. The moc output
// is included below because the class with Q_OBJECT stands in a source file.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
