/*
 * Shows the board of a finished match from its own copy of the record. loadOverView runs once the
 * MatchBoard exists and lays the rounds, a label, the friend button and the points in turn; that
 * button opens an overlay on this screen.
 */
#include "beendete/GameFinishedOverview.h"

#include "Funktionen/AddFreundClass.h"
#include "kit/Screens.h"

namespace {
// The board's points boxes at W / divisor.
constexpr qreal pointsDivisor = 650;
}

GameFinishedOverview::GameFinishedOverview(const FinishedGameRecord &record, QGraphicsItem *parent)
    : BoardScreen(parent)
    , _record(record)
{
}

MatchBoard::Rounds GameFinishedOverview::boardRounds() const
{
    return MatchBoard::Rounds::of(_record);
}

void GameFinishedOverview::loadOverView()
{
    MatchBoard &match = board();
    match.layRounds();
    // The match is over whatever its turn marker says: the label takes no tap.
    Clip label = clip(QStringLiteral("waitGameBtn"));
    label.fitText(QStringLiteral("losTxt"), QStringLiteral("Finalizado"), Qt::black);
    match.layAction(label);
    Clip friendClip = clip(QStringLiteral("addFreundBtn"));
    friendClip.fitText(QStringLiteral("addFriendTxt"), QStringLiteral("Amig@"), Qt::black);
    match.layBesideAction(friendClip, MatchBoard::Side::Right, [this] { addFr(); });
    match.layAnswersAndPoints(pointsDivisor);
}

void GameFinishedOverview::addFr()
{
    clickSound();
    // No pointer is kept: the overlay is deleted after its panel closes, or goes with this screen.
    new AddFreundClass(*this, _record.gegner);
}

void GameFinishedOverview::backToMenu3()
{
    screenSwitch(Screens::beeOver(), true);
}
