#include "game/core/OpenGameRecord.h"

#include "kit/ServerReply.h"

#include <array>

namespace {
using Member = QString OpenGameRecord::*;
constexpr std::array<Member, 20> members = {&OpenGameRecord::gameId, &OpenGameRecord::gegner,
    &OpenGameRecord::mRunde1, &OpenGameRecord::mRunde2, &OpenGameRecord::mRunde3, &OpenGameRecord::mRunde4,
    &OpenGameRecord::gRunde1, &OpenGameRecord::gRunde2, &OpenGameRecord::gRunde3, &OpenGameRecord::gRunde4,
    &OpenGameRecord::r1cat, &OpenGameRecord::r2cat, &OpenGameRecord::r3cat, &OpenGameRecord::r4cat,
    &OpenGameRecord::w1cat, &OpenGameRecord::w2cat, &OpenGameRecord::w3cat, &OpenGameRecord::w4cat,
    &OpenGameRecord::next, &OpenGameRecord::version};

QString roundField(const OpenGameRecord &record, int first, int round)
{
    return round >= 1 && round <= 4 ? record.*members.at(size_t(first + round - 1)) : QString();
}

void setRoundField(OpenGameRecord &record, int first, int round, const QString &value)
{
    if (round >= 1 && round <= 4)
        record.*members.at(size_t(first + round - 1)) = value;
}
}

const QStringList &OpenGameRecord::keys()
{
    static const QStringList names = {QStringLiteral("gameId"), QStringLiteral("gegner"),
        QStringLiteral("mRunde1"), QStringLiteral("mRunde2"), QStringLiteral("mRunde3"), QStringLiteral("mRunde4"),
        QStringLiteral("gRunde1"), QStringLiteral("gRunde2"), QStringLiteral("gRunde3"), QStringLiteral("gRunde4"),
        QStringLiteral("r1cat"), QStringLiteral("r2cat"), QStringLiteral("r3cat"), QStringLiteral("r4cat"),
        QStringLiteral("w1cat"), QStringLiteral("w2cat"), QStringLiteral("w3cat"), QStringLiteral("w4cat"),
        QStringLiteral("next"), QStringLiteral("version")};
    return names;
}

OpenGameRecord OpenGameRecord::fromReply(const QJsonObject &element)
{
    QStringList fields;
    for (const QString &key : keys())
        fields.append(ServerReply::text(element, key));
    return fromFields(fields);
}

OpenGameRecord OpenGameRecord::fromFields(const QStringList &fields)
{
    OpenGameRecord record;
    for (size_t i = 0; i < members.size() && qsizetype(i) < fields.size(); ++i)
        record.*members.at(i) = fields.at(qsizetype(i));
    return record;
}

QStringList OpenGameRecord::fields() const
{
    QStringList values;
    for (Member member : members)
        values.append(this->*member);
    return values;
}

QString OpenGameRecord::ownResult(int round) const
{
    return roundField(*this, 2, round);
}

QString OpenGameRecord::opponentResult(int round) const
{
    return roundField(*this, 6, round);
}

QString OpenGameRecord::category(int round) const
{
    return roundField(*this, 10, round);
}

QString OpenGameRecord::words(int round) const
{
    return roundField(*this, 14, round);
}

void OpenGameRecord::setCategory(int round, const QString &key)
{
    setRoundField(*this, 10, round, key);
}

void OpenGameRecord::setWords(int round, const QString &words)
{
    setRoundField(*this, 14, round, words);
}
