#include "kit/ClipBitmap.h"
#include "kit/FullScreenPanel.h"
#include "kit/Screen.h"
#include "kit/ServerRequest.h"
#include "kit/Stage.h"
#include "support/AnimationClock.h"
#include "support/FakeGameServer.h"
#include "support/FakeSounds.h"
#include "support/ScreenDriver.h"
#include "support/Screenshot.h"
#include "support/TestPlatform.h"
#include "views/QuibboHomeView.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QTcpServer>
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
    void aTransportFailureShowsTheConnectionError_data();
    void aTransportFailureShowsTheConnectionError();
    void aRefusedAddressShowsTheConnectionErrorAtOnce();
    void whatArrivesForALeftScreenIsDropped_data();
    void whatArrivesForALeftScreenIsDropped();

private:
    // The home view on a test platform, shown, with a fresh probe screen on its stage.
    ProbeScreen *showProbe(const TestPlatform::Adjust &adjust = {});
    ClipBitmap *addButton(ProbeScreen *screen);

    std::unique_ptr<FakeGameServer> _server;
    std::unique_ptr<AnimationClock> _clock;
    std::unique_ptr<TestPlatform> _test;
    std::unique_ptr<QuibboHomeView> _view;
    std::unique_ptr<ScreenDriver> _driver;
    int _buttonTaps = 0;
};

namespace {
const QString script = QStringLiteral("probe.php");
const QByteArray replyBody = QByteArrayLiteral(R"({"probe":[{"success":"true","request":"probe"}]})");

int panelCount(QGraphicsScene *scene)
{
    int count = 0;
    for (QGraphicsItem *item : scene->items()) {
        if (dynamic_cast<FullScreenPanel *>(item) && item->isVisible())
            ++count;
    }
    return count;
}

bool topmostIsPanel(QGraphicsScene *scene, const QPointF &point)
{
    const QList<QGraphicsItem *> items = scene->items(point, Qt::IntersectsItemShape, Qt::DescendingOrder);
    return !items.isEmpty() && dynamic_cast<FullScreenPanel *>(items.constFirst());
}

}

void TestScreenRequest::init()
{
    _server = std::make_unique<FakeGameServer>(Settings::fromBuild().cipherKey);
    QVERIFY(_server->listen());
    _clock = std::make_unique<AnimationClock>();
    _clock->install();
    _buttonTaps = 0;
}

void TestScreenRequest::cleanup()
{
    _driver.reset();
    _view.reset();
    _test.reset();
    _clock.reset();
    _server.reset();
}

ProbeScreen *TestScreenRequest::showProbe(const TestPlatform::Adjust &adjust)
{
    _test = std::make_unique<TestPlatform>(*_server, adjust);
    _view = std::make_unique<QuibboHomeView>(_test->platform());
    _driver = std::make_unique<ScreenDriver>(*_view);
    if (!_driver->show())
        return nullptr;
    auto *screen = new ProbeScreen;
    _view->stage()->showScreen(screen);
    return screen->isBuilt() ? screen : nullptr;
}

ClipBitmap *TestScreenRequest::addButton(ProbeScreen *screen)
{
    const qreal s = screen->metrics().s;
    return screen->addControl(screen->clip(QStringLiteral("backToMenuMC")), 320, 400 * s, 1200 * s, [this] { ++_buttonTaps; });
}

void TestScreenRequest::theLoadingOverlayBlocksTheScreenUntilTheReply()
{
    // Long enough that the overlay's whole drop is stepped through before the reply, however
    // busy the machine.
    _server->reply(script, Answer::json(replyBody, 2000));
    ProbeScreen *screen = showProbe();
    QVERIFY(screen);
    ClipBitmap *button = addButton(screen);
    QVERIFY(_driver->tap(button));
    QCOMPARE(_buttonTaps, 1);

    int handled = 0;
    bool loadingGoneInHandler = false;
    QByteArray handledBody;
    ServerRequest *request = screen->gameRequest(script);
    request->addField(QStringLiteral("username"), QStringLiteral("pepe"));
    screen->send(request, [&](const QByteArray &body) {
        ++handled;
        handledBody = body;
        loadingGoneInHandler = !_driver->find(QStringLiteral("LoadingReq")) && !screen->hasOverlay() && panelCount(_view->scene()) == 0;
    });

    QVERIFY(_driver->shows(QStringLiteral("LoadingReq")));
    QVERIFY(screen->hasOverlay());
    QCOMPARE(panelCount(_view->scene()), 1);
    const QPointF buttonCentre = button->mapToScene(button->boundingRect().center());
    QVERIFY(topmostIsPanel(_view->scene(), buttonCentre));
    QVERIFY(_driver->tap(button));
    QCOMPARE(_buttonTaps, 1);
    _clock->advance(900);
    Screenshot::save(_view.get(), QStringLiteral("screenrequest/loading"));
    QVERIFY(_server->waitForRequest(script));
    QCOMPARE(handled, 0);

    QTRY_COMPARE(handled, 1);
    QCOMPARE(handledBody, replyBody);
    QVERIFY(loadingGoneInHandler);
    QVERIFY(!_driver->shows(QStringLiteral("SendenError")));
    QVERIFY(_driver->tap(button));
    QCOMPARE(_buttonTaps, 2);
    QTest::qWait(50);
    QCOMPARE(handled, 1);
    QCOMPARE(_server->requestCount(script), 1);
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
    const quint16 deadPort = listening ? 0 : FakeGameServer::closedPort();
    _server->reply(script, Answer::drop());
    ProbeScreen *screen = showProbe([deadPort](Settings &settings) {
        if (deadPort)
            settings.gameServerUrl = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(deadPort));
    });
    QVERIFY(screen);
    ClipBitmap *button = addButton(screen);

    int handled = 0;
    screen->send(screen->gameRequest(script), [&handled](const QByteArray &) { ++handled; });
    QVERIFY(_driver->shows(QStringLiteral("LoadingReq")));
    QTRY_VERIFY_WITH_TIMEOUT(_driver->find(QStringLiteral("SendenError")), 5000);
    QVERIFY(!_driver->find(QStringLiteral("LoadingReq")));
    QVERIFY(_driver->find(QStringLiteral("exitBtn")));
    QCOMPARE(panelCount(_view->scene()), 1);
    QCOMPARE(handled, 0);
    _clock->advance(1300);
    QVERIFY(_driver->shows(QStringLiteral("SendenError")));
    Screenshot::save(_view.get(), QStringLiteral("screenrequest/connection error ") + QString::fromLatin1(QTest::currentDataTag()));
    // The screen under the overlay takes no tap.
    QVERIFY(_driver->tap(button));
    QCOMPARE(_buttonTaps, 0);

    _test->sounds()->clearPlays();
    QVERIFY(_driver->tap(QStringLiteral("exitBtn")));
    QCOMPARE(_test->sounds()->playCount(QStringLiteral("click")), 1);
    QVERIFY(!_driver->find(QStringLiteral("SendenError")));
    QVERIFY(!_driver->find(QStringLiteral("exitBtn")));
    QVERIFY(!screen->hasOverlay());
    QCOMPARE(panelCount(_view->scene()), 0);
    QVERIFY(_driver->tap(button));
    QCOMPARE(_buttonTaps, 1);
    QCOMPARE(handled, 0);
}

void TestScreenRequest::aRefusedAddressShowsTheConnectionErrorAtOnce()
{
    const QUrl refused(QStringLiteral("ftp://127.0.0.1:%1").arg(_server->port()));
    ProbeScreen *screen = showProbe([refused](Settings &settings) { settings.gameServerUrl = refused; });
    QVERIFY(screen);

    int handled = 0;
    QPointer<ServerRequest> request = screen->gameRequest(script);
    screen->send(request, [&handled](const QByteArray &) { ++handled; });
    // Before the event loop has run once.
    QVERIFY(_driver->find(QStringLiteral("SendenError")));
    QVERIFY(_driver->find(QStringLiteral("exitBtn")));
    QVERIFY(!_driver->find(QStringLiteral("LoadingReq")));
    QCOMPARE(panelCount(_view->scene()), 1);

    QTRY_VERIFY(request.isNull());
    QVERIFY(_driver->tap(QStringLiteral("exitBtn")));
    QVERIFY(!screen->hasOverlay());
    QVERIFY(!_driver->find(QStringLiteral("SendenError")));
    QCOMPARE(handled, 0);
    QCOMPARE(_server->requests().size(), 0);
}

void TestScreenRequest::whatArrivesForALeftScreenIsDropped_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("reply") << Answer::json(replyBody, 150);
    QTest::newRow("html error page") << Answer::html(150);
    QTest::newRow("dropped connection") << Answer::drop(150);
}

void TestScreenRequest::whatArrivesForALeftScreenIsDropped()
{
    QFETCH(Answer, answer);
    _server->reply(script, answer);
    QPointer<ProbeScreen> screen = showProbe();
    QVERIFY(screen);

    int handled = 0;
    QPointer<ServerRequest> request = screen->gameRequest(script);
    screen->send(request, [&handled](const QByteArray &) { ++handled; });
    QVERIFY(_server->waitForRequest(script));
    auto *next = new ProbeScreen;
    _view->stage()->showScreen(next);
    QCOMPARE(_view->stage()->currentScreen(), next);
    QVERIFY(screen->isLeft());

    QTRY_VERIFY_WITH_TIMEOUT(request.isNull(), 5000);
    QTRY_VERIFY(screen.isNull());
    QTest::qWait(50);
    QCOMPARE(handled, 0);
    QVERIFY(!next->hasOverlay());
    QCOMPARE(panelCount(_view->scene()), 0);
    QVERIFY(!_driver->find(QStringLiteral("LoadingReq")));
    QVERIFY(!_driver->find(QStringLiteral("SendenError")));
}

QTEST_MAIN(TestScreenRequest)
#include "tst_screenrequest.moc"
