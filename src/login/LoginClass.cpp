/*
 * Logs a player in with name and password. A tap runs loginFunction, which posts both, and the
 * reply handler then picks one of three outcomes: unknown name, wrong password or success. Success
 * stores the name the server returned, flies the rows out and goes on to the menu.
 */
#include "login/LoginClass.h"

#include "kit/ClipBitmap.h"
#include "kit/NativeTextInput.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "platform/Platform.h"

namespace {
// The name row, the password row and the button fly in this fast.
constexpr qreal rowSeconds[3] = {0.3, 0.5, 0.6};
}

LoginClass::LoginClass(QGraphicsItem *parent)
    : AccountScreen(parent)
{
}

void LoginClass::buildBG()
{
    _rows = layOutRows(QStringLiteral("loginUser"), QStringLiteral("Iniciar la sesión"), rowSeconds, [this] { loginFunction(); });
}

void LoginClass::loginFunction()
{
    clickSound();
    const QString name = _rows.name ? _rows.name->text() : QString();
    const QString password = _rows.password ? _rows.password->text() : QString();
    // One login at a time: a second tap while the first is under way starts nothing.
    if (name.isEmpty() || password.isEmpty() || _post)
        return;
    _post = requests().gameRequest(QStringLiteral("login.php"));
    _post->addField(QStringLiteral("username"), name);
    // The password goes only into the field the server reads, as typed.
    _post->addPlainField(QStringLiteral("passw"), password);
    _post->addPlainField(QStringLiteral("softw"), QStringLiteral("Android"));
    _post->addPlainField(QStringLiteral("deviceid"), platform().deviceId());
    requests().send(_post, [this](const QByteArray &body) { onLoaderCompleteLoginUser(body); });
}

void LoginClass::onLoaderCompleteLoginUser(const QByteArray &body)
{
    const ServerReply reply = ServerReply::parse(body);
    const QString array = QStringLiteral("login");
    if (!reply.accepted(array))
        return;
    // Both answers of each field are tested for themselves, so a missing or odd value counts as
    // neither. A reply with vorhanden "ja" and no pwCorr leaves all branches untaken and the
    // screen as it is.
    const bool known = reply.firstIs(array, QStringLiteral("vorhanden"), QStringLiteral("ja"));
    const bool unknown = reply.firstIs(array, QStringLiteral("vorhanden"), QStringLiteral("nein"));
    const bool passwordRight = reply.firstIs(array, QStringLiteral("pwCorr"), QStringLiteral("ja"));
    const bool passwordWrong = reply.firstIs(array, QStringLiteral("pwCorr"), QStringLiteral("nein"));
    if (unknown && passwordWrong) {
        showAccountReply(QStringLiteral("El nombre no existe"));
    } else if (known && passwordWrong) {
        // Just the password is emptied; the name stays for the next try.
        _rows.password->clear();
        showAccountReply(QStringLiteral("Contraseña errónea"));
    } else if (const std::optional<QString> username = reply.firstName(array, QStringLiteral("username"));
               known && passwordRight && username) {
        // Switched off before the fly-out, since a tap on the moving button would otherwise start
        // another login.
        _rows.button->setTappable(false);
        // The server's spelling of the name is stored, not the typed one.
        storeUserName(*username);
        overlays().disposeInputs();
        controls().flyOut(_rows.button, _rows.nameRow, _rows.passwordRow, [this] { loadTheGame(); });
    }
}
