/*
 * Splits a round's comma-joined word results and counts the solved ones.
 */
#include "game/core/RoundResult.h"

#include "kit/LeadingNumber.h"

namespace RoundResult {

QStringList parts(const QString &text)
{
    QStringList read;
    for (const QStringView part : QStringView(text).tokenize(QLatin1Char(','))) {
        read.append(part.toString());
        // tokenize() is lazy, so stopping here leaves the rest of a long text unsplit.
        if (read.size() == mostParts)
            break;
    }
    return read;
}

bool isPlayed(const QString &text)
{
    // "1" is one part and not played; "1," is two.
    return parts(text).size() >= 2;
}

bool isSolved(const QString &part)
{
    // Leading zeros still read as 1 ("01"); the sign decides between 1 and -1.
    return leadingNumber(part) == 1;
}

int points(const QString &text)
{
    if (!isPlayed(text))
        return 0;
    int solved = 0;
    // "1,0,1" gives 2.
    for (const QString &part : parts(text))
        solved += isSolved(part) ? 1 : 0;
    return solved;
}

QString join(const QStringList &results)
{
    return results.join(QLatin1Char(','));
}

}
