#include "game/inviteFriend.h"

#include "kit/Screen.h"
#include "platform/Platform.h"

void inviteFriend(Screen &screen, InviteWording wording)
{
    screen.clickSound();
    // The share sheet comes with the social network: without the network there is no sheet.
    Platform &platform = screen.platform();
    ShareSheet &share = platform.share();
    if (!platform.social().isSupported() || !share.isAvailable())
        return;
    // Read at the tap, exactly as stored; the full stop follows it at once.
    const QString name = screen.ownUserName();
    const QString title = wording == InviteWording::SmallTitle ? QStringLiteral("El tramoyo") : QStringLiteral("El Tramoyo");
    share.share(QStringLiteral("¡Rétame en el juego del ahorcado!"),
        QStringLiteral("¡Ey! ¿Te va un duelo? La app se llama ") + title + QStringLiteral(" y me puedes encontrar por mi nombre de usuario: ") + name
            + QStringLiteral("."));
}
