#pragma once

#include "support/GameClient.h"

// The steps of a match as the app takes them, each one request to the server.
namespace Play {

// The challenge of `challenger` to `opponent`, sent and accepted; the new match's id, "" when a
// step was refused.
QString challengeAccepted(GameClient &client, const QString &challenger, const QString &opponent);
// The id of the running match of `player` against `opponent` in the menu's list, "" when none.
QString runningMatch(GameClient &client, const QString &player, const QString &opponent);
// getGame.php: the match as `player` reads it.
ServerAnswer game(GameClient &client, const QString &id, const QString &player);
// setCat.php for `round`, with the category's name as the app sends it.
ServerAnswer category(GameClient &client, const QString &id, int round, const QString &nameSent);
// updateGame.php: `player`'s results of `round`.
ServerAnswer upload(GameClient &client, const QString &id, const QString &player, const QString &opponent, int round, const QString &erg);
// A move as the round screen makes it: the category first when the round has none yet, then
// the results. The upload's answer.
ServerAnswer move(GameClient &client, const QString &id, const QString &player, const QString &opponent, int round, const QString &erg,
                  const QString &nameSent = QStringLiteral("Tiere"));

}
