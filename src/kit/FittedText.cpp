#include "kit/FittedText.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace FittedText {
namespace {

thread_local int layoutCount = 0;

// Sizes are clip units: lay texts out for a device of 72 dots per inch, so one point is one unit.
const QImage &unitDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return device;
}

QFont fontAt(qreal size)
{
    QFont font = appFont();
    font.setPointSizeF(size);
    return font;
}

void layOut(QTextLayout &layout, qreal fieldWidth, Qt::Alignment alignment, bool wrap, QSizeF *extent)
{
    ++layoutCount;
    QTextOption option(alignment);
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    qreal width = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(fieldWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    if (extent)
        *extent = QSizeF(width, height);
}

bool fitsAt(const QString &text, qreal size, const QSizeF &field, qreal margin, Qt::Alignment alignment, bool wrap)
{
    const QSizeF extent = measure(text, size, field.width(), alignment, wrap);
    return extent.width() < field.width() && extent.height() + margin < field.height();
}

qreal lineHeight(qreal size)
{
    const QFontMetricsF metrics(fontAt(size), &unitDevice());
    return metrics.ascent() + metrics.descent();
}

qreal lowered(qreal size)
{
    return std::floor(size) - 1;
}

}

QFont appFont()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/AppFont.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("Comfortaa") : families.first();
    }();
    QFont font(family);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setKerning(true);
    return font;
}

qreal startSize(const Metrics &metrics, Start start)
{
    return (start == Start::Standard ? 160.0 : 70.0) * metrics.W / 620.0;
}

qreal margin(const Metrics &metrics, Start start)
{
    return start == Start::Standard ? 10.0 * metrics.s : 0.0;
}

QSizeF measure(const QString &text, qreal size, qreal fieldWidth, Qt::Alignment alignment, bool wrap)
{
    QTextLayout layout(text, fontAt(size), &unitDevice());
    QSizeF extent;
    layOut(layout, fieldWidth, alignment, wrap, &extent);
    return extent;
}

bool fits(const QString &text, qreal size, const QSizeF &field, qreal margin, Qt::Alignment alignment, bool wrap)
{
    return fitsAt(text, size, field, margin, alignment, wrap);
}

qreal fitByDescent(const QString &text, const QSizeF &field, qreal start, qreal margin, Qt::Alignment alignment, bool wrap)
{
    layoutCount = 0;
    qreal size = start;
    while (size > floorSize && !fitsAt(text, size, field, margin, alignment, wrap))
        size = lowered(size);
    return std::max(floorSize, lowered(size));
}

qreal fit(const QString &text, const QSizeF &field, qreal start, qreal margin, Qt::Alignment alignment, bool wrap)
{
    layoutCount = 0;
    // A text takes at least one line, and a line is never lower than the font's own height,
    // which grows with the size. Every size whose one line already overflows the field fails
    // the descent's test, so the descent may start at the largest size that does not: found
    // by halving, with font metrics alone. From there on it is the descent itself.
    const auto oneLineOverflows = [&](qreal size) { return lineHeight(size) + margin >= field.height(); };
    qreal size = start;
    if (size > floorSize && oneLineOverflows(size)) {
        qreal overflowing = lowered(start) + 1; // the sizes below the start are whole numbers
        qreal open = floorSize;
        while (overflowing - open > 1) {
            const qreal middle = std::floor((overflowing + open) / 2);
            if (oneLineOverflows(middle))
                overflowing = middle;
            else
                open = middle;
        }
        size = open;
    }
    while (size > floorSize && !fitsAt(text, size, field, margin, alignment, wrap))
        size = lowered(size);
    return std::max(floorSize, lowered(size));
}

int lastLayoutCount()
{
    return layoutCount;
}

void draw(QPainter &painter, const QRectF &field, const QString &text, qreal size, const QColor &color, Qt::Alignment alignment, bool wrap)
{
    QTextLayout layout(text, fontAt(size), &unitDevice());
    layOut(layout, field.width(), alignment, wrap, nullptr);
    painter.save();
    painter.setPen(color);
    layout.draw(&painter, field.topLeft());
    painter.restore();
}

}
