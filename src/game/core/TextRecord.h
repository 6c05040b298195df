#pragma once

#include "kit/ServerReply.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

// A record of texts that the game server sends key for key in one reply element and that the
// screens hand on in record order. `Record` names its reply keys (keys()) and its members
// (members()) in that order; the first fourteen are those of every match: gameId, gegner,
// the own and the opponent's round results and the round categories.
template <class Record>
struct TextRecord
{
    // Every field within its bound (kit/ListBounds.h): none for a match against a name no player
    // has, so that such a name never reaches a board, a store key or a request.
    static std::optional<Record> fromReply(const QJsonObject &element)
    {
        QStringList fields;
        for (const QString &key : Record::keys()) {
            if (key != QLatin1String("gegner")) {
                fields.append(ServerReply::shownText(element, key));
            } else if (const std::optional<QString> gegner = ServerReply::name(element, key)) {
                fields.append(*gegner);
            } else {
                return std::nullopt;
            }
        }
        return fromFields(fields);
    }
    static Record fromFields(const QStringList &fields)
    {
        Record record;
        std::size_t i = 0;
        for (auto member : Record::members()) {
            if (qsizetype(i) < fields.size())
                record.*member = fields.at(qsizetype(i));
            ++i;
        }
        return record;
    }
    QStringList fields() const
    {
        QStringList values;
        for (auto member : Record::members())
            values.append(self().*member);
        return values;
    }

    QString ownResult(int round) const { return roundField(2, round); }
    QString opponentResult(int round) const { return roundField(6, round); }
    QString category(int round) const { return roundField(10, round); }

    bool operator==(const TextRecord &) const = default;

protected:
    // Field `first` + round - 1 for rounds 1 to 4, "" for any other round.
    QString roundField(std::size_t first, int round) const
    {
        return round >= 1 && round <= 4 ? self().*Record::members().at(first + std::size_t(round - 1)) : QString();
    }

private:
    const Record &self() const { return static_cast<const Record &>(*this); }
};
