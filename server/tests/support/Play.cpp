/*
 * Plays matches through the server's scripts, one GameClient request per step. challengeAccepted
 * turns two names into a match id, which game, category and upload then take, and move chains
 * those three into a whole turn. Nothing is remembered between calls: what a step needs to know is
 * asked of the server anew.
 */
#include "support/Play.h"

namespace Play {

QString challengeAccepted(GameClient &client, const QString &challenger, const QString &opponent)
{
    const ServerAnswer asked = client.post(QStringLiteral("requestGame"), {{QStringLiteral("gegner"), opponent}, {QStringLiteral("ich"), challenger}});
    if (asked.text(QStringLiteral("reqGame"), QStringLiteral("msg")) != QLatin1String("erstellt"))
        return QString();
    // The roles swap: `ich` is whoever sends the request, so the opponent accepts with the
    // challenger as `gegner`.
    const ServerAnswer accepted = client.post(QStringLiteral("acceptRequest"), {{QStringLiteral("ich"), opponent}, {QStringLiteral("gegner"), challenger}});
    if (accepted.text(QStringLiteral("acceptRequest"), QStringLiteral("vorhanden")) != QLatin1String("ja"))
        return QString();
    // The id is not taken from the acceptance but looked up in the challenger's own menu, which
    // also shows that the match is listed there.
    return runningMatch(client, challenger, opponent);
}

QString runningMatch(GameClient &client, const QString &player, const QString &opponent)
{
    const ServerAnswer menu = client.post(QStringLiteral("offenePartien"), {{QStringLiteral("username"), player}, {QStringLiteral("deviceid"), QString()}});
    for (const QJsonValue &element : menu.elements(QStringLiteral("openGames"))) {
        // Case is ignored, so the caller need not spell the name as the player chose it. With
        // several matches against the same opponent, the first listed counts.
        if (element.toObject().value(QStringLiteral("gegner")).toString().compare(opponent, Qt::CaseInsensitive) == 0)
            return element.toObject().value(QStringLiteral("gameId")).toString();
    }
    return QString();
}

ServerAnswer game(GameClient &client, const QString &id, const QString &player)
{
    return client.post(QStringLiteral("getGame"), {{QStringLiteral("username"), player}, {QStringLiteral("gameid"), id}});
}

ServerAnswer category(GameClient &client, const QString &id, int round, const QString &nameSent)
{
    return client.post(QStringLiteral("setCat"),
                       {{QStringLiteral("gameid"), id}, {QStringLiteral("cat"), nameSent}, {QStringLiteral("catNo"), QString::number(round)}});
}

ServerAnswer upload(GameClient &client, const QString &id, const QString &player, const QString &opponent, int round, const QString &erg)
{
    return client.post(QStringLiteral("updateGame"), {{QStringLiteral("gameid"), id}, {QStringLiteral("runde"), QString::number(round)},
                                                      {QStringLiteral("erg"), erg}, {QStringLiteral("gegner"), opponent},
                                                      {QStringLiteral("username"), player}, {QStringLiteral("version"), QStringLiteral("zwei")}});
}

ServerAnswer move(GameClient &client, const QString &id, const QString &player, const QString &opponent, int round, const QString &erg,
                  const QString &nameSent)
{
    // For round 2 the field is `r2cat`. A getGame that failed reads as "" too, so the category is
    // then sent as well. The answer to setCat is dropped; the caller sees the upload's alone.
    if (game(client, id, player).text(QStringLiteral("getgame"), QStringLiteral("r%1cat").arg(round)).isEmpty())
        category(client, id, round, nameSent);
    return upload(client, id, player, opponent, round, erg);
}

}
