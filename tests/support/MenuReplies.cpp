/*
 * Builds the menu's list reply in pieces: game, noGames and requests make the elements, games
 * joins elements into an array, and listBody wraps both parts as compact JSON.
 */
#include "support/MenuReplies.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

QJsonObject game(const QString &id, const QString &next, const QString &gegner, const QString &vorhanden)
{
    return {{u"vorhanden"_s, vorhanden}, {u"gameId"_s, id}, {u"gegner"_s, gegner}, {u"next"_s, next}, {u"version"_s, u"zwei"_s}};
}

QJsonObject noGames()
{
    return {{u"success"_s, u"true"_s}, {u"request"_s, u"openGames"_s}, {u"vorhanden"_s, u"nein"_s}};
}

QJsonArray games(const QList<QJsonObject> &elements)
{
    QJsonArray list;
    // Works on copies, so the caller's elements stay as they were.
    for (QJsonObject element : elements) {
        if (list.isEmpty()) {
            // A status the test has set itself is kept, so a first element with success "false"
            // stays that way.
            if (!element.contains(u"success"_s))
                element.insert(u"success"_s, u"true"_s);
            if (!element.contains(u"request"_s))
                element.insert(u"request"_s, u"openGames"_s);
        }
        list.append(element);
    }
    return list;
}

QJsonObject requests(const QJsonValue &newsCount, const QStringList &challengers, const QString &success)
{
    QJsonObject element{{u"success"_s, success}, {u"request"_s, u"openRequests"_s}, {u"newsCount"_s, newsCount},
        {u"vorhanden"_s, challengers.isEmpty() ? u"nein"_s : u"ja"_s}};
    // Without challengers the key is left out, not sent as an empty array.
    if (!challengers.isEmpty())
        element.insert(u"reqGegner"_s, QJsonArray::fromStringList(challengers));
    return element;
}

QByteArray listBody(const QJsonArray &openGames, const QJsonObject &openRequests)
{
    return QJsonDocument(QJsonObject{{u"openGames"_s, openGames}, {u"openRequests"_s, QJsonArray{openRequests}}}).toJson(QJsonDocument::Compact);
}
