#include "support/FakeNotifications.h"

FakeNotifications::FakeNotifications(CallLog *log, QObject *parent)
    : LocalNotifications(parent)
    , FakeRecorder(QStringLiteral("notifications"), log)
{
}

void FakeNotifications::setUp()
{
    record(QStringLiteral("setUp"));
}

void FakeNotifications::clearAll()
{
    record(QStringLiteral("clearAll"));
    ++_clearCount;
}

void FakeNotifications::showNotification()
{
    Q_EMIT notificationShown();
}

void FakeNotifications::selectNotification()
{
    Q_EMIT notificationSelected();
}
