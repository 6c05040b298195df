#pragma once

#include "kit/Screen.h"

class ClipBitmap;
class NativeTextInput;

// What the three account screens share: the name check, the account reply message, the rows
// of name and password, and the way into the main menu once the server has the account.
class AccountScreen : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountScreen)

public:
    using Screen::Screen;

protected:
    // The account reply variant: panel, ExitButton, then `nameVergeben` dropping in 0.8 s.
    OverlayRef showAccountReply(const QString &text);
    // The character message over the name: "Se ruega introducir sólo números y dígitos".
    void showSpecialCharHinweis();
    // The name check of a tap: an empty name does nothing, whatever an earlier tap found; any
    // character but an ASCII letter or digit shows the message. True when the name may go out.
    bool checkName(const QString &name, bool &erlaubt);
    // Stores the name the server returned; `registered` follows at the end of the fly-out.
    void storeUserName(const QString &username);
    // loadTheGame: the player is registered; on to the main menu.
    void loadTheGame();

    // The name and password rows with their inputs and the button under them, flying in.
    struct Rows
    {
        ClipBitmap *nameRow = nullptr;
        ClipBitmap *passwordRow = nullptr;
        ClipBitmap *button = nullptr;
        NativeTextInput *name = nullptr;
        NativeTextInput *password = nullptr;
    };
    Rows layOutRows(const QString &buttonClip, const QString &buttonText, const qreal seconds[3], std::function<void()> onButton);
    // The input laid over the blank area of a row clip at its final place.
    NativeTextInput *inputOver(qreal rowX, qreal rowY, bool masked);
    void backToRegister();
};
