#pragma once

#include "kit/Metrics.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

// Texts in a clip's text field, in the AppFont, at the largest size that fits. Sizes and
// measures are in the clip's own units.
namespace FittedText {

enum class Start { Standard, Small };

// The smallest size fitting goes down to; a text that cannot fit is shown at this size.
inline constexpr qreal floorSize = 8.0;

QFont appFont();
// The AppFont's metrics at a size, in clip units.
QFontMetricsF metricsAt(qreal size);
qreal startSize(const Metrics &metrics, Start start);
qreal margin(const Metrics &metrics, Start start);

// Loads the AppFont at every size a fitted text can take on this screen, a few sizes at a time
// while the GUI thread is idle: Qt finds the font at each new size through fontconfig, which
// costs a screen's first visit more than laying its texts out. Once, when the app stands.
void prepareSizes(const Metrics &metrics);
bool sizesPrepared();

// Width of the widest line and height of all lines of the text wrapped at `fieldWidth`.
QSizeF measure(const QString &text, qreal size, qreal fieldWidth, Qt::Alignment alignment = Qt::AlignHCenter, bool wrap = true);
bool fits(const QString &text, qreal size, const QSizeF &field, qreal margin, Qt::Alignment alignment = Qt::AlignHCenter, bool wrap = true);

// The size the step-by-step descent ends on: one below the first size of start,
// int(start) - 1, int(start) - 2, ... at which the text fits, never below floorSize.
qreal fitByDescent(const QString &text, const QSizeF &field, qreal start, qreal margin, Qt::Alignment alignment = Qt::AlignHCenter, bool wrap = true);
// The same size, found with a few layouts: the sizes that bounds from one layout rule out are
// skipped, and the descent runs on from the first size they leave open.
qreal fit(const QString &text, const QSizeF &field, qreal start, qreal margin, Qt::Alignment alignment = Qt::AlignHCenter, bool wrap = true);
// How many layouts the last fit on this thread took (for tests and benchmarks).
int lastLayoutCount();

// Draws the text laid out in the field, at `size`: its glyphs' outlines filled when they are drawn
// larger than Qt keeps glyphs for, from Qt's glyph cache otherwise.
void draw(QPainter &painter, const QRectF &field, const QString &text, qreal size, const QColor &color, Qt::Alignment alignment, bool wrap = true);

// The outlines draw() fills, a path per line in clip units, for a painter scaled by `scale`; none
// when draw() would take Qt's glyph cache or a font other than the AppFont. Made on the GUI
// thread, they fill on any thread.
std::optional<QList<QPainterPath>> outlines(const QRectF &field, const QString &text, qreal size, Qt::Alignment alignment, bool wrap, qreal scale);
void fill(QPainter &painter, const QList<QPainterPath> &outlines, const QColor &color);

}
