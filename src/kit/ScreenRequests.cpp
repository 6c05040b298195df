/*
 * Connects a request's outcomes to the screen and posts it last, so the handlers are in place
 * before an answer can come. A posted request ends in completed or failed and then deletes itself,
 * so each one serves a single send. The handlers do nothing once the screen is left.
 */
#include "kit/ScreenRequests.h"

#include "kit/OverlayStack.h"
#include "kit/Screen.h"
#include "kit/ScreenServices.h"
#include "kit/ServerRequest.h"

#include <QPointer>

namespace {
// The one error drop time of requests that say nothing of their own.
constexpr qreal errorDropSeconds = 1.3;
}

ScreenRequests::ScreenRequests(Screen &screen)
    : _screen(screen)
{
}

ServerRequest *ScreenRequests::gameRequest(const QString &script)
{
    return _screen.services().gameRequest(script);
}

void ScreenRequests::send(ServerRequest *request, std::function<void(const QByteArray &)> onReply)
{
    send(request, std::move(onReply), SendOptions());
}

void ScreenRequests::send(ServerRequest *request, std::function<void(const QByteArray &)> onReply, const SendOptions &options)
{
    Screen *screen = &_screen;
    OverlayStack &overlays = _screen.overlays();
    const OverlayStack::Ref loading = options.loading ? overlays.showLoading() : nullptr;
    // An HTTP error page arrives here too if it came whole, so onReply must cope with any body. It
    // runs last, after the overlay is cleared, and may therefore show an overlay of its own.
    QObject::connect(request, &ServerRequest::completed, screen, [screen, loading, onReply = std::move(onReply)](const QByteArray &body) {
        if (screen->isLeft())
            return;
        if (loading)
            loading->clear();
        screen->overlays().showUncoveredInputs();
        onReply(body);
    });
    const qreal dropSeconds = options.errorDropSeconds;
    // Copied because the failure may come long after the caller's options are gone.
    const std::function<void()> onErrorDismissed = options.onErrorDismissed;
    QObject::connect(request, &ServerRequest::failed, screen, [screen, loading, dropSeconds, onErrorDismissed, request] {
        if (screen->isLeft())
            return;
        if (loading)
            loading->clear();
        // The request deletes itself soon after failed, while the player may close the error much
        // later; hence the QPointer.
        screen->overlays().showConnectionError(dropSeconds, [request = QPointer<ServerRequest>(request), onErrorDismissed] {
            if (request)
                request->detach();
            if (onErrorDismissed)
                onErrorDismissed();
        });
    });
    // A refused post has cut both signals, so neither handler will run and the overlay is cleared
    // here.
    if (!request->post()) {
        if (loading)
            loading->clear();
        overlays.showConnectionError(options.refusedDropSeconds, onErrorDismissed);
    }
}

void ScreenRequests::sendUnread(ServerRequest *request, std::function<void()> onAnswered, FailureShown failure)
{
    Screen *screen = &_screen;
    if (onAnswered) {
        QObject::connect(request, &ServerRequest::completed, screen, [screen, onAnswered = std::move(onAnswered)] {
            if (!screen->isLeft())
                onAnswered();
        });
    }
    // The result of post() is ignored here; onAnswered still runs if an answer comes.
    if (failure == FailureShown::Nothing) {
        request->post();
        return;
    }
    QObject::connect(request, &ServerRequest::failed, screen, [screen, request] {
        if (!screen->isLeft())
            screen->overlays().showConnectionError(errorDropSeconds, [request = QPointer<ServerRequest>(request)] {
                if (request)
                    request->detach();
            });
    });
    if (!request->post())
        _screen.overlays().showConnectionError(errorDropSeconds);
}
