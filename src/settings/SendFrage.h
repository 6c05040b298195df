#pragma once

#include "kit/NativeTextInput.h"
#include "kit/BackScreen.h"

#include <QPointer>

// The word suggestion: the player proposes a word for the game, which goes to the
// word-suggestion server, a server apart from the game server.
class SendFrage final : public BackScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SendFrage)

public:
    explicit SendFrage(QGraphicsItem *parent = nullptr);

    NativeTextInput *wordInput() const { return _myTextFieldWord; }

protected:
    void buildBG() override;
    void backToMenu3() override;

private:
    void sendWord();
    void onLoaderComplete(const QByteArray &body);

    QPointer<NativeTextInput> _myTextFieldWord;
};
