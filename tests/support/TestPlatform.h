#pragma once

#include "kit/Settings.h"
#include "support/CallLog.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class FakeDialogs;
class QNetworkAccessManager;
class FakeGameServer;
class FakeNotifications;
class FakePush;
class FakeRatingPrompt;
class FakeRecorder;
class FakeShareSheet;
class FakeSocialNetwork;
class FakeSounds;
class FakeSystem;
class Platform;

// The app's platform for one test: every service a fake, both servers the given fake server,
// the build's cipher key, a 540x960 screen and stores in a fresh folder of its own. Give a
// folder to open the stores another platform left there (the app "restarted"); the test then
// keeps that folder alive.
class TestPlatform final
{
    Q_DISABLE_COPY_MOVE(TestPlatform)

public:
    using Adjust = std::function<void(Settings &)>;

    explicit TestPlatform(const FakeGameServer &server, const QString &dataDir = QString());
    // `adjust` changes the test settings before the platform takes them (window size, timeout).
    TestPlatform(const FakeGameServer &server, const Adjust &adjust, const QString &dataDir = QString());
    // With an HTTP client of the test's own in place of Qt's (the benchmarks answer in process).
    TestPlatform(const FakeGameServer &server, const Adjust &adjust, std::unique_ptr<QNetworkAccessManager> network, const QString &dataDir = QString());
    ~TestPlatform();

    // The build's settings with both servers at `serverUrl` and the test screen size.
    static Settings settingsFor(const QUrl &serverUrl);

    Platform &platform() { return *_platform; }
    const Settings &settings() const;
    QString dataDir() const;

    FakePush *push() const { return _push; }
    FakeSocialNetwork *social() const { return _social; }
    FakeDialogs *dialogs() const { return _dialogs; }
    FakeRatingPrompt *rating() const { return _rating; }
    FakeNotifications *notifications() const { return _notifications; }
    FakeShareSheet *share() const { return _share; }
    FakeSounds *sounds() const { return _sounds; }
    FakeSystem *system() const { return _system; }
    // The fake of a service by its name in the call log ("push", "social", "dialogs",
    // "rating", "notifications", "share", "sounds", "system"); null for another name.
    FakeRecorder *service(const QString &name) const;

    // Every service's calls in order, as "<service>.<call>".
    const QStringList &calls() const { return _log.entries(); }
    void clearCalls();

private:
    void build(const FakeGameServer &server, const Adjust &adjust, const QString &dataDir, std::unique_ptr<QNetworkAccessManager> network);
    QList<FakeRecorder *> fakes() const;

    CallLog _log;
    std::unique_ptr<QTemporaryDir> _folder;
    FakePush *_push = nullptr;
    FakeSocialNetwork *_social = nullptr;
    FakeDialogs *_dialogs = nullptr;
    FakeRatingPrompt *_rating = nullptr;
    FakeNotifications *_notifications = nullptr;
    FakeShareSheet *_share = nullptr;
    FakeSounds *_sounds = nullptr;
    FakeSystem *_system = nullptr;
    std::unique_ptr<Platform> _platform;
};
