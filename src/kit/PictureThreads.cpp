#include "kit/PictureThreads.h"

#include "kit/FittedText.h"

#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <latch>
#include <memory>

namespace PictureThreads {
namespace {

// Qt's raster painting hands every large fill to the global pool and waits for it, unless the
// painting thread is one of the pool's own: pictures drawn on the pool's threads fill their shapes
// where they are, without handing each one over and waiting for it.
QThreadPool &pool()
{
    static QThreadPool *threads = [] {
        QThreadPool *global = QThreadPool::globalInstance();
        // A thread that ended would take the fonts it loaded with it.
        global->setExpiryTimeout(-1);
        global->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 7));
        return global;
    }();
    return *threads;
}

QSemaphore &preparing()
{
    static QSemaphore running;
    return running;
}

int preparingThreads = 0;

}

void forEach(qsizetype count, const std::function<void(qsizetype)> &work, const std::function<void()> &meanwhile)
{
    if (count <= 0) {
        if (meanwhile)
            meanwhile();
        return;
    }
    std::atomic<qsizetype> next{0};
    const auto drain = [&next, count, &work] {
        for (qsizetype index = next++; index < count; index = next++)
            work(index);
    };
    QSemaphore finished;
    int helpers = 0;
    // Only threads that are idle now help: the calling thread never waits for a busy one. While
    // they draw, it only waits: its own fills would be handed to the pool that they keep busy.
    for (qsizetype wanted = std::min<qsizetype>(count, pool().maxThreadCount()); helpers < wanted; ++helpers) {
        if (!pool().tryStart([&drain, &finished] {
                drain();
                finished.release();
            }))
            break;
    }
    if (meanwhile)
        meanwhile();
    if (helpers == 0)
        drain();
    finished.acquire(helpers);
}

void prepare()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    // The family is registered on the GUI thread, before any picture thread asks for it.
    const QFont font = FittedText::appFont();
    const int threads = pool().maxThreadCount();
    preparingThreads += threads;
    // Every task waits for all the others, so each runs on a thread of its own.
    auto together = std::make_shared<std::latch>(threads);
    for (int k = 0; k < threads; ++k) {
        pool().start([together, font] {
            QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            QFont sized = font;
            sized.setPixelSize(48);
            painter.setFont(sized);
            painter.drawText(QPointF(0, 48), QStringLiteral("AaÑñ¿?0"));
            painter.end();
            together->arrive_and_wait();
            preparing().release();
        });
    }
}

void inBackground(std::function<void()> work)
{
    ++preparingThreads;
    pool().start([work = std::move(work)] {
        work();
        preparing().release();
    });
}

void waitUntilPrepared()
{
    if (preparingThreads > 0) {
        preparing().acquire(preparingThreads);
        preparing().release(preparingThreads);
    }
}

}
