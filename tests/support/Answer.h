#pragma once

#include <QByteArray>
#include <QMetaType>

// How the fake game server answers one request.
struct Answer
{
    enum Kind {
        Json, // the body with Content-Type application/json
        Html, // an error page, status 500
        Drop, // the request is read whole, then the connection is closed without an answer
        Hang, // no answer ever; the connection stays open
        Cut, // the head announces the whole json body, half of it comes, then the connection closes
        ChunkCut, // the json body chunked; the connection closes inside the second chunk
        Drip, // the json body one byte every dripMs; the connection stays open
        Flood, // a chunked body that never ends, written as fast as the client reads it
    };

    Kind kind = Json;
    QByteArray body;
    int status = 200;
    // Waited with a timer, so the app's event loop keeps running meanwhile.
    int delayMs = 0;
    // Drip only: the wait before each byte of the body.
    int dripMs = 0;

    static Answer json(const QByteArray &body, int delayMs = 0);
    static Answer html(int delayMs = 0);
    static Answer drop(int delayMs = 0);
    static Answer hang();
    static Answer cut(const QByteArray &body);
    static Answer chunkCut(const QByteArray &body);
    static Answer drip(const QByteArray &body, int everyMs);
    static Answer flood();
    // What a path with no scripted answer gets: 404 with an empty body.
    static Answer notFound();
};

// Usable as a column of data-driven tests.
Q_DECLARE_METATYPE(Answer)
