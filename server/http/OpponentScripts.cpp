// Challenges, the random opponent, friends and the player search.
#include "http/Scripts.h"

#include "game/Robot.h"
#include "game/Rules.h"
#include "http/Seats.h"

#include <QJsonArray>

namespace {
// Takes the place of an opponent's name: ownChallenges sends it with a waiting random request, and
// deleteChallenge recognises such a request by it.
const QString randomMarker = QString::fromLatin1(Rules::randomRequestMarker);

// Limits and conflicts are answered this way too, as an accepted reply whose `msg` holds the
// reason; Reply::refused is kept for players that are unknown or do not fit.
QJsonObject code(const QString &array, const QString &msg)
{
    return Reply::accepted(array, {{QStringLiteral("msg"), msg}});
}

// What a player has under way: running matches, challenges sent and a random request.
qint64 openLoad(Store &store, const QString &key)
{
    return store.countRunning(key) + store.countChallengesBy(key) + (store.waitingId(key) ? 1 : 0);
}
}

// The order of the checks decides which code the app gets: a player at the limit who challenges
// someone they already play gets "bo", not "ihzvs".
QJsonObject requestGame(const Call &call)
{
    const QString array = QStringLiteral("reqGame");
    const std::optional<User> me = call.user(QStringLiteral("ich"));
    const std::optional<User> opponent = call.user(QStringLiteral("gegner"));
    // Keys are compared, not the names as sent, so nobody can challenge themselves.
    if (!me || !opponent || me->key == opponent->key)
        return Reply::refused(array);
    Store &store = call.store();
    if (store.runningBetween(me->key, opponent->key))
        return code(array, QStringLiteral("bo"));
    // Challenges sent and a random request count like matches, since each can become one: 5
    // running, 2 sent and 1 waiting make 8. At the limit itself there is no room for another,
    // hence >=.
    if (openLoad(store, me->key) >= Rules::maxOpenMatches)
        return code(array, QStringLiteral("ihzvs"));
    // The opponent is measured by running matches alone, not by challenges they have sent, and the
    // robot has no limit.
    if (!opponent->robot && store.countRunning(opponent->key) >= Rules::maxOpenMatches)
        return code(array, QStringLiteral("ghzvs"));
    // Looked for in both directions, so two players cannot each have a challenge open to the
    // other.
    if (store.challengeExists(me->key, opponent->key) || store.challengeExists(opponent->key, me->key))
        return code(array, QStringLiteral("abb"));
    // The robot takes every challenge at once; the challenger moves first.
    if (opponent->robot && call.context.robot)
        newMatch(call, *me, *opponent);
    else
        store.insertChallenge(call.newId(), me->key, opponent->key, call.now());
    // The same code whether a match with the robot has begun or a challenge now waits for an
    // answer.
    return code(array, QStringLiteral("erstellt"));
}

// Tries a waiting player first, then the robot, and puts the player in the queue only when neither
// is to be had.
QJsonObject randomGame(const Call &call)
{
    const QString array = QStringLiteral("zufallGame");
    // Pairing takes the queue first, before any player's lock, so that two random requests
    // never wait for each other the other way round.
    call.store().lockRandomQueue();
    const std::optional<User> me = call.user(QStringLiteral("ich"));
    if (!me || me->robot)
        return Reply::refused(array);
    Store &store = call.store();
    // A second request while one is waiting adds no entry; it gets the answer the first one got.
    if (store.waitingId(me->key))
        return code(array, QStringLiteral("gcreated"));
    if (openLoad(store, me->key) >= Rules::maxOpenMatches)
        return code(array, QStringLiteral("ihzvs"));
    std::optional<User> opponent;
    // Taking the opponent also removes their request from the queue, so no later request can be
    // paired with it.
    if (const std::optional<QString> waiting = store.takeRandomOpponent(me->key)) {
        opponent = store.user(*waiting);
        store.lockUser(*waiting);
    }
    // The robot steps in only when no player was waiting, it takes part on this server, and the
    // two have no match running. Someone already playing it goes into the queue instead.
    const QString robotKey = Rules::nameKey(QString::fromLatin1(Robot::name));
    if (!opponent && call.context.robot && !store.runningBetween(me->key, robotKey))
        opponent = store.user(robotKey);
    if (!opponent) {
        // The new id is what ownChallenges later shows for this request and what deleteChallenge
        // needs to withdraw it.
        store.enqueueRandom(me->key, call.newId(), call.now());
        return code(array, QStringLiteral("gcreated"));
    }
    // The player who asked moves first: the app opens the new match on their move.
    const Match match = newMatch(call, *me, *opponent);
    // Unlike requestGame, the reply names the match and the opponent, whom the player did not
    // choose.
    return Reply::accepted(array, {{QStringLiteral("msg"), QStringLiteral("sfound")}, {QStringLiteral("gameid"), match.id},
                                   {QStringLiteral("gegner"), opponent->name}});
}

QJsonObject ownChallenges(const Call &call)
{
    const QString array = QStringLiteral("getRequests");
    const std::optional<User> me = call.user(QStringLiteral("username"));
    if (!me)
        return code(array, QStringLiteral("nv"));
    // A flat list, not pairs of arrays: one challenge and one random request give four entries,
    // name, id, marker, id. An odd number of entries would shift all that follow.
    QJsonArray pairs;
    for (const auto &[name, id] : call.store().challengesBy(me->key))
        pairs << name << id;
    if (const std::optional<QString> waiting = call.store().waitingId(me->key))
        pairs << randomMarker << *waiting;
    // "krg" means a known player with nothing open; an unknown player has already been answered
    // with "nv".
    if (pairs.isEmpty())
        return code(array, QStringLiteral("krg"));
    return Reply::accepted(array, {{QStringLiteral("msg"), QStringLiteral("rf")}, {QStringLiteral("requests"), pairs}});
}

QJsonObject deleteChallenge(const Call &call)
{
    // The app sends no name of its own here: the id, which only the challenger was given,
    // together with the challenged name is what identifies the challenge.
    const QString array = QStringLiteral("deleteAnfrage");
    const QString id = call.field(QStringLiteral("id"));
    const QString opponent = call.field(QStringLiteral("gegner"));
    bool removed = false;
    // The marker is tested before the text is treated as a name. An empty id, or a text that is
    // neither the marker nor a valid name, leaves `removed` false without asking the store.
    if (!id.isEmpty() && opponent == randomMarker)
        removed = call.store().removeRandom(id);
    else if (!id.isEmpty() && Rules::isValidName(opponent))
        removed = call.store().deleteChallengeById(id, Rules::nameKey(opponent));
    return Reply::accepted(array, {{QStringLiteral("vorhanden"), removed ? QStringLiteral("ja") : QStringLiteral("nein")}});
}

QJsonObject addFriend(const Call &call)
{
    const QString array = QStringLiteral("addFriend");
    const std::optional<User> me = call.user(QStringLiteral("username"));
    const std::optional<User> other = call.user(QStringLiteral("friendUn"));
    if (!me || !other || me->key == other->key)
        return Reply::refused(array);
    Store &store = call.store();
    // Asked before the limits, so a player whose list is full still learns that the two are
    // friends already.
    if (store.areFriends(me->key, other->key))
        return code(array, QStringLiteral("af"));
    // Both players need room: "ihzvf" says the asking player's list is full, "nhzvf" the other's.
    if (store.countFriends(me->key) >= Rules::maxFriends)
        return code(array, QStringLiteral("ihzvf"));
    if (store.countFriends(other->key) >= Rules::maxFriends)
        return code(array, QStringLiteral("nhzvf"));
    store.addFriends(me->key, other->key, call.now());
    return code(array, QStringLiteral("erfolgreich"));
}

QJsonObject searchUser(const Call &call)
{
    const QString array = QStringLiteral("searchUser");
    const std::optional<User> found = call.user(QStringLiteral("searchName"));
    if (!found)
        return Reply::accepted(array, {{QStringLiteral("vorhanden"), QStringLiteral("nein")}});
    // Sends the name as the store holds it, not the text that was searched for.
    return Reply::accepted(array, {{QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("searchName"), found->name}});
}

QJsonObject friendsList(const Call &call)
{
    const QString array = QStringLiteral("getfriends");
    const std::optional<User> me = call.user(QStringLiteral("username"));
    if (!me)
        return code(array, QStringLiteral("nv"));
    QJsonArray pairs;
    // Flattened like the challenges: each friend adds two entries, the name and then the
    // social-network name or the plain-friend marker.
    for (const auto &[name, second] : friendPairs(call, *me))
        pairs << name << second;
    if (pairs.isEmpty())
        return code(array, QStringLiteral("kfg"));
    return Reply::accepted(array, {{QStringLiteral("msg"), QStringLiteral("ff")}, {QStringLiteral("friends"), pairs}});
}

QJsonObject deleteFriend(const Call &call)
{
    const QString array = QStringLiteral("deleteFriend");
    const std::optional<User> me = call.user(QStringLiteral("ich"));
    const std::optional<User> other = call.user(QStringLiteral("friend"));
    // The friendship is looked up first, so removing someone who is not a friend answers "nein"
    // and leaves the store alone.
    if (!me || !other || !call.store().areFriends(me->key, other->key))
        return Reply::accepted(array, {{QStringLiteral("vorhanden"), QStringLiteral("nein")}});
    call.store().removeFriends(me->key, other->key);
    return Reply::accepted(array, {{QStringLiteral("vorhanden"), QStringLiteral("ja")}});
}
