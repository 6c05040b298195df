#pragma once

#include "platform/SoundPlayer.h"
#include "support/FakeRecorder.h"
#include "support/FakeSound.h"

#include <QList>
#include <QPointer>
#include <memory>

// Sounds that play silently and are counted. A name without its asset (<assetFolder>/<name>.wav,
// the app's resources by default) is still loaded but listed in missingAssets().
class FakeSounds final : public SoundPlayer, public FakeRecorder
{
    Q_DISABLE_COPY_MOVE(FakeSounds)

public:
    explicit FakeSounds(CallLog *log = nullptr, const QString &assetFolder = QStringLiteral(":/sounds"));

    Sound *load(const QString &name, QObject *owner) override;

    // Every play, in order, by sound name.
    const QStringList &plays() const { return *_plays; }
    int playCount(const QString &name) const { return int(_plays->count(name)); }
    void clearPlays() { _plays->clear(); }
    // Loaded sounds named `name` that their owner has not released yet.
    int liveCount(const QString &name) const;
    const QStringList &missingAssets() const { return _missing; }

private:
    QString _assetFolder;
    std::shared_ptr<QStringList> _plays = std::make_shared<QStringList>();
    QList<QPointer<FakeSound>> _loaded;
    QStringList _missing;
};
