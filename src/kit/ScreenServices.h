#pragma once

#include <QString>

class QObject;
class ServerRequest;

// The invitation's wording: the friends' highscore writes the app's title with a small letter.
enum class InviteWording { Standard, SmallTitle };

// What the kit itself needs of the device for every screen: the click of a tap, the two stored
// values it reads and the game server's requests. The platform gives them; the kit knows
// nothing else of it.
class ScreenServices
{
public:
    virtual ~ScreenServices() = default;

    // The click sound, owned by `owner`; null where there is none.
    virtual QObject *loadClick(QObject *owner) = 0;
    virtual void playClick(QObject *click) = 0;
    // The sound preference is exactly "true".
    virtual bool soundOn() const = 0;
    // The own user name as the game server knows it.
    virtual QString ownUserName() const = 0;
    // A request to "/QuibboES/" + script, owned by something that outlives the screen.
    virtual ServerRequest *gameRequest(const QString &script) = 0;
    // The invitation through the system's share sheet: a fixed subject and a message ending
    // with the own user name, so the invited person can find the player. Nothing where the
    // device has no sheet.
    virtual void shareInvitation(InviteWording wording) = 0;
};
