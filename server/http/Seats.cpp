/*
 * Finds the match and side a request speaks for, stores new and changed matches, and gathers a
 * player's friends. Both ways of storing a match pass through robotDue(), so the robot's due time
 * is always written together with the match it belongs to.
 */
#include "http/Seats.h"

#include "game/Robot.h"
#include "game/Rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

std::optional<Seat> seatAt(const Call &call, const QString &userField)
{
    const std::optional<User> user = call.user(userField);
    const QString id = call.field(QStringLiteral("gameid"));
    if (!user || id.isEmpty())
        return std::nullopt;
    std::optional<Match> match = call.store().match(id);
    if (!match)
        return std::nullopt;
    const std::optional<Match::Side> side = match->sideOf(user->key);
    if (!side)
        return std::nullopt;
    // The seat holds copies: a change to its match reaches the database only through saveMove().
    return Seat{*match, *side, *user};
}

Match newMatch(const Call &call, const User &a, const User &b)
{
    Match match;
    match.id = call.newId();
    match.playerA = a.key;
    match.nameA = a.name;
    match.playerB = b.key;
    match.nameB = b.name;
    // The due time is asked for once both players are set, as it depends on who moves first.
    call.store().insertMatch(match, call.now(), robotDue(call, match));
    return match;
}

std::optional<qint64> robotDue(const Call &call, const Match &match)
{
    // Due also while the server runs without the robot: its matches then wait for it, and it
    // makes the moves it owes once a server runs with it again.
    const std::optional<Move> move = Rules::nextMove(match);
    if (!move)
        return std::nullopt;
    // The robot is known by its key alone, whichever side it plays.
    if (match.player(move->side) != Rules::nameKey(QString::fromLatin1(Robot::name)))
        return std::nullopt;
    return call.now() + call.context.robotDelayMs;
}

void saveMove(const Call &call, const Match &match)
{
    call.store().updateMatch(match, call.now(), robotDue(call, match));
}

QStringList socialIds(const QString &jsonArray)
{
    constexpr qsizetype maxSocialFriends = 1000;
    QStringList ids;
    // Text that is not a JSON array gives an empty list.
    for (const QJsonValue &id : QJsonDocument::fromJson(jsonArray.toUtf8()).array()) {
        if (ids.size() >= maxSocialFriends)
            break;
        if (id.isString() && !id.toString().isEmpty())
            ids.append(id.toString());
        else if (id.isDouble())
            ids.append(QString::number(id.toDouble(), 'f', 0));
    }
    return ids;
}

QList<QPair<QString, QString>> friendPairs(const Call &call, const User &user)
{
    QList<QPair<QString, QString>> pairs;
    // Starts with the player's own key, so nobody is listed as their own friend. Social friends
    // come first, so someone known both ways keeps the social-network name.
    QSet<QString> listed{user.key};
    for (const auto &[name, fbName] : call.store().usersWithIdentities(socialIds(user.fbFriends))) {
        if (!listed.contains(Rules::nameKey(name))) {
            listed.insert(Rules::nameKey(name));
            pairs.append({name, fbName});
        }
    }
    for (const QString &name : call.store().friendNames(user.key)) {
        if (!listed.contains(Rules::nameKey(name))) {
            listed.insert(Rules::nameKey(name));
            pairs.append({name, QString::fromLatin1(plainFriendMarker)});
        }
    }
    return pairs;
}
