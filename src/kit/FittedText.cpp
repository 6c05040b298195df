#include "kit/FittedText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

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

bool fitsIn(const QSizeF &extent, const QSizeF &field, qreal margin)
{
    return extent.width() < field.width() && extent.height() + margin < field.height();
}

bool fitsAt(const QString &text, qreal size, const QSizeF &field, qreal margin, Qt::Alignment alignment, bool wrap)
{
    return fitsIn(measure(text, size, field.width(), alignment, wrap), field, margin);
}

qreal lowered(qreal size)
{
    return std::floor(size) - 1;
}

// The sizes the descent tries above the floor: the start, then int(start) - 1, int(start) - 2, ...
struct Descent
{
    explicit Descent(qreal start)
        : start(start)
        , count(start > floorSize ? 1 + std::max(0, int(std::floor(start)) - int(floorSize) - 1) : 0)
    {
    }

    qreal size(int step) const { return step == 0 ? start : std::floor(start) - step; }

    qreal start;
    int count;
};

bool breaksAfter(QChar c)
{
    return c.isSpace() && c.decompositionTag() != QChar::NoBreak;
}

// Widths add up along the line, and grow with the size as the AppFont's own do, only for
// left-to-right text in the AppFont without tabs, breaks or hidden marks.
bool addsUp(const QString &text, const QRawFont &appFont)
{
    for (const char32_t c : QStringView(text).toUcs4()) {
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return false;
        default:
            break;
        }
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            break;
        }
        if (c == QChar::ObjectReplacementCharacter || !appFont.supportsCharacter(c))
            return false;
    }
    return true;
}

// Lower bounds on a text's laid-out extent at every size of the descent, from one layout of the
// text on a single line at a size above them.
// - Fonts are made at whole pixel sizes, and their advances, kerning and heights are the font's
//   own values scaled to that size and cut to 1/64 unit: so an x scaled down from the larger
//   size, less 1/32 per character, never exceeds the x at the smaller one.
// - The layout wraps greedily where the pieces below end, and greedy wrapping takes the fewest
//   lines that its widths allow: wrapped with the smaller widths, the text cannot take more
//   lines than the layout gives it.
// - Every line is at least as high as the AppFont's ascent plus descent, cut up to a whole unit.
class Outline final
{
public:
    Outline(const QString &text, qreal start, qreal fieldWidth, Qt::Alignment alignment, bool wrap)
        : _wrap(wrap)
    {
        // Without wrapping, the single line at the start is the descent's first layout itself.
        const qreal reference = wrap ? std::ceil(start) : start;
        _reference = std::ceil(reference);
        QTextLayout layout(text, fontAt(reference), &unitDevice());
        // Kept after the layout for the positions read below.
        layout.setCacheEnabled(true);
        layOut(layout, fieldWidth, alignment, false, &_startExtent);
        const QFontMetricsF metrics = metricsAt(reference);
        _fontHeight = metrics.ascent() + metrics.descent();
        if (!addsUp(text, QRawFont::fromFont(QFont(fontAt(reference), &unitDevice()))))
            return;
        const QTextLine line = layout.lineAt(0);
        QTextBoundaryFinder lineBreaks(QTextBoundaryFinder::Line, text);
        int from = 0;
        const auto addPiece = [&](int to) {
            int end = to;
            while (end > from && breaksAfter(text.at(end - 1)))
                --end;
            _pieces.append(Piece{line.cursorToX(from), line.cursorToX(end), from, end});
            from = to;
        };
        for (int i = 1; i < text.size(); ++i) {
            if (breaksAfter(text.at(i)))
                continue;
            lineBreaks.setPosition(i);
            if (breaksAfter(text.at(i - 1)) || lineBreaks.isAtBoundary())
                addPiece(i);
        }
        if (!text.isEmpty())
            addPiece(int(text.size()));
    }

    bool surelyFails(qreal size, const QSizeF &field, qreal margin) const
    {
        const qreal scale = std::floor(size) / _reference;
        const auto narrowest = [&](int first, int last) {
            const Piece &a = _pieces.at(first);
            const Piece &b = _pieces.at(last);
            return (b.to - a.from) * scale - (b.end - a.begin) / 32.0 - 1.0 / 16;
        };
        qreal widest = 0;
        int lines = 1;
        if (!_wrap && !_pieces.isEmpty())
            widest = narrowest(0, int(_pieces.size()) - 1);
        for (int k = 0, first = 0; _wrap && k < _pieces.size(); ++k) {
            widest = std::max(widest, narrowest(k, k));
            if (k > first && narrowest(first, k) > field.width()) {
                ++lines;
                first = k;
            }
        }
        const qreal lineHeight = std::ceil(_fontHeight * scale - 1.0 / 16);
        return widest >= field.width() || lines * lineHeight + margin >= field.height();
    }

    bool hasStartLayout() const { return !_wrap; }
    bool fitsAtStart(const QSizeF &field, qreal margin) const { return fitsIn(_startExtent, field, margin); }

private:
    // A run the wrap cannot break, from its first character to its last one before spaces.
    struct Piece
    {
        qreal from;
        qreal to;
        int begin;
        int end;
    };

    bool _wrap;
    qreal _reference = 0;
    QSizeF _startExtent;
    qreal _fontHeight = 0;
    QList<Piece> _pieces;
};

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

QFontMetricsF metricsAt(qreal size)
{
    return QFontMetricsF(fontAt(size), &unitDevice());
}

qreal startSize(const Metrics &metrics, Start start)
{
    return (start == Start::Standard ? 160.0 : 70.0) * metrics.W / 620.0;
}

qreal margin(const Metrics &metrics, Start start)
{
    return start == Start::Standard ? 10.0 * metrics.s : 0.0;
}

namespace {

struct SizesToPrepare
{
    bool started = false;
    QList<qreal> left;
    // One font of each size, kept in use: Qt's font cache lets go of the fonts nobody holds
    // within seconds once it holds more than a few megabytes, and would look them up again.
    QList<QFont> held;
};

SizesToPrepare &sizesToPrepare()
{
    static SizesToPrepare sizes;
    return sizes;
}

void prepareSomeSizes()
{
    constexpr qint64 sliceNs = 2'000'000;
    QElapsedTimer slice;
    slice.start();
    QList<qreal> &left = sizesToPrepare().left;
    while (!left.isEmpty() && slice.nsecsElapsed() < sliceNs) {
        const qreal size = left.takeFirst();
        // Letters and a text of figures alone, which Qt finds the font for apart.
        measure(QStringLiteral("a"), size, 1000);
        measure(QStringLiteral("1"), size, 1000);
        const QFont font(fontAt(size), &unitDevice());
        QFontMetricsF(font).height();
        sizesToPrepare().held.append(font);
    }
    if (!left.isEmpty())
        QTimer::singleShot(0, QCoreApplication::instance(), &prepareSomeSizes);
}

}

void prepareSizes(const Metrics &metrics)
{
    SizesToPrepare &sizes = sizesToPrepare();
    if (sizes.started || !QCoreApplication::instance())
        return;
    sizes.started = true;
    // The sizes a fit tries: each start, its ceiling (the bounds' reference) and every whole
    // size below it down to the floor, in the order the descent meets them.
    for (const Start start : {Start::Standard, Start::Small}) {
        const qreal first = startSize(metrics, start);
        if (!sizes.left.contains(first))
            sizes.left.append(first);
    }
    for (qreal size = std::ceil(startSize(metrics, Start::Standard)); size >= floorSize; --size) {
        if (!sizes.left.contains(size))
            sizes.left.append(size);
    }
    QTimer::singleShot(0, QCoreApplication::instance(), &prepareSomeSizes);
}

bool sizesPrepared()
{
    return sizesToPrepare().started && sizesToPrepare().left.isEmpty();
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
    const Descent descent(start);
    if (descent.count == 0)
        return floorSize;
    const Outline outline(text, start, field.width(), alignment, wrap);
    // The bounds only grow with the size, so the sizes they rule out are the largest ones,
    // found by halving; from the first size they leave open on it is the descent itself.
    int ruledOut = -1;
    int open = descent.count;
    while (open - ruledOut > 1) {
        const int middle = (ruledOut + open) / 2;
        if (outline.surelyFails(descent.size(middle), field, margin))
            ruledOut = middle;
        else
            open = middle;
    }
    for (int step = open; step < descent.count; ++step) {
        const bool fitting = step == 0 && outline.hasStartLayout() ? outline.fitsAtStart(field, margin)
                                                                   : fitsAt(text, descent.size(step), field, margin, alignment, wrap);
        if (fitting)
            return std::max(floorSize, lowered(descent.size(step)));
    }
    return floorSize;
}

int lastLayoutCount()
{
    return layoutCount;
}

namespace {

// Qt fills glyphs from their outlines above this many pixels, its glyph cache holds the smaller ones.
qreal largestCachedGlyph()
{
    static const qreal pixels = [] {
        const int set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return qreal(set > 0 ? set : 64);
    }();
    return pixels;
}

// Glyph outlines at the origin by size, made once per thread: the letters of a list's names repeat.
const QPainterPath &glyphOutline(const QRawFont &font, quint32 glyph)
{
    constexpr qsizetype kept = 8192;
    thread_local QHash<std::pair<qreal, quint32>, QPainterPath> made;
    const std::pair key{font.pixelSize(), glyph};
    const auto found = made.constFind(key);
    if (found != made.constEnd())
        return *found;
    if (made.size() >= kept)
        made.clear();
    return *made.insert(key, font.pathForGlyph(glyph));
}

qreal toSixtyFourths(qreal value)
{
    return std::trunc(value * 64) / 64;
}

}

std::optional<QList<QPainterPath>> outlines(const QRectF &field, const QString &text, qreal size, Qt::Alignment alignment, bool wrap, qreal scale)
{
    // A margin over the limit: at it, which way Qt goes is its own rounding.
    if (size * scale <= largestCachedGlyph() * 1.01)
        return std::nullopt;
    QTextLayout layout(text, fontAt(size), &unitDevice());
    layOut(layout, field.width(), alignment, wrap, nullptr);
    static const QString family = appFont().family();
    // Qt places a layout drawn at a point from that point cut to 1/64 unit.
    const QPointF origin(toSixtyFourths(field.left()), toSixtyFourths(field.top()));
    QList<QPainterPath> lines;
    lines.reserve(layout.lineCount());
    for (int l = 0; l < layout.lineCount(); ++l) {
        // Each line is filled on its own, as Qt fills it: where lines touch, their edges add up.
        QPainterPath line;
        line.setFillRule(Qt::WindingFill);
        for (const QGlyphRun &run : layout.lineAt(l).glyphRuns()) {
            const QRawFont font = run.rawFont();
            if (font.familyName() != family)
                return std::nullopt;
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size() && g < positions.size(); ++g) {
                line.addPath(glyphOutline(font, glyphs.at(g)).translated(origin + positions.at(g)));
            }
        }
        lines.append(line);
    }
    return lines;
}

void fill(QPainter &painter, const QList<QPainterPath> &outlines, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QPainterPath &line : outlines) {
        if (!line.isEmpty())
            painter.fillPath(line, color);
    }
    painter.restore();
}

void draw(QPainter &painter, const QRectF &field, const QString &text, qreal size, const QColor &color, Qt::Alignment alignment, bool wrap)
{
    const qreal scale = std::sqrt(std::abs(painter.transform().determinant()));
    if (const auto filled = outlines(field, text, size, alignment, wrap, scale)) {
        fill(painter, *filled, color);
        return;
    }
    QTextLayout layout(text, fontAt(size), &unitDevice());
    layOut(layout, field.width(), alignment, wrap, nullptr);
    painter.save();
    painter.setPen(color);
    layout.draw(&painter, field.topLeft());
    painter.restore();
}

}
