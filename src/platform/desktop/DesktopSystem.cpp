/*
 * Turns Qt's application states into activated and deactivated signals, and passes addresses and
 * quitting on to Qt.
 */
#include "platform/desktop/DesktopSystem.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>

DesktopSystem::DesktopSystem(QObject *parent)
    : SystemServices(parent)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        const bool active = state == Qt::ApplicationActive;
        // Only a change is reported: going from inactive to hidden emits nothing more, nor does a
        // first active state.
        if (active == _active)
            return;
        _active = active;
        if (active)
            Q_EMIT activated();
        else
            Q_EMIT deactivated();
    });
}

void DesktopSystem::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

void DesktopSystem::quit()
{
    QCoreApplication::quit();
}
