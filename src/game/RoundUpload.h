#pragma once

#include <QString>

class OpenGameRecord;
class Screen;
class ServerRequest;

// The upload of one round's three results to updateGame.php, from the round screen after its
// third word or again from the match screen for results still stored. Once the server accepts,
// the opponent's stored results go, whether or not the screen that sent it is still shown.
namespace RoundUpload {

// The round screen tells the server its category set ("zwei"); the match screen's resend does not.
enum class From { RoundScreen, Resend };
ServerRequest *request(Screen &screen, const OpenGameRecord &record, const QString &runde, const QString &erg, From from);

}
