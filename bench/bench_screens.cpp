// Building the round screen (keyboard, word, category tile), the match board, the player
// search and the friends lists at W = 1080, H = 1920, from construction to the first painted
// frame (for a list: the frame that shows its rows).
#include "game/DasSpiel.h"
#include "game/GameOverview.h"
#include "game/ManageFriends.h"
#include "game/searchPlayer.h"
#include "kit/Stage.h"
#include "platform/Platform.h"
#include "views/QuibboHomeView.h"

#include <QApplication>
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
        if (gameServer.isValid())
            settings.gameServerUrl = gameServer;
        settings.windowSize = QSize(1080, 1920);
        settings.dataDir = folder.path();
        platform = std::make_unique<Platform>(settings, desktopServices(settings));
        platform->stores().registered.setField(QStringLiteral("username"), QStringLiteral("pepe"));
        view = std::make_unique<QuibboHomeView>(*platform);
    }

    // The frame as the view paints it: only what lies in the window is drawn, as on the phone.
    void paint()
    {
        QPainter painter(&frame);
        view->QWidget::render(&painter);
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

// What stands between two passes, so that no pass pays for leaving or freeing the last one.
class Blank final : public Screen
{
protected:
    void buildBG() override {}
};

// Each pass shows a new screen from scratch and paints it once it is `ready` (a list: once its
// reply is in); the left one is left and freed outside the timing.
void buildAndPaint(benchmark::State &state, const std::function<Screen *()> &make, const QUrl &gameServer = {},
    const std::function<bool(Screen *)> &ready = {})
{
    Phone phone(gameServer);
    for (auto _ : state) {
        Screen *screen = make();
        phone.view->stage()->showScreen(screen);
        while (ready && !ready(screen))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        phone.paint();
        state.PauseTiming();
        phone.view->stage()->showScreen(new Blank);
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

// A game server on loopback that answers every post with one body.
class OneAnswerServer final
{
public:
    explicit OneAnswerServer(const QByteArray &body)
        : _body(body)
    {
        _server.listen(QHostAddress::LocalHost);
        QObject::connect(&_server, &QTcpServer::newConnection, &_server, [this] {
            while (QTcpSocket *socket = _server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort())); }

private:
    void answer(QTcpSocket *socket)
    {
        QByteArray &request = _pending[socket];
        request += socket->readAll();
        const qsizetype headerEnd = request.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QByteArray lengthKey = "content-length:";
        const qsizetype at = request.toLower().indexOf(lengthKey);
        const qsizetype length = at < 0 ? 0 : request.mid(at + lengthKey.size(), request.indexOf("\r\n", at) - at - lengthKey.size()).trimmed().toLongLong();
        if (request.size() < headerEnd + 4 + length)
            return;
        _pending.remove(socket);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(_body.size()) + "\r\n\r\n" + _body);
    }

    QByteArray _body;
    QTcpServer _server;
    QHash<QTcpSocket *, QByteArray> _pending;
};

void playerSearch(benchmark::State &state)
{
    buildAndPaint(state, [] { return new searchPlayer; });
}

// The friends list with state.range(0) friends, every second one a friend of the network.
void friendsList(benchmark::State &state)
{
    QJsonArray friends;
    for (int k = 0; k < state.range(0); ++k) {
        friends.append(QStringLiteral("jugador%1").arg(k));
        friends.append(k % 2 ? QStringLiteral("Jugador Número %1").arg(k) : QStringLiteral("1nz4f61snfbf"));
    }
    const QJsonObject element{{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("getfriends")},
        {QStringLiteral("msg"), QStringLiteral("ff")}, {QStringLiteral("friends"), friends}};
    OneAnswerServer server(QJsonDocument(QJsonObject{{QStringLiteral("getfriends"), QJsonArray{element}}}).toJson(QJsonDocument::Compact));
    buildAndPaint(state, [] { return new ManageFriends; }, server.url(), [](Screen *screen) { return screen->scroller() != nullptr; });
}

}

BENCHMARK(roundScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(matchBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(playerSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(friendsList)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
