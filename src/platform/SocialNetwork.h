#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

// The social network's sign-in and graph requests. The desktop has none: isSupported() is false.
class SocialNetwork : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SocialNetwork)

public:
    enum class SignInResult { SignedIn, Cancelled, Failed };
    Q_ENUM(SignInResult)

    using QObject::QObject;
    virtual bool isSupported() const = 0;
    // Each reports false when the service cannot do it.
    virtual bool initialize(const QString &applicationId) = 0;
    virtual bool isSignedIn() const = 0;
    virtual bool signIn(const QStringList &permissions) = 0;
    virtual bool graphRequest(const QString &path) = 0;

Q_SIGNALS:
    void signInFinished(SocialNetwork::SignInResult result);
    // The response body of a graph path (JSON text as the network sends it).
    void graphResponse(const QString &path, const QByteArray &body);
    void graphFailed(const QString &path);
    // Anything else the network reports (session changes, warnings); the app takes no action.
    void reported(const QString &what);
};
