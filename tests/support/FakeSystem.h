#pragma once

#include "platform/SystemServices.h"
#include "support/FakeRecorder.h"

#include <QList>

// The app's place on the device: the test brings it to the foreground or sends it away, and
// reads what it opened in the browser and whether it asked to quit.
class FakeSystem final : public SystemServices, public FakeRecorder
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeSystem)

public:
    explicit FakeSystem(CallLog *log = nullptr, QObject *parent = nullptr);

    void openUrl(const QUrl &url) override;
    void quit() override;

    const QList<QUrl> &openedUrls() const { return _openedUrls; }
    bool quitCalled() const { return _quitCalled; }

    void activate();
    void deactivate();

private:
    QList<QUrl> _openedUrls;
    bool _quitCalled = false;
};
