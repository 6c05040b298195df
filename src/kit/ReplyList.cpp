#include "kit/ReplyList.h"

#include "kit/ServerReply.h"

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>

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
}

QList<Pair> pairs(const QStringList &list)
{
    QList<Pair> result;
    result.reserve((list.size() + 1) / 2);
    for (qsizetype i = 0; i < list.size(); i += 2)
        result.append({list.at(i), entry(list, i + 1)});
    return result;
}

QList<Pair> sideBySide(const QStringList &left, const QStringList &right)
{
    QList<Pair> result;
    result.reserve(left.size());
    for (qsizetype i = 0; i < left.size(); ++i)
        result.append({left.at(i), entry(right, i)});
    return result;
}

QList<Group> groupsOfFour(const QStringList &list)
{
    QList<Group> result;
    result.reserve((list.size() + 3) / 4);
    for (qsizetype i = 0; i < list.size(); i += 4)
        result.append({list.at(i), entry(list, i + 1), entry(list, i + 2), entry(list, i + 3)});
    return result;
}

}
