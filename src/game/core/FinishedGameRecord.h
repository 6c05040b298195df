#pragma once

#include "game/core/TextRecord.h"

#include <QString>
#include <QStringList>

#include <array>

// One finished match as the game server lists it: 15 texts, "" until set. The fields of a
// running match less its four word lists and its version, in the same order.
struct FinishedGameRecord : TextRecord<FinishedGameRecord>
{
    QString gameId;
    QString gegner;
    QString mRunde1, mRunde2, mRunde3, mRunde4;
    QString gRunde1, gRunde2, gRunde3, gRunde4;
    QString r1cat, r2cat, r3cat, r4cat;
    QString next;

    // The reply keys, in record order.
    static const QStringList &keys();
    static const std::array<QString FinishedGameRecord::*, 15> &members();

    bool operator==(const FinishedGameRecord &) const = default;
};
