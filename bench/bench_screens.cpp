// Building the round screen (keyboard, word, category tile), the match board, the pending
// challenges, the finished-match list (10 and 200 matches) and the finished board at
// W = 1080, H = 1920, from construction to the first painted frame.
#include "Funktionen/ManageAnfragen.h"
#include "beendete/BeeOver.h"
#include "beendete/GameFinishedOverview.h"
#include "game/DasSpiel.h"
#include "game/GameOverview.h"
#include "kit/ServerReply.h"
#include "kit/Stage.h"
#include "platform/Platform.h"
#include "views/QuibboHomeView.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

struct Phone
{
    QTemporaryDir folder;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<QuibboHomeView> view;

    Phone()
    {
        Settings settings = Settings::fromBuild();
        settings.windowSize = QSize(1080, 1920);
        settings.dataDir = folder.path();
        // Requests go nowhere: a refused port, answered only once the timing is over.
        settings.gameServerUrl = QUrl(QStringLiteral("http://127.0.0.1:9"));
        platform = std::make_unique<Platform>(settings, desktopServices(settings));
        platform->stores().registered.setField(QStringLiteral("username"), QStringLiteral("pepe"));
        view = std::make_unique<QuibboHomeView>(*platform);
        view->show();
    }

    // The view paints its frame as on the device: what lies outside the screen is not drawn
    // (rendering the scene into an image would draw every row of a long list).
    void paint() { view->viewport()->repaint(); }
};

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

// Each pass shows a new screen from scratch and paints it once; the left one is freed outside the timing.
// `arrived` hands the shown screen what its server would answer before the frame is painted.
void buildAndPaint(benchmark::State &state, const std::function<Screen *()> &make, const std::function<void(Screen *)> &arrived = {})
{
    Phone phone;
    for (auto _ : state) {
        Screen *screen = make();
        phone.view->stage()->showScreen(screen);
        if (arrived)
            arrived(screen);
        phone.paint();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void roundScreen(benchmark::State &state)
{
    const QStringList fields = {QStringLiteral("4711"), QStringLiteral("tiere"), QString(), QString(), QString(),
        QStringLiteral("gato montés,perro,oso"), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
        QStringLiteral("ana"), QStringLiteral("zwei")};
    buildAndPaint(state, [&fields] { return new DasSpiel(fields); });
}

void matchBoard(benchmark::State &state)
{
    const OpenGameRecord record = midMatch();
    buildAndPaint(state, [&record] { return new GameOverview(record); });
}

void pendingChallenges(benchmark::State &state)
{
    buildAndPaint(state, [] { return new ManageAnfragen; });
}

// The finished-match list with its reply of `state.range(0)` matches read and laid out.
void finishedList(benchmark::State &state)
{
    QJsonArray games;
    const QStringList scores = {QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("9")};
    for (int i = 0; i < state.range(0); ++i) {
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
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("openGames"), games}}).toJson(QJsonDocument::Compact);
    buildAndPaint(state, [] { return new BeeOver; }, [&body](Screen *screen) { static_cast<BeeOver *>(screen)->onLoaderComplete(ServerReply::parse(body)); });
}

void finishedBoard(benchmark::State &state)
{
    QStringList fields = midMatch().fields().mid(0, 14);
    fields.append(QStringLiteral("finish"));
    const FinishedGameRecord record = FinishedGameRecord::fromFields(fields);
    buildAndPaint(state, [&record] { return new GameFinishedOverview(record); });
}

}

BENCHMARK(roundScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(matchBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(pendingChallenges)->Unit(benchmark::kMillisecond);
BENCHMARK(finishedList)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(finishedBoard)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
