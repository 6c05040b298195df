/*
 * Drives the app against a scripted server, taps the hub's random opponent entry and checks where
 * each kind of answer leads. Every test builds its own HubRig, so request and click counts belong
 * to one run. The helpers prepare the shared path: script the answer, open the hub, tap, note the
 * click count, wait for the reply and let the app settle. The tests then compare later click
 * counts with that noted value, which tells a player's own steps from moves the app makes by
 * itself.
 */
#include "HubRig.h"

#include "game/GameOverview.h"
#include "kit/HeldMessage.h"

#include <QTest>

// The random opponent, asked for from the hub's "Jugador aleatorio": the request, the match it
// opens, the messages held over the hub, and the way on after anything else.
class TestZufallSpiel final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theRequestGoesAtOnceUnderTheLoadingOverlay();
    // Qt Test pairs a slot with its data function by name, so renaming one without the other
    // leaves the test without its rows.
    void aMessageCodeShowsItsMessageOverANewHub_data();
    void aMessageCodeShowsItsMessageOverANewHub();
    void theMessageStaysOverTheMenuTheBackKeyLeadsTo();
    void sfoundOpensTheNewMatchWithoutAClick_data();
    void sfoundOpensTheNewMatchWithoutAClick();
    void aReplyThatMatchesNoCaseLeadsToANewHub_data();
    void aReplyThatMatchesNoCaseLeadsToANewHub();
    void closingTheConnectionErrorLeadsToANewHub();
};

namespace {
// The three fixed keys are inserted after `more` is copied, so they win over keys of the same name
// in it. `request` changes only the value inside the element; the array around it is named
// zufallGame in any case.
QByteArray zufall(const QString &msg, const QJsonObject &more = {}, const QString &success = QStringLiteral("true"),
    const QString &request = QStringLiteral("zufallGame"))
{
    QJsonObject element = more;
    element.insert(QStringLiteral("success"), success);
    element.insert(QStringLiteral("request"), request);
    element.insert(QStringLiteral("msg"), msg);
    return AppRig::reply(QStringLiteral("zufallGame"), QJsonArray{element});
}

// Opens the hub and taps "Jugador aleatorio"; the reply is then on its way.
bool askForARandomOpponent(HubRig &rig)
{
    // The short circuit keeps the order: without an open app there is no hub, and without a hub
    // nothing to tap.
    if (!rig.open() || !rig.openHub() || !rig.tap(QStringLiteral("zufallSpieler")))
        return false;
    return rig.currentAs<ZufallSpiel>() != nullptr;
}

// The same with the server's answer scripted, up to the moment the app has it; `clicks` is the
// click count right after the tap.
bool answered(HubRig &rig, const Answer &answer, int &clicks)
{
    // Scripted before the tap, because the request leaves as soon as the entry is tapped.
    rig.server.reply(QStringLiteral("zufallSpiel.php"), answer);
    if (!askForARandomOpponent(rig))
        return false;
    // Taken after the tap, so the tap's own click is already in it and a test expects `before + 1`
    // after one further click. If the hub or the tap fails, `clicks` keeps the caller's value.
    clicks = rig.clicks();
    if (!rig.waitForReply(QStringLiteral("zufallSpiel.php")))
        return false;
    rig.settle();
    return true;
}

// Searches by type rather than clip name, so an unexpected message of either kind is found too.
QList<HeldMessage *> heldMessages(const HubRig &rig)
{
    return rig.shownItems<HeldMessage>();
}
}

void TestZufallSpiel::theRequestGoesAtOnceUnderTheLoadingOverlay()
{
    HubRig rig;
    rig.server.reply(QStringLiteral("zufallSpiel.php"), Answer::json(zufall(QStringLiteral("gcreated")), 400));
    QVERIFY(askForARandomOpponent(rig));
    QVERIFY(rig.server.waitForRequest(QStringLiteral("zufallSpiel.php")));
    // The whole list is compared, so an additional field, or the player's name sent in plain form,
    // fails the test.
    const QList<QPair<QString, QString>> expected = {{QStringLiteral("ich"), HubRig::enciphered(AppRig::own())}};
    QCOMPARE(rig.sentFields(QStringLiteral("zufallSpiel.php")), expected);
    rig.settle();
    QVERIFY(rig.driver->shows(QStringLiteral("LoadingReq")));
    QCOMPARE(rig.stagePanels(), 1);
    // No control and no back key lead away while the request is under way.
    QVERIFY(!rig.driver->find(QStringLiteral("backToMenuMC")));
    const int before = rig.clicks();
    rig.pressBack();
    QVERIFY(rig.currentAs<ZufallSpiel>());
    QCOMPARE(rig.clicks(), before);
    QVERIFY(rig.waitForReply(QStringLiteral("zufallSpiel.php")));
    rig.settle();
    QVERIFY(rig.onHub());
    // Counted once the reply has led back to the hub, so a second request caused by the back key
    // would show up here.
    QCOMPARE(rig.server.requestCount(QStringLiteral("zufallSpiel.php")), 1);
}

void TestZufallSpiel::aMessageCodeShowsItsMessageOverANewHub_data()
{
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("text");
    QTest::newRow("too many matches") << QStringLiteral("ihzvs") << QStringLiteral("errorMsg")
                                      << QStringLiteral("¡Tienes demasiados juegos en curso /solicitudes pendientes!");
    QTest::newRow("waiting for an opponent") << QStringLiteral("gcreated") << QStringLiteral("successMsg")
                                             << QStringLiteral("Tu solicitud ha sido enviada. ¡Espera, por favor!");
}

void TestZufallSpiel::aMessageCodeShowsItsMessageOverANewHub()
{
    QFETCH(QString, msg);
    QFETCH(QString, clip);
    QFETCH(QString, text);
    HubRig rig;
    int before = 0;
    QVERIFY(answered(rig, Answer::json(zufall(msg)), before));
    // A new hub, its entries flying in, and the message dropping over it; no click.
    StartGameClass *hub = rig.currentAs<StartGameClass>();
    QVERIFY(hub);
    QCOMPARE(rig.clicks(), before);
    QVERIFY(!rig.driver->find(QStringLiteral("LoadingReq")));
    QCOMPARE(heldMessages(rig).size(), 1);
    ClipBitmap *message = rig.driver->find(clip);
    QVERIFY(message);
    QCOMPARE(message->texts(), QStringList{text});
    QCOMPARE(message->width(), rig.scaledWidth(clip, 620));
    // The drop must be looked at before the longer settle below, while the animation is still
    // there to be found.
    QPropertyAnimation *drop = AppRig::motion(message);
    QVERIFY(drop);
    QCOMPARE(drop->duration(), 700);
    QCOMPARE(drop->propertyName(), QByteArrayLiteral("y"));
    QVERIFY(AppRig::motion(hub->entries().first()));
    QCOMPARE(rig.stagePanels(), 1);
    rig.settle(1100);
    // Dividing by 2.0 keeps half pixels: a height of 1001 with a message of 200 gives 500.5 - 100
    // = 400.5.
    QCOMPARE(message->y(), rig.H() / 2.0 - message->height() / 2.0);
    QVERIFY(!rig.screenshot(QStringLiteral("zufallspiel-") + msg).isEmpty());

    // Its panel takes the taps meant for the hub.
    QVERIFY(rig.tap(QStringLiteral("zufallSpieler")));
    // Compares pointers: it must be the very same hub object, since a freshly opened one would
    // mean that the tap got through.
    QCOMPARE(rig.current(), hub);
    QCOMPARE(rig.clicks(), before);

    QVERIFY(rig.tap(QStringLiteral("exitBtn")));
    QCOMPARE(rig.clicks(), before + 1);
    QVERIFY(!rig.driver->find(clip));
    QCOMPARE(rig.stagePanels(), 0);
    QVERIFY(heldMessages(rig).isEmpty());
    // The hub beneath is fully usable.
    for (ClipBitmap *entry : hub->entries())
        QVERIFY(entry->isTappable());
    QVERIFY(rig.tap(QStringLiteral("backToMenuMC")));
    QVERIFY(rig.onMenu());
    // Two clicks since the reply: closing the message and going back to the menu. The tap caught
    // by the panel adds none.
    QCOMPARE(rig.clicks(), before + 2);
}

void TestZufallSpiel::theMessageStaysOverTheMenuTheBackKeyLeadsTo()
{
    HubRig rig;
    int before = 0;
    QVERIFY(answered(rig, Answer::json(zufall(QStringLiteral("ihzvs"))), before));
    rig.settle(1100);
    rig.pressBack();
    QVERIFY(rig.onMenu());
    // Here the back key works and counts as a click, unlike during the request, when it does
    // nothing.
    QCOMPARE(rig.clicks(), before + 1);
    QVERIFY(rig.waitForReply(QStringLiteral("offenePartien.php"), 2));
    rig.settle(1000);
    // The message lies over the menu, and the menu's buttons lie under its panel.
    QVERIFY(rig.driver->shows(QStringLiteral("errorMsg")));
    QVERIFY(!rig.screenshot(QStringLiteral("zufallspiel-message-over-menu")).isEmpty());
    // The tap itself reports success even though the panel catches it; only the check that the
    // menu is still there proves the button did not react. The same tap opens the hub once the
    // message is closed.
    QVERIFY(rig.tap(QStringLiteral("spielStarten")));
    QVERIFY(rig.onMenu());

    QVERIFY(rig.tap(QStringLiteral("exitBtn")));
    QCOMPARE(rig.clicks(), before + 2);
    QVERIFY(!rig.driver->find(QStringLiteral("errorMsg")));
    QCOMPARE(rig.stagePanels(), 0);
    QVERIFY(rig.tap(QStringLiteral("spielStarten")));
    QVERIFY(rig.onHub());
}

void TestZufallSpiel::sfoundOpensTheNewMatchWithoutAClick_data()
{
    QTest::addColumn<QJsonObject>("keys");
    QTest::addColumn<QString>("gameId");
    QTest::addColumn<QString>("gegner");
    QTest::newRow("as sent") << QJsonObject{{QStringLiteral("gameid"), QStringLiteral("815")}, {QStringLiteral("gegner"), QStringLiteral("mARta")}}
                             << QStringLiteral("815") << QStringLiteral("mARta");
    // The id arrives as a JSON number and must end up in the record as the text "9001".
    QTest::newRow("numeric id") << QJsonObject{{QStringLiteral("gameid"), 9001}, {QStringLiteral("gegner"), QStringLiteral("luis")}}
                                << QStringLiteral("9001") << QStringLiteral("luis");
    // This reply spells the key in lower case: a "gameId" is not read.
    QTest::newRow("gameId not read") << QJsonObject{{QStringLiteral("gameId"), QStringLiteral("77")}, {QStringLiteral("gegner"), QStringLiteral("Eva")}}
                                     << QString() << QStringLiteral("Eva");
}

void TestZufallSpiel::sfoundOpensTheNewMatchWithoutAClick()
{
    QFETCH(QJsonObject, keys);
    QFETCH(QString, gameId);
    QFETCH(QString, gegner);
    HubRig rig;
    int before = 0;
    QVERIFY(answered(rig, Answer::json(zufall(QStringLiteral("sfound"), keys)), before));
    auto *board = rig.currentAs<GameOverview>();
    QVERIFY(board);
    QCOMPARE(rig.clicks(), before);
    // Twenty fields, of which four are filled. Comparing the full list also proves that the other
    // sixteen stay empty.
    QStringList fields(20, QString());
    fields[0] = gameId;
    fields[1] = gegner;
    fields[18] = QStringLiteral("ich");
    fields[19] = QStringLiteral("eins");
    QCOMPARE(board->record().fields(), fields);
    QVERIFY(heldMessages(rig).isEmpty());
    rig.settle(1500);
    // A match with no round played and the player to move.
    QVERIFY(rig.driver->find(QStringLiteral("playGameBtn")));
    // Compares text, not pointers, because one side is a QLatin1String. Only one row takes the
    // picture, as all rows would write to the same name.
    if (QTest::currentDataTag() == QLatin1String("as sent"))
        QVERIFY(!rig.screenshot(QStringLiteral("zufallspiel-sfound-match")).isEmpty());
}

void TestZufallSpiel::aReplyThatMatchesNoCaseLeadsToANewHub_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("another msg") << Answer::json(zufall(QStringLiteral("erstellt")));
    QTest::newRow("no msg") << Answer::json(AppRig::accepted(QStringLiteral("zufallGame")));
    // The msg alone would open a match; the success value, sent as the string "false", has to
    // prevent it.
    QTest::newRow("success false") << Answer::json(zufall(QStringLiteral("sfound"), {}, QStringLiteral("false")));
    // Only the request inside the element differs here, while the next row changes the name of the
    // array around it.
    QTest::newRow("another request") << Answer::json(zufall(QStringLiteral("ihzvs"), {}, QStringLiteral("true"), QStringLiteral("reqGame")));
    QTest::newRow("another array") << Answer::json(AppRig::accepted(QStringLiteral("reqGame"), {{QStringLiteral("msg"), QStringLiteral("gcreated")}}));
    QTest::newRow("not JSON") << Answer::json(QByteArrayLiteral("Fatal error"));
    QTest::newRow("error page") << Answer::html();
}

void TestZufallSpiel::aReplyThatMatchesNoCaseLeadsToANewHub()
{
    QFETCH(Answer, answer);
    HubRig rig;
    int before = 0;
    QVERIFY(answered(rig, answer, before));
    rig.settle(1100);
    QVERIFY(rig.onHub());
    QCOMPARE(rig.clicks(), before);
    // Zero panels means that the loading overlay's panel has gone as well, not just that no
    // message came.
    QCOMPARE(rig.stagePanels(), 0);
    QVERIFY(heldMessages(rig).isEmpty());
    QCOMPARE(rig.server.requestCount(QStringLiteral("zufallSpiel.php")), 1);
}

void TestZufallSpiel::closingTheConnectionErrorLeadsToANewHub()
{
    HubRig rig;
    // Filled only because the helper asks for it; the count that matters is taken below, once the
    // error is showing.
    int tapped = 0;
    QVERIFY(answered(rig, Answer::drop(), tapped));
    rig.settle(1300);
    QVERIFY(!rig.driver->find(QStringLiteral("LoadingReq")));
    QVERIFY(rig.driver->shows(QStringLiteral("SendenError")));
    // Unlike the message codes, which already stand over a new hub, the connection error keeps
    // this screen until it is closed.
    QVERIFY(rig.currentAs<ZufallSpiel>());
    const int before = rig.clicks();
    QVERIFY(rig.tap(QStringLiteral("exitBtn")));
    QCOMPARE(rig.clicks(), before + 1);
    QVERIFY(rig.onHub());
    QCOMPARE(rig.stagePanels(), 0);
    // Leaves time for a late repeat to arrive before the replies are counted.
    rig.settle(500);
    // Never sent again; the dropped connection was tried twice by the network itself.
    QCOMPARE(rig.repliesArrived(QStringLiteral("zufallSpiel.php")), 1);
}

// Generates main(), which runs the slots. The moc include after it is needed because the Q_OBJECT
// class is defined in a source file, not a header.
QTEST_MAIN(TestZufallSpiel)
#include "tst_zufallspiel.moc"
