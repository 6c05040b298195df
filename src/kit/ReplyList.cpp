/*
 * Turns a JSON array into a list of texts, then cuts such lists into rows of two or four. The row
 * makers share one path: a missing cell is filled by entry(), row() reads each cell by its kind,
 * and a row that fails is skipped while the step through the list stays the same, so later rows
 * keep their alignment.
 */
#include "kit/ReplyList.h"

#include "kit/ServerReply.h"

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>
#include <optional>

namespace ReplyList {

QStringList texts(const QJsonValue &value)
{
    if (!value.isArray())
        return {};
    const QJsonArray array = value.toArray();
    const qsizetype count = std::min(array.size(), maxEntries);
    QStringList list;
    list.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        list.append(ServerReply::text(array.at(i)));
    return list;
}

namespace {
QString entry(const QStringList &list, qsizetype i)
{
    return i < list.size() ? list.at(i) : QString();
}

// An entry within its bound; none for a name no player has.
std::optional<QString> read(const QString &text, Entry kind)
{
    switch (kind) {
    case Entry::Name:
        return ServerReply::name(text);
    case Entry::Count:
        // A count that fails becomes "" here, so it blanks its own cell and the row stays.
        return ServerReply::count(text).value_or(QString());
    case Entry::Text:
        break;
    }
    return ServerReply::shownText(text);
}

// The row of these entries, or none when one of them is a name no player has.
template <std::size_t N>
std::optional<std::array<QString, N>> row(const std::array<QString, N> &texts, const std::array<Entry, N> &kinds)
{
    std::array<QString, N> read;
    for (std::size_t i = 0; i < N; ++i) {
        // Qualified because the local array of the same name hides the function.
        const std::optional<QString> bounded = ReplyList::read(texts[i], kinds[i]);
        if (!bounded)
            return std::nullopt;
        read[i] = *bounded;
    }
    return read;
}
}

QList<Pair> pairs(const QStringList &list, Entry first, Entry second)
{
    QList<Pair> result;
    // Rounded up for a short last row: 5 entries reserve 3, and the last pair is entry 4 with "".
    result.reserve((list.size() + 1) / 2);
    for (qsizetype i = 0; i < list.size(); i += 2) {
        if (const auto read = row<2>({list.at(i), entry(list, i + 1)}, {first, second}))
            result.append({read->at(0), read->at(1)});
    }
    return result;
}

QList<Pair> sideBySide(const QStringList &left, const QStringList &right, Entry first, Entry second)
{
    QList<Pair> result;
    result.reserve(left.size());
    // Entries of right beyond the end of left are ignored.
    for (qsizetype i = 0; i < left.size(); ++i) {
        if (const auto read = row<2>({left.at(i), entry(right, i)}, {first, second}))
            result.append({read->at(0), read->at(1)});
    }
    return result;
}

QList<Group> groupsOfFour(const QStringList &list, const std::array<Entry, 4> &entries)
{
    QList<Group> result;
    result.reserve((list.size() + 3) / 4);
    for (qsizetype i = 0; i < list.size(); i += 4) {
        if (const auto read = row<4>({list.at(i), entry(list, i + 1), entry(list, i + 2), entry(list, i + 3)}, entries))
            result.append(*read);
    }
    return result;
}

}
