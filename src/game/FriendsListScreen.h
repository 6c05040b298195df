#pragma once

#include "kit/ListScreen.h"
#include "kit/ReplyList.h"

class FBfriendObjClass;
class PlayFBfriend;

// What the two friends lists share: the list reply with its three codes, the friend's name
// area and play button, the challenge of a row and the way back to the start-a-match screen.
class FriendsListScreen : public ListScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FriendsListScreen)

public:
    explicit FriendsListScreen(QGraphicsItem *parent = nullptr);

    // The second entry of a pair that marks a friend added in the game.
    static QString plainFriendMarker() { return QStringLiteral("1nz4f61snfbf"); }

protected:
    void backToMenu3() final;

    // The list reply read from the array `arrayName`: "nv", "kfg" or "ff" with the friend pairs.
    void onLoaderComplete(const ServerReply &reply, const QString &arrayName);
    // Row k of the friend pair list.
    virtual void addRow(int k, const ReplyList::Pair &pair) = 0;

    // A friend of the social network: both names, the display name black, the user name white.
    PlayFBfriend *addSocialRow(int k, const QString &un, const QString &displayName, qreal divisor);
    // The name area at the left of slot k, with its play button 15 s to its right.
    PlayFBfriend *addNameAndPlay(int k, const QString &un, const Clip &nameArea, qreal divisor);
    // The row's right edge, where a further button goes 15 s to the right.
    qreal nextX(const PlayFBfriend *play) const;

    void requestAgame(const QString &un);
};
