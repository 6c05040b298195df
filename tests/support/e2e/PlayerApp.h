#pragma once

#include "support/AppRig.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class ClipBitmap;
class LocalGameServer;
class OpenGameSprite;

// One player's phone on the local game server: the app on stores of its own, in a folder that
// outlives each run, so the player closes the app and starts it again where they left it. Two
// players cannot share one view: a test plays them one after the other, and only one app, with
// its animation clock, runs at a time.
//
// The steps return false, with a warning saying what the screen showed instead, when the app
// does not go the way a player would expect; the test asserts what the screens show between.
class PlayerApp final
{
    Q_DISABLE_COPY_MOVE(PlayerApp)

public:
    PlayerApp(LocalGameServer &server, const QString &name, const QString &password);
    ~PlayerApp();

    const QString &name() const { return _name; }
    const QString &password() const { return _password; }
    AppRig &rig() const { return *_rig; }

    // Starts the app on its stores: on the registration screen until the player has registered,
    // then on the menu once its list has come. False while another player's app still runs or
    // when the test clock does not drive the app's animations.
    bool start();
    // Closes the app; its stores stay. False when the app asked the rig's fake server anything:
    // every request must have gone to the real one.
    bool close();
    bool restart() { return close() && start(); }

    // "Cuenta nueva" on the registration screen, the name and password typed into the native
    // inputs, "Guardar": on to the menu with its list.
    bool registerAccount();
    // The login screen (reached from the registration screen), `typedName` and `password`
    // typed, "Iniciar la sesión": true once the server's answer has come and shown its effect.
    bool logIn(const QString &typedName, const QString &password);
    // Waits for the menu and its list, and for its buttons to drop in.
    bool reachMenu();

    // Taps the control showing `text` (or `control`) and lets the next screen fly in.
    bool tap(const QString &text) const;
    bool tap(ClipBitmap *control) const;
    // The same, then waits for the answer to `script` and for what it brings to fly in.
    bool tapAndWait(const QString &text, const QString &script) const;
    bool tapAndWait(ClipBitmap *control, const QString &script) const;
    // The back key, then the answer to `script` of the screen it leads to.
    bool backAndWait(const QString &script) const;
    // The message of `clipName` ("successMsg", "errorMsg") shows `text`; its ExitButton closes it.
    bool dismissMessage(const QString &clipName, const QString &text) const;
    // Runs the app's clock and the event loop until `done`, at most five seconds.
    bool waitFor(const std::function<bool()> &done) const;

    // The running matches on the menu, top to bottom, and the row of the one against `opponent`.
    QList<OpenGameSprite *> menuRows() const;
    OpenGameSprite *menuRow(const QString &opponent) const;
    // Taps that row: the match board.
    bool openMatch(const QString &opponent);
    // The board's two name boxes and its two points boxes, own first: {"Ana", "Marta"}, "3:2".
    QStringList boardNames() const;
    QString boardPoints() const;
    // Texts of the shown clips named `clipName`, one entry per clip ("a|b"), top to bottom.
    QStringList shownTexts(const QString &clipName) const;

    // On the board with "Iniciar!": the round the server waits for from this player. Where the
    // round opens, the topmost category tile offered is tapped. `results` says per word "1"
    // (every letter of the word tapped) or "0" (eight letters it lacks); each word is checked
    // against the server's words on the result card. Ends on the new board after the upload.
    bool playRound(const QString &matchId, const QString &results);

    // A screenshot <test>-<screen>.png the first time a screen is passed.
    void snap(const QString &screen) const;

private:
    bool clockDrivesAnimations() const;
    // The registration screen's `button` tapped once its buttons stand.
    bool leaveRegister(const QString &button);
    // Both inputs of the shown account screen typed into anew.
    bool typeAccount(const QString &typedName, const QString &password) const;
    bool chooseCategory(const QString &matchId, int round);
    bool playWord(const QString &word, bool solve);
    bool tapKey(const QString &letter) const;
    bool fail(const QString &what) const;

    LocalGameServer &_server;
    QString _name;
    QString _password;
    QTemporaryDir _stores;
    // The app's random draws (the categories offered) repeat from run to run.
    std::shared_ptr<QRandomGenerator> _draws;
    std::unique_ptr<AppRig> _rig;

    static inline const PlayerApp *_running = nullptr;
};
