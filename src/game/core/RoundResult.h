#pragma once

#include <QString>
#include <QStringList>

// A side's word results of one round as they travel: "" while not played, else "1"/"0"
// parts joined by ",".
namespace RoundResult {

// getTheAnswers: the parts split at every ",", untrimmed, empty parts included.
QStringList parts(const QString &text);
// A round counts as played when its text holds a ",".
bool isPlayed(const QString &text);
// A part is a solved word when it reads as the integer 1: blanks skipped, digits read up to
// the first other character.
bool isSolved(const QString &part);
int points(const QString &text);
QString join(const QStringList &results);

}
