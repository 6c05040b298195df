#pragma once

#include "game/Match.h"
#include "http/Call.h"
#include "store/Store.h"

#include <optional>

// A player at one match: the match named by the enciphered field `gameid`, seen from the
// player that `userField` names, when that player plays it.
struct Seat
{
    Match match;
    Match::Side side;
    User user;

    const QString &opponentName() const { return match.name(Match::other(side)); }
    const QString &opponentKey() const { return match.player(Match::other(side)); }
};

std::optional<Seat> seatAt(const Call &call, const QString &userField);
// A new match that `a` asked for and moves first in, against `b`.
Match newMatch(const Call &call, const User &a, const User &b);
// Saves a match after a move, and gives the robot its next move when it is the robot's turn.
void saveMove(const Call &call, const Match &match);
// When the robot is next to move in `match`, the time it moves; otherwise none.
std::optional<qint64> robotDue(const Call &call, const Match &match);
// A player's friends: every player named as a friend in the game and every player known as
// a friend on the social network, each once; the second of each pair is the social-network
// name, or the plain-friend marker.
QList<QPair<QString, QString>> friendPairs(const Call &call, const User &user);
// Social-network ids from the JSON array text the app sends (texts or numbers) or the store
// keeps; anything else reads as no id, and a list is cut far above any real one.
QStringList socialIds(const QString &jsonArray);
inline constexpr char plainFriendMarker[] = "1nz4f61snfbf";
