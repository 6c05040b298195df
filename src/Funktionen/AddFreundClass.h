#pragma once

#include "kit/Screen.h"

// The add-friend overlay: laid over its host screen with one user name, it asks the game
// server to make that player a friend and shows the answer. It is not a screen of its own:
// no switch, no back key; the host's switch takes it away.
class AddFreundClass final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddFreundClass)

public:
    explicit AddFreundClass(const QString &userName, QGraphicsItem *parent = nullptr);

    const QString &userName() const { return _userName; }
    QRectF boundingRect() const override { return {}; }

protected:
    void buildBG() override;

private:
    void onLoaderComplete(const QByteArray &body);
    void onExit();

    QString _userName;
};
