/*
 * Stands in for four platform services by answering at once: every query and request returns
 * false, and sharing returns without effect. No work is started and no argument is kept, so a
 * caller has the whole answer in the return value.
 */
#pragma once

#include "platform/LocalNotifications.h"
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
    bool setUp() override { return false; }
    bool registerWithSender(const QString &) override { return false; }
};

class NoSocialNetwork final : public SocialNetwork
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoSocialNetwork)

public:
    using SocialNetwork::SocialNetwork;
    bool isSupported() const override { return false; }
    bool initialize(const QString &) override { return false; }
    bool isSignedIn() const override { return false; }
    // False here also means that no sign-in is under way, so there is no later result to wait for.
    bool signIn(const QStringList &) override { return false; }
    bool graphRequest(const QString &) override { return false; }
};

class NoLocalNotifications final : public LocalNotifications
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoLocalNotifications)

public:
    using LocalNotifications::LocalNotifications;
    bool isSupported() const override { return false; }
    bool setUp() override { return false; }
    bool clearAll() override { return false; }
};

class NoShareSheet final : public ShareSheet
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoShareSheet)

public:
    using ShareSheet::ShareSheet;
    // This is the only place a caller can learn that sharing does nothing, since share has no
    // return value.
    bool isAvailable() const override { return false; }
    void share(const QString &, const QString &) override {}
};
