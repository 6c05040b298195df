/*
 * Offers each call to the recorder first; when record() returns false, the call returns false
 * before any state changes. An accepted call keeps its arguments for the test to read and posts
 * its scripted answer through a zero-delay timer, so the caller has returned before the signal
 * arrives.
 */
#include "support/FakeSocialNetwork.h"

#include <QTimer>

FakeSocialNetwork::FakeSocialNetwork(CallLog *log, QObject *parent)
    : SocialNetwork(parent)
    , FakeRecorder(QStringLiteral("social"), log)
{
}

bool FakeSocialNetwork::initialize(const QString &applicationId)
{
    if (!record(QStringLiteral("initialize"), {applicationId}))
        return false;
    _applicationId = applicationId;
    return true;
}

bool FakeSocialNetwork::signIn(const QStringList &permissions)
{
    if (!record(QStringLiteral("signIn"), {permissions.join(QLatin1Char(','))}))
        return false;
    _permissions = permissions;
    // The result is captured now, so scripting another before the timer fires changes only later
    // sign-ins.
    if (_signInResult)
        QTimer::singleShot(0, this, [this, result = *_signInResult] { finishSignIn(result); });
    return true;
}

bool FakeSocialNetwork::graphRequest(const QString &path)
{
    if (!record(QStringLiteral("graphRequest"), {path}))
        return false;
    _requestedPaths.append(path);
    // A path scripted neither way still returns true but gets no signal.
    if (_graphFailures.contains(path))
        QTimer::singleShot(0, this, [this, path] { Q_EMIT graphFailed(path); });
    else if (_graphBodies.contains(path))
        QTimer::singleShot(0, this, [this, path, body = _graphBodies.value(path)] { Q_EMIT graphResponse(path, body); });
    return true;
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
    // Set before the signal, so a slot that asks isSignedIn() already sees true.
    if (result == SignInResult::SignedIn)
        _signedIn = true;
    Q_EMIT signInFinished(result);
}
