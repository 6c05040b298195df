#pragma once

#include <QtGlobal>

#include <functional>

// The threads that draw clip pictures beside the GUI thread. They live as long as the app, so
// the fonts each of them has loaded stay loaded from one screen to the next.
namespace PictureThreads {

// Runs `work` for every index below `count`, spread over the idle picture threads and the
// calling thread, and returns when all of it is done.
void forEach(qsizetype count, const std::function<void(qsizetype)> &work);

// Loads the app's font into every picture thread, in the background: called once the app
// stands, so the first screen drawn on the threads finds them ready.
void prepare();

// Runs `work` on a picture thread, counted with what prepare() started.
void inBackground(std::function<void()> work);

// Waits until what prepare() and inBackground() started is done.
void waitUntilPrepared();

}
