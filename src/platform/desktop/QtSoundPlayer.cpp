#include "platform/desktop/QtSoundPlayer.h"

#include <QSoundEffect>
#include <QUrl>

namespace {
class EffectSound final : public Sound
{
public:
    EffectSound(const QString &name, QObject *owner)
        : Sound(owner)
        , _effect(this)
    {
        _effect.setSource(QUrl(QStringLiteral("qrc:/sounds/") + name + QStringLiteral(".wav")));
    }

    void play() override
    {
        // From the start, once, even when the last play has not ended.
        _effect.stop();
        _effect.play();
    }

private:
    QSoundEffect _effect;
};
}

Sound *QtSoundPlayer::load(const QString &name, QObject *owner)
{
    return new EffectSound(name, owner);
}
