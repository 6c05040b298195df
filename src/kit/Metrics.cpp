/*
 * Derives one screen's layout numbers: 1081.5 x 1920.7 gives W 1080, H 1920 and s 1.0.
 */
#include "kit/Metrics.h"

#include <cmath>

Metrics Metrics::measure(const QSizeF &fullScreen)
{
    Metrics metrics;
    const int width = int(std::floor(fullScreen.width()));
    metrics.W = width - width % 2;
    metrics.H = int(std::floor(fullScreen.height()));
    metrics.s = metrics.W / 1080.0;
    metrics.fullScreen = fullScreen;
    return metrics;
}
