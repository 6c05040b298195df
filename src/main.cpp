/*
 * Creates the application, the settings, the platform and the app object in that order, so each
 * outlives those built after it, then runs the event loop.
 */
#include "app/Quibbo.h"
#include "platform/Platform.h"

#include <QApplication>


int main(int argc, char *argv[])
{
    QApplication::setApplicationName(QStringLiteral("Quibbo"));
    QApplication::setOrganizationName(QString());
    QApplication application(argc, argv);
    const Settings settings = Settings::fromBuild();
    Platform platform(settings, desktopServices(settings));
    Quibbo quibbo(platform);
    quibbo.initialize();
    return application.exec();
}
