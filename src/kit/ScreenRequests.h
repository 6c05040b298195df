#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class Screen;
class ServerRequest;

// A screen's requests to the game server: the LoadingOverlay while one is under way, the
// ConnectionErrorOverlay on a failure, and nothing at all for a screen that was left.
class ScreenRequests final
{
    Q_DISABLE_COPY_MOVE(ScreenRequests)

public:
    explicit ScreenRequests(Screen &screen);

    ServerRequest *gameRequest(const QString &script);

    struct SendOptions
    {
        bool loading = true;
        qreal errorDropSeconds = 1.3;
        // A send refused at once drops its error this fast.
        qreal refusedDropSeconds = 1.3;
        // Run when the player closes the ConnectionErrorOverlay of this request.
        std::function<void()> onErrorDismissed;
    };
    void send(ServerRequest *request, std::function<void(const QByteArray &)> onReply);
    void send(ServerRequest *request, std::function<void(const QByteArray &)> onReply, const SendOptions &options);
    // A request whose reply is not read (deletions, declines): no LoadingOverlay; a transport
    // failure still shows the ConnectionErrorOverlay, unless the screen shows nothing for it
    // (the menu's decline). `onAnswered` runs when the server answered.
    enum class FailureShown { ConnectionError, Nothing };
    void sendUnread(ServerRequest *request, std::function<void()> onAnswered = {}, FailureShown failure = FailureShown::ConnectionError);

private:
    Screen &_screen;
};
