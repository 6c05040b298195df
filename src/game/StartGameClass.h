#pragma once

#include "kit/Screen.h"

// The start-a-match screen: the hub from which a new match is started.
class StartGameClass final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StartGameClass)

public:
    explicit StartGameClass(QGraphicsItem *parent = nullptr);

protected:
    void buildBG() override;

private:
    void backToMenu3();
};
