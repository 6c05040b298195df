#pragma once

#include "game/Match.h"
#include "game/core/PlayerName.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

// The game's rules, on values only: whose move it is, when a match ends, the points, and the
// limits behind the reply codes. Nothing here touches the database or HTTP.
namespace Rules {

// A name a player can choose: what the account screens let them type, except the marker.
inline constexpr int maxNameLength = PlayerName::longest;
// What the challenges list names a player's random request by.
inline constexpr char randomRequestMarker[] = "987zufall234876";
bool isValidName(const QString &name);
// Names are unique regardless of case: this is the key they are kept under.
QString nameKey(const QString &name);

// Running matches plus the challenges and random request a player has waiting; at this many
// the player gets "ihzvs", an opponent with this many running matches "ghzvs".
inline constexpr int maxOpenMatches = 50;
// Friends of one player; past it "ihzvf" / "nhzvf".
inline constexpr int maxFriends = 200;
// The longest word suggestion the screen lets a player type.
inline constexpr int maxSuggestedWord = 27;

// The order of moves: A picks and plays round 1, B plays it, then B picks and plays round 2,
// A plays it, A picks round 3, and so on. The one who opens a round picks its category.
std::optional<Move> nextMove(const Match &match);
// "ich", "gegner" or "finish", as the given side sees the match.
QString nextFor(const Match &match, Match::Side side);
// Whether every move has been made.
bool allPlayed(const Match &match);

// A round result as a player uploads it: exactly three "1"/"0" joined by ",".
bool isRoundResult(const QString &erg);
// Solved words of a side over the whole match.
int solvedWords(const Match &match, Match::Side side);
// The points a side scores in the match: one per solved word, less 24 for a side that gave up,
// as the app warns before a give-up ("¡Perderás 24 puntos si lo haces!").
inline constexpr int giveUpPenalty = 24;
int points(const Match &match, Match::Side side);
// -1 lost, 0 draw, 1 won, by points, as the given side sees the match.
int outcome(const Match &match, Match::Side side);

// The 20 keys of a running-match record as the given side reads it, each handed to `put`
// with its value, in one fixed order.
void recordFields(const Match &match, Match::Side side, const QString &opponentName,
                  const std::function<void(QLatin1String key, const QString &value)> &put);
// The same record as a JSON object.
QJsonObject record(const Match &match, Match::Side side, const QString &opponentName);

}

class QRandomGenerator;

namespace Rules {

// Three words of `pool` that the match has not used yet, joined by ","; "" when the pool has
// fewer than three left.
QString drawWords(const Match &match, const QStringList &pool, QRandomGenerator &random);

// Sets the category and words of `round` when it is the round about to be opened and has none.
bool setCategory(Match &match, int round, const QString &key, const QString &words);

enum class Upload { Applied, AlreadyThere, Refused };
// A side's results of a round. Applied only when it is that side's move on that round, the
// round has its words and `erg` has the right form; the match ends with the last move.
// The same results sent again (a reply lost on the way) are AlreadyThere and change nothing.
Upload upload(Match &match, Match::Side side, int round, const QString &erg);

// Ends the match with `side` giving up; false when it has already ended.
bool giveUp(Match &match, Match::Side side);

}
