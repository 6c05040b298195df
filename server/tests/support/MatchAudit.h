#pragma once

#include "game/Match.h"

#include <QString>

class SqlFile;

// What is wrong with a match as the file holds it, "" when nothing is: its results must be the
// first moves of the order, each round played with its words, the match ended exactly after
// the last move or a give-up, and its stored figures those of its rounds. A match written by
// whole requests only is always sound.
QString matchFault(const Match &match, SqlFile &file);
