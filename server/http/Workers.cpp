/*
 * Runs extra request-answering servers, each on a thread of its own. start() launches them and
 * waits until each has reported success or failure; after that they share nothing with it, and the
 * destructor ends them.
 */
#include "http/Workers.h"

#include "http/Call.h"
#include "store/Store.h"

#include <atomic>
#include <memory>

namespace {
class WorkerThread final : public QThread
{
public:
    WorkerThread(const Workers::Setup &setup, int number, QSemaphore &ready, std::atomic<bool> &failed)
        : _setup(setup)
        , _number(number)
        , _ready(ready)
        , _failed(failed)
    {
    }

protected:
    void run() override
    {
        // Store, context and server are locals of run(), so they are made, used and destroyed on
        // this thread.
        Store store;
        // The robot's moves are made by the first worker alone; these answer requests.
        ServerContext context{store, *_setup.words, _setup.cipherKey, _setup.robot, _setup.robotDelayMs, _setup.nowMs, QRandomGenerator::global()};
        std::unique_ptr<GameHttpServer> server;
        bool serving = false;
        try {
            // The number gives each worker's connection a name of its own.
            store.open(_setup.database, QStringLiteral("quibbo-worker-%1").arg(_number));
            server = std::make_unique<GameHttpServer>(context);
            serving = server->startShared(_setup.address, _setup.port, GameHttpServer::Share::FurtherWorker) != 0;
        } catch (const StoreError &) {
            serving = false;
        }
        if (!serving)
            _failed = true;
        // The starting thread's semaphore and flag are gone once it is released: neither is
        // touched after this.
        _ready.release();
        if (serving)
            exec();
    }

private:
    Workers::Setup _setup;
    int _number;
    QSemaphore &_ready;
    std::atomic<bool> &_failed;
};
}

Workers::~Workers()
{
    for (QThread *thread : std::as_const(_threads)) {
        // A QThread must not be deleted while it runs, so its loop is told to end and waited for
        // first.
        thread->quit();
        thread->wait();
        delete thread;
    }
}

bool Workers::start(int count, const Setup &setup)
{
    QSemaphore ready;
    std::atomic<bool> failed = false;
    for (int n = 1; n <= count; ++n) {
        auto *thread = new WorkerThread(setup, n, ready, failed);
        _threads.append(thread);
        thread->start();
    }
    // Failed workers release too, so this cannot hang on them. With a count of 0 it returns at
    // once.
    ready.acquire(count);
    return !failed;
}
