#pragma once

#include "game/BoardScreen.h"
#include "game/core/OpenGameRecord.h"

// The match screen: the board of one running match, built once from its record. Every new
// state of the match arrives as a new match screen.
class GameOverview final : public BoardScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GameOverview)

public:
    explicit GameOverview(const OpenGameRecord &record, QGraphicsItem *parent = nullptr);

    const OpenGameRecord &record() const { return _record; }
    bool listensToPush() const { return bool(_pushListener); }

protected:
    void init() override;
    void loadOverView() override;
    MatchBoard::Rounds boardRounds() const override;
    void boardShown() override;
    void backToMenu3() override;

private:
    void resendCheck();
    void sendDbData(const QString &erg, const QString &runde);
    void onLoaderComplete7(const QByteArray &body);
    void refreshView();
    void onLoaderComplete(const QByteArray &body);
    void pn_notificationHandler2(const QString &payload);
    void unhookPush();
    void losGehts();
    void addFr();
    void aufgFunc();
    void neinClicked();
    void jaClicked();
    void onLoaderComplete2(const QByteArray &body);
    void sendAnfrage();

    OpenGameRecord _record;
    OverlayRef _giveUpPanel;
    QMetaObject::Connection _pushListener;
    QMetaObject::Connection _pushErrorListener;
};
