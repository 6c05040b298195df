// Building the round screen (keyboard, word, category tile), the match board, the player
// search and the friends lists at W = 1080, H = 1920, from construction to the first painted
// frame (for a list: the frame that shows its rows).
#include "game/DasSpiel.h"
#include "game/GameOverview.h"
#include "game/ManageFBfriends.h"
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
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

// A signed-in social network that answers "me" and "me/friends" from the event loop.
class AnsweringNetwork final : public SocialNetwork
{
public:
    bool isSupported() const override { return true; }
    void initialize(const QString &) override {}
    bool isSignedIn() const override { return true; }
    void signIn(const QStringList &) override {}
    void graphRequest(const QString &path) override
    {
        const QByteArray body = path == QLatin1String("me") ? R"({"id":"100","name":"Pepe"})" : R"({"data":[{"id":"11"},{"id":"12"}]})";
        QTimer::singleShot(0, this, [this, path, body] { Q_EMIT graphResponse(path, body); });
    }
};

// Where the phone's game server is, and whether it has a social network.
struct Setup
{
    QUrl gameServer;
    bool socialNetwork = false;
};

struct Phone
{
    QTemporaryDir folder;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<QuibboHomeView> view;
    QImage frame{1080, 1920, QImage::Format_ARGB32_Premultiplied};

    explicit Phone(const Setup &setup = {})
    {
        Settings settings = Settings::fromBuild();
        if (setup.gameServer.isValid())
            settings.gameServerUrl = setup.gameServer;
        settings.windowSize = QSize(1080, 1920);
        settings.dataDir = folder.path();
        Platform::Services services = desktopServices(settings);
        if (setup.socialNetwork)
            services.social = std::make_unique<AnsweringNetwork>();
        platform = std::make_unique<Platform>(settings, std::move(services));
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
void buildAndPaint(benchmark::State &state, const std::function<Screen *()> &make, const Setup &setup = {},
    const std::function<bool(Screen *)> &ready = {})
{
    Phone phone(setup);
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

bool listShown(Screen *screen)
{
    return screen->scroller() != nullptr;
}

// The friends list with state.range(0) friends, half of them friends of the network.
void friendsList(benchmark::State &state)
{
    OneAnswerServer server(friendsReply(QStringLiteral("getfriends"), state.range(0), true));
    buildAndPaint(state, [] { return new ManageFriends; }, {server.url()}, listShown);
}

// The social-network friends list: both graph answers, then the list of state.range(0) friends.
void socialFriendsList(benchmark::State &state)
{
    OneAnswerServer server(friendsReply(QStringLiteral("getfbfriends"), state.range(0), false));
    buildAndPaint(state, [] { return new ManageFBfriends; }, {server.url(), true}, listShown);
}

}

BENCHMARK(roundScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(matchBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(playerSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(friendsList)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(socialFriendsList)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
