#include "Funktionen/AddFreundClass.h"

#include "game/searchPlayer.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "kit/TextCase.h"

AddFreundClass::AddFreundClass(const QString &userName, QGraphicsItem *parent)
    : Screen(parent)
    , _userName(userName)
{
}

void AddFreundClass::buildBG()
{
    const QString ownName = ownUserName();
    // Nobody befriends themselves: nothing is sent and nothing shown.
    if (ownName == _userName)
        return;
    ServerRequest *request = gameRequest(QStringLiteral("addFriend.php"));
    request->addField(QStringLiteral("username"), ownName);
    request->addField(QStringLiteral("friendUn"), _userName);
    SendOptions options;
    options.onErrorDismissed = [this] { onExit(); };
    send(request, [this](const QByteArray &body) { onLoaderComplete(body); }, options);
}

void AddFreundClass::onLoaderComplete(const QByteArray &body)
{
    const ServerReply reply = ServerReply::parse(body);
    const QString array = QStringLiteral("addFriend");
    if (!reply.firstIs(array, QStringLiteral("success"), QStringLiteral("true")) || !reply.firstIs(array, QStringLiteral("request"), array))
        return;
    const auto is = [&](const char *msg) { return reply.firstIs(array, QStringLiteral("msg"), QString::fromLatin1(msg)); };
    const auto error = [this](const QString &text) { showMessage(QStringLiteral("errorMsg"), QStringLiteral("errorMsgTxt"), text, [this] { onExit(); }); };
    if (is("nhzvf"))
        error(QStringLiteral("Usuario tiene much@s amig@s"));
    else if (is("ihzvf"))
        error(QStringLiteral("Tienes much@s amig@s"));
    else if (is("af"))
        error(QStringLiteral("Ya son amig@s"));
    else if (is("erfolgreich"))
        showMessage(QStringLiteral("successMsg"), QStringLiteral("successMsgTxt"), QStringLiteral("Amig@ de ") + upperCase(_userName), [this] { onExit(); });
}

void AddFreundClass::onExit()
{
    // Over the player search its input is editable again; elsewhere there is none.
    if (NativeTextInput *input = searchPlayer::myTextFieldName.data())
        input->setReadOnly(false);
}
