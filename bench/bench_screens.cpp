// Building the round screen (keyboard, word, category tile), the match board, the statistics
// screen, a highscore list and the comparison at W = 1080, H = 1920, from construction to the
// first painted frame; the list screens' replies come from a game server on loopback.
#include "game/DasSpiel.h"
#include "game/GameOverview.h"
#include "kit/Stage.h"
#include "platform/Platform.h"
#include "statistic/HighscoreList.h"
#include "statistic/StatisticClass.h"
#include "statistic/VergleichClass.h"
#include "views/QuibboHomeView.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

// A game server on loopback that answers every post to a script with that script's body.
class CannedServer final : public QTcpServer
{
public:
    explicit CannedServer(QHash<QString, QByteArray> bodies)
        : _bodies(std::move(bodies))
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort())); }

private:
    void answer(QTcpSocket *socket)
    {
        QByteArray &request = _pending[socket];
        request += socket->readAll();
        const qsizetype headerEnd = request.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        qsizetype length = 0;
        for (const QByteArray &line : request.left(headerEnd).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (request.size() < headerEnd + 4 + length)
            return;
        const QByteArray path = request.mid(request.indexOf(' ') + 1, request.indexOf(' ', request.indexOf(' ') + 1) - request.indexOf(' ') - 1);
        const QByteArray body = _bodies.value(QString::fromLatin1(path.mid(path.lastIndexOf('/') + 1)));
        _pending.remove(socket);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QHash<QString, QByteArray> _bodies;
    QHash<QTcpSocket *, QByteArray> _pending;
};

struct Phone
{
    QTemporaryDir folder;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<QuibboHomeView> view;
    QImage frame{1080, 1920, QImage::Format_ARGB32_Premultiplied};

    explicit Phone(const QUrl &gameServer = {})
    {
        Settings settings = Settings::fromBuild();
        settings.windowSize = QSize(1080, 1920);
        settings.dataDir = folder.path();
        if (gameServer.isValid())
            settings.gameServerUrl = gameServer;
        platform = std::make_unique<Platform>(settings, desktopServices(settings));
        platform->stores().registered.setField(QStringLiteral("username"), QStringLiteral("pepe"));
        view = std::make_unique<QuibboHomeView>(*platform);
    }

    // Through the view, as the phone paints a frame: only what lies on the screen is drawn.
    void paint()
    {
        QPainter painter(&frame);
        view->viewport()->render(&painter);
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
// A list screen is painted once its reply from `server` has laid its scroller.
void buildAndPaint(benchmark::State &state, const std::function<Screen *()> &make, const CannedServer *server = nullptr)
{
    Phone phone(server ? server->url() : QUrl());
    for (auto _ : state) {
        Screen *screen = make();
        phone.view->stage()->showScreen(screen);
        while (server && !screen->scroller())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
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

QJsonArray texts(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

QByteArray accepted(const QString &arrayName, QJsonObject element)
{
    element.insert(QStringLiteral("success"), QStringLiteral("true"));
    element.insert(QStringLiteral("request"), arrayName);
    element.insert(QStringLiteral("vorhanden"), QStringLiteral("ja"));
    return QJsonDocument(QJsonObject{{arrayName, QJsonArray{element}}}).toJson(QJsonDocument::Compact);
}

void statistics(benchmark::State &state)
{
    const CannedServer server({{QStringLiteral("getStatistic.php"),
        accepted(QStringLiteral("getStats"), {{QStringLiteral("spiele"), QStringLiteral("148")}, {QStringLiteral("score"), QStringLiteral("3412")},
            {QStringLiteral("won"), QStringLiteral("81")}, {QStringLiteral("lost"), QStringLiteral("52")}, {QStringLiteral("draw"), QStringLiteral("15")},
            {QStringLiteral("langrank"), QStringLiteral("27")}})}});
    buildAndPaint(state, [] { return new StatisticClass; }, &server);
}

void highscore200(benchmark::State &state)
{
    QStringList names;
    QStringList scores;
    for (int i = 0; i < 200; ++i) {
        names.append(QStringLiteral("jugador_%1").arg(i));
        scores.append(QString::number(90000 - i * 37));
    }
    const CannedServer server({{QStringLiteral("getHighscore.php"),
        accepted(QStringLiteral("getEHighsc"), {{QStringLiteral("username"), texts(names)}, {QStringLiteral("score"), texts(scores)}})}});
    buildAndPaint(state, [] { return new EwigeHighscore; }, &server);
}

void comparison(benchmark::State &state)
{
    QStringList erg;
    for (int k = 0; k < 30; ++k)
        erg << QStringLiteral("amigo_%1").arg(k) << QString::number(k) << QString::number(k % 4) << QString::number(30 - k);
    const CannedServer server({{QStringLiteral("getFriendDetails.php"), accepted(QStringLiteral("getFDetails"), {{QStringLiteral("erg"), texts(erg)}})}});
    buildAndPaint(state, [] { return new VergleichClass; }, &server);
}

}

BENCHMARK(roundScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(matchBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(statistics)->Unit(benchmark::kMillisecond);
BENCHMARK(highscore200)->Unit(benchmark::kMillisecond);
BENCHMARK(comparison)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
