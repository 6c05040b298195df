#pragma once

#include <QByteArray>
#include <QString>

class PropertyStore;
class QObject;
class ServerRequest;

// The game server's answers that settle a round or a match.
namespace MatchReplies {

// updateGame.php, from the round screen or a resend: `vorhanden` "ja" and `request`
// "getGameStatus"; `success` is not looked at.
bool roundAccepted(const QByteArray &body);
// spielAufgeben.php: `success` "true", `request` "aufgeben" and `vorhanden` "ja".
bool giveUpAccepted(const QByteArray &body);

// Once the server accepts, the opponent's stored word results go, whether or not the screen
// that sent the request is still shown: the server has them.
void clearResultsWhenAccepted(ServerRequest *request, QObject *context, PropertyStore &store, const QString &gegner,
    bool (*accepted)(const QByteArray &));

}
