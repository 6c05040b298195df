/*
 * Lays out the name and password rows with native inputs over them, checks a typed name and
 * records the account on the device. The login and create-account screens call layOutRows as they
 * build themselves and keep the returned Rows, which their tap handlers read. Once the server
 * accepts, storeUserName writes the name, and loadTheGame, run at the end of the fly-out, sets the
 * registered flag and switches to the menu.
 */
#include "login/AccountScreen.h"

#include "game/core/PlayerName.h"
#include "kit/ClipBitmap.h"
#include "kit/ElasticTween.h"
#include "kit/NativeTextInput.h"
#include "kit/Screens.h"
#include "platform/Platform.h"

#include <QRectF>

namespace {
// The account reply drops in at W / divisor this fast.
constexpr qreal replyDivisor = 620;
constexpr qreal replyDropSeconds = 0.8;
// The password row stands this far under the name row.
constexpr qreal passwordRowGap = 25;
// The input's place over a row's blank area, in the row clip's own pixels.
constexpr QRectF inputArea(255, 21, 222, 40);
}

Screen::OverlayRef AccountScreen::showAccountReply(const QString &text)
{
    Clip message = clip(QStringLiteral("nameVergeben"));
    message.fitText(QStringLiteral("nVergebenTxt"), text, Qt::black);
    // removeNVerHinweis, removeLoginWrong
    return overlays().overlay().panel().exitButton().dropped(message, replyDivisor, replyDropSeconds).shown();
}

void AccountScreen::showSpecialCharHinweis()
{
    overlays().showMessage(QStringLiteral("errorMsg"), QStringLiteral("errorMsgTxt"), QStringLiteral("Se ruega introducir sólo números y dígitos"));
}

bool AccountScreen::checkName(const QString &name, bool &erlaubt)
{
    // An empty name leaves erlaubt as the last tap set it, so callers decide by the return value
    // and not by the flag.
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
    // The row is drawn scaled, so the area measured in clip pixels is scaled alike. With a unit of
    // 2 and a row at (100, 50), the input stands at (610, 92) and measures 444 by 80.
    const qreal unit = metrics().clipScale(Layout::accountRowDivisor);
    const QRectF input(rowX + inputArea.x() * unit, rowY + inputArea.y() * unit, inputArea.width() * unit, inputArea.height() * unit);
    return overlays().addTextInput(input, PlayerName::longest, masked);
}

AccountScreen::Rows AccountScreen::layOutRows(const QString &buttonClip, const QString &buttonText, const qreal seconds[3], std::function<void()> onButton)
{
    const Metrics &m = metrics();
    ClipBitmap *exit = overlays().addExitButton([this] { backToRegister(); });
    Rows rows;

    Clip nameRow = clip(QStringLiteral("nameInput"));
    nameRow.fitText(QStringLiteral("nameTxt"), QStringLiteral("Nombre:"), Qt::black);
    // Each control takes its y from the one above, so they have to be created from top to bottom.
    rows.nameRow = controls().addBitmap(nameRow, Layout::accountRowDivisor, m.W, exit->y() + exit->height() + Layout::gap * m.s);
    Clip passwordRow = clip(QStringLiteral("passwortInput"));
    passwordRow.fitText(QStringLiteral("pwTxt"), QStringLiteral("Contraseña:"), Qt::black);
    rows.passwordRow = controls().addBitmap(passwordRow, Layout::accountRowDivisor, m.W, rows.nameRow->y() + rows.nameRow->height() + passwordRowGap * m.s);
    Clip button = clip(buttonClip);
    button.fitText(QStringLiteral("saveTxt"), buttonText, Qt::black);
    rows.button = controls().addControl(button, Layout::accountRowDivisor, m.W, rows.passwordRow->y() + rows.passwordRow->height() + Layout::accountButtonGap * m.s, std::move(onButton));

    int index = 0;
    for (ClipBitmap *control : {rows.nameRow, rows.passwordRow, rows.button}) {
        // The row ends centred and starts its own width beyond the right edge: at W 800 and width
        // 300 it runs from x 1100 to 250. The caller's array needs three durations, for name row,
        // password row and button.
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
