#pragma once

#include "support/AppRig.h"

#include "game/StartGameClass.h"
#include "game/ZufallSpiel.h"
#include "game/menu.h"
#include "support/FakeShareSheet.h"
#include "support/FakeSocialNetwork.h"


// The app of a registered player ("Ana") reaching the start-a-match hub from the menu, with the
// social network and the share sheet of the test platform at hand.
class HubRig final : public AppRig
{
public:
    FakeSocialNetwork *social() const { return test->social(); }
    FakeShareSheet *share() const { return test->share(); }

    // The menu's "Empezar la partida", as the player taps it.
    StartGameClass *openHub()
    {
        // The menu's buttons drop in first.
        settle(900);
        if (!tap(QStringLiteral("spielStarten")))
            return nullptr;
        settle(1100);
        return currentAs<StartGameClass>();
    }

    bool onMenu() const { return currentAs<menu>() != nullptr; }
    bool onHub() const { return currentAs<StartGameClass>() != nullptr; }

    // The game server's requests of a script, as field name and sent value in order.
    QList<QPair<QString, QString>> sentFields(const QString &script, int index = 0) const
    {
        const QList<RecordedRequest> all = server.requests(script);
        return index < all.size() ? all.at(index).rawFields : QList<QPair<QString, QString>>();
    }
};
