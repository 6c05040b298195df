#include "kit/Clip.h"

#include "kit/ClipBitmap.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>

namespace {

// What the drawings shared between renders may hold at the most.
constexpr qsizetype maxSharedDrawingBytes = 16 * 1024 * 1024;

struct ClipAsset
{
    QSharedPointer<QSvgRenderer> renderer;
    QHash<QString, QRectF> fields;
    QStringList fieldOrder;
};

QString clipPath(const QString &name)
{
    return QStringLiteral(":/clips/") + name + QStringLiteral(".svg");
}

// Each clip file is read once per run; later clips of that name share the drawing.
const ClipAsset &asset(const QString &name)
{
    static QHash<QString, ClipAsset> cache;
    const auto found = cache.constFind(name);
    if (found != cache.constEnd())
        return *found;
    ClipAsset loaded;
    QFile file(clipPath(name));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray svg = file.readAll();
        loaded.renderer = QSharedPointer<QSvgRenderer>::create(svg);
        QXmlStreamReader xml(svg);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("rect"))
                continue;
            const auto attributes = xml.attributes();
            if (attributes.value(QLatin1String("class")) != QLatin1String("textfield"))
                continue;
            const QString id = attributes.value(QLatin1String("id")).toString();
            if (id.isEmpty())
                continue;
            // The field's box in the clip's own units, through every transform above it.
            const QRectF rect = loaded.renderer->transformForElement(id).mapRect(loaded.renderer->boundsOnElement(id));
            loaded.fields.insert(id, rect);
            loaded.fieldOrder.append(id);
        }
    }
    return *cache.insert(name, loaded);
}

}

Clip::Clip(const QString &name, const Metrics &metrics)
    : _name(name)
    , _metrics(metrics)
{
    const ClipAsset &loaded = asset(name);
    _renderer = loaded.renderer;
    _fields = loaded.fields;
    _fieldOrder = loaded.fieldOrder;
}

bool Clip::exists(const QString &name)
{
    const ClipAsset &loaded = asset(name);
    return loaded.renderer && loaded.renderer->isValid();
}

QSizeF Clip::ownSize(const QString &name)
{
    const ClipAsset &loaded = asset(name);
    return loaded.renderer ? loaded.renderer->viewBoxF().size() : QSizeF();
}

QStringList Clip::fieldNames(const QString &name)
{
    return asset(name).fieldOrder;
}

bool Clip::isValid() const
{
    return _renderer && _renderer->isValid();
}

QSizeF Clip::size() const
{
    return _renderer ? _renderer->viewBoxF().size() : QSizeF();
}

bool Clip::hasField(const QString &field) const
{
    return _fields.contains(field);
}

QRectF Clip::fieldRect(const QString &field) const
{
    const auto text = _texts.constFind(field);
    return text != _texts.constEnd() ? text->rect : _fields.value(field);
}

Clip &Clip::fitWhenDrawn()
{
    _fitWhenDrawn = true;
    return *this;
}

qreal Clip::fitText(const QString &field, const QString &text, const QColor &color, FittedText::Start start, Qt::Alignment alignment, bool wrap)
{
    const QRectF rect = _fields.value(field);
    if (_fitWhenDrawn) {
        _texts.insert(field, Text{text, color, 0, alignment, wrap, rect, true, start});
        return 0;
    }
    const qreal size = FittedText::fit(text, rect.size(), FittedText::startSize(_metrics, start), FittedText::margin(_metrics, start), alignment, wrap);
    setText(field, text, color, size, alignment, wrap);
    return size;
}

void Clip::setText(const QString &field, const QString &text, const QColor &color, qreal size, Qt::Alignment alignment, bool wrap)
{
    _texts.insert(field, Text{text, color, size, alignment, wrap, _fields.value(field)});
}

void Clip::centreVertically(const QString &field)
{
    const auto found = _texts.find(field);
    if (found == _texts.end())
        return;
    const qreal textHeight = FittedText::measure(found->text, found->size, found->rect.width(), found->alignment, found->wrap).height();
    found->rect.moveTop(size().height() / 2 - textHeight / 2);
}

qreal Clip::textSize(const QString &field) const
{
    return _texts.value(field).size;
}

QStringList Clip::texts() const
{
    QStringList shown;
    for (const QString &field : _fieldOrder) {
        const auto text = _texts.constFind(field);
        if (text != _texts.constEnd())
            shown.append(text->text);
    }
    return shown;
}

QSize Clip::pixelSize(qreal divisor, bool extraPixel) const
{
    const qreal scale = _metrics.clipScale(divisor);
    const QSizeF own = size();
    const int extra = extraPixel ? 1 : 0;
    return QSize(std::max(0, int(std::floor(own.width() * scale)) + extra), std::max(0, int(std::floor(own.height() * scale)) + extra));
}

QImage Clip::background(qreal divisor, bool extraPixel) const
{
    // Every render of a clip at one size starts from the same drawing (the rows of a list): it is
    // drawn once per run, and each render paints its texts on a copy.
    static QHash<QString, QImage> drawn;
    static qsizetype drawnBytes = 0;
    const qreal scale = _metrics.clipScale(divisor);
    const QSize pixels = pixelSize(divisor, extraPixel);
    const QString key = QStringLiteral("%1|%2x%3|%4").arg(_name).arg(pixels.width()).arg(pixels.height()).arg(scale, 0, 'g', 17);
    const auto found = drawn.constFind(key);
    if (found != drawn.constEnd())
        return *found;
    QImage image(std::max(pixels.width(), 1), std::max(pixels.height(), 1), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(Qt::transparent);
    if (isValid() && !pixels.isEmpty()) {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        _renderer->render(&painter, QRectF(QPointF(0, 0), size()));
    }
    // Kept within a budget: past it the shared drawings start afresh.
    if (drawnBytes + image.sizeInBytes() > maxSharedDrawingBytes) {
        drawn.clear();
        drawnBytes = 0;
    }
    drawnBytes += image.sizeInBytes();
    return *drawn.insert(key, image);
}

QImage Clip::render(qreal divisor, bool extraPixel) const
{
    QImage image = background(divisor, extraPixel);
    if (!isValid() || pixelSize(divisor, extraPixel).isEmpty() || _texts.isEmpty())
        return image;
    const qreal scale = _metrics.clipScale(divisor);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    for (const QString &field : _fieldOrder) {
        const auto text = _texts.constFind(field);
        if (text == _texts.constEnd())
            continue;
        const qreal fitted = text->pending ? FittedText::fit(text->text, text->rect.size(), FittedText::startSize(_metrics, text->start),
                                                 FittedText::margin(_metrics, text->start), text->alignment, text->wrap)
                                           : text->size;
        FittedText::draw(painter, text->rect, text->text, fitted, text->color, text->alignment, text->wrap);
    }
    return image;
}

ClipBitmap *Clip::snapshot(qreal divisor, bool extraPixel) const
{
    return new ClipBitmap(_name, render(divisor, extraPixel), texts());
}

ClipBitmap *Clip::snapshotWhenShown(qreal divisor) const
{
    const QSize pixels = pixelSize(divisor, false);
    return new ClipBitmap(_name, QSize(std::max(pixels.width(), 1), std::max(pixels.height(), 1)), [clip = *this, divisor] { return clip.render(divisor); },
        texts());
}
