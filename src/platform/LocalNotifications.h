#pragma once

#include <QObject>

// Notifications the app has shown on the device; the app only ever clears them.
class LocalNotifications : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LocalNotifications)

public:
    using QObject::QObject;
    virtual bool isSupported() const = 0;
    // Each reports false when the service cannot do it.
    virtual bool setUp() = 0;
    virtual bool clearAll() = 0;

Q_SIGNALS:
    void notificationShown();
    void notificationSelected();
};
