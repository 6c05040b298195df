/*
 * Records set-up and registration, and passes the test's deliveries straight on as signals,
 * without asking whether the app has registered before.
 */
#include "support/FakePush.h"

FakePush::FakePush(CallLog *log, QObject *parent)
    : PushService(parent)
    , FakeRecorder(QStringLiteral("push"), log)
{
}

bool FakePush::setUp()
{
    return record(QStringLiteral("setUp"));
}

bool FakePush::registerWithSender(const QString &senderId)
{
    if (!record(QStringLiteral("registerWithSender"), {senderId}))
        return false;
    // Reached only when the call goes through, so a scripted failure leaves the earlier sender id
    // in place.
    _senderId = senderId;
    return true;
}

void FakePush::deliverRegistration(const QString &registrationId)
{
    Q_EMIT registered(registrationId);
}

void FakePush::deliverUnregistration()
{
    Q_EMIT unregistered();
}

void FakePush::deliverMessage(const QString &payload)
{
    Q_EMIT messageReceived(payload);
}

void FakePush::deliverError(const QString &message)
{
    Q_EMIT errorOccurred(message);
}
