#pragma once

#include <QString>
#include <functional>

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
// over it. `onCreated` runs on "erstellt" even when the sender has been left meanwhile.
void send(Screen &sender, const QString &gegner, const Texts &texts, std::function<void()> onCreated = {});

}
