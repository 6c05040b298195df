/*
 * Records each request to open a URL or quit and keeps it for the test, while activate() and
 * deactivate() emit the matching signals.
 */
#include "support/FakeSystem.h"

FakeSystem::FakeSystem(CallLog *log, QObject *parent)
    : SystemServices(parent)
    , FakeRecorder(QStringLiteral("system"), log)
{
}

void FakeSystem::openUrl(const QUrl &url)
{
    record(QStringLiteral("openUrl"), {url.toString(QUrl::FullyEncoded)});
    _openedUrls.append(url);
}

void FakeSystem::quit()
{
    record(QStringLiteral("quit"));
    _quitCalled = true;
}

void FakeSystem::activate()
{
    Q_EMIT activated();
}

void FakeSystem::deactivate()
{
    Q_EMIT deactivated();
}
