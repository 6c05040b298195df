/*
 * Paints the same thing twice into equal frames, once through FrameStrips and once with a single
 * QPainter call, and demands identical bytes in every row. Each data row carries either a picture
 * or a veil rectangle, plus a function that puts the painter into a certain state: moved, scaled,
 * clipped, faded or smoothed. The test applies that function to a new painter before either way of
 * painting, so the strips have to respect whatever transform, clip, opacity and hints they find.
 */
#include "kit/FrameStrips.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTest>

#include <cstring>
#include <functional>

using Paint = std::function<void(QPainter &)>;
// The set-up functions travel through a test data column, which stores its values by meta type;
// without this declaration addColumn and QFETCH could not take a Paint.
Q_DECLARE_METATYPE(Paint)

// Pictures and the veil painted into a frame strip by strip show exactly what one call of Qt's
// shows, wherever the painter stands.
class TestFrameStrips final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stripsPaintWhatOneCallPaints_data();
    void stripsPaintWhatOneCallPaints();
};

namespace {
// A picture whose every row differs from the next, partly transparent: a strip out of place,
// or a row drawn twice, shows.
QImage rowsApart(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Green steps by 7 a row and, as 7 and 256 share no factor, repeats only after 256 rows:
        // row 0 has 0, row 1 has 7, row 37 has 3. Alpha runs from 40 to 255, so no pixel is wholly
        // transparent and each one depends on the frame below.
        for (int x = 0; x < size.width(); ++x)
            row[x] = qPremultiply(qRgba(x % 256, (y * 7) % 256, (x + y) % 256, 40 + (x + 3 * y) % 216));
    }
    return image;
}

// A frame as the window holds it, already painted.
QImage frame()
{
    QImage frame(540, 960, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    painter.fillRect(frame.rect(), QColor(30, 90, 160));
    painter.fillRect(QRect(0, 0, 270, 960), QColor(200, 120, 40));
    return frame;
}

const QBrush veil(Qt::white);
}

void TestFrameStrips::stripsPaintWhatOneCallPaints_data()
{
    // The first column chooses the branch: a picture row uses size and leaves the rectangle empty,
    // a veil row does the reverse.
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRectF>("veilRect");
    QTest::addColumn<Paint>("setUp");
    const Paint none = [](QPainter &) {};
    const Paint moved = [](QPainter &painter) { painter.translate(37, 211); };
    QTest::newRow("short picture") << true << QSize(186, 60) << QRectF() << moved;
    QTest::newRow("key") << true << QSize(186, 148) << QRectF() << moved;
    // Reaches over three edges of the 540 by 960 frame: across from -103 to 771, and down from -31
    // to 200.
    QTest::newRow("panel partly above the frame") << true << QSize(874, 231) << QRectF() << Paint([](QPainter &painter) { painter.translate(-103, -31); });
    // Starts at row 211 and would end at 1211, so the lower part falls outside the 960 rows of the
    // frame.
    QTest::newRow("tall picture") << true << QSize(64, 1000) << QRectF() << moved;
    QTest::newRow("half faded") << true << QSize(300, 500) << QRectF() << Paint([](QPainter &painter) {
        painter.translate(20, 40);
        painter.setOpacity(0.5);
    });
    // The two rectangles share rows 200 to 309, so a strip there has to paint two separate pieces
    // and leave the gap between them alone.
    QTest::newRow("clipped to two rectangles") << true << QSize(300, 500) << QRectF() << Paint([](QPainter &painter) {
        painter.setClipRegion(QRegion(10, 10, 100, 300) + QRegion(150, 200, 100, 300));
    });
    QTest::newRow("moved by part of a pixel") << true << QSize(186, 148) << QRectF() << Paint([](QPainter &painter) { painter.translate(10.5, 20.25); });
    QTest::newRow("scaled") << true << QSize(186, 148) << QRectF() << Paint([](QPainter &painter) { painter.scale(1.5, 1.5); });
    QTest::newRow("antialiased, smoothed") << true << QSize(186, 148) << QRectF() << Paint([](QPainter &painter) {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.translate(5, 7);
    });
    const Paint veiled = [](QPainter &painter) {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setOpacity(0.9);
    };
    QTest::newRow("veil over the screen") << false << QSize() << QRectF(0, 0, 540, 960) << veiled;
    QTest::newRow("veil ending in part of a row") << false << QSize() << QRectF(0, 0, 541, 961.5) << veiled;
    // With antialiasing the first row is only half covered, so it must come out fainter than the
    // rows below it.
    QTest::newRow("veil starting in part of a row") << false << QSize() << QRectF(0, 0.5, 540, 900) << veiled;
    QTest::newRow("veil, painter moved by part of a pixel") << false << QSize() << QRectF(0, 0, 540, 960) << Paint([veiled](QPainter &painter) {
        veiled(painter);
        painter.translate(0, 0.5);
    });
    QTest::newRow("veil opaque") << false << QSize() << QRectF(12, 30, 400, 500) << none;
}

void TestFrameStrips::stripsPaintWhatOneCallPaints()
{
    QFETCH(bool, picture);
    QFETCH(QSize, size);
    QFETCH(QRectF, veilRect);
    QFETCH(Paint, setUp);
    const QImage image = picture ? rowsApart(size) : QImage();
    // Each call starts from a new frame and a new painter, so nothing blended by one way of
    // painting reaches the other.
    const auto paint = [&](bool inStrips) {
        QImage painted = frame();
        QPainter painter(&painted);
        setUp(painter);
        if (picture && inStrips)
            FrameStrips::drawImage(painter, image);
        else if (picture)
            painter.drawImage(0, 0, image);
        else if (inStrips)
            FrameStrips::fillRect(painter, veilRect, veil);
        else {
            // As the scene's rectangle items paint.
            painter.setPen(Qt::NoPen);
            painter.setBrush(veil);
            painter.drawRect(veilRect);
        }
        return painted;
    };
    const QImage once = paint(false);
    // Guards against an empty success: if the set-up moved everything out of the frame, two
    // untouched frames would also be equal.
    QVERIFY(once != frame());
    const QImage strips = paint(true);
    // Comparing row by row lets the failure name the first differing row, which points to the
    // strip at fault.
    for (int y = 0; y < once.height(); ++y) {
        if (std::memcmp(once.constScanLine(y), strips.constScanLine(y), size_t(once.bytesPerLine())) != 0)
            QFAIL(qPrintable(QStringLiteral("row %1 differs").arg(y)));
    }
}

QTEST_MAIN(TestFrameStrips)
#include "tst_framestrips.moc"
