#pragma once

#include "support/AppRig.h"
#include "support/MatchRecords.h"

#include "beendete/BeeOver.h"
#include "beendete/BeendeteGameSprite.h"
#include "beendete/GameFinishedOverview.h"
#include "game/core/FinishedGameRecord.h"

// The app of a registered player ("Ana") with the finished matches: the list's reply built from
// records, and the finished board of one match against "marta".
class FinishedRig final : public AppRig
{
public:
    static QString listScript() { return QStringLiteral("beendetePartien.php"); }

    // A finished match of Ana against marta, "" in every round field unless changed.
    static FinishedGameRecord record(const QList<QPair<QString, QString>> &changes = {})
    {
        const QList<QPair<QString, QString>> match = {{QStringLiteral("gameId"), QStringLiteral("900")}, {QStringLiteral("gegner"), QStringLiteral("marta")},
            {QStringLiteral("next"), QStringLiteral("finish")}};
        return MatchRecords::record<FinishedGameRecord>(match + changes);
    }

    // A match element of the list: the record's 15 keys, "ja" and both scores.
    static QJsonObject element(const FinishedGameRecord &r, const QJsonValue &myscore, const QJsonValue &gegscore)
    {
        QJsonObject game = MatchRecords::element(r);
        game.insert(QStringLiteral("vorhanden"), QStringLiteral("ja"));
        game.insert(QStringLiteral("myscore"), myscore);
        game.insert(QStringLiteral("gegscore"), gegscore);
        return game;
    }
    // The list reply: element 0 carries the status keys besides its match.
    static QByteArray list(QJsonArray games)
    {
        if (!games.isEmpty()) {
            QJsonObject first = games.at(0).toObject();
            first.insert(QStringLiteral("success"), QStringLiteral("true"));
            first.insert(QStringLiteral("request"), QStringLiteral("openGames"));
            games.replace(0, first);
        }
        return reply(QStringLiteral("openGames"), games);
    }

    BeeOver *showList(const QByteArray &body) { return showAnswered<BeeOver>(listScript(), body, 1200); }

    // The rows shown, by their slot from the top.
    QList<BeendeteGameSprite *> rows() const
    {
        QList<BeendeteGameSprite *> found = shownItems<BeendeteGameSprite>();
        std::sort(found.begin(), found.end(), [](BeendeteGameSprite *a, BeendeteGameSprite *b) { return a->scenePos().y() < b->scenePos().y(); });
        return found;
    }
};
