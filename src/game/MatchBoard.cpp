/*
 * Builds a match's board from top to bottom inside the given content item. layRounds has to run
 * first: it stores the name boxes, the category boxes with their heights, and the lower edge, and
 * the later steps position themselves against these. layBesideAction in turn needs the control
 * that layAction stored. layAnswersAndPoints places the result icons, counts solved words while
 * doing so, and only then draws the two totals.
 */
#include "game/MatchBoard.h"

#include "game/core/CategoryTable.h"
#include "game/core/RoundResult.h"
#include "kit/ClipBitmap.h"
#include "kit/Screen.h"
#include "kit/TextCase.h"

#include <cmath>

namespace {
const QString roundHeaders[] = {QStringLiteral("1ª ronda"), QStringLiteral("2ª ronda"), QStringLiteral("3ª ronda"), QStringLiteral("4ª ronda")};

// The board's layout: clips at W / divisor, gaps in s.
constexpr qreal nameDivisor = 620;
constexpr qreal categoryDivisor = 750;
constexpr qreal actionDivisor = 750;
constexpr qreal besideActionDivisor = 950;
constexpr qreal iconDivisor = 920;
// A round's category box stands this far under its header.
constexpr qreal categoryGap = 10;
}

// Draws nothing yet. The screen is held by reference and the content by plain pointer, so both
// have to outlive the board's layout calls.
MatchBoard::MatchBoard(Screen &screen, QGraphicsItem *content, Rounds rounds)
    : _screen(screen)
    , _content(content)
    , _rounds(std::move(rounds))
{
}

void MatchBoard::layRounds()
{
    const Metrics &m = _screen.metrics();
    const qreal gap = Layout::gap * m.s;
    // The height is worked out from the clip's own size and scale, so the board can stand below
    // the back control without having its bitmap.
    const qreal backBottom = gap + std::floor(Clip::ownSize(QStringLiteral("backToMenuMC")).height() * m.clipScale(Layout::cornerDivisor));

    Clip own = _screen.clip(QStringLiteral("playerOverview"));
    own.fitText(QStringLiteral("pla1Txt"), upperCase(_screen.ownUserName()), Qt::black);
    _ownName = _screen.controls().addBitmap(own, nameDivisor, gap, backBottom + gap, _content);

    Clip opponent = _screen.clip(QStringLiteral("playerOverview"));
    opponent.fitText(QStringLiteral("pla1Txt"), upperCase(_rounds.gegner), Qt::black);
    _opponentName = _screen.controls().addBitmap(opponent, nameDivisor, 0, _ownName->y(), _content);
    // Right alignment needs the finished bitmap's width, so x is corrected after the bitmap is
    // added at 0.
    _opponentName->setX(m.W - _opponentName->width() - gap);

    qreal y = _ownName->y() + _ownName->height() + gap;
    for (int n = 1; n <= 4; ++n) {
        Clip header = _screen.clip(QStringLiteral("roundNumer"));
        header.fitText(QStringLiteral("roundTxt"), roundHeaders[n - 1], Qt::white);
        ClipBitmap *headerBitmap = _screen.controls().addBitmap(header, Layout::headerDivisor, 0, y, _content);
        headerBitmap->setX(m.W / 2.0 - headerBitmap->width() / 2.0);

        const QString key = _rounds.categories.at(size_t(n - 1));
        const QString clipName = CategoryTable::boardClip(key);
        // The box's height is read from the clip before its text is placed.
        const qreal boxHeight = std::floor(Clip::ownSize(clipName).height() * m.clipScale(categoryDivisor));
        Clip category = _screen.clip(clipName);
        category.fitText(QStringLiteral("catyTxt"), CategoryTable::boardName(key), Qt::black);
        category.centreVertically(QStringLiteral("catyTxt"));
        ClipBitmap *box = _screen.controls().addBitmap(category, categoryDivisor, 0, headerBitmap->y() + headerBitmap->height() + categoryGap * m.s, _content);
        box->setX(m.W / 2.0 - box->width() / 2.0);
        _categoryBoxes.append(box);
        // placeIcons centres on this stored height, the same one that spaces the rounds, and not
        // on the bitmap's height. Both lists are filled together, so index n - 1 means round n in
        // each.
        _categoryHeights.append(boxHeight);
        y = box->y() + boxHeight + gap;
    }
    // This already includes one gap below the last box. layAction adds another, so the action
    // stands two gaps under it.
    _belowRounds = y;
}

ClipBitmap *MatchBoard::layAction(const Clip &action, std::function<void()> onTap)
{
    const Metrics &m = _screen.metrics();
    const qreal y = _belowRounds + Layout::gap * m.s;
    // An empty std::function tests as false, which makes the action a plain bitmap that takes no
    // taps.
    _action = onTap ? _screen.controls().addControl(action, actionDivisor, 0, y, std::move(onTap), _content) : _screen.controls().addBitmap(action, actionDivisor, 0, y, _content);
    _action->setX(m.W / 2.0 - _action->width() / 2.0);
    return _action;
}

ClipBitmap *MatchBoard::layBesideAction(const Clip &control, Side side, std::function<void()> onTap)
{
    const qreal gap = Layout::gap * _screen.metrics().s;
    // Added at 0, 0 first because the left side's x and the vertical centring both need the
    // control's own size.
    ClipBitmap *bitmap = _screen.controls().addControl(control, besideActionDivisor, 0, 0, std::move(onTap), _content);
    const qreal x = side == Side::Right ? _action->x() + _action->width() + gap : _action->x() - bitmap->width() - gap;
    // Centres the two on one line: beside an action at y 100 with height 40, a control of height
    // 20 gets y 100 + 20 - 10 = 110.
    bitmap->setPos(x, _action->y() + _action->height() / 2.0 - bitmap->height() / 2.0);
    return bitmap;
}

void MatchBoard::layAnswersAndPoints(qreal pointsDivisor)
{
    // The counts have to be complete before layPoints, which writes them into the box as fixed
    // text. They are only ever added to, so a second call would count the same words again and lay
    // a second set of icons.
    setAnswers();
    ClipBitmap *ownPoints = layPoints(_meinePkt, pointsDivisor);
    ownPoints->setPos(_ownName->x() + _ownName->width(), _ownName->y());
    ClipBitmap *opponentPoints = layPoints(_gegnerPkt, pointsDivisor);
    // The points boxes touch the inner edges of the name boxes: the own one starts where the name
    // ends, the opponent's ends where the name starts.
    opponentPoints->setPos(_opponentName->x() - opponentPoints->width(), _opponentName->y());
}

ClipBitmap *MatchBoard::layPoints(int points, qreal divisor)
{
    Clip box = _screen.clip(QStringLiteral("punkteStand"));
    box.fitText(QStringLiteral("punkteStandTxt"), QString::number(points), Qt::black);
    return _screen.controls().addBitmap(box, divisor, 0, 0, _content);
}

void MatchBoard::setAnswers()
{
    for (int n = 1; n <= 4; ++n) {
        const QString own = _rounds.own.at(size_t(n - 1));
        placeIcons(own, true, n, false);
        // The opponent's round stays hidden, and uncounted, until the player has played it.
        placeIcons(_rounds.opponent.at(size_t(n - 1)), false, n, own.isEmpty());
    }
}

// Lays one side's icons for a round and adds its solved words to that side's count. `round` runs
// from 1 to 4, and layRounds must have stored its box.
void MatchBoard::placeIcons(const QString &text, bool own, int round, bool hidden)
{
    const Metrics &m = _screen.metrics();
    const qreal gap = Layout::gap * m.s;
    ClipBitmap *box = _categoryBoxes.at(round - 1);
    const qreal middle = box->y() + _categoryHeights.at(round - 1) / 2.0;
    const bool shown = !hidden && RoundResult::isPlayed(text);
    // A hidden or unplayed round still gets three placeholder icons, so its row is as long as a
    // played one. `solved` also requires `shown`, so placeholders never count.
    const QStringList parts = shown ? RoundResult::parts(text) : QStringList(3, QString());
    for (int k = 1; k <= parts.size(); ++k) {
        const bool solved = shown && RoundResult::isSolved(parts.at(k - 1));
        if (solved)
            ++(own ? _meinePkt : _gegnerPkt);
        ClipBitmap *icon = _screen.controls().addBitmap(
            _screen.clip(shown ? (solved ? QStringLiteral("rr") : QStringLiteral("ns")) : QStringLiteral("nna")), iconDivisor, 0, 0, _content);
        const qreal step = icon->width() + gap;
        // Both rows read left to right. With a box at x 200, width 100, icons 20 wide and a gap of
        // 5, the step is 25: own icons stand at 125, 150 and 175, the opponent's at 305, 330 and
        // 355. The 4 assumes three parts, so that the third own icon ends one gap before the box.
        const qreal x = own ? box->x() - (4 - k) * step : box->x() + box->width() + gap + (k - 1) * step;
        icon->setPos(x, middle - icon->height() / 2.0);
    }
}
