/*
 * Runs the fakes and drivers that the screen tests rely on through QtTest, so that their own
 * behaviour is pinned down. Before a test or data row, a new game server and a new network client
 * are made; the protocol tests talk to that server through post() or a bare socket, read the
 * answer with waitForReply() or readAnswers(), then look at what the server recorded. The platform
 * tests build a TestPlatform on the same server, call a service through the app's interface and
 * check its fake's log and signals. The view tests put clips and recorders into a QuibboHomeView
 * and send input through a ScreenDriver. Answers must be scripted on the server before the request
 * that needs them is sent, and signal spies must be in place before the event loop can deliver.
 */
#include "kit/ClipBitmap.h"
#include "kit/ServerRequest.h"
#include "platform/Platform.h"
#include "sicher/SicherClass.h"
#include "support/AnimationClock.h"
#include "support/Decipher.h"
#include "support/FakeDialogs.h"
#include "support/FakeGameServer.h"
#include "support/FakeNotifications.h"
#include "support/FakePush.h"
#include "support/FakeRatingPrompt.h"
#include "support/FakeShareSheet.h"
#include "support/FakeSocialNetwork.h"
#include "support/FakeSounds.h"
#include "support/FakeSystem.h"
#include "support/ScreenDriver.h"
#include "support/Screenshot.h"
#include "support/TestPlatform.h"
#include "views/QuibboHomeView.h"

#include <QFile>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QHostAddress>
#include <QImage>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// The test harness itself: a fault here would make every screen test lie.
class TestHarness final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() before and cleanup() after a test function, once for each data row, so
    // no row sees the requests or scripted answers of another.
    void init();
    void cleanup();

    // QtTest pairs a slot ending in _data with the slot of the same name without it. The first
    // fills a table, the second runs once per row and reads it with QFETCH, so column names and
    // types must agree in both.
    void decipherReadsTheReferenceTexts_data();
    void decipherReadsTheReferenceTexts();
    void decipherUndoesTheAppsCipher_data();
    void decipherUndoesTheAppsCipher();
    void decipherGivesNullForWhatIsNotBase64_data();
    void decipherGivesNullForWhatIsNotBase64();

    void serverRecordsTheAppsRequest();
    void onlyThePlainFieldsAreLeftAsSent_data();
    void onlyThePlainFieldsAreLeftAsSent();
    void requestsFollowingEachOtherShareOneConnection();
    void onceAnswersComeFirstInOrderThenTheStickyOne();
    void eachAnswerReachesTheClientAsScripted_data();
    void eachAnswerReachesTheClientAsScripted();
    void aSingleDropIsHiddenByTheResend();
    void aDripSendsTheBodyInPieces();
    void aFloodRunsUntilTheClientLeaves();
    void aDelayedAnswerDoesNotHoldUpOtherPaths();
    void aHungRequestIsEndedOnlyByTheClient();
    void requestsArrivingInPiecesAreReadWhole_data();
    void requestsArrivingInPiecesAreReadWhole();
    void requestsSentTogetherAreAnsweredInOrder();
    void connectionsCloseWhenEitherSideEnds();
    void waitForRequestTellsWhetherOneCame();

    void testPlatformPointsTheAppAtTheFakeServer();
    void aSecondPlatformOnTheSameFolderReadsTheStores();
    void failOnMakesACallReportFailure_data();
    void failOnMakesACallReportFailure();
    void callsAreLoggedInOrderAcrossServices();
    void supportFlagsAreScriptable_data();
    void supportFlagsAreScriptable();
    void signInIsAnsweredAfterTheCall_data();
    void signInIsAnsweredAfterTheCall();
    void graphRequestsAreAnsweredAfterTheCall();
    void dialogsAreAnsweredLikeNativeOnes();
    void pushDeliversWhatTheTestSends();
    void soundsAreCountedAndGoWithTheirOwner();
    void systemNotificationsAndShareRecordWhatTheAppDid();

    void animationClockDrivesPropertyAnimations_data();
    void animationClockDrivesPropertyAnimations();
    void animationsStandStillWithoutTheClock();
    void theClockStartsEachRunOfAnimationsAfresh();

    void tappingAClipReachesIt();
    void whatLiesOnTopTakesTheTap_data();
    void whatLiesOnTopTakesTheTap();
    void findSkipsHiddenAndClearedClips();
    void aTapOutsideTheShownViewIsRefused();
    void backAndEscapeReachAppWideListeners_data();
    void backAndEscapeReachAppWideListeners();
    void dragPassesThroughThePoints();
    void screenshotWritesWhatTheViewShows();

private:
    // Sends a plain Qt post to the fake server and returns at once. The caller has to end the
    // reply, as a rule by handing it to waitForReply(), which also frees it.
    QNetworkReply *post(const QString &path, const QByteArray &form = {}, int timeoutMs = 5000);

    // Declared before the client on purpose: members are destroyed in reverse order, so the client
    // goes first here too, just as in cleanup().
    std::unique_ptr<FakeGameServer> _server;
    std::unique_ptr<QNetworkAccessManager> _network;
};

namespace {
// Fixed here rather than taken from the build, so that the reference texts stay valid when the
// build's key changes. It has 11 letters, which the row "past the key length" counts on.
const QString referenceKey = QStringLiteral("AbCdEfGhIjK");

// What is left of a reply once waitForReply() has released it. It holds copies, so tests can
// compare it after the QNetworkReply is gone.
struct ClientReply
{
    // False when the wait ran out; the other members then describe an unfinished reply.
    bool finished = false;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // Kept as a QVariant because an invalid one means that no status line reached the client,
    // which a plain int could not tell from a number.
    QVariant status;
    QByteArray contentType;
    QByteArray body;
};

// Spins the event loop until the reply has finished or the time is up. A timeout is reported in
// `finished` instead of with QVERIFY, which returns without a value and so cannot stand in a
// function that has a result. The reply must not be used after this call.
ClientReply waitForReply(QNetworkReply *reply, int timeoutMs = 5000)
{
    ClientReply result;
    result.finished = QTest::qWaitFor([reply] { return reply->isFinished(); }, timeoutMs);
    result.error = reply->error();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.contentType = reply->rawHeader("Content-Type");
    // An aborted reply is closed, and reading a closed device yields a warning and no data.
    if (reply->isOpen())
        result.body = reply->readAll();
    // Deletion waits for the event loop, so it cannot pull the reply from under a signal handler
    // still running.
    reply->deleteLater();
    return result;
}

// A form encoded the way the app encodes it: every value percent-encoded.
QByteArray form(const QList<QPair<QString, QString>> &fields)
{
    // Names and values are turned into UTF-8 before encoding. The field deviceid with the value
    // a+b becomes deviceid=a%2Bb; left bare, the plus could be read as a space, and a bare & or =
    // would be taken for a separator.
    QByteArray body;
    for (const auto &[name, value] : fields) {
        // After the first field the body holds at least the =, so this test works even for an
        // empty name with an empty value.
        if (!body.isEmpty())
            body += '&';
        body += name.toUtf8().toPercentEncoding() + '=' + value.toUtf8().toPercentEncoding();
    }
    return body;
}

// Builds a whole HTTP request by hand, for the tests that need control over how its bytes are
// sent. The header names are in mixed case on purpose, since the server has to match them
// regardless of case. Extra headers must bring their own line ending, as in "Connection:
// close\r\n", or they would run into the length header.
QByteArray rawRequest(const QString &path, const QByteArray &body, const QByteArray &extraHeaders = {})
{
    // The length counts the bytes of the body, and the blank line ends the head. An empty body
    // gives a length of 0, so the next request may follow directly.
    return "POST " + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\ncontent-TYPE: application/x-www-form-urlencoded\r\n"
        + extraHeaders + "CONTENT-length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The connect call only starts the attempt, and the event loop has to run for it to succeed. The
// result must be checked, as writing to an unconnected socket sends nothing.
bool connectRaw(QTcpSocket &socket, quint16 port)
{
    socket.connectToHost(QHostAddress::LocalHost, port);
    return QTest::qWaitFor([&socket] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
}

// Reads `count` answers off a raw connection, each as its status and body.
QList<QPair<int, QByteArray>> readAnswers(QTcpSocket &socket, int count)
{
    // Both outlive the single calls of the lambda below: what one call has read and parsed is
    // still there when the next one continues.
    QByteArray buffer;
    QList<QPair<int, QByteArray>> answers;
    // Called again and again while events are processed. It returns false when more bytes are
    // needed and true once `count` answers have been taken off the buffer.
    const bool complete = QTest::qWaitFor([&] {
        buffer += socket.readAll();
        // One read may bring several answers, so the loop goes on with what is buffered before it
        // waits for more.
        while (answers.size() < count) {
            const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return false;
            // Splitting at the line feed leaves a carriage return at the end of a line; trimmed()
            // removes it before the length is converted.
            const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
            // Stays 0 when an answer has no length header, so its body then counts as empty.
            qsizetype length = 0;
            for (const QByteArray &line : lines) {
                // The prefix is 15 characters long with its colon, hence mid(15) for the value.
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            // The 4 is the blank line's "\r\n\r\n". With the head ending at 80 and a length of 11,
            // 95 bytes must be there before the answer is complete.
            if (buffer.size() < headEnd + 4 + length)
                return false;
            // In "HTTP/1.1 200 OK" the part after the first space is the status. A malformed line
            // gives 0, not a crash, because value() returns an empty array when the index is out
            // of range.
            answers.append({lines.constFirst().split(' ').value(1).toInt(), buffer.mid(headEnd + 4, length)});
            // Bytes past this answer stay in the buffer, as they are the start of the next one.
            buffer.remove(0, headEnd + 4 + length);
        }
        return true;
    }, 5000);
    // The answers that did come are still returned, so the caller's comparison fails with what was
    // received and this line explains why.
    if (!complete)
        qWarning("readAnswers: %d of %d answers came", int(answers.size()), count);
    return answers;
}

// QImage starts out with undefined pixels, so the fill is needed before use.
QImage filled(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// Adds a clip of 120 by 60 in the view's interface layer, so a clip at (200, 300) covers x from
// 200 to 320 and y from 300 to 360. The tap tests compute their points from this size. Tests keep
// the returned pointer but do not delete the clip.
ClipBitmap *addClip(QuibboHomeView &view, const QString &name, const QString &text, const QPointF &pos, const QColor &color = Qt::blue)
{
    auto *clip = new ClipBitmap(name, filled(QSize(120, 60), color), {text}, view.uiComp());
    clip->setPos(pos);
    // Leaves room on both sides: the covering items in these tests use 20 and so lie above.
    clip->setZValue(10);
    return clip;
}

// Stands for what may lie over a button: a panel that takes presses, or one that does not.
class PressRecorder final : public QGraphicsRectItem
{
public:
    PressRecorder(const QRectF &rect, bool takesPresses, QGraphicsItem *parent)
        : QGraphicsRectItem(rect, parent)
        , _takesPresses(takesPresses)
    {
        // Makes the item visible as a filled area. Whether it stops a tap depends on how it
        // handles the press, not on its brush.
        setBrush(Qt::white);
    }

    // These lists hold scene positions, so they compare directly with the points a test gave to
    // the driver, wherever the item sits.
    QList<QPointF> presses;
    QList<QPointF> moves;
    QList<QPointF> releases;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        // Recorded before the decision below, so a press that is passed on is still counted.
        presses.append(event->scenePos());
        // Accepting the press makes this item the mouse grabber, and the moves and the release
        // that follow come to it. The base class ignores a press on an item that is neither
        // selectable nor movable, and Qt then offers it to the item below.
        if (_takesPresses)
            event->accept();
        else
            QGraphicsRectItem::mousePressEvent(event);
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override { moves.append(event->scenePos()); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override { releases.append(event->scenePos()); }

private:
    bool _takesPresses = true;
};

// An app-wide key listener, as a screen's back handling would be.
class KeyCounter final : public QObject
{
public:
    // The window is only compared by address, never called.
    explicit KeyCounter(QWidget *window)
        : _window(window)
    {
    }

    QList<int> keys;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An application-wide filter sees a key at several stops, among them objects that are no
        // widgets, such as the native window. Counting just the widgets of one window keeps those
        // from adding further entries for the same key.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::KeyPress && widget && widget->window() == _window)
            keys.append(static_cast<QKeyEvent *>(event)->key());
        // The base returns false, so the event goes on to its receiver and listening changes
        // nothing.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *_window = nullptr;
};
}

void TestHarness::init()
{
    // The server gets the build's key because it has to decipher what the app's own cipher code
    // enciphers with that key.
    _server = std::make_unique<FakeGameServer>(Settings::fromBuild().cipherKey);
    // QVERIFY leaves init() on failure, and QtTest then does not run the test function, so no test
    // meets a server that is not listening.
    QVERIFY(_server->listen());
    _network = std::make_unique<QNetworkAccessManager>();
    // With a system proxy in force, requests to the local address could be sent there instead of
    // to the fake server.
    _network->setProxy(QNetworkProxy::NoProxy);
}

void TestHarness::cleanup()
{
    // The client goes first, so its connections are closed while the server is still there to see
    // it. Resetting twice does no harm, which lets a test drop the client early.
    _network.reset();
    _server.reset();
}

// The parameter `form` hides the helper of the same name inside this method; callers pass an
// already encoded body.
QNetworkReply *TestHarness::post(const QString &path, const QByteArray &form, int timeoutMs)
{
    QUrl url = _server->baseUrl();
    // Test paths may be short: "a.php" is expected to turn into "/QuibboES/a.php".
    url.setPath(FakeGameServer::fullPath(path));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Aborts the request when no data moves for this long, so a silent server cannot keep a test
    // waiting without end. The reply then reports OperationCanceledError.
    request.setTransferTimeout(timeoutMs);
    return _network->post(request, form);
}

void TestHarness::decipherReadsTheReferenceTexts_data()
{
    QTest::addColumn<QString>("enciphered");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString() << QString();
    // Lengths one, two and three take Base64 through its three padding forms: two signs, one sign
    // and none.
    QTest::newRow("one unit") << QStringLiteral("rA==") << QStringLiteral("a");
    QTest::newRow("two units") << QStringLiteral("rKM=") << QStringLiteral("ab");
    QTest::newRow("three units") << QStringLiteral("rKPF") << QStringLiteral("abc");
    // Twelve letters against a key of 11, so the key has to start over for the last one.
    QTest::newRow("past the key length") << QStringLiteral("rKPFp8mrza/Rs9W3") << QStringLiteral("abcdefghijkl");
    QTest::newRow("round result") << QStringLiteral("fG2Sb5U=") << QStringLiteral("1,0,1");
}

void TestHarness::decipherReadsTheReferenceTexts()
{
    QFETCH(QString, enciphered);
    QFETCH(QString, text);
    QCOMPARE(decipher(enciphered, referenceKey), text);
}

void TestHarness::decipherUndoesTheAppsCipher_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QString printable;
    // Runs from 32 to 126, which makes 95 characters. The counter stops at 127, still within a
    // signed char, so the loop ends.
    for (char c = ' '; c <= '~'; ++c)
        printable += QLatin1Char(c);
    const QString buildKey = Settings::fromBuild().cipherKey;
    QTest::newRow("word, build key") << QStringLiteral("hola") << buildKey;
    QTest::newRow("sentence, build key") << QStringLiteral("Ronda 3: la palabra es GATO!") << buildKey;
    QTest::newRow("all printable, build key") << printable << buildKey;
    // A key of the same letter throughout moves the characters by the same amount, which tries the
    // low end of the sums here and the high end in the next row: 126 for ~ plus 122 for z gives
    // 248, still one byte.
    QTest::newRow("all printable, low key") << printable << QStringLiteral("AAAAAAAAAAA");
    QTest::newRow("all printable, high key") << printable << QStringLiteral("zzzzzzzzzzz");
    QTest::newRow("ids and commas") << QStringLiteral("17,4,0,123456789") << QStringLiteral("BCDEFGHIJKL");
}

void TestHarness::decipherUndoesTheAppsCipher()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    const QString enciphered = SicherClass().encrypt(text, key);
    // Without this check, a cipher and a decipher that both returned their input would pass.
    QVERIFY(enciphered != text);
    QCOMPARE(decipher(enciphered, key), text);
}

void TestHarness::decipherGivesNullForWhatIsNotBase64_data()
{
    QTest::addColumn<QString>("enciphered");
    // ñ (241) plus the key's last letter passes a byte; the cipher's output is no Base64 then.
    QTest::newRow("the cipher of ñ") << SicherClass().encrypt(QStringLiteral("ñ"), referenceKey);
    // The exclamation mark is not in the Base64 alphabet, and the euro sign in the next row has no
    // Latin-1 code.
    QTest::newRow("stray characters") << QStringLiteral("rA=!");
    QTest::newRow("not Latin-1") << QStringLiteral("rA€=");
}

void TestHarness::decipherGivesNullForWhatIsNotBase64()
{
    QFETCH(QString, enciphered);
    // Empty input deciphers to empty text, as a reference row shows, so an empty sample would not
    // test the refusal.
    QVERIFY(!enciphered.isEmpty());
    // isNull() rather than isEmpty(): a null string marks failure, and an empty one may be a real
    // result.
    QVERIFY(decipher(enciphered, referenceKey).isNull());
}

void TestHarness::serverRecordsTheAppsRequest()
{
    TestPlatform platform(*_server);
    _server->reply(QStringLiteral("login.php"), QByteArrayLiteral("{\"login\":[{\"status\":\"ok\"}]}"));
    // Contains the characters with a meaning in forms or addresses, so any missing escape would
    // split or change the field.
    const QString name = QStringLiteral("Ana & Luis = 100% + mas?/#");
    ServerRequest *request = platform.platform().gameRequest(QStringLiteral("login.php"));
    // addField() sends the value enciphered, addPlainField() as it is. The field names are chosen
    // to match what the server leaves undeciphered.
    request->addField(QStringLiteral("name"), name);
    request->addPlainField(QStringLiteral("deviceid"), QStringLiteral("APA91b+x/y=z"));
    request->addPlainField(QStringLiteral("fbname"), QStringLiteral("Peña Muñoz"));
    request->addField(QStringLiteral("empty"), QString());
    // Taken before posting, because the request may be gone by the time the recorded body is
    // compared with it.
    const QByteArray body = request->formBody();
    // The spy is attached before post() and may outlive the request, which is not touched again
    // below.
    QSignalSpy completed(request, &ServerRequest::completed);
    // The request deletes itself once it has reported.
    QVERIFY(request->post());

    // The server has the request at this point, but its answer may still be on the way, so the
    // next check retries while events run.
    QVERIFY(_server->waitForRequest(QStringLiteral("login.php")));
    QTRY_COMPARE(completed.count(), 1);
    QCOMPARE(completed.at(0).at(0).toByteArray(), QByteArrayLiteral("{\"login\":[{\"status\":\"ok\"}]}"));

    const RecordedRequest recorded = _server->lastRequest(QStringLiteral("login.php"));
    QVERIFY(recorded.isValid());
    QCOMPARE(recorded.method, QStringLiteral("POST"));
    QCOMPARE(recorded.path, QStringLiteral("/QuibboES/login.php"));
    QCOMPARE(recorded.headers.value("content-type"), QByteArrayLiteral("application/x-www-form-urlencoded"));
    QCOMPARE(recorded.fieldNames(), QStringList({QStringLiteral("name"), QStringLiteral("deviceid"), QStringLiteral("fbname"), QStringLiteral("empty")}));
    // The raw field is what came over the wire after percent-decoding, still enciphered. It must
    // equal a fresh encipherment with the platform's key, while field() gives the readable value.
    QCOMPARE(recorded.rawFields.at(0).second, SicherClass().encrypt(name, platform.settings().cipherKey));
    QCOMPARE(recorded.field(QStringLiteral("name")), name);
    QCOMPARE(recorded.field(QStringLiteral("deviceid")), QStringLiteral("APA91b+x/y=z"));
    QCOMPARE(recorded.field(QStringLiteral("fbname")), QStringLiteral("Peña Muñoz"));
    // field() gives an empty string here, so presence is checked on its own to tell an empty field
    // from an absent one.
    QVERIFY(recorded.hasField(QStringLiteral("empty")));
    QCOMPARE(recorded.field(QStringLiteral("empty")), QString());
    QCOMPARE(recorded.body, body);
}

void TestHarness::onlyThePlainFieldsAreLeftAsSent_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("plain");
    for (const char *name : {"deviceid", "softw", "fbname", "friends", "passw"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    // Near misses of the plain names: a longer one and one in capitals. They must be deciphered,
    // so the match is exact and heeds case.
    for (const char *name : {"name", "passwort", "gameid", "DEVICEID"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
}

void TestHarness::onlyThePlainFieldsAreLeftAsSent()
{
    QFETCH(QString, field);
    QFETCH(bool, plain);
    const QString sent = SicherClass().encrypt(QStringLiteral("hola"), _server->cipherKey());
    // This path has no scripted answer, so the client gets an error status. That does not matter,
    // since the request is recorded either way.
    const ClientReply reply = waitForReply(post(QStringLiteral("fields.php"), form({{field, sent}})));
    QVERIFY(reply.finished);
    const RecordedRequest recorded = _server->lastRequest(QStringLiteral("fields.php"));
    QCOMPARE(recorded.rawFields, (QList<QPair<QString, QString>>{{field, sent}}));
    // A plain field comes back exactly as sent, still enciphered text here; any other name in the
    // table comes back deciphered.
    QCOMPARE(recorded.field(field), plain ? sent : QStringLiteral("hola"));
}

void TestHarness::requestsFollowingEachOtherShareOneConnection()
{
    _server->reply(QStringLiteral("a.php"), QByteArrayLiteral("{\"a\":1}"));
    _server->reply(QStringLiteral("b.php"), QByteArrayLiteral("{\"b\":2}"));
    const QStringList paths = {QStringLiteral("a.php"), QStringLiteral("b.php"), QStringLiteral("a.php")};
    for (const QString &path : paths) {
        // Each reply is awaited before the next post. With several requests open at a time, the
        // client would open further connections to the host and the numbers below would differ.
        const ClientReply reply = waitForReply(post(path, form({{QStringLiteral("deviceid"), path}})));
        QVERIFY(reply.finished);
        QCOMPARE(reply.error, QNetworkReply::NoError);
        QCOMPARE(reply.body, path == paths.at(0) ? QByteArrayLiteral("{\"a\":1}") : QByteArrayLiteral("{\"b\":2}"));
    }
    const QList<RecordedRequest> recorded = _server->requests();
    QCOMPARE(recorded.size(), 3);
    for (qsizetype i = 0; i < recorded.size(); ++i) {
        QCOMPARE(recorded.at(i).path, FakeGameServer::fullPath(paths.at(i)));
        QCOMPARE(recorded.at(i).field(QStringLiteral("deviceid")), paths.at(i));
        // The connection number ties a request to its socket, so equal numbers prove that the
        // socket was reused.
        QCOMPARE(recorded.at(i).connection, recorded.at(0).connection);
    }
    QVERIFY(recorded.at(0).connection > 0);
    QCOMPARE(_server->openConnections(), 1);
    // A request can be looked up by its short name or by its full path; the next line uses the
    // latter.
    QCOMPARE(_server->requests(QStringLiteral("a.php")).size(), 2);
    QCOMPARE(_server->requests(QStringLiteral("/QuibboES/b.php")).size(), 1);
}

void TestHarness::onceAnswersComeFirstInOrderThenTheStickyOne()
{
    const QString path = QStringLiteral("turn.php");
    // The three scripts are given in mixed order on purpose. Answers set with replyOnce() form a
    // queue that goes ahead of the sticky one, even when a later call adds to it.
    _server->replyOnce(path, QByteArrayLiteral("first"));
    _server->reply(path, QByteArrayLiteral("sticky"));
    _server->replyOnce(path, Answer::json(QByteArrayLiteral("second")));
    QList<QByteArray> bodies;
    // Four posts empty the queue of two, then show that the sticky answer is not used up.
    for (int i = 0; i < 4; ++i)
        bodies.append(waitForReply(post(path)).body);
    QCOMPARE(bodies, (QList<QByteArray>{"first", "second", "sticky", "sticky"}));

    // With both kinds of script gone, the path is unknown again and gets 404.
    _server->clearReplies();
    QCOMPARE(waitForReply(post(path)).status.toInt(), 404);
}

void TestHarness::eachAnswerReachesTheClientAsScripted_data()
{
    // When false, the answer column is a mere filler and the path stays without a script.
    QTest::addColumn<bool>("scripted");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QNetworkReply::NetworkError>("error");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    // A plain Qt post is sent once more when its connection closes without an answer.
    QTest::addColumn<int>("requests");
    const QByteArray json = QByteArrayLiteral("{\"partidas\":[{\"status\":\"1\",\"name\":\"Eva\"}]}");
    // The JSON has 42 bytes, so both halves have 21. The row "cut short" expects the first 21, and
    // "chunk cut" expects 21 + 10 = 31.
    const QByteArray firstHalf = json.left(json.size() / 2);
    const QByteArray secondHalf = json.mid(json.size() / 2);
    QTest::newRow("json") << true << Answer::json(json) << 200 << QNetworkReply::NoError << QByteArrayLiteral("application/json") << json << 1;
    QTest::newRow("json after a delay") << true << Answer::json(json, 50) << 200 << QNetworkReply::NoError << QByteArrayLiteral("application/json") << json << 1;
    QTest::newRow("html error page") << true << Answer::html() << 500 << QNetworkReply::InternalServerError
                                     << QByteArrayLiteral("text/html; charset=UTF-8") << Answer::html().body << 1;
    // No answer at all: no status reaches the client.
    QTest::newRow("dropped") << true << Answer::drop() << 0 << QNetworkReply::RemoteHostClosedError << QByteArray() << QByteArray() << 2;
    QTest::newRow("dropped after a delay") << true << Answer::drop(50) << 0 << QNetworkReply::RemoteHostClosedError << QByteArray() << QByteArray() << 2;
    // The head came, so Qt does not post again; what came of the body is readable.
    QTest::newRow("cut short") << true << Answer::cut(json) << 200 << QNetworkReply::RemoteHostClosedError << QByteArrayLiteral("application/json") << firstHalf << 1;
    QTest::newRow("chunk cut") << true << Answer::chunkCut(json) << 200 << QNetworkReply::RemoteHostClosedError << QByteArrayLiteral("application/json")
                               << firstHalf + secondHalf.left(secondHalf.size() / 2) << 1;
    QTest::newRow("dripped") << true << Answer::drip(json, 2) << 200 << QNetworkReply::NoError << QByteArrayLiteral("application/json") << json << 1;
    QTest::newRow("unscripted") << false << Answer() << 404 << QNetworkReply::ContentNotFoundError << QByteArrayLiteral("text/html; charset=UTF-8") << QByteArray() << 1;
}

void TestHarness::eachAnswerReachesTheClientAsScripted()
{
    QFETCH(bool, scripted);
    QFETCH(Answer, answer);
    QFETCH(int, status);
    QFETCH(QNetworkReply::NetworkError, error);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, requests);
    const QString path = QStringLiteral("answer.php");
    if (scripted)
        _server->reply(path, answer);
    const ClientReply reply = waitForReply(post(path, form({{QStringLiteral("name"), QStringLiteral("x")}})));
    QVERIFY(reply.finished);
    QCOMPARE(reply.error, error);
    // A reply without a status line has an invalid QVariant, written as 0 in the table.
    QCOMPARE(reply.status.isValid() ? reply.status.toInt() : 0, status);
    QCOMPARE(reply.contentType, contentType);
    QCOMPARE(reply.body, body);
    QCOMPARE(_server->requestCount(path), requests);
}

void TestHarness::aSingleDropIsHiddenByTheResend()
{
    // A plain Qt post, whose body Qt can rewind; the app's own posts are never sent again.
    const QString path = QStringLiteral("resend.php");
    // Used for the first post alone, so the resend meets the sticky answer and the client sees a
    // success.
    _server->replyOnce(path, Answer::drop());
    _server->reply(path, QByteArrayLiteral("{\"ok\":1}"));
    const ClientReply reply = waitForReply(post(path, form({{QStringLiteral("name"), QStringLiteral("x")}})));
    QCOMPARE(reply.error, QNetworkReply::NoError);
    QCOMPARE(reply.body, QByteArrayLiteral("{\"ok\":1}"));
    const QList<RecordedRequest> recorded = _server->requests(path);
    QCOMPARE(recorded.size(), 2);
    QCOMPARE(recorded.at(1).body, recorded.at(0).body);
    // The dropped connection is closed, so the second try must have come over a new one.
    QVERIFY(recorded.at(1).connection != recorded.at(0).connection);
}

void TestHarness::aDripSendsTheBodyInPieces()
{
    const QString path = QStringLiteral("drip.php");
    _server->reply(path, Answer::drip(QByteArrayLiteral("abcd"), 30));
    QNetworkReply *reply = post(path);
    // Attached after the post, yet no signal is missed, because data can only arrive once the
    // event loop runs in waitForReply().
    QSignalSpy pieces(reply, &QNetworkReply::readyRead);
    const ClientReply whole = waitForReply(reply);
    QCOMPARE(whole.body, QByteArrayLiteral("abcd"));
    // A body that came in one go would give a single readyRead. The count is part of the failure
    // message, and an exact number is not demanded because network timing may join pieces.
    QVERIFY2(pieces.count() > 1, qPrintable(QString::number(pieces.count())));
}

void TestHarness::aFloodRunsUntilTheClientLeaves()
{
    const QString path = QStringLiteral("flood.php");
    _server->reply(path, Answer::flood());
    QNetworkReply *reply = post(path);
    // The reply is not read and its read buffer is unlimited by default, so the bytes pile up
    // until more than 4 MiB are there.
    QVERIFY(QTest::qWaitFor([reply] { return reply->bytesAvailable() > 4 * 1024 * 1024; }, 5000));
    // Checked before abort(), which itself would finish the reply.
    QVERIFY(!reply->isFinished());
    QCOMPARE(_server->openConnections(), 1);
    reply->abort();
    reply->deleteLater();
    // The server learns of the closed socket through the event loop, so the count has to be
    // retried.
    QTRY_COMPARE(_server->openConnections(), 0);
}

void TestHarness::aDelayedAnswerDoesNotHoldUpOtherPaths()
{
    _server->reply(QStringLiteral("slow.php"), Answer::json(QByteArrayLiteral("slow"), 300));
    _server->reply(QStringLiteral("fast.php"), Answer::json(QByteArrayLiteral("fast")));
    QStringList finished;
    // Declared after the list, hence destroyed before it. That cuts the connections, and no late
    // signal can write to a list that no longer exists.
    QObject context;
    QNetworkReply *slow = post(QStringLiteral("slow.php"));
    connect(slow, &QNetworkReply::finished, &context, [&finished] { finished.append(QStringLiteral("slow")); });
    // Makes sure the slow request reached the server first; otherwise the order of the answers
    // would prove little.
    QVERIFY(_server->waitForRequest(QStringLiteral("slow.php")));
    QNetworkReply *fast = post(QStringLiteral("fast.php"));
    connect(fast, &QNetworkReply::finished, &context, [&finished] { finished.append(QStringLiteral("fast")); });

    // The fast answer comes although its request arrived second, because the 300 ms delay applies
    // to the other path alone.
    QTRY_COMPARE(finished, QStringList({QStringLiteral("fast"), QStringLiteral("slow")}));
    // Both replies have finished, so these calls return without waiting; they read the bodies and
    // release the replies.
    QCOMPARE(waitForReply(fast).body, QByteArrayLiteral("fast"));
    QCOMPARE(waitForReply(slow).body, QByteArrayLiteral("slow"));
}

void TestHarness::aHungRequestIsEndedOnlyByTheClient()
{
    _server->reply(QStringLiteral("hang.php"), Answer::hang());
    _server->reply(QStringLiteral("other.php"), QByteArrayLiteral("other"));
    // The short limit of 600 ms ends this request later in the test. The other path has to be
    // answered within that time, or the check that the hung reply is still open would fail.
    QNetworkReply *hung = post(QStringLiteral("hang.php"), {}, 600);
    QVERIFY(_server->waitForRequest(QStringLiteral("hang.php")));
    // The server keeps answering others meanwhile.
    const ClientReply other = waitForReply(post(QStringLiteral("other.php")));
    QCOMPARE(other.body, QByteArrayLiteral("other"));
    QVERIFY(!hung->isFinished());

    const ClientReply reply = waitForReply(hung);
    QVERIFY(reply.finished);
    QCOMPARE(reply.error, QNetworkReply::OperationCanceledError);
    // No head was ever sent, so there is no status, unlike the replies that are cut in the middle
    // of a body.
    QVERIFY(!reply.status.isValid());
}

void TestHarness::requestsArrivingInPiecesAreReadWhole_data()
{
    const QByteArray body = form({{QStringLiteral("deviceid"), QStringLiteral("a+b")},
        {QStringLiteral("name"), SicherClass().encrypt(QStringLiteral("uno dos"), Settings::fromBuild().cipherKey)}});
    const QByteArray request = rawRequest(QStringLiteral("/QuibboES/piece.php"), body);
    // Length of the request up to and including the blank line; cuts are counted from the first
    // byte of the request.
    const int headLength = int(request.size() - body.size());
    QList<int> everyFew;
    // Gives 7, 30, 53 and so on. The limit keeps the last cut below the full size, so something is
    // left to send after it.
    for (int cut = 7; cut < request.size(); cut += 23)
        everyFew.append(cut);

    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QList<int>>("cuts");
    QTest::newRow("whole") << request << QList<int>();
    QTest::newRow("inside the request line") << request << QList<int>{6};
    QTest::newRow("inside a header name") << request << QList<int>{40};
    // The first cut leaves off the last line ending, so the head is not complete; the second
    // delivers the whole head with no body yet.
    QTest::newRow("between head and body") << request << QList<int>{headLength - 2, headLength};
    QTest::newRow("inside the body") << request << QList<int>{headLength + 5};
    QTest::newRow("every few bytes") << request << everyFew;
}

void TestHarness::requestsArrivingInPiecesAreReadWhole()
{
    QFETCH(QByteArray, request);
    QFETCH(QList<int>, cuts);
    _server->reply(QStringLiteral("piece.php"), QByteArrayLiteral("{\"piece\":[]}"));
    QTcpSocket socket;
    QVERIFY(connectRaw(socket, _server->port()));
    int from = 0;
    for (int cut : cuts) {
        socket.write(request.mid(from, cut - from));
        socket.flush();
        from = cut;
        // Gives the event loop time to deliver this piece alone. Written back to back, the pieces
        // could reach the server as one.
        QTest::qWait(5);
        // An incomplete request must not be recorded yet, not even once its head has arrived.
        QCOMPARE(_server->requestCount(QStringLiteral("piece.php")), 0);
    }
    // Sends the rest, or the whole request when the row has no cuts.
    socket.write(request.mid(from));

    const QList<QPair<int, QByteArray>> answers = readAnswers(socket, 1);
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.at(0).first, 200);
    QCOMPARE(answers.at(0).second, QByteArrayLiteral("{\"piece\":[]}"));
    QCOMPARE(_server->requestCount(QStringLiteral("piece.php")), 1);
    const RecordedRequest recorded = _server->lastRequest(QStringLiteral("piece.php"));
    // Any array ends with an empty one, so the next line is needed to give this check its meaning.
    QVERIFY(request.endsWith(recorded.body));
    QVERIFY(!recorded.body.isEmpty());
    QCOMPARE(recorded.headers.value("content-type"), QByteArrayLiteral("application/x-www-form-urlencoded"));
    QCOMPARE(recorded.field(QStringLiteral("deviceid")), QStringLiteral("a+b"));
    QCOMPARE(recorded.field(QStringLiteral("name")), QStringLiteral("uno dos"));
}

void TestHarness::requestsSentTogetherAreAnsweredInOrder()
{
    // The first answer is held back for 150 ms while the second is ready at once. On one
    // connection the answers must still keep the order of the requests, as the client has nothing
    // else to match them by.
    _server->reply(QStringLiteral("first.php"), Answer::json(QByteArrayLiteral("first"), 150));
    _server->reply(QStringLiteral("second.php"), QByteArrayLiteral("second"));
    QTcpSocket socket;
    QVERIFY(connectRaw(socket, _server->port()));
    // Three requests in a single write. The server has to find their borders from the length
    // headers: one has a body of 5 bytes, one has none and one has 3.
    socket.write(rawRequest(QStringLiteral("/QuibboES/first.php"), "name=") + rawRequest(QStringLiteral("/QuibboES/second.php"), {})
        + rawRequest(QStringLiteral("/QuibboES/unknown.php"), "x=1"));

    const QList<QPair<int, QByteArray>> answers = readAnswers(socket, 3);
    // The unknown path comes last with 404 and no body, so a missing script does not break the
    // connection for the others.
    QCOMPARE(answers, (QList<QPair<int, QByteArray>>{{200, "first"}, {200, "second"}, {404, {}}}));
    QCOMPARE(_server->requests().size(), 3);
    QCOMPARE(_server->requests().at(2).body, QByteArrayLiteral("x=1"));
}

void TestHarness::connectionsCloseWhenEitherSideEnds()
{
    _server->reply(QStringLiteral("ping.php"), QByteArrayLiteral("pong"));
    QCOMPARE(waitForReply(post(QStringLiteral("ping.php"))).body, QByteArrayLiteral("pong"));
    // The answer is complete, but the client keeps the connection open for later use.
    QCOMPARE(_server->openConnections(), 1);
    // Destroying the client closes its idle connection. cleanup() then finds a null pointer, which
    // is fine.
    _network.reset();
    QTRY_COMPARE(_server->openConnections(), 0);

    // A client asking to close gets its answer, then the server closes.
    QTcpSocket socket;
    QVERIFY(connectRaw(socket, _server->port()));
    // The client can count as connected before the server has picked the connection up, hence the
    // retry.
    QTRY_COMPARE(_server->openConnections(), 1);
    socket.write(rawRequest(QStringLiteral("/QuibboES/ping.php"), {}, "Connection: close\r\n"));
    QCOMPARE(readAnswers(socket, 1), (QList<QPair<int, QByteArray>>{{200, "pong"}}));
    // The test does not close the socket itself, so reaching this state shows that the server did.
    QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    QTRY_COMPARE(_server->openConnections(), 0);
}

void TestHarness::waitForRequestTellsWhetherOneCame()
{
    // The short limit of 50 ms keeps the expected failures quick.
    QVERIFY(!_server->waitForRequest(QStringLiteral("never.php"), 50));
    QVERIFY(!_server->lastRequest(QStringLiteral("never.php")).isValid());
    QNetworkReply *reply = post(QStringLiteral("some.php"));
    QVERIFY(_server->waitForRequest(QStringLiteral("some.php")));
    // One request is there and two are asked for, so it has to run into its limit.
    QVERIFY(!_server->waitForRequests(QStringLiteral("some.php"), 2, 50));
    QCOMPARE(_server->lastRequest(QStringLiteral("some.php")).path, QStringLiteral("/QuibboES/some.php"));
    // Lets the exchange end before the records are cleared, and frees the reply.
    waitForReply(reply);
    _server->clearRequests();
    QCOMPARE(_server->requests().size(), 0);
    QVERIFY(!_server->lastRequest(QStringLiteral("some.php")).isValid());
}

void TestHarness::testPlatformPointsTheAppAtTheFakeServer()
{
    TestPlatform first(*_server);
    // The function changes the settings before the platform is built from them, so it overrides
    // the default of 540 by 960 for this one platform.
    TestPlatform second(*_server, [](Settings &settings) { settings.windowSize = QSize(720, 1280); });
    const QUrl base = _server->baseUrl();
    QCOMPARE(first.settings().gameScriptUrl(QStringLiteral("x.php")), QUrl(base.toString() + QStringLiteral("/QuibboES/x.php")));
    QCOMPARE(first.settings().wordServerUrl, base);
    QCOMPARE(first.settings().cipherKey, Settings::fromBuild().cipherKey);
    QCOMPARE(first.settings().windowSize, QSize(540, 960));
    QCOMPARE(second.settings().windowSize, QSize(720, 1280));
    QVERIFY(QFileInfo(first.dataDir()).isDir());
    // Two platforms without a given folder must not share stored data.
    QVERIFY(first.dataDir() != second.dataDir());
    // QCOMPARE wants the same type on both sides, so the fake's pointer is cast to the interface.
    // Equal addresses show that the app and the test hold the same object.
    QCOMPARE(&first.platform().push(), static_cast<PushService *>(first.push()));
    QCOMPARE(&first.platform().dialogs(), static_cast<DialogService *>(first.dialogs()));
    QCOMPARE(first.service(QStringLiteral("sounds")), static_cast<FakeRecorder *>(first.sounds()));
    QCOMPARE(first.service(QStringLiteral("nothing")), nullptr);

    // The word server's requests land on the same fake server.
    ServerRequest *words = first.platform().wordRequest(QStringLiteral("/palabras/sugerir"));
    words->addField(QStringLiteral("letras"), QStringLiteral("GAT"));
    QVERIFY(words->post());
    QVERIFY(_server->waitForRequest(QStringLiteral("/palabras/sugerir")));
    QCOMPARE(_server->lastRequest(QStringLiteral("/palabras/sugerir")).field(QStringLiteral("letras")), QStringLiteral("GAT"));
}

void TestHarness::aSecondPlatformOnTheSameFolderReadsTheStores()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    {
        TestPlatform before(*_server, folder.path());
        QCOMPARE(before.dataDir(), folder.path());
        LocalStore &registered = before.platform().stores().registered;
        registered.setField(QStringLiteral("registered"), QStringLiteral("Eva"));
        // Writes the store to disk, and its result is checked so that a failed write is not
        // mistaken for a failed read.
        QVERIFY(registered.flush());
    }
    TestPlatform after(*_server, folder.path());
    QCOMPARE(after.platform().stores().registered.text(QStringLiteral("registered")), QStringLiteral("Eva"));
    // Without a folder of its own choosing, a platform starts with empty stores; the optional
    // tells a field never set from an empty one.
    TestPlatform fresh(*_server);
    QVERIFY(!fresh.platform().stores().registered.field(QStringLiteral("registered")).has_value());
}

void TestHarness::failOnMakesACallReportFailure_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("method");
    // Each pair needs an entry under "service.method" in the map of the test below.
    const QList<QPair<const char *, const char *>> rows = {{"push", "setUp"}, {"push", "registerWithSender"}, {"social", "initialize"},
        {"social", "signIn"}, {"social", "graphRequest"}, {"dialogs", "setUp"}, {"dialogs", "show"}, {"dialogs", "close"}, {"rating", "setUp"},
        {"rating", "setLaunchesUntilPrompt"}, {"rating", "setStore"}, {"rating", "applicationLaunched"}, {"notifications", "setUp"},
        {"notifications", "clearAll"}};
    for (const auto &[service, method] : rows)
        QTest::addRow("%s.%s", service, method) << QString::fromLatin1(service) << QString::fromLatin1(method);
}

void TestHarness::failOnMakesACallReportFailure()
{
    QFETCH(QString, service);
    QFETCH(QString, method);
    TestPlatform test(*_server);
    Platform &platform = test.platform();
    // Plain function objects by name let the table pick a call, although the arguments differ from
    // method to method.
    QObject owner;
    const QHash<QString, std::function<bool()>> calls = {
        {QStringLiteral("push.setUp"), [&] { return platform.push().setUp(); }},
        {QStringLiteral("push.registerWithSender"), [&] { return platform.push().registerWithSender(QStringLiteral("123")); }},
        {QStringLiteral("social.initialize"), [&] { return platform.social().initialize(QStringLiteral("app")); }},
        {QStringLiteral("social.signIn"), [&] { return platform.social().signIn({QStringLiteral("email")}); }},
        {QStringLiteral("social.graphRequest"), [&] { return platform.social().graphRequest(QStringLiteral("/me")); }},
        {QStringLiteral("dialogs.setUp"), [&] { return platform.dialogs().setUp(); }},
        {QStringLiteral("dialogs.show"), [&] { return platform.dialogs().show(QStringLiteral("d"), QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("No"), {}); }},
        {QStringLiteral("dialogs.close"), [&] { return platform.dialogs().close(QStringLiteral("d")); }},
        {QStringLiteral("rating.setUp"), [&] { return platform.rating().setUp(); }},
        {QStringLiteral("rating.setLaunchesUntilPrompt"), [&] { return platform.rating().setLaunchesUntilPrompt(3); }},
        {QStringLiteral("rating.setStore"), [&] { return platform.rating().setStore(RatingPrompt::Implementation::Android, QStringLiteral("id")); }},
        {QStringLiteral("rating.applicationLaunched"), [&] { return platform.rating().applicationLaunched(); }},
        {QStringLiteral("notifications.setUp"), [&] { return platform.notifications().setUp(); }},
        {QStringLiteral("notifications.clearAll"), [&] { return platform.notifications().clearAll(); }},
    };
    // An unknown name gives an empty function, which the next line catches before it is called.
    const std::function<bool()> call = calls.value(service + QLatin1Char('.') + method);
    QVERIFY(call);
    FakeRecorder *fake = test.service(service);
    QVERIFY(fake);

    // The order matters: one success shows that failure is not the normal state, then comes the
    // failing call, so both counts below are 2.
    QVERIFY(call());
    fake->failOn(method);
    QVERIFY(!call());
    // The failing call was still made, and logged.
    QCOMPARE(fake->callCount(method), 2);
    QCOMPARE(test.calls().size(), 2);
    // Compared by its start only, as arguments may follow, as in "push.registerWithSender:123".
    QVERIFY(test.calls().constLast().startsWith(service + QLatin1Char('.') + method));
    fake->stopFailing();
    QVERIFY(call());
}

void TestHarness::callsAreLoggedInOrderAcrossServices()
{
    TestPlatform test(*_server);
    Platform &platform = test.platform();
    platform.push().setUp();
    platform.push().registerWithSender(QStringLiteral("123"));
    platform.rating().setLaunchesUntilPrompt(3);
    platform.rating().setStore(RatingPrompt::Implementation::Android, QStringLiteral("com.quibbo.es"));
    platform.rating().setDebugMode(false);
    platform.rating().setLabels(QStringLiteral("Si"), QStringLiteral("Nunca"), QStringLiteral("No"));
    platform.dialogs().show(QStringLiteral("exit"), QStringLiteral("Salir"), QStringLiteral("¿Salir?"), QStringLiteral("No"), {QStringLiteral("Sí")});
    platform.notifications().clearAll();
    platform.system().openUrl(QUrl(QStringLiteral("https://www.google.com/search?q=gato")));
    platform.rating().userDidSignificantEvent();

    // An entry is the service, a dot and the method; arguments follow after a colon and are
    // separated by bars. For show() just the dialog's id is logged.
    const QStringList expected = {
        QStringLiteral("push.setUp"),
        QStringLiteral("push.registerWithSender:123"),
        QStringLiteral("rating.setLaunchesUntilPrompt:3"),
        QStringLiteral("rating.setStore:Android|com.quibbo.es"),
        QStringLiteral("rating.setDebugMode:false"),
        QStringLiteral("rating.setLabels:Si|Nunca|No"),
        QStringLiteral("dialogs.show:exit"),
        QStringLiteral("notifications.clearAll"),
        QStringLiteral("system.openUrl:https://www.google.com/search?q=gato"),
        QStringLiteral("rating.userDidSignificantEvent"),
    };
    QCOMPARE(test.calls(), expected);
    // A fake's own log has the same entries without the service name, and without the calls made
    // to other services.
    QCOMPARE(test.rating()->calls(), QStringList({QStringLiteral("setLaunchesUntilPrompt:3"), QStringLiteral("setStore:Android|com.quibbo.es"),
                                         QStringLiteral("setDebugMode:false"), QStringLiteral("setLabels:Si|Nunca|No"), QStringLiteral("userDidSignificantEvent")}));
    QCOMPARE(test.rating()->significantEvents(), 1);
    QCOMPARE(test.push()->senderId(), QStringLiteral("123"));
    // Empties the common log and the fakes' own logs alike, so a test can drop what setting up has
    // logged.
    test.clearCalls();
    QVERIFY(test.calls().isEmpty());
    QVERIFY(test.push()->calls().isEmpty());
}

void TestHarness::supportFlagsAreScriptable_data()
{
    QTest::addColumn<QString>("service");
    QTest::newRow("social network") << QStringLiteral("social");
    QTest::newRow("dialogs") << QStringLiteral("dialogs");
    QTest::newRow("notifications") << QStringLiteral("notifications");
    QTest::newRow("share sheet") << QStringLiteral("share");
}

void TestHarness::supportFlagsAreScriptable()
{
    QFETCH(QString, service);
    TestPlatform test(*_server);
    Platform &platform = test.platform();
    // The flags are read through the app's interfaces, while the test changes them on the fake
    // found by name.
    const QHash<QString, std::function<bool()>> flags = {
        {QStringLiteral("social"), [&] { return platform.social().isSupported(); }},
        {QStringLiteral("dialogs"), [&] { return platform.dialogs().isAvailable(); }},
        {QStringLiteral("notifications"), [&] { return platform.notifications().isSupported(); }},
        {QStringLiteral("share"), [&] { return platform.share().isAvailable(); }},
    };
    const std::function<bool()> flag = flags.value(service);
    QVERIFY(flag);
    QVERIFY(flag());
    test.service(service)->setSupported(false);
    QVERIFY(!flag());
    test.service(service)->setSupported(true);
    QVERIFY(flag());
    // Asking is not a call of the service.
    QVERIFY(test.calls().isEmpty());
}

void TestHarness::signInIsAnsweredAfterTheCall_data()
{
    QTest::addColumn<bool>("scripted");
    QTest::addColumn<SocialNetwork::SignInResult>("result");
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("signed in") << true << SocialNetwork::SignInResult::SignedIn << true;
    QTest::newRow("cancelled") << true << SocialNetwork::SignInResult::Cancelled << false;
    QTest::newRow("failed") << true << SocialNetwork::SignInResult::Failed << false;
    // The result here is a filler: without a script, sign-in gives no answer at all.
    QTest::newRow("never ends") << false << SocialNetwork::SignInResult::Failed << false;
}

void TestHarness::signInIsAnsweredAfterTheCall()
{
    QFETCH(bool, scripted);
    QFETCH(SocialNetwork::SignInResult, result);
    QFETCH(bool, signedIn);
    TestPlatform test(*_server);
    SocialNetwork &social = test.platform().social();
    if (scripted)
        test.social()->scriptSignIn(result);
    QSignalSpy finished(&social, &SocialNetwork::signInFinished);
    QVERIFY(!social.isSignedIn());
    social.signIn({QStringLiteral("email"), QStringLiteral("user_friends")});
    // The call itself must not emit, so code that connects or sets its state right after signIn()
    // still gets the signal.
    QCOMPARE(finished.count(), 0);
    QCOMPARE(test.social()->calls(), QStringList({QStringLiteral("signIn:email,user_friends")}));
    if (!scripted) {
        // wait() runs the event loop and returns false when no signal comes within 50 ms, so the
        // silence is observed and not just assumed.
        QVERIFY(!finished.wait(50));
        QVERIFY(!social.isSignedIn());
        return;
    }
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<SocialNetwork::SignInResult>(), result);
    QCOMPARE(social.isSignedIn(), signedIn);
}

void TestHarness::graphRequestsAreAnsweredAfterTheCall()
{
    TestPlatform test(*_server);
    SocialNetwork &social = test.platform().social();
    const QByteArray me = QByteArrayLiteral("{\"id\":\"42\",\"name\":\"Eva\"}");
    test.social()->scriptGraph(QStringLiteral("/me"), me);
    test.social()->scriptGraphFailure(QStringLiteral("/me/friends"));
    QSignalSpy responses(&social, &SocialNetwork::graphResponse);
    QSignalSpy failures(&social, &SocialNetwork::graphFailed);
    social.graphRequest(QStringLiteral("/me"));
    social.graphRequest(QStringLiteral("/me/friends"));
    social.graphRequest(QStringLiteral("/unscripted"));
    // Nothing may be answered from inside the calls, whether it succeeds, fails or has no script.
    QCOMPARE(responses.count() + failures.count(), 0);

    // The second request's failure is awaited, and by then the response to the first is there too.
    // The third, without a script, gets neither signal but is listed among the requested paths.
    QTRY_COMPARE(failures.count(), 1);
    QCOMPARE(responses.count(), 1);
    QCOMPARE(responses.at(0).at(0).toString(), QStringLiteral("/me"));
    QCOMPARE(responses.at(0).at(1).toByteArray(), me);
    QCOMPARE(failures.at(0).at(0).toString(), QStringLiteral("/me/friends"));
    QCOMPARE(test.social()->requestedPaths(), QStringList({QStringLiteral("/me"), QStringLiteral("/me/friends"), QStringLiteral("/unscripted")}));

    // A script changes what later requests get.
    test.social()->scriptGraph(QStringLiteral("/me/friends"), QByteArrayLiteral("{\"data\":[]}"));
    social.graphRequest(QStringLiteral("/me/friends"));
    QTRY_COMPARE(responses.count(), 2);
    QCOMPARE(responses.at(1).at(1).toByteArray(), QByteArrayLiteral("{\"data\":[]}"));
    QCOMPARE(failures.count(), 1);
}

void TestHarness::dialogsAreAnsweredLikeNativeOnes()
{
    TestPlatform test(*_server);
    DialogService &dialogs = test.platform().dialogs();
    FakeDialogs *fake = test.dialogs();
    QSignalSpy buttons(&dialogs, &DialogService::closedByButton);
    QSignalSpy cancels(&dialogs, &DialogService::cancelled);

    dialogs.show(QStringLiteral("exit"), QStringLiteral("Salir"), QStringLiteral("¿Quieres salir?"), QStringLiteral("No"), {QStringLiteral("Sí")});
    QVERIFY(fake->isOpen(QStringLiteral("exit")));
    const std::optional<FakeDialogs::Dialog> shown = fake->dialog(QStringLiteral("exit"));
    QVERIFY(shown);
    QCOMPARE(shown->title, QStringLiteral("Salir"));
    QCOMPARE(shown->message, QStringLiteral("¿Quieres salir?"));
    QCOMPARE(shown->cancelLabel, QStringLiteral("No"));
    QCOMPARE(shown->otherLabels, QStringList({QStringLiteral("Sí")}));
    // Button numbers start at 0 with the cancel label and go on at 1 with the others. This dialog
    // has 0 and 1, so 2 is refused and leaves it open.
    QVERIFY(!fake->press(QStringLiteral("exit"), 2));
    QVERIFY(fake->press(QStringLiteral("exit"), 1));
    QCOMPARE(buttons.count(), 1);
    // The number reaches the app as a string.
    QCOMPARE(buttons.at(0), QVariantList({QStringLiteral("exit"), QStringLiteral("1")}));
    QVERIFY(!fake->isOpen(QStringLiteral("exit")));
    // The press above closed the dialog, so a second one finds nothing to press.
    QVERIFY(!fake->press(QStringLiteral("exit"), 1));

    // Without a cancel label there is no button 0, yet the first other button keeps the number 1.
    dialogs.show(QStringLiteral("info"), QStringLiteral("Aviso"), QStringLiteral("Hecho"), QString(), {QStringLiteral("OK")});
    QVERIFY(!fake->press(QStringLiteral("info"), 0));
    QVERIFY(fake->pressLabel(QStringLiteral("info"), QStringLiteral("OK")));
    QCOMPARE(buttons.at(1), QVariantList({QStringLiteral("info"), QStringLiteral("1")}));

    dialogs.show(QStringLiteral("ask"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("No"), {});
    QVERIFY(fake->pressLabel(QStringLiteral("ask"), QStringLiteral("No")));
    QCOMPARE(buttons.at(2), QVariantList({QStringLiteral("ask"), QStringLiteral("0")}));

    // Dismissing a dialog is not a press: the app gets the cancelled signal, and the button count
    // does not move.
    dialogs.show(QStringLiteral("away"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("No"), {});
    QVERIFY(fake->cancel(QStringLiteral("away")));
    QCOMPARE(cancels.count(), 1);
    QCOMPARE(cancels.at(0).at(0).toString(), QStringLiteral("away"));
    QVERIFY(!fake->cancel(QStringLiteral("away")));

    dialogs.show(QStringLiteral("gone"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("No"), {});
    // Closing from the app's side gives neither signal, which the unchanged counts of 3 and 1
    // below confirm.
    dialogs.close(QStringLiteral("gone"));
    QVERIFY(!fake->isOpen(QStringLiteral("gone")));
    QVERIFY(fake->openIds().isEmpty());
    QCOMPARE(buttons.count(), 3);
    QCOMPARE(cancels.count(), 1);
    QCOMPARE(fake->shown().size(), 5);
    QCOMPARE(fake->calls().constLast(), QStringLiteral("close:gone"));
}

void TestHarness::pushDeliversWhatTheTestSends()
{
    TestPlatform test(*_server);
    PushService &push = test.platform().push();
    QSignalSpy registered(&push, &PushService::registered);
    QSignalSpy messages(&push, &PushService::messageReceived);
    QSignalSpy unregistered(&push, &PushService::unregistered);
    QSignalSpy errors(&push, &PushService::errorOccurred);
    // These emit directly, so the spies can be read without running the event loop.
    test.push()->deliverRegistration(QStringLiteral("APA91b-reg"));
    test.push()->deliverMessage(QStringLiteral("{\"type\":\"turn\"}"));
    test.push()->deliverUnregistration();
    test.push()->deliverError(QStringLiteral("SERVICE_NOT_AVAILABLE"));
    QCOMPARE(registered.count(), 1);
    QCOMPARE(registered.at(0).at(0).toString(), QStringLiteral("APA91b-reg"));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("{\"type\":\"turn\"}"));
    QCOMPARE(unregistered.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("SERVICE_NOT_AVAILABLE"));
}

void TestHarness::soundsAreCountedAndGoWithTheirOwner()
{
    QTemporaryDir assets;
    QVERIFY(assets.isValid());
    // An empty file is enough, since the check is for the asset's presence and not for its sound.
    QFile tapAsset(assets.filePath(QStringLiteral("tap.wav")));
    QVERIFY(tapAsset.open(QIODevice::WriteOnly));
    tapAsset.close();

    FakeSounds sounds(nullptr, assets.path());
    auto owner = std::make_unique<QObject>();
    Sound *tap = sounds.load(QStringLiteral("tap"), owner.get());
    // There is no file for this one. Loading still gives a sound that can be played and counted,
    // and the name is listed as missing.
    Sound *fanfare = sounds.load(QStringLiteral("fanfare"), owner.get());
    QCOMPARE(tap->parent(), owner.get());
    tap->play();
    fanfare->play();
    tap->play();
    QCOMPARE(sounds.plays(), QStringList({QStringLiteral("tap"), QStringLiteral("fanfare"), QStringLiteral("tap")}));
    QCOMPARE(sounds.playCount(QStringLiteral("tap")), 2);
    QCOMPARE(sounds.playCount(QStringLiteral("fanfare")), 1);
    QCOMPARE(sounds.missingAssets(), QStringList({QStringLiteral("fanfare")}));
    QCOMPARE(sounds.liveCount(QStringLiteral("tap")), 1);
    // Plays are kept apart from the log of calls, which has just the two loads.
    QCOMPARE(sounds.calls(), QStringList({QStringLiteral("load:tap"), QStringLiteral("load:fanfare")}));
    // The owner is the sounds' parent, so they are deleted with it. The number of plays stays,
    // because it belongs to the fake and not to the sound.
    owner.reset();
    QCOMPARE(sounds.liveCount(QStringLiteral("tap")), 0);
    QCOMPARE(sounds.playCount(QStringLiteral("tap")), 2);
}

void TestHarness::systemNotificationsAndShareRecordWhatTheAppDid()
{
    TestPlatform test(*_server);
    Platform &platform = test.platform();
    QSignalSpy activated(&platform.system(), &SystemServices::activated);
    QSignalSpy deactivated(&platform.system(), &SystemServices::deactivated);
    test.system()->deactivate();
    test.system()->activate();
    test.system()->activate();
    QCOMPARE(deactivated.count(), 1);
    QCOMPARE(activated.count(), 2);
    QVERIFY(!test.system()->quitCalled());
    platform.system().openUrl(QUrl(QStringLiteral("https://www.facebook.com/quibbo")));
    // Quitting is only recorded, so the test process goes on.
    platform.system().quit();
    QCOMPARE(test.system()->openedUrls(), QList<QUrl>({QUrl(QStringLiteral("https://www.facebook.com/quibbo"))}));
    QVERIFY(test.system()->quitCalled());

    QSignalSpy selected(&platform.notifications(), &LocalNotifications::notificationSelected);
    QSignalSpy shownNotes(&platform.notifications(), &LocalNotifications::notificationShown);
    test.notifications()->showNotification();
    test.notifications()->selectNotification();
    QCOMPARE(shownNotes.count(), 1);
    QCOMPARE(selected.count(), 1);
    platform.notifications().clearAll();
    // A clearing that fails is not counted as one, so the count stays at the 1 from the successful
    // call before.
    test.notifications()->failOn(QStringLiteral("clearAll"));
    QVERIFY(!platform.notifications().clearAll());
    QCOMPARE(test.notifications()->clearCount(), 1);

    platform.share().share(QStringLiteral("Quibbo"), QStringLiteral("¡Juega conmigo!"));
    QCOMPARE(test.share()->shares().size(), 1);
    QCOMPARE(test.share()->shares().at(0).subject, QStringLiteral("Quibbo"));
    QCOMPARE(test.share()->shares().at(0).text, QStringLiteral("¡Juega conmigo!"));
}

void TestHarness::animationClockDrivesPropertyAnimations_data()
{
    QTest::addColumn<QList<int>>("advances");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<qreal>("x");
    QTest::newRow("not advanced") << QList<int>() << false << 0.0;
    // The move is linear, from 0 to 100 in 400 ms: 300 ms give 75, and 384 ms give 96 with 16 ms
    // still to go.
    QTest::newRow("three quarters") << QList<int>{300} << false << 75.0;
    QTest::newRow("one frame short") << QList<int>{384} << false << 96.0;
    QTest::newRow("whole") << QList<int>{400} << true << 100.0;
    // 7 + 193 + 200 = 400, so the end must be reached whatever the size of the steps.
    QTest::newRow("in uneven parts") << QList<int>{7, 193, 200} << true << 100.0;
    // The value stops at the end value, and finished is emitted once.
    QTest::newRow("past the end") << QList<int>{1000} << true << 100.0;
}

void TestHarness::animationClockDrivesPropertyAnimations()
{
    QFETCH(QList<int>, advances);
    QFETCH(bool, finished);
    QFETCH(qreal, x);
    AnimationClock clock;
    // Installed before the animation starts, so that no real time drives it.
    clock.install();
    ClipBitmap holder(QStringLiteral("holder"), filled(QSize(10, 10), Qt::red), {});
    // Declared after its target and so destroyed before it.
    QPropertyAnimation animation(&holder, "x");
    animation.setStartValue(0.0);
    animation.setEndValue(100.0);
    animation.setDuration(400);
    QSignalSpy finishedSpy(&animation, &QAbstractAnimation::finished);
    animation.start();
    for (int ms : advances)
        clock.advance(ms);
    QCOMPARE(finishedSpy.count(), finished ? 1 : 0);
    // Qt's animation timer adds the real milliseconds it took to start the clock, a few at most
    // on a busy machine: within a pixel of the 100 px move.
    QVERIFY2(qAbs(holder.x() - x) <= 1.0, qPrintable(QString::number(holder.x())));
    QCOMPARE(animation.state(), finished ? QAbstractAnimation::Stopped : QAbstractAnimation::Running);
}

void TestHarness::animationsStandStillWithoutTheClock()
{
    AnimationClock clock;
    clock.install();
    ClipBitmap holder(QStringLiteral("holder"), filled(QSize(10, 10), Qt::red), {});
    QPropertyAnimation animation(&holder, "y");
    animation.setStartValue(0.0);
    animation.setEndValue(100.0);
    animation.setDuration(40);
    animation.start();
    // Twice the duration in real time: a clock that let real time through would have finished the
    // animation here.
    QTest::qWait(80);
    QCOMPARE(holder.y(), 0.0);
    QCOMPARE(animation.state(), QAbstractAnimation::Running);
    clock.advance(40);
    QCOMPARE(holder.y(), 100.0);
    QCOMPARE(animation.state(), QAbstractAnimation::Stopped);
}

void TestHarness::theClockStartsEachRunOfAnimationsAfresh()
{
    AnimationClock clock;
    clock.install();
    ClipBitmap holder(QStringLiteral("holder"), filled(QSize(10, 10), Qt::red), {});
    // No start value is set, so the animation begins at the property's current value: 0 here, and
    // 100 for the second one.
    auto *first = new QPropertyAnimation(&holder, "x", &holder);
    first->setEndValue(100.0);
    first->setDuration(200);
    QSignalSpy firstFinished(first, &QAbstractAnimation::finished);
    // The animation deletes itself once it stops, so below just the spy is asked, not the pointer.
    first->start(QAbstractAnimation::DeleteWhenStopped);
    clock.advance(200);
    QCOMPARE(firstFinished.count(), 1);
    QCOMPARE(holder.x(), 100.0);
    // Moves the clock while nothing runs. The time counts towards now(), yet must not be handed to
    // the next animation.
    clock.advance(50);
    QVERIFY(!clock.isRunning());

    // Real time passing while nothing runs must not reach the next animation.
    QTest::qWait(30);
    QPropertyAnimation second(&holder, "x");
    second.setEndValue(0.0);
    second.setDuration(400);
    second.start();
    clock.advance(100);
    QVERIFY(clock.isRunning());
    // 100 of 400 ms on the way from 100 down to 0 gives 75. Any leftover from the 50 ms above or
    // the real wait would make it smaller.
    QCOMPARE(holder.x(), 75.0);
    clock.advance(300);
    QCOMPARE(holder.x(), 0.0);
    QCOMPARE(second.state(), QAbstractAnimation::Stopped);
    // 200 + 50 + 100 + 300 = 650; the real wait of 30 ms is not part of it.
    QCOMPARE(clock.now(), 650);
}

void TestHarness::tappingAClipReachesIt()
{
    TestPlatform test(*_server);
    QuibboHomeView view(test.platform());
    ScreenDriver driver(view);
    QVERIFY(driver.show());
    ClipBitmap *button = addClip(view, QStringLiteral("testBtn"), QStringLiteral("texto"), QPointF(200, 300));
    button->setTappable(true);
    int taps = 0;
    // The view is the context object, so the connection ends with it at the latest.
    QObject::connect(button, &ClipBitmap::tapped, &view, [&taps] { ++taps; });

    QCOMPARE(driver.find(QStringLiteral("testBtn")), button);
    QVERIFY(driver.shows(QStringLiteral("testBtn")));
    QVERIFY(driver.tap(QStringLiteral("testBtn")));
    QCOMPARE(taps, 1);
    QCOMPARE(driver.findByText(QStringLiteral("texto")), button);
    QVERIFY(driver.tapText(QStringLiteral("texto")));
    QCOMPARE(taps, 2);
    // The point is relative to the clip, so this is a tap near its top left corner.
    QVERIFY(driver.tap(button, QPointF(2, 2)));
    QCOMPARE(taps, 3);
    // The point (319, 359) lies just inside the far corner of the clip, which ends at (320, 360).
    QVERIFY(driver.tapAt(QPointF(200 + 119, 300 + 59)));
    QCOMPARE(taps, 4);
    // Next to it, the tap misses.
    QVERIFY(driver.tapAt(QPointF(200 + 121, 300 + 30)));
    QCOMPARE(taps, 4);

    // A name or text that is not found gives no place to tap, so here the result is false.
    QVERIFY(!driver.tap(QStringLiteral("nothing")));
    QVERIFY(!driver.tapText(QStringLiteral("otro")));
    button->setTappable(false);
    // The press still goes to the view, but a clip that is not tappable does not report it.
    QVERIFY(driver.tap(button));
    QCOMPARE(taps, 4);
}

void TestHarness::whatLiesOnTopTakesTheTap_data()
{
    QTest::addColumn<bool>("takesPresses");
    QTest::addColumn<bool>("panelFlag");
    QTest::addColumn<bool>("blocks");
    QTest::newRow("panel taking presses") << true << false << true;
    // Qt does not pass a press on beyond an item with the panel flag, even when that item ignores
    // it.
    QTest::newRow("item flagged as panel") << false << true << true;
    // Qt hands a press an item ignores on to the item below: a bare rectangle is no cover.
    QTest::newRow("bare rectangle") << false << false << false;
}

void TestHarness::whatLiesOnTopTakesTheTap()
{
    QFETCH(bool, takesPresses);
    QFETCH(bool, panelFlag);
    QFETCH(bool, blocks);
    TestPlatform test(*_server);
    QuibboHomeView view(test.platform());
    ScreenDriver driver(view);
    QVERIFY(driver.show());
    ClipBitmap *button = addClip(view, QStringLiteral("testBtn"), QStringLiteral("texto"), QPointF(200, 300));
    button->setTappable(true);
    int taps = 0;
    QObject::connect(button, &ClipBitmap::tapped, &view, [&taps] { ++taps; });
    // As large as the window and above the clip, so a tap on the clip meets this item first.
    auto *panel = new PressRecorder(QRectF(QPointF(0, 0), QSizeF(test.settings().windowSize)), takesPresses, view.uiComp());
    panel->setFlag(QGraphicsItem::ItemIsPanel, panelFlag);
    panel->setZValue(20);

    // Finding does not heed what lies on top; only the press itself shows who takes it.
    QCOMPARE(driver.find(QStringLiteral("testBtn")), button);
    QVERIFY(driver.tap(QStringLiteral("testBtn")));
    QCOMPARE(taps, blocks ? 0 : 1);
    // The item sees the press in all three rows; they differ in whether it also goes on to the
    // button.
    QCOMPARE(panel->presses.size(), 1);
    QVERIFY(driver.tapAt(QPointF(10, 10)));
    QCOMPARE(panel->presses.size(), 2);

    // Hidden items get no input, so one more tap reaches the button: from 0 to 1 when it was
    // blocked, from 1 to 2 otherwise. The panel's own count stays at 2.
    panel->hide();
    QVERIFY(driver.tap(QStringLiteral("testBtn")));
    QCOMPARE(taps, blocks ? 1 : 2);
    QCOMPARE(panel->presses.size(), 2);
}

void TestHarness::findSkipsHiddenAndClearedClips()
{
    TestPlatform test(*_server);
    QuibboHomeView view(test.platform());
    ScreenDriver driver(view);
    // Both clips have the same name and overlap, so the stacking order has to decide which is
    // found.
    ClipBitmap *lower = addClip(view, QStringLiteral("btn"), QStringLiteral("abajo"), QPointF(100, 100));
    ClipBitmap *upper = addClip(view, QStringLiteral("btn"), QStringLiteral("arriba"), QPointF(110, 110));
    upper->setZValue(lower->zValue() + 1);
    QCOMPARE(driver.find(QStringLiteral("btn")), upper);
    // The topmost comes first, so the result does not depend on the order in which the clips were
    // added.
    QCOMPARE(driver.findAll(QStringLiteral("btn")), QList<ClipBitmap *>({upper, lower}));
    QCOMPARE(driver.shownClips().mid(0, 2), QStringList({QStringLiteral("btn"), QStringLiteral("btn")}));

    // A cleared clip is still an item in the scene but counts as gone, for the search by name and
    // by text.
    upper->clear();
    QCOMPARE(driver.find(QStringLiteral("btn")), lower);
    QCOMPARE(driver.findByText(QStringLiteral("arriba")), nullptr);
    QCOMPARE(driver.findByText(QStringLiteral("abajo")), lower);

    lower->setOpacity(0);
    // A fully transparent clip is still found, but shows() reports it as not shown. Tests asking
    // whether something is on the screen therefore need shows().
    QCOMPARE(driver.find(QStringLiteral("btn")), lower);
    QVERIFY(!driver.shows(QStringLiteral("btn")));
    lower->setOpacity(1);
    QVERIFY(driver.shows(QStringLiteral("btn")));

    // Hidden with its layer, as a left screen's clips are.
    view.uiComp()->hide();
    QCOMPARE(driver.find(QStringLiteral("btn")), nullptr);
    QVERIFY(!driver.shows(QStringLiteral("btn")));
    QVERIFY(!driver.shownClips().contains(QStringLiteral("btn")));
}

void TestHarness::aTapOutsideTheShownViewIsRefused()
{
    TestPlatform test(*_server);
    QuibboHomeView view(test.platform());
    ScreenDriver driver(view);
    ClipBitmap *button = addClip(view, QStringLiteral("testBtn"), QStringLiteral("texto"), QPointF(200, 300));
    button->setTappable(true);
    int taps = 0;
    QObject::connect(button, &ClipBitmap::tapped, &view, [&taps] { ++taps; });

    // Has to come before the call that warns. It also makes the warning required, as the test
    // fails if the message does not appear.
    QTest::ignoreMessage(QtWarningMsg, "ScreenDriver: the view is not shown; call show() before tapping");
    QVERIFY(!driver.tap(button));
    QVERIFY(driver.show());
    // The window is 540 wide, so a clip starting at 600 has no point that could be tapped.
    button->setPos(600, 300);
    QVERIFY(!driver.tap(button));
    // The start is inside, but the end lies far below the height of 960, and one point outside is
    // enough to refuse the whole drag.
    QVERIFY(!driver.drag(QPointF(100, 100), QPointF(100, 2000)));
    QCOMPARE(taps, 0);
    // From 400 to 520 the clip fits into the width again, so the earlier refusals came from its
    // place and left nothing behind.
    button->setPos(400, 300);
    QVERIFY(driver.tap(button));
    QCOMPARE(taps, 1);
}

void TestHarness::backAndEscapeReachAppWideListeners_data()
{
    QTest::addColumn<bool>("back");
    QTest::addColumn<int>("key");
    QTest::newRow("back") << true << int(Qt::Key_Back);
    QTest::newRow("escape") << false << int(Qt::Key_Escape);
}

void TestHarness::backAndEscapeReachAppWideListeners()
{
    QFETCH(bool, back);
    QFETCH(int, key);
    TestPlatform test(*_server);
    QuibboHomeView view(test.platform());
    ScreenDriver driver(view);
    QVERIFY(driver.show());
    KeyCounter counter(view.window());
    // On the application object the filter sees events for any receiver, which is what a listener
    // without focus depends on.
    qApp->installEventFilter(&counter);
    if (back)
        driver.pressBack();
    else
        driver.pressEscape();
    qApp->removeEventFilter(&counter);
    // Comparing the whole list also catches a key delivered twice.
    QCOMPARE(counter.keys, QList<int>({key}));
}

void TestHarness::dragPassesThroughThePoints()
{
    TestPlatform test(*_server);
    QuibboHomeView view(test.platform());
    ScreenDriver driver(view);
    QVERIFY(driver.show());
    // Covers the whole window and accepts the press, so as mouse grabber it also gets the moves
    // and the release.
    auto *pad = new PressRecorder(QRectF(0, 0, 540, 960), true, view.uiComp());
    pad->setZValue(20);
    QVERIFY(driver.drag(QPointF(100, 700), QPointF(120, 200), 5));
    QCOMPARE(pad->presses, QList<QPointF>({QPointF(100, 700)}));
    // Five steps make five moves after the press, with the last of them at the end point, where
    // the release follows.
    QCOMPARE(pad->moves.size(), 5);
    // The drag goes upwards from 700 to 200, so y must fall with each move; a repeated or
    // reordered point would fail here.
    for (qsizetype i = 1; i < pad->moves.size(); ++i)
        QVERIFY(pad->moves.at(i).y() < pad->moves.at(i - 1).y());
    QCOMPARE(pad->moves.constLast(), QPointF(120, 200));
    QCOMPARE(pad->releases, QList<QPointF>({QPointF(120, 200)}));
}

void TestHarness::screenshotWritesWhatTheViewShows()
{
    TestPlatform test(*_server);
    QuibboHomeView view(test.platform());
    ScreenDriver driver(view);
    QVERIFY(driver.show());
    addClip(view, QStringLiteral("redBtn"), QStringLiteral("rojo"), QPointF(200, 300), Qt::red);
    // Named after the process, so parallel runs never read each other's file.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString path = Screenshot::save(&view, QStringLiteral("harness/red button ") + pid);
    // The slash and the spaces in the name become underscores, so it stays one file in the
    // screenshot folder and does not point into a subfolder.
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("harness_red_button_") + pid + QStringLiteral(".png"));
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(Screenshot::folder()).absoluteFilePath());
    const QImage shot(path);
    // The image is in device pixels while the view's size is in logical ones, so both sizes and
    // points have to be scaled by the ratio.
    QCOMPARE(shot.size(), view.size() * view.devicePixelRatio());
    // (260, 330) is the middle of the clip: 200 + 60 and 300 + 30, well away from edges that could
    // be blended.
    QCOMPARE(shot.pixelColor(QPoint(260, 330) * view.devicePixelRatio()), QColor(Qt::red));
    // The name contains the process number, so files left behind would pile up from run to run.
    QVERIFY(QFile::remove(path));
}

// Supplies main() with the Qt application and runs the slots. The moc output is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestHarness)
#include "tst_harness.moc"
