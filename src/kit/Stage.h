#pragma once

#include <QGraphicsScene>
#include <QPointer>
#include <QSizeF>
#include <QList>
#include <QTimer>

#include <functional>

class Platform;
class ScreenServices;
class QGraphicsObject;
class Screen;

// The display tree of the home view. It carries the platform services to the screens placed
// on it and holds the one screen that is shown.
class Stage final : public QGraphicsScene
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Stage)

public:
    // `services` are what the kit uses of the platform; screens reach the whole of it.
    Stage(Platform &platform, ScreenServices &services, const QSizeF &fullScreenSize, QObject *parent = nullptr);

    Platform &platform() const { return _platform; }
    ScreenServices &services() const { return _services; }
    QSizeF fullScreenSize() const { return _fullScreenSize; }

    // The layer screens are shown in (the home view's uiComp).
    void setScreenLayer(QGraphicsObject *layer) { _screenLayer = layer; }
    QGraphicsObject *screenLayer() const { return _screenLayer; }
    Screen *currentScreen() const { return _current; }

    // Puts `next` in the place of the screen shown; the left one is emptied now and deleted later.
    void showScreen(Screen *next);
    // Lays `held` above every screen: it stays there, whatever screens follow beneath it, until
    // it removes itself. It never gets the back key.
    void holdAbove(Screen *held);

    // Runs `work` once the next frame is on screen, unless `context` is gone by then; at the next
    // turn of the event loop when no view shows the stage, and after a while when no frame comes.
    void afterNextFrame(QObject *context, std::function<void()> work);
    // Told by the view each time it has painted a frame.
    void framePainted();

protected:
    // The one app-wide listener of the device back key (Escape on the desktop).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Platform &_platform;
    ScreenServices &_services;
    QSizeF _fullScreenSize;
    QGraphicsObject *_screenLayer = nullptr;
    QPointer<Screen> _current;
    // Freed pictures go back to the system: each is mapped apart, and once a switch is over
    // and the screen stands still, what the left screen freed on the heap goes too.
    QTimer _settled;
    struct AfterFrame
    {
        QPointer<QObject> context;
        std::function<void()> work;
    };
    QList<AfterFrame> _afterFrame;
    QTimer _noFrame;
};
