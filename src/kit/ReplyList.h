#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class QJsonValue;

// Readers of the lists a reply carries (friends, challenges, scores). A list is a JSON array
// of texts: a number reads as its decimal text, anything else as "", and a value that is not
// an array as an empty list. Readers never go past an end: a missing entry reads as "".
namespace ReplyList {

// More entries than any real list holds; what lies beyond is not read.
inline constexpr qsizetype maxEntries = 20000;

QStringList texts(const QJsonValue &value);

// What an entry of a row holds, read within its bound of kit/ListBounds.h (ServerReply::name,
// count, shownText): a row whose name is longer than any player's is left out, a count that
// does not read as one and a text too long read as "".
enum class Entry { Name, Count, Text };

struct Pair
{
    QString first;
    QString second;
};
// Entries 0 and 1, 2 and 3, ...; an odd list ends on a pair whose second entry is "".
QList<Pair> pairs(const QStringList &list, Entry first, Entry second);
// Two lists side by side, one pair per entry of `left`; `right` may be shorter.
QList<Pair> sideBySide(const QStringList &left, const QStringList &right, Entry first, Entry second);

using Group = std::array<QString, 4>;
// Entries in groups of four; a last short group is filled with "".
QList<Group> groupsOfFour(const QStringList &list, const std::array<Entry, 4> &entries);

}
