/*
 * Drives the player-search screen against a server with scripted replies and compares what it
 * posts, shows and plays. A test opens the screen, sets the reply for one of three scripts, taps
 * or types, and then looks at clips, panels, clicks and the enciphered request fields.
 * searchFinds() is the shortcut to the found row, from which the challenge and add-friend tests
 * start. Replies are counted per script over the life of a rig, so a second answer to the same
 * script is awaited as number 2. Most server cases are data rows that carry a whole reply, so a
 * new one usually needs a row and no new code.
 */
#include "OpponentRig.h"

#include "Funktionen/AddFreundClass.h"
#include "game/searchPlayer.h"
#include "kit/ClipBitmap.h"
#include "kit/NativeTextInput.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The player search: the search line, the found row or "Sin resultado", the challenge of the
// player found, the add-friend overlay over the screen and the way back in every state.
class TestSearchPlayer final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each data row too, so request, reply and click
    // counts start afresh for every row.
    void init();
    void cleanup();

    void buildShowsTheSearchLineAndAsksNothing();
    void searchSendsTheTextAsTyped_data();
    void searchSendsTheTextAsTyped();
    void theOwnNameInExactCaseIsNotSearched();
    void searchReplies_data();
    void searchReplies();
    void aNewReplyReplacesTheResultOnlyWhenItArrives();
    void searchTransportFailureKeepsTheResult();

    void challengeShowsTheTextOfItsCode_data();
    void challengeShowsTheTextOfItsCode();
    void createdClearsTheFoundNameExactly();
    void lateCreatedAfterLeavingStillClears();

    void addFriendGivesTheInputBackWhenItEnds_data();
    void addFriendGivesTheInputBackWhenItEnds();
    void addFriendWithTheOwnNameLeavesTheInputAlone();

    void backLeadsToTheHubInEveryState_data();
    void backLeadsToTheHubInEveryState();
    void lateReplyAfterLeavingShowsNothing_data();
    void lateReplyAfterLeavingShowsNothing();

private:
    // Null if the rig does not open. The other helpers expect the screen to be current, so a test
    // checks this result before it calls them.
    searchPlayer *open();
    // Looks the screen up at each call, so it gives null as soon as another screen is current. A
    // test that follows the input beyond that point has to take its own pointer first.
    NativeTextInput *input() const
    {
        auto *screen = _rig->currentAs<searchPlayer>();
        return screen ? screen->myTextFieldName() : nullptr;
    }
    // Types `text` and taps the search button; waits for the reply.
    bool search(const QString &text);
    bool searchFinds(const QString &name);

    // Lives for one test row. cleanup() destroys it even when a failed check has returned early
    // from the test.
    std::unique_ptr<OpponentRig> _rig;
};

namespace {
const QString searchScript = u"searchUser.php"_s;
const QString challengeScript = u"requestGame.php"_s;
const QString friendScript = u"addFriend.php"_s;

// Builds a well-formed search reply. "ja" with a name leads to the found row, "nein" to "Sin
// resultado", and another value to neither, as searchReplies_data() lays down.
QByteArray found(const QString &name, const QString &vorhanden = u"ja"_s)
{
    return AppRig::accepted(u"searchUser"_s, {{u"vorhanden"_s, vorhanden}, {u"searchName"_s, name}});
}

QByteArray addFriendReply(const QString &msg)
{
    return AppRig::accepted(u"addFriend"_s, {{u"msg"_s, msg}});
}
}

void TestSearchPlayer::init()
{
    _rig = std::make_unique<OpponentRig>();
}

void TestSearchPlayer::cleanup()
{
    _rig.reset();
}

// Builds the screen directly instead of walking there from the hub, and lets it come to rest
// before the caller measures or taps.
searchPlayer *TestSearchPlayer::open()
{
    if (!_rig->open())
        return nullptr;
    auto *screen = _rig->show<searchPlayer>();
    _rig->settleAll();
    return screen;
}

bool TestSearchPlayer::search(const QString &text)
{
    // Read before the tap, because the count includes earlier searches. After one search it is 1
    // and the wait below is for reply 2; a fixed 1 would be met at once by the old reply.
    const int before = _rig->repliesArrived(searchScript);
    input()->setText(text);
    if (!_rig->tap(u"searchBtn"_s))
        return false;
    // A dropped connection counts as an answer here as well;
    // searchTransportFailureKeepsTheResult() relies on that.
    const bool answered = _rig->waitForReply(searchScript, before + 1);
    _rig->settleAll();
    return answered;
}

bool TestSearchPlayer::searchFinds(const QString &name)
{
    _rig->server.reply(searchScript, found(name));
    // The text typed is in lower case while the reply carries `name` as given. A later request
    // with "mARTA" therefore shows that the name came from the reply. It also lets the own name be
    // found, since in its exact case it would not be sent.
    return search(name.toLower()) && _rig->driver->find(u"freundgefunden"_s);
}

void TestSearchPlayer::buildShowsTheSearchLineAndAsksNothing()
{
    searchPlayer *screen = open();
    QVERIFY(screen);
    OpponentRig &rig = *_rig;
    const qreal s = rig.s();
    QCOMPARE(rig.server.requestCount(searchScript), 0);
    QCOMPARE(rig.panels(), 0);

    ClipBitmap *back = rig.driver->find(u"backToMenuMC"_s);
    ClipBitmap *field = rig.driver->find(u"searchIp"_s);
    ClipBitmap *button = rig.driver->find(u"searchBtn"_s);
    QVERIFY(back && field && button);
    QCOMPARE(field->width(), rig.scaledWidth(u"searchIp"_s, 520));
    QCOMPARE(button->width(), rig.scaledWidth(u"searchBtn"_s, 520));
    // The field hangs below the back button and starts at its middle. With s = 2 and a back button
    // of 80 by 100, fieldY is 30 + 100 + 50 = 180 and the field's x is 30 + 40 = 70.
    const qreal fieldY = 15 * s + back->height() + 25 * s;
    QCOMPARE(field->scenePos(), QPointF(15 * s + back->width() / 2.0, fieldY));
    QCOMPARE(button->scenePos(), QPointF(field->scenePos().x() + field->width() + 8 * s, fieldY));
    QVERIFY(button->sceneBoundingRect().right() <= rig.W());

    NativeTextInput *shown = input();
    QVERIFY(shown);
    // The input is no clip, so the driver's find() is not the way to it: it belongs to the
    // screen's overlays, and its visibility has to be checked separately from the clips.
    QVERIFY(screen->overlays().textInputs().contains(shown));
    QVERIFY(shown->isVisible());
    QVERIFY(!shown->isReadOnly());
    QCOMPARE(shown->text(), QString());
    QCOMPARE(shown->maxLength(), 15);
    QCOMPARE(shown->returnKey(), NativeTextInput::ReturnKey::Search);
    const qreal unit = rig.W() / 520.0;
    // The input takes whole pixels, so the expected rectangle is rounded outwards in the same way:
    // a left edge of 84.5 becomes 84. The 310 by 46 area lies inside the field clip, 18 units
    // below its top.
    QCOMPARE(shown->geometry(), QRectF(30 * unit + back->width() / 2.0, fieldY + 18 * unit, 310 * unit, 46 * unit).toAlignedRect());
    rig.screenshot(u"searchPlayer-empty"_s);
}

void TestSearchPlayer::searchSendsTheTextAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    // 0 means a tap on the search button; another value is the key pressed inside the input.
    QTest::addColumn<int>("key");
    QTest::newRow("button") << u"Marta"_s << 0;
    QTest::newRow("return key") << u"marta g"_s << int(Qt::Key_Return);
    // The spaces at both ends must reach the server: the text is not trimmed.
    QTest::newRow("enter key") << u" Pepe "_s << int(Qt::Key_Enter);
    // An empty line is posted like other text, with an empty searchName.
    QTest::newRow("empty") << QString() << 0;
    // The comparison with the own name is case-sensitive, so "ana" goes out although "Ana" would
    // not.
    QTest::newRow("own name in other case") << u"ana"_s << 0;
}

void TestSearchPlayer::searchSendsTheTextAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QVERIFY(open());
    OpponentRig &rig = *_rig;
    rig.server.reply(searchScript, found(u"Marta"_s, u"nein"_s));
    // Given focus first, so that the check at the end can show that starting a search takes it
    // away.
    input()->setFocus();
    // Real key events instead of setText(), so the text passes through the input's own key
    // handling.
    QTest::keyClicks(input(), typed);
    const int clicks = rig.clicks();
    if (key)
        QTest::keyClick(input(), Qt::Key(key));
    else
        QVERIFY(rig.tap(u"searchBtn"_s));
    // The request is what matters here; the checks below do not wait for the reply.
    QVERIFY(rig.server.waitForRequest(searchScript));
    // The return and enter keys sound the same single click as the button.
    QCOMPARE(rig.clicks(), clicks + 1);
    QCOMPARE(rig.server.requests(searchScript).size(), 1);
    QCOMPARE(rig.server.lastRequest(searchScript).rawFields, OpponentRig::enciphered({{u"searchName"_s, typed}}));
    QCOMPARE(input()->text(), typed);
    QVERIFY(!input()->hasFocus());
}

void TestSearchPlayer::theOwnNameInExactCaseIsNotSearched()
{
    QVERIFY(open());
    OpponentRig &rig = *_rig;
    input()->setText(OpponentRig::own());
    const int clicks = rig.clicks();
    QVERIFY(rig.tap(u"searchBtn"_s));
    // The second way to start a search, which has to be stopped just like the button. Both still
    // click, hence the two clicks below.
    QTest::keyClick(input(), Qt::Key_Return);
    // Leaves time for a request sent by mistake to arrive before the count is read.
    rig.settle(100);
    QCOMPARE(rig.clicks(), clicks + 2);
    QCOMPARE(rig.server.requestCount(searchScript), 0);
    QCOMPARE(rig.panels(), 0);
    QVERIFY(input()->isVisible());
    QCOMPARE(input()->text(), OpponentRig::own());
}

void TestSearchPlayer::searchReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    // The row shows the name with its first letter in upper case and the rest in lower case, while
    // gefundenerSpieler() keeps it as replied. "luis MIGUEL" is shown as "Luis miguel", so the
    // second word gets no capital.
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("gefunden");
    QTest::addColumn<bool>("noResult");
    QTest::newRow("found, other case") << found(u"mARTA"_s) << u"Marta"_s << u"mARTA"_s << false;
    QTest::newRow("found, two words") << found(u"luis MIGUEL"_s) << u"Luis miguel"_s << u"luis MIGUEL"_s << false;
    QTest::newRow("nobody") << found(u"Marta"_s, u"nein"_s) << QString() << QString() << true;
    // "ja" without a name gives neither a row nor "Sin resultado": the empty line is an outcome of
    // its own.
    QTest::newRow("found without a name") << found(QString()) << QString() << QString() << false;
    QTest::newRow("found, name missing") << AppRig::accepted(u"searchUser"_s, {{u"vorhanden"_s, u"ja"_s}}) << QString() << QString() << false;
    QTest::newRow("other status") << found(u"Marta"_s, u"vielleicht"_s) << QString() << QString() << false;
    // Carries "ja" and a name, so a screen that ignored the success field would show the found row
    // and fail here.
    QTest::newRow("not a success") << AppRig::reply(u"searchUser"_s, QJsonArray{QJsonObject{{u"success"_s, u"false"_s}, {u"request"_s, u"searchUser"_s}, {u"vorhanden"_s, u"ja"_s}, {u"searchName"_s, u"Marta"_s}}})
                                   << QString() << QString() << false;
    // The array has the right key but its element names another request. With "nein" inside,
    // ignoring that field would bring up "Sin resultado". The next row is the reverse case, in
    // which the array itself has another key.
    QTest::newRow("other request") << AppRig::reply(u"searchUser"_s, QJsonArray{QJsonObject{{u"success"_s, u"true"_s}, {u"request"_s, u"getfriends"_s}, {u"vorhanden"_s, u"nein"_s}}})
                                   << QString() << QString() << false;
    QTest::newRow("other array") << AppRig::accepted(u"getfriends"_s, {{u"vorhanden"_s, u"ja"_s}, {u"searchName"_s, u"Marta"_s}}) << QString() << QString() << false;
    // A body that cannot be parsed ends the search silently; it does not open the error panel that
    // a dropped connection does.
    QTest::newRow("not json") << QByteArray("<html>busy</html>") << QString() << QString() << false;
}

void TestSearchPlayer::searchReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, shownName);
    QFETCH(QString, gefunden);
    QFETCH(bool, noResult);
    searchPlayer *screen = open();
    QVERIFY(screen);
    OpponentRig &rig = *_rig;
    const qreal s = rig.s();
    rig.server.reply(searchScript, body);
    QVERIFY(search(u"marta"_s));
    // Holds for all rows: whatever the body, the loading panel is gone and the input is back.
    QCOMPARE(rig.panels(), 0);
    QVERIFY(input()->isVisible());
    QCOMPARE(screen->gefundenerSpieler(), gefunden);
    ClipBitmap *field = rig.driver->find(u"searchIp"_s);
    // The found row and "Sin resultado" share this height, 45 * s below the field's lower edge.
    const qreal resultY = field->scenePos().y() + field->height() + 45 * s;

    ClipBitmap *name = rig.driver->find(u"freundgefunden"_s);
    ClipBitmap *add = rig.driver->find(u"addFriend"_s);
    ClipBitmap *play = rig.driver->find(u"playWith"_s);
    // The three clips of the row come and go together; one without the others would be a broken
    // row.
    QCOMPARE(name != nullptr, !shownName.isEmpty());
    QCOMPARE(add != nullptr, !shownName.isEmpty());
    QCOMPARE(play != nullptr, !shownName.isEmpty());
    if (name) {
        QCOMPARE(name->texts(), QStringList{shownName});
        QCOMPARE(name->width(), rig.scaledWidth(u"freundgefunden"_s, 430));
        QCOMPARE(name->scenePos(), QPointF(15 * s, resultY));
        // The row is laid out from left to right, each clip placed by the width of the one before.
        // With s = 2 and a name 200 wide, the name stands at 30 and the add button at 30 + 200 +
        // 16 = 246.
        QCOMPARE(add->scenePos(), QPointF(15 * s + name->width() + 8 * s, resultY));
        QCOMPARE(play->scenePos(), QPointF(add->scenePos().x() + add->width() + 8 * s, resultY));
        QCOMPARE(play->width(), rig.scaledWidth(u"playWith"_s, 430));
        QVERIFY(play->sceneBoundingRect().right() <= rig.W());
        QCOMPARE(add->height(), name->height());
        QCOMPARE(play->height(), name->height());
        rig.screenshot(u"searchPlayer-found"_s);
    }
    ClipBitmap *nobody = rig.driver->find(u"niemandGef"_s);
    QCOMPARE(nobody != nullptr, noResult);
    if (nobody) {
        QCOMPARE(nobody->texts(), QStringList{u"Sin resultado"_s});
        // Centred, unlike the found row, which starts at the left margin: 300 wide on a screen of
        // 800 gives x = 250.
        QCOMPARE(nobody->scenePos(), QPointF((rig.W() - nobody->width()) / 2.0, resultY));
        rig.screenshot(u"searchPlayer-noResult"_s);
    }
}

void TestSearchPlayer::aNewReplyReplacesTheResultOnlyWhenItArrives()
{
    searchPlayer *screen = open();
    QVERIFY(screen);
    OpponentRig &rig = *_rig;
    QVERIFY(searchFinds(u"Marta"_s));
    // The second search: the found row stays until its reply comes.
    rig.server.reply(searchScript, Answer::json(found(u"Luis"_s, u"nein"_s), 300));
    input()->setText(u"luis"_s);
    QVERIFY(rig.tap(u"searchBtn"_s));
    QVERIFY(rig.server.waitForRequest(searchScript));
    // The input is hidden while a search is under way, although the old row is still there.
    QVERIFY(!input()->isVisible());
    QVERIFY(rig.driver->find(u"freundgefunden"_s));
    // Number 2, because searchFinds() has already taken the first reply.
    QVERIFY(rig.waitForReply(searchScript, 2));
    rig.settleAll();
    QVERIFY(!rig.driver->find(u"freundgefunden"_s));
    QVERIFY(!rig.driver->find(u"addFriend"_s));
    QVERIFY(rig.driver->find(u"niemandGef"_s));
    // The name found before stays; nobody can reach it without its row.
    QCOMPARE(screen->gefundenerSpieler(), u"Marta"_s);
    // A third reply that matches nothing empties the line.
    rig.server.reply(searchScript, QByteArray("{}"));
    QVERIFY(search(u"x"_s));
    QVERIFY(!rig.driver->find(u"niemandGef"_s));
    QVERIFY(!rig.driver->find(u"freundgefunden"_s));
}

void TestSearchPlayer::searchTransportFailureKeepsTheResult()
{
    QVERIFY(open());
    OpponentRig &rig = *_rig;
    QVERIFY(searchFinds(u"Marta"_s));
    rig.server.reply(searchScript, Answer::drop());
    QVERIFY(search(u"luis"_s));
    QVERIFY(rig.driver->find(u"SendenError"_s));
    // One panel means the error has taken the place of the loading panel and does not lie on top
    // of it.
    QCOMPARE(rig.panels(), 1);
    QVERIFY(!input()->isVisible());
    rig.screenshot(u"searchPlayer-connectionError"_s);
    QVERIFY(rig.tap(u"exitBtn"_s));
    QCOMPARE(rig.panels(), 0);
    QVERIFY(input()->isVisible());
    // The row is replaced when a reply arrives, and a lost connection brings none.
    QVERIFY(rig.driver->find(u"freundgefunden"_s));
    // One post per search: the dropped one is not sent again.
    QCOMPARE(rig.server.requestCount(searchScript), 2);
}

void TestSearchPlayer::challengeShowsTheTextOfItsCode_data()
{
    QTest::addColumn<QByteArray>("body");
    // An empty clip means the reply must pass without a message.
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("text");
    // Both the name and the play button send the challenge; the rows take turns so that both are
    // tapped.
    QTest::addColumn<QString>("control");
    QTest::newRow("bo") << OpponentRig::reqGame(u"bo"_s) << u"errorMsg"_s << u"Partida ya en curso"_s << u"playWith"_s;
    QTest::newRow("ihzvs") << OpponentRig::reqGame(u"ihzvs"_s) << u"errorMsg"_s << u"¡Tienes demasiados juegos en curso / solicitudes pendientes!"_s << u"freundgefunden"_s;
    QTest::newRow("ghzvs") << OpponentRig::reqGame(u"ghzvs"_s) << u"errorMsg"_s << u"¡Tu adversari@ tiene demasiadas partidas en curso!"_s << u"playWith"_s;
    QTest::newRow("abb") << OpponentRig::reqGame(u"abb"_s) << u"errorMsg"_s << u"¡Solicitud ya existe!"_s << u"freundgefunden"_s;
    QTest::newRow("erstellt") << OpponentRig::reqGame(u"erstellt"_s) << u"successMsg"_s << u"¡Solicitud enviada!"_s << u"playWith"_s;
    QTest::newRow("other code") << OpponentRig::reqGame(u"xyz"_s) << QString() << QString() << u"playWith"_s;
    // The second argument of reqGame() is the success field and the third the request name. Even
    // "erstellt" counts for nothing unless both fit.
    QTest::newRow("not a success") << OpponentRig::reqGame(u"erstellt"_s, u"false"_s) << QString() << QString() << u"playWith"_s;
    QTest::newRow("other request") << OpponentRig::reqGame(u"erstellt"_s, u"true"_s, u"searchUser"_s) << QString() << QString() << u"playWith"_s;
}

void TestSearchPlayer::challengeShowsTheTextOfItsCode()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, clip);
    QFETCH(QString, text);
    QFETCH(QString, control);
    QVERIFY(open());
    OpponentRig &rig = *_rig;
    QVERIFY(searchFinds(u"mARTA"_s));
    rig.server.reply(challengeScript, body);
    const int clicks = rig.clicks();
    QVERIFY(rig.tap(control));
    QVERIFY(rig.waitForReply(challengeScript));
    rig.settleAll();
    QCOMPARE(rig.clicks(), clicks + 1);
    // The opponent goes out as the search reply spelled it, "mARTA": neither the "marta" typed nor
    // the "Marta" shown.
    QCOMPARE(rig.server.lastRequest(challengeScript).rawFields,
        OpponentRig::enciphered({{u"gegner"_s, u"mARTA"_s}, {u"ich"_s, OpponentRig::own()}}));
    // No message, so there is nothing to close: the input must be back already.
    if (clip.isEmpty()) {
        QCOMPARE(rig.panels(), 0);
        QVERIFY(input()->isVisible());
        QVERIFY(!rig.driver->find(u"errorMsg"_s) && !rig.driver->find(u"successMsg"_s));
        return;
    }
    QCOMPARE(rig.textsOf(clip), QStringList{text});
    QCOMPARE(rig.driver->find(clip)->width(), rig.scaledWidth(clip, 620));
    QCOMPARE(rig.panels(), 1);
    // The input stays hidden as long as the message is open; closing it with exitBtn brings it
    // back.
    QVERIFY(!input()->isVisible());
    rig.screenshot(u"searchPlayer-challenge-"_s + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(rig.tap(u"exitBtn"_s));
    QCOMPARE(rig.clicks(), clicks + 2);
    QCOMPARE(rig.panels(), 0);
    QVERIFY(input()->isVisible());
    // The found row stays and challenges again.
    QVERIFY(rig.tap(u"playWith"_s));
    QVERIFY(rig.waitForReply(challengeScript, 2));
    QCOMPARE(rig.server.requestCount(challengeScript), 2);
}

void TestSearchPlayer::createdClearsTheFoundNameExactly()
{
    QVERIFY(open());
    OpponentRig &rig = *_rig;
    // Three names that differ in case alone, so a comparison that ignored case would clear too
    // much and fail at the end.
    for (const QString &name : {u"mARTA"_s, u"marta"_s, u"Marta"_s})
        rig.storeResults(name);
    QVERIFY(searchFinds(u"mARTA"_s));
    // A refusal comes first: the stored results must survive it and go with "erstellt".
    rig.server.reply(challengeScript, OpponentRig::reqGame(u"abb"_s));
    QVERIFY(rig.tap(u"playWith"_s));
    QVERIFY(rig.waitForReply(challengeScript));
    QCOMPARE(rig.storedRounds(u"mARTA"_s), u"13"_s);
    rig.settleAll();
    QVERIFY(rig.tap(u"exitBtn"_s));
    rig.server.reply(challengeScript, OpponentRig::reqGame(u"erstellt"_s));
    QVERIFY(rig.tap(u"playWith"_s));
    QVERIFY(rig.waitForReply(challengeScript, 2));
    QCOMPARE(rig.storedRounds(u"mARTA"_s), QString());
    QCOMPARE(rig.storedRounds(u"marta"_s), u"13"_s);
    QCOMPARE(rig.storedRounds(u"Marta"_s), u"13"_s);
}

void TestSearchPlayer::lateCreatedAfterLeavingStillClears()
{
    QVERIFY(open());
    OpponentRig &rig = *_rig;
    rig.storeResults(u"Marta"_s);
    QVERIFY(searchFinds(u"Marta"_s));
    QVERIFY(rig.challengeAnsweredAfterLeaving(rig.driver->find(u"playWith"_s)));
    // Clearing is tied to the reply and not to the screen, so the results go even though no
    // message can be shown any more.
    QCOMPARE(rig.storedRounds(u"Marta"_s), QString());
}

void TestSearchPlayer::addFriendGivesTheInputBackWhenItEnds_data()
{
    QTest::addColumn<Answer>("answer");
    // An empty clip means no panel is expected. A clip with an empty text means the panel is
    // expected but its text is not compared.
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("text");
    QTest::newRow("friends now") << Answer::json(addFriendReply(u"erfolgreich"_s)) << u"successMsg"_s << u"Amig@ de Marta"_s;
    QTest::newRow("friends already") << Answer::json(addFriendReply(u"af"_s)) << u"errorMsg"_s << u"Ya son amig@s"_s;
    QTest::newRow("other code") << Answer::json(addFriendReply(u"xyz"_s)) << QString() << QString();
    QTest::newRow("transport failure") << Answer::drop() << u"SendenError"_s << QString();
}

void TestSearchPlayer::addFriendGivesTheInputBackWhenItEnds()
{
    QFETCH(Answer, answer);
    QFETCH(QString, clip);
    QFETCH(QString, text);
    QVERIFY(open());
    OpponentRig &rig = *_rig;
    QVERIFY(searchFinds(u"mARTA"_s));
    // Some text has to be there, or the check that the overlay empties the input would prove
    // nothing.
    input()->setText(u"marta"_s);
    // QFETCH made a local copy, so the row's data stays as it was. The delay leaves time to look
    // at the screen while the request is pending.
    answer.delayMs = 200;
    rig.server.reply(friendScript, answer);
    QVERIFY(rig.tap(u"addFriend"_s));
    // Under the overlay's loading panel: empty, read-only and hidden.
    QVERIFY(rig.server.waitForRequest(friendScript));
    QCOMPARE(rig.server.lastRequest(friendScript).rawFields,
        OpponentRig::enciphered({{u"username"_s, OpponentRig::own()}, {u"friendUn"_s, u"mARTA"_s}}));
    QCOMPARE(input()->text(), QString());
    QVERIFY(input()->isReadOnly());
    QVERIFY(!input()->isVisible());
    QCOMPARE(rig.panels(), 1);
    QVERIFY(rig.waitForReply(friendScript));
    rig.settleAll();
    if (clip.isEmpty()) {
        // No panel to close: the input is given back at once.
        QCOMPARE(rig.panels(), 0);
    } else {
        if (!text.isEmpty())
            QCOMPARE(rig.textsOf(clip), QStringList{text});
        QVERIFY(rig.driver->find(clip));
        // The reply alone does not give the input back; it stays hidden and read-only until the
        // message is closed.
        QVERIFY(!input()->isVisible());
        QVERIFY(input()->isReadOnly());
        rig.screenshot(u"searchPlayer-addFriend-"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
        QVERIFY(rig.tap(u"exitBtn"_s));
        QCOMPARE(rig.panels(), 0);
    }
    QVERIFY(input()->isVisible());
    QVERIFY(!input()->isReadOnly());
    // The input comes back empty: the "marta" from before is not restored.
    QCOMPARE(input()->text(), QString());
}

void TestSearchPlayer::addFriendWithTheOwnNameLeavesTheInputAlone()
{
    searchPlayer *screen = open();
    QVERIFY(screen);
    OpponentRig &rig = *_rig;
    QVERIFY(searchFinds(OpponentRig::own()));
    // A marker: had the overlay taken over the input, this text would have been emptied.
    input()->setText(u"ana"_s);
    QVERIFY(rig.tap(u"addFriend"_s));
    rig.settle(200);
    QCOMPARE(rig.server.requestCount(friendScript), 0);
    QCOMPARE(rig.panels(), 0);
    QCOMPARE(input()->text(), u"ana"_s);
    QVERIFY(!input()->isReadOnly());
    QVERIFY(input()->isVisible());
}

void TestSearchPlayer::backLeadsToTheHubInEveryState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("key");
    // The BackButton wherever no panel covers it, the back key in every state.
    for (const char *state : {"idle", "result"}) {
        // The _ba suffix makes this a byte-array concatenation, since two plain character pointers
        // cannot be added.
        QTest::newRow((state + " button"_ba).constData()) << QString::fromLatin1(state) << false;
        QTest::newRow((state + " key"_ba).constData()) << QString::fromLatin1(state) << true;
    }
    QTest::newRow("connection error key") << u"connection error"_s << true;
    QTest::newRow("message key") << u"message"_s << true;
    QTest::newRow("searching key") << u"searching"_s << true;
    QTest::newRow("challenging key") << u"challenging"_s << true;
    QTest::newRow("add-friend overlay key") << u"add-friend"_s << true;
}

void TestSearchPlayer::backLeadsToTheHubInEveryState()
{
    QFETCH(QString, state);
    QFETCH(bool, key);
    searchPlayer *screen = open();
    QVERIFY(screen);
    OpponentRig &rig = *_rig;
    // Taken while the screen is current. The QPointer turns null when the input is destroyed,
    // which the last check waits for.
    QPointer<NativeTextInput> shown = input();
    // The remaining states start from a found row, because playWith and addFriend exist just
    // there.
    if (state != u"idle"_s && state != u"searching"_s)
        QVERIFY(searchFinds(u"Marta"_s));
    if (state == u"searching"_s) {
        // A reply that never comes keeps the loading panel open while back is pressed.
        rig.server.reply(searchScript, Answer::hang());
        input()->setText(u"marta"_s);
        QVERIFY(rig.tap(u"searchBtn"_s));
        QVERIFY(rig.server.waitForRequest(searchScript));
    } else if (state == u"connection error"_s) {
        // The error panel is reached through a challenge, so the found row still lies beneath it.
        rig.server.reply(challengeScript, Answer::drop());
        QVERIFY(rig.tap(u"playWith"_s));
        QVERIFY(rig.waitForReply(challengeScript));
    } else if (state == u"message"_s) {
        rig.server.reply(challengeScript, OpponentRig::reqGame(u"bo"_s));
        QVERIFY(rig.tap(u"playWith"_s));
        QVERIFY(rig.waitForReply(challengeScript));
    } else if (state == u"challenging"_s) {
        rig.server.reply(challengeScript, Answer::hang());
        QVERIFY(rig.tap(u"playWith"_s));
        QVERIFY(rig.server.waitForRequest(challengeScript));
    } else if (state == u"add-friend"_s) {
        rig.server.reply(friendScript, addFriendReply(u"af"_s));
        QVERIFY(rig.tap(u"addFriend"_s));
        QVERIFY(rig.waitForReply(friendScript));
    }
    rig.settleAll();
    const bool covered = rig.panels() > 0;
    // Confirms that the setup has reached its state: a panel is open in all of them but "idle" and
    // "result".
    QCOMPARE(covered, state != u"idle"_s && state != u"result"_s);
    const int clicks = rig.clicks();
    if (key) {
        rig.pressBack();
    } else {
        QVERIFY(rig.tap(u"backToMenuMC"_s));
    }
    QVERIFY(rig.onHub());
    // One click for the button and for the key alike, also when a panel was open.
    QCOMPARE(rig.clicks(), clicks + 1);
    QVERIFY(!rig.currentAs<searchPlayer>());
    // The input may live a little longer than its screen but must not be seen over the hub. The
    // short wait below lets the event loop finish its deletion.
    QVERIFY(!shown || !shown->isVisible());
    rig.settle(10);
    QVERIFY(shown.isNull());
}

void TestSearchPlayer::lateReplyAfterLeavingShowsNothing_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<Answer>("answer");
    // The delays in these rows hold the answer back until the back key has been pressed.
    QTest::newRow("search") << searchScript << Answer::json(found(u"Marta"_s), 300);
    QTest::newRow("search failure") << searchScript << Answer::drop(150);
    QTest::newRow("add friend") << friendScript << Answer::json(addFriendReply(u"erfolgreich"_s), 300);
    QTest::newRow("add friend failure") << friendScript << Answer::drop(150);
}

void TestSearchPlayer::lateReplyAfterLeavingShowsNothing()
{
    QFETCH(QString, script);
    QFETCH(Answer, answer);
    QVERIFY(open());
    OpponentRig &rig = *_rig;
    // The add button needs a found row. That search counts for another script, so the friend reply
    // awaited below is still the first of its kind.
    if (script == friendScript)
        QVERIFY(searchFinds(u"Marta"_s));
    rig.server.reply(script, answer);
    input()->setText(u"marta"_s);
    QVERIFY(rig.tap(script == friendScript ? u"addFriend"_s : u"searchBtn"_s));
    QVERIFY(rig.server.waitForRequest(script));
    rig.pressBack();
    QVERIFY(rig.onHub());
    // The answer has to arrive before the checks; otherwise an empty hub would prove nothing.
    QVERIFY(rig.waitForReply(script));
    rig.settleAll();
    QVERIFY(rig.onHub());
    QCOMPARE(rig.panels(), 0);
    // The filter catches errorMsg and successMsg in one go.
    QCOMPARE(rig.driver->shownClips().filter(u"Msg"_s), QStringList());
    QVERIFY(!rig.driver->find(u"freundgefunden"_s));
    QVERIFY(!rig.driver->find(u"SendenError"_s));
}

// The class is declared in a .cpp file, so its moc output has to be included below.
QTEST_MAIN(TestSearchPlayer)
#include "tst_searchplayer.moc"
