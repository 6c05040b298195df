#pragma once

#include "platform/PushService.h"
#include "support/FakeRecorder.h"

// Push messaging as the test plays it: registrations and messages arrive when the test says.
class FakePush final : public PushService, public FakeRecorder
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakePush)

public:
    explicit FakePush(CallLog *log = nullptr, QObject *parent = nullptr);

    bool setUp() override;
    bool registerWithSender(const QString &senderId) override;

    // The sender id of the latest registration; empty before any.
    const QString &senderId() const { return _senderId; }

    void deliverRegistration(const QString &registrationId);
    void deliverUnregistration();
    void deliverMessage(const QString &payload);
    void deliverError(const QString &message);

private:
    QString _senderId;
};
