/*
 * Sends a typed name and password to the server as a new account and handles its answer. A tap on
 * the button runs saveUserFunction, which checks the input and posts. The reply either reports the
 * name as taken or starts the fly-out that ends in loadTheGame.
 */
#include "login/CreateAccount.h"

#include "kit/ClipBitmap.h"
#include "kit/NativeTextInput.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "platform/Platform.h"

namespace {
// The name row, the password row and the button fly in this fast.
constexpr qreal rowSeconds[3] = {1.2, 1.3, 1.3};
}

CreateAccount::CreateAccount(QGraphicsItem *parent)
    : AccountScreen(parent)
{
}

void CreateAccount::buildBG()
{
    _rows = layOutRows(QStringLiteral("saveUser"), QStringLiteral("Guardar"), rowSeconds, [this] { saveUserFunction(); });
}

void CreateAccount::saveUserFunction()
{
    clickSound();
    const QString name = _rows.name ? _rows.name->text() : QString();
    const QString password = _rows.password ? _rows.password->text() : QString();
    // The name is checked first, so a forbidden character is reported even while the password is
    // empty or a post is still running.
    if (!checkName(name, _erlaubt))
        return;
    if (password.isEmpty() || _post)
        return;
    _post = requests().gameRequest(QStringLiteral("setUser.php"));
    _post->addField(QStringLiteral("username"), name);
    _post->addPlainField(QStringLiteral("deviceid"), platform().deviceId());
    _post->addPlainField(QStringLiteral("softw"), QStringLiteral("Android"));
    _post->addPlainField(QStringLiteral("passw"), password);
    requests().send(_post, [this](const QByteArray &body) { onLoaderCompleteSaveUser(body); });
}

void CreateAccount::onLoaderCompleteSaveUser(const QByteArray &body)
{
    const ServerReply reply = ServerReply::parse(body);
    const QString array = QStringLiteral("setUser");
    if (!reply.accepted(array))
        return;
    // "ja" means the name exists already. The inputs stay, so the player can change it and tap
    // again.
    if (reply.firstIs(array, QStringLiteral("vorhanden"), QStringLiteral("ja"))) {
        showAccountReply(QStringLiteral("Nombre ya asignado"));
    } else if (const std::optional<QString> username = reply.firstName(array, QStringLiteral("username"));
               reply.firstIs(array, QStringLiteral("vorhanden"), QStringLiteral("nein")) && username) {
        // The post no longer blocks a tap once it is gone, so the button itself is switched off
        // for the length of the fly-out.
        _rows.button->setTappable(false);
        storeUserName(*username);
        overlays().disposeInputs();
        controls().flyOut(_rows.button, _rows.nameRow, _rows.passwordRow, [this] { loadTheGame(); });
    }
}
