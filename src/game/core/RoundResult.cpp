#include "game/core/RoundResult.h"

namespace RoundResult {

QStringList parts(const QString &text)
{
    QStringList read;
    for (const QStringView part : QStringView(text).tokenize(QLatin1Char(','))) {
        read.append(part.toString());
        if (read.size() == mostParts)
            break;
    }
    return read;
}

bool isPlayed(const QString &text)
{
    return parts(text).size() >= 2;
}

bool isSolved(const QString &part)
{
    qsizetype i = 0;
    while (i < part.size() && part.at(i).isSpace())
        ++i;
    if (i < part.size() && (part.at(i) == QLatin1Char('+') || part.at(i) == QLatin1Char('-')))
        ++i;
    const qsizetype digitsFrom = i;
    while (i < part.size() && part.at(i) >= QLatin1Char('0') && part.at(i) <= QLatin1Char('9'))
        ++i;
    if (i == digitsFrom)
        return false;
    // Leading zeros still read as 1 ("01"); the sign decides between 1 and -1.
    const QString digits = part.mid(digitsFrom, i - digitsFrom);
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits.at(first) == QLatin1Char('0'))
        ++first;
    const bool negative = digitsFrom > 0 && part.at(digitsFrom - 1) == QLatin1Char('-');
    return !negative && digits.mid(first) == QLatin1String("1");
}

int points(const QString &text)
{
    if (!isPlayed(text))
        return 0;
    int solved = 0;
    for (const QString &part : parts(text))
        solved += isSolved(part) ? 1 : 0;
    return solved;
}

QString join(const QStringList &results)
{
    return results.join(QLatin1Char(','));
}

}
