#pragma once

#include <QStringList>
#include <optional>

class PropertyStore;

// The player's word results of a round, kept on the device until the game server has the
// round: "ergebnisR" + round digit + opponent name, a list of up to three "1"/"0" texts.
// Each change is saved at once.
class PendingRoundResults final
{
public:
    static constexpr int wordsPerRound = 3;

    explicit PendingRoundResults(PropertyStore &store);

    static QString key(const QString &round, const QString &name);

    std::optional<QStringList> read(const QString &round, const QString &name) const;
    int count(const QString &round, const QString &name) const;
    void record(const QString &round, const QString &name, const QString &result);
    void recordLostOnLeaving(const QString &round, const QString &name);
    void clear(const QString &name);

private:
    PropertyStore &_store;
};
