#pragma once

#include "kit/ListScreen.h"
#include "kit/ReplyList.h"

class ServerReply;

// The three highscore lists are one screen in three settings: the script asked, what follows
// each score, and whether the list invites friends when it holds only one entry.
struct HighscoreSetting
{
    QString script;
    QString scoreSuffix;
    bool invitesWhenAlone = false;
};

// A ranked list from the game server, shown as numbered rows in the server's order under the
// BackButton; it leads back to a new statistics screen.
class HighscoreList : public ListScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HighscoreList)

public:
    explicit HighscoreList(HighscoreSetting setting, QGraphicsItem *parent = nullptr);

protected:
    void buildList() override;
    void backToMenu3() override;

private:
    void loadHighscore();
    void onLoaderComplete(const ServerReply &reply);
    // Row i: its place, the name and the score.
    ClipBitmap *addRow(int i, const ReplyList::Pair &entry);

    HighscoreSetting _setting;
};

// "Puntuación": the all-time points list.
class EwigeHighscore final : public HighscoreList
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EwigeHighscore)

public:
    explicit EwigeHighscore(QGraphicsItem *parent = nullptr);
};

// "Puntuación amig@s": the friends' points list; alone in it, the player is offered the invitation.
class FreundeHighscore final : public HighscoreList
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FreundeHighscore)

public:
    explicit FreundeHighscore(QGraphicsItem *parent = nullptr);
};

// "Puntuación partidas": the list by matches played.
class SpieleHighscore final : public HighscoreList
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpieleHighscore)

public:
    explicit SpieleHighscore(QGraphicsItem *parent = nullptr);
};
