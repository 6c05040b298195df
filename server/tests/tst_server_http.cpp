/*
 * Drives a real server over HTTP and judges it by three things: the status, the reply's fields and
 * a dump of the database file taken before and after. A table of scripts with valid fields feeds
 * the test of broken fields and the one of failing writes, and both refer to a row by its index. A
 * test that posts builds its own rig and fills it with the same scene, so no row depends on
 * another. Ordinary requests go through the rig's client; a hand-written socket covers large,
 * endless and back-to-back requests. That socket has to keep the event loop running, because the
 * server answers from the same thread.
 */
#include "game/Passwords.h"
#include "game/Rules.h"
#include "http/GameHttpServer.h"
#include "http/Scripts.h"
#include "support/ServerRig.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

// The HTTP side of the server: what every script does with a field missing or not in the
// cipher's form, unknown paths and methods, the bound on a form, a client that never stops
// sending, a database failure in the middle of a request, and many requests on one connection.
// None of the refused requests may change the data.
class TestServerHttp final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots, and runs a slot ending in _data before the
    // test of the same name to supply its rows.
    void initTestCase();
    void everyScriptIsInTheTable();
    void fieldsMissingOrUndecipherable_data();
    void fieldsMissingOrUndecipherable();
    void pathsAndMethods_data();
    void pathsAndMethods();
    void boundOnTheForm_data();
    void boundOnTheForm();
    void anEndlessBodyIsCutOff();
    void databaseFailureAppliesNothing_data();
    void databaseFailureAppliesNothing();
    void oneConnectionServesManyRequests_data();
    void oneConnectionServesManyRequests();

private:
    // Made in initTestCase and only read afterwards, so every scene gives Ana the same stored
    // password.
    QString _anasHash;
};

namespace {
// Both the source of Ana's stored hash and the "passw" field of the login case; that case is
// served with "ja" only while the two agree.
const QString secret = QStringLiteral("clave");

// Every script with the fields the app sends, valid on the scene below, the status key of its
// reply, and that key's value when served and when refused.
struct ScriptCase
{
    // What the client's post() takes: a bare name, or a full path for the word script, which lives
    // in /Quibbo/ and not with the others in /QuibboES/.
    QString script;
    // The name of the reply's array, which the reply must also repeat under "request". It often
    // differs from the script: updateGame answers as "getGameStatus".
    QString array;
    // The script must refuse when any one of these is missing. The order matters to nobody here,
    // but each entry produces its own test rows.
    Fields fields;
    QString key;
    QString served;
    QString refused;
    // Sent as well, but a script does without them.
    Fields optional = {};
};

// Ids in the scene, filled in where a script's fields name them.
const QString firstMatch = QStringLiteral("<match with Beto>");
const QString secondMatch = QStringLiteral("<match with Carla>");
const QString challengeToEmil = QStringLiteral("<challenge to Emil>");

// The list is built at the first call and then stays unchanged, so callers may keep references
// into it and pass indices through test rows.
const QList<ScriptCase> &scriptCases()
{
    const QString u = QStringLiteral("username");
    const QString ana = QStringLiteral("Ana");
    const QString success = QStringLiteral("success");
    const QString yes = QStringLiteral("true");
    const QString no = QStringLiteral("false");
    const QString vorhanden = QStringLiteral("vorhanden");
    const QString ja = QStringLiteral("ja");
    const QString nein = QStringLiteral("nein");
    // The rows fit the scene as it is at the start, not one after another: acceptRequest and
    // declineRequest both use up Dario's one challenge. That works because each test row has its
    // own rig. Values are tied to the scene too, so changing a player, friendship or match there
    // can turn a "served" row into a refused one.
    static const QList<ScriptCase> cases = {
        {QStringLiteral("setUser"), QStringLiteral("setUser"), {{u, QStringLiteral("Gala")}, {QStringLiteral("passw"), secret}}, success, yes, no,
         {{QStringLiteral("deviceid"), QStringLiteral("phone-1")}}},
        {QStringLiteral("setFBUser"), QStringLiteral("setUser"), {{QStringLiteral("identity"), QStringLiteral("300")}, {u, QStringLiteral("Hugo")}}, success, yes, no},
        {QStringLiteral("login"), QStringLiteral("login"), {{u, ana}, {QStringLiteral("passw"), secret}}, QStringLiteral("pwCorr"), ja, nein},
        {QStringLiteral("addFB"), QStringLiteral("addfb"), {{QStringLiteral("identity"), QStringLiteral("100")}, {u, ana}}, success, yes, no},
        {QStringLiteral("managePush"), QStringLiteral("setNotification"), {{u, ana}, {QStringLiteral("push"), QStringLiteral("off")}}, success, yes, no},
        {QStringLiteral("getFBfriends"), QStringLiteral("getfbfriends"), {{QStringLiteral("identity"), QStringLiteral("100")}, {u, ana}},
         QStringLiteral("msg"), QStringLiteral("ff"), QStringLiteral("nv"), {{QStringLiteral("friends"), QStringLiteral("[\"200\"]")}}},
        {QStringLiteral("offenePartien"), QStringLiteral("openGames"), {{u, ana}}, success, yes, no},
        {QStringLiteral("acceptRequest"), QStringLiteral("acceptRequest"), {{QStringLiteral("ich"), ana}, {QStringLiteral("gegner"), QStringLiteral("Dario")}}, vorhanden, ja, nein},
        {QStringLiteral("declineRequest"), QStringLiteral("declineRequest"), {{QStringLiteral("ich"), ana}, {QStringLiteral("gegner"), QStringLiteral("Dario")}}, vorhanden, ja, nein},
        {QStringLiteral("getGame"), QStringLiteral("getgame"), {{u, ana}, {QStringLiteral("gameid"), firstMatch}}, vorhanden, ja, nein},
        {QStringLiteral("updateGame"), QStringLiteral("getGameStatus"),
         {{QStringLiteral("gameid"), firstMatch}, {QStringLiteral("runde"), QStringLiteral("1")}, {QStringLiteral("erg"), QStringLiteral("1,0,1")},
          {QStringLiteral("gegner"), QStringLiteral("Beto")}, {u, ana}},
         vorhanden, ja, nein},
        {QStringLiteral("spielAufgeben"), QStringLiteral("aufgeben"),
         {{QStringLiteral("aufgeber"), ana}, {QStringLiteral("gameid"), firstMatch}, {QStringLiteral("gegner"), QStringLiteral("Beto")}}, vorhanden, ja, nein},
        {QStringLiteral("setCat"), QStringLiteral("setCat"),
         {{QStringLiteral("gameid"), secondMatch}, {QStringLiteral("cat"), QStringLiteral("Tiere")}, {QStringLiteral("catNo"), QStringLiteral("1")}}, vorhanden, ja, nein},
        {QStringLiteral("requestGame"), QStringLiteral("reqGame"), {{QStringLiteral("gegner"), QStringLiteral("Fede")}, {QStringLiteral("ich"), ana}}, success, yes, no},
        {QStringLiteral("zufallSpiel"), QStringLiteral("zufallGame"), {{QStringLiteral("ich"), ana}}, success, yes, no},
        {QStringLiteral("getAnfragen"), QStringLiteral("getRequests"), {{u, ana}}, QStringLiteral("msg"), QStringLiteral("rf"), QStringLiteral("nv")},
        {QStringLiteral("deleteAnfrage"), QStringLiteral("deleteAnfrage"), {{QStringLiteral("id"), challengeToEmil}, {QStringLiteral("gegner"), QStringLiteral("Emil")}},
         vorhanden, ja, nein},
        {QStringLiteral("addFriend"), QStringLiteral("addFriend"), {{u, ana}, {QStringLiteral("friendUn"), QStringLiteral("Carla")}}, success, yes, no},
        {QStringLiteral("searchUser"), QStringLiteral("searchUser"), {{QStringLiteral("searchName"), QStringLiteral("carla")}}, vorhanden, ja, nein},
        {QStringLiteral("getFriends"), QStringLiteral("getfriends"), {{u, ana}}, QStringLiteral("msg"), QStringLiteral("ff"), QStringLiteral("nv")},
        {QStringLiteral("deleteFriend"), QStringLiteral("deleteFriend"), {{QStringLiteral("ich"), ana}, {QStringLiteral("friend"), QStringLiteral("Beto")}}, vorhanden, ja, nein},
        {QStringLiteral("beendetePartien"), QStringLiteral("openGames"), {{u, ana}}, success, yes, no},
        {QStringLiteral("getStatistic"), QStringLiteral("getStats"), {{u, ana}}, vorhanden, ja, nein},
        {QStringLiteral("getFriendHighscore"), QStringLiteral("getEHighsc"), {{u, ana}}, vorhanden, ja, nein},
        {QStringLiteral("getFriendDetails"), QStringLiteral("getFDetails"), {{u, ana}}, vorhanden, ja, nein},
        {QStringLiteral("/Quibbo/sendWordES.php"), QStringLiteral("sendWord"), {{QStringLiteral("theWord"), QStringLiteral("Koala")}, {u, ana}}, success, yes, no},
    };
    return cases;
}

// The scripts that read no field: the highscore lists are the same for everyone.
const QStringList fieldless = {QStringLiteral("getHighscore"), QStringLiteral("getHighscoreSpiele")};

// Ana (password "clave", social id 100) plays Beto, her friend, in a match whose round 1 has
// its words, and Carla in a new match; Dario challenged her, she challenged Emil; Face (id 200)
// is her friend on the social network. Returns the ids standing for the placeholders above.
QHash<QString, QString> scene(ServerRig &rig, const QString &anasHash)
{
    // Ana and Face are written directly because they need social ids. Ana's stored friend list
    // holds "200", which is Face's id. The first text of a user is the lower-case key, the second
    // the name as shown.
    rig.write([&](Store &store) {
        store.insertUser(User{QStringLiteral("ana"), QStringLiteral("Ana"), anasHash, false, QStringLiteral("100"), QStringLiteral("Ana F"), QStringLiteral("[\"200\"]")},
                         rig.now());
        store.insertUser(User{QStringLiteral("face"), QStringLiteral("Face"), QString(), false, QStringLiteral("200"), QStringLiteral("Face F"), {}}, rig.now());
    });
    // Gala and Hugo are left out on purpose of the table: setUser and setFBUser register them, and
    // need names that are still free.
    rig.addPlayers({QStringLiteral("Beto"), QStringLiteral("Carla"), QStringLiteral("Dario"), QStringLiteral("Emil"), QStringLiteral("Fede")});
    QHash<QString, QString> ids;
    // Match ids come from the rig at run time, which is why the static table can only hold
    // placeholders for them.
    ids.insert(firstMatch, rig.insertMatch(QStringLiteral("Ana"), QStringLiteral("Beto")));
    ids.insert(secondMatch, rig.insertMatch(QStringLiteral("Ana"), QStringLiteral("Carla")));
    // A challenge's id is chosen by the caller, so this one is fixed here and inserted below.
    ids.insert(challengeToEmil, QStringLiteral("challengetoemil00000"));
    // A second write, since it needs the players and the match ids made above.
    rig.write([&](Store &store) {
        // Dereferenced without a check: the match was inserted a few lines earlier.
        Match match = *store.match(ids.value(firstMatch));
        // Only the first match gets words for round 1, so updateGame has a round to upload. The
        // match with Carla stays without, so setCat still has round 1 to fill.
        Rules::setCategory(match, 1, QStringLiteral("tiere"), QStringLiteral("Gato,Perro,Oso"));
        store.updateMatch(match, rig.now(), std::nullopt);
        store.insertChallenge(QStringLiteral("challengefromdario00"), QStringLiteral("dario"), QStringLiteral("ana"), rig.now());
        store.insertChallenge(ids.value(challengeToEmil), QStringLiteral("ana"), QStringLiteral("emil"), rig.now());
        // Beto must be a friend already for deleteFriend to find him, and Carla must not be, so
        // that addFriend has something to add.
        store.addFriends(QStringLiteral("ana"), QStringLiteral("beto"), rig.now());
    });
    return ids;
}

// Works on its own copy, so the shared table keeps its placeholders. A value is replaced only when
// the whole of it is a placeholder: "<match with Beto>" becomes that match's id, while "Ana" is
// not in the hash and falls back to itself.
Fields filledIn(Fields fields, const QHash<QString, QString> &ids)
{
    for (auto &[name, value] : fields)
        value = ids.value(value, value);
    return fields;
}

// A form of exactly `size` bytes that suggests a word for Ana; the padding is a field no
// script reads.
QByteArray suggestionOfSize(qsizetype size)
{
    // The padding is plain "x", which needs no escaping in a form, so one character is one byte on
    // the wire.
    QByteArray form = GameClient::form({{QStringLiteral("theWord"), QStringLiteral("Koala")}, {QStringLiteral("username"), QStringLiteral("Ana")}}) + "&pad=";
    // If the form without padding already exceeds the size asked for, nothing is added and the
    // result is longer than `size`. The tests therefore ask for no less than 100.
    return form + QByteArray(qMax<qsizetype>(0, size - form.size()), 'x');
}

// One keep-alive connection written to by hand, for what the app's network stack never does.
class RawConnection final
{
public:
    // Blocks without running the event loop. That is enough although the server shares this
    // thread, because the system completes the connection for a listening port before the server
    // accepts it.
    bool open(quint16 port)
    {
        _socket.connectToHost(QHostAddress::LocalHost, port);
        return _socket.waitForConnected(10000);
    }
    // Content-Length is taken from the body, so requests can be written back to back and still be
    // told apart. HTTP/1.1 keeps the connection open unless a header says otherwise, and none
    // does.
    static QByteArray request(const QString &path, const QByteArray &body)
    {
        return "POST " + path.toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }
    // The socket only queues the bytes; they leave while the event loop runs, that is in answer()
    // or waitForData().
    void write(const QByteArray &bytes) { _socket.write(bytes); }
    // The next answer's status, 0 when none came whole; its body in `body`.
    int answer(QByteArray *body = nullptr)
    {
        // One limit for the whole answer, however many pieces it comes in.
        const QDeadlineTimer bound(20000);
        qsizetype headerEnd = -1;
        qsizetype length = -1;
        while (!bound.hasExpired()) {
            headerEnd = _buffer.indexOf("\r\n\r\n");
            if (headerEnd >= 0) {
                length = contentLength(_buffer.left(headerEnd));
                // Whole means the headers, the 4 bytes of the blank line and the body: with the
                // headers ending at 80 and a length of 20, 104 bytes must be there.
                if (_buffer.size() >= headerEnd + 4 + length)
                    break;
            }
            // Checked only after the buffer was searched, so an answer that arrived just before
            // the server hung up is still returned.
            if (_socket.state() != QAbstractSocket::ConnectedState && _socket.bytesAvailable() == 0)
                return 0;
            waitForData(100);
            _buffer += _socket.readAll();
        }
        if (headerEnd < 0 || _buffer.size() < headerEnd + 4 + length)
            return 0;
        // Copied out before the buffer is cut below.
        const QByteArray head = _buffer.left(headerEnd);
        if (body)
            *body = _buffer.mid(headerEnd + 4, length);
        // Removes this answer only. When several requests were written at once, the start of the
        // next answer may already be behind it and must stay for the next call.
        _buffer.remove(0, headerEnd + 4 + length);
        // "HTTP/1.1 " is 9 characters long, so "HTTP/1.1 413 ..." gives 413. Any other beginning
        // counts as no answer.
        return head.startsWith("HTTP/1.1 ") ? head.mid(9, 3).toInt() : 0;
    }
    // Bytes read directly from here never reach _buffer, so a test should read one connection
    // either this way or through answer(), not both.
    QTcpSocket &socket() { return _socket; }
    // Runs the event loop, so that the server in this thread can answer, until data comes, the
    // connection ends or `ms` have passed.
    void waitForData(int ms)
    {
        // Data that has already arrived does not signal readyRead again; without this return the
        // loop would sit out the full time.
        if (_socket.bytesAvailable() > 0)
            return;
        QEventLoop loop;
        // The timer and both connections have the local loop as receiver, so they end with it and
        // nothing fires into a later call.
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        QObject::connect(&_socket, &QTcpSocket::readyRead, &loop, &QEventLoop::quit);
        QObject::connect(&_socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
        loop.exec();
    }

private:
    // Header names may come in any case, hence toLower(). "content-length:" is 15 characters, and
    // trimmed() drops the space before the number and the "\r" that splitting at "\n" leaves.
    // Without such a header the length is 0 and the answer ends with its headers.
    static qsizetype contentLength(const QByteArray &head)
    {
        for (const QByteArray &line : head.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                return line.mid(15).trimmed().toLongLong();
        }
        return 0;
    }

    QTcpSocket _socket;
    // What has been received but not yet handed out by answer().
    QByteArray _buffer;
};
}

void TestServerHttp::initTestCase()
{
    // One hash for every scene: each costs a noticeable moment.
    _anasHash = Passwords::hash(secret);
}

void TestServerHttp::everyScriptIsInTheTable()
{
    // Starts with the scripts that have no row above because they have no field to break. Both
    // lists are reduced to bare names, "/Quibbo/sendWordES.php" to "sendWordES", and sorted, so a
    // script the server gains without a row here fails the test, as does a row for a script it
    // lacks.
    QStringList inTable = fieldless;
    for (const ScriptCase &c : scriptCases())
        inTable.append(GameClient::scriptPath(c.script).section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0));
    QStringList served;
    for (auto it = scripts().begin(); it != scripts().end(); ++it)
        served.append(it.key().section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0));
    inTable.sort();
    served.sort();
    QCOMPARE(inTable, served);
}

void TestServerHttp::fieldsMissingOrUndecipherable_data()
{
    QTest::addColumn<int>("script");
    // "" for the request as the app sends it; else the field that is left out or sent in clear.
    QTest::addColumn<QString>("broken");
    QTest::addColumn<bool>("missing");
    // Optional fields get no broken rows, as a script is served without them.
    for (int i = 0; i < scriptCases().size(); ++i) {
        const ScriptCase &c = scriptCases().at(i);
        QTest::addRow("%s: served", qPrintable(c.script)) << i << QString() << false;
        for (const auto &field : c.fields) {
            QTest::addRow("%s: %s missing", qPrintable(c.script), qPrintable(field.first)) << i << field.first << true;
            // Fields the app itself sends in clear have no cipher to break, so they only get the
            // "missing" row.
            if (!GameClient::appPlainFields().contains(field.first))
                QTest::addRow("%s: %s undecipherable", qPrintable(c.script), qPrintable(field.first)) << i << field.first << false;
        }
    }
}

void TestServerHttp::fieldsMissingOrUndecipherable()
{
    QFETCH(int, script);
    QFETCH(QString, broken);
    QFETCH(bool, missing);
    const ScriptCase &c = scriptCases().at(script);
    ServerRig rig;
    QVERIFY(rig.isReady());
    // Building the scene returns the real ids, which replace the placeholders in the same step.
    const Fields valid = filledIn(c.fields + c.optional, scene(rig, _anasHash));
    Fields fields;
    QSet<QString> plain = GameClient::appPlainFields();
    for (const auto &field : valid) {
        if (field.first != broken)
            fields.append(field);
        else if (!missing)
            // Sent as it is, not enciphered: Base64 has no "¿" nor "!".
            fields.append({field.first, QStringLiteral("¿%1!").arg(field.second)});
    }
    // Tells the client to leave the damaged value unenciphered: for friendUn the server receives
    // "¿Carla!". Otherwise the client would encipher it and the server could read it.
    if (!missing)
        plain.insert(broken);
    // Taken after the scene is complete, so a difference later can only come from the request.
    const QString dump = rig.file().dump();
    const ServerAnswer answer = rig.client().post(c.script, fields, plain);
    // A refused field is still a 200; the refusal is in the reply's status key, compared below.
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.onlyTexts());
    QCOMPARE(answer.text(c.array, QStringLiteral("request")), c.array);
    QCOMPARE(answer.text(c.array, c.key), broken.isEmpty() ? c.served : c.refused);
    // Served rows are left out, since many of those scripts are meant to change the data.
    if (!broken.isEmpty())
        QCOMPARE(rig.file().dump(), dump);
}

void TestServerHttp::pathsAndMethods_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    // The path decides before the method: an unknown path is 404 whatever the method, and 405 is
    // for a known script called with something other than POST.
    QTest::newRow("unknown script") << QByteArray("POST") << QStringLiteral("/QuibboES/borrarTodo.php") << 404;
    QTest::newRow("script outside its folder") << QByteArray("POST") << QStringLiteral("/setUser.php") << 404;
    QTest::newRow("folder in another case") << QByteArray("POST") << QStringLiteral("/quibboes/setUser.php") << 404;
    QTest::newRow("word script in the game folder") << QByteArray("POST") << QStringLiteral("/QuibboES/sendWordES.php") << 404;
    QTest::newRow("the root") << QByteArray("POST") << QStringLiteral("/") << 404;
    QTest::newRow("GET of a script") << QByteArray("GET") << QStringLiteral("/QuibboES/setUser.php") << 405;
    QTest::newRow("PUT of a script") << QByteArray("PUT") << QStringLiteral("/QuibboES/addFriend.php") << 405;
    QTest::newRow("DELETE of a script") << QByteArray("DELETE") << QStringLiteral("/QuibboES/deleteFriend.php") << 405;
    QTest::newRow("GET of the word script") << QByteArray("GET") << QStringLiteral("/Quibbo/sendWordES.php") << 405;
    QTest::newRow("GET of an unknown path") << QByteArray("GET") << QStringLiteral("/admin") << 404;
    // The one row that is served: the query is no part of the path that selects the script.
    QTest::newRow("POST with a query") << QByteArray("POST") << QStringLiteral("/QuibboES/addFriend.php?x=1") << 200;
}

void TestServerHttp::pathsAndMethods()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    ServerRig rig;
    QVERIFY(rig.isReady());
    scene(rig, _anasHash);
    const QString dump = rig.file().dump();
    // A form that would change something if it were served.
    const QByteArray form = GameClient::form({{QStringLiteral("username"), QStringLiteral("Ana")}, {QStringLiteral("friendUn"), QStringLiteral("Carla")},
                                              {QStringLiteral("ich"), QStringLiteral("Ana")}, {QStringLiteral("friend"), QStringLiteral("Beto")},
                                              {QStringLiteral("passw"), secret}, {QStringLiteral("theWord"), QStringLiteral("Koala")}});
    const ServerAnswer answer = rig.client().send(method, path, form);
    QCOMPARE(answer.status, status);
    // This request makes a friendship, so the comparison of dumps below must not be reached.
    if (status == 200) {
        QCOMPARE(answer.text(QStringLiteral("addFriend"), QStringLiteral("msg")), QStringLiteral("erfolgreich"));
        return;
    }
    // Unlike a refusal by a script, a 404 or 405 carries no JSON.
    QVERIFY(answer.json.isEmpty());
    QCOMPARE(rig.file().dump(), dump);
}

void TestServerHttp::boundOnTheForm_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<int>("status");
    // Read from the server's own constant, so the rows move with it.
    const qsizetype bound = GameHttpServer::maxBodyBytes;
    QTest::newRow("a small form") << qsizetype(100) << 200;
    // The bound is inclusive: a form of exactly that size is served, and one more byte gives 413.
    QTest::newRow("at the bound") << bound << 200;
    QTest::newRow("a byte over") << bound + 1 << 413;
    QTest::newRow("twice the bound") << 2 * bound << 413;
    QTest::newRow("far over") << 8 * bound << 413;
}

void TestServerHttp::boundOnTheForm()
{
    QFETCH(qsizetype, size);
    QFETCH(int, status);
    ServerRig rig;
    QVERIFY(rig.isReady());
    scene(rig, _anasHash);
    const QByteArray form = suggestionOfSize(size);
    // Guards the rows themselves: if the unpadded form ever outgrew 100 bytes, the small row would
    // no longer have the size it claims.
    QCOMPARE(form.size(), qMax<qsizetype>(size, 100));
    const QString dump = rig.file().dump();
    RawConnection connection;
    QVERIFY(connection.open(rig.port()));
    connection.write(RawConnection::request(QStringLiteral("/Quibbo/sendWordES.php"), form));
    QByteArray body;
    // answer() sends and receives in the same loop, so a 413 can be picked up while part of a
    // large form is still queued.
    QCOMPARE(connection.answer(&body), status);
    if (status == 413) {
        QCOMPARE(rig.file().dump(), dump);
        return;
    }
    QVERIFY2(body.contains("\"success\":\"true\""), body.constData());
    // The file holds the word in clear, so the form was deciphered despite its padding.
    QCOMPARE(rig.file().value(QStringLiteral("SELECT word FROM suggestions")).toString(), QStringLiteral("Koala"));
}

void TestServerHttp::anEndlessBodyIsCutOff()
{
    ServerRig rig;
    QVERIFY(rig.isReady());
    scene(rig, _anasHash);
    const QString dump = rig.file().dump();
    RawConnection flood;
    QVERIFY(flood.open(rig.port()));
    // Announces a body of 1,000,000,000 bytes and sends only its beginning. The checks below
    // expect the connection to stay open until more than the bound has really arrived, not to be
    // refused for the announced length.
    flood.write("POST /Quibbo/sendWordES.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000000\r\n\r\n"
                + suggestionOfSize(100) + "x");
    // Asks through the rig's client, on another connection than the flood. It only searches, so
    // the dump taken above stays valid for the comparison at the end.
    const auto othersServed = [&rig] {
        return rig.client().post(QStringLiteral("searchUser"), {{QStringLiteral("searchName"), QStringLiteral("ana")}}).text(QStringLiteral("searchUser"), QStringLiteral("searchName"))
            == QLatin1String("Ana");
    };
    // Half way to the bound, with the body still coming, the server answers others.
    flood.write(QByteArray(GameHttpServer::maxBodyBytes / 2, 'x'));
    flood.waitForData(50);
    QVERIFY(othersServed());
    QCOMPARE(flood.socket().state(), QAbstractSocket::ConnectedState);
    // Sends as long as the server reads, up to far more than any bound; the server must answer
    // and hang up long before.
    const QByteArray chunk(16 * 1024, 'x');
    qint64 sent = 0;
    constexpr qint64 enough = 64 * 1024 * 1024;
    QByteArray received;
    while (flood.socket().state() == QAbstractSocket::ConnectedState && sent < enough) {
        // At most about 64 KiB (4 chunks of 16 KiB) wait in the socket. `sent` counts bytes handed
        // to the socket, so without this limit it would reach the maximum without the server
        // having read anything.
        if (flood.socket().bytesToWrite() < 4 * chunk.size()) {
            flood.socket().write(chunk);
            sent += chunk.size();
        }
        flood.waitForData(5);
        received += flood.socket().readAll();
    }
    // Fetches what came together with the hang-up, after the last read in the loop.
    received += flood.socket().readAll();
    QVERIFY2(sent < enough, "the server read an endless body on");
    QVERIFY2(received.startsWith("HTTP/1.1 413"), received.left(200).constData());
    QCOMPARE(rig.file().dump(), dump);
    // And it still serves everyone else.
    QVERIFY(othersServed());
}

void TestServerHttp::databaseFailureAppliesNothing_data()
{
    QTest::addColumn<int>("script");
    // A trigger that fails the request's last write, after the earlier ones were made.
    QTest::addColumn<QString>("timing");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("condition");
    // Finds rows by name, so the table can be reordered without breaking this test.
    const auto index = [](const QString &script) {
        for (int i = 0; i < scriptCases().size(); ++i) {
            if (scriptCases().at(i).script == script)
                return i;
        }
        return -1;
    };
    // Accepting removes the challenge and then inserts the match. With the insert failing, the
    // removal must be undone too, or the challenge would be lost without a match.
    QTest::newRow("accepting: the challenge goes, the match fails")
        << index(QStringLiteral("acceptRequest")) << QStringLiteral("BEFORE INSERT") << QStringLiteral("matches") << QString();
    // A friendship is two rows, one for each player. The condition lets Ana's row through and
    // fails only Carla's, so there is a first write to take back.
    QTest::newRow("a friendship: the second way fails")
        << index(QStringLiteral("addFriend")) << QStringLiteral("BEFORE INSERT") << QStringLiteral("friends") << QStringLiteral("NEW.user_key = 'carla'");
    QTest::newRow("an upload") << index(QStringLiteral("updateGame")) << QStringLiteral("BEFORE UPDATE") << QStringLiteral("matches") << QString();
    // The insert of the account does not fire this trigger; the update that stores the device
    // does. It depends on the optional deviceid being sent.
    QTest::newRow("a registration: the account is made, its device fails") << index(QStringLiteral("setUser")) << QStringLiteral("AFTER UPDATE") << QStringLiteral("users") << QString();
    QTest::newRow("a suggestion") << index(QStringLiteral("/Quibbo/sendWordES.php")) << QStringLiteral("BEFORE INSERT") << QStringLiteral("suggestions") << QString();
}

void TestServerHttp::databaseFailureAppliesNothing()
{
    QFETCH(int, script);
    QFETCH(QString, timing);
    QFETCH(QString, table);
    QFETCH(QString, condition);
    const ScriptCase &c = scriptCases().at(script);
    ServerRig rig;
    QVERIFY(rig.isReady());
    const Fields fields = filledIn(c.fields + c.optional, scene(rig, _anasHash));
    // Only now, because the scene itself inserts matches and friends and would fail on the
    // trigger.
    QVERIFY(rig.file().breakWrites(timing, table, condition));
    const QString dump = rig.file().dump();
    const ServerAnswer failed = rig.client().post(c.script, fields);
    // A failing database is reported as 503 without JSON, so it cannot be taken for a script's own
    // refusal, which is a 200.
    QCOMPARE(failed.status, 503);
    QVERIFY(failed.json.isEmpty());
    QCOMPARE(rig.file().dump(), dump);
    // Nothing of the failed request is left open: once the database is back, the same request
    // is served whole.
    QVERIFY(rig.file().mendWrites(table));
    // The same fields again: had the failed registration left Gala behind, the name would be taken
    // and this would be refused.
    const ServerAnswer served = rig.client().post(c.script, fields);
    QCOMPARE(served.status, 200);
    QCOMPARE(served.text(c.array, c.key), c.served);
    // Shows that the request does write, so the equal dumps after the failure meant something.
    QVERIFY(rig.file().dump() != dump);
}

void TestServerHttp::oneConnectionServesManyRequests_data()
{
    QTest::addColumn<int>("requests");
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("allAtOnce");
    // Together far more than the bound on one request.
    QTest::newRow("many small ones") << 300 << qsizetype(200) << false;
    QTest::newRow("large ones") << 6 << GameHttpServer::maxBodyBytes - 10 << false;
    // Written before any answer is read, within the bound on what a connection may send ahead.
    QTest::newRow("many written at once") << 40 << qsizetype(200) << true;
}

void TestServerHttp::oneConnectionServesManyRequests()
{
    QFETCH(int, requests);
    QFETCH(qsizetype, size);
    QFETCH(bool, allAtOnce);
    ServerRig rig;
    QVERIFY(rig.isReady());
    scene(rig, _anasHash);
    RawConnection connection;
    QVERIFY(connection.open(rig.port()));
    // The same bytes are sent every time. Each one is stored as a suggestion of its own, which the
    // count at the end relies on.
    const QByteArray request = RawConnection::request(QStringLiteral("/Quibbo/sendWordES.php"), suggestionOfSize(size));
    if (allAtOnce) {
        QByteArray all;
        for (int i = 0; i < requests; ++i)
            all += request;
        connection.write(all);
    }
    for (int i = 0; i < requests; ++i) {
        // Otherwise the next request is written only after the previous answer was read whole.
        if (!allAtOnce)
            connection.write(request);
        QByteArray body;
        QCOMPARE(connection.answer(&body), 200);
        QVERIFY2(body.contains("\"success\":\"true\""), body.constData());
    }
    // The server must not have hung up after the last answer either.
    QCOMPARE(connection.socket().state(), QAbstractSocket::ConnectedState);
    QCOMPARE(rig.file().value(QStringLiteral("SELECT COUNT(*) FROM suggestions")).toInt(), requests);
}

// Runs the tests under a QCoreApplication, whose event handling the server and sockets need,
// without requiring a display.
QTEST_GUILESS_MAIN(TestServerHttp)
#include "tst_server_http.moc"
