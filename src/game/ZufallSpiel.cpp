#include "game/ZufallSpiel.h"

#include "game/core/OpenGameRecord.h"
#include "kit/HeldMessage.h"
#include "kit/Screens.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "kit/Stage.h"

namespace {
const QList<ReplyMessage> zufallMessages = {
    {QStringLiteral("ihzvs"), ReplyMessage::Tone::Error, QStringLiteral("¡Tienes demasiados juegos en curso /solicitudes pendientes!")},
    {QStringLiteral("gcreated"), ReplyMessage::Tone::Success, QStringLiteral("Tu solicitud ha sido enviada. ¡Espera, por favor!")},
};
}

ZufallSpiel::ZufallSpiel(QGraphicsItem *parent)
    : Screen(parent)
{
}

void ZufallSpiel::buildBG()
{
    ServerRequest *request = requests().gameRequest(QStringLiteral("zufallSpiel.php"));
    request->addField(QStringLiteral("ich"), ownUserName());
    SendOptions options;
    // No control and no back key here: closing the error leads on to the start-a-match screen.
    options.onErrorDismissed = [this] { backToStartGame(); };
    requests().send(request, [this](const QByteArray &body) { onLoaderComplete(body); }, options);
}

void ZufallSpiel::onLoaderComplete(const QByteArray &body)
{
    const ServerReply reply = ServerReply::parse(body);
    const QString array = QStringLiteral("zufallGame");
    const QString msg = reply.accepted(array) ? reply.firstText(array, QStringLiteral("msg")) : QString();
    // An opponent no player could be matches no case.
    const std::optional<QString> gegner = reply.firstName(array, QStringLiteral("gegner"));
    if (msg == QLatin1String("sfound") && gegner) {
        // A new match: nothing played yet, the player to move, the 15 categories of "eins".
        OpenGameRecord record;
        record.gameId = ServerReply::shownText(reply.firstText(array, QStringLiteral("gameid")));
        record.gegner = *gegner;
        record.next = QStringLiteral("ich");
        record.version = QStringLiteral("eins");
        screenSwitch(Screens::gameOverview(record), false);
        return;
    }
    const auto message = std::find_if(zufallMessages.cbegin(), zufallMessages.cend(), [&msg](const ReplyMessage &m) { return m.code == msg; });
    // The message is held above the screens, so it stays over wherever the back key leads.
    Stage *shownOn = stage();
    backToStartGame();
    if (message != zufallMessages.cend())
        HeldMessage::hold(*shownOn, *message);
}

void ZufallSpiel::backToStartGame()
{
    screenSwitch(Screens::startGameClass(), false);
}
