/*
 * Feeds the list screens a server reply with one row more than ListBounds allows and checks that
 * exactly the allowed number is built. The data table holds, for each screen, the script to
 * answer, the reply body, a function that shows the screen, a function that counts its rows and
 * the bound. One test method runs them all: it starts the app with an empty match list, sets the
 * long reply, shows the screen, waits for the reply to arrive and counts. Helpers build the bodies
 * in the shapes that the screens read.
 */
#include "support/AppRig.h"

#include "Funktionen/ManageAnfragen.h"
#include "beendete/BeeOver.h"
#include "beendete/BeendeteGameSprite.h"
#include "game/FBfriendObjClass.h"
#include "game/ManageFBfriends.h"
#include "game/ManageFriends.h"
#include "game/OpenGameSprite.h"
#include "game/menu.h"
#include "kit/ListBounds.h"
#include "statistic/HighscoreList.h"
#include "statistic/VergleichClass.h"
#include "support/FakeSocialNetwork.h"

#include <functional>

// Every list family builds at most its bound of rows, however long the server's list: a reply
// of one row more than the bound shows exactly the bound.
class TestListBounds final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aListOneLongerThanItsBoundShowsTheBound_data();
    void aListOneLongerThanItsBoundShowsTheBound();
};

namespace {
using Show = std::function<void(AppRig &)>;
using Count = std::function<int(AppRig &)>;

// Numbered so that no two rows share a name: 0 gives Jugador0.
QString name(int k)
{
    return QStringLiteral("Jugador") + QString::number(k);
}

// Joins the entries of `count` rows into one flat array, the way the server sends its lists. The
// count is in rows, not elements: 3 rows of pairs give 6 elements. An entry function returning
// another number of texts changes the row width, as the comparison's groups of four do.
QJsonArray repeated(int count, const std::function<QJsonArray(int)> &entries)
{
    QJsonArray list;
    for (int k = 0; k < count; ++k) {
        for (const QJsonValue &entry : entries(k))
            list.append(entry);
    }
    return list;
}

// Builds an array with one object for a match, where `more` supplies the fields that a single
// family needs.
QJsonArray matches(int count, const QString &next, const QJsonObject &more)
{
    QJsonArray games;
    for (int k = 0; k < count; ++k) {
        QJsonObject game = more;
        game.insert(QStringLiteral("gameId"), QString::number(k));
        game.insert(QStringLiteral("gegner"), name(k));
        game.insert(QStringLiteral("vorhanden"), QStringLiteral("ja"));
        game.insert(QStringLiteral("next"), next);
        // The reply's status stands in the first element alone, so a count of 0 would give a reply
        // without a status.
        if (k == 0) {
            game.insert(QStringLiteral("success"), QStringLiteral("true"));
            game.insert(QStringLiteral("request"), QStringLiteral("openGames"));
        }
        games.append(game);
    }
    return games;
}

template <class T>
Count itemsOf()
{
    // Counts the items by their type, for families whose rows have a class of their own.
    return [](AppRig &rig) { return int(rig.shownItems<T>().size()); };
}

Count clipsNamed(const QString &clipName)
{
    // The name is captured by value because the function is stored in the data table and runs
    // after this call has returned.
    return [clipName](AppRig &rig) { return int(rig.driver->findAll(clipName).size()); };
}
}

void TestListBounds::aListOneLongerThanItsBoundShowsTheBound_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Show>("show");
    QTest::addColumn<Count>("rows");
    QTest::addColumn<int>("bound");

    // The menu reads two lists from one reply. This one says that there are no requests, so that
    // the rows counted come from the matches.
    const QJsonObject noRequests{{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("openRequests")},
        {QStringLiteral("vorhanden"), QStringLiteral("nein")}, {QStringLiteral("newsCount"), QStringLiteral("0")}};
    QTest::newRow("menu") << QStringLiteral("offenePartien.php")
                          << QJsonDocument(QJsonObject{{QStringLiteral("openGames"), matches(ListBounds::menuRows + 1, QStringLiteral("ich"), {})},
                                 {QStringLiteral("openRequests"), QJsonArray{noRequests}}}).toJson(QJsonDocument::Compact)
                          << Show([](AppRig &rig) { rig.show<menu>(); }) << itemsOf<OpenGameSprite>() << ListBounds::menuRows;

    // Two texts for a row, so one row over the bound means 2 * (friendRows + 1) texts in the
    // reply.
    const auto friendPairs = [](int k) { return QJsonArray{name(k), QStringLiteral("1nz4f61snfbf")}; };
    QTest::newRow("friends list") << QStringLiteral("getFriends.php")
                                  << AppRig::accepted(QStringLiteral("getfriends"), {{QStringLiteral("msg"), QStringLiteral("ff")},
                                         {QStringLiteral("friends"), repeated(ListBounds::friendRows + 1, friendPairs)}})
                                  << Show([](AppRig &rig) { rig.show<ManageFriends>(); }) << itemsOf<FBfriendObjClass>() << ListBounds::friendRows;

    const auto socialPairs = [](int k) { return QJsonArray{name(k), QStringLiteral("Amiga ") + QString::number(k)}; };
    QTest::newRow("social-network friends list")
        << QStringLiteral("getFBfriends.php")
        << AppRig::accepted(QStringLiteral("getfbfriends"), {{QStringLiteral("msg"), QStringLiteral("ff")},
               {QStringLiteral("friends"), repeated(ListBounds::friendRows + 1, socialPairs)}})
        << Show([](AppRig &rig) {
               // The sign-in and the scripted answers must be in place before the screen is shown,
               // since it may ask for them as soon as it is built.
               FakeSocialNetwork &social = *rig.test->social();
               social.setSignedIn(true);
               social.scriptGraph(QStringLiteral("me"), R"({"id":"100","name":"Ana"})");
               social.scriptGraph(QStringLiteral("me/friends"), R"({"data":[{"id":"11"}]})");
               rig.show<ManageFBfriends>();
           })
        << itemsOf<FBfriendObjClass>() << ListBounds::friendRows;

    const auto pendingPairs = [](int k) { return QJsonArray{name(k), QString::number(k)}; };
    QTest::newRow("own pending challenges") << QStringLiteral("getAnfragen.php")
                                            << AppRig::accepted(QStringLiteral("getRequests"), {{QStringLiteral("msg"), QStringLiteral("rf")},
                                                   {QStringLiteral("requests"), repeated(ListBounds::pendingChallengeRows + 1, pendingPairs)}})
                                            << Show([](AppRig &rig) { rig.show<ManageAnfragen>(); }) << itemsOf<DeleteAnfrage>()
                                            << ListBounds::pendingChallengeRows;

    // Goes into each match through `more`, as a finished match also carries the two scores.
    const QJsonObject scores{{QStringLiteral("myscore"), QStringLiteral("3")}, {QStringLiteral("gegscore"), QStringLiteral("2")}};
    QTest::newRow("finished matches") << QStringLiteral("beendetePartien.php")
                                      << AppRig::reply(QStringLiteral("openGames"), matches(ListBounds::finishedRows + 1, QStringLiteral("finish"), scores))
                                      << Show([](AppRig &rig) { rig.show<BeeOver>(); }) << itemsOf<BeendeteGameSprite>() << ListBounds::finishedRows;

    QStringList names;
    QStringList points;
    // The `<=` supplies the one row over the bound: a bound of 100 would give k from 0 to 100,
    // which is 101 names.
    for (int k = 0; k <= ListBounds::highscoreRows; ++k) {
        names.append(name(k));
        // Names and points are parallel arrays matched by index, with points falling from 1000 so
        // that the list comes already sorted.
        points.append(QString::number(1000 - k));
    }
    // One body serves the three highscore screens, which differ in the script they ask.
    const QByteArray highscores = AppRig::accepted(QStringLiteral("getEHighsc"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")},
        {QStringLiteral("username"), QJsonArray::fromStringList(names)}, {QStringLiteral("score"), QJsonArray::fromStringList(points)}});
    QTest::newRow("points highscore") << QStringLiteral("getHighscore.php") << highscores << Show([](AppRig &rig) { rig.show<EwigeHighscore>(); })
                                      << clipsNamed(QStringLiteral("fbfr")) << ListBounds::highscoreRows;
    QTest::newRow("friends' highscore") << QStringLiteral("getFriendHighscore.php") << highscores
                                        << Show([](AppRig &rig) { rig.show<FreundeHighscore>(); }) << clipsNamed(QStringLiteral("fbfr"))
                                        << ListBounds::highscoreRows;
    QTest::newRow("matches highscore") << QStringLiteral("getHighscoreSpiele.php") << highscores
                                       << Show([](AppRig &rig) { rig.show<SpieleHighscore>(); }) << clipsNamed(QStringLiteral("fbfr"))
                                       << ListBounds::highscoreRows;

    // A row is a name followed by three texts, so the array holds four times as many elements as
    // rows.
    const auto groups = [](int k) { return QJsonArray{name(k), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}; };
    QTest::newRow("comparison") << QStringLiteral("getFriendDetails.php")
                                << AppRig::accepted(QStringLiteral("getFDetails"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")},
                                       {QStringLiteral("erg"), repeated(ListBounds::comparisonRows + 1, groups)}})
                                << Show([](AppRig &rig) { rig.show<VergleichClass>(); }) << clipsNamed(QStringLiteral("vglName")) << ListBounds::comparisonRows;
}

void TestListBounds::aListOneLongerThanItsBoundShowsTheBound()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, body);
    QFETCH(Show, show);
    QFETCH(Count, rows);
    QFETCH(int, bound);
    AppRig rig;
    // Opening the app shows the menu, which asks for this list. An empty one keeps start-up rows
    // out of the count.
    rig.server.reply(QStringLiteral("offenePartien.php"), AppRig::reply(QStringLiteral("openGames"), {}));
    QVERIFY(rig.open());
    // Set after the start on purpose: the menu's own case uses the same script as above and
    // replaces that empty reply here.
    rig.server.reply(script, body);
    // The start may already have had a reply of this script, so the wait below is for one more
    // than that.
    const int before = rig.repliesArrived(script);
    show(rig);
    QVERIFY(rig.waitForReply(script, before + 1));
    // Rows may be built in later turns of the event loop, so they get time to appear before the
    // count.
    rig.settle();
    // Equality catches both sides: a row too many and a list cut short too early.
    QCOMPARE(rows(rig), bound);
}

QTEST_MAIN(TestListBounds)
#include "tst_listbounds.moc"
