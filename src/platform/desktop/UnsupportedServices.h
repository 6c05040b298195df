#pragma once

#include "platform/LocalNotifications.h"
#include "platform/PlatformFailure.h"
#include "platform/PushService.h"
#include "platform/ShareSheet.h"
#include "platform/SocialNetwork.h"

// The services a desktop has no counterpart for. They say so: unsupported, or a failure the
// app's guards pass over.
class NoPushService final : public PushService
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoPushService)

public:
    using PushService::PushService;
    void setUp() override { throw PlatformFailure("push messaging is not available on this platform"); }
    void registerWithSender(const QString &) override { throw PlatformFailure("push messaging is not available on this platform"); }
};

class NoSocialNetwork final : public SocialNetwork
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoSocialNetwork)

public:
    using SocialNetwork::SocialNetwork;
    bool isSupported() const override { return false; }
    void initialize(const QString &) override { throw PlatformFailure("no social network on this platform"); }
    bool isSignedIn() const override { return false; }
    void signIn(const QStringList &) override { throw PlatformFailure("no social network on this platform"); }
    void graphRequest(const QString &) override { throw PlatformFailure("no social network on this platform"); }
};

class NoLocalNotifications final : public LocalNotifications
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoLocalNotifications)

public:
    using LocalNotifications::LocalNotifications;
    bool isSupported() const override { return false; }
    void setUp() override { throw PlatformFailure("no local notifications on this platform"); }
    void clearAll() override { throw PlatformFailure("no local notifications on this platform"); }
};

class NoShareSheet final : public ShareSheet
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoShareSheet)

public:
    using ShareSheet::ShareSheet;
    bool isAvailable() const override { return false; }
    void share(const QString &, const QString &) override {}
};
