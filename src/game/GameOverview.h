#pragma once

#include "game/core/OpenGameRecord.h"
#include "kit/ClipBitmap.h"
#include "kit/Screen.h"

#include <memory>

class Layer;
class MatchBoard;

// The match screen: the board of one running match, built once from its record. Every new
// state of the match arrives as a new match screen.
class GameOverview final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GameOverview)

public:
    explicit GameOverview(const OpenGameRecord &record, QGraphicsItem *parent = nullptr);
    ~GameOverview() override;

    const OpenGameRecord &record() const { return _record; }
    int meinePkt() const;
    int gegnerPkt() const;
    bool listensToPush() const { return bool(_pushListener); }

protected:
    void init() override;
    void buildBG() override;

private:
    void loadOverView();
    void resendCheck();
    void sendDbData(const QString &erg, const QString &runde);
    void onLoaderComplete7(const QByteArray &body);
    void refreshView();
    void onLoaderComplete(const QByteArray &body);
    void pn_notificationHandler2(const QString &payload);
    void unhookPush();
    void losGehts();
    void backToMenu3();
    void addFr();
    void aufgFunc();
    void neinClicked();
    void jaClicked();
    void onLoaderComplete2(const QByteArray &body);
    void sendAnfrage();

    OpenGameRecord _record;
    Layer *_allSprite = nullptr;
    std::unique_ptr<MatchBoard> _board;
    OverlayRef _giveUpPanel;
    QMetaObject::Connection _pushListener;
    QMetaObject::Connection _pushErrorListener;
};
