// Every screen and overlay at W = 1080, H = 1920, from construction to the first frame painted
// into the shown view; the main menu with its running matches served by the fake game server on
// loopback.
#include "Funktionen/ManageAnfragen.h"
#include "beendete/BeeOver.h"
#include "beendete/GameFinishedOverview.h"
#include "game/DasSpiel.h"
#include "game/GameOverview.h"
#include "game/StartGameClass.h"
#include "game/ManageFBfriends.h"
#include "game/ManageFriends.h"
#include "game/ZufallSpiel.h"
#include "game/searchPlayer.h"
#include "game/menu.h"
#include "login/CreateAccount.h"
#include "login/LoginClass.h"
#include "login/Register.h"
#include "kit/ListScroller.h"
#include "kit/Stage.h"
#include "platform/Platform.h"
#include "settings/SendFrage.h"
#include "settings/SettingsClass.h"
#include "statistic/HighscoreList.h"
#include "statistic/StatisticClass.h"
#include "statistic/VergleichClass.h"
#include "BenchPhone.h"
#include "support/FakeGameServer.h"
#include "support/FakeSocialNetwork.h"
#include "support/MenuReplies.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

// Under callgrind (--instr-atstart=no), only the first visits are counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <functional>
#include <memory>

namespace {

// The application, timing each frame the window paints: from the update request to the
// painted backing store.
class FrameTimedApplication final : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest || (!timing && !sinceTap.isValid() && !awaited))
            return QApplication::notify(receiver, event);
        const bool showsAwaited = awaited && awaited();
        QElapsedTimer frame;
        frame.start();
        const bool handled = QApplication::notify(receiver, event);
        if (timing)
            frameMs.append(double(frame.nsecsElapsed()) / 1e6);
        if (sinceTap.isValid() && firstFrameMs < 0)
            firstFrameMs = double(sinceTap.nsecsElapsed()) / 1e6;
        if (showsAwaited && awaitedClock && awaitedClock->isValid() && awaitedFrameMs < 0)
            awaitedFrameMs = double(awaitedClock->nsecsElapsed()) / 1e6;
        return handled;
    }

    bool timing = false;
    QList<double> frameMs;
    // Started at a tap: the first frame painted after it.
    QElapsedTimer sinceTap;
    double firstFrameMs = -1;
    // While a visit waits for what it shows (a list's rows): the first frame painted once it
    // holds, on `awaitedClock`.
    std::function<bool()> awaited;
    const QElapsedTimer *awaitedClock = nullptr;
    double awaitedFrameMs = -1;
    // The clock of the visit being built, for what it waits for.
    const QElapsedTimer *visitClock = nullptr;
};


FrameTimedApplication &application()
{
    return *static_cast<FrameTimedApplication *>(QCoreApplication::instance());
}

using bench::Phone;
using bench::runFor;
using bench::runUntil;

// Runs the event loop until `shown` holds and returns the time on `clock` at the end of the
// first frame painted with it; when none came by then, that of the frame painted now (or, not
// `paintWhenUnpainted`, the time it held, the caller painting). -1 when it never held.
double untilShownAndPainted(Phone &phone, const QElapsedTimer &clock, const std::function<bool()> &shown, bool paintWhenUnpainted = true)
{
    FrameTimedApplication &app = application();
    app.awaited = shown;
    app.awaitedClock = &clock;
    app.awaitedFrameMs = -1;
    const bool came = runUntil(shown);
    app.awaited = {};
    if (!came)
        return -1;
    if (app.awaitedFrameMs >= 0)
        return app.awaitedFrameMs;
    if (paintWhenUnpainted)
        phone.paint();
    return double(clock.nsecsElapsed()) / 1e6;
}

// Each pass builds what is measured from scratch and paints the view once: `build` returns
// when it stands, or false when it never came. `prepare` (a screen to lay an overlay over)
// runs outside the timing, and so does freeing what the pass left.
void buildAndPaint(benchmark::State &state, Phone &phone, const std::function<bool()> &build, const std::function<void()> &prepare = {})
{
    if (!phone.shown) {
        state.SkipWithError("the view was not shown");
        return;
    }
    // Google Benchmark calls a case more than once to settle its iterations: only the very
    // first pass of the process is a first visit.
    static double firstVisitMs = -1;
    static double tapMs = -1;
    for (auto _ : state) {
        if (prepare) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
        QElapsedTimer visit;
        if (firstVisitMs < 0)
            CALLGRIND_START_INSTRUMENTATION;
        visit.start();
        if (firstVisitMs < 0) {
            application().firstFrameMs = -1;
            application().sinceTap.start();
        }
        application().awaitedFrameMs = -1;
        application().visitClock = &visit;
        const bool built = build();
        application().visitClock = nullptr;
        if (!built) {
            state.SkipWithError("the screen was not built");
            return;
        }
        // A list waits for its rows and ends with the frame that showed them first.
        const double shownMs = application().awaitedFrameMs;
        if (shownMs < 0)
            phone.paint();
        // BENCH_SHOTS=file.png keeps the first visit's frame, to hold two builds' pictures at the
        // phone's size side by side.
        if (firstVisitMs < 0 && qEnvironmentVariableIsSet("BENCH_SHOTS"))
            phone.view->viewport()->grab().save(qEnvironmentVariable("BENCH_SHOTS"));
        if (firstVisitMs < 0)
            CALLGRIND_STOP_INSTRUMENTATION;
        // The first pass meets caches that hold only what the app prepared at start: a first
        // visit, when this case is the only one its process runs (bench/first_visits does so).
        if (firstVisitMs < 0) {
            firstVisitMs = shownMs >= 0 ? shownMs : double(visit.nsecsElapsed()) / 1e6;
            // A list screen paints its loading frame before its rows: the tap's own frame.
            tapMs = application().firstFrameMs >= 0 ? application().firstFrameMs : firstVisitMs;
            application().sinceTap.invalidate();
        }
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["first_ms"] = firstVisitMs;
    if (tapMs < firstVisitMs - 0.05)
        state.counters["tap_ms"] = tapMs;
}

bool showScreen(Phone &phone, Screen *screen)
{
    phone.stage().showScreen(screen);
    return true;
}

OpenGameRecord midMatch()
{
    OpenGameRecord record;
    record.gameId = QStringLiteral("4711");
    record.gegner = QStringLiteral("ana");
    record.mRunde1 = QStringLiteral("1,0,1");
    record.gRunde1 = QStringLiteral("1,1,1");
    record.mRunde2 = QStringLiteral("0,0,1");
    record.r1cat = QStringLiteral("tiere");
    record.r2cat = QStringLiteral("film");
    record.r3cat = QStringLiteral("sport");
    record.w1cat = QStringLiteral("gato,perro,oso");
    record.w2cat = QStringLiteral("titanic,avatar,rocky");
    record.w3cat = QStringLiteral("tenis,golf,rugby");
    record.next = QStringLiteral("ich");
    record.version = QStringLiteral("zwei");
    return record;
}

void roundScreen(benchmark::State &state)
{
    Phone phone;
    // Round 1 in play, its first word of two parts.
    OpenGameRecord record = midMatch();
    record.mRunde1.clear();
    record.w1cat = QStringLiteral("gato montés,perro,oso");
    buildAndPaint(state, phone, [&] { return showScreen(phone, new DasSpiel(record)); });
}

// The round screen of a round without its category: the three category tiles.
void categoryChoice(benchmark::State &state)
{
    Phone phone;
    OpenGameRecord record = midMatch();
    record.r3cat.clear();
    record.w3cat.clear();
    buildAndPaint(state, phone, [&] { return showScreen(phone, new DasSpiel(record)); });
}

void matchBoard(benchmark::State &state)
{
    Phone phone;
    const OpenGameRecord record = midMatch();
    buildAndPaint(state, phone, [&] { return showScreen(phone, new GameOverview(record)); });
}

QByteArray runningMatches(int count)
{
    if (count == 0)
        return listBody(QJsonArray{noGames()}, requests());
    QList<QJsonObject> matches;
    for (int k = 0; k < count; ++k)
        matches.append(game(QString::number(1000 + k), k % 2 ? QStringLiteral("du") : QStringLiteral("ich"), QStringLiteral("jugador%1").arg(k)));
    return listBody(games(matches), requests());
}

qreal residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages.at(1).toDouble() * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0) : 0;
}

// The main menu until its list reply is in and its rows stand.
void mainMenu(benchmark::State &state)
{
    Phone phone;
    phone.network->reply(QStringLiteral("offenePartien.php"), runningMatches(int(state.range(0))));
    buildAndPaint(state, phone, [&] {
        auto *shown = new menu;
        phone.stage().showScreen(shown);
        return runUntil([shown] { return shown->controls().scroller() && shown->controls().scroller()->content(); });
    });
    state.counters["rss_MB"] = residentMegabytes();
}

using ShowOverlay = std::function<void(Screen &)>;

// An overlay laid over a match board built just before.
void overlay(benchmark::State &state, const ShowOverlay &show)
{
    Phone phone;
    const OpenGameRecord record = midMatch();
    GameOverview *board = nullptr;
    buildAndPaint(
        state, phone,
        [&] {
            show(*board);
            return true;
        },
        [&] {
            board = new GameOverview(record);
            phone.stage().showScreen(board);
            phone.paint();
        });
}

// The frames of an animation as the app paints them on its own: from `start` until nothing
// moves any more. The first frame shows what the tap opened (its first visit is a case of its
// own); the worst of the frames after it is the animation's.
void animationFrames(benchmark::State &state, const std::function<Screen *()> &make, const std::function<void(Screen &)> &start, int settleMs)
{
    Phone phone;
    if (!phone.shown) {
        state.SkipWithError("the view was not shown");
        return;
    }
    double worst = 0;
    double firstFrame = 0;
    qsizetype frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Screen *screen = make();
        phone.stage().showScreen(screen);
        runFor(settleMs);
        phone.paint();
        application().frameMs.clear();
        application().timing = true;
        state.ResumeTiming();
        start(*screen);
        runFor(settleMs);
        state.PauseTiming();
        application().timing = false;
        const QList<double> &painted = application().frameMs;
        for (qsizetype k = 0; k < painted.size(); ++k) {
            if (k == 0)
                firstFrame = std::max(firstFrame, painted.at(k));
            else
                worst = std::max(worst, painted.at(k));
        }
        frames += application().frameMs.size();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["first_frame_ms"] = firstFrame;
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}

void dropInMessage(benchmark::State &state)
{
    animationFrames(
        state, [] { return new GameOverview(midMatch()); },
        [](Screen &screen) {
            screen.overlays().showMessage(QStringLiteral("errorMsg"), QStringLiteral("errorMsgTxt"), QStringLiteral("¡Ya has enviado una solicitud a este jugador!"));
        },
        1500);
}

void dropInConnectionError(benchmark::State &state)
{
    animationFrames(state, [] { return new GameOverview(midMatch()); }, [](Screen &screen) { screen.overlays().showConnectionError(1.3); }, 1800);
}

void registerScreen(benchmark::State &state)
{
    Phone phone;
    buildAndPaint(state, phone, [&] { return showScreen(phone, new Register); });
}

void loginScreen(benchmark::State &state)
{
    Phone phone;
    buildAndPaint(state, phone, [&] { return showScreen(phone, new LoginClass); });
}

void createAccountScreen(benchmark::State &state)
{
    Phone phone;
    buildAndPaint(state, phone, [&] { return showScreen(phone, new CreateAccount); });
}

// An overlay a tap opens: the screen is built and painted outside the timing, then the tap on
// `text` and the frame that shows what it opened are timed.
void tapped(benchmark::State &state, const std::function<Screen *()> &make, const QString &text)
{
    Phone phone;
    const ScreenDriver &driver = *phone.driver;
    buildAndPaint(
        state, phone, [&] { return driver.tapText(text); },
        [&] {
            phone.stage().showScreen(make());
            // Controls that fly in are tapped once they are within the screen.
            runUntil([&] {
                const ClipBitmap *control = driver.findByText(text);
                return control && phone.view->sceneRect().contains(control->sceneBoundingRect());
            });
            phone.paint();
        });
}

void giveUpPanel(benchmark::State &state)
{
    tapped(state, [] { return new GameOverview(midMatch()); }, QStringLiteral("abandonar"));
}

void addFriendOverlay(benchmark::State &state)
{
    tapped(state, [] { return new GameOverview(midMatch()); }, QStringLiteral("amig@"));
}

void namePanel(benchmark::State &state)
{
    tapped(state, [] { return new Register; }, QStringLiteral("Iniciar Facebook"));
}

// The won panel of a word of one letter, found with the first tap.
void wordResultPanel(benchmark::State &state)
{
    OpenGameRecord record = midMatch();
    record.mRunde1.clear();
    record.w1cat = QStringLiteral("a,b,c");
    tapped(state, [record] { return new DasSpiel(record); }, QStringLiteral("A"));
}

void settingsScreen(benchmark::State &state)
{
    Phone phone;
    buildAndPaint(state, phone, [&] { return showScreen(phone, new SettingsClass); });
}

void wordSuggestion(benchmark::State &state)
{
    Phone phone;
    buildAndPaint(state, phone, [&] { return showScreen(phone, new SendFrage); });
}

void startGameHub(benchmark::State &state)
{
    Phone phone;
    buildAndPaint(state, phone, [&] { return showScreen(phone, new StartGameClass); });
}

// Its request goes out under the LoadingOverlay, which is what the first frame shows.
void randomOpponent(benchmark::State &state)
{
    Phone phone;
    buildAndPaint(state, phone, [&] { return showScreen(phone, new ZufallSpiel); });
}

void playerSearch(benchmark::State &state)
{
    Phone phone;
    buildAndPaint(state, phone, [&] { return showScreen(phone, new searchPlayer); });
}

// A list reply of `arrayName` with `count` friends, every second one a plain friend when asked.
QByteArray friendsReply(const QString &arrayName, qint64 count, bool plainToo)
{
    QJsonArray friends;
    for (qint64 k = 0; k < count; ++k) {
        friends.append(QStringLiteral("jugador%1").arg(k));
        friends.append(plainToo && k % 2 == 0 ? QStringLiteral("1nz4f61snfbf") : QStringLiteral("Jugador Número %1").arg(k));
    }
    const QJsonObject element{{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), arrayName},
        {QStringLiteral("msg"), QStringLiteral("ff")}, {QStringLiteral("friends"), friends}};
    return QJsonDocument(QJsonObject{{arrayName, QJsonArray{element}}}).toJson(QJsonDocument::Compact);
}

// Shows the screen and waits until its list reply is in and its scroller is laid.
template <typename ListScreenType>
bool showList(Phone &phone)
{
    auto *shown = new ListScreenType;
    phone.stage().showScreen(shown);
    const QElapsedTimer *visit = application().visitClock;
    return untilShownAndPainted(phone, *visit, [shown] { return shown->controls().scroller() != nullptr; }, false) >= 0;
}

// The friends list with state.range(0) friends, half of them friends of the network.
void friendsList(benchmark::State &state)
{
    Phone phone;
    phone.network->reply(QStringLiteral("getFriends.php"), friendsReply(QStringLiteral("getfriends"), state.range(0), true));
    buildAndPaint(state, phone, [&] { return showList<ManageFriends>(phone); });
}

// Signed in to the social network, with two friends there.
void signInToTheSocialNetwork(Phone &phone)
{
    FakeSocialNetwork &social = *phone.test->social();
    social.setSignedIn(true);
    social.scriptGraph(QStringLiteral("me"), R"({"id":"100","name":"Pepe"})");
    social.scriptGraph(QStringLiteral("me/friends"), R"({"data":[{"id":"11"},{"id":"12"}]})");
}

// The social-network friends list as far as its first frame: the LoadingOverlay of the graph
// requests.
void socialFriendsListFirstFrame(benchmark::State &state)
{
    Phone phone;
    buildAndPaint(state, phone, [&] { return showScreen(phone, new ManageFBfriends); });
}

// The social-network friends list through its three frames: the LoadingOverlay of the graph
// requests, the one of the list request, and the list of state.range(0) friends.
void socialFriendsList(benchmark::State &state)
{
    Phone phone;
    signInToTheSocialNetwork(phone);
    phone.network->reply(QStringLiteral("getFBfriends.php"), friendsReply(QStringLiteral("getfbfriends"), state.range(0), false));
    buildAndPaint(state, phone, [&] { return showList<ManageFBfriends>(phone); });
}

void pendingChallenges(benchmark::State &state)
{
    Phone phone;
    buildAndPaint(state, phone, [&] { return showScreen(phone, new ManageAnfragen); });
}

// A finished-match list reply of `count` matches.
QByteArray finishedMatches(qint64 count)
{
    QJsonArray games;
    const QStringList scores = {QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("9")};
    for (int i = 0; i < count; ++i) {
        QJsonObject game;
        const QStringList fields = {QString::number(1000 + i), QStringLiteral("jugador%1").arg(i), QStringLiteral("1,0,1"), QStringLiteral("1,1,1"),
            QStringLiteral("0,0,1"), QStringLiteral("1,1,0"), QStringLiteral("0,1,1"), QStringLiteral("1,0,0"), QStringLiteral("1,1,1"),
            QStringLiteral("0,0,0"), QStringLiteral("tiere"), QStringLiteral("film"), QStringLiteral("sport"), QStringLiteral("mode"), QStringLiteral("finish")};
        for (qsizetype k = 0; k < fields.size(); ++k)
            game.insert(FinishedGameRecord::keys().at(k), fields.at(k));
        game.insert(QStringLiteral("vorhanden"), QStringLiteral("ja"));
        game.insert(QStringLiteral("myscore"), scores.at(i % 3));
        game.insert(QStringLiteral("gegscore"), QStringLiteral("9"));
        games.append(game);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("openGames"), games}}).toJson(QJsonDocument::Compact);
}

// The finished-match list with its reply of `state.range(0)` matches read and laid out.
void finishedList(benchmark::State &state)
{
    Phone phone;
    phone.network->reply(QStringLiteral("beendetePartien.php"), finishedMatches(state.range(0)));
    buildAndPaint(state, phone, [&] { return showList<BeeOver>(phone); });
}

void finishedBoard(benchmark::State &state)
{
    QStringList fields = midMatch().fields().mid(0, 14);
    fields.append(QStringLiteral("finish"));
    const FinishedGameRecord record = FinishedGameRecord::fromFields(fields);
    Phone phone;
    buildAndPaint(state, phone, [&] { return showScreen(phone, new GameFinishedOverview(record)); });
}


QByteArray acceptedWith(const QString &arrayName, QJsonObject element)
{
    element.insert(QStringLiteral("success"), QStringLiteral("true"));
    element.insert(QStringLiteral("request"), arrayName);
    element.insert(QStringLiteral("vorhanden"), QStringLiteral("ja"));
    return QJsonDocument(QJsonObject{{arrayName, QJsonArray{element}}}).toJson(QJsonDocument::Compact);
}

QByteArray statisticsReply()
{
    return acceptedWith(QStringLiteral("getStats"), {{QStringLiteral("spiele"), QStringLiteral("148")}, {QStringLiteral("score"), QStringLiteral("3412")},
        {QStringLiteral("won"), QStringLiteral("81")}, {QStringLiteral("lost"), QStringLiteral("52")}, {QStringLiteral("draw"), QStringLiteral("15")},
        {QStringLiteral("langrank"), QStringLiteral("27")}});
}

QByteArray highscoresReply(qint64 count)
{
    QStringList names;
    QStringList scores;
    for (int i = 0; i < count; ++i) {
        names.append(QStringLiteral("jugador_%1").arg(i));
        scores.append(QString::number(90000 - i * 37));
    }
    return acceptedWith(QStringLiteral("getEHighsc"), {{QStringLiteral("username"), QJsonArray::fromStringList(names)}, {QStringLiteral("score"), QJsonArray::fromStringList(scores)}});
}

QByteArray comparisonReply()
{
    QStringList erg;
    for (int k = 0; k < 30; ++k)
        erg << QStringLiteral("amigo_%1").arg(k) << QString::number(k) << QString::number(k % 4) << QString::number(30 - k);
    return acceptedWith(QStringLiteral("getFDetails"), {{QStringLiteral("erg"), QJsonArray::fromStringList(erg)}});
}

QByteArray pendingReply(qint64 count)
{
    QJsonArray requests;
    for (int k = 0; k < count; ++k)
        requests << QStringLiteral("jugador%1").arg(k) << QString::number(5000 + k);
    return acceptedWith(QStringLiteral("getRequests"), {{QStringLiteral("msg"), QStringLiteral("rf")}, {QStringLiteral("requests"), requests}});
}

void statistics(benchmark::State &state)
{
    Phone phone;
    phone.network->reply(QStringLiteral("getStatistic.php"), statisticsReply());
    buildAndPaint(state, phone, [&] { return showList<StatisticClass>(phone); });
}

void highscoreList(benchmark::State &state)
{
    Phone phone;
    phone.network->reply(QStringLiteral("getHighscore.php"), highscoresReply(state.range(0)));
    buildAndPaint(state, phone, [&] { return showList<EwigeHighscore>(phone); });
}

void comparison(benchmark::State &state)
{
    Phone phone;
    phone.network->reply(QStringLiteral("getFriendDetails.php"), comparisonReply());
    buildAndPaint(state, phone, [&] { return showList<VergleichClass>(phone); });
}

// A list over real loopback HTTP, timed from its reply's arrival to the painted frame that
// shows its rows: what the player waits for once the server has answered.
template <typename ListScreenType>
void listOverLoopback(benchmark::State &state, const QString &script, const QByteArray &body, const std::function<void(Phone &)> &prepare = {})
{
    Phone phone(Phone::Replies::Loopback);
    if (!phone.shown || !phone.server.isListening()) {
        state.SkipWithError("no view or no loopback server");
        return;
    }
    if (prepare)
        prepare(phone);
    phone.server.reply(script, body);
    QElapsedTimer sinceReply;
    QObject::connect(&phone.test->platform().network(), &QNetworkAccessManager::finished, phone.view.get(),
        [&sinceReply](QNetworkReply *reply) {
            if (reply->url().path().endsWith(QStringLiteral(".php")))
                sinceReply.start();
        });
    static double firstVisitMs = -1;
    for (auto _ : state) {
        sinceReply.invalidate();
        auto *shown = new ListScreenType;
        phone.stage().showScreen(shown);
        const double rowsMs = untilShownAndPainted(phone, sinceReply, [shown] { return shown->controls().scroller() != nullptr; });
        if (rowsMs < 0 || !sinceReply.isValid()) {
            state.SkipWithError("the list never came");
            return;
        }
        const double seconds = rowsMs / 1e3;
        state.SetIterationTime(seconds);
        if (firstVisitMs < 0)
            firstVisitMs = seconds * 1e3;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["first_ms"] = firstVisitMs;
}

void menuOverLoopback(benchmark::State &state)
{
    listOverLoopback<menu>(state, QStringLiteral("offenePartien.php"), runningMatches(int(state.range(0))));
}

void pendingChallengesOverLoopback(benchmark::State &state)
{
    listOverLoopback<ManageAnfragen>(state, QStringLiteral("getAnfragen.php"), pendingReply(state.range(0)));
}

void friendsListOverLoopback(benchmark::State &state)
{
    listOverLoopback<ManageFriends>(state, QStringLiteral("getFriends.php"), friendsReply(QStringLiteral("getfriends"), state.range(0), true));
}

void socialFriendsListOverLoopback(benchmark::State &state)
{
    listOverLoopback<ManageFBfriends>(state, QStringLiteral("getFBfriends.php"), friendsReply(QStringLiteral("getfbfriends"), state.range(0), false),
        [](Phone &phone) { signInToTheSocialNetwork(phone); });
}

void finishedListOverLoopback(benchmark::State &state)
{
    listOverLoopback<BeeOver>(state, QStringLiteral("beendetePartien.php"), finishedMatches(state.range(0)));
}

void statisticsOverLoopback(benchmark::State &state)
{
    listOverLoopback<StatisticClass>(state, QStringLiteral("getStatistic.php"), statisticsReply());
}

void highscoreListOverLoopback(benchmark::State &state)
{
    listOverLoopback<EwigeHighscore>(state, QStringLiteral("getHighscore.php"), highscoresReply(state.range(0)));
}

void comparisonOverLoopback(benchmark::State &state)
{
    listOverLoopback<VergleichClass>(state, QStringLiteral("getFriendDetails.php"), comparisonReply());
}

// Every screen visited once, the lists with 200 rows, each shown until its animations are
// over: the resident memory after it, what the caches keep included.
void tourOfEveryScreen(benchmark::State &state)
{
    Phone phone;
    if (!phone.shown) {
        state.SkipWithError("the view was not shown");
        return;
    }
    const int rows = 200;
    phone.network->reply(QStringLiteral("offenePartien.php"), runningMatches(rows));
    phone.network->reply(QStringLiteral("getFriends.php"), friendsReply(QStringLiteral("getfriends"), rows, true));
    phone.network->reply(QStringLiteral("getFBfriends.php"), friendsReply(QStringLiteral("getfbfriends"), rows, false));
    phone.network->reply(QStringLiteral("beendetePartien.php"), finishedMatches(rows));
    phone.network->reply(QStringLiteral("getStatistic.php"), statisticsReply());
    phone.network->reply(QStringLiteral("getHighscore.php"), highscoresReply(rows));
    phone.network->reply(QStringLiteral("getFriendDetails.php"), comparisonReply());
    phone.network->reply(QStringLiteral("getAnfragen.php"), pendingReply(rows));
    FakeSocialNetwork &social = *phone.test->social();
    social.setSignedIn(true);
    social.scriptGraph(QStringLiteral("me"), R"({"id":"100","name":"Pepe"})");
    social.scriptGraph(QStringLiteral("me/friends"), R"({"data":[{"id":"11"},{"id":"12"}]})");
    OpenGameRecord round = midMatch();
    round.mRunde1.clear();
    OpenGameRecord choice = midMatch();
    choice.r3cat.clear();
    choice.w3cat.clear();
    QStringList finishedFields = midMatch().fields().mid(0, 14);
    finishedFields.append(QStringLiteral("finish"));
    const std::function<Screen *()> screens[] = {
        [] { return new menu; },
        [] { return new StartGameClass; },
        [] { return new SettingsClass; },
        [] { return new SendFrage; },
        [] { return new StatisticClass; },
        [] { return new EwigeHighscore; },
        [] { return new VergleichClass; },
        [] { return new ManageFriends; },
        [] { return new ManageFBfriends; },
        [] { return new ManageAnfragen; },
        [] { return new BeeOver; },
        [&] { return new GameFinishedOverview(FinishedGameRecord::fromFields(finishedFields)); },
        [] { return new GameOverview(midMatch()); },
        [&] { return new DasSpiel(round); },
        [&] { return new DasSpiel(choice); },
        [] { return new ZufallSpiel; },
        [] { return new searchPlayer; },
        [] { return new Register; },
        [] { return new LoginClass; },
        [] { return new CreateAccount; },
    };
    for (auto _ : state) {
        for (const auto &make : screens) {
            phone.stage().showScreen(make());
            runFor(700);
            // A screen may have moved on by itself (the random opponent found): the overlay
            // goes on the one shown.
            if (Screen *shown = phone.stage().currentScreen())
                shown->overlays().showInfo(QStringLiteral("Aquí ves tus partidas en curso."));
            runFor(300);
            phone.paint();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The player reads the last screen a while.
    runFor(3000);
    state.counters["rss_MB"] = residentMegabytes();
}

// Passes of `pass` timed whole, the process's very first one reported as its first visit;
// what a pass returns is freed outside the timing.
void timedPasses(benchmark::State &state, const std::function<std::shared_ptr<void>()> &pass)
{
    static double firstVisitMs = -1;
    for (auto _ : state) {
        QElapsedTimer clock;
        if (firstVisitMs < 0)
            CALLGRIND_START_INSTRUMENTATION;
        clock.start();
        std::shared_ptr<void> made = pass();
        if (firstVisitMs < 0)
            CALLGRIND_STOP_INSTRUMENTATION;
        if (firstVisitMs < 0)
            firstVisitMs = double(clock.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        made.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["first_ms"] = firstVisitMs;
}

// Start-up to the first painted frame: the app's home view beside a bare Qt widgets window of
// the same size, each built, shown and painted once per pass. The app opens its stores in a
// folder that is there before it starts, as on a phone; making a temporary one is the test
// harness's work, not the app's.
void startUp(benchmark::State &state)
{
    const QTemporaryDir stores;
    timedPasses(state, [&stores] {
        auto phone = std::make_shared<Phone>(Phone::Replies::InProcess, false, stores.path());
        phone->paint();
        return std::shared_ptr<void>(phone);
    });
}

void bareWindow(benchmark::State &state)
{
    timedPasses(state, [] {
        auto window = std::make_shared<QWidget>();
        window->setFixedSize(1080, 1920);
        ScreenDriver::showAndExpose(*window);
        window->repaint();
        return std::shared_ptr<void>(window);
    });
}
}

BENCHMARK(roundScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(categoryChoice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(matchBoard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(mainMenu)->ArgName("matches")->Arg(0)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(overlay, message, [](Screen &screen) {
    screen.overlays().showMessage(QStringLiteral("errorMsg"), QStringLiteral("errorMsgTxt"), QStringLiteral("¡Ya has enviado una solicitud a este jugador!"));
})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(overlay, notice, [](Screen &screen) {
    screen.overlays().showNotice(QStringLiteral("No se ha encontrado a ningún jugador con ese nombre."));
})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(overlay, info, [](Screen &screen) {
    screen.overlays().showInfo(QStringLiteral("Aquí ves tus partidas en curso. Toca una partida para seguir jugando o espera a que tu rival termine su turno."));
})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(overlay, connection_error, [](Screen &screen) { screen.overlays().showConnectionError(1.3); })->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(dropInMessage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(dropInConnectionError)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(registerScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(loginScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(createAccountScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(giveUpPanel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(addFriendOverlay)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(namePanel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(wordResultPanel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(settingsScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(wordSuggestion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(startGameHub)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(randomOpponent)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(playerSearch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(friendsList)->ArgName("friends")->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(socialFriendsListFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(socialFriendsList)->ArgName("friends")->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(pendingChallenges)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(finishedList)->ArgName("matches")->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(finishedBoard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(statistics)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(highscoreList)->ArgName("rows")->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(comparison)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(menuOverLoopback)->ArgName("matches")->Arg(200)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(pendingChallengesOverLoopback)->ArgName("rows")->Arg(200)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(friendsListOverLoopback)->ArgName("friends")->Arg(200)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(socialFriendsListOverLoopback)->ArgName("friends")->Arg(200)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(finishedListOverLoopback)->ArgName("matches")->Arg(200)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(statisticsOverLoopback)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(highscoreListOverLoopback)->ArgName("rows")->Arg(200)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(comparisonOverLoopback)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(tourOfEveryScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(startUp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bareWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    FrameTimedApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
