#pragma once

#include "platform/SystemServices.h"

// The desktop app's activation (window focus), closing and browser.
class DesktopSystem final : public SystemServices
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopSystem)

public:
    explicit DesktopSystem(QObject *parent = nullptr);
    void openUrl(const QUrl &url) override;
    void quit() override;

private:
    bool _active = true;
};
