#include "kit/Clip.h"

#include "kit/ClipBitmap.h"
#include "kit/PictureThreads.h"

#include <QCache>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <atomic>
#include <cstring>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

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

ClipAsset load(const QString &name)
{
    ClipAsset loaded;
    QFile file(clipPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return loaded;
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
    return loaded;
}

// Clips read ahead on a picture thread while the app starts, handed to the GUI thread here.
struct ReadAhead
{
    QMutex guard;
    QHash<QString, ClipAsset> read;
};

ReadAhead &readAhead()
{
    static ReadAhead clips;
    return clips;
}

// Each clip file is read once per run; later clips of that name share the drawing.
const ClipAsset &asset(const QString &name)
{
    static QHash<QString, ClipAsset> cache;
    const auto found = cache.constFind(name);
    if (found != cache.constEnd())
        return *found;
    {
        const QMutexLocker locked(&readAhead().guard);
        const auto ahead = readAhead().read.constFind(name);
        if (ahead != readAhead().read.constEnd())
            return *cache.insert(name, *ahead);
    }
    return *cache.insert(name, load(name));
}

// More renderers of a large clip, for its bands drawn side by side: a renderer draws on one
// thread at a time. Made on the first need and kept for the next time.
class SpareRenderer
{
public:
    explicit SpareRenderer(const QString &name)
        : _name(name)
    {
        {
            const QMutexLocker locked(&spares().guard);
            QList<QSharedPointer<QSvgRenderer>> &kept = spares().byName[name];
            if (!kept.isEmpty())
                _renderer = kept.takeLast();
        }
        if (!_renderer) {
            QFile file(clipPath(name));
            if (file.open(QIODevice::ReadOnly))
                _renderer = QSharedPointer<QSvgRenderer>::create(file.readAll());
            // Its events, were there any, belong to the GUI thread, as every clip's renderer's.
            if (_renderer && QCoreApplication::instance())
                _renderer->moveToThread(QCoreApplication::instance()->thread());
        }
    }
    ~SpareRenderer()
    {
        if (!_renderer)
            return;
        const QMutexLocker locked(&spares().guard);
        spares().byName[_name].append(_renderer);
    }
    Q_DISABLE_COPY_MOVE(SpareRenderer)

    QSvgRenderer *get() const { return _renderer.get(); }

private:
    struct Spares
    {
        QMutex guard;
        QHash<QString, QList<QSharedPointer<QSvgRenderer>>> byName;
    };
    static Spares &spares()
    {
        static Spares *kept = [] {
            auto *made = new Spares;
            qAddPostRoutine([] { spares().byName.clear(); });
            return made;
        }();
        return *kept;
    }

    QString _name;
    QSharedPointer<QSvgRenderer> _renderer;
};

// Recently drawn pictures, and the clips' own drawings under their texts, bounded by the screen:
// two screens of pictures (the one shown and the one left, for the way back) and half a screen
// of drawings (a list's rows share a few), so a long list costs only the rows painted last.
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

QCache<QString, QImage> &pictureCache()
{
    return caches().pictures;
}

QCache<QString, QImage> &drawingCache()
{
    return caches().drawings;
}

void boundCaches(const Metrics &metrics)
{
    const qsizetype screenKB = qsizetype(metrics.W) * metrics.H * 4 / 1024;
    pictureCache().setMaxCost(std::max<qsizetype>(pictureCache().maxCost(), 2 * screenKB));
    drawingCache().setMaxCost(std::max<qsizetype>(drawingCache().maxCost(), screenKB / 2));
}

// Fitting is a pure function of the text and the field: a text fitted once into a field of this
// size is not fitted again (the rows of a list, an overlay shown twice). Long texts are not kept.
qreal fittedSize(const QString &text, const QSizeF &field, qreal start, qreal margin, Qt::Alignment alignment, bool wrap)
{
    constexpr qsizetype longestKept = 200;
    constexpr qsizetype entriesKept = 4096;
    static QHash<QString, qreal> known;
    // Pictures are drawn on the picture threads too, and fit their texts there.
    static QMutex guard;
    if (text.size() > longestKept)
        return FittedText::fit(text, field, start, margin, alignment, wrap);
    const QString key = QString::number(field.width(), 'g', 17) + QLatin1Char('x') + QString::number(field.height(), 'g', 17) + QLatin1Char('|')
        + QString::number(start, 'g', 17) + QLatin1Char('|') + QString::number(margin, 'g', 17) + QLatin1Char('|')
        + QString::number(int(alignment)) + (wrap ? QLatin1Char('w') : QLatin1Char('n')) + text;
    {
        const QMutexLocker locked(&guard);
        const auto found = known.constFind(key);
        if (found != known.constEnd())
            return *found;
    }
    const qreal size = FittedText::fit(text, field, start, margin, alignment, wrap);
    const QMutexLocker locked(&guard);
    if (known.size() >= entriesKept)
        known.clear();
    known.insert(key, size);
    return size;
}

// How many bands of rows a picture's texts are filled in side by side: one for most, a few
// for a picture as large as a panel of text.
int bandsOf(const QSize &size)
{
    constexpr qsizetype pixelsPerBand = 128 * 1024;
    constexpr int fewestRows = 64;
    const qsizetype byArea = qsizetype(size.width()) * size.height() / pixelsPerBand;
    return int(std::clamp<qsizetype>(std::min<qsizetype>(byArea, size.height() / fewestRows), 1, 8));
}

// Drawings of this many bands and more are drawn band by band.
constexpr int bandedDrawingAtLeast = 4;

// A picture's rows in bands, for threads that each draw or fill one of them.
struct Band
{
    qsizetype job;
    uchar *bits;
    int top;
    int height;
};

void appendBands(QList<Band> &bands, qsizetype job, uchar *bits, int height, int count)
{
    for (int k = 0, top = 0; k < count; ++k) {
        const int rows = (height - top) / (count - k);
        bands.append(Band{job, bits, top, rows});
        top += rows;
    }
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

void Clip::readAllAhead()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    const QStringList files = QDir(QStringLiteral(":/clips")).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    QThread *gui = QCoreApplication::instance()->thread();
    PictureThreads::inBackground([files, gui] {
        for (const QString &file : files) {
            const QString name = file.chopped(4);
            {
                const QMutexLocker locked(&readAhead().guard);
                if (readAhead().read.contains(name))
                    continue;
            }
            ClipAsset loaded = load(name);
            // The drawing is drawn and asked about on the GUI thread and the picture threads;
            // its events belong to the GUI thread.
            if (loaded.renderer)
                loaded.renderer->moveToThread(gui);
            const QMutexLocker locked(&readAhead().guard);
            readAhead().read.insert(name, loaded);
        }
    });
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
    const Text *text = textIn(field);
    return text ? text->rect : _fields.value(field);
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
    putText(field, Text{text, color, 0, alignment, wrap, _fields.value(field), start});
}

const Clip::Text *Clip::textIn(const QString &field) const
{
    for (const FieldText &text : _texts) {
        if (text.field == field)
            return &text.text;
    }
    return nullptr;
}

Clip::Text *Clip::textIn(const QString &field)
{
    return const_cast<Text *>(std::as_const(*this).textIn(field));
}

void Clip::putText(const QString &field, Text text)
{
    if (Text *placed = textIn(field))
        *placed = std::move(text);
    else
        _texts.append(FieldText{field, std::move(text)});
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
    putText(field, Text{text, color, size, alignment, wrap, _fields.value(field), std::nullopt});
}

void Clip::centreVertically(const QString &field)
{
    Text *found = textIn(field);
    if (!found)
        return;
    found->size = sizeOf(*found);
    found->fitFrom.reset();
    const qreal textHeight = FittedText::measure(found->text, found->size, found->rect.width(), found->alignment, found->wrap).height();
    found->rect.moveTop(size().height() / 2 - textHeight / 2);
}

qreal Clip::textSize(const QString &field) const
{
    const Text *text = textIn(field);
    return text ? sizeOf(*text) : 0;
}

QStringList Clip::texts() const
{
    QStringList shown;
    for (const QString &field : _fieldOrder) {
        if (const Text *text = textIn(field))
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

QString Clip::drawingKey(qreal divisor, bool extraPixel) const
{
    const QSize drawn = renderSize(divisor, extraPixel);
    return _name + QLatin1Char('|') + QString::number(_metrics.clipScale(divisor), 'g', 17) + QLatin1Char('|') + QString::number(drawn.width())
        + QLatin1Char('x') + QString::number(drawn.height());
}

bool Clip::hasDrawing(qreal divisor, bool extraPixel) const
{
    return isValid() && !renderSize(divisor, extraPixel).isEmpty();
}

QImage Clip::blank(qreal divisor, bool extraPixel) const
{
    const QSize drawn = renderSize(divisor, extraPixel);
    QImage image(std::max(drawn.width(), 1), std::max(drawn.height(), 1), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(Qt::transparent);
    return image;
}

namespace {

// A painter on a clip's picture, in the clip's own units; kept to `rows` when given.
void paintInClipUnits(QImage &image, qreal scale, const std::function<void(QPainter &)> &paint, const QRect &rows = {})
{
    image.detach();
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    if (!rows.isNull())
        painter.setClipRect(rows);
    painter.scale(scale, scale);
    paint(painter);
}

}

void Clip::drawRows(uchar *bits, const QSize &size, qsizetype bytesPerLine, qreal divisor, const QRect &rows, QSvgRenderer *renderer) const
{
    QImage picture(bits, size.width(), size.height(), bytesPerLine, QImage::Format_ARGB32_Premultiplied);
    picture.setDotsPerMeterX(2835);
    picture.setDotsPerMeterY(2835);
    for (int y = rows.top(); y <= rows.bottom(); ++y)
        std::memset(bits + y * bytesPerLine, 0, size_t(bytesPerLine));
    if (!renderer)
        return;
    const QRectF own(QPointF(0, 0), this->size());
    paintInClipUnits(picture, _metrics.clipScale(divisor), [renderer, own](QPainter &painter) { renderer->render(&painter, own); }, rows);
}

QImage Clip::drawing(qreal divisor, bool extraPixel) const
{
    QImage image(renderSize(divisor, extraPixel), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(Qt::transparent);
    paintInClipUnits(image, _metrics.clipScale(divisor), [this](QPainter &painter) { _renderer->render(&painter, QRectF(QPointF(0, 0), size())); });
    return image;
}

QImage Clip::withTexts(QImage image, qreal divisor) const
{
    if (_texts.isEmpty())
        return image;
    paintInClipUnits(image, _metrics.clipScale(divisor), [this](QPainter &painter) {
        for (const QString &field : _fieldOrder) {
            if (const Text *text = textIn(field))
                FittedText::draw(painter, text->rect, text->text, sizeOf(*text), text->color, text->alignment, text->wrap);
        }
    });
    return image;
}

std::optional<QList<Clip::FilledText>> Clip::textOutlines(qreal divisor) const
{
    const qreal scale = _metrics.clipScale(divisor);
    QList<FilledText> filled;
    for (const QString &field : _fieldOrder) {
        const Text *text = textIn(field);
        if (!text)
            continue;
        auto outlines = FittedText::outlines(text->rect, text->text, sizeOf(*text), text->alignment, text->wrap, scale);
        if (!outlines)
            return std::nullopt;
        filled.append(FilledText{std::move(*outlines), text->color});
    }
    return filled;
}

void Clip::fillTexts(QImage &picture, const QList<FilledText> &texts, qreal divisor, const QRect &rows) const
{
    if (texts.isEmpty())
        return;
    paintInClipUnits(
        picture, _metrics.clipScale(divisor),
        [&texts](QPainter &painter) {
            for (const FilledText &text : texts)
                FittedText::fill(painter, text.outlines, text.color);
        },
        rows);
}

QImage Clip::render(qreal divisor, bool extraPixel) const
{
    if (!hasDrawing(divisor, extraPixel))
        return blank(divisor, extraPixel);
    // The clip's own drawing is the same under any texts: drawn once per size, the texts on a copy.
    const QString key = drawingKey(divisor, extraPixel);
    boundCaches(_metrics);
    QImage image;
    if (const QImage *kept = drawingCache().object(key)) {
        image = *kept;
    } else {
        image = drawing(divisor, extraPixel);
        drawingCache().insert(key, new QImage(image), costKB(image));
    }
    return withTexts(image, divisor);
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
        const Text *text = textIn(field);
        if (!text)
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
    if (const QImage *kept = pictureCache().object(key))
        return *kept;
    const QImage drawn = render(divisor, extraPixel);
    pictureCache().insert(key, new QImage(drawn), costKB(drawn));
    return drawn;
}

QList<QImage> Clip::pictures(const QList<Order> &orders)
{
    QList<QImage> result(orders.size());
    // One job per picture that no cache holds, however many orders ask for it.
    struct Job
    {
        const Order *order;
        QString key;
        QString drawingKey;
        // The clip's drawing as the pictures that share it have it, and this picture's own,
        // which takes its texts.
        QImage shared;
        QImage drawing;
        QImage picture;
    };
    QList<Job> jobs;
    QHash<QString, qsizetype> jobOfKey;
    QList<qsizetype> jobOfOrder(orders.size(), -1);
    for (qsizetype i = 0; i < orders.size(); ++i) {
        const Order &order = orders.at(i);
        const QString key = order.clip->pictureKey(order.divisor, order.extraPixel);
        if (const QImage *kept = pictureCache().object(key)) {
            result[i] = *kept;
            continue;
        }
        const auto same = jobOfKey.constFind(key);
        if (same != jobOfKey.constEnd()) {
            jobOfOrder[i] = *same;
            continue;
        }
        if (!order.clip->hasDrawing(order.divisor, order.extraPixel)) {
            result[i] = order.clip->blank(order.divisor, order.extraPixel);
            continue;
        }
        jobOfOrder[i] = jobs.size();
        jobOfKey.insert(key, jobs.size());
        jobs.append(Job{&order, key, order.clip->drawingKey(order.divisor, order.extraPixel), {}, {}, {}});
    }
    if (jobs.isEmpty())
        return result;
    boundCaches(jobs.constFirst().order->clip->_metrics);

    // The clips' own drawings first, and each picture's own copy of its drawing to take its
    // texts. A clip file's drawing is not to be drawn by two threads at once, so each clip name
    // is one piece of work, its sizes drawn one after the other; a drawing the cache holds is
    // only copied.
    QHash<QString, QList<qsizetype>> undrawnByName;
    QList<qsizetype> drawnBefore;
    QHash<QString, int> uses;
    for (qsizetype j = 0; j < jobs.size(); ++j) {
        Job &job = jobs[j];
        ++uses[job.drawingKey];
        if (const QImage *kept = drawingCache().object(job.drawingKey)) {
            job.shared = *kept;
            drawnBefore.append(j);
        } else {
            undrawnByName[job.order->clip->name()].append(j);
        }
    }
    const QList<QList<qsizetype>> byName = undrawnByName.values();
    // Then a copy of each shared drawing for every picture drawn on it, once the drawing is
    // there; the one drawing of a single picture takes that picture's texts itself, uncopied.
    struct Copy
    {
        qsizetype job;
        qsizetype name;
    };
    QList<Copy> copies;
    for (qsizetype n = 0; n < byName.size(); ++n) {
        for (const qsizetype j : byName.at(n)) {
            if (uses.value(jobs.at(j).drawingKey) > 1 && !jobs.at(j).order->clip->_texts.isEmpty())
                copies.append(Copy{j, n});
        }
    }
    for (const qsizetype j : std::as_const(drawnBefore)) {
        if (!jobs.at(j).order->clip->_texts.isEmpty())
            copies.append(Copy{j, -1});
    }
    std::vector<std::atomic_bool> drawnName(size_t(byName.size()));
    // A large drawing alone of its name is drawn in bands of rows side by side, each by a
    // renderer of its own, and its name has nothing left to draw.
    QList<Band> drawnBands;
    QList<bool> inBands(byName.size(), false);
    for (qsizetype n = 0; n < byName.size(); ++n) {
        if (byName.at(n).size() != 1)
            continue;
        const qsizetype j = byName.at(n).constFirst();
        Job &job = jobs[j];
        const QSize size = job.order->clip->renderSize(job.order->divisor, job.order->extraPixel);
        const int pieces = bandsOf(size);
        // A renderer of its own costs each band a reading of the clip the first time: only a
        // panel's worth gains from it.
        if (pieces < bandedDrawingAtLeast)
            continue;
        job.shared = QImage(size, QImage::Format_ARGB32_Premultiplied);
        job.shared.setDotsPerMeterX(2835);
        job.shared.setDotsPerMeterY(2835);
        appendBands(drawnBands, j, job.shared.bits(), size.height(), pieces);
        inBands[n] = true;
        drawnName[size_t(n)] = true;
    }
    // Meanwhile the texts are laid out here: Qt's fonts answer one thread at a time, and texts
    // laid out on several threads at once wait for each other far longer than they take one
    // after the other. The outlines of large glyphs, which take most of the time, are filled on
    // the picture threads next.
    QList<std::optional<QList<FilledText>>> outlines;
    PictureThreads::forEach(
        drawnBands.size() + byName.size() + copies.size(),
        [&jobs, &byName, &copies, &drawnName, &drawnBands, &inBands](qsizetype n) {
            if (n < drawnBands.size()) {
                const Band &band = drawnBands.at(n);
                const Job &job = jobs.at(band.job);
                const Clip &clip = *job.order->clip;
                const QSize size = job.shared.size();
                const QRect rows(0, band.top, size.width(), band.height);
                if (band.top == 0) {
                    clip.drawRows(band.bits, size, job.shared.bytesPerLine(), job.order->divisor, rows, clip._renderer.get());
                } else {
                    const SpareRenderer spare(clip.name());
                    clip.drawRows(band.bits, size, job.shared.bytesPerLine(), job.order->divisor, rows, spare.get());
                }
                return;
            }
            n -= drawnBands.size();
            if (n >= byName.size()) {
                // The drawings are handed out first: the one this copy waits for is being drawn.
                const Copy &copy = copies.at(n - byName.size());
                if (copy.name >= 0)
                    drawnName[size_t(copy.name)].wait(false);
                jobs[copy.job].drawing = jobs.at(copy.job).shared.copy();
                return;
            }
            if (inBands.at(n))
                return;
            QHash<QString, QImage> ofThisName;
            for (const qsizetype j : byName.at(n)) {
                Job &job = jobs[j];
                QImage &made = ofThisName[job.drawingKey];
                if (made.isNull())
                    made = job.order->clip->drawing(job.order->divisor, job.order->extraPixel);
                job.shared = made;
            }
            ofThisName.clear();
            drawnName[size_t(n)] = true;
            drawnName[size_t(n)].notify_all();
        },
        [&jobs, &outlines] {
            outlines.reserve(jobs.size());
            for (const Job &job : jobs)
                outlines.append(job.order->clip->textOutlines(job.order->divisor));
        });
    // A drawing is kept for the pictures that share it.
    for (Job &job : jobs) {
        if (uses.value(job.drawingKey) > 1) {
            if (!drawingCache().contains(job.drawingKey))
                drawingCache().insert(job.drawingKey, new QImage(job.shared), costKB(job.shared));
            if (job.drawing.isNull())
                job.drawing = job.shared;
        } else if (job.drawing.isNull()) {
            job.drawing = std::move(job.shared);
        }
        job.shared = QImage();
    }

    // Then the texts: the outlines filled on the picture threads, a large picture in bands of
    // rows side by side, and the texts Qt draws from its glyph cache here.
    QList<Band> bands;
    // How far down each line of a picture in several bands reaches, found here: a path finds its
    // bounds once and keeps them, which two threads may not do at once.
    QHash<const QPainterPath *, std::pair<qreal, qreal>> reaches;
    for (qsizetype j = 0; j < jobs.size(); ++j) {
        if (!outlines.at(j) || outlines.at(j)->isEmpty())
            continue;
        QImage &picture = jobs[j].drawing;
        const int pieces = bandsOf(picture.size());
        appendBands(bands, j, picture.bits(), picture.height(), pieces);
        if (pieces < 2)
            continue;
        for (const FilledText &text : *outlines.at(j)) {
            for (const QPainterPath &line : text.outlines) {
                const QRectF bounds = line.controlPointRect();
                reaches.insert(&line, {bounds.top(), bounds.bottom()});
            }
        }
    }
    PictureThreads::forEach(bands.size(), [&jobs, &outlines, &bands, &reaches](qsizetype n) {
        const Band &band = bands.at(n);
        const Job &job = jobs.at(band.job);
        const QList<FilledText> &all = *outlines.at(band.job);
        // The picture's pixels as a picture of their own.
        QImage picture(band.bits, job.drawing.width(), job.drawing.height(), job.drawing.bytesPerLine(), job.drawing.format());
        if (band.height == picture.height()) {
            job.order->clip->fillTexts(picture, all, job.order->divisor);
            return;
        }
        // One band of several paints its rows alone, with the lines of text that reach them, each
        // from its own copy, which Qt readies for filling in place.
        const qreal scale = job.order->clip->_metrics.clipScale(job.order->divisor);
        QList<FilledText> texts;
        for (const FilledText &text : all) {
            QList<QPainterPath> own;
            for (const QPainterPath &line : text.outlines) {
                const auto [from, to] = reaches.value(&line);
                if (to * scale + 1 < band.top || from * scale - 1 > band.top + band.height)
                    continue;
                QPainterPath copy;
                copy.setFillRule(line.fillRule());
                copy.addPath(line);
                own.append(copy);
            }
            texts.append(FilledText{own, text.color});
        }
        job.order->clip->fillTexts(picture, texts, job.order->divisor, QRect(0, band.top, picture.width(), band.height));
    });
    for (qsizetype j = 0; j < jobs.size(); ++j) {
        Job &job = jobs[j];
        job.picture = outlines.at(j) ? std::move(job.drawing) : job.order->clip->withTexts(std::move(job.drawing), job.order->divisor);
        pictureCache().insert(job.key, new QImage(job.picture), costKB(job.picture));
    }
    for (qsizetype i = 0; i < orders.size(); ++i) {
        if (jobOfOrder.at(i) >= 0)
            result[i] = jobs.at(jobOfOrder.at(i)).picture;
    }
    return result;
}

bool Clip::isPictureCached(const QString &key)
{
    return pictureCache().contains(key);
}

ClipBitmap *Clip::snapshot(qreal divisor, QGraphicsItem *parent, bool extraPixel) const
{
    return new ClipBitmap(*this, divisor, extraPixel, parent);
}
