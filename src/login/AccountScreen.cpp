#include "login/AccountScreen.h"

#include "game/core/PlayerName.h"
#include "kit/ClipBitmap.h"
#include "kit/ElasticTween.h"
#include "kit/NativeTextInput.h"
#include "kit/Screens.h"
#include "platform/Platform.h"

Screen::OverlayRef AccountScreen::showAccountReply(const QString &text)
{
    Clip message = clip(QStringLiteral("nameVergeben"));
    message.fitText(QStringLiteral("nVergebenTxt"), text, Qt::black);
    // removeNVerHinweis, removeLoginWrong
    return overlays().overlay().panel().exitButton().dropped(message, 620, 0.8).shown();
}

void AccountScreen::showSpecialCharHinweis()
{
    overlays().showMessage(QStringLiteral("errorMsg"), QStringLiteral("errorMsgTxt"), QStringLiteral("Se ruega introducir sólo números y dígitos"));
}

bool AccountScreen::checkName(const QString &name, bool &erlaubt)
{
    if (name.isEmpty())
        return false;
    erlaubt = PlayerName::isAscii(name);
    if (!erlaubt)
        showSpecialCharHinweis();
    return erlaubt;
}

void AccountScreen::storeUserName(const QString &username)
{
    LocalStore &registered = platform().stores().registered;
    registered.setField(QStringLiteral("username"), username);
    registered.flush();
}

void AccountScreen::loadTheGame()
{
    LocalStore &registered = platform().stores().registered;
    registered.setField(QStringLiteral("registered"), QStringLiteral("ja"));
    registered.flush();
    screenSwitch(Screens::menu(), false);
}

NativeTextInput *AccountScreen::inputOver(qreal rowX, qreal rowY, bool masked)
{
    const qreal unit = metrics().W / 620.0;
    return overlays().addTextInput(QRectF(rowX + 255 * unit, rowY + 21 * unit, 222 * unit, 40 * unit), PlayerName::longest, masked);
}

AccountScreen::Rows AccountScreen::layOutRows(const QString &buttonClip, const QString &buttonText, const qreal seconds[3], std::function<void()> onButton)
{
    const Metrics &m = metrics();
    ClipBitmap *exit = overlays().addExitButton([this] { backToRegister(); });
    Rows rows;

    Clip nameRow = clip(QStringLiteral("nameInput"));
    nameRow.fitText(QStringLiteral("nameTxt"), QStringLiteral("Nombre:"), Qt::black);
    rows.nameRow = controls().addBitmap(nameRow, 620, m.W, exit->y() + exit->height() + Layout::gap * m.s);
    Clip passwordRow = clip(QStringLiteral("passwortInput"));
    passwordRow.fitText(QStringLiteral("pwTxt"), QStringLiteral("Contraseña:"), Qt::black);
    rows.passwordRow = controls().addBitmap(passwordRow, 620, m.W, rows.nameRow->y() + rows.nameRow->height() + 25 * m.s);
    Clip button = clip(buttonClip);
    button.fitText(QStringLiteral("saveTxt"), buttonText, Qt::black);
    rows.button = controls().addControl(button, 620, m.W, rows.passwordRow->y() + rows.passwordRow->height() + 45 * m.s, std::move(onButton));

    int index = 0;
    for (ClipBitmap *control : {rows.nameRow, rows.passwordRow, rows.button}) {
        const qreal target = m.W / 2.0 - control->width() / 2.0;
        control->setX(m.W + control->width());
        ElasticTween::animate(control, ElasticTween::Axis::X, target, seconds[index++]);
    }
    // The inputs stand at their rows' final places at once and take typing at once.
    rows.name = inputOver(m.W / 2.0 - rows.nameRow->width() / 2.0, rows.nameRow->y(), false);
    rows.password = inputOver(m.W / 2.0 - rows.passwordRow->width() / 2.0, rows.passwordRow->y(), true);
    return rows;
}

void AccountScreen::backToRegister()
{
    overlays().disposeInputs();
    screenSwitch(Screens::registerScreen(), true);
}
