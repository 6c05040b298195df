// Every screen of the app built at W = 1080, H = 1920, from construction to the first painted frame.
#include "game/DasSpiel.h"
#include "game/GameOverview.h"
#include "game/StartGameClass.h"
#include "game/ZufallSpiel.h"
#include "kit/Stage.h"
#include "platform/Platform.h"
#include "settings/SendFrage.h"
#include "settings/SettingsClass.h"
#include "views/QuibboHomeView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

struct Phone
{
    QTemporaryDir folder;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<QuibboHomeView> view;
    QImage frame{1080, 1920, QImage::Format_ARGB32_Premultiplied};

    Phone()
    {
        Settings settings = Settings::fromBuild();
        settings.windowSize = QSize(1080, 1920);
        settings.dataDir = folder.path();
        platform = std::make_unique<Platform>(settings, desktopServices(settings));
        platform->stores().registered.setField(QStringLiteral("username"), QStringLiteral("pepe"));
        view = std::make_unique<QuibboHomeView>(*platform);
    }

    void paint()
    {
        QPainter painter(&frame);
        view->stage()->render(&painter);
    }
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
void buildAndPaint(benchmark::State &state, const std::function<Screen *()> &make)
{
    Phone phone;
    for (auto _ : state) {
        phone.view->stage()->showScreen(make());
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

void settingsScreen(benchmark::State &state)
{
    buildAndPaint(state, [] { return new SettingsClass; });
}

void wordSuggestion(benchmark::State &state)
{
    buildAndPaint(state, [] { return new SendFrage; });
}

void startGameHub(benchmark::State &state)
{
    buildAndPaint(state, [] { return new StartGameClass; });
}

// Its request goes out under the LoadingOverlay, which is what the first frame shows.
void randomOpponent(benchmark::State &state)
{
    buildAndPaint(state, [] { return new ZufallSpiel; });
}

}

BENCHMARK(roundScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(matchBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(settingsScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(wordSuggestion)->Unit(benchmark::kMillisecond);
BENCHMARK(startGameHub)->Unit(benchmark::kMillisecond);
BENCHMARK(randomOpponent)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
