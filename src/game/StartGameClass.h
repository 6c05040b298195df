#pragma once

#include "kit/BackScreen.h"
#include "platform/FBFriendSync.h"

class ClipBitmap;

// The start-a-match screen: the hub from which a new match is started, by name, at random,
// among the friends or among the social-network friends. The social-network entry signs the
// player in first and then hands the player's network and friends to the game server.
class StartGameClass final : public BackScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StartGameClass)

public:
    explicit StartGameClass(QGraphicsItem *parent = nullptr);

    // The four entries, top to bottom.
    const QList<ClipBitmap *> &entries() const { return _entries; }
    // The own profile and the friends' ids of the last social-network round.
    const FBFriendSync *friendSync() const { return _sync; }

protected:
    void buildBG() override;
    void releaseOnLeave() override;

    void backToMenu3() override;

private:
    void searchPlayerFunc();
    void setZufall();
    void getFBFriends();
    void freundeVerwaltenFunc();
    void sendFriends(const FBFriendSync::Profile &myProfile, const QStringList &friendsArr);
    void onLoaderComplete(const QByteArray &body);
    void openFBfriends();

    QList<ClipBitmap *> _entries;
    FBFriendSync *_sync = nullptr;
};
