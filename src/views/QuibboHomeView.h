#pragma once

#include <QGraphicsView>

class Platform;
class QGraphicsObject;
class Stage;

// The app's one view: the tiled background layer under the screen layer, full screen.
class QuibboHomeView final : public QGraphicsView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuibboHomeView)

public:
    explicit QuibboHomeView(Platform &platform, QWidget *parent = nullptr);
    ~QuibboHomeView() override;

    Stage *stage() const { return _stage; }
    QGraphicsObject *bgComp() const { return _bgComp; }
    QGraphicsObject *uiComp() const { return _uiComp; }

    // The first frame shows the background alone, as soon as the window stands; right after
    // it the first screen is placed, the default preferences written and the picture threads
    // started. Done at once by this call, for a view that is not shown (yet); once either way.
    void standUp();
    bool isStanding() const { return _standing; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildBG();
    void layTiledBackground();
    void placeFirstScreen();
    void writeDefaultPreferences();

    Platform &_platform;
    Stage *_stage = nullptr;
    QGraphicsObject *_bgComp = nullptr;
    QGraphicsObject *_uiComp = nullptr;
    bool _standing = false;
    bool _standUpAsked = false;
};
