#include "kit/HeldMessage.h"

#include "kit/Stage.h"

HeldMessage::HeldMessage(const ReplyMessage &message, QGraphicsItem *parent)
    : Screen(parent)
    , _message(message)
{
}

HeldMessage *HeldMessage::hold(Stage &stage, const ReplyMessage &message)
{
    auto *held = new HeldMessage(message);
    stage.holdAbove(held);
    return held;
}

void HeldMessage::buildBG()
{
    // removeErrorFunc: the click and the pieces go with the dismissal, then the holder itself.
    overlays().showReplyMessage({_message}, _message.code, [this] { deleteLater(); });
}
