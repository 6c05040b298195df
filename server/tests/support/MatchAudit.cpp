/*
 * Replays a stored match through Rules from an emptied copy, then holds the match's results, its
 * end and its database row against that replay. The first difference found is returned as text, so
 * each check may count on the earlier ones having passed.
 */
#include "support/MatchAudit.h"

#include "game/Rules.h"
#include "support/SqlFile.h"

QString matchFault(const Match &m, SqlFile &file)
{
    // Played again from the start, move by move, with the rules' own checks.
    Match replay = m;
    replay.resultsA.fill(QString());
    replay.resultsB.fill(QString());
    replay.finished = false;
    replay.quitter.reset();
    int moves = 0;
    // Stops at the first move due that has no result. Rounds count from 1 and the lists from 0, so
    // round 3 reads index 2.
    for (std::optional<Move> next = Rules::nextMove(replay); next && !m.results(next->side).at(next->round - 1).isEmpty(); next = Rules::nextMove(replay)) {
        if (Rules::upload(replay, next->side, next->round, m.results(next->side).at(next->round - 1)) != Rules::Upload::Applied)
            return QStringLiteral("round %1 cannot have been played").arg(next->round);
        ++moves;
    }
    // Finds results stored past the point where the replay stopped: if the move due in round 2 is
    // missing, a result in round 3 never reaches the replay and differs here.
    for (int r = 0; r < Match::rounds; ++r) {
        if (replay.resultsA.at(r) != m.resultsA.at(r) || replay.resultsB.at(r) != m.resultsB.at(r))
            return QStringLiteral("results out of the order of moves");
        if (m.category.at(r).isEmpty() != m.words.at(r).isEmpty())
            return QStringLiteral("a category without words");
    }
    // Without a quitter, 7 moves must leave the match running and 8 must end it; with one it must
    // be finished after any number.
    if (m.finished != (moves == 8 || m.quitter.has_value()))
        return QStringLiteral("finished is %1 after %2 moves").arg(m.finished).arg(moves);
    const QString figures = file.value(QStringLiteral("SELECT points_a || ':' || points_b || ':' || outcome_a || ':' || CASE WHEN finished_at > 0 THEN 1 ELSE 0 END FROM matches WHERE id = ?"),
                                       {m.id})
                                .toString();
    // A running match carries its points so far, and no outcome yet.
    const QString expected = QStringLiteral("%1:%2:%3:%4")
                                 .arg(Rules::points(m, Match::Side::A))
                                 .arg(Rules::points(m, Match::Side::B))
                                 .arg(m.finished ? Rules::outcome(m, Match::Side::A) : 0)
                                 .arg(m.finished ? 1 : 0);
    return figures == expected ? QString() : QStringLiteral("figures %1, not %2").arg(figures, expected);
}
