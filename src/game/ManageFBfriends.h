#pragma once

#include "game/FriendsListScreen.h"
#include "platform/FBFriendSync.h"

#include <QPointer>

// The social-network friends list: the player's friends on the social network who also play,
// as the game server finds them from the ids the network gives, each to challenge.
class ManageFBfriends final : public FriendsListScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManageFBfriends)

public:
    explicit ManageFBfriends(QGraphicsItem *parent = nullptr);

    // The own social-network id, and the friends' ids in the network's order.
    const QString &myProfile() const { return _sync->myProfile().id; }
    const QStringList &friendsArr() const { return _sync->friendsArr(); }

protected:
    void buildList() override;
    void addRow(int k, const ReplyList::Pair &pair) override;
    void releaseOnLeave() override;

private:
    void registerFB();
    void onRequestFailed();
    void loadFriends();

    QPointer<FBFriendSync> _sync;
    OverlayRef _loading;
};
