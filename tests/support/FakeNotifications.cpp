/*
 * Records the app's calls and emits a notification signal as soon as the test asks for it. A clear
 * is counted only once record lets it through, so calls() can hold more clears than clearCount()
 * tells.
 */
#include "support/FakeNotifications.h"

FakeNotifications::FakeNotifications(CallLog *log, QObject *parent)
    : LocalNotifications(parent)
    , FakeRecorder(QStringLiteral("notifications"), log)
{
}

bool FakeNotifications::setUp()
{
    return record(QStringLiteral("setUp"));
}

bool FakeNotifications::clearAll()
{
    if (!record(QStringLiteral("clearAll")))
        return false;
    ++_clearCount;
    return true;
}

void FakeNotifications::showNotification()
{
    Q_EMIT notificationShown();
}

void FakeNotifications::selectNotification()
{
    Q_EMIT notificationSelected();
}
