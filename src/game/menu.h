#pragma once

#include "kit/ListBounds.h"
#include "kit/Screen.h"

#include <QPointer>
#include <QStringList>

class ClipBitmap;
class Layer;
class QJsonArray;
class QJsonObject;
class ServerRequest;

// The main menu: the player's name, the refresh control, the five buttons, the running
// matches and the incoming challenges. Any reload builds a new menu.
class menu final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(menu)

public:
    // Far above any real list: elements past the first maxRows of the list make no row, and a
    // reply opens at most maxChallenges dialogs; the other challengers come with the next list.
    // An opponent or challenger with a name longer than any player's matches no case.
    static constexpr int maxRows = ListBounds::menuRows;
    static constexpr int maxChallenges = ListBounds::menuChallenges;

    explicit menu(QGraphicsItem *parent = nullptr);

    // What the challenges of this menu stand at.
    const QStringList &gegnerArr() const { return _gegnerArr; }
    int notID() const { return _notID; }
    bool oneGameAccepted() const { return _oneGameAccepted; }
    bool refreshCheck() const { return _refreshCheck; }

protected:
    void buildBG() override;
    void releaseOnLeave() override;

private:
    void layOutContent();
    void onLoaderComplete(const QByteArray &body);
    void showBadge(const QJsonObject &requests);
    void showRows(const QJsonArray &games);
    // The challenges of an accepted `openRequests` element with `vorhanden` "ja".
    void offerChallenges(const QJsonObject &requests);
    void showContent();

    void refreshView();
    void activateView();
    void deactivateView();
    void backKeyHandler2();
    void pn_notificationHandler3(const QString &payload);
    // The five buttons and the screens behind them.
    struct Button;
    static const QList<Button> &buttons();
    // Where button k rests once it has dropped in.
    qreal buttonRest(int k) const;
    void startGame();
    void loadSettings();
    void loadStatistic();
    void loadAnfragenVerwalten();
    void loadBeeOver();
    void loadGameOverview(const class OpenGameRecord &record);

    void dialog_dialogClosedHandler(const QString &id, const QString &answer);
    void acceptGame(int id);
    void deleteRequest(int id);
    void onChallengeAnswered();
    void closeDialogs();

    Layer *_allSprite = nullptr;
    qreal _R = 0;
    qreal _buttonHeight = 0;
    qreal _headerBottom = 0;
    ClipBitmap *_finishedGamesButton = nullptr;
    ClipBitmap *_requestsButton = nullptr;
    QPointer<ServerRequest> _listRequest;
    QMetaObject::Connection _pushListener;
    QMetaObject::Connection _pushErrorListener;

    QStringList _gegnerArr;
    int _notID = 0;
    bool _refreshCheck = false;
    bool _oneGameAccepted = false;
    bool _dialogsOpen = false;
};
