/*
 * Runs the two friend list screens against a scripted server and a fake social network, and checks
 * the requests they send, the rows they show and the panels they raise. A test scripts the answers
 * first, because showing a screen already starts its requests, then waits for the reply, lets the
 * rig settle and reads the items on the screen. Tests that hold for both screens take a kind
 * column, from which the script name and the reply's array name follow. The rig is new for each
 * data row, so replies and counts start afresh.
 */
#include "OpponentRig.h"

#include "game/DeleteTheFriend.h"
#include "game/FBfriendObjClass.h"
#include "game/ManageFBfriends.h"
#include "game/ManageFriends.h"
#include "game/PlayFBfriend.h"
#include "kit/ClipBitmap.h"
#include "kit/Layer.h"
#include "kit/ListScroller.h"
#include "support/FakeShareSheet.h"
#include "support/FakeSocialNetwork.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The friends list and the social-network friends list: the list reply and its codes, the
// rows of the friend pair list, the challenge of a row, the deletion of a friend added in the
// game, the social network's two answers, and the way back in every state.
class TestFriendsLists final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void friendsListAsksWithTheOwnName();
    void socialListAsksWithTheNetworksAnswers_data();
    void socialListAsksWithTheNetworksAnswers();
    void listReplyCodes_data();
    void listReplyCodes();
    void theInvitationShares();

    void rowsOfTheFriendPairList_data();
    void rowsOfTheFriendPairList();
    void socialListMakesEveryPairASocialRow();
    void aPlainFriendsRowFitsTheWidth_data();
    void aPlainFriendsRowFitsTheWidth();

    void challengeShowsTheTextOfItsCode_data();
    void challengeShowsTheTextOfItsCode();
    void createdClearsBothSpellings_data();
    void createdClearsBothSpellings();
    void lateCreatedAfterLeavingStillClears_data();
    void lateCreatedAfterLeavingStillClears();

    void deletionHidesTheButtonAndShowsTheNotice_data();
    void deletionHidesTheButtonAndShowsTheNotice();
    void deletionFailureShowsTheErrorOverTheNotice();
    void closingOneRequestsErrorKeepsTheOthersReply();

    void socialNetworkFailures_data();
    void socialNetworkFailures();
    void answersOfOtherScreensAreIgnored();
    void awaitingTheFriendsShowsTheBackButtonAlone();
    void leavingReleasesTheRegistrations();

    void backLeadsToTheHubInEveryState_data();
    void backLeadsToTheHubInEveryState();
    void lateListReplyAfterLeavingShowsNothing_data();
    void lateListReplyAfterLeavingShowsNothing();

private:
    // Left unscoped so that a kind converts to int by itself, the type in which it travels through
    // the data columns.
    enum Kind { Friends, Social };
    static QString script(int kind) { return kind == Friends ? u"getFriends.php"_s : u"getFBfriends.php"_s; }
    static QString array(int kind) { return kind == Friends ? u"getfriends"_s : u"getfbfriends"_s; }
    static void addKinds(const char *name, const std::function<void(QTestData &)> &columns);

    // Reaches through the rig, so it may be called only between init() and cleanup().
    FakeSocialNetwork &social() const { return *_rig->test->social(); }
    // The default ids 11 and 12 are the ones answersOfOtherScreensAreIgnored() later expects to
    // find in the request.
    void scriptNetwork(const QStringList &friendIds = {u"11"_s, u"12"_s}) const;
    // Shows the list of `kind` with `answer` from the server; waits for it when it is due.
    FriendsListScreen *open(int kind, const Answer &answer, bool wait = true);
    // The friends come as a flat list of pairs, user name then display name: marta, marker,
    // LuisMi, Luis Miguel makes two rows.
    FriendsListScreen *openWithFriends(int kind, const QStringList &friends);
    Layer *content() const;
    // This and the two lookups below read the screen anew at each call, so an index counts what is
    // shown at that moment. After a deletion, the delete button at 0 belongs to another friend.
    QList<FBfriendObjClass *> names() const { return _rig->shownItems<FBfriendObjClass>(); }
    QList<PlayFBfriend *> plays() const { return _rig->shownItems<PlayFBfriend>(); }
    QList<DeleteTheFriend *> deletes() const { return _rig->shownItems<DeleteTheFriend>(); }

    std::unique_ptr<OpponentRig> _rig;
};

namespace {
const QString challengeScript = u"requestGame.php"_s;
const QString deleteScript = u"deleteFriend.php"_s;
// A pair whose second entry is exactly this text makes a plain row with a delete button on the
// friends list. The social list gives it no special meaning and shows it as a display name.
const QString marker = u"1nz4f61snfbf"_s;

// Builds the network's usual answer: ids 11 and 12 give {"data":[{"id":"11"},{"id":"12"}]}, and an
// empty list gives {"data":[]}.
QByteArray graph(const QStringList &ids)
{
    QJsonArray data;
    for (const QString &id : ids)
        data.append(QJsonObject{{u"id"_s, id}});
    return QJsonDocument(QJsonObject{{u"data"_s, data}}).toJson(QJsonDocument::Compact);
}
}

void TestFriendsLists::init()
{
    // Qt Test calls this before each data row as well as before each plain test. Should opening
    // fail, the test itself is not run, so the tests can use the rig without checking it.
    _rig = std::make_unique<OpponentRig>();
    QVERIFY(_rig->open());
}

void TestFriendsLists::cleanup()
{
    // Runs after a failed check too, so a test that stops halfway does not hand its screen or its
    // pending replies to the next one.
    _rig.reset();
}

// Adds one row for each screen and writes the kind as its first value. A data function must
// therefore add the kind column before its others, and the callback streams the remaining values
// in column order.
void TestFriendsLists::addKinds(const char *name, const std::function<void(QTestData &)> &columns)
{
    columns(QTest::newRow((u"friends: "_s + QString::fromLatin1(name)).toLatin1().constData()) << int(Friends));
    columns(QTest::newRow((u"social: "_s + QString::fromLatin1(name)).toLatin1().constData()) << int(Social));
}

void TestFriendsLists::scriptNetwork(const QStringList &friendIds) const
{
    // Both answers have to be in place before the screen is shown: it asks for the profile at once
    // and for the friends as soon as the profile is there.
    social().scriptGraph(u"me"_s, R"({"id":"100","name":"Ana García"})");
    social().scriptGraph(u"me/friends"_s, graph(friendIds));
}

// Returns null when the awaited reply does not come, which callers turn into a failure with
// QVERIFY. Pass false for wait when the reply hangs or is meant to arrive after the screen is
// left; waiting would then fail the test or spoil its order of events.
FriendsListScreen *TestFriendsLists::open(int kind, const Answer &answer, bool wait)
{
    _rig->server.reply(script(kind), answer);
    FriendsListScreen *screen = nullptr;
    if (kind == Friends) {
        screen = _rig->show<ManageFriends>();
    } else {
        scriptNetwork();
        screen = _rig->show<ManageFBfriends>();
    }
    if (wait && !_rig->waitForReply(script(kind)))
        return nullptr;
    _rig->settleAll();
    return screen;
}

FriendsListScreen *TestFriendsLists::openWithFriends(int kind, const QStringList &friends)
{
    return open(kind, Answer::json(OpponentRig::friendsReply(array(kind), u"ff"_s, friends)));
}

Layer *TestFriendsLists::content() const
{
    // Gives null when the current screen is not a list, for instance after going back to the hub,
    // so use it only while a list is shown.
    auto *screen = qobject_cast<ListScreen *>(_rig->current());
    return screen ? screen->allSprite() : nullptr;
}

void TestFriendsLists::friendsListAsksWithTheOwnName()
{
    QVERIFY(open(Friends, Answer::json(OpponentRig::friendsReply(u"getfriends"_s, u"kfg"_s))));
    QCOMPARE(_rig->server.requestCount(u"getFriends.php"_s), 1);
    QCOMPARE(_rig->server.lastRequest(u"getFriends.php"_s).rawFields, OpponentRig::enciphered({{u"username"_s, OpponentRig::own()}}));
    // The plain friends list has to work without the social network, so not a single path may have
    // been requested there.
    QCOMPARE(social().requestedPaths(), QStringList());
}

void TestFriendsLists::socialListAsksWithTheNetworksAnswers_data()
{
    QTest::addColumn<QByteArray>("friendsBody");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("sent");
    // The last column is the exact text of the friends field: a compact JSON array of strings,
    // which is [] and not missing when there are no friends.
    QTest::newRow("two friends") << graph({u"11"_s, u"12"_s}) << QStringList{u"11"_s, u"12"_s} << uR"(["11","12"])"_s;
    QTest::newRow("no friends") << graph({}) << QStringList() << u"[]"_s;
    // The friends may also come as a bare array without the data object. The number 31 is sent as
    // the string "31", and the entry without an id is left out, so three entries give two ids.
    QTest::newRow("plain list, numeric ids") << QByteArray(R"([{"id":31},{"id":"7"},{"name":"no id"}])") << QStringList{u"31"_s, u"7"_s} << uR"(["31","7"])"_s;
}

void TestFriendsLists::socialListAsksWithTheNetworksAnswers()
{
    QFETCH(QByteArray, friendsBody);
    QFETCH(QStringList, ids);
    QFETCH(QString, sent);
    OpponentRig &rig = *_rig;
    rig.server.reply(u"getFBfriends.php"_s, OpponentRig::friendsReply(u"getfbfriends"_s, u"kfg"_s));
    // The profile arrives as an array of two here; the first entry counts, so the identity is 100
    // and not 5.
    social().scriptGraph(u"me"_s, R"([{"id":"100","name":"Ana García"},{"id":"5"}])");
    social().scriptGraph(u"me/friends"_s, friendsBody);
    auto *screen = rig.show<ManageFBfriends>();
    QVERIFY(rig.waitForReply(u"getFBfriends.php"_s));
    rig.settleAll();
    QCOMPARE(social().requestedPaths(), (QStringList{u"me"_s, u"me/friends"_s}));
    // The screen relies on the session that is there and must not start a sign-in by itself.
    QCOMPARE(social().callCount(u"signIn"_s), 0);
    QCOMPARE(screen->myProfile(), u"100"_s);
    QCOMPARE(screen->friendsArr(), ids);
    const RecordedRequest request = rig.server.lastRequest(u"getFBfriends.php"_s);
    QList<QPair<QString, QString>> expected = OpponentRig::enciphered({{u"identity"_s, u"100"_s}, {u"username"_s, OpponentRig::own()}});
    // The ids follow the two enciphered fields as plain text. The comparison covers the order of
    // the fields too, so a swap would fail as surely as a wrong value.
    expected.append({u"friends"_s, sent});
    QCOMPARE(request.rawFields, expected);
    QCOMPARE(rig.server.requestCount(u"getFBfriends.php"_s), 1);
}

void TestFriendsLists::listReplyCodes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caseName");
    // Eight cases for two screens make sixteen rows. The name of a case is also what
    // listReplyCodes() branches on, so renaming one here without the other would send it into the
    // last branch there.
    for (const char *name : {"nv", "kfg", "ff without friends", "other code", "not a success", "other request", "not json", "no array"}) {
        addKinds(name, [name](QTestData &row) { row << QString::fromLatin1(name); });
    }
}

// Only two codes put anything under the back button: nv the error, kfg the notice with the
// invitation. Every other reply, broken ones included, has to leave the list empty without a
// panel.
void TestFriendsLists::listReplyCodes()
{
    QFETCH(int, kind);
    QFETCH(QString, caseName);
    const QString name = array(kind);
    QByteArray body;
    // For these two the name of the case is the code itself, so it goes straight into the reply.
    if (caseName == u"nv"_s || caseName == u"kfg"_s)
        body = OpponentRig::friendsReply(name, caseName);
    else if (caseName == u"ff without friends"_s)
        body = OpponentRig::friendsReply(name, u"ff"_s);
    else if (caseName == u"other code"_s)
        body = OpponentRig::friendsReply(name, u"xx"_s, {u"marta"_s, marker});
    else if (caseName == u"not a success"_s)
        body = AppRig::reply(name, QJsonArray{QJsonObject{{u"success"_s, u"false"_s}, {u"request"_s, name}, {u"msg"_s, u"nv"_s}}});
    else if (caseName == u"other request"_s)
        body = AppRig::reply(name, QJsonArray{QJsonObject{{u"success"_s, u"true"_s}, {u"request"_s, u"reqGame"_s}, {u"msg"_s, u"nv"_s}}});
    else if (caseName == u"not json"_s)
        body = "<html>500</html>";
    else
        body = OpponentRig::friendsReply(kind == Friends ? u"getfbfriends"_s : u"getfriends"_s, u"nv"_s);
    // The last branch above answers with the array of the other list. Its code nv would show an
    // error if the screen did not look for its own array name.
    FriendsListScreen *screen = open(kind, Answer::json(body));
    QVERIFY(screen);
    OpponentRig &rig = *_rig;
    const qreal s = rig.s();
    // The messages of the list reply are part of the scrolling content, unlike those of a
    // challenge or a deletion, which are panels over it.
    QCOMPARE(rig.panels(), 0);
    ClipBitmap *back = rig.driver->find(u"backToMenuMC"_s);
    QVERIFY(back);
    QCOMPARE(back->scenePos(), QPointF(15 * s, 15 * s));
    // The first thing below the back button starts here: a margin of 15 units, the button's
    // height, and 15 units more, with s as the scale from units to pixels.
    const qreal top = 15 * s + back->height() + 15 * s;
    ClipBitmap *error = rig.driver->find(u"errorMsg"_s);
    ClipBitmap *nobody = rig.driver->find(u"niemandGef"_s);
    ClipBitmap *invite = rig.driver->find(u"finvite"_s);
    // Comparing presence with the case name checks both directions at once: the clip must be there
    // for its own code and must be missing for all the others.
    QCOMPARE(error != nullptr, caseName == u"nv"_s);
    QCOMPARE(nobody != nullptr, caseName == u"kfg"_s);
    QCOMPARE(invite != nullptr, caseName == u"kfg"_s);
    QVERIFY(names().isEmpty() && plays().isEmpty());
    if (error) {
        QCOMPARE(error->texts(), QStringList{u"¡Vaya! Se ha producido un error."_s});
        QCOMPARE(error->width(), rig.scaledWidth(u"errorMsg"_s, 550));
        QCOMPARE(error->scenePos(), QPointF((rig.W() - error->width()) / 2.0, top));
        QCOMPARE(error->parentItem(), content());
    }
    if (nobody) {
        QCOMPARE(nobody->texts(), QStringList{u"Sin resultado"_s});
        QCOMPARE(nobody->width(), rig.scaledWidth(u"niemandGef"_s, 430));
        QCOMPARE(nobody->scenePos(), QPointF((rig.W() - nobody->width()) / 2.0, top));
        QCOMPARE(invite->texts(), QStringList{u"Invitar a amig@s"_s});
        QCOMPARE(invite->width(), rig.scaledWidth(u"finvite"_s, 330));
        // The invitation hangs from the notice's lower edge, 55 units below it, so it moves along
        // if the notice changes its height.
        QCOMPARE(invite->scenePos(), QPointF((rig.W() - invite->width()) / 2.0, top + nobody->height() + 55 * s));
    }
    if (error || nobody)
        rig.screenshot(u"friendsList-"_s + (kind == Friends ? u"friends-"_s : u"social-"_s) + caseName);
    // The scroller lies over the content whatever the reply said.
    QVERIFY(screen->controls().scroller());
    QCOMPARE(screen->controls().scroller()->content(), content());
    QCOMPARE(back->parentItem(), content());
}

void TestFriendsLists::theInvitationShares()
{
    QVERIFY(open(Friends, Answer::json(OpponentRig::friendsReply(u"getfriends"_s, u"kfg"_s))));
    OpponentRig &rig = *_rig;
    const int clicks = rig.clicks();
    QVERIFY(rig.tap(u"finvite"_s));
    QCOMPARE(rig.clicks(), clicks + 1);
    const QList<FakeShareSheet::Share> &shares = rig.test->share()->shares();
    QCOMPARE(shares.size(), 1);
    // Just the ending is checked, as that is where the user's own name stands; the wording before
    // it may change freely.
    QVERIFY(shares.first().text.endsWith(u"mi nombre de usuario: Ana."_s));
    QCOMPARE(rig.panels(), 0);
    QVERIFY(rig.currentAs<ManageFriends>());
}

void TestFriendsLists::rowsOfTheFriendPairList_data()
{
    QTest::addColumn<QStringList>("friends");
    // Per row: "user name|clip|texts joined by /|delete button".
    QTest::addColumn<QStringList>("rows");
    // The second entry decides the kind of row: the marker gives a plain friend with a delete
    // button, anything else a social friend without one.
    QTest::newRow("plain") << QStringList{u"marta"_s, marker} << QStringList{u"marta|normalFriend|marta|delete"_s};
    QTest::newRow("social") << QStringList{u"Luis"_s, u"Luis Pérez"_s} << QStringList{u"Luis|fbfr|Luis Pérez/Luis|"_s};
    // An empty display name still makes a social row; the slash with nothing before it shows that
    // the first text is empty, not missing.
    QTest::newRow("empty display name") << QStringList{u"luis"_s, QString()} << QStringList{u"luis|fbfr|/luis|"_s};
    // Three entries are one and a half pairs. The leftover pepe is kept as a social friend with an
    // empty display name instead of being dropped.
    QTest::newRow("odd list") << QStringList{u"marta"_s, marker, u"pepe"_s} << QStringList{u"marta|normalFriend|marta|delete"_s, u"pepe|fbfr|/pepe|"_s};
    // Duplicates are not merged: each pair gets its own row and its own delete button.
    QTest::newRow("same name twice") << QStringList{u"marta"_s, marker, u"marta"_s, marker}
                                     << QStringList{u"marta|normalFriend|marta|delete"_s, u"marta|normalFriend|marta|delete"_s};
    // The marker is compared with its exact case, so in capitals it is an ordinary display name.
    QTest::newRow("marker in other case") << QStringList{u"eva"_s, u"1NZ4F61SNFBF"_s} << QStringList{u"eva|fbfr|1NZ4F61SNFBF/eva|"_s};
    QStringList ten;
    QStringList tenRows;
    const QStringList names = {u"marta"_s, u"LuisMi"_s, u"pepe_22"_s, u"Carmen"_s, u"álvaro"_s, u"nuria"_s, u"Jorge"_s, u"lucia.r"_s, u"Toni"_s, u"bea"_s};
    for (qsizetype k = 0; k < names.size(); ++k) {
        // Makes rows 1, 4 and 7 social and the other seven plain, so both kinds follow each other
        // in either order.
        const bool plain = k % 3 != 1;
        const QString display = u"%1 de Facebook"_s.arg(names.at(k));
        ten << names.at(k) << (plain ? marker : display);
        tenRows << (plain ? names.at(k) + u"|normalFriend|"_s + names.at(k) + u"|delete"_s : names.at(k) + u"|fbfr|"_s + display + u"/"_s + names.at(k) + u"|"_s);
    }
    QTest::newRow("ten mixed") << ten << tenRows;
}

void TestFriendsLists::rowsOfTheFriendPairList()
{
    QFETCH(QStringList, friends);
    QFETCH(QStringList, rows);
    QVERIFY(openWithFriends(Friends, friends));
    OpponentRig &rig = *_rig;
    const qreal s = rig.s();
    const qreal top = 15 * s + rig.scaledHeight(u"backToMenuMC"_s, 320) + 15 * s;
    const QList<FBfriendObjClass *> shownNames = names();
    const QList<PlayFBfriend *> shownPlays = plays();
    // There are fewer delete buttons than rows, so they cannot be indexed by row. Each plain row
    // takes the first one left, and the list must be empty after the loop; a button left over
    // would belong to a row that should have none.
    QList<DeleteTheFriend *> shownDeletes = deletes();
    QCOMPARE(shownNames.size(), rows.size());
    QCOMPARE(shownPlays.size(), rows.size());
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const QStringList expected = rows.at(k).split(u'|');
        FBfriendObjClass *name = shownNames.at(k);
        PlayFBfriend *play = shownPlays.at(k);
        const QString clipName = expected.at(1);
        QCOMPARE(name->un(), expected.at(0));
        QCOMPARE(play->un(), expected.at(0));
        QCOMPARE(name->picture()->clipName(), clipName);
        QCOMPARE(name->picture()->texts().join(u'/'), expected.at(2));
        QCOMPARE(name->picture()->width(), rig.scaledWidth(clipName, 450));
        QCOMPARE(play->picture()->width(), rig.scaledWidth(u"playWith"_s, 450));
        // Row k by the RowList rule, each control by its own height.
        QCOMPARE(name->scenePos(), QPointF(15 * s, top + k * (rig.scaledHeight(clipName, 450) + 15 * s)));
        // Each column steps by its own control's height plus the gap. If two controls differed by
        // one pixel, row 9 would be nine pixels askew, which is why aPlainFriendsRowFitsTheWidth()
        // insists on equal heights.
        QCOMPARE(play->scenePos(), QPointF(15 * s + name->picture()->width() + 15 * s, top + k * (rig.scaledHeight(u"playWith"_s, 450) + 15 * s)));
        if (expected.at(3) == u"delete"_s) {
            QVERIFY(!shownDeletes.isEmpty());
            DeleteTheFriend *button = shownDeletes.takeFirst();
            QCOMPARE(button->un(), expected.at(0));
            QCOMPARE(button->picture()->clipName(), u"deleteFriend"_s);
            QCOMPARE(button->scenePos(),
                QPointF(play->scenePos().x() + play->picture()->width() + 15 * s, top + k * (rig.scaledHeight(u"deleteFriend"_s, 450) + 15 * s)));
        }
    }
    QVERIFY(shownDeletes.isEmpty());
    if (QString::fromLatin1(QTest::currentDataTag()) == u"ten mixed"_s)
        rig.screenshot(u"friendsList-ten-mixed"_s);
}

void TestFriendsLists::socialListMakesEveryPairASocialRow()
{
    // Nine entries make five rows: the marker shows up as a display name, Luis is listed twice,
    // and eva at the end has no partner and gets an empty display name.
    QVERIFY(openWithFriends(Social, {u"marta"_s, marker, u"Luis"_s, u"Luis Pérez"_s, u"luis"_s, QString(), u"Luis"_s, u"Luis Pérez"_s, u"eva"_s}));
    OpponentRig &rig = *_rig;
    const qreal s = rig.s();
    const qreal top = 15 * s + rig.scaledHeight(u"backToMenuMC"_s, 320) + 15 * s;
    const QStringList expected = {marker + u"/marta"_s, u"Luis Pérez/Luis"_s, u"/luis"_s, u"Luis Pérez/Luis"_s, u"/eva"_s};
    const QList<FBfriendObjClass *> shownNames = names();
    const QList<PlayFBfriend *> shownPlays = plays();
    QCOMPARE(shownNames.size(), expected.size());
    // Deleting belongs to friends added in the game, so the social list offers no delete button,
    // not even for the pair with the marker.
    QVERIFY(deletes().isEmpty());
    QVERIFY(!rig.driver->find(u"normalFriend"_s));
    for (qsizetype k = 0; k < expected.size(); ++k) {
        ClipBitmap *name = shownNames.at(k)->picture();
        QCOMPARE(name->clipName(), u"fbfr"_s);
        QCOMPARE(name->texts().join(u'/'), expected.at(k));
        // With two controls in a row instead of three there is room for larger ones: the divisor
        // is 420 here and 450 on the friends list, and a smaller divisor means a larger clip.
        QCOMPARE(name->width(), rig.scaledWidth(u"fbfr"_s, 420));
        QCOMPARE(shownPlays.at(k)->picture()->width(), rig.scaledWidth(u"playWith"_s, 420));
        QCOMPARE(shownNames.at(k)->scenePos(), QPointF(15 * s, top + k * (rig.scaledHeight(u"fbfr"_s, 420) + 15 * s)));
        QCOMPARE(shownPlays.at(k)->scenePos().x(), 15 * s + name->width() + 15 * s);
        QCOMPARE(shownPlays.at(k)->un(), shownNames.at(k)->un());
    }
    rig.screenshot(u"friendsList-social"_s);
}

void TestFriendsLists::aPlainFriendsRowFitsTheWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("540") << 540;
    QTest::newRow("1080") << 1080;
    QTest::newRow("720") << 720;
    QTest::newRow("481") << 481;
}

void TestFriendsLists::aPlainFriendsRowFitsTheWidth()
{
    QFETCH(int, width);
    // Works from the measurements alone and shows no screen, so several widths can be tried
    // quickly. The height is set to 1.8 times the width.
    const Metrics m = Metrics::measure(QSizeF(width, 1.8 * width));
    // Sizes are rounded down to whole pixels, so a row that fits at one width could still fail at
    // another; hence the odd 481 among the widths.
    const auto pixels = [&m](const QString &clipName, qreal divisor) { return std::floor(Clip::ownSize(clipName).width() * m.W / divisor); };
    const auto height = [&m](const QString &clipName, qreal divisor) { return std::floor(Clip::ownSize(clipName).height() * m.W / divisor); };
    // Adds up a plain row from left to right: margin, name, gap, play button, gap, delete button.
    // The sum is the right edge of the last control and may at most touch the edge of the screen.
    const qreal right = 15 * m.s + pixels(u"normalFriend"_s, 450) + 15 * m.s + pixels(u"playWith"_s, 450) + 15 * m.s + pixels(u"deleteFriend"_s, 450);
    QVERIFY2(right <= m.W, qPrintable(QString::number(right)));
    // Since each column steps by its own height, the rows stay level only if all the controls of a
    // row are equally high.
    for (const QString &clipName : {u"fbfr"_s, u"playWith"_s, u"deleteFriend"_s})
        QCOMPARE(height(clipName, 450), height(u"normalFriend"_s, 450));
    QCOMPARE(height(u"playWith"_s, 420), height(u"fbfr"_s, 420));
    // The social row has two controls at the larger size and must fit as well.
    QVERIFY(15 * m.s + pixels(u"fbfr"_s, 420) + 15 * m.s + pixels(u"playWith"_s, 420) <= m.W);
}

void TestFriendsLists::challengeShowsTheTextOfItsCode_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("onName");
    // Adds a code for both screens. The last value chooses what is tapped, the name or the play
    // button, so both ways to challenge are covered across the codes.
    const auto codes = [](const char *msg, const QString &clip, const QString &text, bool onName) {
        addKinds(msg, [=](QTestData &row) { row << OpponentRig::reqGame(QString::fromLatin1(msg)) << clip << text << onName; });
    };
    codes("bo", u"errorMsg"_s, u"Partida ya en curso"_s, true);
    codes("ihzvs", u"errorMsg"_s, u"¡Tienes demasiadas partidas en curso!"_s, false);
    codes("ghzvs", u"errorMsg"_s, u"¡Tu adversari@ tiene demasiadas partidas en curso!"_s, true);
    codes("abb", u"errorMsg"_s, u"¡Solicitud ya existe!"_s, false);
    codes("erstellt", u"successMsg"_s, u"¡Solicitud enviada!"_s, true);
    // An unknown code is passed over in silence: no clip is expected.
    codes("other", QString(), QString(), false);
    // The code alone is not enough: erstellt together with success "false" must not report a sent
    // request.
    addKinds("not a success", [](QTestData &row) { row << OpponentRig::reqGame(u"erstellt"_s, u"false"_s) << QString() << QString() << true; });
}

void TestFriendsLists::challengeShowsTheTextOfItsCode()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, body);
    QFETCH(QString, clip);
    QFETCH(QString, text);
    QFETCH(bool, onName);
    QVERIFY(openWithFriends(kind, {u"marta"_s, marker, u"LuisMi"_s, u"Luis Miguel"_s}));
    OpponentRig &rig = *_rig;
    rig.server.reply(challengeScript, body);
    const int clicks = rig.clicks();
    // The second row is tapped on purpose: a screen that challenged the first friend regardless of
    // the row would send marta instead of LuisMi.
    ClipBitmap *tapped = onName ? names().at(1)->picture() : plays().at(1)->picture();
    QVERIFY(rig.tap(tapped));
    QVERIFY(rig.waitForReply(challengeScript));
    rig.settleAll();
    QCOMPARE(rig.clicks(), clicks + 1);
    QCOMPARE(rig.server.requestCount(challengeScript), 1);
    QCOMPARE(rig.server.lastRequest(challengeScript).rawFields, OpponentRig::enciphered({{u"gegner"_s, u"LuisMi"_s}, {u"ich"_s, OpponentRig::own()}}));
    if (clip.isEmpty()) {
        // No panel at all also means that the loading panel has gone, although there was no
        // message to replace it.
        QCOMPARE(rig.panels(), 0);
    } else {
        QCOMPARE(rig.textsOf(clip), QStringList{text});
        QCOMPARE(rig.driver->find(clip)->width(), rig.scaledWidth(clip, 620));
        QCOMPARE(rig.panels(), 1);
        // The tag reads like "friends: bo", so the part after the first space is the code, which
        // names the picture.
        if (kind == Friends)
            rig.screenshot(u"friendsList-challenge-"_s + QString::fromLatin1(QTest::currentDataTag()).section(u' ', 1));
        QVERIFY(rig.tap(u"exitBtn"_s));
        QCOMPARE(rig.clicks(), clicks + 2);
        QCOMPARE(rig.panels(), 0);
    }
    // The list stays as it was and is not asked again.
    QCOMPARE(names().size(), 2);
    QCOMPARE(rig.server.requestCount(script(kind)), 1);
    QVERIFY(rig.tap(names().at(0)->picture()));
    // The count of 2 waits for the second reply. With 1 the call could be satisfied by the first
    // challenge, and the request read next might still be the old one.
    QVERIFY(rig.waitForReply(challengeScript, 2));
    QCOMPARE(rig.server.lastRequest(challengeScript).field(u"gegner"_s), u"marta"_s);
}

void TestFriendsLists::createdClearsBothSpellings_data()
{
    QTest::addColumn<int>("kind");
    // The callback adds nothing, as the kind is the only column. Two further tests borrow these
    // rows, so a new column here would reach them as well.
    addKinds("created", [](QTestData &) {});
}

void TestFriendsLists::createdClearsBothSpellings()
{
    QFETCH(int, kind);
    QVERIFY(openWithFriends(kind, {u"Marta"_s, marker}));
    OpponentRig &rig = *_rig;
    // Results are stored under three spellings to show exactly which ones go: the name as the list
    // gives it and its lower-case form, but not MARTA.
    for (const QString &name : {u"Marta"_s, u"marta"_s, u"MARTA"_s})
        rig.storeResults(name);
    rig.server.reply(challengeScript, OpponentRig::reqGame(u"ghzvs"_s));
    QVERIFY(rig.tap(plays().at(0)->picture()));
    QVERIFY(rig.waitForReply(challengeScript));
    rig.settleAll();
    // A refused challenge must leave the old results alone; only a created game makes them out of
    // date.
    QCOMPARE(rig.storedRounds(u"Marta"_s), u"13"_s);
    QVERIFY(rig.tap(u"exitBtn"_s));
    rig.server.reply(challengeScript, OpponentRig::reqGame(u"erstellt"_s));
    QVERIFY(rig.tap(plays().at(0)->picture()));
    QVERIFY(rig.waitForReply(challengeScript, 2));
    QCOMPARE(rig.storedRounds(u"Marta"_s), QString());
    QCOMPARE(rig.storedRounds(u"marta"_s), QString());
    // The clearing does not ignore case in general; a spelling that is neither the given one nor
    // all lower case keeps its results.
    QCOMPARE(rig.storedRounds(u"MARTA"_s), u"13"_s);
}

void TestFriendsLists::lateCreatedAfterLeavingStillClears_data()
{
    createdClearsBothSpellings_data();
}

void TestFriendsLists::lateCreatedAfterLeavingStillClears()
{
    QFETCH(int, kind);
    QVERIFY(openWithFriends(kind, {u"Luis"_s, u"Luis Pérez"_s}));
    OpponentRig &rig = *_rig;
    rig.storeResults(u"Luis"_s);
    rig.storeResults(u"luis"_s);
    // The server has created the game whether or not the screen is still there, so the old results
    // have to go even when the answer comes after leaving.
    QVERIFY(rig.challengeAnsweredAfterLeaving(names().at(0)->picture()));
    QCOMPARE(rig.storedRounds(u"Luis"_s), QString());
    QCOMPARE(rig.storedRounds(u"luis"_s), QString());
}

void TestFriendsLists::deletionHidesTheButtonAndShowsTheNotice_data()
{
    // All three answers lead to the same outcome in the test: the button goes and the notice
    // appears, whatever the body says. Only a request that fails outright adds an error.
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("server deleted") << QByteArray(R"({"deleteFriend":[{"success":"true"}]})");
    QTest::newRow("server refused") << QByteArray(R"({"deleteFriend":[{"success":"false"}]})");
    QTest::newRow("not json") << QByteArray("oops");
}

void TestFriendsLists::deletionHidesTheButtonAndShowsTheNotice()
{
    QFETCH(QByteArray, answer);
    // Luis is a social friend and has no delete button, so the buttons at 0 and 1 belong to marta
    // in row 1 and pepe in row 2.
    FriendsListScreen *screen = openWithFriends(Friends, {u"Luis"_s, u"Luis Pérez"_s, u"marta"_s, marker, u"pepe"_s, marker});
    QVERIFY(screen);
    OpponentRig &rig = *_rig;
    rig.server.reply(deleteScript, answer);
    QCOMPARE(deletes().size(), 2);
    // Kept for later: the other button must stay beside its own row and not move up when marta's
    // goes.
    const QPointF pepeAt = deletes().at(1)->scenePos();
    const int clicks = rig.clicks();
    QVERIFY(rig.tap(deletes().at(0)->picture()));
    QCOMPARE(rig.clicks(), clicks + 1);
    QVERIFY(rig.waitForReply(deleteScript));
    rig.settleAll();
    QCOMPARE(rig.server.lastRequest(deleteScript).rawFields, OpponentRig::enciphered({{u"ich"_s, OpponentRig::own()}, {u"friend"_s, u"marta"_s}}));
    QCOMPARE(deletes().size(), 1);
    QCOMPARE(deletes().at(0)->un(), u"pepe"_s);
    QCOMPARE(deletes().at(0)->scenePos(), pepeAt);
    // Deleting takes away just the button. The names and play buttons of all three friends stay
    // until the list is loaded again.
    QCOMPARE(names().size(), 3);
    QCOMPARE(plays().size(), 3);
    QCOMPARE(rig.panels(), 1);
    ClipBitmap *notice = rig.driver->find(u"errorMsg"_s);
    QVERIFY(notice);
    QCOMPARE(notice->texts(), QStringList{u"Amig@ eliminad@"_s});
    QCOMPARE(notice->width(), rig.scaledWidth(u"errorMsg"_s, 550));
    // As a panel the notice is centred both ways, while the error of the list reply hangs below
    // the back button.
    QCOMPARE(notice->scenePos(), QPointF((rig.W() - notice->width()) / 2.0, (rig.H() - notice->height()) / 2.0));
    QVERIFY(!rig.driver->find(u"SendenError"_s));
    rig.screenshot(u"friendsList-deleted"_s);

    // Closing the notice hands the content to the scroller anew: it starts again at the top.
    content()->setY(-40);
    QVERIFY(rig.tap(u"exitBtn"_s));
    QCOMPARE(rig.clicks(), clicks + 2);
    QCOMPARE(rig.panels(), 0);
    QCOMPARE(screen->controls().scroller()->content(), content());
    // The content was pushed to -40 before the tap; had it stayed at 0, this check would pass
    // without any reset.
    QCOMPARE(content()->y(), 0.0);
    // The row of the deleted friend still challenges.
    rig.server.reply(challengeScript, OpponentRig::reqGame(u"bo"_s));
    QVERIFY(rig.tap(plays().at(1)->picture()));
    QVERIFY(rig.waitForReply(challengeScript));
    QCOMPARE(rig.server.lastRequest(challengeScript).field(u"gegner"_s), u"marta"_s);
}

void TestFriendsLists::deletionFailureShowsTheErrorOverTheNotice()
{
    QVERIFY(openWithFriends(Friends, {u"marta"_s, marker}));
    OpponentRig &rig = *_rig;
    rig.server.reply(deleteScript, Answer::drop());
    QVERIFY(rig.tap(deletes().at(0)->picture()));
    QVERIFY(rig.waitForReply(deleteScript));
    rig.settleAll();
    // The notice is there even though the request failed, and the error lies over it as a second
    // panel.
    QCOMPARE(rig.panels(), 2);
    QVERIFY(rig.driver->find(u"SendenError"_s));
    QCOMPARE(rig.textsOf(u"errorMsg"_s), QStringList{u"Amig@ eliminad@"_s});
    QVERIFY(deletes().isEmpty());
    rig.screenshot(u"friendsList-deleteFailed"_s);
    // The error closes first, then the notice; the row stays without its button.
    QVERIFY(rig.tap(u"exitBtn"_s));
    QCOMPARE(rig.panels(), 1);
    QVERIFY(!rig.driver->find(u"SendenError"_s));
    QVERIFY(rig.tap(u"exitBtn"_s));
    QCOMPARE(rig.panels(), 0);
    QCOMPARE(names().size(), 1);
    QVERIFY(deletes().isEmpty());
}

void TestFriendsLists::closingOneRequestsErrorKeepsTheOthersReply()
{
    QVERIFY(openWithFriends(Friends, {u"marta"_s, marker}));
    OpponentRig &rig = *_rig;
    // The two delays set the order: the deletion fails at 300 while the challenge is answered at
    // 1000, so the error appears with the challenge still open.
    rig.server.reply(deleteScript, Answer::drop(300));
    rig.server.reply(challengeScript, Answer::json(OpponentRig::reqGame(u"abb"_s), 1000));
    QVERIFY(rig.tap(deletes().at(0)->picture()));
    rig.settleAll();
    // Closes the deletion notice, which would otherwise cover the play button tapped next.
    QVERIFY(rig.tap(u"exitBtn"_s));
    QVERIFY(rig.tap(plays().at(0)->picture()));
    // The deletion fails while the challenge is under way; its error lies over the loading.
    QVERIFY(rig.waitForReply(deleteScript));
    rig.settleAll();
    QVERIFY(rig.driver->find(u"SendenError"_s));
    // Makes sure the overlap really happened. If the challenge had been answered already, the rest
    // would pass without testing anything.
    QCOMPARE(rig.repliesArrived(challengeScript), 0);
    QVERIFY(rig.tap(u"exitBtn"_s));
    QVERIFY(!rig.driver->find(u"SendenError"_s));
    // The panel that remains is the loading of the challenge: closing the error must take away
    // neither it nor the pending reply.
    QCOMPARE(rig.panels(), 1);
    QVERIFY(rig.waitForReply(challengeScript));
    rig.settleAll();
    QCOMPARE(rig.textsOf(u"errorMsg"_s), QStringList{u"¡Solicitud ya existe!"_s});
    QVERIFY(!rig.driver->find(u"LoadingReq"_s));
}

void TestFriendsLists::socialNetworkFailures_data()
{
    // Names the path that fails, or with unsupported and refused a fault of the whole network.
    // When it is empty the request succeeds and the second column supplies the unusable profile.
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QByteArray>("me");
    QTest::newRow("me fails") << u"me"_s << QByteArray();
    QTest::newRow("friends fail") << u"me/friends"_s << QByteArray();
    QTest::newRow("me without a profile") << QString() << QByteArray(R"({"data":[]})");
    QTest::newRow("me without an id") << QString() << QByteArray(R"({"name":"Ana"})");
    QTest::newRow("me not json") << QString() << QByteArray("nope");
    QTest::newRow("no social network") << u"unsupported"_s << QByteArray();
    QTest::newRow("request refused") << u"refused"_s << QByteArray();
}

void TestFriendsLists::socialNetworkFailures()
{
    QFETCH(QString, failing);
    QFETCH(QByteArray, me);
    OpponentRig &rig = *_rig;
    // Everything is scripted to succeed first and one thing is broken afterwards, so the failure
    // seen can only come from that one.
    scriptNetwork();
    if (failing == u"unsupported"_s)
        social().setSupported(false);
    else if (failing == u"refused"_s)
        social().failOn(u"graphRequest"_s);
    else if (!failing.isEmpty())
        social().scriptGraphFailure(failing);
    else
        social().scriptGraph(u"me"_s, me);
    rig.show<ManageFBfriends>();
    rig.settleAll();
    QVERIFY(rig.driver->find(u"SendenError"_s));
    QVERIFY(!rig.driver->find(u"LoadingReq"_s));
    QCOMPARE(rig.panels(), 1);
    // Without both the profile and the friends there is nothing to ask the server for, so no
    // half-filled request may go out.
    QCOMPARE(rig.server.requestCount(u"getFBfriends.php"_s), 0);
    if (failing == u"me"_s)
        rig.screenshot(u"friendsList-social-networkFailure"_s);
    QVERIFY(rig.tap(u"exitBtn"_s));
    QCOMPARE(rig.panels(), 0);
    QVERIFY(rig.driver->find(u"backToMenuMC"_s));
    QVERIFY(names().isEmpty());
    rig.settleAll();
    // Closing the error must not start another attempt; the screen stays empty with its back
    // button.
    QCOMPARE(rig.server.requestCount(u"getFBfriends.php"_s), 0);
}

void TestFriendsLists::answersOfOtherScreensAreIgnored()
{
    QVERIFY(openWithFriends(Social, {u"marta"_s, u"Marta R"_s}));
    OpponentRig &rig = *_rig;
    // Another screen's requests: their answers reach this screen's registrations too.
    social().scriptGraph(u"me/friends"_s, graph({u"99"_s}));
    social().graphRequest(u"me/friends"_s);
    social().graphRequest(u"me"_s);
    // From here on the profile request fails. Since the screen did not ask this time, it must not
    // show the error either.
    social().scriptGraphFailure(u"me"_s);
    social().graphRequest(u"me"_s);
    rig.settleAll();
    QCOMPARE(rig.server.requestCount(u"getFBfriends.php"_s), 1);
    QCOMPARE(rig.server.lastRequest(u"getFBfriends.php"_s).field(u"friends"_s), uR"(["11","12"])"_s);
    // One request came from the screen and one from this test. A third would mean that the foreign
    // profile answer had made the screen ask for the friends again.
    QCOMPARE(social().requestedPaths().count(u"me/friends"_s), 2);
    QCOMPARE(rig.panels(), 0);
    QCOMPARE(names().size(), 1);
}

void TestFriendsLists::awaitingTheFriendsShowsTheBackButtonAlone()
{
    OpponentRig &rig = *_rig;
    // Only the profile is scripted, so the request for the friends stays open and the screen
    // remains between the two answers.
    social().scriptGraph(u"me"_s, R"({"id":"100"})");
    auto *screen = rig.show<ManageFBfriends>();
    rig.settleAll();
    QCOMPARE(social().requestedPaths(), (QStringList{u"me"_s, u"me/friends"_s}));
    // No panel covers the screen in this phase, so the back button can be tapped; while the
    // profile is awaited there is one.
    QCOMPARE(rig.panels(), 0);
    QCOMPARE(screen->myProfile(), u"100"_s);
    // A second "me" while the friends are awaited asks nothing more.
    social().graphRequest(u"me"_s);
    rig.settleAll();
    QCOMPARE(social().requestedPaths().count(u"me/friends"_s), 1);
    QVERIFY(rig.tap(u"backToMenuMC"_s));
    QVERIFY(rig.onHub());
}

void TestFriendsLists::leavingReleasesTheRegistrations()
{
    OpponentRig &rig = *_rig;
    // Nothing is scripted yet, so the screen is left while its profile request is still open; the
    // one panel counted below is the loading.
    rig.show<ManageFBfriends>();
    rig.settleAll();
    QCOMPARE(rig.panels(), 1);
    rig.pressBack();
    QVERIFY(rig.onHub());
    // The answers the left screen waited for arrive now: nothing is asked, nothing shown.
    scriptNetwork();
    social().graphRequest(u"me"_s);
    social().graphRequest(u"me/friends"_s);
    rig.settleAll();
    // The first entry is the screen's own request, the other two are the test's. A registration
    // still alive would have answered the profile with one more request for the friends.
    QCOMPARE(social().requestedPaths(), (QStringList{u"me"_s, u"me"_s, u"me/friends"_s}));
    QCOMPARE(rig.server.requestCount(u"getFBfriends.php"_s), 0);
    QCOMPARE(rig.panels(), 0);
    QVERIFY(rig.onHub());
}

void TestFriendsLists::backLeadsToTheHubInEveryState_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("key");
    for (const char *state : {"loading", "list error", "shown", "challenging", "message", "challenge error"}) {
        // In every state of this list but "shown" a panel lies over the back button, so those are
        // left by the key alone; "shown" is tried both ways.
        const bool covered = QByteArray(state) != "shown";
        // The byte array literal makes the plus join two texts; two plain character pointers could
        // not be added.
        addKinds((state + " key"_ba).constData(), [state](QTestData &row) { row << QString::fromLatin1(state) << true; });
        if (!covered)
            addKinds((state + " button"_ba).constData(), [state](QTestData &row) { row << QString::fromLatin1(state) << false; });
    }
    QTest::newRow("friends: deleted key") << int(Friends) << u"deleted"_s << true;
    // The states below occur on one screen only, so they are added singly, with the kind written
    // out.
    QTest::newRow("social: awaiting profile key") << int(Social) << u"awaiting profile"_s << true;
    QTest::newRow("social: awaiting friends button") << int(Social) << u"awaiting friends"_s << false;
    QTest::newRow("social: network failure key") << int(Social) << u"network failure"_s << true;
}

void TestFriendsLists::backLeadsToTheHubInEveryState()
{
    QFETCH(int, kind);
    QFETCH(QString, state);
    QFETCH(bool, key);
    OpponentRig &rig = *_rig;
    const QStringList friends = {u"marta"_s, marker};
    if (state == u"loading"_s) {
        // A hanging answer has no reply to wait for, so open() must not wait. The request itself
        // is awaited instead, to be sure the loading is really under way.
        QVERIFY(open(kind, Answer::hang(), false));
        QVERIFY(rig.server.waitForRequest(script(kind)));
    } else if (state == u"list error"_s) {
        QVERIFY(open(kind, Answer::drop()));
    } else if (state == u"awaiting profile"_s) {
        rig.show<ManageFBfriends>();
    } else if (state == u"awaiting friends"_s) {
        social().scriptGraph(u"me"_s, R"({"id":"100"})");
        rig.show<ManageFBfriends>();
    } else if (state == u"network failure"_s) {
        social().scriptGraphFailure(u"me"_s);
        rig.show<ManageFBfriends>();
    } else {
        // Shared by the states that need a full list; the steps below then bring them to their
        // challenge or deletion.
        QVERIFY(openWithFriends(kind, friends));
    }
    if (state == u"challenging"_s || state == u"message"_s || state == u"challenge error"_s) {
        // One tap leads to three states, depending on the answer: none at all keeps the loading,
        // code abb brings a message, a dropped connection brings the error.
        rig.server.reply(challengeScript, state == u"challenging"_s ? Answer::hang() : state == u"message"_s ? Answer::json(OpponentRig::reqGame(u"abb"_s)) : Answer::drop());
        QVERIFY(rig.tap(plays().at(0)->picture()));
        if (state == u"challenging"_s)
            QVERIFY(rig.server.waitForRequest(challengeScript));
        else
            QVERIFY(rig.waitForReply(challengeScript));
    } else if (state == u"deleted"_s) {
        // An empty object will do, since the notice appears whatever the deletion's answer says.
        rig.server.reply(deleteScript, QByteArray("{}"));
        QVERIFY(rig.tap(deletes().at(0)->picture()));
    }
    rig.settleAll();
    // Confirms that the wanted state was reached before leaving it: only the open list and the
    // wait for the friends have no panel.
    QCOMPARE(rig.panels() > 0, state != u"shown"_s && state != u"awaiting friends"_s);
    const int clicks = rig.clicks();
    if (key)
        rig.pressBack();
    else
        QVERIFY(rig.tap(u"backToMenuMC"_s));
    QVERIFY(rig.onHub());
    // Key and button count alike: one click, and one step to the hub even if a panel was open.
    QCOMPARE(rig.clicks(), clicks + 1);
    QCOMPARE(rig.panels(), 0);
}

void TestFriendsLists::lateListReplyAfterLeavingShowsNothing_data()
{
    createdClearsBothSpellings_data();
}

void TestFriendsLists::lateListReplyAfterLeavingShowsNothing()
{
    QFETCH(int, kind);
    OpponentRig &rig = *_rig;
    QVERIFY(open(kind, Answer::json(OpponentRig::friendsReply(array(kind), u"ff"_s, {u"marta"_s, marker}), 300), false));
    // Leaving earlier could mean that the request was never sent, and then there would be no late
    // reply to test.
    QVERIFY(rig.server.waitForRequest(script(kind)));
    rig.pressBack();
    QVERIFY(rig.onHub());
    // The reply has to arrive while the hub is shown; without this wait the checks below would run
    // too early and prove nothing.
    QVERIFY(rig.waitForReply(script(kind)));
    rig.settleAll();
    QVERIFY(rig.onHub());
    QVERIFY(names().isEmpty());
    QCOMPARE(rig.panels(), 0);
}

QTEST_MAIN(TestFriendsLists)
#include "tst_friendslists.moc"
