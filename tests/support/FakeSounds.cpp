/*
 * Makes a fake sound for whatever name is asked, noting names without a wav file, and follows the
 * sounds through weak pointers.
 */
#include "support/FakeSounds.h"

#include <QFile>

#include <algorithm>

FakeSounds::FakeSounds(CallLog *log, const QString &assetFolder)
    : FakeRecorder(QStringLiteral("sounds"), log)
    , _assetFolder(assetFolder)
{
}

Sound *FakeSounds::load(const QString &name, QObject *owner)
{
    record(QStringLiteral("load"), {name});
    if (!QFile::exists(_assetFolder + QLatin1Char('/') + name + QStringLiteral(".wav")) && !_missing.contains(name))
        _missing.append(name);
    auto *sound = new FakeSound(name, _plays, owner);
    // A destroyed sound's QPointer reads as null; dropping those here keeps dead entries from
    // piling up.
    _loaded.removeAll(nullptr);
    _loaded.append(sound);
    return sound;
}

int FakeSounds::liveCount(const QString &name) const
{
    return int(std::count_if(_loaded.cbegin(), _loaded.cend(), [&name](const QPointer<FakeSound> &sound) { return sound && sound->name() == name; }));
}
