/*
 * Describes the record's fields as two lists, the key names and the member pointers, which have to
 * keep the same order.
 */
#include "game/core/FinishedGameRecord.h"

#include "game/core/OpenGameRecord.h"

const QStringList &FinishedGameRecord::keys()
{
    // The running match's keys up to the categories, then its turn marker.
    static const QStringList names = OpenGameRecord::keys().mid(0, 14) + QStringList{QStringLiteral("next")};
    return names;
}

const std::array<QString FinishedGameRecord::*, 15> &FinishedGameRecord::members()
{
    // Two names, four own rounds, four opponent rounds and four categories make the 14 entries
    // that keys() takes over, and `next` is the fifteenth. A change of order here needs the same
    // change there.
    static constexpr std::array<QString FinishedGameRecord::*, 15> all = {&FinishedGameRecord::gameId, &FinishedGameRecord::gegner,
        &FinishedGameRecord::mRunde1, &FinishedGameRecord::mRunde2, &FinishedGameRecord::mRunde3, &FinishedGameRecord::mRunde4,
        &FinishedGameRecord::gRunde1, &FinishedGameRecord::gRunde2, &FinishedGameRecord::gRunde3, &FinishedGameRecord::gRunde4,
        &FinishedGameRecord::r1cat, &FinishedGameRecord::r2cat, &FinishedGameRecord::r3cat, &FinishedGameRecord::r4cat,
        &FinishedGameRecord::next};
    return all;
}
