#pragma once

#include <QObject>
#include <QString>

// Push messaging: registration with a sender id, the registration id, messages with a JSON payload.
class PushService : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PushService)

public:
    using QObject::QObject;
    // Each reports false when the service cannot do it.
    virtual bool setUp() = 0;
    virtual bool registerWithSender(const QString &senderId) = 0;

Q_SIGNALS:
    void registered(const QString &registrationId);
    void unregistered();
    void messageReceived(const QString &payload);
    void errorOccurred(const QString &message);
};
