#pragma once

#include "kit/Screen.h"

// The random-opponent request: no control of its own, one request under the LoadingOverlay the
// moment it is built. A found opponent opens the new match; otherwise the player lands on a new
// start-a-match screen, with the server's message held over it when there is one.
class ZufallSpiel final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ZufallSpiel)

public:
    explicit ZufallSpiel(QGraphicsItem *parent = nullptr);

protected:
    void buildBG() override;

private:
    void onLoaderComplete(const QByteArray &body);
    void backToStartGame();
};
