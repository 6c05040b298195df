/*
 * Builds the invitation control and slides it in; the tap handler holds the screen by reference,
 * so the screen must outlive the button.
 */
#include "statistic/InvitationButton.h"

#include "kit/ClipBitmap.h"
#include "kit/ElasticTween.h"
#include "kit/Screen.h"

ClipBitmap *addInvitationButton(Screen &screen, QGraphicsItem *parent, qreal top, InviteWording wording)
{
    Clip invite = screen.clip(QStringLiteral("finvite"));
    invite.fitText(QStringLiteral("finviteTxt"), QStringLiteral("Invitar a amig@s"), Qt::black);
    const int W = screen.metrics().W;
    ClipBitmap *button = screen.addControl(invite, 330, 0, top, [&screen, wording] { inviteFriend(screen, wording); }, parent);
    // Starts a full width beyond the edge: with W 640 and a width of 200 it travels from x 840 to
    // x 220.
    button->setX(W + button->width());
    ElasticTween::animate(button, ElasticTween::Axis::X, W / 2.0 - button->width() / 2.0, 0.5);
    return button;
}
