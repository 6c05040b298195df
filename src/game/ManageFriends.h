#pragma once

#include "game/FriendsListScreen.h"

class DeleteTheFriend;

// The friends list: the friends the game server keeps, each to challenge, those added in the
// game also to delete; an invitation when there is none.
class ManageFriends final : public FriendsListScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManageFriends)

public:
    explicit ManageFriends(QGraphicsItem *parent = nullptr);

protected:
    void buildList() override;
    void addRow(int k, const ReplyList::Pair &pair) override;

private:
    void loadUsers();
    void deleteAfriend(DeleteTheFriend *button);
};
