// The worst long value of each reply family: an accepted reply with one value near the reply
// cap ("ñ😀" over and over, 500,004 bytes) at the place a screen draws, served by the fake game
// server over real loopback HTTP. Each case is timed from the last bytes of the reply to the
// painted frame that shows what the reply brought, with every picture the screen then holds
// drawn: the screen's settle time, which must stay within a frame's work.
#include "BenchPhone.h"
#include "MatchRig.h"

#include "Funktionen/ManageAnfragen.h"
#include "beendete/BeeOver.h"
#include "game/GameOverview.h"
#include "game/ManageFBfriends.h"
#include "game/ManageFriends.h"
#include "game/ZufallSpiel.h"
#include "game/core/FinishedGameRecord.h"
#include "game/menu.h"
#include "game/searchPlayer.h"
#include "kit/ClipBitmap.h"
#include "kit/NativeTextInput.h"
#include "statistic/HighscoreList.h"
#include "statistic/StatisticClass.h"
#include "statistic/VergleichClass.h"
#include "support/FakeSocialNetwork.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// The longest value of the broken-reply runs, wide characters up to 500,004 bytes of UTF-8,
// or (long = 0) a real value of the same kind, for the screen's own settle time beside it.
QString value(const benchmark::State &state, const QString &real)
{
    return state.range(0) ? QStringLiteral("ñ😀").repeated(500004 / 6) : real;
}

QByteArray accepted(const QString &arrayName, QJsonObject element)
{
    element.insert(QStringLiteral("success"), QStringLiteral("true"));
    element.insert(QStringLiteral("request"), arrayName);
    return QJsonDocument(QJsonObject{{arrayName, QJsonArray{element}}}).toJson(QJsonDocument::Compact);
}

QJsonObject match(const QString &gegner, const QString &next)
{
    const QStringList values = {QStringLiteral("4711"), gegner, QStringLiteral("1,0,1"), QString(), QString(), QString(), QStringLiteral("1,1,1"),
        QString(), QString(), QString(), QStringLiteral("tiere"), QString(), QString(), QString(), next};
    QJsonObject element;
    for (qsizetype k = 0; k < values.size(); ++k)
        element.insert(FinishedGameRecord::keys().at(k), values.at(k));
    element.insert(QStringLiteral("vorhanden"), QStringLiteral("ja"));
    return element;
}

using bench::Phone;

// Runs the event loop until `ready` or 10 seconds.
bool runUntil(const std::function<bool()> &ready)
{
    return bench::runUntil(ready, 10000);
}

// The request to `script` still under way.
QNetworkReply *replyTo(const Phone &phone, const QString &script)
{
    for (QNetworkReply *reply : phone.test->platform().network().findChildren<QNetworkReply *>()) {
        if (reply->isRunning() && reply->url().path().endsWith(script))
            return reply;
    }
    return nullptr;
}

// Taps a control once it stands within the screen.
bool tapWhenIn(const Phone &phone, const QString &clipName)
{
    runUntil([&] {
        const ClipBitmap *control = phone.driver->find(clipName);
        return control && phone.view->sceneRect().contains(control->sceneBoundingRect());
    });
    return phone.driver->tap(clipName);
}

struct Family
{
    QString script;
    QByteArray body;
    // Brings the player to the request, up to its post.
    std::function<void(Phone &)> reach;
    // Social-network answers the screen waits for first.
    bool social = false;
};

void settle(benchmark::State &state, const Family &family)
{
    Phone phone(Phone::Replies::Loopback);
    if (!phone.shown || !phone.server.isListening()) {
        state.SkipWithError("no view or no loopback server");
        return;
    }
    phone.server.reply(family.script, family.body);
    if (family.social) {
        FakeSocialNetwork &social = *phone.test->social();
        social.setSignedIn(true);
        social.scriptGraph(QStringLiteral("me"), R"({"id":"100","name":"Pepe"})");
        social.scriptGraph(QStringLiteral("me/friends"), R"({"data":[{"id":"11"}]})");
    }
    // Caches kept across passes (fitted sizes, pictures) serve every pass but the first: the
    // first is reported apart, and bench/first_visits runs each case in a process of its own.
    double firstMs = -1;
    for (auto _ : state) {
        family.reach(phone);
        QNetworkReply *reply = nullptr;
        if (!runUntil([&] { return (reply = replyTo(phone, family.script)) != nullptr; })) {
            state.SkipWithError("the request never went out");
            return;
        }
        // The clock restarts with every part of the body, so it runs from the last one; the
        // reply's end reaches this handler after the screen's own.
        QElapsedTimer sinceLastBytes;
        bool handled = false;
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [&sinceLastBytes] { sinceLastBytes.start(); });
        QObject::connect(reply, &QNetworkReply::finished, reply, [&handled] { handled = true; });
        if (!runUntil([&] { return handled; }) || !sinceLastBytes.isValid()) {
            state.SkipWithError("the reply never came");
            return;
        }
        phone.view->viewport()->repaint();
        // Rows that fly in or wait below are drawn when first painted: the screen has settled
        // once every picture it holds is drawn.
        for (QGraphicsItem *item : phone.view->scene()->items()) {
            if (auto *bitmap = qobject_cast<ClipBitmap *>(item->toGraphicsObject()); bitmap && bitmap->isVisible())
                bitmap->image();
        }
        const double seconds = double(sinceLastBytes.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        if (firstMs < 0)
            firstMs = seconds * 1e3;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["first_ms"] = firstMs;
}

template <typename ScreenType>
std::function<void(Phone &)> shown()
{
    return [](Phone &phone) { phone.show(new ScreenType); };
}

void menuBadge(benchmark::State &state)
{
    const QString shownValue = value(state, QStringLiteral("2"));
    const QJsonObject games{{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("openGames")},
        {QStringLiteral("vorhanden"), QStringLiteral("nein")}};
    const QJsonObject requests{{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("openRequests")},
        {QStringLiteral("vorhanden"), QStringLiteral("nein")}, {QStringLiteral("newsCount"), shownValue}};
    settle(state, {QStringLiteral("offenePartien.php"),
                      QJsonDocument(QJsonObject{{QStringLiteral("openGames"), QJsonArray{games}}, {QStringLiteral("openRequests"), QJsonArray{requests}}})
                          .toJson(QJsonDocument::Compact),
                      shown<menu>()});
}

void matchReload(benchmark::State &state)
{
    const QString shownValue = value(state, QStringLiteral("marta"));
    QJsonObject element = match(shownValue, QStringLiteral("ich"));
    element.insert(QStringLiteral("version"), QStringLiteral("zwei"));
    settle(state, {QStringLiteral("getGame.php"), accepted(QStringLiteral("getgame"), element), [](Phone &phone) {
                       phone.show(new GameOverview(MatchRig::record()));
                       tapWhenIn(phone, QStringLiteral("aktualisierenBtn"));
                   }});
}

void randomOpponent(benchmark::State &state)
{
    const QString shownValue = value(state, QStringLiteral("marta"));
    settle(state, {QStringLiteral("zufallSpiel.php"),
                      accepted(QStringLiteral("zufallGame"), {{QStringLiteral("msg"), QStringLiteral("sfound")}, {QStringLiteral("gameid"), QStringLiteral("99")},
                                                                 {QStringLiteral("gegner"), shownValue}}),
                      shown<ZufallSpiel>()});
}

void playerSearch(benchmark::State &state)
{
    const QString shownValue = value(state, QStringLiteral("marta"));
    settle(state, {QStringLiteral("searchUser.php"),
                      accepted(QStringLiteral("searchUser"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("searchName"), shownValue}}),
                      [](Phone &phone) {
                          auto *search = new searchPlayer;
                          phone.show(search);
                          if (search->myTextFieldName())
                              search->myTextFieldName()->setText(QStringLiteral("marta"));
                          tapWhenIn(phone, QStringLiteral("searchBtn"));
                      }});
}

void friendsList(benchmark::State &state)
{
    const QString shownValue = value(state, QStringLiteral("marta"));
    settle(state, {QStringLiteral("getFriends.php"),
                      accepted(QStringLiteral("getfriends"), {{QStringLiteral("msg"), QStringLiteral("ff")},
                                                                 {QStringLiteral("friends"), QJsonArray{shownValue, QStringLiteral("1nz4f61snfbf")}}}),
                      shown<ManageFriends>()});
}

// The display name of a friend of the social network, the one drawn text of the list that is no user name.
void socialFriendsList(benchmark::State &state)
{
    const QString shownValue = value(state, QStringLiteral("Ana Pérez"));
    Family family{QStringLiteral("getFBfriends.php"),
        accepted(QStringLiteral("getfbfriends"), {{QStringLiteral("msg"), QStringLiteral("ff")}, {QStringLiteral("friends"), QJsonArray{QStringLiteral("ana"), shownValue}}}),
        shown<ManageFBfriends>()};
    family.social = true;
    settle(state, family);
}

void pendingChallenges(benchmark::State &state)
{
    const QString shownValue = value(state, QStringLiteral("marta"));
    settle(state, {QStringLiteral("getAnfragen.php"),
                      accepted(QStringLiteral("getRequests"), {{QStringLiteral("msg"), QStringLiteral("rf")}, {QStringLiteral("requests"), QJsonArray{shownValue, QStringLiteral("17")}}}),
                      shown<ManageAnfragen>()});
}

void finishedMatches(benchmark::State &state)
{
    const QString shownValue = value(state, QStringLiteral("marta"));
    QJsonObject element = match(shownValue, QStringLiteral("finish"));
    element.insert(QStringLiteral("myscore"), QStringLiteral("7"));
    element.insert(QStringLiteral("gegscore"), QStringLiteral("4"));
    settle(state, {QStringLiteral("beendetePartien.php"), QJsonDocument(QJsonObject{{QStringLiteral("openGames"), QJsonArray{element}}}).toJson(QJsonDocument::Compact),
                      shown<BeeOver>()});
}

void statistics(benchmark::State &state)
{
    const QString shownValue = value(state, QStringLiteral("3412"));
    settle(state, {QStringLiteral("getStatistic.php"),
                      accepted(QStringLiteral("getStats"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("spiele"), QStringLiteral("148")},
                                                               {QStringLiteral("score"), shownValue}, {QStringLiteral("won"), QStringLiteral("81")},
                                                               {QStringLiteral("lost"), QStringLiteral("52")}, {QStringLiteral("draw"), QStringLiteral("15")},
                                                               {QStringLiteral("langrank"), QStringLiteral("27")}}),
                      shown<StatisticClass>()});
}

void highscores(benchmark::State &state)
{
    const QString shownValue = value(state, QStringLiteral("marta"));
    settle(state, {QStringLiteral("getHighscore.php"),
                      accepted(QStringLiteral("getEHighsc"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("username"), QJsonArray{shownValue}},
                                                                 {QStringLiteral("score"), QJsonArray{QStringLiteral("900")}}}),
                      shown<EwigeHighscore>()});
}

void comparison(benchmark::State &state)
{
    const QString shownValue = value(state, QStringLiteral("marta"));
    settle(state, {QStringLiteral("getFriendDetails.php"),
                      accepted(QStringLiteral("getFDetails"), {{QStringLiteral("vorhanden"), QStringLiteral("ja")},
                                                                  {QStringLiteral("erg"), QJsonArray{shownValue, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}}}),
                      shown<VergleichClass>()});
}

}

BENCHMARK(menuBadge)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(matchReload)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(randomOpponent)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(playerSearch)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(friendsList)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(socialFriendsList)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(pendingChallenges)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(finishedMatches)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(statistics)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(highscores)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(comparison)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
