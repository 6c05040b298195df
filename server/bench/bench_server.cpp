// The game server under load: real quibbo-server processes on a seeded database (a SQLite file,
// or an empty PostgreSQL database given by its connection string), driven over loopback by
// keep-alive HTTP/1.1 clients, one thread with one blocking socket each, the clients spread
// over the processes as a load balancer would. Every reply is read whole and checked as the
// app would read it; only requests completed between the warm-up and the end count in the
// figures.
#include "game/Rules.h"
#include "game/core/CategoryTable.h"
#include "sicher/SicherClass.h"
#include "store/Store.h"
#include "words/WordLists.h"

#include "QuibboBuildSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What one reply must say in element 0 of one of its arrays.
struct Check
{
    QString array;
    QString key;
    QString value;
};

// One request as bytes on the wire, and what its reply must carry to count as accepted.
struct Request
{
    std::string bytes;
    std::vector<Check> checks;
    // The array whose length is checked, and that length; no check when the name is empty.
    QString countedArray;
    qsizetype count = 0;
};

// The requests each client sends, in order; a client whose `cycle` is set starts them over
// when they run out.
struct Work
{
    std::vector<std::vector<Request>> clients;
    std::vector<bool> cycle;

    void add(std::vector<Request> requests, bool again)
    {
        clients.push_back(std::move(requests));
        cycle.push_back(again);
    }
};

const QString success = QStringLiteral("success");
const QString vorhanden = QStringLiteral("vorhanden");

Check accepted(const QString &array)
{
    return {array, success, QStringLiteral("true")};
}

Check present(const QString &array)
{
    return {array, vorhanden, QStringLiteral("ja")};
}

// A form as the app posts it: most fields enciphered, every value percent-encoded.
class Form final
{
public:
    Form &secret(const char *name, const QString &value)
    {
        return plain(name, SicherClass().encrypt(value, QString::fromLatin1(QuibboBuild::cipherKey)));
    }
    Form &plain(const char *name, const QString &value)
    {
        if (!_body.isEmpty())
            _body += '&';
        _body += QByteArray(name) + '=' + QUrl::toPercentEncoding(value);
        return *this;
    }
    std::string post(const char *script) const
    {
        const QByteArray head = "POST /QuibboES/" + QByteArray(script)
            + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + QByteArray::number(_body.size()) + "\r\n\r\n";
        return (head + _body).toStdString();
    }

private:
    QByteArray _body;
};

// Fills the database the way the server's own scripts would have left it, straight through the
// store, so that seeding takes a second and not a run of its own.
class Seeder final
{
public:
    explicit Seeder(Store &store)
        : _store(store)
    {
    }

    QString user(const QString &name)
    {
        _store.insertUser(User{Rules::nameKey(name), name, QString(), false, QString(), QString(), QString()}, _now);
        return name;
    }
    Match match(const QString &nameA, const QString &nameB)
    {
        Match m;
        m.id = QStringLiteral("bench%1").arg(++_matches, 15, 10, QLatin1Char('0'));
        m.playerA = Rules::nameKey(nameA);
        m.nameA = nameA;
        m.playerB = Rules::nameKey(nameB);
        m.nameB = nameB;
        _store.insertMatch(m, _now, std::nullopt);
        return m;
    }
    // Chooses a round's category and draws its words, as setCat.php does.
    void open(Match &m, int round)
    {
        const QString key = QString::fromLatin1(CategoryTable::rows().at(categoryNumber(m, round) - 1).key);
        m.category[round - 1] = key;
        m.words[round - 1] = Rules::drawWords(m, _words.words(key), _random);
    }
    // Makes the next `moves` moves of the match, opening each round on its first move.
    void play(Match &m, int moves)
    {
        for (int i = 0; i < moves; ++i) {
            const std::optional<Move> move = Rules::nextMove(m);
            if (!move)
                return;
            if (m.category.at(move->round - 1).isEmpty())
                open(m, move->round);
            Rules::upload(m, move->side, move->round, result(++_played));
        }
    }
    // Each save a millisecond later than the one before, so that the menu's order is fixed.
    void save(const Match &m) { _store.updateMatch(m, ++_now, std::nullopt); }
    void challenge(const QString &from, const QString &to)
    {
        _store.insertChallenge(QStringLiteral("benchask%1").arg(++_matches), Rules::nameKey(from), Rules::nameKey(to), ++_now);
    }

    // The rounds of a match draw different categories, and matches different sets of them.
    static int categoryNumber(const Match &m, int round)
    {
        return int((qHash(m.id) + quint64(round) * 5) % 22) + 1;
    }
    static QString result(int n)
    {
        static const QString results[] = {QStringLiteral("1,0,1"), QStringLiteral("0,1,1"), QStringLiteral("1,1,1"), QStringLiteral("0,0,0")};
        return results[n % 4];
    }

private:
    Store &_store;
    const WordLists _words = WordLists::builtIn();
    QRandomGenerator _random{42};
    qint64 _now = QDateTime::currentMSecsSinceEpoch() - 3600 * 1000;
    int _matches = 0;
    int _played = 0;
};

// The players whose menus are read: running matches against as many opponents, each at its own
// move, some with the next round's category already chosen; a few finished today and a few
// challenges waiting.
constexpr int menuMatches = 200;
constexpr int menuPlayers = 4;

QString menuPlayer(int n)
{
    return n == 0 ? QStringLiteral("Bench") : QStringLiteral("Bench%1").arg(n);
}

void seedMenu(Seeder &seeder, const QString &menuPlayer)
{
    seeder.user(menuPlayer);
    for (int i = 0; i < menuMatches; ++i) {
        const QString rival = seeder.user(QStringLiteral("Rival%1").arg(i));
        Match m = i % 2 == 0 ? seeder.match(menuPlayer, rival) : seeder.match(rival, menuPlayer);
        seeder.play(m, i % 8);
        const std::optional<Move> next = Rules::nextMove(m);
        if (i % 3 == 0 && next && m.category.at(next->round - 1).isEmpty())
            seeder.open(m, next->round);
        seeder.save(m);
    }
    for (int i = 0; i < 20; ++i) {
        Match m = seeder.match(menuPlayer, QStringLiteral("Rival%1").arg(i));
        seeder.play(m, 8);
        seeder.save(m);
    }
    for (int i = 0; i < 3; ++i)
        seeder.challenge(seeder.user(QStringLiteral("Asker%1").arg(i)), menuPlayer);
}

// Each client reads one of the menus, again and again.
Work menuWork(int clients)
{
    Work work;
    for (int c = 0; c < clients; ++c) {
        Request menu;
        menu.bytes = Form().secret("username", menuPlayer(c % menuPlayers)).plain("deviceid", QStringLiteral("a")).post("offenePartien.php");
        menu.checks = {accepted(QStringLiteral("openRequests")), accepted(QStringLiteral("openGames")), present(QStringLiteral("openGames"))};
        menu.countedArray = QStringLiteral("openGames");
        menu.count = menuMatches;
        work.add({menu}, true);
    }
    return work;
}

// Half the clients read menus, again and again, the other half play their matches once, so
// that the two kinds run side by side for the whole run.
Work menuAndMatches(const Work &menus, const Work &matches, int clients)
{
    Work work;
    for (int c = 0; c < clients; ++c) {
        if (c % 2 == 0)
            work.add(menus.clients.at(size_t(c) % menus.clients.size()), true);
        else
            work.add(matches.clients.at(size_t(c) % matches.clients.size()), false);
    }
    return work;
}

void append(std::vector<Request> &work, std::string bytes, std::vector<Check> checks)
{
    work.push_back(Request{std::move(bytes), std::move(checks), QString(), 0});
}

// The requests that play one match from its current state to its end, each move an accepted
// upload. With reads and categories, the mover first reads the match and opens the round when
// it is the first to play it, as the app does.
void playOut(std::vector<Request> &work, Match &m, bool withReadsAndCategories, int &played)
{
    const QString id = m.id;
    while (const std::optional<Move> move = Rules::nextMove(m)) {
        const QString &me = m.name(move->side);
        const QString round = QString::number(move->round);
        if (withReadsAndCategories) {
            append(work, Form().secret("gameid", id).secret("username", me).post("getGame.php"),
                   {accepted(QStringLiteral("getgame")), present(QStringLiteral("getgame"))});
            if (m.category.at(move->round - 1).isEmpty()) {
                const int number = Seeder::categoryNumber(m, move->round);
                m.category[move->round - 1] = QString::fromLatin1(CategoryTable::rows().at(number - 1).key);
                // The server draws the words; any text lets the rules here take the upload.
                m.words[move->round - 1] = QStringLiteral("drawn");
                append(work, Form().secret("gameid", id).secret("catNo", round).secret("cat", CategoryTable::nameSent(number)).post("setCat.php"),
                       {present(QStringLiteral("setCat")), {QStringLiteral("setCat"), QStringLiteral("cat"), m.category.at(move->round - 1)}});
            }
        }
        const QString erg = Seeder::result(++played);
        append(work,
               Form().secret("gameid", id).secret("runde", round).secret("erg", erg).secret("gegner", m.name(Match::other(move->side)))
                   .secret("username", me).secret("version", m.version).post("updateGame.php"),
               {accepted(QStringLiteral("getGameStatus")), present(QStringLiteral("getGameStatus")),
                {QStringLiteral("getGameStatus"), QStringLiteral("mRunde") + round, erg}});
        Rules::upload(m, move->side, move->round, erg);
    }
}

// Matches enough for `clients` to keep sending for the whole run at up to `ceilingRps`
// requests a second: each client plays its own matches, each against another opponent, so
// that no two clients ever write the same match and every upload is a first, accepted one.
struct MatchPlan
{
    QString label;   // names the run's players
    int clients = 1;
    int matchesPerClient = 1;
    bool readsAndCategories = false;
};

MatchPlan planFor(const QString &label, int clients, double seconds, double ceilingRps, bool readsAndCategories)
{
    const int requestsPerMatch = readsAndCategories ? 20 : 8;
    const int perClient = int(ceilingRps * seconds / requestsPerMatch / clients) + 2;
    return {label, clients, perClient, readsAndCategories};
}

// Seeds the plan's matches, every round's words already drawn for the plain upload runs, none
// for the mix, and gives back each client's requests.
Work seedMatches(Seeder &seeder, const MatchPlan &plan)
{
    Work work;
    int played = 0;
    for (int c = 0; c < plan.clients; ++c) {
        const QString player = seeder.user(QStringLiteral("%1c%2").arg(plan.label).arg(c));
        std::vector<Request> requests;
        for (int k = 0; k < plan.matchesPerClient; ++k) {
            Match m = seeder.match(player, seeder.user(QStringLiteral("Foe%1").arg(k)));
            if (!plan.readsAndCategories) {
                for (int round = 1; round <= Match::rounds; ++round)
                    seeder.open(m, round);
                seeder.save(m);
            }
            playOut(requests, m, plan.readsAndCategories, played);
        }
        work.add(std::move(requests), false);
    }
    return work;
}

// One client's share of a run.
struct ClientResult
{
    std::vector<double> latenciesMs;
    qint64 errors = 0;
    bool ranOut = false;
    std::string firstError;

    void fail(const std::string &why)
    {
        ++errors;
        if (firstError.empty())
            firstError = why;
    }
};

int connectTo(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const std::string &bytes)
{
    for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}

struct HttpReply
{
    int status = 0;
    QByteArray body;
    bool closes = false;
};

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Reads one reply framed by its Content-Length; what follows it stays in `buffer`.
std::optional<HttpReply> readReply(int fd, std::string &buffer)
{
    const auto fill = [&] {
        char chunk[64 * 1024];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n > 0)
            buffer.append(chunk, size_t(n));
        return n > 0;
    };
    size_t headerEnd;
    while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (!fill())
            return std::nullopt;
    }
    const std::string head = lowered(buffer.substr(0, headerEnd));
    HttpReply reply;
    if (head.rfind("http/1.1 ", 0) != 0)
        return std::nullopt;
    reply.status = std::atoi(head.c_str() + 9);
    const size_t lengthAt = head.find("\r\ncontent-length:");
    if (lengthAt == std::string::npos)
        return std::nullopt;
    const size_t length = size_t(std::atol(head.c_str() + lengthAt + 17));
    reply.closes = head.find("\r\nconnection: close") != std::string::npos;
    while (buffer.size() < headerEnd + 4 + length) {
        if (!fill())
            return std::nullopt;
    }
    reply.body = QByteArray(buffer.data() + headerEnd + 4, qsizetype(length));
    buffer.erase(0, headerEnd + 4 + length);
    return reply;
}

// Why the reply is not the accepted answer the request expects; "" when it is.
std::string refusal(const Request &request, const HttpReply &reply)
{
    if (reply.status != 200)
        return "HTTP " + std::to_string(reply.status) + ": " + reply.body.left(200).toStdString();
    const QJsonObject root = QJsonDocument::fromJson(reply.body).object();
    for (const Check &check : request.checks) {
        if (root.value(check.array).toArray().at(0).toObject().value(check.key).toString() != check.value)
            return (check.array + QLatin1Char('.') + check.key + QStringLiteral(" is not ") + check.value + QStringLiteral(": ")).toStdString()
                + reply.body.left(300).toStdString();
    }
    if (!request.countedArray.isEmpty() && root.value(request.countedArray).toArray().size() != request.count)
        return (request.countedArray + QStringLiteral(" holds %1, not %2").arg(root.value(request.countedArray).toArray().size()).arg(request.count))
            .toStdString();
    return {};
}

struct Window
{
    Clock::time_point start;   // every client connected by now
    Clock::time_point counted; // the warm-up is over
    Clock::time_point end;
};

void drive(quint16 port, const std::vector<Request> &requests, bool cycle, const Window &window, ClientResult &out)
{
    int fd = connectTo(port);
    std::this_thread::sleep_until(window.start);
    std::string buffer;
    size_t next = 0;
    while (Clock::now() < window.end) {
        if (next == requests.size()) {
            if (!cycle || requests.empty()) {
                out.ranOut = true;
                break;
            }
            next = 0;
        }
        const Request &request = requests[next++];
        if (fd < 0 && (fd = connectTo(port)) < 0) {
            out.fail("cannot connect");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        const Clock::time_point sent = Clock::now();
        std::optional<HttpReply> reply = sendAll(fd, request.bytes) ? readReply(fd, buffer) : std::nullopt;
        const Clock::time_point answered = Clock::now();
        if (!reply || reply->closes) {
            ::close(fd);
            fd = -1;
            buffer.clear();
        }
        if (!reply) {
            out.fail("connection lost");
            continue;
        }
        if (answered >= window.counted && answered < window.end)
            out.latenciesMs.push_back(std::chrono::duration<double, std::milli>(answered - sent).count());
        const std::string why = refusal(request, *reply);
        if (!why.empty())
            out.fail(why);
    }
    if (fd >= 0)
        ::close(fd);
}

// Processor time the server has used so far, in seconds, from /proc.
double serverCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which may hold spaces, start after its ')'.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields.at(11).toLongLong() + fields.at(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

struct RunFigures
{
    qint64 requests = 0;
    double rps = 0;
    double p50 = 0;
    double p99 = 0;
    qint64 errors = 0;
    double serverCpu = 0; // share of one core the servers used while counted
    bool ranOut = false;
    std::string firstError;
};

double percentile(const std::vector<double> &sorted, double share)
{
    if (sorted.empty())
        return 0;
    return sorted[std::min(sorted.size() - 1, size_t(share * double(sorted.size())))];
}

RunFigures run(const std::vector<quint16> &ports, const std::vector<qint64> &serverPids, const Work &work, double warmup, double seconds)
{
    const auto after = [](Clock::time_point from, double s) {
        return from + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
    };
    Window window;
    window.start = after(Clock::now(), 0.3);
    window.counted = after(window.start, warmup);
    window.end = after(window.counted, seconds);
    std::vector<ClientResult> results(work.clients.size());
    std::vector<std::thread> threads;
    for (size_t c = 0; c < work.clients.size(); ++c)
        threads.emplace_back(drive, ports[c % ports.size()], std::cref(work.clients[c]), bool(work.cycle[c]), std::cref(window), std::ref(results[c]));
    const auto cpu = [&serverPids] {
        double sum = 0;
        for (const qint64 pid : serverPids)
            sum += serverCpuSeconds(pid);
        return sum;
    };
    std::this_thread::sleep_until(window.counted);
    const double cpuBefore = cpu();
    std::this_thread::sleep_until(window.end);
    const double cpuAfter = cpu();
    for (std::thread &thread : threads)
        thread.join();

    RunFigures figures;
    std::vector<double> all;
    for (const ClientResult &result : results) {
        all.insert(all.end(), result.latenciesMs.begin(), result.latenciesMs.end());
        figures.errors += result.errors;
        figures.ranOut = figures.ranOut || result.ranOut;
        if (figures.firstError.empty())
            figures.firstError = result.firstError;
    }
    std::sort(all.begin(), all.end());
    figures.requests = qint64(all.size());
    figures.rps = double(all.size()) / seconds;
    figures.p50 = percentile(all, 0.50);
    figures.p99 = percentile(all, 0.99);
    figures.serverCpu = (cpuAfter - cpuBefore) / seconds;
    return figures;
}

// The server process on the seeded file; its first line names the port it took.
class ServerProcess final
{
public:
    quint16 start(const QString &program, const QString &database)
    {
        _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _process.start(program,
                       {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--database"), database, QStringLiteral("--no-robot")});
        if (!_process.waitForStarted(10000))
            return 0;
        while (!_process.canReadLine()) {
            if (!_process.waitForReadyRead(10000))
                return 0;
        }
        const QString line = QString::fromUtf8(_process.readLine());
        const QRegularExpressionMatch port = QRegularExpression(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)")).match(line);
        return port.hasMatch() ? quint16(port.captured(1).toUInt()) : 0;
    }
    qint64 pid() const { return _process.processId(); }
    ~ServerProcess()
    {
        _process.terminate();
        if (!_process.waitForFinished(5000))
            _process.kill();
        _process.waitForFinished(5000);
    }

private:
    QProcess _process;
};

struct Goal
{
    double minRps = 0;
    double maxP99 = 0; // no bound when 0
};

void report(const char *name, int clients, const RunFigures &f, std::optional<Goal> goal)
{
    std::printf("%-34s %7d %9lld %9.0f %8.2f %8.2f %7lld %7.0f%%", name, clients, static_cast<long long>(f.requests), f.rps, f.p50, f.p99,
                static_cast<long long>(f.errors), f.serverCpu * 100);
    if (goal) {
        const bool met = f.errors == 0 && f.rps >= goal->minRps && (goal->maxP99 == 0 || f.p99 <= goal->maxP99);
        std::printf("  goal >= %.0f rps%s: %s", goal->minRps, goal->maxP99 > 0 ? qPrintable(QStringLiteral(", p99 <= %1 ms").arg(goal->maxP99)) : "",
                    met ? "met" : "MISSED");
    }
    std::printf("\n");
    if (f.ranOut)
        std::printf("    the seeded matches ran out before the end: the rate is below what the server can do\n");
    if (!f.firstError.empty())
        std::printf("    first error: %s\n", f.firstError.c_str());
    std::fflush(stdout);
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Load benchmark of quibbo-server over loopback HTTP."));
    options.addHelpOption();
    const QCommandLineOption clientsOption(QStringLiteral("clients"), QStringLiteral("Concurrent clients of the loaded runs (default 32)."),
                                           QStringLiteral("N"), QStringLiteral("32"));
    const QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("Counted seconds per run (default 5)."), QStringLiteral("S"),
                                           QStringLiteral("5"));
    const QCommandLineOption warmupOption(QStringLiteral("warmup"), QStringLiteral("Seconds of warm-up before each run counts (default 1)."),
                                          QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption serverOption(QStringLiteral("server"),
                                          QStringLiteral("The quibbo-server program to load, to compare another build (default: the one built with this benchmark)."),
                                          QStringLiteral("PATH"), QStringLiteral(QUIBBO_SERVER_BINARY));
    const QCommandLineOption databaseOption(QStringLiteral("database"),
                                            QStringLiteral("An empty PostgreSQL database to seed and load, as a connection string (default: a new SQLite file)."),
                                            QStringLiteral("URL"));
    const QCommandLineOption processesOption(QStringLiteral("processes"), QStringLiteral("Server processes on the one database (default 1)."),
                                             QStringLiteral("N"), QStringLiteral("1"));
    options.addOptions({clientsOption, secondsOption, warmupOption, serverOption, databaseOption, processesOption});
    options.process(app);
    const int clients = options.value(clientsOption).toInt();
    const double seconds = options.value(secondsOption).toDouble();
    const double warmup = options.value(warmupOption).toDouble();
    const int processes = options.value(processesOption).toInt();
    if (clients < 1 || seconds <= 0 || warmup < 0 || processes < 1 || processes > 16) {
        std::fprintf(stderr, "bench_server: --clients takes 1 or more, --seconds more than 0, --warmup 0 or more, --processes 1 to 16\n");
        return 2;
    }

    QTemporaryDir folder;
    const QString database = options.isSet(databaseOption) ? options.value(databaseOption) : folder.filePath(QStringLiteral("bench.sqlite"));
    const double runSeconds = warmup + seconds;
    const MatchPlan uploads = planFor(QStringLiteral("Up"), clients, runSeconds, 32000, false);
    const MatchPlan uploadsAlone = planFor(QStringLiteral("Solo"), 1, runSeconds, 8000, false);
    const MatchPlan mix = planFor(QStringLiteral("Mix"), clients, runSeconds, 32000, true);
    const MatchPlan both = planFor(QStringLiteral("Both"), clients, runSeconds, 32000, true);
    Work uploadWork;
    Work soloWork;
    Work mixWork;
    Work bothWork;
    const Clock::time_point seeding = Clock::now();
    try {
        Store store;
        store.open(database, QStringLiteral("bench"));
        Transaction transaction(store);
        Seeder seeder(store);
        for (int n = 0; n < menuPlayers; ++n)
            seedMenu(seeder, menuPlayer(n));
        uploadWork = seedMatches(seeder, uploads);
        soloWork = seedMatches(seeder, uploadsAlone);
        mixWork = seedMatches(seeder, mix);
        bothWork = seedMatches(seeder, both);
        transaction.commit();
    } catch (const StoreError &error) {
        std::fprintf(stderr, "bench_server: seeding failed (the database must be empty): %s\n", error.what());
        return 1;
    }
    std::printf("seeded %s in %.1f s\n", qPrintable(Store::shownAddress(database)), std::chrono::duration<double>(Clock::now() - seeding).count());

    std::vector<std::unique_ptr<ServerProcess>> servers;
    std::vector<quint16> ports;
    std::vector<qint64> pids;
    for (int i = 0; i < processes; ++i) {
        servers.push_back(std::make_unique<ServerProcess>());
        ports.push_back(servers.back()->start(options.value(serverOption), database));
        pids.push_back(servers.back()->pid());
        if (ports.back() == 0) {
            std::fprintf(stderr, "bench_server: %s did not start\n", qPrintable(options.value(serverOption)));
            return 1;
        }
    }
    std::printf("%d server process%s on %s, ports", processes, processes == 1 ? "" : "es", Store::isPostgresAddress(database) ? "PostgreSQL" : "SQLite");
    for (const quint16 port : ports)
        std::printf(" %u", unsigned(port));
    std::printf("; %d cores; %.0f s warm-up and %.0f s counted per run\n\n", int(std::thread::hardware_concurrency()), warmup, seconds);
    std::printf("%-34s %7s %9s %9s %8s %8s %7s %8s\n", "run", "clients", "requests", "req/s", "p50 ms", "p99 ms", "errors", "srv cpu");
    std::fflush(stdout);

    // One process answers the menu at 1,000 a second within 25 ms; several share the load of
    // many players on one database at 1,500 a second within 50 ms.
    const Goal menuGoal = processes == 1 ? Goal{1000, 25} : Goal{1500, 50};
    const std::optional<Goal> shared = processes == 1 ? std::nullopt : std::optional<Goal>(Goal{1500, 50});
    const Work menus = menuWork(clients);
    report("offenePartien.php, 200 matches", clients, run(ports, pids, menus, warmup, seconds), menuGoal);
    report("updateGame.php, accepted uploads", clients, run(ports, pids, uploadWork, warmup, seconds), Goal{300, 0});
    report("updateGame.php, accepted uploads", 1, run(ports, pids, soloWork, warmup, seconds), std::nullopt);
    report("getGame + setCat + updateGame", clients, run(ports, pids, mixWork, warmup, seconds), shared);
    report("menus beside getGame/setCat/updateGame", clients, run(ports, pids, menuAndMatches(menus, bothWork, clients), warmup, seconds), shared);
    return 0;
}
