#pragma once

#include "game/FriendsListScreen.h"

#include <QStringList>

// The social-network friends list: the player's friends on the social network who also play,
// as the game server finds them from the ids the network gives, each to challenge.
class ManageFBfriends final : public FriendsListScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManageFBfriends)

public:
    explicit ManageFBfriends(QGraphicsItem *parent = nullptr);

    // The own social-network id, and the friends' ids in the network's order.
    const QString &myProfile() const { return _myProfile; }
    const QStringList &friendsArr() const { return _friendsArr; }

protected:
    void buildList() override;
    void addRow(int k, const ReplyList::Pair &pair) override;

private:
    // What the screen waits for from the social network; it acts on nothing else.
    enum class Waiting { Me, Friends, Nothing };

    void registerFB();
    void graphRequest(const QString &path);
    void onFacebookResponse3(const QString &path, const QByteArray &body);
    void onRequestFailed();
    void loadFriends();

    Waiting _waitingFor = Waiting::Nothing;
    OverlayRef _loading;
    QString _myProfile;
    QStringList _friendsArr;
};
