/*
 * Drives the hub through HubRig, with scripted server answers and a FakeSocialNetwork in place of
 * the real ones. The social entry runs a chain: sign-in, the "me" request, the "me/friends"
 * request, then the post to addFB.php, whose accepted reply opens ManageFBfriends. The tests stop
 * or delay that chain at its different steps and check which calls, requests, overlays and screens
 * result. Answers have to be scripted before the tap that needs them, and a rig is built inside
 * the test function, so no state passes from one data row to the next.
 */
#include "HubRig.h"

#include "game/ManageFBfriends.h"

#include <QTest>

// The start-a-match hub reached from the menu: its four entries and the way back, and the
// social-network entry's chain up to the post of the player's network to the game server.
class TestStartGame final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theMenuOpensTheHubWithItsEntriesFlyingIn();
    // Qt Test runs the slot with the _data suffix first and then repeats its namesake once per
    // row. The two names must match exactly, or QFETCH finds no columns.
    void eachControlLeadsOnWithOneClick_data();
    void eachControlLeadsOnWithOneClick();
    void socialEntryWhenSignedInOrWithoutTheNetworkSendsNothing_data();
    void socialEntryWhenSignedInOrWithoutTheNetworkSendsNothing();

    void socialChainPostsTheNetworkInOrder_data();
    void socialChainPostsTheNetworkInOrder();
    void theUserNameIsReadWhenThePostIsBuilt();
    void aChainThatStopsShowsAndSendsNothing_data();
    void aChainThatStopsShowsAndSendsNothing();
    void aGraphFailureLeavesThePlayerSignedIn();
    void repliesThatAreNotAcceptedLeaveTheHubReady_data();
    void repliesThatAreNotAcceptedLeaveTheHubReady();
    void anAcceptedReplyReleasesTheRegistrations();
    void aSecondTapDuplicatesNoRegistration();
    void aSecondFriendsResponseSendsOnlyItsOwnIds();

    void theBackKeyLeadsToTheMenuInEveryState_data();
    void theBackKeyLeadsToTheMenuInEveryState();
    void anotherEntryDuringTheSignInLeavesTheLateResultUnanswered();
};

namespace {
const QByteArray anaProfile = QByteArrayLiteral("[{\"id\":\"1001\",\"name\":\"Ana Peña\"}]");
const QByteArray twoFriends = QByteArrayLiteral("[{\"id\":\"2001\",\"name\":\"Bea\"},{\"id\":\"2002\",\"name\":\"Carlos\"}]");

// The network answers both graph requests; a sign-in stays open until the test reports it.
void scriptGraphs(FakeSocialNetwork *social, const QByteArray &me = anaProfile, const QByteArray &friends = twoFriends)
{
    social->scriptGraph(QStringLiteral("me"), me);
    social->scriptGraph(QStringLiteral("me/friends"), friends);
}

// Also scripts the sign-in result, so a tap runs the whole chain unaided. With scriptGraphs()
// alone the chain waits until the test emits signInFinished, which leaves room to act in between.
void scriptChain(FakeSocialNetwork *social, const QByteArray &me = anaProfile, const QByteArray &friends = twoFriends)
{
    social->scriptSignIn(SocialNetwork::SignInResult::SignedIn);
    scriptGraphs(social, me, friends);
}

// Builds the reply the hub accepts by default. success is the string "true", not a JSON boolean,
// and request is lower case although the script is called addFB.php; the rejection rows vary just
// these values.
QByteArray addfb(const QString &success = QStringLiteral("true"), const QString &request = QStringLiteral("addfb"))
{
    return AppRig::reply(QStringLiteral("addfb"), QJsonArray{QJsonObject{{QStringLiteral("success"), success}, {QStringLiteral("request"), request}}});
}

// The hub is ready: no overlay, the four entries in place and answering taps.
bool hubReady(const HubRig &rig)
{
    // The pointer is null when another screen is current, so it is tested before the overlay and
    // entry checks use it. all_of is also true for an empty list; the number of entries is checked
    // in theMenuOpensTheHubWithItsEntriesFlyingIn.
    const StartGameClass *hub = rig.currentAs<StartGameClass>();
    return hub && rig.stagePanels() == 0 && !hub->overlays().hasOverlay()
        && std::all_of(hub->entries().cbegin(), hub->entries().cend(), [](ClipBitmap *entry) { return entry->isTappable() && entry->isVisible(); });
}
}

void TestStartGame::theMenuOpensTheHubWithItsEntriesFlyingIn()
{
    HubRig rig;
    QVERIFY(rig.open());
    rig.settle(900);
    // Click counts are compared as differences from a value taken just before the tap, so clicks
    // made earlier do not matter.
    const int before = rig.clicks();
    QVERIFY(rig.tap(QStringLiteral("spielStarten")));
    QCOMPARE(rig.clicks(), before + 1);
    // There is no settle after the tap: the animations read below last 0.6 s and must still be
    // running.
    auto *hub = rig.currentAs<StartGameClass>();
    QVERIFY(hub);
    const qreal s = rig.s();

    // The four lists below are parallel: index k describes the same entry in each of them and in
    // hub->entries(), so a new or moved entry must change them all alike.
    const QStringList clips = {QStringLiteral("spielerSuchenBtn"), QStringLiteral("zufallSpieler"), QStringLiteral("fbFreunde"),
        QStringLiteral("freundeVerwalten")};
    const QStringList texts = {QStringLiteral("Buscar jugador"), QStringLiteral("Jugador aleatorio"), QStringLiteral("Amig@s de Facebook"),
        QStringLiteral("Amig@s")};
    const QList<QColor> colours = {Qt::black, Qt::black, Qt::white, Qt::black};
    const QStringList fields = {QStringLiteral("spielerSuchenTxt"), QStringLiteral("zufallSpielerTxt"), QStringLiteral("fbFriendsTxt"),
        QStringLiteral("freundeVerwTxt")};
    // Checked before the loop, because at(k) asserts on an index outside the list.
    QCOMPARE(hub->entries().size(), 4);
    ClipBitmap *back = rig.driver->find(QStringLiteral("backToMenuMC"));
    QVERIFY(back);
    // y is the running top edge. With s = 1 and a back button 60 high the first entry stands at
    // 90; if that entry is 100 high, the second stands at 90 + 100 + 15 = 205.
    qreal y = back->height() + 30 * s;
    for (int k = 0; k < 4; ++k) {
        ClipBitmap *entry = hub->entries().at(k);
        QCOMPARE(entry->clipName(), clips.at(k));
        QCOMPARE(entry->texts(), QStringList{texts.at(k)});
        QCOMPARE(entry->width(), rig.scaledWidth(clips.at(k), 520));
        QCOMPARE(entry->y(), y);
        // The text in its colour: the picture is the clip drawn with that text.
        Clip face(clips.at(k), hub->metrics());
        face.fitText(fields.at(k), texts.at(k), colours.at(k));
        QCOMPARE(AppRig::picture(entry), face.render(520));
        // All four leave the right edge together and arrive in 0.6 s.
        QPropertyAnimation *flight = AppRig::motion(entry);
        QVERIFY(flight);
        QCOMPARE(flight->duration(), 600);
        // Only x is animated, which is why y could be compared with its final value while the
        // entry is still flying.
        QCOMPARE(flight->propertyName(), QByteArrayLiteral("x"));
        QCOMPARE(flight->easingCurve().type(), QEasingCurve::OutElastic);
        // Still right of the centre, so the flight has only begun; at rest the left edge lies half
        // an entry's width left of the centre.
        QVERIFY(entry->x() > rig.W() / 2.0);
        y += entry->height() + 15 * s;
    }
    QCOMPARE(AppRig::motion(back)->duration(), 1100);

    // The back button's 1100 ms is the longest flight, so waiting that long also covers the
    // entries' 600 ms.
    rig.settle(1100);
    for (ClipBitmap *entry : hub->entries())
        QCOMPARE(entry->x(), rig.W() / 2.0 - entry->width() / 2.0);
    QCOMPARE(back->pos(), QPointF(15 * s, 15 * s));
    QCOMPARE(rig.stagePanels(), 0);
    // The menu's list, nothing of the hub's own.
    QCOMPARE(rig.server.requests().size(), 1);
    QVERIFY(!rig.screenshot(QStringLiteral("startgame-hub")).isEmpty());
}

void TestStartGame::eachControlLeadsOnWithOneClick_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("leadsTo");
    QTest::newRow("BackButton") << QStringLiteral("backToMenuMC") << QStringLiteral("menu");
    // An empty control name stands for the back key, which has no clip to tap.
    QTest::newRow("back key") << QString() << QStringLiteral("menu");
    QTest::newRow("Jugador aleatorio") << QStringLiteral("zufallSpieler") << QStringLiteral("ZufallSpiel");
    QTest::newRow("Buscar jugador") << QStringLiteral("spielerSuchenBtn") << QStringLiteral("searchPlayer");
    QTest::newRow("Amig@s") << QStringLiteral("freundeVerwalten") << QStringLiteral("ManageFriends");
}

void TestStartGame::eachControlLeadsOnWithOneClick()
{
    QFETCH(QString, control);
    QFETCH(QString, leadsTo);
    HubRig rig;
    // The request stays unanswered, so no reply can move the ZufallSpiel screen on before its
    // class name is read.
    rig.server.reply(QStringLiteral("zufallSpiel.php"), Answer::hang());
    QVERIFY(rig.open());
    StartGameClass *hub = rig.openHub();
    QVERIFY(hub);
    const int before = rig.clicks();
    if (control.isEmpty())
        rig.pressBack();
    else
        QVERIFY(rig.tap(control));
    QCOMPARE(rig.clicks(), before + 1);
    // Comparing class names lets one test body cover different screen types. The rows must spell
    // them exactly, including the lower-case "menu".
    QCOMPARE(QString::fromLatin1(rig.current()->metaObject()->className()), leadsTo);
    QVERIFY(rig.current() != hub);
    // None of these ways out may touch the social network; only the fbFreunde entry does.
    QVERIFY(rig.social()->calls().isEmpty());
}

void TestStartGame::socialEntryWhenSignedInOrWithoutTheNetworkSendsNothing_data()
{
    QTest::addColumn<bool>("supported");
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("signed in") << true << true;
    QTest::newRow("no social network") << false << false;
}

void TestStartGame::socialEntryWhenSignedInOrWithoutTheNetworkSendsNothing()
{
    QFETCH(bool, supported);
    QFETCH(bool, signedIn);
    HubRig rig;
    QVERIFY(rig.open());
    rig.social()->setSupported(supported);
    rig.social()->setSignedIn(signedIn);
    // The full chain and an accepting server are scripted although nothing should run. If the
    // entry did start the chain, it would get as far as the post, so the zero counts below carry
    // weight.
    scriptChain(rig.social());
    rig.server.reply(QStringLiteral("addFB.php"), addfb());
    QVERIFY(rig.openHub());
    // Drops the requests made while opening the menu, so that an empty list below means the tap
    // itself sent nothing.
    rig.server.clearRequests();
    const int before = rig.clicks();
    QVERIFY(rig.tap(QStringLiteral("fbFreunde")));
    rig.settle(500);
    QCOMPARE(rig.clicks(), before + 1);
    QCOMPARE(rig.server.requestCount(QStringLiteral("addFB.php")), 0);
    QCOMPARE(rig.social()->callCount(QStringLiteral("signIn")), 0);
    if (signedIn) {
        // Straight to the friends of the network, which asks the network itself.
        QVERIFY(rig.currentAs<ManageFBfriends>());
    } else {
        QVERIFY(rig.social()->calls().isEmpty());
        QVERIFY(rig.server.requests().isEmpty());
        QVERIFY(hubReady(rig));
    }
}

void TestStartGame::socialChainPostsTheNetworkInOrder_data()
{
    QTest::addColumn<QByteArray>("me");
    QTest::addColumn<QByteArray>("friends");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("fbname");
    QTest::addColumn<QString>("friendsField");
    QTest::newRow("two friends") << anaProfile << twoFriends << QStringLiteral("1001") << QStringLiteral("Ana Peña")
                                 << QStringLiteral("[\"2001\",\"2002\"]");
    // The ids 9, 3, 5 are in neither ascending nor descending order, so sorting them in either
    // direction would show.
    QTest::newRow("in the response's order") << anaProfile << QByteArrayLiteral("[{\"id\":\"9\"},{\"id\":\"3\"},{\"id\":\"5\"}]")
                                             << QStringLiteral("1001") << QStringLiteral("Ana Peña") << QStringLiteral("[\"9\",\"3\",\"5\"]");
    // Having no friends does not stop the chain: the post still goes out, with "[]" in the friends
    // field.
    QTest::newRow("nobody") << anaProfile << QByteArrayLiteral("[]") << QStringLiteral("1001") << QStringLiteral("Ana Peña") << QStringLiteral("[]");
    // The lists may also come wrapped in an object under "data". Of two profiles the first one
    // counts: 77 is posted, not 5.
    QTest::newRow("first of the me list") << QByteArrayLiteral("{\"data\":[{\"id\":\"77\",\"name\":\"Eva\"},{\"id\":\"5\",\"name\":\"X\"}]}")
                                          << QByteArrayLiteral("{\"data\":[{\"id\":\"88\"}]}") << QStringLiteral("77") << QStringLiteral("Eva")
                                          << QStringLiteral("[\"88\"]");
}

void TestStartGame::socialChainPostsTheNetworkInOrder()
{
    QFETCH(QByteArray, me);
    QFETCH(QByteArray, friends);
    QFETCH(QString, identity);
    QFETCH(QString, fbname);
    QFETCH(QString, friendsField);
    HubRig rig;
    // The 300 ms delay keeps the reply away long enough to look at the LoadingOverlay and to tap
    // against it.
    rig.server.reply(QStringLiteral("addFB.php"), Answer::json(addfb(), 300));
    QVERIFY(rig.open());
    scriptChain(rig.social(), me, friends);
    StartGameClass *hub = rig.openHub();
    QVERIFY(hub);
    const int before = rig.clicks();
    QVERIFY(rig.tap(QStringLiteral("fbFreunde")));
    QVERIFY(rig.server.waitForRequest(QStringLiteral("addFB.php")));
    rig.settle();

    // The list is compared as a whole, so an extra, missing or reordered call fails. A graph
    // request may only follow the answer to the step before it.
    QCOMPARE(rig.social()->calls(), QStringList({QStringLiteral("signIn:email"), QStringLiteral("graphRequest:me"), QStringLiteral("graphRequest:me/friends")}));
    // A list of pairs also fixes the order of the fields and rules out additional ones. identity
    // and username travel enciphered, fbname and friends in plain text.
    const QList<QPair<QString, QString>> expected = {{QStringLiteral("identity"), HubRig::enciphered(identity)},
        {QStringLiteral("username"), HubRig::enciphered(AppRig::own())}, {QStringLiteral("fbname"), fbname}, {QStringLiteral("friends"), friendsField}};
    QCOMPARE(rig.sentFields(QStringLiteral("addFB.php")), expected);
    // The hub may be read here because the reply is still outstanding; once it is accepted,
    // another screen takes over.
    QCOMPARE(hub->friendSync()->myProfile().id, identity);
    QCOMPARE(FBFriendSync::friendsJson(hub->friendSync()->friendsArr()), friendsField);
    // The post goes under the LoadingOverlay, whose panel stops the taps.
    QVERIFY(rig.driver->shows(QStringLiteral("LoadingReq")));
    QCOMPARE(rig.stagePanels(), 1);
    // The tap is delivered, but the panel takes it: the hub stays current and the count remains at
    // the one click that started the chain.
    QVERIFY(rig.tap(QStringLiteral("zufallSpieler")));
    QVERIFY(rig.onHub());
    QCOMPARE(rig.clicks(), before + 1);

    QVERIFY(rig.waitForReply(QStringLiteral("addFB.php")));
    rig.settle();
    // Accepted: on to the friends of the network, without a click.
    QVERIFY(rig.currentAs<ManageFBfriends>());
    QCOMPARE(rig.server.requestCount(QStringLiteral("addFB.php")), 1);
    QCOMPARE(rig.clicks(), before + 1);
}

void TestStartGame::theUserNameIsReadWhenThePostIsBuilt()
{
    HubRig rig;
    rig.server.reply(QStringLiteral("addFB.php"), addfb());
    QVERIFY(rig.open());
    // The sign-in result is deliberately left unscripted, so the chain pauses after the tap and
    // the name can change meanwhile.
    scriptGraphs(rig.social());
    QVERIFY(rig.openHub());
    QVERIFY(rig.tap(QStringLiteral("fbFreunde")));
    // Changed after the tap but before the sign-in ends. A name stored at the tap would put the
    // old one into the post.
    rig.setOwnName(QStringLiteral("Bea"));
    Q_EMIT rig.social()->signInFinished(SocialNetwork::SignInResult::SignedIn);
    QVERIFY(rig.server.waitForRequest(QStringLiteral("addFB.php")));
    QCOMPARE(rig.server.lastRequest(QStringLiteral("addFB.php")).field(QStringLiteral("username")), QStringLiteral("Bea"));
}

void TestStartGame::aChainThatStopsShowsAndSendsNothing_data()
{
    // An int rather than the enum, because the rows need one more value: -1 means that the signIn
    // call itself fails and no result follows.
    QTest::addColumn<int>("signIn");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QByteArray>("me");
    QTest::addColumn<QStringList>("chain");
    const QString signIn = QStringLiteral("signIn:email");
    const QString meCall = QStringLiteral("graphRequest:me");
    const QString friendsCall = QStringLiteral("graphRequest:me/friends");
    const int signedIn = int(SocialNetwork::SignInResult::SignedIn);
    // The last column is the complete list of calls expected, so it shows where the chain stopped:
    // here after the sign-in, with no graph request.
    QTest::newRow("sign-in cancelled") << int(SocialNetwork::SignInResult::Cancelled) << QString() << anaProfile << QStringList({signIn});
    QTest::newRow("sign-in failed") << int(SocialNetwork::SignInResult::Failed) << QString() << anaProfile << QStringList({signIn});
    // The network fails the call itself: nothing is awaited.
    QTest::newRow("sign-in call fails") << -1 << QString() << anaProfile << QStringList({signIn});
    QTest::newRow("me failed") << signedIn << QStringLiteral("me") << anaProfile << QStringList({signIn, meCall});
    QTest::newRow("friends failed") << signedIn << QStringLiteral("me/friends") << anaProfile << QStringList({signIn, meCall, friendsCall});
    // The request succeeds here but yields no usable profile. The chain must still end before
    // "me/friends", as it must for a profile without an id.
    QTest::newRow("me without a profile") << signedIn << QString() << QByteArrayLiteral("[]") << QStringList({signIn, meCall});
    QTest::newRow("me profile without id") << signedIn << QString() << QByteArrayLiteral("[{\"name\":\"Ana\"}]") << QStringList({signIn, meCall});
}

void TestStartGame::aChainThatStopsShowsAndSendsNothing()
{
    QFETCH(int, signIn);
    QFETCH(QString, failing);
    QFETCH(QByteArray, me);
    QFETCH(QStringList, chain);
    HubRig rig;
    rig.server.reply(QStringLiteral("addFB.php"), addfb());
    QVERIFY(rig.open());
    FakeSocialNetwork *social = rig.social();
    // Scripts the successful course first; the lines below then replace only the step that the row
    // wants to fail.
    scriptChain(social, me);
    if (signIn < 0)
        social->failOn(QStringLiteral("signIn"));
    else
        social->scriptSignIn(SocialNetwork::SignInResult(signIn));
    if (!failing.isEmpty())
        social->scriptGraphFailure(failing);
    StartGameClass *hub = rig.openHub();
    QVERIFY(hub);
    rig.server.clearRequests();
    QVERIFY(rig.tap(QStringLiteral("fbFreunde")));
    // Polls for up to 3 s, since the chain may end only after events are processed. A chain that
    // never ends would fail here instead of passing the checks below by accident.
    QTRY_VERIFY_WITH_TIMEOUT(!hub->friendSync()->isRunning(), 3000);
    // Waits on after the chain has stopped, so that a late overlay or request would still be
    // caught by the checks that follow.
    rig.settle(1500);
    QCOMPARE(social->calls(), chain);
    QVERIFY(rig.server.requests().isEmpty());
    // The names stay plain C strings because QVERIFY2 prints them as its message, which tells
    // which clip was found.
    for (const char *clip : {"LoadingReq", "SendenError", "errorMsg", "successMsg"})
        QVERIFY2(!rig.driver->find(QString::fromLatin1(clip)), clip);
    QVERIFY(hubReady(rig));

    // A sign-in that did not end signed in is started again by the next tap.
    if (signIn != int(SocialNetwork::SignInResult::SignedIn)) {
        // Lifts the failure set by failOn(); scriptChain() then puts back a successful sign-in and
        // the default profile, so the second attempt can reach the post.
        social->stopFailing();
        scriptChain(social);
        QVERIFY(rig.tap(QStringLiteral("fbFreunde")));
        QVERIFY(rig.server.waitForRequest(QStringLiteral("addFB.php")));
        // One call from the failed attempt and one from the new tap. Rows that ended signed in
        // skip this part, because there the entry no longer signs in.
        QCOMPARE(social->callCount(QStringLiteral("signIn")), 2);
    }
}

void TestStartGame::aGraphFailureLeavesThePlayerSignedIn()
{
    HubRig rig;
    QVERIFY(rig.open());
    scriptChain(rig.social());
    // Only the last graph request fails, so the sign-in has already succeeded when the chain
    // stops.
    rig.social()->scriptGraphFailure(QStringLiteral("me/friends"));
    StartGameClass *hub = rig.openHub();
    QVERIFY(hub);
    QVERIFY(rig.tap(QStringLiteral("fbFreunde")));
    QTRY_VERIFY_WITH_TIMEOUT(!hub->friendSync()->isRunning(), 3000);
    // Signed in by now: the entry goes to the friends list, without the post and without the chain.
    const int signIns = rig.social()->callCount(QStringLiteral("signIn"));
    const int before = rig.clicks();
    QVERIFY(rig.tap(QStringLiteral("fbFreunde")));
    rig.settle(500);
    QCOMPARE(rig.clicks(), before + 1);
    QVERIFY(rig.currentAs<ManageFBfriends>());
    QCOMPARE(rig.social()->callCount(QStringLiteral("signIn")), signIns);
    // Opening the friends list does not make up for the post that the broken chain left out.
    QCOMPARE(rig.server.requestCount(QStringLiteral("addFB.php")), 0);
}

void TestStartGame::repliesThatAreNotAcceptedLeaveTheHubReady_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("connectionError");
    QTest::newRow("success false") << Answer::json(addfb(QStringLiteral("false"))) << false;
    // success is "true" here, but "addFB" differs from "addfb" in case alone. The reply must still
    // be refused, so the comparison has to be case-sensitive.
    QTest::newRow("another request") << Answer::json(addfb(QStringLiteral("true"), QStringLiteral("addFB"))) << false;
    QTest::newRow("another array") << Answer::json(AppRig::accepted(QStringLiteral("addFB"))) << false;
    QTest::newRow("not JSON") << Answer::json(QByteArrayLiteral("<b>busy</b>")) << false;
    QTest::newRow("error page") << Answer::html() << false;
    // The only row that expects the ConnectionErrorOverlay. The rows above do get an answer, and
    // an unusable one ends without a message.
    QTest::newRow("connection dropped") << Answer::drop() << true;
}

void TestStartGame::repliesThatAreNotAcceptedLeaveTheHubReady()
{
    QFETCH(Answer, answer);
    QFETCH(bool, connectionError);
    HubRig rig;
    rig.server.reply(QStringLiteral("addFB.php"), answer);
    QVERIFY(rig.open());
    scriptChain(rig.social());
    QVERIFY(rig.openHub());
    QVERIFY(rig.tap(QStringLiteral("fbFreunde")));
    QVERIFY(rig.waitForReply(QStringLiteral("addFB.php")));
    rig.settle(1300);
    // Whatever the answer was, the LoadingOverlay must be gone, or its panel would go on blocking
    // the hub.
    QVERIFY(!rig.driver->find(QStringLiteral("LoadingReq")));
    QCOMPARE(rig.driver->shows(QStringLiteral("SendenError")), connectionError);
    if (connectionError) {
        QVERIFY(!rig.screenshot(QStringLiteral("startgame-connection-error")).isEmpty());
        const int before = rig.clicks();
        // The error overlay has to be closed first: hubReady() requires that no overlay and no
        // stage panel is left.
        QVERIFY(rig.tap(QStringLiteral("exitBtn")));
        QCOMPARE(rig.clicks(), before + 1);
    }
    QVERIFY(hubReady(rig));
    // The way back still answers.
    QVERIFY(rig.tap(QStringLiteral("backToMenuMC")));
    QVERIFY(rig.onMenu());
}

void TestStartGame::anAcceptedReplyReleasesTheRegistrations()
{
    HubRig rig;
    rig.server.reply(QStringLiteral("addFB.php"), addfb());
    QVERIFY(rig.open());
    scriptChain(rig.social());
    StartGameClass *hub = rig.openHub();
    QVERIFY(hub);
    const int before = rig.clicks();
    QVERIFY(rig.tap(QStringLiteral("fbFreunde")));
    QVERIFY(rig.waitForReply(QStringLiteral("addFB.php")));
    rig.settle();
    // No tap started what follows the accepted reply: no further click.
    QCOMPARE(rig.clicks(), before + 1);
    QVERIFY(rig.currentAs<ManageFBfriends>());
    // Answers of the network that come now find no registration of the hub: nothing is posted again.
    Q_EMIT rig.social()->signInFinished(SocialNetwork::SignInResult::SignedIn);
    Q_EMIT rig.social()->graphResponse(QStringLiteral("me"), anaProfile);
    Q_EMIT rig.social()->graphResponse(QStringLiteral("me/friends"), twoFriends);
    rig.settle(500);
    // Only sign-ins and posts are counted. Graph requests are left out because ManageFBfriends
    // sends its own.
    QCOMPARE(rig.social()->callCount(QStringLiteral("signIn")), 1);
    QCOMPARE(rig.server.requestCount(QStringLiteral("addFB.php")), 1);
}

void TestStartGame::aSecondTapDuplicatesNoRegistration()
{
    HubRig rig;
    rig.server.reply(QStringLiteral("addFB.php"), addfb());
    QVERIFY(rig.open());
    // No sign-in result is scripted, so the first sign-in is still open when the second tap comes.
    scriptGraphs(rig.social());
    QVERIFY(rig.openHub());
    const int before = rig.clicks();
    QVERIFY(rig.tap(QStringLiteral("fbFreunde")));
    QVERIFY(rig.tap(QStringLiteral("fbFreunde")));
    QCOMPARE(rig.clicks(), before + 2);
    // Nothing is shown while the network works.
    QVERIFY(hubReady(rig));
    // Both taps do reach the network. What must not double is the listening for its signals, not
    // the signIn call.
    QCOMPARE(rig.social()->callCount(QStringLiteral("signIn")), 2);
    // One emission runs a handler as often as it is connected. Had the second tap connected it
    // again, "me" would be requested twice in a row and the path list below would not match.
    Q_EMIT rig.social()->signInFinished(SocialNetwork::SignInResult::SignedIn);
    QVERIFY(rig.waitForReply(QStringLiteral("addFB.php")));
    rig.settle(500);
    // Each result handled once: one "me", one friends request, one post; then the friends list
    // of the network asks for its own two.
    QCOMPARE(rig.social()->requestedPaths(),
        QStringList({QStringLiteral("me"), QStringLiteral("me/friends"), QStringLiteral("me"), QStringLiteral("me/friends")}));
    QVERIFY(rig.currentAs<ManageFBfriends>());
    QCOMPARE(rig.server.requestCount(QStringLiteral("addFB.php")), 1);
}

void TestStartGame::aSecondFriendsResponseSendsOnlyItsOwnIds()
{
    HubRig rig;
    // A refused reply keeps the hub current, so its entry can be tapped a second time.
    rig.server.reply(QStringLiteral("addFB.php"), addfb(QStringLiteral("false")));
    QVERIFY(rig.open());
    scriptChain(rig.social());
    QVERIFY(rig.openHub());
    QVERIFY(rig.tap(QStringLiteral("fbFreunde")));
    QVERIFY(rig.waitForReply(QStringLiteral("addFB.php")));
    rig.settle();
    // The session was lost: the next tap signs in again and reads the friends anew.
    rig.social()->setSignedIn(false);
    // Overlaps the first list in 2002 and leaves out 2001. If the ids were collected across
    // responses, the second post would still carry 2001.
    rig.social()->scriptGraph(QStringLiteral("me/friends"), QByteArrayLiteral("[{\"id\":\"2002\"},{\"id\":\"3003\"}]"));
    QVERIFY(rig.tap(QStringLiteral("fbFreunde")));
    // The 2 asks for the second reply; the first has already arrived and would satisfy the wait at
    // once.
    QVERIFY(rig.waitForReply(QStringLiteral("addFB.php"), 2));
    const QList<RecordedRequest> posts = rig.server.requests(QStringLiteral("addFB.php"));
    QCOMPARE(posts.size(), 2);
    QCOMPARE(posts.at(0).field(QStringLiteral("friends")), QStringLiteral("[\"2001\",\"2002\"]"));
    QCOMPARE(posts.at(1).field(QStringLiteral("friends")), QStringLiteral("[\"2002\",\"3003\"]"));
}

void TestStartGame::theBackKeyLeadsToTheMenuInEveryState_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("signing in") << QStringLiteral("signing in");
    QTest::newRow("under the LoadingOverlay") << QStringLiteral("posting");
    QTest::newRow("under the ConnectionErrorOverlay") << QStringLiteral("connection error");
    QTest::newRow("after a reply") << QStringLiteral("replied");
}

void TestStartGame::theBackKeyLeadsToTheMenuInEveryState()
{
    QFETCH(QString, state);
    HubRig rig;
    // An accepted reply is used on purpose: on the hub it would open ManageFBfriends, so arriving
    // late it is the one that could pull the player off the menu.
    if (state == QLatin1String("posting"))
        rig.server.reply(QStringLiteral("addFB.php"), Answer::json(addfb(), 400));
    else if (state == QLatin1String("connection error"))
        rig.server.reply(QStringLiteral("addFB.php"), Answer::drop());
    else
        rig.server.reply(QStringLiteral("addFB.php"), addfb(QStringLiteral("false")));
    QVERIFY(rig.open());
    scriptGraphs(rig.social());
    // The "signing in" row gets no result, so the back key is pressed while the sign-in is open.
    if (state != QLatin1String("signing in"))
        rig.social()->scriptSignIn(SocialNetwork::SignInResult::SignedIn);
    QVERIFY(rig.openHub());
    QVERIFY(rig.tap(QStringLiteral("fbFreunde")));
    if (state == QLatin1String("posting")) {
        QVERIFY(rig.server.waitForRequest(QStringLiteral("addFB.php")));
        rig.settle();
        QVERIFY(rig.driver->shows(QStringLiteral("LoadingReq")));
    } else if (state != QLatin1String("signing in")) {
        QVERIFY(rig.waitForReply(QStringLiteral("addFB.php")));
        rig.settle(1300);
        // Confirms that the row has reached its state before the key is pressed: the error overlay
        // shows after a dropped connection and not after a refused reply.
        QCOMPARE(rig.driver->shows(QStringLiteral("SendenError")), state == QLatin1String("connection error"));
    }
    const int before = rig.clicks();
    rig.pressBack();
    QVERIFY(rig.onMenu());
    QCOMPARE(rig.clicks(), before + 1);

    // What still arrives for the hub does nothing on the menu: no request, no overlay, no switch.
    menu *shown = rig.currentAs<menu>();
    const QStringList calls = rig.social()->calls();
    Q_EMIT rig.social()->signInFinished(SocialNetwork::SignInResult::SignedIn);
    Q_EMIT rig.social()->graphResponse(QStringLiteral("me"), anaProfile);
    Q_EMIT rig.social()->graphResponse(QStringLiteral("me/friends"), twoFriends);
    // The delayed reply has to arrive before the final checks, or they would pass merely because
    // nothing had happened yet.
    if (state == QLatin1String("posting"))
        QVERIFY(rig.waitForReply(QStringLiteral("addFB.php")));
    // The menu loads its list whenever it opens: the first reply belongs to the start, the second
    // to this return.
    QVERIFY(rig.waitForReply(QStringLiteral("offenePartien.php"), 2));
    rig.settle(1500);
    QCOMPARE(rig.social()->calls(), calls);
    // In the "signing in" row the late result must not lead to a post, hence 0. In the others the
    // one post was sent before the key was pressed.
    QCOMPARE(rig.repliesArrived(QStringLiteral("addFB.php")), state == QLatin1String("signing in") ? 0 : 1);
    QCOMPARE(rig.current(), shown);
    QCOMPARE(rig.stagePanels(), 0);
    QCOMPARE(rig.clicks(), before + 1);
}

void TestStartGame::anotherEntryDuringTheSignInLeavesTheLateResultUnanswered()
{
    HubRig rig;
    rig.server.reply(QStringLiteral("zufallSpiel.php"), Answer::hang());
    QVERIFY(rig.open());
    // With "me" scripted, a hub that still listened would find its answer ready; the empty path
    // list below shows that it did not even ask.
    rig.social()->scriptGraph(QStringLiteral("me"), anaProfile);
    QVERIFY(rig.openHub());
    QVERIFY(rig.tap(QStringLiteral("fbFreunde")));
    // Taken after the social tap, so the single click counted is the one on zufallSpieler.
    const int before = rig.clicks();
    QVERIFY(rig.tap(QStringLiteral("zufallSpieler")));
    QCOMPARE(rig.clicks(), before + 1);
    QVERIFY(rig.currentAs<ZufallSpiel>());
    Q_EMIT rig.social()->signInFinished(SocialNetwork::SignInResult::SignedIn);
    rig.settle(500);
    QVERIFY(rig.social()->requestedPaths().isEmpty());
    QVERIFY(rig.currentAs<ZufallSpiel>());
}

// QTEST_MAIN creates the application object that timers, animations and network replies need. The
// moc include after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestStartGame)
#include "tst_startgame.moc"
