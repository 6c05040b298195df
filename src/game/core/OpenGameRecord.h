#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// One running match as the game server lists it: 20 texts, "" until set.
struct OpenGameRecord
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
    static OpenGameRecord fromReply(const QJsonObject &element);
    static OpenGameRecord fromFields(const QStringList &fields);
    QStringList fields() const;

    QString ownResult(int round) const;
    QString opponentResult(int round) const;
    QString category(int round) const;
    QString words(int round) const;
    // The category and the words of a round, once they are chosen.
    void setCategory(int round, const QString &key);
    void setWords(int round, const QString &words);

    bool operator==(const OpenGameRecord &) const = default;
};
