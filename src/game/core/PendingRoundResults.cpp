/*
 * Keeps word results in the property store, one list for each round and opponent. Each call goes
 * back to the store, so no copy here can grow stale, and changes are saved at once.
 */
#include "game/core/PendingRoundResults.h"

#include "game/core/PlayerName.h"
#include "platform/PropertyStore.h"

PendingRoundResults::PendingRoundResults(PropertyStore &store)
    : _store(store)
{
}

QString PendingRoundResults::key(const QString &round, const QString &name)
{
    return QStringLiteral("ergebnisR") + round + name;
}

std::optional<QStringList> PendingRoundResults::read(const QString &round, const QString &name) const
{
    return _store.list(key(round, name));
}

int PendingRoundResults::count(const QString &round, const QString &name) const
{
    // A missing entry counts as 0, just like a stored empty list.
    return int(read(round, name).value_or(QStringList()).size());
}

void PendingRoundResults::record(const QString &round, const QString &name, const QString &result)
{
    // No match is read against a longer name; none becomes a key of the store either.
    if (!PlayerName::isTypeableLength(name))
        return;
    std::optional<QStringList> stored = read(round, name);
    if (!stored) {
        _store.setList(key(round, name), {result});
    } else {
        // A fourth result is dropped: the full list is written back as it was.
        if (stored->size() < wordsPerRound)
            stored->append(result);
        _store.setList(key(round, name), *stored);
    }
    _store.save();
}

void PendingRoundResults::recordLostOnLeaving(const QString &round, const QString &name)
{
    if (!PlayerName::isTypeableLength(name))
        return;
    QStringList stored = read(round, name).value_or(QStringList());
    // A stored "1" becomes "1", "0"; with nothing stored, the list starts with "0".
    if (stored.size() < wordsPerRound)
        stored.append(QStringLiteral("0"));
    _store.setList(key(round, name), stored);
    _store.save();
}

void PendingRoundResults::clear(const QString &name)
{
    for (const QString &round : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}) {
        // Only a round with an entry costs a remove and a save.
        if (!read(round, name))
            continue;
        _store.remove(key(round, name));
        _store.save();
    }
}
