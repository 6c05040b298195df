#pragma once

#include <QObject>
#include <QString>

// The system's share sheet with a subject and a text.
class ShareSheet : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShareSheet)

public:
    using QObject::QObject;
    virtual bool isAvailable() const = 0;
    virtual void share(const QString &subject, const QString &text) = 0;
};
