#include "support/FakePush.h"

FakePush::FakePush(CallLog *log, QObject *parent)
    : PushService(parent)
    , FakeRecorder(QStringLiteral("push"), log)
{
}

void FakePush::setUp()
{
    record(QStringLiteral("setUp"));
}

void FakePush::registerWithSender(const QString &senderId)
{
    record(QStringLiteral("registerWithSender"), {senderId});
    _senderId = senderId;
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
