#pragma once

#include "kit/NativeTextInput.h"
#include "login/AccountScreen.h"
#include "platform/FBFriendSync.h"

#include <QPointer>

class ClipBitmap;
class FullScreenPanel;

class ServerRequest;

// The registration screen, first screen of a player with no account on this device: the
// social-network registration with a name of the player's choice, account creation and login.
// ("register" itself is a reserved word of the language.)
class Register final : public AccountScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Register)

public:
    explicit Register(QGraphicsItem *parent = nullptr);

    bool erlaubt() const { return _erlaubt; }
    NativeTextInput *nameInput() const { return myTextFieldName; }
    const FBFriendSync &friendSync() const { return *_sync; }

protected:
    void buildBG() override;
    void releaseOnLeave() override;

private:
    void setNickName();
    void removeSetNick();
    void registerFB();
    void postRegistration(const FBFriendSync::Profile &profile, const QStringList &friendIds, const QString &name);
    void onRegistrationReply(const QByteArray &body);
    void einloggen();
    void createAcc();
    void leaveFor(std::function<void()> switchToNext);

    bool _erlaubt = false;
    QPointer<NativeTextInput> myTextFieldName;
    FBFriendSync *_sync = nullptr;
    QPointer<ServerRequest> _post;
    ClipBitmap *_fbButton = nullptr;
    ClipBitmap *_newAccountButton = nullptr;
    ClipBitmap *_loginButton = nullptr;
    OverlayRef _namePanel;
};
