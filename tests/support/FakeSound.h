#pragma once

#include "platform/SoundPlayer.h"

#include <QStringList>
#include <memory>

// One loaded sound; each play goes into the player's list of plays, which the sound shares so
// it may outlive the player.
class FakeSound final : public Sound
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeSound)

public:
    FakeSound(const QString &name, std::shared_ptr<QStringList> plays, QObject *owner);

    const QString &name() const { return _name; }
    void play() override;

private:
    QString _name;
    std::shared_ptr<QStringList> _plays;
};
