/*
 * Fixes the order of a running match's fields and reaches its per-round fields by position in that
 * order. TextRecord walks keys() and members() in step, so entry i of one must belong to entry i
 * of the other.
 */
#include "game/core/OpenGameRecord.h"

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

const std::array<QString OpenGameRecord::*, 20> &OpenGameRecord::members()
{
    // Counted from 0, the categories start at 10 and the word lists at 14; the accessors below
    // rely on these positions.
    static constexpr std::array<QString OpenGameRecord::*, 20> all = {&OpenGameRecord::gameId, &OpenGameRecord::gegner,
        &OpenGameRecord::mRunde1, &OpenGameRecord::mRunde2, &OpenGameRecord::mRunde3, &OpenGameRecord::mRunde4,
        &OpenGameRecord::gRunde1, &OpenGameRecord::gRunde2, &OpenGameRecord::gRunde3, &OpenGameRecord::gRunde4,
        &OpenGameRecord::r1cat, &OpenGameRecord::r2cat, &OpenGameRecord::r3cat, &OpenGameRecord::r4cat,
        &OpenGameRecord::w1cat, &OpenGameRecord::w2cat, &OpenGameRecord::w3cat, &OpenGameRecord::w4cat,
        &OpenGameRecord::next, &OpenGameRecord::version};
    return all;
}

QString OpenGameRecord::words(int round) const
{
    return roundField(14, round);
}

void OpenGameRecord::setCategory(int round, const QString &key)
{
    // Round 2 writes position 10 + 2 - 1 = 11, r2cat. Unchecked, round 5 would land on w1cat.
    if (round >= 1 && round <= 4)
        this->*members().at(std::size_t(10 + round - 1)) = key;
}

void OpenGameRecord::setWords(int round, const QString &words)
{
    // Unchecked, round 5 would reach position 18 and overwrite next.
    if (round >= 1 && round <= 4)
        this->*members().at(std::size_t(14 + round - 1)) = words;
}
