// quibbo-server: the game server the app talks to, on a SQLite file or on a PostgreSQL database
// that several server processes share.
#include "game/RobotTurns.h"
#include "http/Call.h"
#include "http/GameHttpServer.h"
#include "http/Workers.h"
#include "store/Store.h"
#include "words/WordLists.h"

#include "QuibboBuildSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quibbo-server"));

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("The Quibbo game server."));
    options.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP port to listen on; 0 takes a free one (default 8642)."),
                                  QStringLiteral("N"), QStringLiteral("8642"));
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address to listen on (default 127.0.0.1). The protocol carries no session: see server/README.md before exposing it."),
                                    QStringLiteral("ADDRESS"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("A SQLite database file (default: quibbo.sqlite in the server's data folder), or a PostgreSQL"
                                                     " connection string: postgresql://USER@HOST:PORT/DATABASE or postgresql://USER@/DATABASE?host=/socket/folder."),
                                      QStringLiteral("PATH|URL"));
    const QCommandLineOption noRobot(QStringLiteral("no-robot"), QStringLiteral("Run without the built-in opponent."));
    const QCommandLineOption robotDelay(QStringLiteral("robot-delay"), QStringLiteral("Milliseconds before the robot makes its move (default 3000)."),
                                        QStringLiteral("MS"), QStringLiteral("3000"));
    const int defaultWorkers = qBound(1, QThread::idealThreadCount() / 2, 8);
    const QCommandLineOption workers(QStringLiteral("workers"),
                                     QStringLiteral("Threads answering requests, each with its own database connection (default %1).").arg(defaultWorkers),
                                     QStringLiteral("N"), QString::number(defaultWorkers));
    options.addOptions({port, listen, database, noRobot, robotDelay, workers});
    options.process(app);

    bool portOk = false;
    const uint portNumber = options.value(port).toUInt(&portOk);
    bool delayOk = false;
    const qint64 delay = options.value(robotDelay).toLongLong(&delayOk);
    const QHostAddress address(options.value(listen));
    bool workersOk = false;
    const int workerCount = options.value(workers).toInt(&workersOk);
    if (!portOk || portNumber > 65535 || !delayOk || delay < 0 || address.isNull() || !workersOk || workerCount < 1 || workerCount > 64) {
        std::fprintf(stderr, "quibbo-server: --port takes 0 to 65535, --robot-delay milliseconds, --listen an IP address, --workers 1 to 64\n");
        return 2;
    }
    QString path = options.value(database);
    if (path.isEmpty()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(folder);
        path = folder + QStringLiteral("/quibbo.sqlite");
    }

    Store store;
    const WordLists words = WordLists::builtIn();
    ServerContext context{store, words, QString::fromLatin1(QuibboBuild::cipherKey), !options.isSet(noRobot), delay,
                          [] { return QDateTime::currentMSecsSinceEpoch(); }, QRandomGenerator::global()};
    try {
        store.open(path);
        ensureRobotAccount(context);
    } catch (const StoreError &error) {
        std::fprintf(stderr, "quibbo-server: %s\n", error.what());
        return 1;
    }

    GameHttpServer server(context);
    const quint16 bound = server.startShared(address, quint16(portNumber), GameHttpServer::Share::FirstWorker);
    if (bound == 0) {
        std::fprintf(stderr, "quibbo-server: cannot listen on %s port %u\n", qPrintable(address.toString()), portNumber);
        return 1;
    }
    Workers further;
    if (!further.start(workerCount - 1, {path, &words, context.cipherKey, context.robot, delay, context.nowMs, address, bound})) {
        std::fprintf(stderr, "quibbo-server: a worker could not open the database or listen\n");
        return 1;
    }
    RobotTurns robot(context);
    std::printf("quibbo-server: listening on http://%s:%u, database %s%s\n", qPrintable(address.toString()), unsigned(bound),
                qPrintable(Store::isPostgresAddress(path) ? Store::shownAddress(path) : QDir::toNativeSeparators(path)), context.robot ? "" : ", no robot");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
