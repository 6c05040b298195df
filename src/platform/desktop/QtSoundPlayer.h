#pragma once

#include "platform/SoundPlayer.h"

// Sounds played with QSoundEffect from the WAV assets.
class QtSoundPlayer final : public SoundPlayer
{
public:
    Sound *load(const QString &name, QObject *owner) override;
};
