#pragma once

#include <QString>
#include <QStringList>

// A side's word results of one round as they travel: "" while not played, else "1"/"0"
// parts joined by ",".
namespace RoundResult {

// A round has three words; a text is read for no more parts than this, whatever it holds.
inline constexpr int mostParts = 5;

// getTheAnswers: the parts split at every ",", untrimmed, empty parts included, the first
// mostParts of them.
QStringList parts(const QString &text);
// A round counts as played when its text holds a ",".
bool isPlayed(const QString &text);
// A part is a solved word when it reads as the integer 1: blanks skipped, digits read up to
// the first other character.
bool isSolved(const QString &part);
int points(const QString &text);
QString join(const QStringList &results);

}
