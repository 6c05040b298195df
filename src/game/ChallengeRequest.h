#pragma once

#include <QString>
#include <QStringList>

class Screen;

// The challenge of one opponent to a new match: requestGame.php with `gegner` and `ich`,
// answered in `reqGame` with one of five codes. Every sender shows its own texts and decides
// what it clears once the challenge is created.
namespace ChallengeRequest {

enum class Code { None, RunningAlready, TooManyOwn, TooManyOpponent, Exists, Created };

// The code of a reply: `success` "true", `request` "reqGame" and `msg` one of the five.
Code code(const QByteArray &body);

struct Texts
{
    QString runningAlready; // "bo"
    QString tooManyOwn; // "ihzvs"
    QString tooManyOpponent; // "ghzvs"
    QString exists; // "abb"
    QString created; // "erstellt"
};

// Posts the challenge from `sender` under its LoadingOverlay and shows the message of the code
// over it. On "erstellt" the stored round results of every name in `clearFor` go, even when the
// sender has been left meanwhile: the request carries that, not the screen.
void send(Screen &sender, const QString &gegner, const Texts &texts, const QStringList &clearFor = {});
// The opponent's stored round results under both spellings the app meets: as the server sends
// the name (the round screen stores it so) and lower-cased.
QStringList bothSpellings(const QString &gegner);

}
