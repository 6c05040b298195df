#include "Funktionen/AddFreundClass.h"

#include "game/searchPlayer.h"
#include "kit/Screen.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "kit/TextCase.h"

AddFreundClass::AddFreundClass(Screen &host, const QString &userName)
    : QGraphicsObject(&host)
    , _host(host)
    , _userName(userName)
{
    const QString ownName = host.ownUserName();
    // Nobody befriends themselves: nothing is sent and nothing shown.
    if (ownName == _userName)
        return;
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
    const bool shown = reply.accepted(array) && _host.overlays().showReplyMessage(messages, reply.firstText(array, QStringLiteral("msg")), [this] { onExit(); });
    // Without a message there is nothing to close: the search input is editable again at once.
    if (!shown)
        onExit();
}

void AddFreundClass::onExit()
{
    // Over the player search its input is editable again; elsewhere there is none.
    if (NativeTextInput *input = searchPlayer::myTextFieldName.data())
        input->setReadOnly(false);
}
