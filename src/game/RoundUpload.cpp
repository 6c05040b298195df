/*
 * Fills in the form fields for one round, attaches the clearing of stored results and returns the
 * request without sending it, which is left to the caller.
 */
#include "game/RoundUpload.h"

#include "game/core/MatchReplies.h"
#include "game/core/OpenGameRecord.h"
#include "kit/Screen.h"
#include "kit/ServerRequest.h"
#include "kit/Stage.h"
#include "platform/Platform.h"

namespace RoundUpload {

ServerRequest *request(Screen &screen, const OpenGameRecord &record, const QString &runde, const QString &erg, From from)
{
    ServerRequest *request = screen.requests().gameRequest(QStringLiteral("updateGame.php"));
    request->addField(QStringLiteral("gameid"), record.gameId);
    request->addField(QStringLiteral("runde"), runde);
    request->addField(QStringLiteral("erg"), erg);
    request->addField(QStringLiteral("gegner"), record.gegner);
    request->addField(QStringLiteral("username"), screen.ownUserName());
    if (from == From::RoundScreen)
        request->addField(QStringLiteral("version"), QStringLiteral("zwei"));
    // Attached here, so that both senders get the same clearing. It is given the stage and the
    // property store instead of the screen, and the opponent's name to say whose results go.
    MatchReplies::clearResultsWhenAccepted(request, screen.stage(), screen.platform().stores().properties, record.gegner,
        &MatchReplies::roundAccepted);
    return request;
}

}
