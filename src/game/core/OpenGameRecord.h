#pragma once

#include "game/core/TextRecord.h"

#include <QString>
#include <QStringList>

#include <array>

// One running match as the game server lists it: 20 texts, "" until set.
struct OpenGameRecord : TextRecord<OpenGameRecord>
{
    QString gameId;
    QString gegner;
    QString mRunde1, mRunde2, mRunde3, mRunde4;
    QString gRunde1, gRunde2, gRunde3, gRunde4;
    QString r1cat, r2cat, r3cat, r4cat;
    QString w1cat, w2cat, w3cat, w4cat;
    QString next;
    QString version;

    // The reply keys, in record order.
    static const QStringList &keys();
    static const std::array<QString OpenGameRecord::*, 20> &members();

    QString words(int round) const;
    // The category and the words of a round, once they are chosen.
    void setCategory(int round, const QString &key);
    void setWords(int round, const QString &words);

    bool operator==(const OpenGameRecord &) const = default;
};
