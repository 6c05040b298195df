// Broken replies fed through the real request path to the real screens: whatever the server
// sends, each case ends with the screen still usable (a control or the back key still acts).
#include "MatchRig.h"

#include "Funktionen/ManageAnfragen.h"
#include "beendete/BeeOver.h"
#include "game/ManageFBfriends.h"
#include "game/ManageFriends.h"
#include "game/StartGameClass.h"
#include "game/ZufallSpiel.h"
#include "game/menu.h"
#include "game/searchPlayer.h"
#include "settings/SendFrage.h"
#include "settings/SettingsClass.h"
#include "statistic/HighscoreList.h"
#include "statistic/StatisticClass.h"
#include "statistic/VergleichClass.h"
#include "support/FakeSocialNetwork.h"
#include "kit/NativeTextInput.h"
#include "login/LoginClass.h"
#include "support/FakeSystem.h"
#include "support/ReplyFuzzer.h"
#include "beendete/BeendeteGameSprite.h"
#include "game/FBfriendObjClass.h"
#include "game/OpenGameSprite.h"
#include "kit/ListBounds.h"

#include <QtTest>

#include <functional>

namespace {

// Builds an object from key/value pairs. Should a key come twice in the list, the later value
// replaces the earlier one, as QJsonObject::insert does.
QJsonObject element(const QList<QPair<QString, QJsonValue>> &values)
{
    QJsonObject object;
    for (const auto &[key, value] : values)
        object.insert(key, value);
    return object;
}

// Merges a match record with the status fields a reply element carries beside it, so the same
// record can serve as an open or a finished match.
QJsonObject recordElement(const OpenGameRecord &record, const QList<QPair<QString, QJsonValue>> &status)
{
    return MatchRecords::element(record, element(status));
}

// A match whose first round both sides have answered. The families vary just `next`: "ich",
// "gegner" or "finish" decides which board or list entry the app is given.
OpenGameRecord playedMatch(const QString &next)
{
    return MatchRig::record({{QStringLiteral("mRunde1"), QStringLiteral("1,0,1")}, {QStringLiteral("gRunde1"), QStringLiteral("0,0,1")},
        {QStringLiteral("r1cat"), QStringLiteral("tiere")}, {QStringLiteral("w1cat"), QStringLiteral("gato,perro,vaca")},
        {QStringLiteral("next"), next}});
}

// `success` and `request` go in after the caller's fields and so win over equal keys in `more`.
// The array name doubles as the `request` value: statusOf("addfb", {}) gives one element holding
// success "true" and request "addfb".
QByteArray statusOf(const QString &array, const QJsonObject &more)
{
    QJsonObject status = more;
    status.insert(QStringLiteral("success"), QStringLiteral("true"));
    status.insert(QStringLiteral("request"), array);
    return AppRig::reply(array, QJsonArray{status});
}

// One reply family: the script whose answers are broken, a good answer to break, and how a
// player reaches the request.
struct Family
{
    // Key for both registering the broken answer and counting its arrivals, so it has to name the
    // script that `reach` makes the app call.
    QString script;
    QByteArray good;
    // Runs once per broken body on the same rig, so it has to work from whatever screen the
    // previous case left behind. It outlives family(), which is why the lambdas capture the match
    // by value and not by reference.
    std::function<void(MatchRig &)> reach;
};

// Picks a family by its row name. A name that no branch matches falls through to the login family
// at the end, so a new row needs a branch of its own before that last return.
Family family(const QString &name)
{
    const OpenGameRecord running = playedMatch(QStringLiteral("ich"));
    if (name == u"menu") {
        QJsonArray games;
        // Matches 0 and 2 wait for the opponent, 1 and 3 for the player, so the good reply holds
        // both kinds of open match.
        for (int i = 0; i < 4; ++i)
            games.append(recordElement(playedMatch(i % 2 ? QStringLiteral("ich") : QStringLiteral("gegner")),
                {{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("openGames")}, {QStringLiteral("vorhanden"), QStringLiteral("ja")}}));
        const QJsonObject requests = element({{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("openRequests")},
            {QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("newsCount"), QStringLiteral("2")},
            {QStringLiteral("reqGegner"), QJsonArray{QStringLiteral("Pepe"), QStringLiteral("Luz")}}});
        // Put together by hand because this reply holds two named arrays, while statusOf() makes a
        // single one.
        return {QStringLiteral("offenePartien.php"),
            QJsonDocument(QJsonObject{{QStringLiteral("openGames"), games}, {QStringLiteral("openRequests"), QJsonArray{requests}}}).toJson(QJsonDocument::Compact),
            [](MatchRig &rig) { rig.show<menu>(); }};
    }
    if (name == u"match reload")
        return {QStringLiteral("getGame.php"), MatchRig::getGameReply(running), [running](MatchRig &rig) {
                    // The board has to be up first, since the reload goes through its button.
                    rig.showBoard(running);
                    rig.tap(QStringLiteral("aktualisierenBtn"));
                }};
    if (name == u"round resend")
        return {QStringLiteral("updateGame.php"), MatchRig::acceptedStatus(running), [running](MatchRig &rig) {
                    // The results of round 2 must be stored before the board opens: nothing is
                    // tapped here, so showing the board with a pending round is what sends
                    // updateGame.php.
                    rig.store(2, {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")});
                    rig.showBoard(running);
                }};
    if (name == u"category choice")
        return {QStringLiteral("setCat.php"), MatchRig::setCatReply(QStringLiteral("gato,perro,vaca"), QStringLiteral("tiere")), [running](MatchRig &rig) {
                    // Uses the plain record without the played first round, because this family
                    // needs the category tiles on screen.
                    rig.showRound(MatchRig::record());
                    QList<CategoryObjSprite *> tiles = rig.shownItems<CategoryObjSprite>();
                    // Guards first(), which must not be called on an empty list. Without a tile no
                    // request goes out, and the case then fails at the wait for the reply.
                    if (!tiles.isEmpty())
                        rig.tap(tiles.first()->picture());
                }};
    if (name == u"add friend")
        return {QStringLiteral("addFriend.php"), statusOf(QStringLiteral("addFriend"), {{QStringLiteral("msg"), QStringLiteral("erfolgreich")}}),
            [running](MatchRig &rig) {
                rig.showBoard(running);
                rig.tapText(QStringLiteral("amig@"));
            }};
    if (name == u"rematch")
        return {QStringLiteral("requestGame.php"), statusOf(QStringLiteral("reqGame"), {{QStringLiteral("msg"), QStringLiteral("erstellt")}}), [](MatchRig &rig) {
                    // Needs a finished match, unlike the neighbouring families, which open the
                    // running one.
                    rig.showBoard(playedMatch(QStringLiteral("finish")));
                    rig.tapText(QStringLiteral("Reiniciar"));
                }};
    if (name == u"give-up")
        return {QStringLiteral("spielAufgeben.php"), statusOf(QStringLiteral("aufgeben"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")}}),
            [running](MatchRig &rig) {
                rig.showBoard(running);
                rig.tapText(QStringLiteral("abandonar"));
                // The tap on "abandonar" only brings up the confirmation. The pause lets its
                // "jaBtn" appear before it is tapped, and that second tap leads to the request.
                rig.settle(1500);
                rig.tap(QStringLiteral("jaBtn"));
            }};
    const QJsonArray friends{QStringLiteral("Marta"), QStringLiteral("1nz4f61snfbf"), QStringLiteral("Luis"), QStringLiteral("Luis Gil")};
    if (name == u"friends list")
        return {QStringLiteral("getFriends.php"), statusOf(QStringLiteral("getfriends"), {{QStringLiteral("msg"), QStringLiteral("ff")}, {QStringLiteral("friends"), friends}}),
            [](MatchRig &rig) { rig.show<ManageFriends>(); }};
    if (name == u"social friends list")
        return {QStringLiteral("getFBfriends.php"), statusOf(QStringLiteral("getfbfriends"), {{QStringLiteral("msg"), QStringLiteral("ff")}, {QStringLiteral("friends"), friends}}),
            [](MatchRig &rig) {
                FakeSocialNetwork &social = *rig.test->social();
                // Signed in from the start, with both graph answers scripted before the screen
                // opens, so the screen can get as far as its own request without a sign-in step.
                social.setSignedIn(true);
                social.scriptGraph(QStringLiteral("me"), R"({"id":"100","name":"Ana"})");
                social.scriptGraph(QStringLiteral("me/friends"), R"({"data":[{"id":"11"}]})");
                rig.show<ManageFBfriends>();
            }};
    if (name == u"player search")
        return {QStringLiteral("searchUser.php"), statusOf(QStringLiteral("searchUser"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("searchName"), QStringLiteral("Marta")}}),
            [](MatchRig &rig) {
                rig.show<searchPlayer>();
                rig.settle(1000);
                // The current screen may not be a searchPlayer and its text field may be null, so
                // both are checked before the name is typed. The field is filled before the tap
                // because the tap sends what it holds.
                if (auto *search = rig.currentAs<searchPlayer>(); search && search->myTextFieldName())
                    search->myTextFieldName()->setText(QStringLiteral("marta"));
                rig.tap(QStringLiteral("searchBtn"));
            }};
    if (name == u"random opponent")
        return {QStringLiteral("zufallSpiel.php"),
            statusOf(QStringLiteral("zufallGame"), {{QStringLiteral("msg"), QStringLiteral("sfound")}, {QStringLiteral("gameid"), QStringLiteral("99")}, {QStringLiteral("gegner"), QStringLiteral("Marta")}}),
            [](MatchRig &rig) { rig.show<ZufallSpiel>(); }};
    if (name == u"social sync")
        return {QStringLiteral("addFB.php"), statusOf(QStringLiteral("addfb"), {}), [](MatchRig &rig) {
                    FakeSocialNetwork &social = *rig.test->social();
                    // Reset for each case: the scripted sign-in of an earlier case may have left
                    // the network signed in, and this path is meant to begin with signing in.
                    social.setSignedIn(false);
                    social.scriptSignIn(SocialNetwork::SignInResult::SignedIn);
                    social.scriptGraph(QStringLiteral("me"), R"({"id":"100","name":"Ana"})");
                    social.scriptGraph(QStringLiteral("me/friends"), R"({"data":[{"id":"11"}]})");
                    rig.show<StartGameClass>();
                    rig.settle(1000);
                    rig.tap(QStringLiteral("fbFreunde"));
                }};
    if (name == u"pending challenges")
        return {QStringLiteral("getAnfragen.php"),
            statusOf(QStringLiteral("getRequests"), {{QStringLiteral("msg"), QStringLiteral("rf")},
                                                       {QStringLiteral("requests"), QJsonArray{QStringLiteral("Marta"), QStringLiteral("17"), QStringLiteral("987zufall234876"), QStringLiteral("18")}}}),
            [](MatchRig &rig) { rig.show<ManageAnfragen>(); }};
    if (name == u"finished matches") {
        QJsonArray games;
        // Own scores run 3, 4, 5 against a fixed 4, so the good reply has one match below, one
        // level with and one above the opponent's score.
        for (int k = 0; k < 3; ++k) {
            QJsonObject game = recordElement(playedMatch(QStringLiteral("finish")), {{QStringLiteral("vorhanden"), QStringLiteral("ja")},
                {QStringLiteral("myscore"), QString::number(3 + k)}, {QStringLiteral("gegscore"), QStringLiteral("4")}});
            // Just the first element carries the reply's status fields; the other two hold match
            // data and scores alone.
            if (k == 0) {
                game.insert(QStringLiteral("success"), QStringLiteral("true"));
                game.insert(QStringLiteral("request"), QStringLiteral("openGames"));
            }
            games.append(game);
        }
        return {QStringLiteral("beendetePartien.php"), AppRig::reply(QStringLiteral("openGames"), games), [](MatchRig &rig) { rig.show<BeeOver>(); }};
    }
    if (name == u"push setting")
        return {QStringLiteral("managePush.php"), statusOf(QStringLiteral("setNotification"), {}), [](MatchRig &rig) {
                    rig.show<SettingsClass>();
                    rig.settle(1000);
                    // A tap can flip the setting, so one case may find the button the previous one
                    // did not. Whichever of the two is there gets tapped, and either way the
                    // request goes out.
                    rig.tap(rig.driver->find(QStringLiteral("pushAn")) ? QStringLiteral("pushAn") : QStringLiteral("pushAus"));
                }};
    if (name == u"word suggestion")
        return {QStringLiteral("/Quibbo/sendWordES.php"), statusOf(QStringLiteral("sendWord"), {}), [](MatchRig &rig) {
                    auto *screen = rig.show<SendFrage>();
                    rig.settle(1000);
                    if (screen->wordInput())
                        screen->wordInput()->setText(QStringLiteral("zarigüeya"));
                    rig.tap(QStringLiteral("sendWBtn"));
                }};
    if (name == u"statistics")
        return {QStringLiteral("getStatistic.php"),
            statusOf(QStringLiteral("getStats"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("spiele"), QStringLiteral("148")},
                                                     {QStringLiteral("score"), QStringLiteral("3412")}, {QStringLiteral("won"), QStringLiteral("81")},
                                                     {QStringLiteral("lost"), QStringLiteral("52")}, {QStringLiteral("draw"), QStringLiteral("15")},
                                                     {QStringLiteral("langrank"), QStringLiteral("27")}}),
            [](MatchRig &rig) { rig.show<StatisticClass>(); }};
    // Shared by the three highscore families, which differ in script and screen but use the same
    // request name. The arrays run in parallel: index 1 pairs "Luis" with "850".
    const QJsonObject highscores{{QStringLiteral("vorhanden"), QStringLiteral("ja")},
        {QStringLiteral("username"), QJsonArray{QStringLiteral("Ana"), QStringLiteral("Luis"), QStringLiteral("Marta")}},
        {QStringLiteral("score"), QJsonArray{QStringLiteral("900"), QStringLiteral("850"), QStringLiteral("10")}}};
    if (name == u"highscores")
        return {QStringLiteral("getHighscore.php"), statusOf(QStringLiteral("getEHighsc"), highscores), [](MatchRig &rig) { rig.show<EwigeHighscore>(); }};
    if (name == u"friends highscores")
        return {QStringLiteral("getFriendHighscore.php"), statusOf(QStringLiteral("getEHighsc"), highscores), [](MatchRig &rig) { rig.show<FreundeHighscore>(); }};
    if (name == u"games highscores")
        return {QStringLiteral("getHighscoreSpiele.php"), statusOf(QStringLiteral("getEHighsc"), highscores), [](MatchRig &rig) { rig.show<SpieleHighscore>(); }};
    // `erg` is a flat list with four entries per opponent, a name and three numbers, so the eight
    // entries here describe two opponents. A broken body can cut through such a group.
    if (name == u"comparison")
        return {QStringLiteral("getFriendDetails.php"),
            statusOf(QStringLiteral("getFDetails"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")},
                                                        {QStringLiteral("erg"), QJsonArray{QStringLiteral("Luis"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2"),
                                                                                    QStringLiteral("Marta"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5")}}}),
            [](MatchRig &rig) { rig.show<VergleichClass>(); }};
    // The login
    return {QStringLiteral("login.php"),
        statusOf(QStringLiteral("login"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("pwCorr"), QStringLiteral("ja")},
                                              {QStringLiteral("username"), QStringLiteral("Ana")}}),
        [](MatchRig &rig) {
            rig.show<LoginClass>();
            rig.settle(1000);
            // A reference to the current screen's own list, so the loop must not do anything that
            // replaces the screen. Entries are QPointers and turn null once their input is
            // destroyed, hence the check.
            const QList<QPointer<NativeTextInput>> &inputs = rig.current()->overlays().textInputs();
            for (const QPointer<NativeTextInput> &input : inputs) {
                if (input)
                    input->setText(QStringLiteral("Ana"));
            }
            // Tapped after the loop, so that each live input already holds text when the login
            // request is built.
            rig.tapText(QStringLiteral("Iniciar la sesión"));
        }};
}

// The player's way on: close what lies over the screen, then the back key (or the screen's own
// close control); true once the app has moved on.
// The rows a list family built, and its bound; no count for a family without a list.
struct Rows
{
    // An empty function marks a family without a list. brokenInvariant() tests for that before
    // calling it, and `bound` then has no meaning.
    std::function<int(MatchRig &)> count;
    int bound = 0;
};

// Matches on the same row names as family(). A list family missing here would simply go without
// the row check, so a new one needs an entry in both.
Rows rowsOf(const QString &name)
{
    // The inner lambda copies the clip name, since the returned counter lives on after the
    // reference parameter is gone.
    const auto clips = [](const QString &clipName) { return [clipName](MatchRig &rig) { return int(rig.driver->findAll(clipName).size()); }; };
    if (name == u"menu")
        return {[](MatchRig &rig) { return int(rig.shownItems<OpenGameSprite>().size()); }, ListBounds::menuRows};
    if (name == u"friends list" || name == u"social friends list")
        return {[](MatchRig &rig) { return int(rig.shownItems<FBfriendObjClass>().size()); }, ListBounds::friendRows};
    if (name == u"pending challenges")
        return {clips(QStringLiteral("normalFriend")), ListBounds::pendingChallengeRows};
    if (name == u"finished matches")
        return {[](MatchRig &rig) { return int(rig.shownItems<BeendeteGameSprite>().size()); }, ListBounds::finishedRows};
    // One suffix test covers "highscores", "friends highscores" and "games highscores".
    if (name.endsWith(u"highscores"))
        return {clips(QStringLiteral("fbfr")), ListBounds::highscoreRows};
    if (name == u"comparison")
        return {clips(QStringLiteral("vglName")), ListBounds::comparisonRows};
    // Leaves `count` empty, which turns the row check off for this family.
    return {};
}

// Fields no request may carry empty: the player, the match, the opponent and the moves.
bool lacksARequiredField(const RecordedRequest &request, QString *which)
{
    // Built once and walked in this order, so the first empty field found is the one reported.
    static const QStringList required = {QStringLiteral("username"), QStringLiteral("ich"), QStringLiteral("aufgeber"), QStringLiteral("gameid"),
        QStringLiteral("gegner"), QStringLiteral("friendUn"), QStringLiteral("friend"), QStringLiteral("runde"), QStringLiteral("erg"),
        QStringLiteral("cat"), QStringLiteral("catNo"), QStringLiteral("id"), QStringLiteral("identity")};
    for (const QString &name : required) {
        // A field the request does not have is fine, as scripts take different fields; only one
        // that is present and empty counts. `which` is written on a hit alone and must not be
        // null.
        if (request.hasField(name) && request.field(name).isEmpty()) {
            *which = request.path + QLatin1Char(' ') + name;
            return true;
        }
    }
    return false;
}

// What must hold after every case, however broken the reply: the rows within the family's
// bound, no drawn text past the text bound, every overlay with a way out (its ExitButton, a control of its own) unless a request
// is still under way, no request with an empty required field, no clip the assets lack.
QString brokenInvariant(MatchRig &rig, const QString &name, qsizetype requestsBefore)
{
    // Checks run in turn and the first violation is returned as text. Exactly `bound` rows still
    // pass; one more fails.
    if (const Rows rows = rowsOf(name); rows.count && rows.count(rig) > rows.bound)
        return QStringLiteral("%1 rows past the bound of %2").arg(rows.count(rig)).arg(rows.bound);
    for (const ClipBitmap *shown : rig.shownItems<ClipBitmap>()) {
        for (const QString &text : shown->texts()) {
            // QString::size() counts UTF-16 units, so a character outside the basic plane weighs
            // two against the bound.
            if (text.size() > ListBounds::textCharacters)
                return QStringLiteral("a text of %1 characters drawn in ").arg(text.size()) + shown->clipName();
        }
    }
    // Qt makes each reply a child of its network manager, which is how they are found here.
    // Finished replies can linger as children until deleted, so isRunning() is asked instead of
    // counting them.
    const QList<QNetworkReply *> replies = rig.platform().network().findChildren<QNetworkReply *>();
    const bool underWay = std::any_of(replies.cbegin(), replies.cend(), [](const QNetworkReply *reply) { return reply->isRunning(); });
    // While a request runs, an overlay without a control is accepted, because the reply may still
    // close it or give it one.
    if (Screen *screen = rig.current(); screen && !underWay) {
        for (const Screen::OverlayRef &overlay : screen->overlays().shownOverlays()) {
            const bool exit = overlay->exitButton && overlay->exitButton->isVisible();
            // Controls are QPointers that may have been destroyed in the meantime. A hidden
            // control or exit button does not count, as the player could not tap it.
            const bool control = std::any_of(overlay->controls.cbegin(), overlay->controls.cend(),
                [](const QPointer<ClipBitmap> &c) { return c && c->isVisible(); });
            if (!exit && !control)
                return QStringLiteral("an overlay without a way out and no request under way");
        }
    }
    const QList<RecordedRequest> &requests = rig.server.requests();
    // Starts at the count taken before the case, so a failure belongs to the body just sent. With
    // 12 requests before and 14 now, entries 12 and 13 are looked at.
    for (qsizetype i = requestsBefore; i < requests.size(); ++i) {
        QString which;
        if (lacksARequiredField(requests.at(i), &which))
            return QStringLiteral("sent with an empty field: ") + which;
    }
    if (!Clip::missingNames().isEmpty())
        return QStringLiteral("clips the assets lack: ") + Clip::missingNames().join(QLatin1String(", "));
    // An empty string means every check held; the caller tests for exactly that.
    return QString();
}

// `shown` is only compared, never dereferenced, so it may point to a screen that is already gone.
// Call this last in a case, since it navigates away from what the other checks look at.
bool stillUsable(MatchRig &rig, Screen *shown, int quitsBefore)
{
    // Two ways to have moved on: another screen is current, or the app asked to quit, which would
    // leave the same screen in place. Captured by reference, so each call sees the present state.
    const auto movedOn = [&] { return rig.current() != shown || rig.test->calls().count(QStringLiteral("system.quit")) > quitsBefore; };
    // Several steps are allowed because one press may close just an overlay and the next leave the
    // screen. If the reply itself already changed the screen, the loop does not run and nothing is
    // pressed.
    for (int step = 0; step < 8 && !movedOn(); ++step) {
        // Waits before looking for the exit button, so an overlay still opening or closing is not
        // missed or tapped halfway.
        rig.settle(1500);
        if (rig.driver->find(QStringLiteral("exitBtn")))
            rig.tap(QStringLiteral("exitBtn"));
        else
            rig.pressBack();
    }
    // Asked again, because the eighth press may have been the one that worked.
    return movedOn();
}

}

// QtTest calls the `_data` slot first and then runs the test slot once for each row it added, so
// each reply family passes or fails under its own name.
class TestFuzz final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyBrokenReplyLeavesAWayOn_data();
    void everyBrokenReplyLeavesAWayOn();
};

void TestFuzz::everyBrokenReplyLeavesAWayOn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("seed");
    // These strings have to match the ones in family() and rowsOf() exactly. "login" is the one
    // name without a branch there; it is served by the fall-through.
    const char *names[] = {"menu", "match reload", "round resend", "category choice", "add friend", "rematch", "give-up", "login", "friends list",
        "social friends list", "player search", "random opponent", "social sync", "pending challenges", "finished matches", "push setting",
        "word suggestion", "statistics", "highscores", "friends highscores", "games highscores", "comparison"};
    // Seeds follow the list order, from 11 for "menu" to 32 for "comparison". Inserting a name
    // shifts the seeds of the rows after it and with them their broken bodies; appending leaves
    // the existing rows as they are.
    quint32 seed = 11;
    for (const char *name : names)
        QTest::newRow(name) << QString::fromLatin1(name) << seed++;
}

// All broken bodies of a family go through one rig, one after the other, so each case also starts
// from what the previous one left. A failed QVERIFY returns from the slot and the remaining bodies
// of that row are not tried.
void TestFuzz::everyBrokenReplyLeavesAWayOn()
{
    QFETCH(QString, name);
    QFETCH(quint32, seed);
    const Family reached = family(name);
    MatchRig rig;
    // Good answers for the match list and the single match, registered before open() so that
    // requests made on the way in are answered. The row's own script gets its broken body later,
    // inside the loop.
    rig.server.reply(QStringLiteral("offenePartien.php"), statusOf(QStringLiteral("openGames"), {{QStringLiteral("vorhanden"), QStringLiteral("nein")}}));
    rig.server.reply(QStringLiteral("getGame.php"), MatchRig::getGameReply(playedMatch(QStringLiteral("ich"))));
    QVERIFY(rig.open());
    ReplyFuzzer fuzzer(reached.good, seed);
    const int cases = ReplyFuzzer::caseCount();
    for (int index = 0; index < cases; ++index) {
        QString what;
        const QByteArray body = fuzzer.body(index, &what);
        // Has to come before reach(), or the request would be met with the previous case's answer.
        rig.server.reply(reached.script, Answer::json(body));
        // The three counts are taken before reach() because the rig carries on between cases. If
        // three replies of this script have already arrived, the wait below is for the fourth.
        const int before = rig.repliesArrived(reached.script);
        const int quitsBefore = int(rig.test->calls().count(QStringLiteral("system.quit")));
        const qsizetype requestsBefore = rig.server.requests().size();
        reached.reach(rig);
        // Taken after reach() but before the wait, so if the broken reply itself sends the player
        // to another screen, stillUsable() counts that as having moved on.
        Screen *shown = rig.current();
        QVERIFY2(rig.waitForReply(reached.script, before + 1), qPrintable(what));
        // The reply has arrived at this point, but the screen may still be building its rows and
        // overlays; the checks need the result.
        rig.settle(100);
        // Must run before stillUsable(), which closes overlays and leaves the very screen these
        // checks inspect.
        const QString broken = brokenInvariant(rig, name, requestsBefore);
        QVERIFY2(broken.isEmpty(), qPrintable(what + QStringLiteral(": ") + broken));
        // On failure the message names the kind of damage and lists the clips on screen, which
        // shows where the player got stuck.
        QVERIFY2(stillUsable(rig, shown, quitsBefore), qPrintable(what + QStringLiteral(": ") + rig.driver->shownClips().join(QLatin1Char(' '))));
        // Matches the round 2 that "round resend" stores. A broken reply may leave those results
        // pending, and they would then be carried into the next case; that case stores its own
        // again.
        rig.properties().remove(PendingRoundResults::key(QStringLiteral("2"), MatchRig::opponent()));
    }
}

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file and not in a header.
QTEST_MAIN(TestFuzz)
#include "tst_fuzz.moc"
