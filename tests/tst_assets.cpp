/*
 * Checks clips at three levels: the names and fields the assets provide, the pixels a render
 * gives, and the texts drawn into it. Names come from a fixed table, from the full clip list and
 * from the program's own source text, searched with patterns. The pixel tests compare two ways to
 * the same picture: fitted at once or when drawn, in a batch or alone, through Qt's text layout or
 * through FittedText. Clip keeps its list of missing names and its picture cache across tests, so
 * the tests that inspect them first clear the list or make texts that are new to the cache.
 */
#include "kit/Clip.h"
#include "kit/ClipBitmap.h"
#include "kit/FittedText.h"
#include "support/ClipFields.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

// Every clip the screens use exists, has its text fields and draws.
class TestAssets final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slot with the _data suffix first and then the slot without it once per row
    // of the table.
    void clipsHaveTheirTextFields_data();
    void clipsHaveTheirTextFields();
    void everyClipAndFieldNamedInTheCodeExists();
    void aClipOrFieldTheAssetsLackIsNoted();
    void everyClipDrawsSomething();
    void theTextsLandInTheirFields();
    void drawingsSharedBySizeKeepEachBitmapsTexts();
    void picturesDrawnTogetherMatchThoseDrawnAlone();
    void largeTextsFillAsQtDrawsThem_data();
    void largeTextsFillAsQtDrawsThem();
    void contactSheet();
};

namespace {

// Joins every readable .cpp and .h file below the source directory into one string. The directory
// iterator promises no order, so a caller may search the text but not rely on which file comes
// first.
QString sourceText()
{
    QString text;
    QDirIterator it(QStringLiteral(QUIBBO_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened adds nothing; the caller checks that the whole text is not
        // empty.
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

}

void TestAssets::clipsHaveTheirTextFields_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QStringList>("fields");
    // The clip's name is both the row's tag and its first value, so a failure report names the
    // clip.
    const auto row = [](const char *clip, QStringList fields) { QTest::newRow(clip) << QString::fromLatin1(clip) << fields; };
    row("bg", {});
    row("exitBtn", {});
    row("backToMenuMC", {});
    row("aktualisierenBtn", {});
    row("infoMC", {});
    row("finvite", {QStringLiteral("finviteTxt")});
    row("niemandGef", {QStringLiteral("niemandGefTxt")});
    row("playWith", {});
    row("fbfr", {QStringLiteral("fbnametxt"), QStringLiteral("fbunametxt")});
    row("normalFriend", {QStringLiteral("nfriendTxt")});
    row("deleteFriend", {});
    row("searchIp", {});
    row("searchBtn", {});
    row("freundgefunden", {QStringLiteral("freundGefTxt")});
    row("addFriend", {});
    row("errorMsg", {QStringLiteral("errorMsgTxt")});
    row("successMsg", {QStringLiteral("successMsgTxt")});
    row("LoadingReq", {});
    row("nameInput", {QStringLiteral("nameTxt")});
    row("passwortInput", {QStringLiteral("pwTxt")});
    row("saveUser", {QStringLiteral("saveTxt")});
    row("nameVergeben", {QStringLiteral("nVergebenTxt")});
    row("playerOverview", {QStringLiteral("pla1Txt")});
    row("punkteStand", {QStringLiteral("punkteStandTxt")});
    row("roundNumer", {QStringLiteral("roundTxt")});
    row("waitGameBtn", {QStringLiteral("losTxt")});
    row("rr", {});
    row("ns", {});
    row("nna", {});
    row("addFreundBtn", {QStringLiteral("addFriendTxt")});
    row("SendenError", {});
    row("infoCron", {QStringLiteral("infoTxt")});
    row("soundAn", {});
    row("soundAus", {});
    row("pushAn", {});
    row("pushAus", {});
    row("visitFB", {QStringLiteral("visitTxt")});
    row("freundeEinladen", {QStringLiteral("einlTxt")});
    row("sendWort", {QStringLiteral("wSendenTxt")});
    row("sendWBtn", {});
    row("spielerSuchenBtn", {QStringLiteral("spielerSuchenTxt")});
    row("zufallSpieler", {QStringLiteral("zufallSpielerTxt")});
    row("fbFreunde", {QStringLiteral("fbFriendsTxt")});
    row("freundeVerwalten", {QStringLiteral("freundeVerwTxt")});
    row("wonBtn", {QStringLiteral("gegTxt"), QStringLiteral("pukteTxt")});
    row("lostBtn", {QStringLiteral("gegTxt"), QStringLiteral("pukteTxt")});
    row("drawBtn", {QStringLiteral("gegTxt"), QStringLiteral("pukteTxt")});
    // The first six statistics have two fields: k = 3 gives the clip statistic3 with stat3Txt and
    // statistic3Txt.
    for (int k = 1; k <= 6; ++k)
        QTest::newRow(qPrintable(QStringLiteral("statistic%1").arg(k))) << QStringLiteral("statistic%1").arg(k)
                                                                        << QStringList{QStringLiteral("stat%1Txt").arg(k), QStringLiteral("statistic%1Txt").arg(k)};
    // From 7 to 10 there is one field: k = 7 gives statistic7 with stat7Txt alone.
    for (int k = 7; k <= 10; ++k)
        QTest::newRow(qPrintable(QStringLiteral("statistic%1").arg(k))) << QStringLiteral("statistic%1").arg(k) << QStringList{QStringLiteral("stat%1Txt").arg(k)};
    row("detailInfo", {QStringLiteral("dInfo1"), QStringLiteral("dInfo2"), QStringLiteral("dInfo3")});
    row("vglName", {QStringLiteral("vglNameTxt")});
    row("vglWonTxt", {QStringLiteral("vglWTxt")});
    row("vglDrawTxt", {QStringLiteral("vglDTxt")});
    row("vglLostTxt", {QStringLiteral("vglLTxt")});
}

// Compares the fields as exact lists, so an additional field in the assets fails the row just as
// an absent one does. It then asks a loaded clip where each field lies.
void TestAssets::clipsHaveTheirTextFields()
{
    QFETCH(QString, clip);
    QFETCH(QStringList, fields);
    QVERIFY2(Clip::exists(clip), qPrintable(clip));
    QStringList found = Clip::fieldNames(clip);
    // Both lists are sorted because the table does not follow the order in which the assets hold
    // the fields.
    found.sort();
    fields.sort();
    QCOMPARE(found, fields);
    const Clip loaded(clip, Metrics::measure(QSizeF(1080, 1920)));
    // Field rectangles are measured from the clip's top left corner, in the same units as its
    // size, so a rectangle from the origin serves as the limit.
    const QRectF bounds(QPointF(0, 0), loaded.size());
    for (const QString &field : std::as_const(fields)) {
        const QRectF rect = loaded.fieldRect(field);
        QVERIFY2(!rect.isEmpty(), qPrintable(field));
        QVERIFY2(bounds.contains(rect), qPrintable(field + QStringLiteral(" lies outside its clip")));
    }
}

// Finds uses by pattern, so it sees names written as literals inside the call and not names put
// together at run time. A field passes when any clip has it; the pattern cannot tell which clip
// the call is made on.
void TestAssets::everyClipAndFieldNamedInTheCodeExists()
{
    const QString source = sourceText();
    QVERIFY(!source.isEmpty());
    QSet<QString> fields;
    for (const QString &name : allClipNames()) {
        for (const QString &field : Clip::fieldNames(name))
            fields.insert(field);
    }
    // Matches clip(QStringLiteral("bg")) and captures bg. The raw string needs its own delimiter,
    // re, because the pattern itself contains a closing bracket followed by a quote, which would
    // end a plain raw string.
    static const QRegularExpression clipUse(QStringLiteral(R"re(clip\(QStringLiteral\("([A-Za-z0-9_]+)"\)\))re"));
    // The call's closing bracket is left out of this pattern, since further arguments such as the
    // text and colour may follow the field's name.
    static const QRegularExpression fieldUse(QStringLiteral(R"re((?:fitText|setText|centreVertically)\(QStringLiteral\("([A-Za-z0-9_]+)"\))re"));
    int clipsUsed = 0;
    for (auto match = clipUse.globalMatch(source); match.hasNext(); ++clipsUsed) {
        const QString name = match.next().captured(1);
        QVERIFY2(Clip::exists(name), qPrintable(QStringLiteral("the code uses a clip that does not exist: ") + name));
    }
    // Without this, a pattern that no longer matches the way clips are written would check nothing
    // and still pass.
    QVERIFY(clipsUsed > 0);
    for (auto match = fieldUse.globalMatch(source); match.hasNext();) {
        const QString field = match.next().captured(1);
        QVERIFY2(fields.contains(field), qPrintable(QStringLiteral("the code fills a text field no clip has: ") + field));
    }
}

void TestAssets::aClipOrFieldTheAssetsLackIsNoted()
{
    // The list belongs to the class, not to one clip, so names noted by an earlier test would
    // still be in it.
    Clip::forgetMissingNames();
    const Metrics metrics = Metrics::measure(QSizeF(540, 960));
    Clip known(QStringLiteral("errorMsg"), metrics);
    known.fitText(QStringLiteral("errorMsgTxt"), QStringLiteral("Hola"), Qt::black);
    QVERIFY(Clip::missingNames().isEmpty());
    // This field exists, but on the clip successMsg; a field is looked up in its own clip, so the
    // use is noted.
    known.fitText(QStringLiteral("successMsgTxt"), QStringLiteral("Hola"), Qt::black);
    // A text that is to be fitted later has its field checked at the call: nothing is rendered
    // before the list is compared.
    known.fitTextWhenDrawn(QStringLiteral("nada"), QStringLiteral("Hola"), Qt::black);
    Clip unknown(QStringLiteral("noSuchClip"), metrics);
    // Entries stand in the order they were noted, a field as clip.field and a clip by its bare
    // name.
    QCOMPARE(Clip::missingNames(), (QStringList{QStringLiteral("errorMsg.successMsgTxt"), QStringLiteral("errorMsg.nada"), QStringLiteral("noSuchClip")}));
    Clip::forgetMissingNames();
}

void TestAssets::everyClipDrawsSomething()
{
    const Metrics metrics = Metrics::measure(QSizeF(540, 960));
    for (const QString &name : allClipNames()) {
        const QImage image = Clip(name, metrics).render(320);
        QVERIFY2(image.width() > 1 && image.height() > 1, qPrintable(name));
        int opaque = 0;
        // Looks at every second pixel of every second row, about a quarter of the picture, which
        // is enough for a rough count and keeps the loop short.
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2)
                opaque += qAlpha(image.pixel(x, y)) > 128;
        }
        // The limit is a fortieth of all pixels, so about a tenth of those sampled. A picture of
        // 320 by 200 has 64000 pixels and 16000 samples, of which more than 1600 must be mostly
        // opaque.
        QVERIFY2(opaque > image.width() * image.height() / 40, qPrintable(name + QStringLiteral(" draws almost nothing")));
    }
}

// Renders one clip at one size without texts, with texts fitted at once and with texts fitted when
// drawn. The blank picture is taken first and again after the others, which shows whether a text
// has got into the drawing they share.
void TestAssets::drawingsSharedBySizeKeepEachBitmapsTexts()
{
    const Metrics metrics = Metrics::measure(QSizeF(540, 960));
    const QString name = QStringLiteral("fbfr");
    const QImage blank = Clip(name, metrics).render(450);
    Clip fitted(name, metrics);
    fitted.fitText(QStringLiteral("fbnametxt"), QStringLiteral("Luis Pérez"), Qt::black);
    fitted.fitText(QStringLiteral("fbunametxt"), QStringLiteral("luis"), Qt::white);
    Clip later(name, metrics);
    later.fitTextWhenDrawn(QStringLiteral("fbnametxt"), QStringLiteral("Luis Pérez"), Qt::black);
    later.fitTextWhenDrawn(QStringLiteral("fbunametxt"), QStringLiteral("luis"), Qt::white);
    const QImage withTexts = fitted.render(450);
    // If the texts left no mark, the comparisons that follow would hold without proving anything.
    QVERIFY(withTexts != blank);
    // Fitted when drawn, the texts come out at the same size in the same place.
    QCOMPARE(later.render(450), withTexts);
    // Compared after the render, when the deferred texts have been fitted too.
    QCOMPARE(later.texts(), fitted.texts());
    // The texts of one bitmap never reach the shared drawing of the next.
    QCOMPARE(Clip(name, metrics).render(450), blank);
    // A bitmap drawn when first shown has its size from the start and the same picture.
    ClipBitmap *lazy = later.snapshot(450, nullptr);
    QCOMPARE(QSize(lazy->width(), lazy->height()), withTexts.size());
    QCOMPARE(lazy->texts(), fitted.texts());
    // QImage counts pictures of different size or format as unequal, so the canvas is made to
    // match the render in both.
    QImage painted(withTexts.size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is compared.
        QPainter painter(&painted);
        lazy->paint(&painter, nullptr, nullptr);
    }
    QCOMPARE(painted, withTexts);
    delete lazy;
}

// Builds the clips and their divisors as two lists with matching indexes, turns them into orders,
// draws the orders as one batch and then draws each again alone for comparison.
void TestAssets::picturesDrawnTogetherMatchThoseDrawnAlone()
{
    // Pictures drawn side by side on the picture threads: clips of one name at several sizes
    // and with several texts, one order twice, a clip the assets lack, texts fitted when drawn.
    const Metrics metrics = Metrics::measure(QSizeF(540, 960));
    QList<Clip> clips;
    QList<qreal> divisors;
    // At a phone's full size (first, for the caches to keep them), texts large enough to be
    // filled from their outlines on the threads, a panel's worth in bands of rows.
    const Metrics phone = Metrics::measure(QSizeF(1080, 1920));
    for (const QString &text : {u"Estadísticas"_s, u"¡Gana 12 puntos!"_s}) {
        Clip large(QStringLiteral("errorMsg"), phone);
        // The current time in the text gives the picture a key that earlier runs did not use, so
        // the batch has to draw it.
        const qreal size = large.fitText(QStringLiteral("errorMsgTxt"), text + QString::number(QDateTime::currentMSecsSinceEpoch()), QColor(20, 40, 200));
        // Makes sure the fitted size really takes the outline path at this scale; otherwise the
        // batch would leave that path untested.
        QVERIFY(FittedText::outlines(large.fieldRect(QStringLiteral("errorMsgTxt")), text, size, Qt::AlignHCenter, true, phone.clipScale(450)));
        clips.append(large);
        divisors.append(450);
    }
    // And a smaller picture, filled whole.
    Clip row(QStringLiteral("errorMsg"), phone);
    const qreal rowSize = row.fitText(QStringLiteral("errorMsgTxt"), u"¡Sí!"_s, QColor(20, 40, 200));
    QVERIFY(FittedText::outlines(row.fieldRect(QStringLiteral("errorMsgTxt")), row.texts().constFirst(), rowSize, Qt::AlignHCenter, true, phone.clipScale(900)));
    clips.append(row);
    divisors.append(900);
    // A panel's drawing, the only one of its clip, drawn in bands of rows side by side.
    Clip panel(QStringLiteral("infoCron"), phone);
    panel.fitText(QStringLiteral("infoTxt"), u"Aquí ves tus partidas en curso "_s + QString::number(QDateTime::currentMSecsSinceEpoch()), Qt::black);
    clips.append(panel);
    divisors.append(680);
    // Even k gives errorMsg and odd k gives fbfr. With the divisor changing at k = 3, fbfr comes
    // once at 450 and twice at 620, errorMsg twice at 450 and once at 620.
    for (int k = 0; k < 6; ++k) {
        Clip clip(k % 2 ? QStringLiteral("fbfr") : QStringLiteral("errorMsg"), metrics);
        // The index keeps apart clips of the same name and size that are made within the same
        // millisecond.
        const QString unique = QStringLiteral("together %1 ").arg(k) + QString::number(QDateTime::currentMSecsSinceEpoch());
        if (k % 2) {
            clip.fitTextWhenDrawn(QStringLiteral("fbnametxt"), unique, Qt::black);
            clip.fitText(QStringLiteral("fbunametxt"), QStringLiteral("luis"), Qt::white);
        } else {
            clip.fitText(QStringLiteral("errorMsgTxt"), unique, Qt::white);
        }
        clips.append(clip);
        divisors.append(k < 3 ? 450 : 620);
    }
    // Cleared just before the unknown clip is made, so that the list compared at the end can hold
    // that name alone.
    Clip::forgetMissingNames();
    clips.append(Clip(QStringLiteral("noSuchClipAnywhere"), metrics));
    divisors.append(450);
    QList<Clip::Order> orders;
    // An order points into the list of clips, so the list must be complete by now: a later append
    // could move its elements and leave the pointers dangling. Index 2, the smaller picture, is
    // the one that asks for the extra pixel.
    for (qsizetype k = 0; k < clips.size(); ++k)
        orders.append(Clip::Order{&clips.at(k), divisors.at(k), k == 2});
    // The repeated order makes 12 orders from 11 clips, and the batch must still give one picture
    // for each order.
    orders.append(orders.at(1));
    for (const Clip::Order &order : std::as_const(orders))
        QVERIFY(!Clip::isPictureCached(order.clip->pictureKey(order.divisor, order.extraPixel)));

    // The batch runs before any of these clips is drawn alone, so its pictures cannot come out of
    // the cache that a single render might fill.
    const QList<QImage> together = Clip::pictures(orders);
    QCOMPARE(together.size(), orders.size());
    for (qsizetype k = 0; k < orders.size(); ++k) {
        const Clip::Order &order = orders.at(k);
        // The same pixels as the clip drawn alone, here, and kept for the next holder.
        QCOMPARE(together.at(k), order.clip->render(order.divisor, order.extraPixel));
        if (order.clip->isValid())
            QVERIFY(Clip::isPictureCached(order.clip->pictureKey(order.divisor, order.extraPixel)));
    }
    // The unknown clip was made, drawn in the batch and drawn alone, but its name is listed once.
    QCOMPARE(Clip::missingNames(), QStringList{QStringLiteral("noSuchClipAnywhere")});
    Clip::forgetMissingNames();
}

void TestAssets::largeTextsFillAsQtDrawsThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QRectF>("field");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("wrap");
    // Point size times scale gives the size on the canvas: 90 at 1.74 is 156.6 and 37 at 2.0 is
    // 74, both drawn from outlines, while 30 at 2.0 is 60 and is not.
    QTest::addColumn<bool>("outlined");
    // The column holds plain ints; the test turns them back into Qt::Alignment.
    const int centred = Qt::AlignHCenter;
    const int left = Qt::AlignLeft;
    // Glyphs drawn larger than Qt's glyph cache holds, at the phone's scales, in fields that
    // start anywhere: whole, halves, any fraction.
    QTest::newRow("word") << u"Ajustes"_s << 90.0 << 1.74 << QRectF(44, 6, 400, 120) << centred << true << true;
    QTest::newRow("fractional field") << u"jugador17 ñandú"_s << 64.0 << 2.3 << QRectF(13.3, 7.7, 400.5, 300) << left << true << true;
    QTest::newRow("two lines touching") << u"¡Hola! ÁÉÍÓÚ gato montés"_s << 90.0 << 1.74 << QRectF(0.5, 101.37, 380, 400) << centred << true << true;
    QTest::newRow("wrapped right") << u"Estadísticas de la partida 12 puntos"_s << 37.0 << 2.0 << QRectF(7.123, 3.25, 260, 300) << int(Qt::AlignRight) << true << true;
    QTest::newRow("kerned") << u"AV To Wa ¿Qué?"_s << 139.0 << 1.0 << QRectF(2.9, 0.01, 2000, 300) << left << false << true;
    QTest::newRow("digits") << u"-2 +7 007 12 puntos"_s << 50.0 << 3.0 << QRectF(21.75, 9.9, 400, 120) << centred << false << true;
    // Small glyphs stay with Qt's glyph cache, and so do the fonts the AppFont lacks.
    QTest::newRow("cached size") << u"Ajustes"_s << 30.0 << 2.0 << QRectF(44, 6, 400, 120) << centred << true << false;
    // Same size, scale and field as the row "word", so the emoji alone decides that outlines are
    // not used.
    QTest::newRow("other font") << u"ana 😀"_s << 90.0 << 1.74 << QRectF(44, 6, 400, 120) << centred << true << false;
}

// Draws the text through QTextLayout and through FittedText on equal canvases and counts the
// pixels that differ.
void TestAssets::largeTextsFillAsQtDrawsThem()
{
    QFETCH(QString, text);
    QFETCH(qreal, size);
    QFETCH(qreal, scale);
    QFETCH(QRectF, field);
    QFETCH(int, alignment);
    QFETCH(bool, wrap);
    QFETCH(bool, outlined);
    const QColor color(20, 40, 200);
    // The canvas reaches 10 units past the field's right and bottom edges, scaled and rounded up:
    // for the row "word" that is 454 by 136 units at 1.74, so 790 by 237 pixels. Text that runs a
    // little out of the field is therefore compared as well.
    const auto canvas = [&](const std::function<void(QPainter &)> &paint) {
        QImage image(int(std::ceil((field.right() + 10) * scale)), int(std::ceil((field.bottom() + 10) * scale)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        paint(painter);
        return image;
    };
    // Qt's own drawing of the text laid out in the field, one unit a point.
    const QImage qt = canvas([&](QPainter &painter) {
        // The layout measures against a device of 2835 dots per metre, which is 72 dots per inch,
        // so a font size in points equals the same number of units.
        QImage unit(1, 1, QImage::Format_ARGB32_Premultiplied);
        unit.setDotsPerMeterX(2835);
        unit.setDotsPerMeterY(2835);
        QFont font = FittedText::appFont();
        font.setPointSizeF(size);
        QTextLayout layout(text, font, &unit);
        QTextOption option{Qt::Alignment(alignment)};
        option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal height = 0;
        // createLine() gives an invalid line once the text is used up. Each line starts where the
        // heights of those before it end.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(field.width());
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        painter.setPen(color);
        layout.draw(&painter, field.topLeft());
    });
    // The choice of path is checked apart from the pixels, because both paths may give the same
    // picture.
    QCOMPARE(FittedText::outlines(field, text, size, Qt::Alignment(alignment), wrap, scale).has_value(), outlined);
    const QImage ours = canvas([&](QPainter &painter) { FittedText::draw(painter, field, text, size, color, Qt::Alignment(alignment), wrap); });
    // Two blank canvases would be equal too, so Qt's drawing must differ from an empty one.
    QVERIFY(qt != canvas([](QPainter &) {}));
    // The same pixels, but where a glyph's outline, placed elsewhere by Qt's own arithmetic,
    // rounds a few edge pixels a step or two apart: a glyph out of place by the least step
    // Qt places glyphs at already changes hundreds.
    int differing = 0;
    int worst = 0;
    for (int y = 0; y < qt.height(); ++y) {
        for (int x = 0; x < qt.width(); ++x) {
            const QRgb a = qt.pixel(x, y);
            const QRgb b = ours.pixel(x, y);
            if (a == b)
                continue;
            ++differing;
            // Keeps the largest difference in a single channel, alpha included: 20, 40, 200
            // against 20, 42, 197 gives 3.
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    }
    QVERIFY2(differing <= 32 && worst <= 4, qPrintable(u"%1 pixels differ, by up to %2"_s.arg(differing).arg(worst)));
}

void TestAssets::theTextsLandInTheirFields()
{
    // White text on the name box: drawing it changes pixels inside the field and none outside.
    const Metrics metrics = Metrics::measure(QSizeF(620, 1000));
    // The metrics' width and the divisor are both 620, so the clip is drawn at scale 1 and its
    // field rectangle can be used directly as pixels.
    Clip plain(QStringLiteral("playerOverview"), metrics);
    Clip named(QStringLiteral("playerOverview"), metrics);
    named.fitText(QStringLiteral("pla1Txt"), QStringLiteral("Pepe"), Qt::white);
    const QImage before = plain.render(620);
    const QImage after = named.render(620);
    QCOMPARE(after.size(), before.size());
    // Renders share the clip's drawing; the texts of one never reach the next.
    QCOMPARE(plain.render(620), before);
    // Grown to whole pixels and then by 2 on each side, which leaves room for smoothed glyph
    // edges.
    const QRect field = named.fieldRect(QStringLiteral("pla1Txt")).toAlignedRect().adjusted(-2, -2, 2, 2);
    int changedInside = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) == before.pixel(x, y))
                continue;
            QVERIFY2(field.contains(x, y), qPrintable(QStringLiteral("text drawn outside its field at %1,%2").arg(x).arg(y)));
            ++changedInside;
        }
    }
    // If no text were drawn at all, no pixel would change outside the field either; this count
    // rules that out.
    QVERIFY(changedInside > 50);
}

// Draws the clips with sample texts into one labelled sheet for viewing. What the test itself
// demands is that the picture can be saved.
void TestAssets::contactSheet()
{
    const QStringList names = allClipNames();
    const int cell = 200;
    const int columns = 6;
    // Division rounded up: 7 names in 6 columns give (7 + 5) / 6 = 2 rows.
    const int rows = int((names.size() + columns - 1) / columns);
    QImage sheet(columns * cell, rows * (cell + 24), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xEE, 0xEE, 0xEE));
    QPainter painter(&sheet);
    QFont label = FittedText::appFont();
    label.setPixelSize(14);
    painter.setFont(label);
    const Metrics metrics = Metrics::measure(QSizeF(1080, 1920));
    for (int i = 0; i < names.size(); ++i) {
        Clip clip(names.at(i), metrics);
        for (const QString &field : Clip::fieldNames(names.at(i)))
            clip.fitText(field, QStringLiteral("Texto"), field == QLatin1String("fbnametxt") || field.contains(QLatin1String("Msg")) ? Qt::black : Qt::white);
        // The divisor is chosen so that the longer side comes out at cell - 16 = 184 pixels. A
        // clip 600 units long gets 1080 * 600 / 184, about 3522, and 600 * 1080 / 3522 is 184
        // again.
        const qreal divisor = 1080.0 * std::max(clip.size().width(), clip.size().height()) / (cell - 16);
        const QImage image = clip.render(divisor);
        // Clip 7 stands in column 1 of row 1, at 200,224; a row is 24 pixels taller than the cell
        // to hold the name.
        const QPoint origin((i % columns) * cell, (i / columns) * (cell + 24));
        painter.drawImage(origin + QPoint((cell - image.width()) / 2, (cell - image.height()) / 2), image);
        painter.drawText(QRect(origin + QPoint(0, cell), QSize(cell, 24)), Qt::AlignCenter, names.at(i));
    }
    // Painting must have ended before the sheet is written to its file.
    painter.end();
    QDir().mkpath(QStringLiteral(QUIBBO_SCREENSHOT_DIR));
    const QString path = QStringLiteral(QUIBBO_SCREENSHOT_DIR "/clips-contact-sheet.png");
    QVERIFY(sheet.save(path));
    QVERIFY(QFile::exists(path));
}

// Creates the application object that fonts need and runs the slots. The moc file is included
// after it because the Q_OBJECT class is declared in a source file rather than a header.
QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
