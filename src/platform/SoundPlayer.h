#pragma once

#include <QObject>
#include <QString>

// Short embedded sounds, played from their start. A screen holds the sounds it plays and
// releases them when it is left.
class Sound : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Sound)

public:
    using QObject::QObject;
    virtual void play() = 0;
};

class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // The sound asset `name` (assets/sounds/<name>.wav), owned by `owner`.
    virtual Sound *load(const QString &name, QObject *owner) = 0;
};
