#pragma once

#include "game/Match.h"

class QRandomGenerator;
class WordLists;

// The built-in player: an ordinary account that nobody can log into. It is the random
// opponent when no one is waiting, accepts every challenge, and makes its moves a little
// after the human's, solving some words and losing others.
namespace Robot {

inline constexpr char name[] = "Quibbot";
// The share of its words the robot solves.
inline constexpr double successRate = 0.6;

// Makes every move the robot owes in a row: it picks a category where it opens a round,
// then plays the round's three words. Returns whether it moved.
bool move(Match &match, Match::Side side, const WordLists &words, QRandomGenerator &random);

}
