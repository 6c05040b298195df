#pragma once

#include "kit/ListScreen.h"

class QJsonObject;
class ServerReply;

// The statistics screen: the player's own totals as the game server keeps them, and the way
// into the three highscore lists and the comparison with friends. Built anew, with a fresh
// request, each time the player comes back from one of them.
class StatisticClass final : public ListScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatisticClass)

public:
    explicit StatisticClass(QGraphicsItem *parent = nullptr);

protected:
    void buildList() override;
    void backToMenu3() override;

private:
    void onLoaderComplete(const ServerReply &reply);
    void addColumn(const QJsonObject &stats);

    void loadEwigeHighScore();
    void loadFreundeHighScore();
    void loadSpieleHighScore();
    void loadVergleich();
};
