/*
 * Posts requests through ServerRequest to a FakeGameServer and compares both ends: the fields the
 * server recorded and the signals the sender received. init() starts a new server for every test
 * row and cleanup() destroys it; a test then builds a TestPlatform on that server, scripts an
 * answer and takes its request from the platform. Unless detached, a started request ends in one
 * completed or one failed signal, while a refused one gives false from post() and no signal.
 * Either way the object deletes itself, which the tests observe through a QPointer turning null.
 */
#include "kit/ServerRequest.h"
#include "platform/Platform.h"
#include "sicher/SicherClass.h"
#include "support/FakeGameServer.h"
#include "support/TestPlatform.h"

#include <QPointer>
#include <QTcpServer>
#include <QTest>

#include <memory>

// The one way the app talks to the game server: what arrives there, and what the sender hears back.
class TestRequest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fieldsArriveAsTheServerReadsThem_data();
    void fieldsArriveAsTheServerReadsThem();
    void fieldsKeepTheirOrderInOnePost();
    void deviceIdIsTheStoredRegistrationOrA_data();
    void deviceIdIsTheStoredRegistrationOrA();
    void everyOutcomeIsReportedExactlyOnce_data();
    void everyOutcomeIsReportedExactlyOnce();
    void aPostReachesTheServerAtMostOnce_data();
    void aPostReachesTheServerAtMostOnce();
    void aConnectionTheServerEndedMeanwhileIsNotUsed();
    void aBodyPastTheBoundIsAFailureReadNoFurther_data();
    void aBodyPastTheBoundIsAFailureReadNoFurther();
    void refusedAddressesAreReportedAtOnceAndNeverAgain_data();
    void refusedAddressesAreReportedAtOnceAndNeverAgain();
    void aDetachedRequestReportsNothing_data();
    void aDetachedRequestReportsNothing();

private:
    // Replaced by init() for every data row, so request counts, recorded posts and scripted
    // answers of one row can't leak into the next.
    std::unique_ptr<FakeGameServer> _server;
};

namespace {
const QString script = QStringLiteral("probe.php");

// Counts what one request reports, through handlers that live as long as the test wants.
struct Outcome
{
    int completed = 0;
    int failed = 0;
    // Holds the reply of the last completed signal. A failure doesn't touch it, so it stays empty
    // when nothing but a failure is reported.
    QByteArray body;

    int reports() const { return completed + failed; }
    // The handlers capture this object's address, so an Outcome must neither be moved nor leave
    // its scope while events can still reach them. Destroying the context object is what
    // disconnects them.
    void listenTo(ServerRequest *request, QObject *context)
    {
        QObject::connect(request, &ServerRequest::completed, context, [this](const QByteArray &reply) {
            ++completed;
            body = reply;
        });
        QObject::connect(request, &ServerRequest::failed, context, [this] { ++failed; });
    }
    // Connects before posting, so a report that came as early as inside post() would be counted as
    // well. Returns what post() returned.
    bool send(ServerRequest *request, QObject *context)
    {
        listenTo(request, context);
        return request->post();
    }
};

// Gives the text expected on the wire. Plain fields and empty values travel unchanged, anything
// else as cipher text: "passw" arrives as typed and an empty "gameid" arrives empty, while
// "username" arrives enciphered.
QString sentAs(const QString &name, const QString &value, const QString &key)
{
    if (FakeGameServer::isPlainField(name) || value.isEmpty())
        return value;
    return SicherClass().encrypt(value, key);
}
}

void TestRequest::init()
{
    // The server gets the build's cipher key because field() has to turn cipher text back into the
    // value the sender added.
    _server = std::make_unique<FakeGameServer>(Settings::fromBuild().cipherKey);
    QVERIFY(_server->listen());
}

void TestRequest::cleanup()
{
    _server.reset();
}

void TestRequest::fieldsArriveAsTheServerReadsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // Characters the cipher text has to hold for the row to prove anything. An empty entry skips
    // the check, since the loop over it runs zero times.
    QTest::addColumn<QString>("mustContain");
    QTest::newRow("enciphered name") << QStringLiteral("username") << QStringLiteral("Pepe") << QString();
    // Its cipher text holds all three characters a form body must not send bare.
    QTest::newRow("cipher text with + / =") << QStringLiteral("gegner") << QStringLiteral("RsdsKzL") << QStringLiteral("+/=");
    QTest::newRow("enciphered empty text") << QStringLiteral("gameid") << QString() << QString();
    // The value mixes what form encoding can damage: a bare & would start another field, a bare +
    // would be read as a space, and %20 typed by the user must arrive as those three characters,
    // not as a space.
    QTest::newRow("password as typed") << QStringLiteral("passw") << QStringLiteral("a&b=c+d e ñ%20") << QString();
    QTest::newRow("friends as JSON") << QStringLiteral("friends") << QStringLiteral("[\"10203\",\"40506\"]") << QString();
    QTest::newRow("social name") << QStringLiteral("fbname") << QStringLiteral("Peña Muñoz") << QString();
    QTest::newRow("software") << QStringLiteral("softw") << QStringLiteral("Android") << QString();
    QTest::newRow("device id") << QStringLiteral("deviceid") << QStringLiteral("APA91b+x/y=z") << QString();
    QTest::newRow("plain empty text") << QStringLiteral("passw") << QString() << QString();
}

void TestRequest::fieldsArriveAsTheServerReadsThem()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, mustContain);
    TestPlatform test(*_server);
    const QString key = test.settings().cipherKey;
    const QString sent = sentAs(name, value, key);
    for (const QChar c : mustContain)
        QVERIFY2(sent.contains(c), qPrintable(QStringLiteral("the cipher text %1 lacks %2").arg(sent, c)));
    // The expected text comes from the same encrypt() as the cipher text on the wire, so a cipher
    // that returned its input would pass the comparisons below. This line rules that out.
    if (!FakeGameServer::isPlainField(name) && !value.isEmpty())
        QVERIFY(sent != value);

    ServerRequest *request = test.platform().gameRequest(script);
    if (FakeGameServer::isPlainField(name))
        request->addPlainField(name, value);
    else
        request->addField(name, value);
    QVERIFY(request->post());
    QVERIFY(_server->waitForRequest(script));

    const RecordedRequest recorded = _server->lastRequest(script);
    // Compares the whole list, so an additional field fails as surely as a wrong value. The
    // presence check that follows matters for the rows with an empty value, where the value alone
    // says little.
    QCOMPARE(recorded.rawFields, (QList<QPair<QString, QString>>{{name, sent}}));
    QVERIFY(recorded.hasField(name));
    QCOMPARE(recorded.field(name), value);
}

// Two enciphered fields are followed by four plain ones in a single post. The list comparison is
// sensitive to order, and the & in "Ana & Luis" would produce an extra entry if it were sent bare.
void TestRequest::fieldsKeepTheirOrderInOnePost()
{
    TestPlatform test(*_server);
    const QString key = test.settings().cipherKey;
    ServerRequest *request = test.platform().gameRequest(QStringLiteral("setFBUser.php"));
    request->addField(QStringLiteral("identity"), QStringLiteral("1002003004"));
    request->addField(QStringLiteral("username"), QStringLiteral("ana_luis"));
    // This platform starts without a stored registration, so deviceId() gives "a", the value the
    // expected list names.
    request->addPlainField(QStringLiteral("deviceid"), test.platform().deviceId());
    request->addPlainField(QStringLiteral("fbname"), QStringLiteral("Ana & Luis"));
    request->addPlainField(QStringLiteral("softw"), QStringLiteral("Android"));
    request->addPlainField(QStringLiteral("friends"), QStringLiteral("[\"7\",\"8\"]"));
    QVERIFY(request->post());
    QVERIFY(_server->waitForRequest(QStringLiteral("setFBUser.php")));

    const RecordedRequest recorded = _server->lastRequest(QStringLiteral("setFBUser.php"));
    QCOMPARE(recorded.method, QStringLiteral("POST"));
    QCOMPARE(recorded.path, QStringLiteral("/QuibboES/setFBUser.php"));
    // The fields belong in the body; none may show up in the address.
    QVERIFY(recorded.query.isEmpty());
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("identity"), SicherClass().encrypt(QStringLiteral("1002003004"), key)},
        {QStringLiteral("username"), SicherClass().encrypt(QStringLiteral("ana_luis"), key)},
        {QStringLiteral("deviceid"), QStringLiteral("a")},
        {QStringLiteral("fbname"), QStringLiteral("Ana & Luis")},
        {QStringLiteral("softw"), QStringLiteral("Android")},
        {QStringLiteral("friends"), QStringLiteral("[\"7\",\"8\"]")},
    };
    QCOMPARE(recorded.rawFields, expected);
    QCOMPARE(recorded.field(QStringLiteral("identity")), QStringLiteral("1002003004"));
    QCOMPARE(recorded.field(QStringLiteral("username")), QStringLiteral("ana_luis"));
}

void TestRequest::deviceIdIsTheStoredRegistrationOrA_data()
{
    // Tells "no entry at all" from "an entry holding empty text". Both rows carry an empty regID,
    // and both must lead to "a".
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("regID");
    QTest::addColumn<QString>("deviceid");
    QTest::newRow("nothing stored") << false << QString() << QStringLiteral("a");
    QTest::newRow("stored empty") << true << QString() << QStringLiteral("a");
    QTest::newRow("stored id") << true << QStringLiteral("APA91bH-x_y:z") << QStringLiteral("APA91bH-x_y:z");
}

void TestRequest::deviceIdIsTheStoredRegistrationOrA()
{
    QFETCH(bool, stored);
    QFETCH(QString, regID);
    QFETCH(QString, deviceid);
    // Declared before the platform and therefore destroyed after it, so the folder with the stored
    // file exists for as long as the platform uses it.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (stored) {
        // Left by an earlier start.
        LocalStore earlier(folder.path(), QStringLiteral("regID"));
        earlier.setField(QStringLiteral("regID"), regID);
        // The entry has to be written out here, since the platform below reads the folder through
        // a store of its own. The block also ends this store's life before that one opens.
        QVERIFY(earlier.flush());
    }
    TestPlatform test(*_server, folder.path());
    QCOMPARE(test.platform().deviceId(), deviceid);

    ServerRequest *request = test.platform().gameRequest(QStringLiteral("offenePartien.php"));
    request->addField(QStringLiteral("username"), QStringLiteral("pepe"));
    request->addPlainField(QStringLiteral("deviceid"), test.platform().deviceId());
    QVERIFY(request->post());
    QVERIFY(_server->waitForRequest(QStringLiteral("offenePartien.php")));
    QCOMPARE(_server->lastRequest(QStringLiteral("offenePartien.php")).field(QStringLiteral("deviceid")), deviceid);
}

void TestRequest::everyOutcomeIsReportedExactlyOnce_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QByteArray>("body");
    const QByteArray json = QByteArrayLiteral(R"({"login":[{"success":"true","request":"login","vorhanden":"ja"}]})");
    QTest::newRow("json reply") << Answer::json(json) << true << true << json;
    // 80 ms lies well inside the 300 ms time-out the test sets, so a slow answer must still count
    // as an answer.
    QTest::newRow("json reply, late") << Answer::json(json, 80) << true << true << json;
    // The server answered: the page is a reply whose body simply matches no case.
    QTest::newRow("html error page") << Answer::html() << true << true << Answer::html().body;
    QTest::newRow("empty 404") << Answer::notFound() << true << true << QByteArray();
    QTest::newRow("dropped connection") << Answer::drop() << true << false << QByteArray();
    // Half a body is no answer, however the server ends it.
    QTest::newRow("body cut short") << Answer::cut(json) << true << false << QByteArray();
    QTest::newRow("chunked body cut inside a chunk") << Answer::chunkCut(json) << true << false << QByteArray();
    QTest::newRow("no answer within the time-out") << Answer::hang() << true << false << QByteArray();
    // A byte every 100 ms never leaves a 300 ms gap, yet the whole body would take seconds.
    QTest::newRow("bytes dripping past the time-out") << Answer::drip(json, 100) << true << false << QByteArray();
    // The answer is a mere placeholder in this row: with listening false, the request goes to a
    // closed port and the fake server is given nothing to reply.
    QTest::newRow("refused port") << Answer() << false << false << QByteArray();
}

void TestRequest::everyOutcomeIsReportedExactlyOnce()
{
    QFETCH(Answer, answer);
    QFETCH(bool, listening);
    QFETCH(bool, completed);
    QFETCH(QByteArray, body);
    // 0 stands for "use the fake server"; any other value replaces the game server's address in
    // the settings below.
    const quint16 deadPort = listening ? 0 : FakeGameServer::closedPort();
    TestPlatform test(*_server, [deadPort](Settings &settings) {
        settings.requestTimeoutMs = 300;
        if (deadPort)
            settings.gameServerUrl = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(deadPort));
    });
    if (listening)
        _server->reply(script, answer);

    QObject context;
    Outcome outcome;
    // The request isn't owned by the test. The QPointer turns null when the object is deleted,
    // which makes its end visible without touching freed memory.
    QPointer<ServerRequest> request = test.platform().gameRequest(script);
    request->addField(QStringLiteral("username"), QStringLiteral("pepe"));
    QVERIFY(outcome.send(request, &context));
    // Nothing is reported from inside post().
    QCOMPARE(outcome.reports(), 0);

    // The window is shorter than the dripping row's body needs: 65 bytes at 100 ms each take about
    // 6.5 s. A time-out measured between bytes instead of over the whole request would thus report
    // nothing in time and fail here.
    QTRY_COMPARE_WITH_TIMEOUT(outcome.reports(), 1, 5000);
    QCOMPARE(outcome.completed, completed ? 1 : 0);
    QCOMPARE(outcome.body, body);
    // Done with once it has reported.
    QTRY_VERIFY(request.isNull());
    // Leaves time for a second report or a repeated post to arrive before both are counted once
    // more.
    QTest::qWait(50);
    QCOMPARE(outcome.reports(), 1);
    // One post even in the rows that fail: a failure must not lead to a silent retry. With the
    // refused port the fake server sees none.
    QCOMPARE(_server->requestCount(script), listening ? 1 : 0);
}

void TestRequest::aPostReachesTheServerAtMostOnce_data()
{
    QTest::addColumn<bool>("keptAlive");
    QTest::newRow("fresh connection") << false;
    // The connection an earlier answer left open, as the next tap of a screen finds it.
    QTest::newRow("kept-alive connection") << true;
}

void TestRequest::aPostReachesTheServerAtMostOnce()
{
    QFETCH(bool, keptAlive);
    const QString earlier = QStringLiteral("earlier.php");
    TestPlatform test(*_server);
    if (keptAlive) {
        _server->reply(earlier, QByteArrayLiteral(R"({"earlier":[]})"));
        QObject context;
        Outcome outcome;
        QVERIFY(outcome.send(test.platform().gameRequest(earlier), &context));
        QTRY_COMPARE(outcome.completed, 1);
        // Without this the row could quietly run on a fresh connection; the test needs the earlier
        // one to be open still when the next post starts.
        QCOMPARE(_server->openConnections(), 1);
    }
    // The server reads the post, acts on it and loses the connection before it answers; a second
    // post would be answered, and acted on twice.
    _server->replyOnce(script, Answer::drop());
    // Waits for a post that must not come. If the first were repeated, this answer would turn the
    // outcome into completed and the checks for one failure and one post would fail.
    _server->reply(script, QByteArrayLiteral(R"({"probe":[{"success":"true"}]})"));

    QObject context;
    Outcome outcome;
    QPointer<ServerRequest> request = test.platform().gameRequest(script);
    request->addField(QStringLiteral("gameid"), QStringLiteral("17"));
    QVERIFY(outcome.send(request, &context));
    QTRY_COMPARE_WITH_TIMEOUT(outcome.reports(), 1, 5000);
    QCOMPARE(outcome.failed, 1);
    QTRY_VERIFY(request.isNull());
    QTest::qWait(100);
    QCOMPARE(outcome.reports(), 1);
    QCOMPARE(_server->requestCount(script), 1);
    // Shows that the row tested what its name says: both posts came in on the same connection.
    if (keptAlive)
        QCOMPARE(_server->lastRequest(script).connection, _server->lastRequest(earlier).connection);
}

void TestRequest::aConnectionTheServerEndedMeanwhileIsNotUsed()
{
    // Servers end idle kept-alive connections; the next post, sent once, still gets its answer.
    TestPlatform test(*_server);
    const QByteArray body = QByteArrayLiteral(R"({"probe":[]})");
    _server->reply(script, body);
    QObject context;
    Outcome first;
    QVERIFY(first.send(test.platform().gameRequest(script), &context));
    QTRY_COMPARE(first.completed, 1);
    QCOMPARE(_server->openConnections(), 1);
    _server->closeConnections();
    // Covers the server's side of the close alone, which is why a wait for the client's side
    // follows. Posting earlier could still pick the dying connection.
    QTRY_COMPARE(_server->openConnections(), 0);
    // The app's side hears of the close.
    QTest::qWait(50);

    Outcome second;
    QVERIFY(second.send(test.platform().gameRequest(script), &context));
    QTRY_COMPARE_WITH_TIMEOUT(second.reports(), 1, 5000);
    QCOMPARE(second.completed, 1);
    QCOMPARE(second.body, body);
    const QList<RecordedRequest> sent = _server->requests(script);
    // Two posts for two sends: the second wasn't lost on the old connection, nor was either one
    // repeated. The differing connections below prove that a new one was opened.
    QCOMPARE(sent.size(), 2);
    QVERIFY(sent.at(1).connection != sent.at(0).connection);
}

void TestRequest::aBodyPastTheBoundIsAFailureReadNoFurther_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("completed");
    // The bound is inclusive: a body of exactly maxReplyBytes completes, and one byte more is a
    // failure.
    const QByteArray atTheBound(Settings::maxReplyBytes, ' ');
    QTest::newRow("at the bound") << Answer::json(atTheBound) << true;
    QTest::newRow("one byte past it") << Answer::json(atTheBound + ' ') << false;
    // Neither length nor end: only counting what comes stops it, long before the time-out.
    QTest::newRow("chunked body without end") << Answer::flood() << false;
}

void TestRequest::aBodyPastTheBoundIsAFailureReadNoFurther()
{
    QFETCH(Answer, answer);
    QFETCH(bool, completed);
    TestPlatform test(*_server);
    // Pins the time-out far above the 5 s wait below, so a report within that wait can't have been
    // caused by the time-out.
    QCOMPARE(test.settings().requestTimeoutMs, 60000);
    _server->reply(script, answer);

    QObject context;
    Outcome outcome;
    QVERIFY(outcome.send(test.platform().gameRequest(script), &context));
    QTRY_COMPARE_WITH_TIMEOUT(outcome.reports(), 1, 5000);
    QCOMPARE(outcome.completed, completed ? 1 : 0);
    // On failure the bytes already received are not handed over, however many there were.
    QCOMPARE(outcome.body, completed ? answer.body : QByteArray());
    // The endless body's connection ends: the app reads no more of it.
    if (answer.kind == Answer::Flood)
        QTRY_COMPARE(_server->openConnections(), 0);
    QTest::qWait(50);
    QCOMPARE(outcome.reports(), 1);
}

void TestRequest::refusedAddressesAreReportedAtOnceAndNeverAgain_data()
{
    // A "%1" is filled with the fake server's real port, so that a request wrongly sent there
    // would be recorded. Port 99999 is kept as written: it is above 65535, the highest port a URL
    // can have.
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("wordServer");
    QTest::newRow("no host") << QStringLiteral("http://") << false;
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1:%1") << false;
    QTest::newRow("malformed host") << QStringLiteral("http://exa mple.com:%1") << false;
    QTest::newRow("port out of range") << QStringLiteral("http://127.0.0.1:99999") << false;
    QTest::newRow("word server, port out of range") << QStringLiteral("https://127.0.0.1:99999") << true;
}

void TestRequest::refusedAddressesAreReportedAtOnceAndNeverAgain()
{
    QFETCH(QString, address);
    QFETCH(bool, wordServer);
    const QUrl url(address.contains(QLatin1String("%1")) ? address.arg(_server->port()) : address);
    TestPlatform test(*_server, [url, wordServer](Settings &settings) { (wordServer ? settings.wordServerUrl : settings.gameServerUrl) = url; });

    QObject context;
    Outcome outcome;
    QPointer<ServerRequest> request = wordServer ? test.platform().wordRequest(QStringLiteral("/Quibbo/sendWordES.php")) : test.platform().gameRequest(script);
    request->addField(QStringLiteral("username"), QStringLiteral("pepe"));
    // Listens without send(), because post() is expected to return false here. That return value
    // is the whole report; neither signal may follow it.
    outcome.listenTo(request, &context);
    QVERIFY(!request->post());

    QTRY_VERIFY(request.isNull());
    QTest::qWait(50);
    QCOMPARE(outcome.reports(), 0);
    // Counts posts to any script, so a request that went out under another path would show as
    // well.
    QCOMPARE(_server->requests().size(), 0);
}

void TestRequest::aDetachedRequestReportsNothing_data()
{
    // The 100 ms delays open the gap the test needs: the post has arrived, its answer hasn't, and
    // detach() falls in between.
    QTest::addColumn<Answer>("answer");
    QTest::newRow("reply") << Answer::json(QByteArrayLiteral(R"({"login":[]})"), 100);
    QTest::newRow("dropped connection") << Answer::drop(100);
}

void TestRequest::aDetachedRequestReportsNothing()
{
    QFETCH(Answer, answer);
    TestPlatform test(*_server);
    _server->reply(script, answer);

    QObject context;
    Outcome outcome;
    QPointer<ServerRequest> request = test.platform().gameRequest(script);
    outcome.listenTo(request, &context);
    QVERIFY(request->post());
    QVERIFY(_server->waitForRequest(script));
    request->detach();

    // Detaching silences the request without ending its cleanup: the object must still delete
    // itself once the answer or the lost connection comes. The context is alive throughout, so the
    // silence can't be due to a broken signal connection.
    QTRY_VERIFY_WITH_TIMEOUT(request.isNull(), 5000);
    QTest::qWait(50);
    QCOMPARE(outcome.reports(), 0);
}

// Runs with a QCoreApplication, since nothing here draws. The moc include after it is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestRequest)
#include "tst_request.moc"
