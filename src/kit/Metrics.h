#pragma once

#include <QSizeF>

// Layout metrics of one screen, taken once when it builds: W is the full-screen width
// rounded down to an even number, H the full-screen height, s = W / 1080. Only full-screen
// fills use the unrounded size.
struct Metrics
{
    int W = 0;
    int H = 0;
    qreal s = 0;
    QSizeF fullScreen;

    static Metrics measure(const QSizeF &fullScreen);
    // Scale of a clip with divisor N.
    qreal clipScale(qreal divisor) const { return W / divisor; }
};
