#include "game/ManageFBfriends.h"

#include "kit/ServerRequest.h"
#include "login/FBFriendSync.h"
#include "platform/Platform.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The profiles of a graph answer, in its order: a list, a "data" list or one profile.
QJsonArray profiles(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isArray())
        return document.array();
    const QJsonObject object = document.object();
    if (object.value(QStringLiteral("data")).isArray())
        return object.value(QStringLiteral("data")).toArray();
    return document.isObject() ? QJsonArray{object} : QJsonArray();
}

QString idOf(const QJsonValue &profile)
{
    const QJsonValue id = profile.toObject().value(QStringLiteral("id"));
    return id.isDouble() ? QString::number(qint64(id.toDouble())) : id.toString();
}
}

ManageFBfriends::ManageFBfriends(QGraphicsItem *parent)
    : FriendsListScreen(parent)
{
}

void ManageFBfriends::buildList()
{
    registerFB();
}

void ManageFBfriends::registerFB()
{
    SocialNetwork &social = platform().social();
    // Released when the screen is left: the network reports to every registration in the app.
    keepWhileShown(connect(&social, &SocialNetwork::graphResponse, this, &ManageFBfriends::onFacebookResponse3));
    keepWhileShown(connect(&social, &SocialNetwork::graphFailed, this, [this] { onRequestFailed(); }));
    _loading = showLoading();
    _waitingFor = Waiting::Me;
    graphRequest(QStringLiteral("me"));
}

void ManageFBfriends::graphRequest(const QString &path)
{
    // Without a social network (the desktop) the request fails as a graph request would.
    if (!platform().social().isSupported() || !platform().social().graphRequest(path))
        onRequestFailed();
}

void ManageFBfriends::onFacebookResponse3(const QString &path, const QByteArray &body)
{
    if (_waitingFor == Waiting::Me && path == QLatin1String("me")) {
        const QJsonArray me = profiles(body);
        const QString id = me.isEmpty() ? QString() : idOf(me.first());
        // A "me" without a profile leaves nothing to ask the server with: a failure.
        if (id.isEmpty()) {
            onRequestFailed();
            return;
        }
        _loading->clear();
        _myProfile = id;
        _waitingFor = Waiting::Friends;
        graphRequest(QStringLiteral("me/friends"));
    } else if (_waitingFor == Waiting::Friends && path == QLatin1String("me/friends")) {
        _friendsArr.clear();
        for (const QJsonValue &profile : profiles(body)) {
            if (const QString id = idOf(profile); !id.isEmpty())
                _friendsArr.append(id);
        }
        _waitingFor = Waiting::Nothing;
        loadFriends();
    }
}

void ManageFBfriends::onRequestFailed()
{
    if (_waitingFor == Waiting::Nothing)
        return;
    _waitingFor = Waiting::Nothing;
    _loading->clear();
    // removeReqFailedHinweis: the BackButton alone; nothing is asked again.
    showConnectionError(1.3);
}

void ManageFBfriends::loadFriends()
{
    ServerRequest *request = this->request(QStringLiteral("getFBfriends.php"), {{QStringLiteral("identity"), _myProfile}, {QStringLiteral("username"), ownUserName()}});
    request->addPlainField(QStringLiteral("friends"), FBFriendSync::friendsJson(_friendsArr));
    requestList(request, [this](const ServerReply &reply) { onLoaderComplete(reply, QStringLiteral("getfbfriends")); });
}

void ManageFBfriends::addRow(int k, const ReplyList::Pair &pair)
{
    // Every pair is a friend of the network here, whatever its second entry.
    addSocialRow(k, pair.first, pair.second, 420);
}
