/*
 * Holds the rules of a match: whose move it is, what a move may change, how points are counted and
 * how a match is shown to one player. Whose turn it is isn't stored but worked out from which
 * results are still empty, so setting a category and uploading results both check against that
 * same answer. A round gets its category and words first, then results from both sides, and the
 * match is finished when all eight results are in or one side gives up.
 */
#include "game/Rules.h"

#include "game/core/PlayerName.h"

#include <QRegularExpression>

// Compares exactly, so the argument must already be a key from nameKey; a name as typed with
// capitals would not match.
std::optional<Match::Side> Match::sideOf(const QString &nameKey) const
{
    if (nameKey == playerA)
        return Side::A;
    if (nameKey == playerB)
        return Side::B;
    return std::nullopt;
}

namespace Rules {

bool isValidName(const QString &name)
{
    // The app's own rule, so that "Ana\n" can't be an account that reads like "Ana". The
    // challenges list shows the marker as the player's random request, which cannot be
    // withdrawn as a challenge.
    return !name.isEmpty() && PlayerName::isTypeableLength(name) && PlayerName::isAscii(name)
        && name.compare(QLatin1String(randomRequestMarker), Qt::CaseInsensitive) != 0;
}

QString nameKey(const QString &name)
{
    return name.toLower();
}

// The first move in playing order whose result is still empty is the one owed. With only round 1
// played by both sides, that is B in round 2.
std::optional<Move> nextMove(const Match &match)
{
    if (match.finished)
        return std::nullopt;
    using S = Match::Side;
    // The opening side alternates: A opens rounds 1 and 3, B rounds 2 and 4. Whoever answers a
    // round opens the next, so between the first and last move each side plays two in a row.
    static constexpr Move order[] = {
        {S::A, 1}, {S::B, 1}, {S::B, 2}, {S::A, 2}, {S::A, 3}, {S::B, 3}, {S::B, 4}, {S::A, 4},
    };
    for (const Move &move : order) {
        if (match.results(move.side).at(move.round - 1).isEmpty())
            return move;
    }
    return std::nullopt;
}

bool allPlayed(const Match &match)
{
    for (int r = 0; r < Match::rounds; ++r) {
        if (match.resultsA.at(r).isEmpty() || match.resultsB.at(r).isEmpty())
            return false;
    }
    return true;
}

// A match ended by giving up also reads "finish", even with rounds unplayed, since nextMove
// returns nothing once finished is set.
QString nextFor(const Match &match, Match::Side side)
{
    const std::optional<Move> move = nextMove(match);
    if (!move)
        return QStringLiteral("finish");
    return move->side == side ? QStringLiteral("ich") : QStringLiteral("gegner");
}

bool isRoundResult(const QString &erg)
{
    // Anchored to the whole text, so a longer list or a trailing newline is refused. Counting
    // points relies on this form.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[01],[01],[01]")));
    return form.match(erg).hasMatch();
}

// Counts the "1" characters: "1,0,1" adds 2 and an unplayed round adds 0, so the most is 12.
int solvedWords(const Match &match, Match::Side side)
{
    int solved = 0;
    for (const QString &round : match.results(side))
        solved += int(round.count(QLatin1Char('1')));
    return solved;
}

int points(const Match &match, Match::Side side)
{
    return solvedWords(match, side) - (match.quitter == side ? giveUpPenalty : 0);
}

// Gives 1 for a win, -1 for a loss and 0 for a draw, seen from the given side: 7 points against 5
// is 1 for one side and -1 for the other.
int outcome(const Match &match, Match::Side side)
{
    const int own = points(match, side);
    const int theirs = points(match, Match::other(side));
    return own > theirs ? 1 : own < theirs ? -1 : 0;
}

// Writes the match from one side's view: the "m" keys carry that side's results, the "g" keys the
// opponent's, so the two players get them swapped. Rounds not yet chosen or played are still put,
// as empty strings. The callback decides the output format.
void recordFields(const Match &match, Match::Side side, const QString &opponentName,
                  const std::function<void(QLatin1String key, const QString &value)> &put)
{
    struct RoundKeys
    {
        QLatin1String mine, theirs, category, words;
    };
    static constexpr RoundKeys roundKeys[Match::rounds] = {
        {QLatin1String("mRunde1"), QLatin1String("gRunde1"), QLatin1String("r1cat"), QLatin1String("w1cat")},
        {QLatin1String("mRunde2"), QLatin1String("gRunde2"), QLatin1String("r2cat"), QLatin1String("w2cat")},
        {QLatin1String("mRunde3"), QLatin1String("gRunde3"), QLatin1String("r3cat"), QLatin1String("w3cat")},
        {QLatin1String("mRunde4"), QLatin1String("gRunde4"), QLatin1String("r4cat"), QLatin1String("w4cat")},
    };
    put(QLatin1String("gameId"), match.id);
    put(QLatin1String("gegner"), opponentName);
    for (int r = 0; r < Match::rounds; ++r) {
        put(roundKeys[r].mine, match.results(side).at(r));
        put(roundKeys[r].theirs, match.results(Match::other(side)).at(r));
        put(roundKeys[r].category, match.category.at(r));
        put(roundKeys[r].words, match.words.at(r));
    }
    put(QLatin1String("next"), nextFor(match, side));
    put(QLatin1String("version"), match.version);
}

QJsonObject record(const Match &match, Match::Side side, const QString &opponentName)
{
    QJsonObject element;
    recordFields(match, side, opponentName, [&element](QLatin1String key, const QString &value) { element.insert(key, value); });
    return element;
}

}

#include <QRandomGenerator>
#include <QSet>

namespace Rules {

// Draws three words not yet used in any round of this match, ignoring case. Returns an empty
// string when fewer than three are left, which setCategory refuses.
QString drawWords(const Match &match, const QStringList &pool, QRandomGenerator &random)
{
    QSet<QString> used;
    for (const QString &round : match.words) {
        if (!round.isEmpty()) {
            for (const QString &word : round.split(QLatin1Char(',')))
                used.insert(word.toLower());
        }
    }
    QStringList left;
    for (const QString &word : pool) {
        if (!used.contains(word.toLower()))
            left.append(word);
    }
    if (left.size() < Match::wordsPerRound)
        return QString();
    QStringList drawn;
    // Each drawn word leaves the list, so none is picked twice and the bound shrinks: with 10
    // left, the draws are from 10, 9 and 8.
    for (int i = 0; i < Match::wordsPerRound; ++i)
        drawn.append(left.takeAt(qsizetype(random.bounded(quint32(left.size())))));
    return drawn.join(QLatin1Char(','));
}

// There is no side argument, so the caller must make sure that the side choosing is the one whose
// move it is.
bool setCategory(Match &match, int round, const QString &key, const QString &words)
{
    const std::optional<Move> move = nextMove(match);
    // The round is compared with the owed move before it is used as an index, which keeps the
    // index within 0 to 3.
    if (!move || move->round != round || !match.category.at(round - 1).isEmpty() || words.isEmpty())
        return false;
    match.category[round - 1] = key;
    match.words[round - 1] = words;
    return true;
}

Upload upload(Match &match, Match::Side side, int round, const QString &erg)
{
    if (round < 1 || round > Match::rounds || !isRoundResult(erg))
        return Upload::Refused;
    const QString &stored = match.results(side).at(round - 1);
    // Sending the same result again is reported as already there, so a repeated request does no
    // harm; a different one can't replace what is stored.
    if (!stored.isEmpty())
        return stored == erg ? Upload::AlreadyThere : Upload::Refused;
    const std::optional<Move> move = nextMove(match);
    // The words must be set first: a side opening a round has to choose its category before its
    // result is accepted.
    if (!move || move->side != side || move->round != round || match.words.at(round - 1).isEmpty())
        return Upload::Refused;
    match.results(side)[round - 1] = erg;
    if (allPlayed(match))
        match.finished = true;
    return Upload::Applied;
}

// Results played so far stay and still count; points takes the penalty from the quitter. A
// finished match is left alone, so a second call can't change who quit.
bool giveUp(Match &match, Match::Side side)
{
    if (match.finished)
        return false;
    match.quitter = side;
    match.finished = true;
    return true;
}

}
