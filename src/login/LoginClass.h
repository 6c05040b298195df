#pragma once

#include "login/AccountScreen.h"

#include <QPointer>

class ServerRequest;

// The login of a player who has an account: name and password.
class LoginClass final : public AccountScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoginClass)

public:
    explicit LoginClass(QGraphicsItem *parent = nullptr);

protected:
    void buildBG() override;

private:
    void loginFunction();
    void onLoaderCompleteLoginUser(const QByteArray &body);

    Rows _rows;
    QPointer<ServerRequest> _post;
};
