#include "support/FakeSocialNetwork.h"

#include <QTimer>

FakeSocialNetwork::FakeSocialNetwork(CallLog *log, QObject *parent)
    : SocialNetwork(parent)
    , FakeRecorder(QStringLiteral("social"), log)
{
}

void FakeSocialNetwork::initialize(const QString &applicationId)
{
    record(QStringLiteral("initialize"), {applicationId});
    _applicationId = applicationId;
}

void FakeSocialNetwork::signIn(const QStringList &permissions)
{
    record(QStringLiteral("signIn"), {permissions.join(QLatin1Char(','))});
    _permissions = permissions;
    if (_signInResult)
        QTimer::singleShot(0, this, [this, result = *_signInResult] { finishSignIn(result); });
}

void FakeSocialNetwork::graphRequest(const QString &path)
{
    record(QStringLiteral("graphRequest"), {path});
    _requestedPaths.append(path);
    if (_graphFailures.contains(path))
        QTimer::singleShot(0, this, [this, path] { Q_EMIT graphFailed(path); });
    else if (_graphBodies.contains(path))
        QTimer::singleShot(0, this, [this, path, body = _graphBodies.value(path)] { Q_EMIT graphResponse(path, body); });
}

void FakeSocialNetwork::scriptGraph(const QString &path, const QByteArray &body)
{
    _graphFailures.remove(path);
    _graphBodies.insert(path, body);
}

void FakeSocialNetwork::scriptGraphFailure(const QString &path)
{
    _graphBodies.remove(path);
    _graphFailures.insert(path);
}

void FakeSocialNetwork::report(const QString &what)
{
    Q_EMIT reported(what);
}

void FakeSocialNetwork::finishSignIn(SocialNetwork::SignInResult result)
{
    if (result == SignInResult::SignedIn)
        _signedIn = true;
    Q_EMIT signInFinished(result);
}
