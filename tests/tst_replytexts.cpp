// One value far past its bound at each place where a screen draws a reply's text, through the
// real request path and the real screens: what the screens draw, what they keep on the device
// and what they send afterwards stay within the bounds, and the rest of the reply is used.
#include "MatchRig.h"

#include "Funktionen/ManageAnfragen.h"
#include "beendete/BeeOver.h"
#include "game/ManageFBfriends.h"
#include "game/ManageFriends.h"
#include "game/StartGameClass.h"
#include "game/ZufallSpiel.h"
#include "game/menu.h"
#include "game/searchPlayer.h"
#include "kit/ListBounds.h"
#include "kit/NativeTextInput.h"
#include "login/LoginClass.h"
#include "statistic/HighscoreList.h"
#include "statistic/StatisticClass.h"
#include "statistic/VergleichClass.h"
#include "support/FakeSocialNetwork.h"

#include <QtTest>

#include <functional>

namespace {
using Reach = std::function<void(MatchRig &)>;
using Texts = QList<QStringList>;

// The worst value of the broken-reply runs: wide characters up to 500,004 bytes.
QString tooLong()
{
    // One repeat is 6 bytes in UTF-8 (2 + 4) and 3 QChars, so 83,334 repeats make 500,004 bytes
    // but 250,002 QChars. The text is no number either, so a count is refused on two grounds.
    return QStringLiteral("ñ😀").repeated(500004 / 6);
}

QByteArray accepted(const QString &arrayName, const QJsonObject &more)
{
    return AppRig::accepted(arrayName, more);
}

QJsonObject runningMatch(const QString &gameId, const QString &gegner, const QString &next)
{
    // Starts from the rig's usual record and overrides three fields, so the rest of the match
    // stays complete and just the given values can make a screen leave it out.
    QJsonObject element = MatchRecords::element(MatchRig::record({{QStringLiteral("gameId"), gameId}, {QStringLiteral("gegner"), gegner},
                                                    {QStringLiteral("next"), next}}),
        QJsonObject{{QStringLiteral("vorhanden"), QStringLiteral("ja")}});
    return element;
}

QByteArray menuReply(const QJsonArray &games, const QJsonValue &newsCount, const QJsonArray &challengers = {})
{
    QJsonArray withStatus = games;
    // The status goes into the first match itself, as the menu's reply has no separate status
    // element. toObject() returns a copy, so the changed object must be written back below. games
    // needs at least one match, because index 0 is assigned to.
    QJsonObject first = withStatus.at(0).toObject();
    first.insert(QStringLiteral("success"), QStringLiteral("true"));
    first.insert(QStringLiteral("request"), QStringLiteral("openGames"));
    withStatus[0] = first;
    // vorhanden follows from the challengers: an empty list says "nein", a filled one "ja". The
    // list is sent in both cases.
    const QJsonObject requests{{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("openRequests")},
        {QStringLiteral("vorhanden"), challengers.isEmpty() ? QStringLiteral("nein") : QStringLiteral("ja")}, {QStringLiteral("newsCount"), newsCount},
        {QStringLiteral("reqGegner"), challengers}};
    return QJsonDocument(QJsonObject{{QStringLiteral("openGames"), withStatus}, {QStringLiteral("openRequests"), QJsonArray{requests}}})
        .toJson(QJsonDocument::Compact);
}

QJsonObject finishedMatch(const QString &gegner, const QString &myscore)
{
    // The id is the same for each finished match; rows differ by opponent and own score. The other
    // score is fixed at "4", so a myscore of "7" is a win, which is why the table looks for
    // wonBtn.
    QJsonObject element = runningMatch(QStringLiteral("31"), gegner, QStringLiteral("finish"));
    element.insert(QStringLiteral("myscore"), myscore);
    element.insert(QStringLiteral("gegscore"), QStringLiteral("4"));
    return element;
}

// Gives the plain way to a screen, for those that send their request just by being shown. The
// lambda captures nothing, so the table can hold it until the row runs.
template <typename ScreenType>
Reach shown()
{
    return [](MatchRig &rig) { rig.show<ScreenType>(); };
}

Reach searched()
{
    return [](MatchRig &rig) {
        auto *search = rig.show<searchPlayer>();
        // The field is looked up after the screen has settled, since it may not be there directly
        // after show. The name must be entered before the tap that starts the search.
        rig.settle(1000);
        if (search->myTextFieldName())
            search->myTextFieldName()->setText(QStringLiteral("marta"));
        rig.tap(QStringLiteral("searchBtn"));
    };
}

Reach socialFriends()
{
    return [](MatchRig &rig) {
        FakeSocialNetwork &social = *rig.test->social();
        // Sign-in and both graph answers are set before the screen is shown, so that they are in
        // place when it asks for them.
        social.setSignedIn(true);
        social.scriptGraph(QStringLiteral("me"), R"({"id":"100","name":"Ana"})");
        social.scriptGraph(QStringLiteral("me/friends"), R"({"data":[{"id":"11"}]})");
        rig.show<ManageFBfriends>();
    };
}

Reach loggedIn()
{
    return [](MatchRig &rig) {
        rig.show<LoginClass>();
        rig.settle(1000);
        // Fills every input alike, since which one takes the name and which the password doesn't
        // matter: the scripted reply decides the login. The pointers are QPointers, which turn
        // null when an input is destroyed, hence the check.
        for (const QPointer<NativeTextInput> &input : rig.current()->overlays().textInputs()) {
            if (input)
                input->setText(QStringLiteral("Ana"));
        }
        rig.tapText(QStringLiteral("Iniciar la sesión"));
    };
}

// The texts of every shown clip of that name, top to bottom and left to right.
Texts textsOf(MatchRig &rig, const QString &clipName)
{
    QList<ClipBitmap *> clips = rig.driver->findAll(clipName);
    // Scene rectangles are used because clips under different parents have no common local
    // coordinates. Clips with the same top are ordered by left, so the result doesn't depend on
    // the order in which findAll returns them.
    std::sort(clips.begin(), clips.end(), [](const ClipBitmap *a, const ClipBitmap *b) {
        const QRectF first = a->sceneBoundingRect();
        const QRectF second = b->sceneBoundingRect();
        return first.top() != second.top() ? first.top() < second.top() : first.left() < second.left();
    });
    Texts texts;
    for (const ClipBitmap *clip : std::as_const(clips))
        texts.append(clip->texts());
    return texts;
}
}

// Table-driven: a row names a server script, the body it answers with, the way to the screen and
// the clips expected there. The test then adds checks that are the same for all rows, on drawn
// texts, kept keys and sent fields, so a new row gets those without extra code.
class TestReplyTexts final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aValuePastItsBoundIsNeitherDrawnNorKeptNorSent_data();
    void aValuePastItsBoundIsNeitherDrawnNorKeptNorSent();
};

void TestReplyTexts::aValuePastItsBoundIsNeitherDrawnNorKeptNorSent_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("body");
    // The way to a screen is stored as a function because no rig exists while the table is built;
    // the test calls it once its own rig is open.
    QTest::addColumn<Reach>("reach");
    // The clip that draws the value, and the texts of every one of them shown afterwards.
    QTest::addColumn<QString>("clipName");
    // The outer list has one entry per clip. Texts{} therefore demands that no such clip is shown,
    // while {{QString()}} demands one clip that draws an empty text.
    QTest::addColumn<Texts>("texts");

    const QString huge = tooLong();
    const QString marker = QStringLiteral("1nz4f61snfbf");
    // Two ordinary matches with the opponent to move. They stand beside the bad value, so the menu
    // rows can show that the rest of the reply is still drawn.
    const QJsonArray twoMatches{runningMatch(QStringLiteral("1"), QStringLiteral("Luis"), QStringLiteral("gegner")),
        runningMatch(QStringLiteral("2"), QStringLiteral("Bea"), QStringLiteral("gegner"))};

    // Body and screen are the same as in the next row; this one looks for the badge, which must be
    // gone, and the next for the match rows, which must remain.
    QTest::newRow("menu: the badge's count") << QStringLiteral("offenePartien.php") << menuReply(twoMatches, huge) << shown<menu>()
                                             << QStringLiteral("newsCounter") << Texts{};
    QTest::newRow("menu: the rows stand without the badge") << QStringLiteral("offenePartien.php") << menuReply(twoMatches, huge) << shown<menu>()
                                                            << QStringLiteral("gDran") << Texts{{QStringLiteral("¡Le toca a Luis!")}, {QStringLiteral("¡Le toca a Bea!")}};
    // This value is short, so what refuses it is its content and not its length.
    QTest::newRow("menu: a count that is no number") << QStringLiteral("offenePartien.php") << menuReply(twoMatches, QStringLiteral("ñ😀")) << shown<menu>()
                                                     << QStringLiteral("newsCounter") << Texts{};
    // The first match falls out whole, and the second is drawn as if it were alone.
    QTest::newRow("menu: an opponent's name")
        << QStringLiteral("offenePartien.php")
        << menuReply({runningMatch(QStringLiteral("1"), huge, QStringLiteral("gegner")), runningMatch(QStringLiteral("2"), QStringLiteral("Bea"), QStringLiteral("gegner"))},
               QStringLiteral("1"))
        << shown<menu>() << QStringLiteral("gDran") << Texts{{QStringLiteral("¡Le toca a Bea!")}};
    // The badge shows the newsCount that was sent, "1", even though the one challenger's name is
    // unusable.
    QTest::newRow("menu: a challenger's name") << QStringLiteral("offenePartien.php") << menuReply(twoMatches, QStringLiteral("1"), {huge}) << shown<menu>()
                                               << QStringLiteral("newsCounter") << Texts{{QStringLiteral("1")}};

    // The board is first shown with a good record, and the long name arrives with the refresh. The
    // names already on the board must stay, so both clips are expected unchanged.
    QTest::newRow("match reload: the opponent's name")
        << QStringLiteral("getGame.php") << MatchRig::getGameReply(MatchRig::record({{QStringLiteral("gegner"), huge}}))
        << Reach([](MatchRig &rig) {
               rig.showBoard(MatchRig::record());
               rig.tap(QStringLiteral("aktualisierenBtn"));
           })
        << QStringLiteral("playerOverview") << Texts{{QStringLiteral("Ana")}, {QStringLiteral("Marta")}};
    // Without a usable opponent no board opens, hence no playerOverview at all.
    QTest::newRow("random opponent: the opponent's name")
        << QStringLiteral("zufallSpiel.php")
        << accepted(QStringLiteral("zufallGame"), {{QStringLiteral("msg"), QStringLiteral("sfound")}, {QStringLiteral("gameid"), QStringLiteral("99")},
                                                      {QStringLiteral("gegner"), huge}})
        << shown<ZufallSpiel>() << QStringLiteral("playerOverview") << Texts{};
    // Here the board does open, because the id is not drawn. Whether the long id gets into a kept
    // key or a sent field is left to the checks shared by all rows.
    QTest::newRow("random opponent: the match id")
        << QStringLiteral("zufallSpiel.php")
        << accepted(QStringLiteral("zufallGame"), {{QStringLiteral("msg"), QStringLiteral("sfound")}, {QStringLiteral("gameid"), huge},
                                                      {QStringLiteral("gegner"), QStringLiteral("Luis")}})
        << shown<ZufallSpiel>() << QStringLiteral("playerOverview") << Texts{{QStringLiteral("Ana")}, {QStringLiteral("Luis")}};
    QTest::newRow("player search: the name found")
        << QStringLiteral("searchUser.php") << accepted(QStringLiteral("searchUser"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("searchName"), huge}})
        << searched() << QStringLiteral("freundgefunden") << Texts{};
    // Entries belong together in twos: (huge, marker) disappears with its marker and (Luis,
    // marker) stays. Dropping the long entry alone would shift the rest and pair a marker with
    // "Luis".
    QTest::newRow("friends list: a friend's name")
        << QStringLiteral("getFriends.php")
        << accepted(QStringLiteral("getfriends"), {{QStringLiteral("msg"), QStringLiteral("ff")}, {QStringLiteral("friends"), QJsonArray{huge, marker, QStringLiteral("Luis"), marker}}})
        << shown<ManageFriends>() << QStringLiteral("normalFriend") << Texts{{QStringLiteral("Luis")}};
    // The entry "luis" is usable by itself, so the row stays and its display name is blank, unlike
    // a friend in the list above, who drops out.
    QTest::newRow("social friends list: a display name")
        << QStringLiteral("getFBfriends.php")
        << accepted(QStringLiteral("getfbfriends"), {{QStringLiteral("msg"), QStringLiteral("ff")}, {QStringLiteral("friends"), QJsonArray{QStringLiteral("luis"), huge}}})
        << socialFriends() << QStringLiteral("fbfr") << Texts{{QString(), QStringLiteral("luis")}};
    QTest::newRow("pending challenges: a name")
        << QStringLiteral("getAnfragen.php")
        << accepted(QStringLiteral("getRequests"), {{QStringLiteral("msg"), QStringLiteral("rf")},
                                                       {QStringLiteral("requests"), QJsonArray{huge, QStringLiteral("17"), QStringLiteral("Luis"), QStringLiteral("18")}}})
        << shown<ManageAnfragen>() << QStringLiteral("normalFriend") << Texts{{QStringLiteral("Luis")}};
    // The name is fine, but without a usable id the challenge gets no row, and so no deleteFriend
    // button either.
    QTest::newRow("pending challenges: an id")
        << QStringLiteral("getAnfragen.php")
        << accepted(QStringLiteral("getRequests"), {{QStringLiteral("msg"), QStringLiteral("rf")}, {QStringLiteral("requests"), QJsonArray{QStringLiteral("Luis"), huge}}})
        << shown<ManageAnfragen>() << QStringLiteral("deleteFriend") << Texts{};
    QTest::newRow("finished matches: an opponent's name")
        << QStringLiteral("beendetePartien.php")
        << AppRig::reply(QStringLiteral("openGames"), {finishedMatch(huge, QStringLiteral("7")), finishedMatch(QStringLiteral("Luis"), QStringLiteral("7"))})
        << shown<BeeOver>() << QStringLiteral("wonBtn") << Texts{{QStringLiteral("Luis"), QStringLiteral("Puntos: 7")}};
    // A match with an unusable score is left out like one with an unusable name; the list doesn't
    // show it with a blank score.
    QTest::newRow("finished matches: a score")
        << QStringLiteral("beendetePartien.php")
        << AppRig::reply(QStringLiteral("openGames"), {finishedMatch(QStringLiteral("Bea"), huge), finishedMatch(QStringLiteral("Luis"), QStringLiteral("7"))})
        << shown<BeeOver>() << QStringLiteral("wonBtn") << Texts{{QStringLiteral("Luis"), QStringLiteral("Puntos: 7")}};
    // The label stays and just the figure is blank, as this screen has fixed lines rather than
    // rows that could fall out.
    QTest::newRow("statistics: a figure")
        << QStringLiteral("getStatistic.php")
        << accepted(QStringLiteral("getStats"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("spiele"), QStringLiteral("148")},
                                                    {QStringLiteral("score"), huge}})
        << shown<StatisticClass>() << QStringLiteral("statistic2") << Texts{{QStringLiteral("Puntos:"), QString()}};
    // Names and scores come as two parallel arrays. With the first name gone, Luis is numbered 1
    // but keeps his own 850; filtering the names alone would have given him 900.
    QTest::newRow("highscores: a name")
        << QStringLiteral("getHighscore.php")
        << accepted(QStringLiteral("getEHighsc"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("username"), QJsonArray{huge, QStringLiteral("Luis")}},
                                                      {QStringLiteral("score"), QJsonArray{QStringLiteral("900"), QStringLiteral("850")}}})
        << shown<EwigeHighscore>() << QStringLiteral("fbfr") << Texts{{QStringLiteral("1. Luis"), QStringLiteral("850")}};
    // The other direction: the name carries the row, so a refused score leaves "1. Luis" standing
    // with a blank beside it.
    QTest::newRow("highscores: a score")
        << QStringLiteral("getHighscoreSpiele.php")
        << accepted(QStringLiteral("getEHighsc"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("username"), QJsonArray{QStringLiteral("Luis")}},
                                                      {QStringLiteral("score"), QJsonArray{huge}}})
        << shown<SpieleHighscore>() << QStringLiteral("fbfr") << Texts{{QStringLiteral("1. Luis"), QString()}};
    // Four entries make one person, a name and three counts. The long name takes its three counts
    // along, so the second group still starts at "Luis".
    QTest::newRow("comparison: a name")
        << QStringLiteral("getFriendDetails.php")
        << accepted(QStringLiteral("getFDetails"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")},
                                                       {QStringLiteral("erg"), QJsonArray{huge, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("Luis"),
                                                                                   QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}}})
        << shown<VergleichClass>() << QStringLiteral("vglName") << Texts{{QStringLiteral("Luis")}};
    QTest::newRow("comparison: a count")
        << QStringLiteral("getFriendDetails.php")
        << accepted(QStringLiteral("getFDetails"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")},
                                                       {QStringLiteral("erg"), QJsonArray{QStringLiteral("Luis"), huge, QStringLiteral("5"), QStringLiteral("6")}}})
        << shown<VergleichClass>() << QStringLiteral("vglWonTxt") << Texts{{QString()}};
    // The reply accepts the login but brings an unusable user name. That the registered name stays
    // as it was is checked at the end of the test.
    QTest::newRow("login: the user name")
        << QStringLiteral("login.php")
        << accepted(QStringLiteral("login"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("pwCorr"), QStringLiteral("ja")},
                                                 {QStringLiteral("username"), huge}})
        << loggedIn() << QStringLiteral("benutzerName") << Texts{};
}

void TestReplyTexts::aValuePastItsBoundIsNeitherDrawnNorKeptNorSent()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, body);
    QFETCH(Reach, reach);
    QFETCH(QString, clipName);
    QFETCH(Texts, texts);
    // The body must fit the limit for whole replies. Otherwise it could be refused for its size,
    // and the row would pass without the value's own bound being tried.
    QVERIFY(body.size() <= Settings::maxReplyBytes);
    MatchRig rig;
    // Opening the rig needs a plain answer for the menu. The row's body is set afterwards, which
    // matters for the menu rows, where both use the same script.
    rig.server.reply(QStringLiteral("offenePartien.php"), AppRig::accepted(QStringLiteral("openGames"), {{QStringLiteral("vorhanden"), QStringLiteral("nein")}}));
    QVERIFY(rig.open());
    rig.server.reply(script, Answer::json(body));
    // Opening may already have brought an answer from this script. Counting from here makes the
    // wait below end with the reply that reach() causes, not with an earlier one.
    const int before = rig.repliesArrived(script);
    const qsizetype requestsBefore = rig.server.requests().size();
    reach(rig);
    QVERIFY(rig.waitForReply(script, before + 1));
    rig.settleAll();

    QCOMPARE(textsOf(rig, clipName), texts);
    // The tag is wrapped in a QByteArray to compare its characters; == on two char pointers would
    // compare addresses.
    if (QByteArray(QTest::currentDataTag()) == "menu: the rows stand without the badge")
        rig.screenshot(QStringLiteral("menu_without_a_badge_for_a_long_count"));
    // Whatever the screen went on to (a board, the menu), nothing it draws, keeps or sends
    // holds the long value.
    for (const ClipBitmap *shownClip : rig.shownItems<ClipBitmap>()) {
        // Covers all shown clips, not just those named in the row, so a long value that turns up
        // elsewhere on the screen fails too.
        for (const QString &text : shownClip->texts())
            QVERIFY2(text.size() <= ListBounds::textCharacters, qPrintable(shownClip->clipName()));
    }
    // Reads the properties file as it is on the device. If it can't be opened, the bytes are
    // empty, the document has no keys and the loop below has nothing to check.
    const QStringList keys = QJsonDocument::fromJson([&] {
        QFile file(rig.properties().filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }()).object().keys();
    // A key may consist of a prefix and a name, so the limit is the 10 characters of "ergebnisR1"
    // plus a full-length name. The message is cut to 40 characters, as a failing key could be
    // huge.
    for (const QString &key : keys)
        QVERIFY2(key.size() <= QStringLiteral("ergebnisR1").size() + ListBounds::nameCharacters, qPrintable(key.left(40)));
    QCOMPARE(rig.platform().stores().registered.text(QStringLiteral("username")), AppRig::own());
    // The way on: whatever is shown next sends nothing of the value either.
    rig.pressBack();
    rig.settleAll();
    const QList<RecordedRequest> &requests = rig.server.requests();
    // Starts at the count taken before reach(), so it covers the requests on the way to the screen
    // as well as those after going back. A failure names path and field, not the long value.
    for (qsizetype i = requestsBefore; i < requests.size(); ++i) {
        for (auto field = requests.at(i).fields.cbegin(); field != requests.at(i).fields.cend(); ++field)
            QVERIFY2(field.value().size() <= ListBounds::textCharacters, qPrintable(requests.at(i).path + QLatin1Char(' ') + field.key()));
    }
}

// The screens need a running application with events and input, so this main function creates one
// before the tests run.
QTEST_MAIN(TestReplyTexts)
#include "tst_replytexts.moc"
