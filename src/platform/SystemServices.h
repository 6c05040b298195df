#pragma once

#include <QObject>
#include <QUrl>

// The app's place on the device: activation, closing, and opening addresses in the browser.
class SystemServices : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SystemServices)

public:
    using QObject::QObject;
    virtual void openUrl(const QUrl &url) = 0;
    virtual void quit() = 0;

Q_SIGNALS:
    void activated();
    void deactivated();
};
