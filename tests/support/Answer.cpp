/*
 * Fills `Answer` by position: kind, body, status, delay, then drip interval, so reordering the
 * struct's fields would change what these builders mean.
 */
#include "support/Answer.h"

Answer Answer::json(const QByteArray &body, int delayMs)
{
    return Answer{Json, body, 200, delayMs};
}

Answer Answer::html(int delayMs)
{
    // What a PHP host shows when a script dies.
    return Answer{Html,
        QByteArrayLiteral("<!DOCTYPE html>\n<html><head><title>500 Internal Server Error</title></head>"
                          "<body><h1>Internal Server Error</h1><p>The server encountered an internal error.</p></body></html>\n"),
        500, delayMs};
}

Answer Answer::drop(int delayMs)
{
    // Status 0 because no response head is ever sent.
    return Answer{Drop, {}, 0, delayMs};
}

Answer Answer::hang()
{
    return Answer{Hang, {}, 0, 0};
}

Answer Answer::notFound()
{
    // Shares the Html kind with `html()`; only status and body differ.
    return Answer{Html, {}, 404, 0};
}

Answer Answer::cut(const QByteArray &body)
{
    return Answer{Cut, body, 200, 0};
}

Answer Answer::chunkCut(const QByteArray &body)
{
    return Answer{ChunkCut, body, 200, 0};
}

Answer Answer::drip(const QByteArray &body, int everyMs)
{
    // The fourth value is the delay, the fifth the wait per byte.
    return Answer{Drip, body, 200, 0, everyMs};
}

Answer Answer::flood()
{
    return Answer{Flood, {}, 200, 0};
}
