// Statistics, the three highscore lists and the comparison with each friend.
#include "http/Scripts.h"

#include "game/Rules.h"
#include "http/Seats.h"

#include <QJsonArray>

#include <algorithm>

namespace {
// The highscore lists show the best this many players.
constexpr int highscoreRows = 100;

// The reply still carries success "true": having no data is an answer of its own, unlike
// Reply::refused().
QJsonObject nothing(const QString &array)
{
    return Reply::accepted(array, {{QStringLiteral("vorhanden"), QStringLiteral("nein")}});
}

// Turns totals into two parallel arrays, so entry i of "username" and entry i of "score" belong to
// the same player. `figure` picks the member shown as the score. Rows keep the order they come in,
// so the caller must pass them already ranked.
QJsonObject rows(const QList<Totals> &ranked, qint64 Totals::*figure)
{
    const QString array = QStringLiteral("getEHighsc");
    if (ranked.isEmpty())
        return nothing(array);
    QJsonArray names;
    QJsonArray scores;
    for (const Totals &row : ranked) {
        names.append(row.name);
        scores.append(QString::number(row.*figure));
    }
    return Reply::accepted(array, {{QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("username"), names},
                                   {QStringLiteral("score"), scores}});
}
}

// The rank comes from a store call of its own, separate from the totals.
QJsonObject statistics(const Call &call)
{
    const QString array = QStringLiteral("getStats");
    const std::optional<User> me = call.user(QStringLiteral("username"));
    if (!me)
        return nothing(array);
    const Totals t = call.store().totals(me->key);
    return Reply::accepted(array, {{QStringLiteral("vorhanden"), QStringLiteral("ja")},
                                   {QStringLiteral("spiele"), QString::number(t.matches)},
                                   {QStringLiteral("score"), QString::number(t.points)},
                                   {QStringLiteral("won"), QString::number(t.won)},
                                   {QStringLiteral("lost"), QString::number(t.lost)},
                                   {QStringLiteral("draw"), QString::number(t.drawn)},
                                   {QStringLiteral("langrank"), QString::number(call.store().pointsRank(me->key))}});
}

QJsonObject highscore(const Call &call)
{
    return rows(call.store().topByPoints(highscoreRows), &Totals::points);
}

// Replies under the same array and keys as the points list, but "score" holds the number of
// matches.
QJsonObject matchesHighscore(const Call &call)
{
    return rows(call.store().topByMatches(highscoreRows), &Totals::matches);
}

QJsonObject friendsHighscore(const Call &call)
{
    const std::optional<User> me = call.user(QStringLiteral("username"));
    if (!me)
        return nothing(QStringLiteral("getEHighsc"));
    // The player stands in the list among their friends, with no finished match too.
    QList<Totals> ranked;
    // The name is set from the account, since rows() shows it as it stands in the entry.
    Totals own = call.store().totals(me->key);
    own.name = me->name;
    ranked.append(own);
    for (const auto &pair : friendPairs(call, *me)) {
        Totals theirs = call.store().totals(Rules::nameKey(pair.first));
        theirs.name = pair.first;
        ranked.append(theirs);
    }
    // Stable, so equal points keep the order of insertion, with the player ahead of friends: own
    // 40 against friends with 55 and 40 gives 55, own 40, friend's 40.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Totals &a, const Totals &b) { return a.points > b.points; });
    return rows(ranked, &Totals::points);
}

QJsonObject friendDetails(const Call &call)
{
    const QString array = QStringLiteral("getFDetails");
    const std::optional<User> me = call.user(QStringLiteral("username"));
    if (!me)
        return nothing(array);
    QStringList names;
    QStringList keys;
    for (const auto &pair : friendPairs(call, *me)) {
        names.append(pair.first);
        keys.append(Rules::nameKey(pair.first));
    }
    if (names.isEmpty())
        return nothing(array);
    // The loop reads entry i as the figures for names[i], so the result must hold one entry per
    // key, in the order of `keys`.
    const QList<Totals> against = call.store().againstEach(me->key, keys);
    QJsonArray erg;
    // "erg" is flat, four texts per friend: name, won, drawn, lost. Friend i starts at index 4 *
    // i, so the second friend's name is element 4.
    for (qsizetype i = 0; i < names.size(); ++i)
        erg << names.at(i) << QString::number(against.at(i).won) << QString::number(against.at(i).drawn) << QString::number(against.at(i).lost);
    return Reply::accepted(array, {{QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("erg"), erg}});
}
