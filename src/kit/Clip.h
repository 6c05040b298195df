#pragma once

#include "kit/FittedText.h"
#include "kit/Metrics.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <optional>

class ClipBitmap;
class QGraphicsItem;
class QImage;
class QSvgRenderer;

// One editor clip (assets/clips/<name>.svg) with its named text fields, ready to take
// fitted texts and to be drawn once into a ClipBitmap.
class Clip final
{
public:
    Clip(const QString &name, const Metrics &metrics);

    static bool exists(const QString &name);
    // Reads every clip file on a picture thread, so that a screen's first visit finds its
    // clips read; once, when the app starts.
    static void readAllAhead();
    // The clip's own size and the names of its text fields, as drawn in the editor.
    static QSizeF ownSize(const QString &name);
    static QStringList fieldNames(const QString &name);
    // Clips and text fields the app asked for that the assets lack ("clip" or "clip.field"), for
    // the tests: however a name reached the code, a missing one shows up here.
    static const QStringList &missingNames();
    static void forgetMissingNames();

    const QString &name() const { return _name; }
    bool isValid() const;
    QSizeF size() const;
    bool hasField(const QString &field) const;
    QRectF fieldRect(const QString &field) const;

    // Fits the text into the field (AppFont, standard or small start) and returns the size.
    qreal fitText(const QString &field, const QString &text, const QColor &color,
        FittedText::Start start = FittedText::Start::Standard, Qt::Alignment alignment = Qt::AlignHCenter, bool wrap = true);
    // The same fit, made only when the clip is drawn or its size asked for: rows of a long list
    // fit the texts of the rows that are shown.
    void fitTextWhenDrawn(const QString &field, const QString &text, const QColor &color,
        FittedText::Start start = FittedText::Start::Standard, Qt::Alignment alignment = Qt::AlignHCenter, bool wrap = true);
    // Places the text at a size fitted elsewhere (a shared fit over like fields).
    void setText(const QString &field, const QString &text, const QColor &color, qreal size, Qt::Alignment alignment = Qt::AlignHCenter, bool wrap = true);
    // Moves the field so that its text block is centred on the middle of the clip.
    void centreVertically(const QString &field);
    qreal textSize(const QString &field) const;
    QStringList texts() const;

    // The clip scaled by W / divisor into a transparent bitmap of whole pixels (plus one each way
    // when asked), texts included.
    QImage render(qreal divisor, bool extraPixel = false) const;
    QSize renderSize(qreal divisor, bool extraPixel = false) const;
    // The same picture, shared by every clip of this name with the same texts at the same size:
    // drawn once and kept in a bounded cache of recently drawn pictures.
    QImage picture(qreal divisor, bool extraPixel = false) const;
    // What tells this picture apart from every other in the cache.
    QString pictureKey(qreal divisor, bool extraPixel = false) const;
    static bool isPictureCached(const QString &key);
    // A picture asked for in a batch.
    struct Order
    {
        const Clip *clip = nullptr;
        qreal divisor = 0;
        bool extraPixel = false;
    };
    // The picture of every order, as picture() gives it; those that no cache holds are drawn
    // side by side on the picture threads and kept.
    static QList<QImage> pictures(const QList<Order> &orders);
    // A holder of the picture that draws it when it is first painted, a child of `parent`.
    ClipBitmap *snapshot(qreal divisor, QGraphicsItem *parent, bool extraPixel = false) const;

private:
    struct Text
    {
        QString text;
        QColor color;
        qreal size = 0;
        Qt::Alignment alignment = Qt::AlignHCenter;
        bool wrap = true;
        QRectF rect;
        // Set while the size is still to be fitted from this start.
        std::optional<FittedText::Start> fitFrom;
    };
    // A clip has a few fields: its texts are a short list, looked up by field.
    struct FieldText
    {
        QString field;
        Text text;
    };
    const Text *textIn(const QString &field) const;
    Text *textIn(const QString &field);
    void putText(const QString &field, Text text);
    qreal sizeOf(const Text &text) const;
    QString drawingKey(qreal divisor, bool extraPixel) const;
    bool hasDrawing(qreal divisor, bool extraPixel) const;
    // An empty, transparent picture of the render size.
    QImage blank(qreal divisor, bool extraPixel) const;
    // The clip's own drawing without texts; on any thread, but one drawing of a clip name at a time.
    QImage drawing(qreal divisor, bool extraPixel) const;
    // Rows of the clip's own drawing, as drawing() draws them, into the picture of `size` at
    // `bits` by `renderer` (only cleared without one): bands of a large drawing side by side,
    // each by a renderer of its own.
    void drawRows(uchar *bits, const QSize &size, qsizetype bytesPerLine, qreal divisor, const QRect &rows, QSvgRenderer *renderer) const;
    // The texts drawn on a copy of `image`; on the GUI thread.
    QImage withTexts(QImage image, qreal divisor) const;
    // The outlines of every text, in the order they are drawn, when each of them has some.
    struct FilledText
    {
        QList<QPainterPath> outlines;
        QColor color;
    };
    std::optional<QList<FilledText>> textOutlines(qreal divisor) const;
    // The texts' outlines filled on `picture`, only on `rows` when given, as withTexts() draws
    // them; on any thread.
    void fillTexts(QImage &picture, const QList<FilledText> &texts, qreal divisor, const QRect &rows = {}) const;
    void checkField(const QString &field) const;

    QString _name;
    Metrics _metrics;
    QSharedPointer<QSvgRenderer> _renderer;
    QHash<QString, QRectF> _fields;
    QStringList _fieldOrder;
    QList<FieldText> _texts;
};
