#pragma once

#include "game/inviteFriend.h"

#include <QtGlobal>

class ClipBitmap;
class QGraphicsItem;
class Screen;

// The invitation button of the friends' highscore and the comparison: "Invitar a amig@s" at
// W/330 with its top at `top` in `parent`, flying in from beyond the right edge to the centre
// in 0.5 s; a tap shares the invitation in the given wording.
ClipBitmap *addInvitationButton(Screen &screen, QGraphicsItem *parent, qreal top, InviteWording wording);
