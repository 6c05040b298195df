/*
 * Reads the server's answer to a sent round or a give-up and, once accepted, wipes the opponent's
 * stored word results through PendingRoundResults.
 */
#include "game/core/MatchReplies.h"

#include "game/core/PendingRoundResults.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"

namespace MatchReplies {

bool roundAccepted(const QByteArray &body)
{
    const ServerReply reply = ServerReply::parse(body);
    return reply.firstIs(QStringLiteral("getGameStatus"), QStringLiteral("vorhanden"), QStringLiteral("ja"))
        && reply.firstIs(QStringLiteral("getGameStatus"), QStringLiteral("request"), QStringLiteral("getGameStatus"));
}

bool giveUpAccepted(const QByteArray &body)
{
    const ServerReply reply = ServerReply::parse(body);
    return reply.accepted(QStringLiteral("aufgeben")) && reply.firstIs(QStringLiteral("aufgeben"), QStringLiteral("vorhanden"), QStringLiteral("ja"));
}

void clearResultsWhenAccepted(ServerRequest *request, QObject *context, PropertyStore &store, const QString &gegner,
    bool (*accepted)(const QByteArray &))
{
    // The lambda copies the name but holds the store by reference, so the store must outlive the
    // connection. Destroying context ends it, and the results then stay stored.
    QObject::connect(request, &ServerRequest::completed, context, [&store, gegner, accepted](const QByteArray &body) {
        if (accepted(body))
            PendingRoundResults(store).clear(gegner);
    });
}

}
