/*
 * Starts Quibbo on fake platform services and checks the log of calls they record, which is
 * compared as an ordered list of strings. Most tests follow one path: build a TestPlatform on the
 * shared fake server, arrange support or failures, construct Quibbo, call initialize(), then
 * deliver events and look again. Support and set-up failures have to be arranged before
 * initialize(), because the services are called there and not in the constructor. The list from
 * fullSetUp() is the reference for both the order test and the failure test. Other tests follow
 * the registration id to the disk and count how often notifications are cleared.
 */
#include "app/Quibbo.h"
#include "kit/Stage.h"
#include "login/Register.h"
#include "platform/LocalStore.h"
#include "platform/Platform.h"
#include "support/FakeGameServer.h"
#include "support/FakeNotifications.h"
#include "support/FakePush.h"
#include "support/FakeRatingPrompt.h"
#include "support/FakeRecorder.h"
#include "support/FakeSocialNetwork.h"
#include "support/FakeSystem.h"
#include "support/TestPlatform.h"
#include "views/QuibboHomeView.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The app's start: the platform services in their order, each block passing over its own
// failure, the push registration id kept on the device, and notifications cleared.
class TestStartup final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void servicesAreSetUpInOrderBeforeTheHomeView_data();
    void servicesAreSetUpInOrderBeforeTheHomeView();
    void aFailureEndsOnlyTheRestOfItsOwnBlock_data();
    void aFailureEndsOnlyTheRestOfItsOwnBlock();
    void initializingTwiceSetsUpOnce();
    void eachRegistrationIsStoredAndFlushed();
    void pushMessagesChangeNothingAtAppLevel_data();
    void pushMessagesChangeNothingAtAppLevel();
    void deactivationAndSelectionClearTheNotifications_data();
    void deactivationAndSelectionClearTheNotifications();
    void aFailingClearIsPassedOver();

private:
    // Made anew in init() and dropped in cleanup(), so requests counted in one test do not reach
    // the next. The TestPlatform objects hold on to it by reference; they are locals of the test
    // functions and are gone before cleanup() runs.
    std::unique_ptr<FakeGameServer> _server;
};

namespace {
struct Step
{
    // The unit of failure: once a call fails, the later steps with the same block name are
    // expected to be missing.
    QString block;
    // The log entry in the form service.method, followed by a colon and the arguments when there
    // are any. Several arguments are joined by a bar, as in "rating.setLabels:Si|Nunca|No".
    QString call;
};

// The whole set-up on a platform that supports everything, each call with its block.
QList<Step> fullSetUp(const Settings &settings)
{
    // Both order and text count, since the list is compared entry by entry with the log. The
    // failure test also uses the position in this list as its row data, so a new step gets its own
    // failure row without further work.
    return {
        {QStringLiteral("push"), QStringLiteral("push.setUp")},
        {QStringLiteral("push"), QStringLiteral("push.registerWithSender:") + settings.pushSenderId},
        {QStringLiteral("social"), QStringLiteral("social.initialize:") + settings.socialAppId},
        {QStringLiteral("dialogs"), QStringLiteral("dialogs.setUp")},
        {QStringLiteral("rating"), QStringLiteral("rating.setUp")},
        {QStringLiteral("rating"), QStringLiteral("rating.setLaunchesUntilPrompt:3")},
        {QStringLiteral("rating"), QStringLiteral("rating.setSignificantEventsUntilPrompt:4")},
        {QStringLiteral("rating"), QStringLiteral("rating.setDaysBeforeReminding:1")},
        {QStringLiteral("rating"), QStringLiteral("rating.setStore:Android|") + settings.storeId},
        {QStringLiteral("rating"), QStringLiteral("rating.setDebugMode:false")},
        {QStringLiteral("rating"), QStringLiteral("rating.setTitle:Tu evaluación")},
        {QStringLiteral("rating"), QStringLiteral("rating.setMessage:Daríamos saltitos de alegría si nos dieras una evaluación.")},
        {QStringLiteral("rating"), QStringLiteral("rating.setLabels:Si|Nunca|No")},
        {QStringLiteral("rating"), QStringLiteral("rating.applicationLaunched")},
        {QStringLiteral("notifications"), QStringLiteral("notifications.setUp")},
    };
}

QStringList callsOf(const QList<Step> &steps)
{
    QStringList calls;
    for (const Step &step : steps)
        calls.append(step.call);
    return calls;
}

// The platform calls of the set-up: the sounds the first screen loads belong to the screen.
QStringList setUpCalls(const QStringList &log)
{
    QStringList calls;
    for (const QString &entry : log) {
        // Only entries of the sounds service are dropped; an unexpected call to another service
        // stays in the list and makes the comparison fail.
        if (!entry.startsWith(QLatin1String("sounds.")))
            calls.append(entry);
    }
    return calls;
}

// Every file of the data folder with its content.
QHash<QString, QByteArray> folderContents(const QString &path)
{
    QHash<QString, QByteArray> contents;
    const QDir folder(path);
    // Hidden files are included so that a dot file written by the app would show up too.
    // Subfolders are not entered, and a file that cannot be opened is left out of the result.
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            contents.insert(name, file.readAll());
    }
    return contents;
}
}

void TestStartup::init()
{
    // The fake server gets the cipher key of the build's own settings.
    _server = std::make_unique<FakeGameServer>(Settings::fromBuild().cipherKey);
    // When this check fails, Qt Test does not run the test function, so no test works against a
    // server that is not listening.
    QVERIFY(_server->listen());
}

void TestStartup::cleanup()
{
    _server.reset();
}

void TestStartup::servicesAreSetUpInOrderBeforeTheHomeView_data()
{
    QTest::addColumn<bool>("social");
    QTest::addColumn<bool>("notifications");
    QTest::newRow("everything supported") << true << true;
    QTest::newRow("no social network") << false << true;
    QTest::newRow("no local notifications") << true << false;
    QTest::newRow("neither") << false << false;
}

void TestStartup::servicesAreSetUpInOrderBeforeTheHomeView()
{
    QFETCH(bool, social);
    QFETCH(bool, notifications);
    TestPlatform test(*_server);
    test.social()->setSupported(social);
    test.notifications()->setSupported(notifications);
    // With an empty id the later comparisons would prove little: an unset social id, for example,
    // would look the same as one passed on correctly.
    QVERIFY(!test.settings().pushSenderId.isEmpty());
    QVERIFY(!test.settings().socialAppId.isEmpty());
    QVERIFY(!test.settings().storeId.isEmpty());

    QList<Step> expected = fullSetUp(test.settings());
    // An unsupported service loses its whole block, set-up call included. With neither service
    // supported, 13 of the 15 steps remain.
    expected.removeIf([&](const Step &step) {
        return (!social && step.block == QLatin1String("social")) || (!notifications && step.block == QLatin1String("notifications"));
    });

    Quibbo quibbo(test.platform());
    QCOMPARE(quibbo.homeView(), nullptr);
    // Constructing the app must not touch a service or build the view; both wait for initialize().
    QVERIFY(test.calls().isEmpty());
    quibbo.initialize();

    QCOMPARE(setUpCalls(test.calls()), callsOf(expected));
    QCOMPARE(test.push()->senderId(), test.settings().pushSenderId);
    // An unsupported network must not be given the id at all, so the fake still holds an empty
    // one.
    QCOMPARE(test.social()->applicationId(), social ? test.settings().socialAppId : QString());
    // The home view comes after the services: its first screen, placed once its first frame
    // is painted, is the first to load a sound.
    QVERIFY(quibbo.homeView());
    // Painting needs the event loop, so this is polled instead of checked once.
    QTRY_VERIFY(quibbo.homeView()->isStanding());
    QVERIFY(qobject_cast<Register *>(quibbo.homeView()->stage()->currentScreen()));
    // This time the log is not filtered: the first entries must be exactly the service calls, so a
    // sound loaded before or between them would fail here.
    QCOMPARE(test.calls().mid(0, expected.size()), callsOf(expected));
}

void TestStartup::aFailureEndsOnlyTheRestOfItsOwnBlock_data()
{
    QTest::addColumn<int>("failing");
    // The settings only serve to build the row names, which end before the colon, so an empty
    // server address is enough. "push.registerWithSender:" plus its id becomes the row
    // "push.registerWithSender".
    const QList<Step> steps = fullSetUp(TestPlatform::settingsFor(QUrl()));
    for (int i = 0; i < steps.size(); ++i)
        QTest::newRow(qPrintable(steps.at(i).call.section(QLatin1Char(':'), 0, 0))) << i;
}

void TestStartup::aFailureEndsOnlyTheRestOfItsOwnBlock()
{
    QFETCH(int, failing);
    TestPlatform test(*_server);
    const QList<Step> steps = fullSetUp(test.settings());
    const Step &failed = steps.at(failing);
    const QString service = failed.call.section(QLatin1Char('.'), 0, 0);
    // Takes the part after the first dot and cuts it at the first colon:
    // "rating.setLabels:Si|Nunca|No" gives the service "rating" and the method "setLabels". Dots
    // inside the arguments do no harm, because they come after the colon.
    const QString method = failed.call.section(QLatin1Char('.'), 1).section(QLatin1Char(':'), 0, 0);
    FakeRecorder *fake = test.service(service);
    QVERIFY(fake);
    fake->failOn(method);

    // The failing call is made; the calls after it in its block are not; every other block runs.
    QList<Step> expected;
    for (int i = 0; i < steps.size(); ++i) {
        // Example: failing is 6, rating.setSignificantEventsUntilPrompt. Steps 0 to 6 are kept, 7
        // to 13 belong to the same block and drop out, and 14, the notifications, is kept, which
        // leaves eight calls. When the last step of a block fails, nothing drops out.
        if (i <= failing || steps.at(i).block != failed.block)
            expected.append(steps.at(i));
    }

    Quibbo quibbo(test.platform());
    QVERIFY_THROWS_NO_EXCEPTION(quibbo.initialize());
    QCOMPARE(setUpCalls(test.calls()), callsOf(expected));
    QVERIFY(quibbo.homeView());
    QTRY_VERIFY(quibbo.homeView()->stage()->currentScreen());
}

void TestStartup::initializingTwiceSetsUpOnce()
{
    TestPlatform test(*_server);
    Quibbo quibbo(test.platform());
    quibbo.initialize();
    QuibboHomeView *view = quibbo.homeView();
    const QStringList calls = test.calls();
    quibbo.initialize();
    QCOMPARE(quibbo.homeView(), view);
    // The unfiltered log is compared, so the second call may not even load a sound again.
    QCOMPARE(test.calls(), calls);
    QCOMPARE(test.push()->callCount(QStringLiteral("registerWithSender")), 1);
    QCOMPARE(test.rating()->callCount(QStringLiteral("applicationLaunched")), 1);
}

void TestStartup::eachRegistrationIsStoredAndFlushed()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Opens a new store on each call, so the answer comes from the files in the folder and not
    // from a value the running app keeps in memory. An id that was set but not yet written would
    // be missed here.
    const auto storedOnDevice = [&folder] { return LocalStore(folder.path(), QStringLiteral("regID")).field(QStringLiteral("regID")); };
    {
        // The inner scope ends the first run: the app goes first, then its platform, before the
        // second start opens the same folder.
        TestPlatform test(*_server, folder.path());
        Quibbo quibbo(test.platform());
        quibbo.initialize();
        QVERIFY(!storedOnDevice().has_value());
        // Without a stored id the device goes by this fixed value until the first registration
        // arrives.
        QCOMPARE(test.platform().deviceId(), QStringLiteral("a"));

        test.push()->deliverRegistration(QStringLiteral("APA91b-first"));
        QCOMPARE(storedOnDevice(), std::optional<QString>(QStringLiteral("APA91b-first")));
        QCOMPARE(test.platform().deviceId(), QStringLiteral("APA91b-first"));
        test.push()->deliverRegistration(QStringLiteral("APA91b-second"));
        QCOMPARE(storedOnDevice(), std::optional<QString>(QStringLiteral("APA91b-second")));
        // Unregistration and errors leave the id alone.
        test.push()->deliverUnregistration();
        test.push()->deliverError(QStringLiteral("SERVICE_NOT_AVAILABLE"));
        QCOMPARE(storedOnDevice(), std::optional<QString>(QStringLiteral("APA91b-second")));
    }
    // The next start sends the stored id until its own registration succeeds.
    TestPlatform test(*_server, folder.path());
    Quibbo quibbo(test.platform());
    quibbo.initialize();
    // Checked before any registration is delivered in this run, so the id can only come from the
    // folder.
    QCOMPARE(test.platform().deviceId(), QStringLiteral("APA91b-second"));
    test.push()->deliverRegistration(QStringLiteral("APA91b-third"));
    QCOMPARE(storedOnDevice(), std::optional<QString>(QStringLiteral("APA91b-third")));
    QCOMPARE(test.platform().deviceId(), QStringLiteral("APA91b-third"));
}

void TestStartup::pushMessagesChangeNothingAtAppLevel_data()
{
    QTest::addColumn<QString>("payload");
    QTest::newRow("empty") << QString();
    QTest::newRow("not JSON") << QStringLiteral("gegner=ana");
    QTest::newRow("torn JSON") << QStringLiteral("{\"gegner\":\"an");
    QTest::newRow("JSON") << QStringLiteral("{\"gegner\":\"ana\"}");
}

void TestStartup::pushMessagesChangeNothingAtAppLevel()
{
    QFETCH(QString, payload);
    TestPlatform test(*_server);
    Quibbo quibbo(test.platform());
    quibbo.initialize();
    // Waiting for the first screen to stand lets its sounds enter the log before the snapshots are
    // taken; otherwise they could be mistaken for an effect of the message.
    QTRY_VERIFY(quibbo.homeView()->isStanding());
    test.push()->deliverRegistration(QStringLiteral("APA91b-kept"));
    Screen *shown = quibbo.homeView()->stage()->currentScreen();
    const QHash<QString, QByteArray> files = folderContents(test.dataDir());
    const QStringList calls = test.calls();

    QVERIFY_THROWS_NO_EXCEPTION(test.push()->deliverMessage(payload));
    // Gives the event loop time, so that a reaction queued for later would also be seen by the
    // checks below.
    QTest::qWait(20);
    QCOMPARE(quibbo.homeView()->stage()->currentScreen(), shown);
    QCOMPARE(folderContents(test.dataDir()), files);
    QCOMPARE(test.calls(), calls);
    QCOMPARE(test.platform().deviceId(), QStringLiteral("APA91b-kept"));
    // Covers the whole test: neither the start, nor the registration, nor the message has sent a
    // request to the game server.
    QCOMPARE(_server->requests().size(), 0);
}

void TestStartup::deactivationAndSelectionClearTheNotifications_data()
{
    QTest::addColumn<bool>("supported");
    QTest::addColumn<bool>("setUpFails");
    // The number of clears one deactivation or one selection must cause; the totals below are
    // multiples of it.
    QTest::addColumn<int>("clearsPerEvent");
    QTest::newRow("supported") << true << false << 1;
    // The app runs on without the service: there is nothing of its own to clear.
    QTest::newRow("unsupported") << false << false << 0;
    QTest::newRow("set-up failed") << true << true << 0;
}

void TestStartup::deactivationAndSelectionClearTheNotifications()
{
    QFETCH(bool, supported);
    QFETCH(bool, setUpFails);
    QFETCH(int, clearsPerEvent);
    TestPlatform test(*_server);
    test.notifications()->setSupported(supported);
    if (setUpFails)
        test.notifications()->failOn(QStringLiteral("setUp"));
    Quibbo quibbo(test.platform());
    quibbo.initialize();
    Screen *shown = quibbo.homeView()->stage()->currentScreen();
    QCOMPARE(test.notifications()->clearCount(), 0);

    QVERIFY_THROWS_NO_EXCEPTION(test.system()->deactivate());
    QCOMPARE(test.notifications()->clearCount(), clearsPerEvent);
    test.system()->activate();
    QVERIFY_THROWS_NO_EXCEPTION(test.system()->deactivate());
    // With one clear per event the count runs 1, 2, 3 over two deactivations and a selection.
    // Activating in between and showing a notification afterwards add nothing.
    QCOMPARE(test.notifications()->clearCount(), 2 * clearsPerEvent);
    QVERIFY_THROWS_NO_EXCEPTION(test.notifications()->selectNotification());
    QCOMPARE(test.notifications()->clearCount(), 3 * clearsPerEvent);
    test.notifications()->showNotification();
    QCOMPARE(test.notifications()->clearCount(), 3 * clearsPerEvent);
    // callCount also counts calls that fail, while clearCount does not. For the unsupported and
    // failed services this shows that clearing is not even attempted.
    QCOMPARE(test.notifications()->callCount(QStringLiteral("clearAll")), 3 * clearsPerEvent);
    // Nothing else is torn down or rebuilt.
    QCOMPARE(quibbo.homeView()->stage()->currentScreen(), shown);
}

void TestStartup::aFailingClearIsPassedOver()
{
    TestPlatform test(*_server);
    Quibbo quibbo(test.platform());
    quibbo.initialize();
    // Set after initialize(), so the service itself is set up and only the clearing fails.
    test.notifications()->failOn(QStringLiteral("clearAll"));
    QVERIFY_THROWS_NO_EXCEPTION(test.system()->deactivate());
    QVERIFY_THROWS_NO_EXCEPTION(test.notifications()->selectNotification());
    QCOMPARE(test.notifications()->callCount(QStringLiteral("clearAll")), 2);
    QCOMPARE(test.notifications()->clearCount(), 0);
    test.notifications()->stopFailing();
    // The two failures must not have switched clearing off: the next deactivation tries again and
    // succeeds.
    test.system()->deactivate();
    QCOMPARE(test.notifications()->clearCount(), 1);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
