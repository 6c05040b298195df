#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// One match as the server keeps it. Side A asked for the match (the challenger, or the player
// who asked for a random opponent) and moves first; side B answered.
struct Match
{
    enum class Side { A, B };
    static constexpr int rounds = 4;
    static constexpr int wordsPerRound = 3;

    QString id;
    QString playerA; // the players' keys
    QString playerB;
    QString nameA;   // and their names as they chose them
    QString nameB;
    QString version = QStringLiteral("zwei");
    // Per round 1..4 at index 0..3: the category key, the words joined by ",", each side's
    // results joined by ",". "" while not chosen or not played.
    std::array<QString, rounds> category;
    std::array<QString, rounds> words;
    std::array<QString, rounds> resultsA;
    std::array<QString, rounds> resultsB;
    // The side that gave up, if one did.
    std::optional<Side> quitter;
    bool finished = false;

    static Side other(Side side) { return side == Side::A ? Side::B : Side::A; }
    const QString &player(Side side) const { return side == Side::A ? playerA : playerB; }
    const QString &name(Side side) const { return side == Side::A ? nameA : nameB; }
    const std::array<QString, rounds> &results(Side side) const { return side == Side::A ? resultsA : resultsB; }
    std::array<QString, rounds> &results(Side side) { return side == Side::A ? resultsA : resultsB; }
    // The side of a player named by its key (lower-cased name), if the player plays this match.
    std::optional<Side> sideOf(const QString &nameKey) const;
};

// One move still owed: a side plays a round (choosing its category first when it has none).
struct Move
{
    Match::Side side;
    int round;
};
