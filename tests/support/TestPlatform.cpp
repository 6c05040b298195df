/*
 * Assembles a Platform from fake services that are all given the same call log. The constructors
 * end in build(), which completes the settings first, then creates the fakes and hands their
 * ownership to the platform, while raw pointers stay behind for the accessors. Tests can look at
 * the shared log or at a single fake, and clearCalls() resets both.
 */
#include "support/TestPlatform.h"

#include "platform/Platform.h"
#include "support/FakeDialogs.h"
#include "support/FakeGameServer.h"
#include "support/FakeNotifications.h"
#include "support/FakePush.h"
#include "support/FakeRatingPrompt.h"
#include "support/FakeShareSheet.h"
#include "support/FakeSocialNetwork.h"
#include "support/FakeSounds.h"
#include "support/FakeSystem.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>

TestPlatform::TestPlatform(const FakeGameServer &server, const QString &dataDir)
    : TestPlatform(server, Adjust(), dataDir)
{
}

TestPlatform::TestPlatform(const FakeGameServer &server, const Adjust &adjust, const QString &dataDir)
{
    // No client of the test's own: the null pointer goes into the platform's services as it is.
    build(server, adjust, dataDir, nullptr);
}

TestPlatform::TestPlatform(const FakeGameServer &server, const Adjust &adjust, std::unique_ptr<QNetworkAccessManager> network, const QString &dataDir)
{
    build(server, adjust, dataDir, std::move(network));
}

void TestPlatform::build(const FakeGameServer &server, const Adjust &adjust, const QString &dataDir, std::unique_ptr<QNetworkAccessManager> network)
{
    Settings settings = settingsFor(server.baseUrl());
    if (dataDir.isEmpty()) {
        _folder = std::make_unique<QTemporaryDir>();
        // qFatal ends the whole test process, so no test goes on without a folder for its stores.
        if (!_folder->isValid())
            qFatal("TestPlatform: no temporary folder for the stores: %s", qPrintable(_folder->errorString()));
        settings.dataDir = _folder->path();
    } else {
        settings.dataDir = dataDir;
    }
    // Runs after the defaults are set, so it can override any of them, the server addresses and
    // the data folder included. The shortest constructor passes an empty function, which is
    // skipped.
    if (adjust)
        adjust(settings);

    Platform::Services services;
    auto push = std::make_unique<FakePush>(&_log);
    auto social = std::make_unique<FakeSocialNetwork>(&_log);
    auto dialogs = std::make_unique<FakeDialogs>(&_log);
    auto rating = std::make_unique<FakeRatingPrompt>(&_log);
    auto notifications = std::make_unique<FakeNotifications>(&_log);
    auto share = std::make_unique<FakeShareSheet>(&_log);
    auto sounds = std::make_unique<FakeSounds>(&_log);
    auto system = std::make_unique<FakeSystem>(&_log);
    // The raw pointers must be taken before the moves below, which leave the unique_ptrs null.
    _push = push.get();
    _social = social.get();
    _dialogs = dialogs.get();
    _rating = rating.get();
    _notifications = notifications.get();
    _share = share.get();
    _sounds = sounds.get();
    _system = system.get();
    services.push = std::move(push);
    services.social = std::move(social);
    services.dialogs = std::move(dialogs);
    services.rating = std::move(rating);
    services.notifications = std::move(notifications);
    services.share = std::move(share);
    services.sounds = std::move(sounds);
    services.system = std::move(system);
    services.network = std::move(network);
    _platform = std::make_unique<Platform>(settings, std::move(services));
    // The fake server is on the loopback; a proxy from the environment must not come between.
    _platform->network().setProxy(QNetworkProxy::NoProxy);
}

// Defined here because Platform is incomplete in the header. `_platform` is declared last and so
// destroyed first, while the log and the temporary folder still exist.
TestPlatform::~TestPlatform() = default;

Settings TestPlatform::settingsFor(const QUrl &serverUrl)
{
    Settings settings = Settings::fromBuild();
    settings.gameServerUrl = serverUrl;
    settings.wordServerUrl = serverUrl;
    settings.windowSize = QSize(540, 960);
    return settings;
}

const Settings &TestPlatform::settings() const
{
    return _platform->settings();
}

QString TestPlatform::dataDir() const
{
    return _platform->settings().storeFolder();
}

QList<FakeRecorder *> TestPlatform::fakes() const
{
    // A new fake has to be listed here too, or service() cannot find it and clearCalls() passes it
    // over.
    return {_push, _social, _dialogs, _rating, _notifications, _share, _sounds, _system};
}

FakeRecorder *TestPlatform::service(const QString &name) const
{
    for (FakeRecorder *fake : fakes()) {
        if (fake->service() == name)
            return fake;
    }
    return nullptr;
}

void TestPlatform::clearCalls()
{
    _log.clear();
    for (FakeRecorder *fake : fakes())
        fake->clearCalls();
}
