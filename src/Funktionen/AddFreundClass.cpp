/*
 * Adds a user as a friend as soon as it is constructed: it sends both names, shows the message
 * that fits the reply, and deletes itself once that is closed. Errors and replies without a
 * message end in onExit too.
 */
#include "Funktionen/AddFreundClass.h"

#include "kit/Screen.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "kit/TextCase.h"

AddFreundClass::AddFreundClass(Screen &host, const QString &userName, std::function<void()> onClosed)
    : QGraphicsObject(&host)
    , _host(host)
    , _userName(userName)
    , _onClosed(std::move(onClosed))
{
    const QString ownName = host.ownUserName();
    // Nobody befriends themselves: nothing is sent, nothing shown and nothing told.
    if (ownName == _userName) {
        // Deletion waits for the event loop, as the object is still being constructed here.
        deleteLater();
        return;
    }
    ServerRequest *request = host.requests().gameRequest(QStringLiteral("addFriend.php"));
    request->addField(QStringLiteral("username"), ownName);
    request->addField(QStringLiteral("friendUn"), _userName);
    Screen::SendOptions options;
    options.onErrorDismissed = [this] { onExit(); };
    host.requests().send(request, [this](const QByteArray &body) { onLoaderComplete(ServerReply::parse(body)); }, options);
}

void AddFreundClass::onLoaderComplete(const ServerReply &reply)
{
    using Tone = Screen::ReplyMessage::Tone;
    const QList<Screen::ReplyMessage> messages = {{QStringLiteral("nhzvf"), Tone::Error, QStringLiteral("Usuario tiene much@s amig@s")},
        {QStringLiteral("ihzvf"), Tone::Error, QStringLiteral("Tienes much@s amig@s")}, {QStringLiteral("af"), Tone::Error, QStringLiteral("Ya son amig@s")},
        {QStringLiteral("erfolgreich"), Tone::Success, QStringLiteral("Amig@ de ") + upperCase(_userName)}};
    const QString array = QStringLiteral("addFriend");
    // The overlay is tried only for an accepted reply; on success its closing calls onExit,
    // otherwise the code below does.
    const bool shown = reply.accepted(array) && _host.overlays().showReplyMessage(messages, reply.firstText(array, QStringLiteral("msg")), [this] { onExit(); });
    // Without a message there is nothing to close: the host hears at once.
    if (!shown)
        onExit();
}

void AddFreundClass::onExit()
{
    // Calling an empty std::function would throw, so the callback is optional.
    if (_onClosed)
        _onClosed();
    deleteLater();
}
