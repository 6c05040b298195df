#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Native alert dialogs opened with an id. A button reports its index as text ("0" the cancel
// button, "1" the first further button); a dialog cancelled another way reports its id alone.
class DialogService : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogService)

public:
    using QObject::QObject;
    virtual bool isAvailable() const = 0;
    // Each reports false when the service cannot do it.
    virtual bool setUp() = 0;
    virtual bool show(const QString &id, const QString &title, const QString &message, const QString &cancelLabel, const QStringList &otherLabels) = 0;
    virtual bool close(const QString &id) = 0;

Q_SIGNALS:
    void closedByButton(const QString &id, const QString &buttonIndex);
    void cancelled(const QString &id);
};
