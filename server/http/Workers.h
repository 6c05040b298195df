#pragma once

#include "http/GameHttpServer.h"

#include <QHostAddress>
#include <QList>
#include <QSemaphore>
#include <QThread>

#include <functional>

class WordLists;

// Further workers of one server process: each a thread with its own database connection and
// its own HTTP server on the port the first one holds, so that the kernel spreads the
// connections over them. State lives in the database only, as between server processes.
class Workers final
{
    Q_DISABLE_COPY_MOVE(Workers)

public:
    struct Setup
    {
        QString database;
        const WordLists *words = nullptr;
        QString cipherKey;
        // Whether the robot plays: it answers challenges and random requests in any worker,
        // though only the first worker makes its moves.
        bool robot = true;
        qint64 robotDelayMs = 0;
        std::function<qint64()> nowMs;
        QHostAddress address;
        quint16 port = 0;
    };

    Workers() = default;
    ~Workers();

    // Starts `count` workers; false when one could not open the database or listen.
    bool start(int count, const Setup &setup);

private:
    QList<QThread *> _threads;
};
