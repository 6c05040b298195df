#pragma once

#include "kit/ListScreen.h"

#include <QJsonArray>

struct FinishedGameRecord;

// "Juegos terminados": the player's finished matches, each with the outcome and the own points;
// a row opens the read-only board of its match.
class BeeOver final : public ListScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BeeOver)

public:
    explicit BeeOver(QGraphicsItem *parent = nullptr);

    // The list reply as the screen reads it (the benchmark hands it in directly).
    void onLoaderComplete(const ServerReply &reply);

protected:
    void buildList() override;
    void backToMenu3() override;

private:
    void showRows(const QJsonArray &games);
    void loadGameOverview(const FinishedGameRecord &record);
};
