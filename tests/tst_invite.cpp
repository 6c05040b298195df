/*
 * Drives the invitation button on a small test page and compares what reaches the fake share sheet
 * with texts spelled out here. Each test function starts its own HubRig and lets openPage put the
 * page on stage, so no name, sound setting or recorded share passes from one test or data row to
 * the next. Name, sound and support are set only after the page is open, and the tap comes after
 * that, so the tests see what the tap itself reads.
 */
#include "HubRig.h"


#include <QTest>

// The invitation through the share sheet, tapped on the invitation button under an
// InlineMessage as the list screens offer it.
class TestInvite final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theShareCarriesTheExactTexts_data();
    void theShareCarriesTheExactTexts();
    void twoTapsShareTwiceWithTheNameReadAnew();
    void withoutASheetTheTapOnlyClicks_data();
    void withoutASheetTheTapOnlyClicks();
    void theButtonCarriesBlackTextOnItsLightFace();
};

namespace {
// A page with nobody found and the invitation under the message.
class InvitePage final : public Screen
{
public:
    explicit InvitePage(InviteWording wording = InviteWording::Standard)
        : _wording(wording)
    {
    }

protected:
    void buildBG() override
    {
        controls().addBackButton([] {});
        // The callback holds the page, not a copy of the wording: _wording is read when the button
        // is tapped, so the page has to outlive the button.
        controls().showInlineMessage(this, QStringLiteral("niemandGef"), QStringLiteral("Sin resultado"), 200 * metrics().s, [this] { controls().inviteFriend(_wording); });
    }

private:
    InviteWording _wording;
};

const QString subject = QStringLiteral("\u00A1R\u00E9tame en el juego del ahorcado!");

// The name is joined on with + and not through arg(), so a percent sign in it would stay as it is.
// For "Ana" the text ends in "usuario: Ana."
QString message(const QString &title, const QString &name)
{
    return QStringLiteral("\u00A1Ey! \u00BFTe va un duelo? La app se llama ") + title + QStringLiteral(" y me puedes encontrar por mi nombre de usuario: ")
        + name + QStringLiteral(".");
}

// Reports failure as a bool because QVERIFY returns without a value and so cannot be used here;
// callers wrap the call in QVERIFY. True also means the button was found, which the taps rely on.
bool openPage(HubRig &rig, InviteWording wording = InviteWording::Standard)
{
    if (!rig.open())
        return false;
    rig.show<InvitePage>(wording);
    rig.settle(600);
    return rig.driver->find(QStringLiteral("finvite")) != nullptr;
}
}

void TestInvite::theShareCarriesTheExactTexts_data()
{
    // The wording travels as an int, which needs no metatype declaration, and the test casts it
    // back to the enum.
    QTest::addColumn<int>("wording");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain name") << int(InviteWording::Standard) << QStringLiteral("Ana") << QStringLiteral("El Tramoyo");
    // As stored: not re-cased, not trimmed, not enciphered, the full stop right after it.
    QTest::newRow("name as stored") << int(InviteWording::Standard) << QStringLiteral(" pEpe 15 ") << QStringLiteral("El Tramoyo");
    QTest::newRow("name with an accent") << int(InviteWording::Standard) << QStringLiteral("Nu\u00F1o") << QStringLiteral("El Tramoyo");
    // Differs from the first row only in the small t of the title; the comparison is
    // case-sensitive, so mixing up the two wordings fails.
    QTest::newRow("friends' highscore") << int(InviteWording::SmallTitle) << QStringLiteral("Ana") << QStringLiteral("El tramoyo");
}

void TestInvite::theShareCarriesTheExactTexts()
{
    QFETCH(int, wording);
    QFETCH(QString, name);
    QFETCH(QString, title);
    HubRig rig;
    QVERIFY(openPage(rig, InviteWording(wording)));
    rig.setOwnName(name);
    // Counted just before the tap, so clicks from opening the page do not matter.
    const int before = rig.clicks();
    QVERIFY(rig.tap(QStringLiteral("finvite")));
    QCOMPARE(rig.clicks(), before + 1);
    // A failed comparison leaves the test here, so first() is never called on an empty list.
    QCOMPARE(rig.share()->shares().size(), 1);
    QCOMPARE(rig.share()->shares().first().subject, subject);
    QCOMPARE(rig.share()->shares().first().text, message(title, name));
    // Nothing else happens: no overlay, no request, the button still there.
    QCOMPARE(rig.stagePanels(), 0);
    QCOMPARE(rig.server.requests().size(), 1);
    QVERIFY(rig.driver->find(QStringLiteral("finvite")));
}

void TestInvite::twoTapsShareTwiceWithTheNameReadAnew()
{
    HubRig rig;
    QVERIFY(openPage(rig));
    QVERIFY(rig.tap(QStringLiteral("finvite")));
    // The page stays open between the taps: a name remembered when it was built would show up
    // again in the second share.
    rig.setOwnName(QStringLiteral("Bea"));
    QVERIFY(rig.tap(QStringLiteral("finvite")));
    const QList<FakeShareSheet::Share> &shares = rig.share()->shares();
    QCOMPARE(shares.size(), 2);
    QCOMPARE(shares.at(0).text, message(QStringLiteral("El Tramoyo"), AppRig::own()));
    QCOMPARE(shares.at(1).text, message(QStringLiteral("El Tramoyo"), QStringLiteral("Bea")));
}

void TestInvite::withoutASheetTheTapOnlyClicks_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<bool>("network");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<int>("clicks");
    QTest::newRow("sharing unavailable") << false << true << QStringLiteral("true") << 1;
    // The sheet is reached through the social network: without the network there is none.
    QTest::newRow("no social network") << true << false << QStringLiteral("true") << 1;
    // Without sound the tap is silent, so the expected count is before + 0.
    QTest::newRow("sound off") << false << true << QStringLiteral("false") << 0;
}

void TestInvite::withoutASheetTheTapOnlyClicks()
{
    QFETCH(bool, sheet);
    QFETCH(bool, network);
    QFETCH(QString, sound);
    QFETCH(int, clicks);
    HubRig rig;
    QVERIFY(openPage(rig));
    // Support is withdrawn with the button already on the page, so it is the tap that meets the
    // missing sheet.
    rig.share()->setSupported(sheet);
    rig.social()->setSupported(network);
    rig.setSound(sound);
    const int before = rig.clicks();
    QVERIFY(rig.tap(QStringLiteral("finvite")));
    QCOMPARE(rig.clicks(), before + clicks);
    QVERIFY(rig.share()->shares().isEmpty());
    QCOMPARE(rig.stagePanels(), 0);
    QVERIFY(rig.driver->find(QStringLiteral("finvite")));
}

void TestInvite::theButtonCarriesBlackTextOnItsLightFace()
{
    HubRig rig;
    QVERIFY(openPage(rig));
    ClipBitmap *button = rig.driver->find(QStringLiteral("finvite"));
    QVERIFY(button);
    QCOMPARE(button->texts(), QStringList{QStringLiteral("Invitar a amig@s")});
    const Metrics metrics = rig.current()->metrics();
    // Draws the expected button from the same clip and text, leaving the text colour as the one
    // difference between the pictures.
    const auto drawn = [&metrics](const QColor &color) {
        Clip face(QStringLiteral("finvite"), metrics);
        face.fitText(QStringLiteral("finviteTxt"), QStringLiteral("Invitar a amig@s"), color);
        return face.render(330);
    };
    const QImage shown = AppRig::picture(button);
    QCOMPARE(shown, drawn(Qt::black));
    // Guards the comparison above: if the colour had no effect on the drawing, black would match
    // without proving anything.
    QVERIFY(shown != drawn(Qt::white));
    // The face under the text is light, so the black text reads well on it.
    const QImage bare = drawn(Qt::transparent);
    // Image pixels per clip unit. A clip 110 wide drawn 330 pixels wide would give 3, and a field
    // starting at 10 would be sampled at x = (10 + 4) * 3 = 42.
    const qreal scale = bare.width() / Clip::ownSize(QStringLiteral("finvite")).width();
    const QRectF field = Clip(QStringLiteral("finvite"), metrics).fieldRect(QStringLiteral("finviteTxt"));
    const QColor face = bare.pixelColor(int((field.left() + 4) * scale), int(field.center().y() * scale));
    QVERIFY2(face.lightnessF() > 0.75, qPrintable(face.name()));
    QVERIFY(!rig.screenshot(QStringLiteral("invite-button")).isEmpty());
}

QTEST_MAIN(TestInvite)
#include "tst_invite.moc"
