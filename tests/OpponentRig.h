#pragma once

#include "support/AppRig.h"

#include "game/StartGameClass.h"
#include "game/core/PendingRoundResults.h"
#include "kit/ClipBitmap.h"
#include "platform/PropertyStore.h"

#include <QJsonArray>
#include <QJsonObject>

// The app of a registered player ("Ana") for the screens that find an opponent: reply
// builders of the game server, the fields as they must travel, and the stored round results
// of an opponent.
class OpponentRig final : public AppRig
{
public:
    // requestGame.php's answer with `msg`, accepted unless told otherwise.
    static QByteArray reqGame(const QString &msg, const QString &success = QStringLiteral("true"), const QString &request = QStringLiteral("reqGame"))
    {
        return reply(QStringLiteral("reqGame"), QJsonArray{QJsonObject{{QStringLiteral("success"), success}, {QStringLiteral("request"), request}, {QStringLiteral("msg"), msg}}});
    }
    // A friends list reply of `arrayName` with `msg` and, for "ff", the flat pair list.
    static QByteArray friendsReply(const QString &arrayName, const QString &msg, const QStringList &friends = {})
    {
        QJsonObject more{{QStringLiteral("msg"), msg}};
        if (!friends.isEmpty() || msg == QLatin1String("ff"))
            more.insert(QStringLiteral("friends"), QJsonArray::fromStringList(friends));
        return accepted(arrayName, more);
    }

    // Results of rounds 1 and 3 stored for `name`.
    void storeResults(const QString &name) const
    {
        properties().setList(PendingRoundResults::key(QStringLiteral("1"), name), {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")});
        properties().setList(PendingRoundResults::key(QStringLiteral("3"), name), {QStringLiteral("0")});
        properties().save();
    }
    // The rounds with stored results for `name`, e.g. "13"; "" when none.
    QString storedRounds(const QString &name) const
    {
        QString rounds;
        for (const QString &round : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}) {
            if (properties().list(PendingRoundResults::key(round, name)))
                rounds += round;
        }
        return rounds;
    }

    bool onHub() const { return currentAs<StartGameClass>() != nullptr; }
    // The texts of the topmost shown clip of that name; empty when there is none.
    QStringList textsOf(const QString &clipName) const
    {
        ClipBitmap *shown = driver->find(clipName);
        return shown ? shown->texts() : QStringList();
    }
    // Taps `control`, whose challenge the server answers "erstellt" late, and leaves for the hub
    // at once: true when the late answer showed nothing there.
    bool challengeAnsweredAfterLeaving(ClipBitmap *control)
    {
        const QString script = QStringLiteral("requestGame.php");
        server.reply(script, Answer::json(reqGame(QStringLiteral("erstellt")), 300));
        if (!tap(control) || !server.waitForRequest(script))
            return false;
        pressBack();
        if (!onHub() || !waitForReply(script))
            return false;
        settleAll();
        return onHub() && panels() == 0 && !driver->find(QStringLiteral("successMsg"));
    }
};
