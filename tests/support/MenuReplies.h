#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

// The main menu's list reply (offenePartien.php) as the server writes it.

// One running match of the openGames list.
QJsonObject game(const QString &id, const QString &next, const QString &gegner, const QString &vorhanden = QStringLiteral("ja"));
// The openGames element that says there is no running match.
QJsonObject noGames();
// The list as the server sends it: element 0 also carries the status.
QJsonArray games(const QList<QJsonObject> &elements);
// The openRequests element: the news count and the players who challenge.
QJsonObject requests(const QJsonValue &newsCount = QStringLiteral("0"), const QStringList &challengers = {}, const QString &success = QStringLiteral("true"));
QByteArray listBody(const QJsonArray &openGames, const QJsonObject &openRequests);
