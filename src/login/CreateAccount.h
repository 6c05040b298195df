#pragma once

#include "login/AccountScreen.h"

#include <QPointer>

class ServerRequest;

// A new account with name and password, without the social network.
class CreateAccount final : public AccountScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateAccount)

public:
    explicit CreateAccount(QGraphicsItem *parent = nullptr);

    bool erlaubt() const { return _erlaubt; }

protected:
    void buildBG() override;

private:
    void saveUserFunction();
    void onLoaderCompleteSaveUser(const QByteArray &body);

    Rows _rows;
    bool _erlaubt = false;
    QPointer<ServerRequest> _post;
};
