#pragma once

#include "platform/LocalNotifications.h"
#include "support/FakeRecorder.h"

// The device's shown notifications: counts the clears, and shows or selects one when the test says.
class FakeNotifications final : public LocalNotifications, public FakeRecorder
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeNotifications)

public:
    explicit FakeNotifications(CallLog *log = nullptr, QObject *parent = nullptr);

    bool isSupported() const override { return supported(); }
    bool setUp() override;
    bool clearAll() override;

    // Clears that went through (a scripted failure does not count).
    int clearCount() const { return _clearCount; }

    void showNotification();
    void selectNotification();

private:
    int _clearCount = 0;
};
