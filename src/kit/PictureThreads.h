#pragma once

#include <QtGlobal>

#include <functional>

// The threads that draw clip pictures beside the GUI thread. They live as long as the app, so
// the fonts each of them has loaded stay loaded from one screen to the next.
namespace PictureThreads {

// Runs `work` for every index below `count` on the idle picture threads, the calling thread
// running `meanwhile` and waiting, and returns when all of it is done. With no thread idle, the
// calling thread runs it all.
void forEach(qsizetype count, const std::function<void(qsizetype)> &work, const std::function<void()> &meanwhile = {});

// Loads the app's font into every picture thread, in the background: called once the app
// stands, so the first screen drawn on the threads finds them ready.
void prepare();

// Runs `work` on a picture thread, counted with what prepare() started.
void inBackground(std::function<void()> work);

// Waits until what prepare() and inBackground() started is done.
void waitUntilPrepared();

}
