// Building the round screen (keyboard, word, category tile), the match board and the main
// menu at W = 1080, H = 1920, from construction to the first painted frame.
#include "game/DasSpiel.h"
#include "game/GameOverview.h"
#include "game/menu.h"
#include "kit/Stage.h"
#include "platform/Platform.h"
#include "views/QuibboHomeView.h"

#include <QApplication>
#include <QFile>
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

struct Phone
{
    QTemporaryDir folder;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<QuibboHomeView> view;
    QImage frame{1080, 1920, QImage::Format_ARGB32_Premultiplied};

    explicit Phone(const QUrl &gameServer = {})
    {
        Settings settings = Settings::fromBuild();
        if (!gameServer.isEmpty())
            settings.gameServerUrl = gameServer;
        settings.windowSize = QSize(1080, 1920);
        settings.dataDir = folder.path();
        platform = std::make_unique<Platform>(settings, desktopServices(settings));
        platform->stores().registered.setField(QStringLiteral("username"), QStringLiteral("pepe"));
        view = std::make_unique<QuibboHomeView>(*platform);
    }

    // Painted through the view, as the phone's window paints it: only what lies in view.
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

// Each pass shows a new screen from scratch, waits until it is `ready` and paints it once;
// the left one is freed outside the timing.
void buildAndPaint(benchmark::State &state, const std::function<Screen *()> &make, const QUrl &gameServer = {},
    const std::function<bool(Screen *)> &ready = {})
{
    Phone phone(gameServer);
    for (auto _ : state) {
        Screen *screen = make();
        phone.view->stage()->showScreen(screen);
        while (ready && !ready(screen))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        phone.paint();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void roundScreen(benchmark::State &state)
{
    // Round 1 in play, its first word of two parts.
    OpenGameRecord record = midMatch();
    record.mRunde1.clear();
    record.w1cat = QStringLiteral("gato montés,perro,oso");
    buildAndPaint(state, [&record] { return new DasSpiel(record); });
}

void matchBoard(benchmark::State &state)
{
    const OpenGameRecord record = midMatch();
    buildAndPaint(state, [&record] { return new GameOverview(record); });
}

// A loopback game server that answers every post with the same body.
class OneReplyServer final : public QTcpServer
{
public:
    explicit OneReplyServer(const QByteArray &body)
        : _answer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
              + QByteArray::number(body.size()) + "\r\n\r\n" + body)
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    _request += socket->readAll();
                    const qsizetype end = _request.indexOf("\r\n\r\n");
                    if (end < 0 || _request.size() < end + 4 + contentLength())
                        return;
                    _request.clear();
                    socket->write(_answer);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl address() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort())); }

private:
    qsizetype contentLength() const
    {
        const qsizetype at = _request.toLower().indexOf("content-length:");
        return at < 0 ? 0 : _request.mid(at + 15, _request.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
    }
    QByteArray _answer;
    QByteArray _request;
};

// The list of running matches: N matches, every second one the opponent's turn.
QByteArray menuReply(int matches)
{
    QJsonArray games;
    for (int i = 0; i < matches; ++i) {
        OpenGameRecord record = midMatch();
        record.gameId = QString::number(i);
        record.gegner = QStringLiteral("rival%1").arg(i);
        record.next = i % 2 ? QStringLiteral("gegner") : QStringLiteral("ich");
        QJsonObject element{{QStringLiteral("vorhanden"), QStringLiteral("ja")}};
        const QStringList values = record.fields();
        for (qsizetype k = 0; k < values.size(); ++k)
            element.insert(OpenGameRecord::keys().at(k), values.at(k));
        games.append(element);
    }
    const QJsonObject requests{{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("openRequests")},
        {QStringLiteral("vorhanden"), QStringLiteral("nein")}, {QStringLiteral("newsCount"), QStringLiteral("0")}};
    return QJsonDocument(QJsonObject{{QStringLiteral("openGames"), games}, {QStringLiteral("openRequests"), QJsonArray{requests}}})
        .toJson(QJsonDocument::Compact);
}

// Resident memory of the whole process, in MB.
double residentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages.at(1).toDouble() * 4096 / (1024 * 1024) : 0;
}

// The menu from construction, through its list reply, to its first frame.
void mainMenu(benchmark::State &state)
{
    OneReplyServer server(menuReply(int(state.range(0))));
    buildAndPaint(state, [] { return new menu; }, server.address(), [](Screen *screen) { return screen->scroller() != nullptr; });
    state.counters["MB"] = residentMB();
}

}

BENCHMARK(roundScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(matchBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(mainMenu)->Arg(0)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
