#include "game/ManageFriends.h"

#include "game/DeleteTheFriend.h"
#include "game/PlayFBfriend.h"
#include "kit/ClipBitmap.h"
#include "kit/Layer.h"
#include "kit/ServerReply.h"

namespace {
// A friend's name, play and delete buttons at W / divisor.
constexpr qreal rowDivisor = 450;
}

ManageFriends::ManageFriends(QGraphicsItem *parent)
    : FriendsListScreen(parent)
{
}

void ManageFriends::buildList()
{
    loadUsers();
}

void ManageFriends::loadUsers()
{
    requestList(QStringLiteral("getFriends.php"), {{QStringLiteral("username"), ownUserName()}},
        [this](const ServerReply &reply) { onLoaderComplete(reply, QStringLiteral("getfriends")); });
}

void ManageFriends::addRow(int k, const ReplyList::Pair &pair)
{
    const QString &un = pair.first;
    if (pair.second != plainFriendMarker()) {
        addSocialRow(k, un, pair.second, rowDivisor);
        return;
    }
    Clip nameArea = clip(QStringLiteral("normalFriend"));
    nameArea.fitTextWhenDrawn(QStringLiteral("nfriendTxt"), un, Qt::black);
    PlayFBfriend *play = addNameAndPlay(k, un, nameArea, rowDivisor);
    auto *button = new DeleteTheFriend(un, clip(QStringLiteral("deleteFriend")).snapshot(rowDivisor, nullptr), allSprite());
    placeInRow(button, nextX(play), k);
    controls().onTap(button->picture(), [this, button] { deleteAfriend(button); });
}

void ManageFriends::deleteAfriend(DeleteTheFriend *button)
{
    clickSound();
    ServerRequest *request = this->request(QStringLiteral("deleteFriend.php"), {{QStringLiteral("ich"), ownUserName()}, {QStringLiteral("friend"), button->un()}});
    // The row keeps its name and play button; only this button goes until the list is built again.
    button->hide();
    // The answer is not read: the notice stands whatever the server did. Closing it lays the
    // scroller over the changed content.
    overlays().showNotice(QStringLiteral("Amig@ eliminad@"), [this] { layScroller(); });
    requests().sendUnread(request);
}
