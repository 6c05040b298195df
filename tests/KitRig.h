#pragma once

#include "KitScreen.h"

#include "support/AppRig.h"

#include <QPointer>

// The app before registration with a KitScreen shown over it, tapped through the real view.
// The list tests leave the clock out, as the scroller's glide runs on real time.
class KitRig final : public AppRig
{
public:
    struct Setup
    {
        KitScreen::Options screen;
        bool clock = true;
        QSize windowSize;
    };

    bool open() { return open(Setup{}); }
    bool open(const Setup &setup)
    {
        Options options;
        options.registered = false;
        options.clock = setup.clock;
        const QSize windowSize = setup.windowSize;
        options.adjust = [windowSize](Settings &settings) {
            if (windowSize.isValid())
                settings.windowSize = windowSize;
        };
        if (!AppRig::open(options))
            return false;
        _screen = show<KitScreen>(setup.screen);
        sounds().clearPlays();
        return _screen && _screen->isBuilt();
    }

    // A list of `rows` rows, on the real clock for the scroller.
    bool openList(int rows)
    {
        Setup setup;
        setup.screen.rows = rows;
        setup.clock = false;
        return open(setup);
    }

    KitScreen *screen() const { return _screen; }
    const Metrics &metrics() const { return _screen->metrics(); }

private:
    QPointer<KitScreen> _screen;
};
