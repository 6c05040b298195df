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

// Every clip the screens use exists, has its text fields and draws.
class TestAssets final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clipsHaveTheirTextFields_data();
    void clipsHaveTheirTextFields();
    void everyClipAndFieldNamedInTheCodeExists();
    void aClipOrFieldTheAssetsLackIsNoted();
    void everyClipDrawsSomething();
    void theTextsLandInTheirFields();
    void drawingsSharedBySizeKeepEachBitmapsTexts();
    void picturesDrawnTogetherMatchThoseDrawnAlone();
    void contactSheet();
};

namespace {

QString sourceText()
{
    QString text;
    QDirIterator it(QStringLiteral(QUIBBO_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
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
    for (int k = 1; k <= 6; ++k)
        QTest::newRow(qPrintable(QStringLiteral("statistic%1").arg(k))) << QStringLiteral("statistic%1").arg(k)
                                                                        << QStringList{QStringLiteral("stat%1Txt").arg(k), QStringLiteral("statistic%1Txt").arg(k)};
    for (int k = 7; k <= 10; ++k)
        QTest::newRow(qPrintable(QStringLiteral("statistic%1").arg(k))) << QStringLiteral("statistic%1").arg(k) << QStringList{QStringLiteral("stat%1Txt").arg(k)};
    row("detailInfo", {QStringLiteral("dInfo1"), QStringLiteral("dInfo2"), QStringLiteral("dInfo3")});
    row("vglName", {QStringLiteral("vglNameTxt")});
    row("vglWonTxt", {QStringLiteral("vglWTxt")});
    row("vglDrawTxt", {QStringLiteral("vglDTxt")});
    row("vglLostTxt", {QStringLiteral("vglLTxt")});
}

void TestAssets::clipsHaveTheirTextFields()
{
    QFETCH(QString, clip);
    QFETCH(QStringList, fields);
    QVERIFY2(Clip::exists(clip), qPrintable(clip));
    QStringList found = Clip::fieldNames(clip);
    found.sort();
    fields.sort();
    QCOMPARE(found, fields);
    const Clip loaded(clip, Metrics::measure(QSizeF(1080, 1920)));
    const QRectF bounds(QPointF(0, 0), loaded.size());
    for (const QString &field : std::as_const(fields)) {
        const QRectF rect = loaded.fieldRect(field);
        QVERIFY2(!rect.isEmpty(), qPrintable(field));
        QVERIFY2(bounds.contains(rect), qPrintable(field + QStringLiteral(" lies outside its clip")));
    }
}

void TestAssets::everyClipAndFieldNamedInTheCodeExists()
{
    const QString source = sourceText();
    QVERIFY(!source.isEmpty());
    QSet<QString> fields;
    for (const QString &name : allClipNames()) {
        for (const QString &field : Clip::fieldNames(name))
            fields.insert(field);
    }
    static const QRegularExpression clipUse(QStringLiteral(R"re(clip\(QStringLiteral\("([A-Za-z0-9_]+)"\)\))re"));
    static const QRegularExpression fieldUse(QStringLiteral(R"re((?:fitText|setText|centreVertically)\(QStringLiteral\("([A-Za-z0-9_]+)"\))re"));
    int clipsUsed = 0;
    for (auto match = clipUse.globalMatch(source); match.hasNext(); ++clipsUsed) {
        const QString name = match.next().captured(1);
        QVERIFY2(Clip::exists(name), qPrintable(QStringLiteral("the code uses a clip that does not exist: ") + name));
    }
    QVERIFY(clipsUsed > 0);
    for (auto match = fieldUse.globalMatch(source); match.hasNext();) {
        const QString field = match.next().captured(1);
        QVERIFY2(fields.contains(field), qPrintable(QStringLiteral("the code fills a text field no clip has: ") + field));
    }
}

void TestAssets::aClipOrFieldTheAssetsLackIsNoted()
{
    Clip::forgetMissingNames();
    const Metrics metrics = Metrics::measure(QSizeF(540, 960));
    Clip known(QStringLiteral("errorMsg"), metrics);
    known.fitText(QStringLiteral("errorMsgTxt"), QStringLiteral("Hola"), Qt::black);
    QVERIFY(Clip::missingNames().isEmpty());
    known.fitText(QStringLiteral("successMsgTxt"), QStringLiteral("Hola"), Qt::black);
    known.fitTextWhenDrawn(QStringLiteral("nada"), QStringLiteral("Hola"), Qt::black);
    Clip unknown(QStringLiteral("noSuchClip"), metrics);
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
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2)
                opaque += qAlpha(image.pixel(x, y)) > 128;
        }
        QVERIFY2(opaque > image.width() * image.height() / 40, qPrintable(name + QStringLiteral(" draws almost nothing")));
    }
}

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
    QVERIFY(withTexts != blank);
    // Fitted when drawn, the texts come out at the same size in the same place.
    QCOMPARE(later.render(450), withTexts);
    QCOMPARE(later.texts(), fitted.texts());
    // The texts of one bitmap never reach the shared drawing of the next.
    QCOMPARE(Clip(name, metrics).render(450), blank);
    // A bitmap drawn when first shown has its size from the start and the same picture.
    ClipBitmap *lazy = later.snapshot(450, nullptr);
    QCOMPARE(QSize(lazy->width(), lazy->height()), withTexts.size());
    QCOMPARE(lazy->texts(), fitted.texts());
    QImage painted(withTexts.size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    {
        QPainter painter(&painted);
        lazy->paint(&painter, nullptr, nullptr);
    }
    QCOMPARE(painted, withTexts);
    delete lazy;
}

void TestAssets::picturesDrawnTogetherMatchThoseDrawnAlone()
{
    // Pictures drawn side by side on the picture threads: clips of one name at several sizes
    // and with several texts, one order twice, a clip the assets lack, texts fitted when drawn.
    const Metrics metrics = Metrics::measure(QSizeF(540, 960));
    QList<Clip> clips;
    QList<qreal> divisors;
    for (int k = 0; k < 6; ++k) {
        Clip clip(k % 2 ? QStringLiteral("fbfr") : QStringLiteral("errorMsg"), metrics);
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
    Clip::forgetMissingNames();
    clips.append(Clip(QStringLiteral("noSuchClipAnywhere"), metrics));
    divisors.append(450);
    QList<Clip::Order> orders;
    for (qsizetype k = 0; k < clips.size(); ++k)
        orders.append(Clip::Order{&clips.at(k), divisors.at(k), k == 2});
    orders.append(orders.at(1));
    for (const Clip::Order &order : std::as_const(orders))
        QVERIFY(!Clip::isPictureCached(order.clip->pictureKey(order.divisor, order.extraPixel)));

    const QList<QImage> together = Clip::pictures(orders);
    QCOMPARE(together.size(), orders.size());
    for (qsizetype k = 0; k < orders.size(); ++k) {
        const Clip::Order &order = orders.at(k);
        // The same pixels as the clip drawn alone, here, and kept for the next holder.
        QCOMPARE(together.at(k), order.clip->render(order.divisor, order.extraPixel));
        if (order.clip->isValid())
            QVERIFY(Clip::isPictureCached(order.clip->pictureKey(order.divisor, order.extraPixel)));
    }
    QCOMPARE(Clip::missingNames(), QStringList{QStringLiteral("noSuchClipAnywhere")});
    Clip::forgetMissingNames();
}

void TestAssets::theTextsLandInTheirFields()
{
    // White text on the name box: drawing it changes pixels inside the field and none outside.
    const Metrics metrics = Metrics::measure(QSizeF(620, 1000));
    Clip plain(QStringLiteral("playerOverview"), metrics);
    Clip named(QStringLiteral("playerOverview"), metrics);
    named.fitText(QStringLiteral("pla1Txt"), QStringLiteral("Pepe"), Qt::white);
    const QImage before = plain.render(620);
    const QImage after = named.render(620);
    QCOMPARE(after.size(), before.size());
    // Renders share the clip's drawing; the texts of one never reach the next.
    QCOMPARE(plain.render(620), before);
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
    QVERIFY(changedInside > 50);
}

void TestAssets::contactSheet()
{
    const QStringList names = allClipNames();
    const int cell = 200;
    const int columns = 6;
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
        const qreal divisor = 1080.0 * std::max(clip.size().width(), clip.size().height()) / (cell - 16);
        const QImage image = clip.render(divisor);
        const QPoint origin((i % columns) * cell, (i / columns) * (cell + 24));
        painter.drawImage(origin + QPoint((cell - image.width()) / 2, (cell - image.height()) / 2), image);
        painter.drawText(QRect(origin + QPoint(0, cell), QSize(cell, 24)), Qt::AlignCenter, names.at(i));
    }
    painter.end();
    QDir().mkpath(QStringLiteral(QUIBBO_SCREENSHOT_DIR));
    const QString path = QStringLiteral(QUIBBO_SCREENSHOT_DIR "/clips-contact-sheet.png");
    QVERIFY(sheet.save(path));
    QVERIFY(QFile::exists(path));
}

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
