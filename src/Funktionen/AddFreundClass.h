#pragma once

#include <QGraphicsObject>
#include <QPointer>

#include <functional>

class Screen;
class ServerReply;

// The add-friend overlay: laid over its host screen with one user name, it asks the game
// server to make that player a friend and shows the answer. It is a part of its host, not a
// screen: it borrows the host's metrics, sound, overlays and requests, catches no back key and
// goes with the host, whose left state silences its late replies. Once its panel closes it
// tells the host and is deleted.
class AddFreundClass final : public QGraphicsObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddFreundClass)

public:
    // Lays the overlay over `host` and sends the request at once; `onClosed` runs when its
    // message or error is closed, or at once when there is none to show.
    AddFreundClass(Screen &host, const QString &userName, std::function<void()> onClosed = {});

    const QString &userName() const { return _userName; }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

private:
    void onLoaderComplete(const ServerReply &reply);
    void onExit();

    Screen &_host;
    QString _userName;
    std::function<void()> _onClosed;
};
