/*
 * Builds match records and server replies, puts match screens on the stage, and reads or changes
 * what the app stored. The reply builders are static and end in one `reply()`, so a test can
 * script the server before the app is opened. The store helpers need the platform that `prepare()`
 * makes, and the screen and key helpers also need the view and driver, so `open()` comes first for
 * them. Round results are keyed by round and opponent, which is why records and stored lists share
 * one name.
 */
#pragma once

#include "support/AppRig.h"

#include "game/BuchstabeObj.h"
#include "game/CategoryObjSprite.h"
#include "game/DasSpiel.h"
#include "game/GameOverview.h"
#include "game/core/OpenGameRecord.h"
#include "game/core/PendingRoundResults.h"
#include "kit/Clip.h"
#include "kit/ClipBitmap.h"
#include "kit/Stage.h"
#include "platform/Platform.h"
#include "support/AnimationClock.h"
#include "support/FakeGameServer.h"
#include "support/FakeSounds.h"
#include "support/FakeSystem.h"
#include "support/MatchRecords.h"
#include "support/ScreenDriver.h"
#include "support/Screenshot.h"
#include "support/TestPlatform.h"
#include "views/QuibboHomeView.h"

#include <QGraphicsScene>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

// The app of a registered player ("Ana") with the match board and the round screen of one
// match against "Marta" shown directly or reached from the menu.
class MatchRig final : public AppRig
{
public:
    static QString opponent() { return QStringLiteral("Marta"); }
    static QString gameId() { return QStringLiteral("4711"); }
    using AppRig::reply;

    // A running match of Ana against Marta with her turn, "" in every other field.
    static OpenGameRecord record(const QList<QPair<QString, QString>> &changes = {})
    {
        const QList<QPair<QString, QString>> match = {{QStringLiteral("gameId"), gameId()}, {QStringLiteral("gegner"), opponent()},
            {QStringLiteral("next"), QStringLiteral("ich")}, {QStringLiteral("version"), QStringLiteral("zwei")}};
        return MatchRecords::record<OpenGameRecord>(match + changes);
    }

    // A reply holding `arrayName` with one element: the record's 20 keys and `status`.
    static QByteArray reply(const QString &arrayName, const QList<QPair<QString, QString>> &status, const std::optional<OpenGameRecord> &r = {})
    {
        QJsonObject element;
        if (r)
            element = MatchRecords::element(*r);
        // Status fields go in after the record because `insert` replaces a key that is already
        // there: a status field wins over a record field of the same name. Without a record the
        // element holds the status fields alone.
        for (const auto &[key, value] : status)
            element.insert(key, value);
        return QJsonDocument(QJsonObject{{arrayName, QJsonArray{element}}}).toJson(QJsonDocument::Compact);
    }
    static QByteArray statusReply(const QString &vorhanden, const QString &request, const QString &success, const std::optional<OpenGameRecord> &r = {})
    {
        return reply(QStringLiteral("getGameStatus"),
            {{QStringLiteral("success"), success}, {QStringLiteral("request"), request}, {QStringLiteral("vorhanden"), vorhanden}}, r);
    }
    static QByteArray acceptedStatus(const std::optional<OpenGameRecord> &r = {})
    {
        return statusReply(QStringLiteral("ja"), QStringLiteral("getGameStatus"), QStringLiteral("true"), r);
    }
    static QByteArray getGameReply(const OpenGameRecord &r, const QString &vorhanden = QStringLiteral("ja"))
    {
        return reply(QStringLiteral("getgame"),
            {{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("getgame")}, {QStringLiteral("vorhanden"), vorhanden}}, r);
    }
    static QByteArray setCatReply(const QString &words, const QString &cat, const QString &vorhanden = QStringLiteral("ja"))
    {
        return reply(QStringLiteral("setCat"),
            {{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("setCat")},
                {QStringLiteral("vorhanden"), vorhanden}, {QStringLiteral("words"), words}, {QStringLiteral("cat"), cat}});
    }

    // Returns after a settle of 0 ms, so animations the screen starts have not been moved on yet;
    // `settleAll()` brings them to rest.
    GameOverview *showBoard(const OpenGameRecord &r) { return show<GameOverview>(r); }
    DasSpiel *showRound(const OpenGameRecord &r) { return show<DasSpiel>(r); }

    PendingRoundResults pending() const { return PendingRoundResults(properties()); }
    // An absent value and an empty list are different results here, and `storedText()` keeps them
    // apart.
    std::optional<QStringList> stored(int round) const { return pending().read(QString::number(round), opponent()); }
    void store(int round, const QStringList &results) const
    {
        properties().setList(PendingRoundResults::key(QString::number(round), opponent()), results);
        properties().save();
    }
    // The four lists as one text for comparisons: "1:1,0|2:-|3:|4:-" ("-" nothing stored).
    QString storedText() const
    {
        QStringList rounds;
        for (int n = 1; n <= 4; ++n) {
            const std::optional<QStringList> list = stored(n);
            // With {"1","0"} stored for round 1 and an empty list for round 3, the parts are
            // "1:1,0" and "3:", while a round with nothing stored gives "2:-".
            rounds.append(QString::number(n) + QLatin1Char(':') + (list ? list->join(QLatin1Char(',')) : QStringLiteral("-")));
        }
        return rounds.join(QLatin1Char('|'));
    }

    QList<BuchstabeObj *> keys() const
    {
        QList<BuchstabeObj *> all = shownItems<BuchstabeObj>();
        const QStringList &order = DasSpiel::buchstabenArr();
        // The scene yields items in stacking order, so they are sorted by their place in the
        // game's own letter list. A letter missing from that list has index -1 and comes first.
        std::sort(all.begin(), all.end(), [&order](BuchstabeObj *a, BuchstabeObj *b) { return order.indexOf(a->buchst()) < order.indexOf(b->buchst()); });
        return all;
    }
    BuchstabeObj *key(const QString &letter) const
    {
        // The scene is searched anew on each call, and hidden keys are left out, so a key that has
        // gone gives null.
        for (BuchstabeObj *k : keys()) {
            if (k->buchst() == letter)
                return k;
        }
        return nullptr;
    }
    // Taps a letter key as the player does; false when it is gone or cannot be tapped.
    bool tapKey(const QString &letter) const
    {
        BuchstabeObj *k = key(letter);
        return k && k->picture() && driver->tap(k->picture());
    }
    bool tapKeys(const QStringList &letters) const
    {
        // Stops at the first letter that fails; the taps before it have already happened. An empty
        // list counts as success.
        return std::all_of(letters.cbegin(), letters.cend(), [this](const QString &letter) { return tapKey(letter); });
    }
    // The random draw gives these numbers in turn, from the first again after the last.
    void setRandom(const QList<double> &sequence) const
    {
        // The position is shared because the lambda may be copied, and copies must continue one
        // sequence. Three numbers are drawn at positions 0, 1, 2, 0 and so on. The sequence must
        // not be empty, since its size is the divisor.
        auto index = std::make_shared<qsizetype>(0);
        platform().setRandomSource([sequence, index] { return sequence.at((*index)++ % sequence.size()); });
    }

};

// The upright rectangle around the item in scene coordinates, children not included; for a rotated
// item it is larger than the item itself.
inline QRectF sceneRect(const QGraphicsItem *item)
{
    return item->sceneBoundingRect();
}
