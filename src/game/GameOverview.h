#pragma once

#include "game/core/OpenGameRecord.h"
#include "kit/ClipBitmap.h"
#include "kit/Screen.h"

#include <QPointer>

class Layer;

// The match screen: the board of one running match, built once from its record. Every new
// state of the match arrives as a new match screen.
class GameOverview final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GameOverview)

public:
    explicit GameOverview(const OpenGameRecord &record, QGraphicsItem *parent = nullptr);

    const OpenGameRecord &record() const { return _record; }
    int meinePkt() const { return _meinePkt; }
    int gegnerPkt() const { return _gegnerPkt; }
    bool listensToPush() const { return bool(_pushListener); }

protected:
    void init() override;
    void buildBG() override;

private:
    void loadOverView();
    void setAnswers();
    void placeIcons(const QString &text, bool own, int round, bool hidden);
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
    void closeGiveUpPanel();
    void neinClicked();
    void jaClicked();
    void onLoaderComplete2(const QByteArray &body);
    void sendAnfrage();

    OpenGameRecord _record;
    int _meinePkt = 0;
    int _gegnerPkt = 0;
    Layer *_allSprite = nullptr;
    ClipBitmap *_ownName = nullptr;
    ClipBitmap *_opponentName = nullptr;
    QList<ClipBitmap *> _categoryBoxes;
    QList<qreal> _categoryHeights;
    OverlayRef _giveUpPanel;
    QMetaObject::Connection _pushListener;
    QMetaObject::Connection _pushErrorListener;
};
