#include "game/ManageFBfriends.h"

#include "kit/ServerRequest.h"
#include "platform/Platform.h"

namespace {
// A friend's name and play button at W / divisor; a failed network request drops its error this fast.
constexpr qreal rowDivisor = 420;
constexpr qreal errorDropSeconds = 1.3;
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
    // The network's chain without the sign-in; its registrations go when the screen is left.
    _sync = new FBFriendSync(platform().social(), this);
    _loading = overlays().showLoading();
    const FBFriendSync::Listeners listeners{[this] { _loading->clear(); }, [this] { onRequestFailed(); }};
    // Without a social network (the desktop) the chain fails as a graph request would.
    if (!_sync->startSignedIn([this](const FBFriendSync::Profile &, const QStringList &) { loadFriends(); }, listeners))
        onRequestFailed();
}

void ManageFBfriends::onRequestFailed()
{
    _loading->clear();
    // removeReqFailedHinweis: the BackButton alone; nothing is asked again.
    overlays().showConnectionError(errorDropSeconds);
}

void ManageFBfriends::loadFriends()
{
    ServerRequest *request = this->request(QStringLiteral("getFBfriends.php"), {{QStringLiteral("identity"), myProfile()}, {QStringLiteral("username"), ownUserName()}});
    request->addPlainField(QStringLiteral("friends"), FBFriendSync::friendsJson(friendsArr()));
    requestList(request, [this](const ServerReply &reply) { onLoaderComplete(reply, QStringLiteral("getfbfriends")); });
}

void ManageFBfriends::addRow(int k, const ReplyList::Pair &pair)
{
    // Every pair is a friend of the network here, whatever its second entry.
    addSocialRow(k, pair.first, pair.second, rowDivisor);
}

void ManageFBfriends::releaseOnLeave()
{
    if (_sync)
        _sync->abandon();
}
