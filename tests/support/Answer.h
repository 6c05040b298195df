#pragma once

#include <QByteArray>
#include <QMetaType>

// How the fake game server answers one request.
struct Answer
{
    enum Kind {
        Json, // the body with Content-Type application/json
        Html, // an error page, status 500
        Drop, // the connection is closed without an answer
        Hang, // no answer ever; the connection stays open
    };

    Kind kind = Json;
    QByteArray body;
    int status = 200;
    // Waited with a timer, so the app's event loop keeps running meanwhile.
    int delayMs = 0;

    static Answer json(const QByteArray &body, int delayMs = 0);
    static Answer html(int delayMs = 0);
    static Answer drop(int delayMs = 0);
    static Answer hang();
    // What a path with no scripted answer gets: 404 with an empty body.
    static Answer notFound();
};

// Usable as a column of data-driven tests.
Q_DECLARE_METATYPE(Answer)
