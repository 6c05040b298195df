#include "kit/Clip.h"

#include "kit/ClipBitmap.h"

#include <QCache>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>

namespace {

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

// Recently drawn pictures, and the clips' own drawings under their texts, bounded by the screen:
// three screens of pictures and one of drawings, so a long list costs only the rows painted last.
struct ImageCaches
{
    QCache<QString, QImage> pictures;
    QCache<QString, QImage> drawings;
};

ImageCaches &caches()
{
    static ImageCaches *made = [] {
        auto *both = new ImageCaches;
        // Emptied while the application still stands.
        qAddPostRoutine([] {
            caches().pictures.clear();
            caches().drawings.clear();
        });
        return both;
    }();
    return *made;
}

QCache<QString, QImage> &pictures()
{
    return caches().pictures;
}

QCache<QString, QImage> &drawings()
{
    return caches().drawings;
}

void boundCaches(const Metrics &metrics)
{
    const qsizetype screenKB = qsizetype(metrics.W) * metrics.H * 4 / 1024;
    pictures().setMaxCost(std::max<qsizetype>(pictures().maxCost(), 3 * screenKB));
    drawings().setMaxCost(std::max<qsizetype>(drawings().maxCost(), screenKB));
}

// Fitting is a pure function of the text and the field: a text fitted once into a field of this
// size is not fitted again (the rows of a list, an overlay shown twice). Long texts are not kept.
qreal fittedSize(const QString &text, const QSizeF &field, qreal start, qreal margin, Qt::Alignment alignment, bool wrap)
{
    constexpr qsizetype longestKept = 200;
    constexpr qsizetype entriesKept = 4096;
    static QHash<QString, qreal> known;
    if (text.size() > longestKept)
        return FittedText::fit(text, field, start, margin, alignment, wrap);
    const QString key = QString::number(field.width(), 'g', 17) + QLatin1Char('x') + QString::number(field.height(), 'g', 17) + QLatin1Char('|')
        + QString::number(start, 'g', 17) + QLatin1Char('|') + QString::number(margin, 'g', 17) + QLatin1Char('|')
        + QString::number(int(alignment)) + (wrap ? QLatin1Char('w') : QLatin1Char('n')) + text;
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    if (known.size() >= entriesKept)
        known.clear();
    const qreal size = FittedText::fit(text, field, start, margin, alignment, wrap);
    known.insert(key, size);
    return size;
}

int costKB(const QImage &image)
{
    return int(std::max<qsizetype>(1, image.sizeInBytes() / 1024));
}

}

namespace {
QStringList &missing()
{
    static QStringList names;
    return names;
}

void noteMissing(const QString &what)
{
    // A handful is enough to name the fault; the list never grows past it.
    if (missing().size() < 50 && !missing().contains(what))
        missing().append(what);
}
}

const QStringList &Clip::missingNames()
{
    return missing();
}

void Clip::forgetMissingNames()
{
    missing().clear();
}

Clip::Clip(const QString &name, const Metrics &metrics)
    : _name(name)
    , _metrics(metrics)
{
    const ClipAsset &loaded = asset(name);
    if (!loaded.renderer || !loaded.renderer->isValid())
        noteMissing(name);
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

void Clip::checkField(const QString &field) const
{
    if (!_fields.contains(field))
        noteMissing(_name + QLatin1Char('.') + field);
}

qreal Clip::fitText(const QString &field, const QString &text, const QColor &color, FittedText::Start start, Qt::Alignment alignment, bool wrap)
{
    const QRectF rect = _fields.value(field);
    const qreal size = fittedSize(text, rect.size(), FittedText::startSize(_metrics, start), FittedText::margin(_metrics, start), alignment, wrap);
    setText(field, text, color, size, alignment, wrap);
    return size;
}

void Clip::fitTextWhenDrawn(const QString &field, const QString &text, const QColor &color, FittedText::Start start, Qt::Alignment alignment, bool wrap)
{
    checkField(field);
    _texts.insert(field, Text{text, color, 0, alignment, wrap, _fields.value(field), start});
}

qreal Clip::sizeOf(const Text &text) const
{
    if (!text.fitFrom)
        return text.size;
    return fittedSize(text.text, text.rect.size(), FittedText::startSize(_metrics, *text.fitFrom), FittedText::margin(_metrics, *text.fitFrom),
        text.alignment, text.wrap);
}

void Clip::setText(const QString &field, const QString &text, const QColor &color, qreal size, Qt::Alignment alignment, bool wrap)
{
    checkField(field);
    _texts.insert(field, Text{text, color, size, alignment, wrap, _fields.value(field), std::nullopt});
}

void Clip::centreVertically(const QString &field)
{
    const auto found = _texts.find(field);
    if (found == _texts.end())
        return;
    found->size = sizeOf(*found);
    found->fitFrom.reset();
    const qreal textHeight = FittedText::measure(found->text, found->size, found->rect.width(), found->alignment, found->wrap).height();
    found->rect.moveTop(size().height() / 2 - textHeight / 2);
}

qreal Clip::textSize(const QString &field) const
{
    const auto text = _texts.constFind(field);
    return text != _texts.constEnd() ? sizeOf(*text) : 0;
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

QSize Clip::renderSize(qreal divisor, bool extraPixel) const
{
    const qreal scale = _metrics.clipScale(divisor);
    const QSizeF own = size();
    const int extra = extraPixel ? 1 : 0;
    return QSize(std::max(0, int(std::floor(own.width() * scale)) + extra), std::max(0, int(std::floor(own.height() * scale)) + extra));
}

QImage Clip::render(qreal divisor, bool extraPixel) const
{
    const qreal scale = _metrics.clipScale(divisor);
    const QSize drawn = renderSize(divisor, extraPixel);
    if (!isValid() || drawn.isEmpty()) {
        QImage image(std::max(drawn.width(), 1), std::max(drawn.height(), 1), QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        image.fill(Qt::transparent);
        return image;
    }
    // The clip's own drawing is the same under any texts: drawn once per size, the texts on a copy.
    const QString drawingKey = _name + QLatin1Char('|') + QString::number(scale, 'g', 17) + QLatin1Char('|') + QString::number(drawn.width())
        + QLatin1Char('x') + QString::number(drawn.height());
    boundCaches(_metrics);
    QImage image;
    if (const QImage *kept = drawings().object(drawingKey)) {
        image = *kept;
    } else {
        image = QImage(drawn, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        _renderer->render(&painter, QRectF(QPointF(0, 0), size()));
        painter.end();
        drawings().insert(drawingKey, new QImage(image), costKB(image));
    }
    if (_texts.isEmpty())
        return image;
    image.detach();
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    for (const QString &field : _fieldOrder) {
        const auto text = _texts.constFind(field);
        if (text != _texts.constEnd())
            FittedText::draw(painter, text->rect, text->text, sizeOf(*text), text->color, text->alignment, text->wrap);
    }
    return image;
}

QString Clip::pictureKey(qreal divisor, bool extraPixel) const
{
    // Numbers go in as their exact bits, texts with their lengths: no two pictures share a key.
    QString key = _name;
    const auto number = [&key](double value) {
        key.append(QStringView(reinterpret_cast<const char16_t *>(&value), sizeof(value) / sizeof(char16_t)));
    };
    number(_metrics.W);
    number(divisor);
    number(extraPixel ? 1 : 0);
    for (const QString &field : _fieldOrder) {
        const auto text = _texts.constFind(field);
        if (text == _texts.constEnd())
            continue;
        key += field;
        number(double(text->text.size()));
        key += text->text;
        number(double(text->color.rgba()));
        number(text->fitFrom ? -1.0 - int(*text->fitFrom) : text->size);
        number(double(int(text->alignment)));
        number(text->wrap ? 1 : 0);
        number(text->rect.x());
        number(text->rect.y());
        number(text->rect.width());
        number(text->rect.height());
    }
    return key;
}

QImage Clip::picture(qreal divisor, bool extraPixel) const
{
    const QString key = pictureKey(divisor, extraPixel);
    if (const QImage *kept = pictures().object(key))
        return *kept;
    const QImage drawn = render(divisor, extraPixel);
    pictures().insert(key, new QImage(drawn), costKB(drawn));
    return drawn;
}

bool Clip::isPictureCached(const QString &key)
{
    return pictures().contains(key);
}

ClipBitmap *Clip::snapshot(qreal divisor, QGraphicsItem *parent, bool extraPixel) const
{
    return new ClipBitmap(*this, divisor, extraPixel, parent);
}
