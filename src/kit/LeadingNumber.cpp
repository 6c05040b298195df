/*
 * Scans blanks, sign and digits in one pass, gathering the magnitude as a positive value and
 * applying the sign last.
 */
#include "kit/LeadingNumber.h"

#include <limits>

std::optional<qint64> leadingNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const bool negative = i < text.size() && text.at(i) == QLatin1Char('-');
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || negative))
        ++i;
    const qsizetype digitsFrom = i;
    constexpr qint64 limit = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        const int digit = text.at(i).unicode() - '0';
        // The test comes before the multiplication, so nothing overflows: after 922337203685477580
        // a 7 still gives the exact limit, an 8 is held at it, and so is any digit after that.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    if (i == digitsFrom)
        return std::nullopt;
    return negative ? -value : value;
}
