#pragma once

#include <QAbstractAnimation>

// The clock of Qt's animations while a test runs: time moves only when the test advances it,
// so a test steps through the app's tweens instead of sleeping. Installed for its lifetime.
// A QPauseAnimation left running alone still waits in real time (Qt times pauses itself).
class AnimationClock final : public QAnimationDriver
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnimationClock)

public:
    explicit AnimationClock(QObject *parent = nullptr);
    ~AnimationClock() override;

    void install();
    void uninstall();
    bool isInstalled() const { return _installed; }

    using QAnimationDriver::advance;
    // Moves the clock `ms` on in frames of at most frameMs(), handling the events of each frame,
    // so animations started and finished meanwhile run as they would on the device.
    void advance(int ms);
    int frameMs() const { return _frameMs; }
    void setFrameMs(int ms) { _frameMs = qMax(1, ms); }
    // Time advanced since the clock was made.
    qint64 now() const { return _now; }

    // Time since the animations last started running, as the animation system reads it.
    qint64 elapsed() const override { return _sinceStart; }

protected:
    void start() override;
    void stop() override;

private:
    static void settle();

    qint64 _now = 0;
    qint64 _sinceStart = 0;
    int _frameMs = 16;
    bool _installed = false;
};
