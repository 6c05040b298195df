#pragma once

#include <QString>

class QObject;
class ServerRequest;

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
};
