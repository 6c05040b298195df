/*
 * Appends the sound's name to the shared list of plays at each play.
 */
#include "support/FakeSound.h"

FakeSound::FakeSound(const QString &name, std::shared_ptr<QStringList> plays, QObject *owner)
    : Sound(owner)
    , _name(name)
    , _plays(std::move(plays))
{
    setObjectName(name);
}

void FakeSound::play()
{
    _plays->append(_name);
}
