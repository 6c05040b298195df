#pragma once

#include "kit/FittedText.h"
#include "kit/Metrics.h"

#include <QColor>
#include <QHash>
#include <QRectF>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class ClipBitmap;
class QImage;
class QSvgRenderer;

// One editor clip (assets/clips/<name>.svg) with its named text fields, ready to take
// fitted texts and to be drawn once into a ClipBitmap.
class Clip final
{
public:
    Clip(const QString &name, const Metrics &metrics);

    static bool exists(const QString &name);
    // The clip's own size and the names of its text fields, as drawn in the editor.
    static QSizeF ownSize(const QString &name);
    static QStringList fieldNames(const QString &name);

    const QString &name() const { return _name; }
    bool isValid() const;
    QSizeF size() const;
    bool hasField(const QString &field) const;
    QRectF fieldRect(const QString &field) const;

    // From now on the texts are fitted when the clip is drawn, not when they are given: for rows
    // drawn only once they are shown (snapshotWhenShown).
    Clip &fitWhenDrawn();
    // Fits the text into the field (AppFont, standard or small start) and returns the size (0
    // while the fit waits for the drawing).
    qreal fitText(const QString &field, const QString &text, const QColor &color,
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
    ClipBitmap *snapshot(qreal divisor, bool extraPixel = false) const;
    // The same bitmap, drawn (texts fitted included) the first time it is painted.
    ClipBitmap *snapshotWhenShown(qreal divisor) const;

private:
    struct Text
    {
        QString text;
        QColor color;
        qreal size = 0;
        Qt::Alignment alignment = Qt::AlignHCenter;
        bool wrap = true;
        QRectF rect;
        // Fitted when drawn, from this start.
        bool pending = false;
        FittedText::Start start = FittedText::Start::Standard;
    };
    QSize pixelSize(qreal divisor, bool extraPixel) const;
    QImage background(qreal divisor, bool extraPixel) const;

    QString _name;
    Metrics _metrics;
    QSharedPointer<QSvgRenderer> _renderer;
    QHash<QString, QRectF> _fields;
    QStringList _fieldOrder;
    QHash<QString, Text> _texts;
    bool _fitWhenDrawn = false;
};
