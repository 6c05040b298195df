/*
 * Runs a chain of network answers as a small state machine. start() and startSignedIn() attach the
 * signal handlers and send the first request; each handler acts only when _waitingFor names its
 * step, then moves it on. A run ends in the final step or in fail(), which goes through abandon().
 * The handlers stay connected after a completed run and are detached only by abandon().
 */
#include "platform/FBFriendSync.h"

#include "platform/SocialNetwork.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// A graph answer is a list of profiles; a single profile object counts as a list of one.
QJsonArray profiles(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isArray())
        return document.array();
    if (document.isObject()) {
        const QJsonObject object = document.object();
        // {"data":[{"id":"7"}]} gives the inner list, while {"id":"7"} has no such array and is
        // wrapped as a list of one.
        if (object.value(QStringLiteral("data")).isArray())
            return object.value(QStringLiteral("data")).toArray();
        return QJsonArray{object};
    }
    // A body that is not JSON ends up here too: for "me" the empty list fails the run, for
    // "me/friends" it means no friends and the final step still runs.
    return {};
}

QString idText(const QJsonValue &id)
{
    if (id.isString())
        return id.toString();
    // Going through qint64 keeps all digits: 1234567890 stays "1234567890", where formatting the
    // double directly would give "1.23457e+09".
    if (id.isDouble())
        return QString::number(qint64(id.toDouble()));
    return QString();
}
}

FBFriendSync::FBFriendSync(SocialNetwork &social, QObject *parent)
    : QObject(parent)
    , _social(social)
{
}

bool FBFriendSync::start(FinalStep finalStep)
{
    if (!_social.isSupported())
        return false;
    _finalStep = std::move(finalStep);
    // Listeners left from an earlier startSignedIn() must not hear of this run.
    _listeners = {};
    attach();
    if (!_social.isSignedIn()) {
        // Set before the call, so that an answer emitted from inside signIn() is already expected.
        _waitingFor = Waiting::SignIn;
        if (!_social.signIn({QStringLiteral("email")}))
            fail();
        return true;
    }
    requestMe();
    return true;
}

bool FBFriendSync::startSignedIn(FinalStep finalStep, Listeners listeners)
{
    if (!_social.isSupported())
        return false;
    _finalStep = std::move(finalStep);
    _listeners = std::move(listeners);
    attach();
    requestMe();
    return true;
}

void FBFriendSync::abandon()
{
    _waitingFor = Waiting::Nothing;
    _finalStep = nullptr;
    _listeners = {};
    detach();
}

void FBFriendSync::fail()
{
    // Copied first because abandon() clears the listeners; called last, so the listener finds the
    // run ended and may start another.
    const std::function<void()> failed = _listeners.failed;
    abandon();
    if (failed)
        failed();
}

QString FBFriendSync::friendsJson(const QStringList &friendIds)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(friendIds)).toJson(QJsonDocument::Compact));
}

void FBFriendSync::attach()
{
    // Attached once however often the chain is started, so no answer runs a handler twice.
    if (!_connections.isEmpty())
        return;
    // The header only forward-declares SocialNetwork and cannot name its nested enum, hence the
    // int parameter and this lambda.
    _connections.append(connect(&_social, &SocialNetwork::signInFinished, this, [this](SocialNetwork::SignInResult result) { onSignInFinished(int(result)); }));
    _connections.append(connect(&_social, &SocialNetwork::graphResponse, this, &FBFriendSync::onGraphResponse));
    _connections.append(connect(&_social, &SocialNetwork::graphFailed, this, &FBFriendSync::onGraphFailed));
}

void FBFriendSync::detach()
{
    for (const QMetaObject::Connection &connection : std::as_const(_connections))
        disconnect(connection);
    _connections.clear();
}

void FBFriendSync::requestMe()
{
    _waitingFor = Waiting::Me;
    if (!_social.graphRequest(QStringLiteral("me")))
        fail();
}

void FBFriendSync::onSignInFinished(int result)
{
    if (_waitingFor != Waiting::SignIn)
        return;
    if (SocialNetwork::SignInResult(result) != SocialNetwork::SignInResult::SignedIn) {
        fail();
        return;
    }
    requestMe();
}

void FBFriendSync::onGraphResponse(const QString &path, const QByteArray &body)
{
    if (_waitingFor == Waiting::Me && path == QLatin1String("me")) {
        const QJsonArray entries = profiles(body);
        const QJsonObject first = entries.isEmpty() ? QJsonObject() : entries.first().toObject();
        const QString id = idText(first.value(QStringLiteral("id")));
        // No profile, nothing to register with: the chain ends here.
        if (id.isEmpty()) {
            fail();
            return;
        }
        _myProfile = {id, first.value(QStringLiteral("name")).toString()};
        _waitingFor = Waiting::Friends;
        if (_listeners.profileRead)
            _listeners.profileRead();
        // The listener may have abandoned or restarted the run, so the state is checked again
        // before asking for friends.
        if (_waitingFor == Waiting::Friends && !_social.graphRequest(QStringLiteral("me/friends")))
            fail();
        return;
    }
    if (_waitingFor == Waiting::Friends && path == QLatin1String("me/friends")) {
        _friendsArr.clear();
        for (const QJsonValue &entry : profiles(body)) {
            const QString id = idText(entry.toObject().value(QStringLiteral("id")));
            if (!id.isEmpty())
                _friendsArr.append(id);
        }
        // The copy and the reset come before the call: the final step may start a new run, which
        // replaces _finalStep and sets _waitingFor.
        const FinalStep finalStep = _finalStep;
        _waitingFor = Waiting::Nothing;
        if (finalStep)
            finalStep(_myProfile, _friendsArr);
    }
}

void FBFriendSync::onGraphFailed(const QString &path)
{
    if ((_waitingFor == Waiting::Me && path == QLatin1String("me")) || (_waitingFor == Waiting::Friends && path == QLatin1String("me/friends")))
        fail();
}
