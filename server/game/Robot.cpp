/*
 * Plays one side of a match by asking the rules for the next move until it belongs to the other
 * side or none is left. It changes the match only in memory; storing it is up to the caller.
 */
#include "game/Robot.h"

#include "game/Rules.h"
#include "game/core/CategoryTable.h"
#include "words/WordLists.h"

#include <QRandomGenerator>

namespace Robot {

bool move(Match &match, Match::Side side, const WordLists &words, QRandomGenerator &random)
{
    bool moved = false;
    // As side B, once A has played round 1, this plays rounds 1 and 2, then stops because A owes
    // round 2.
    for (std::optional<Move> next = Rules::nextMove(match); next && next->side == side; next = Rules::nextMove(match)) {
        const int round = next->round;
        if (match.words.at(round - 1).isEmpty()) {
            const QList<int> offered = CategoryTable::numbersOffered(match.version);
            // Category numbers count from 1, rows from 0.
            const CategoryTable::Category &row = CategoryTable::rows().at(offered.at(qsizetype(random.bounded(quint32(offered.size())))) - 1);
            const QString key = QString::fromLatin1(row.key);
            // With too few unused words the draw is empty and refused here; the result still
            // reports rounds played earlier in this call.
            if (!Rules::setCategory(match, round, key, Rules::drawWords(match, words.words(key), random)))
                return moved;
        }
        QStringList results;
        for (int w = 0; w < Match::wordsPerRound; ++w)
            results.append(random.generateDouble() < successRate ? QStringLiteral("1") : QStringLiteral("0"));
        if (Rules::upload(match, side, round, results.join(QLatin1Char(','))) != Rules::Upload::Applied)
            return moved;
        moved = true;
    }
    return moved;
}

}
