/*
 * Follows a screen's request from send() to its end: a loading overlay covers the screen, then
 * either the handler gets the reply's body once or the SendenError overlay takes its place. A bare
 * probe screen carries one button whose tap count shows whether the overlay lets taps through.
 * AppRig supplies the stage, a clock moved by hand and a local server. One test puts in a network
 * that replies by itself, to reach orders of events that a real connection does not give reliably.
 */
#include "support/AppRig.h"

#include "kit/ClipBitmap.h"
#include "kit/Screen.h"
#include "kit/ServerRequest.h"
#include "support/ReadyReply.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {
// The smallest screen there is: it shows nothing of its own, so what lies on it is the kit's.
class ProbeScreen final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProbeScreen)

public:
    using Screen::Screen;

protected:
    // Draws nothing, so what the panel counts and clip searches find comes from the overlays or
    // from the button a test adds.
    void buildBG() override {}
};
}

// A screen's request from the tap to the reply: the LoadingOverlay, the ConnectionErrorOverlay,
// and silence once the screen is left.
class TestScreenRequest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void theLoadingOverlayBlocksTheScreenUntilTheReply();
    void aReplyOverAtOnceIsReadOnceAndLiftsTheOverlay_data();
    void aReplyOverAtOnceIsReadOnceAndLiftsTheOverlay();
    void aTransportFailureShowsTheConnectionError_data();
    void aTransportFailureShowsTheConnectionError();
    void aRefusedAddressShowsTheConnectionErrorAtOnce();
    void whatArrivesForALeftScreenIsDropped_data();
    void whatArrivesForALeftScreenIsDropped();

private:
    // The home view before registration, shown, with a fresh probe screen on its stage.
    ProbeScreen *showProbe(const TestPlatform::Adjust &adjust = {});
    ClipBitmap *addButton(ProbeScreen *screen);

    std::unique_ptr<AppRig> _rig;
    // Kept in the test object and not in a test's locals, because the button's handler captures
    // this and may be held longer than a local would live.
    int _buttonTaps = 0;
};

namespace {
const QString script = QStringLiteral("probe.php");
const QByteArray replyBody = QByteArrayLiteral(R"({"probe":[{"success":"true","request":"probe"}]})");

// A network that answers every post at once, inside the post itself or on the next turn.
class AnswersInsideThePost final : public QNetworkAccessManager
{
public:
    explicit AnswersInsideThePost(ReadyReply::Ending ending)
        : _ending(ending)
    {
    }

protected:
    // QNetworkAccessManager passes every post through this virtual function, so the request code
    // runs unchanged while no socket is opened.
    QNetworkReply *createRequest(Operation, const QNetworkRequest &request, QIODevice *outgoing) override
    {
        if (outgoing)
            outgoing->readAll();
        // The manager is the parent, so a reply that nobody deletes goes with it.
        return new ReadyReply(request, replyBody, _ending, this);
    }

private:
    ReadyReply::Ending _ending;
};

bool topmostIsPanel(QGraphicsScene *scene, const QPointF &point)
{
    // Descending order puts the topmost item first, and only that one counts: a panel lying under
    // the button would not keep taps from it. An empty spot gives false.
    const QList<QGraphicsItem *> items = scene->items(point, Qt::IntersectsItemShape, Qt::DescendingOrder);
    return !items.isEmpty() && dynamic_cast<FullScreenPanel *>(items.constFirst());
}

}

void TestScreenRequest::init()
{
    _rig = std::make_unique<AppRig>();
    // When a check fails in init(), QtTest does not run the test function, so no test starts
    // without a listening server.
    QVERIFY(_rig->server.listen());
    // One test object serves all tests and rows, so the count has to be set back by hand.
    _buttonTaps = 0;
}

void TestScreenRequest::cleanup()
{
    _rig.reset();
}

ProbeScreen *TestScreenRequest::showProbe(const TestPlatform::Adjust &adjust)
{
    AppRig::Options options;
    options.registered = false;
    options.adjust = adjust;
    if (!_rig->open(options))
        return nullptr;
    auto *screen = new ProbeScreen;
    _rig->stage()->showScreen(screen);
    // Null also when the screen was shown but not built, so the caller's single QVERIFY covers
    // both failures.
    return screen->isBuilt() ? screen : nullptr;
}

ClipBitmap *TestScreenRequest::addButton(ProbeScreen *screen)
{
    const qreal s = screen->metrics().s;
    return screen->controls().addControl(screen->clip(QStringLiteral("backToMenuMC")), 320, 400 * s, 1200 * s, [this] { ++_buttonTaps; });
}

void TestScreenRequest::theLoadingOverlayBlocksTheScreenUntilTheReply()
{
    // Long enough that the overlay's whole drop is stepped through before the reply, however
    // busy the machine.
    _rig->server.reply(script, Answer::json(replyBody, 2000));
    ProbeScreen *screen = showProbe();
    QVERIFY(screen);
    ClipBitmap *button = addButton(screen);
    // Proves that the button works while uncovered. Without this, an unchanged count under the
    // overlay would mean nothing.
    QVERIFY(_rig->driver->tap(button));
    QCOMPARE(_buttonTaps, 1);

    int handled = 0;
    bool loadingGoneInHandler = false;
    QByteArray handledBody;
    ServerRequest *request = screen->requests().gameRequest(script);
    request->addField(QStringLiteral("username"), QStringLiteral("pepe"));
    screen->requests().send(request, [&](const QByteArray &body) {
        ++handled;
        handledBody = body;
        // Taken inside the handler, because afterwards nobody could tell whether the overlay went
        // before the call or after it. A handler that puts up something of its own has to find the
        // stage clear.
        loadingGoneInHandler = !_rig->driver->find(QStringLiteral("LoadingReq")) && !screen->overlays().hasOverlay() && _rig->stagePanels() == 0;
    });

    QVERIFY(_rig->driver->shows(QStringLiteral("LoadingReq")));
    QVERIFY(screen->overlays().hasOverlay());
    QCOMPARE(_rig->stagePanels(), 1);
    const QPointF buttonCentre = button->mapToScene(button->boundingRect().center());
    QVERIFY(topmostIsPanel(_rig->view->scene(), buttonCentre));
    // The tap itself succeeds, but it lands on the panel, so the count stays at 1.
    QVERIFY(_rig->driver->tap(button));
    QCOMPARE(_buttonTaps, 1);
    _rig->clock.advance(900);
    _rig->screenshot(QStringLiteral("screenrequest/loading"));
    QVERIFY(_rig->server.waitForRequest(script));
    // The server has the request and the handler has not run, so the checks above were made before
    // the reply.
    QCOMPARE(handled, 0);

    QTRY_COMPARE(handled, 1);
    QCOMPARE(handledBody, replyBody);
    QVERIFY(loadingGoneInHandler);
    QVERIFY(!_rig->driver->shows(QStringLiteral("SendenError")));
    QVERIFY(_rig->driver->tap(button));
    QCOMPARE(_buttonTaps, 2);
    // A second call of the handler would come a little later, so the count is read again after a
    // pause.
    QTest::qWait(50);
    QCOMPARE(handled, 1);
    QCOMPARE(_rig->server.requestCount(script), 1);
}

void TestScreenRequest::aReplyOverAtOnceIsReadOnceAndLiftsTheOverlay_data()
{
    QTest::addColumn<bool>("insideThePost");
    QTest::addColumn<bool>("twice");
    // Here the reply is over before post() returns, so its finished signal has gone by the time
    // anyone can connect to it. Code that waits for the signal alone would keep the overlay up for
    // good.
    QTest::newRow("over inside the post") << true << false;
    QTest::newRow("over inside the post and told again after it") << true << true;
    QTest::newRow("told over twice after the post") << false << true;
}

void TestScreenRequest::aReplyOverAtOnceIsReadOnceAndLiftsTheOverlay()
{
    QFETCH(bool, insideThePost);
    QFETCH(bool, twice);
    ProbeScreen *screen = showProbe();
    QVERIFY(screen);
    ClipBitmap *button = addButton(screen);
    // A local of this test, and the request works with it, so the test must not return before the
    // request is over.
    AnswersInsideThePost network({insideThePost, twice});
    auto *request = new ServerRequest(network, QUrl(QStringLiteral("http://127.0.0.1:9/probe.php")), QStringLiteral("key"), 5000);
    int handled = 0;
    QByteArray handledBody;
    screen->requests().send(request, [&](const QByteArray &body) {
        ++handled;
        handledBody = body;
    });
    // A reply over before the LoadingOverlay's request listened is read all the same, and a
    // reply told over twice is read once.
    QTRY_COMPARE(handled, 1);
    QCOMPARE(handledBody, replyBody);
    QVERIFY(!_rig->driver->shows(QStringLiteral("LoadingReq")));
    QVERIFY(!screen->overlays().hasOverlay());
    QCOMPARE(_rig->stagePanels(), 0);
    QTest::qWait(50);
    QCOMPARE(handled, 1);
    QVERIFY(!_rig->driver->shows(QStringLiteral("SendenError")));
    QVERIFY(_rig->driver->tap(button));
    QCOMPARE(_buttonTaps, 1);
}

void TestScreenRequest::aTransportFailureShowsTheConnectionError_data()
{
    QTest::addColumn<bool>("listening");
    QTest::newRow("dropped connection") << true;
    QTest::newRow("nothing listening") << false;
}

void TestScreenRequest::aTransportFailureShowsTheConnectionError()
{
    QFETCH(bool, listening);
    // Port 0 means that the rig's own server stays in place and drops the connection; otherwise
    // the address is changed to a port where nobody listens.
    const quint16 deadPort = listening ? 0 : FakeGameServer::closedPort();
    _rig->server.reply(script, Answer::drop());
    ProbeScreen *screen = showProbe([deadPort](Settings &settings) {
        if (deadPort)
            settings.gameServerUrl = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(deadPort));
    });
    QVERIFY(screen);
    ClipBitmap *button = addButton(screen);

    int handled = 0;
    screen->requests().send(screen->requests().gameRequest(script), [&handled](const QByteArray &) { ++handled; });
    QVERIFY(_rig->driver->shows(QStringLiteral("LoadingReq")));
    QTRY_VERIFY_WITH_TIMEOUT(_rig->driver->find(QStringLiteral("SendenError")), 5000);
    QVERIFY(!_rig->driver->find(QStringLiteral("LoadingReq")));
    QVERIFY(_rig->driver->find(QStringLiteral("exitBtn")));
    // One panel, not two: the error overlay has replaced the loading overlay and does not lie on
    // top of it.
    QCOMPARE(_rig->stagePanels(), 1);
    QCOMPARE(handled, 0);
    _rig->clock.advance(1300);
    QVERIFY(_rig->driver->shows(QStringLiteral("SendenError")));
    _rig->screenshot(QStringLiteral("screenrequest/connection error ") + QString::fromLatin1(QTest::currentDataTag()));
    // The screen under the overlay takes no tap.
    QVERIFY(_rig->driver->tap(button));
    QCOMPARE(_buttonTaps, 0);

    // Cleared so that the click counted below can only come from the exit button.
    _rig->sounds().clearPlays();
    QVERIFY(_rig->driver->tap(QStringLiteral("exitBtn")));
    QCOMPARE(_rig->sounds().playCount(QStringLiteral("click")), 1);
    QVERIFY(!_rig->driver->find(QStringLiteral("SendenError")));
    QVERIFY(!_rig->driver->find(QStringLiteral("exitBtn")));
    QVERIFY(!screen->overlays().hasOverlay());
    QCOMPARE(_rig->stagePanels(), 0);
    QVERIFY(_rig->driver->tap(button));
    QCOMPARE(_buttonTaps, 1);
    // Closing the overlay does not report the failure to the handler either.
    QCOMPARE(handled, 0);
}

void TestScreenRequest::aRefusedAddressShowsTheConnectionErrorAtOnce()
{
    // The port is that of the running server, so the empty request list at the end shows that
    // nothing was sent, and not merely that nobody was listening.
    const QUrl refused(QStringLiteral("ftp://127.0.0.1:%1").arg(_rig->server.port()));
    ProbeScreen *screen = showProbe([refused](Settings &settings) { settings.gameServerUrl = refused; });
    QVERIFY(screen);

    int handled = 0;
    // The request is deleted without the test's doing, so a plain pointer would dangle at the
    // check below.
    QPointer<ServerRequest> request = screen->requests().gameRequest(script);
    screen->requests().send(request, [&handled](const QByteArray &) { ++handled; });
    // Before the event loop has run once.
    QVERIFY(_rig->driver->find(QStringLiteral("SendenError")));
    QVERIFY(_rig->driver->find(QStringLiteral("exitBtn")));
    QVERIFY(!_rig->driver->find(QStringLiteral("LoadingReq")));
    QCOMPARE(_rig->stagePanels(), 1);

    // The failure shows at once, but the request object goes only later, so this is awaited while
    // the event loop runs.
    QTRY_VERIFY(request.isNull());
    QVERIFY(_rig->driver->tap(QStringLiteral("exitBtn")));
    QVERIFY(!screen->overlays().hasOverlay());
    QVERIFY(!_rig->driver->find(QStringLiteral("SendenError")));
    QCOMPARE(handled, 0);
    QCOMPARE(_rig->server.requests().size(), 0);
}

void TestScreenRequest::whatArrivesForALeftScreenIsDropped_data()
{
    QTest::addColumn<Answer>("answer");
    // The delay of 150 in each row lets the test change screens before the answer comes.
    QTest::newRow("reply") << Answer::json(replyBody, 150);
    QTest::newRow("html error page") << Answer::html(150);
    QTest::newRow("dropped connection") << Answer::drop(150);
}

void TestScreenRequest::whatArrivesForALeftScreenIsDropped()
{
    QFETCH(Answer, answer);
    _rig->server.reply(script, answer);
    QPointer<ProbeScreen> screen = showProbe();
    QVERIFY(screen);

    int handled = 0;
    QPointer<ServerRequest> request = screen->requests().gameRequest(script);
    screen->requests().send(request, [&handled](const QByteArray &) { ++handled; });
    // The request has to be under way before the screen is left; otherwise no late answer would be
    // tested.
    QVERIFY(_rig->server.waitForRequest(script));
    auto *next = new ProbeScreen;
    _rig->stage()->showScreen(next);
    QCOMPARE(_rig->stage()->currentScreen(), next);
    QVERIFY(screen->isLeft());

    // Both objects are awaited: dropping the answer must not leave the request or the left screen
    // behind.
    QTRY_VERIFY_WITH_TIMEOUT(request.isNull(), 5000);
    QTRY_VERIFY(screen.isNull());
    QTest::qWait(50);
    QCOMPARE(handled, 0);
    // Looks at the new screen, because an overlay put up for the old request would disturb the
    // player there.
    QVERIFY(!next->overlays().hasOverlay());
    QCOMPARE(_rig->stagePanels(), 0);
    QVERIFY(!_rig->driver->find(QStringLiteral("LoadingReq")));
    QVERIFY(!_rig->driver->find(QStringLiteral("SendenError")));
}

// The include after this line serves ProbeScreen too, as both Q_OBJECT classes are declared in
// this .cpp.
QTEST_MAIN(TestScreenRequest)
#include "tst_screenrequest.moc"
