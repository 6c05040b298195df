/*
 * Requests one ranked list from the server and lays it out as numbered rows. buildList only sends
 * the request; the rows are made in onLoaderComplete, which pairs names with scores and either
 * lays the single row with an invitation or hands all rows to the list. The three classes at the
 * end differ only in the setting they pass, so a change to the shared code reaches all of them.
 */
#include "statistic/HighscoreList.h"

#include "kit/ClipBitmap.h"
#include "kit/Layer.h"
#include "kit/ListBounds.h"
#include "kit/ReplyList.h"
#include "kit/Screens.h"
#include "kit/ServerReply.h"

#include <QJsonObject>

namespace {
const QString highscoreArray = QStringLiteral("getEHighsc");
// The rows at W / divisor.
constexpr qreal rowDivisor = 450;
}

HighscoreList::HighscoreList(HighscoreSetting setting, QGraphicsItem *parent)
    : ListScreen(parent)
    , _setting(std::move(setting))
{
}

void HighscoreList::buildList()
{
    loadHighscore();
}

void HighscoreList::loadHighscore()
{
    requestList(_setting.script, {{QStringLiteral("username"), ownUserName()}}, [this](const ServerReply &reply) { onLoaderComplete(reply); },
        Scroller::ByScreen);
}

void HighscoreList::onLoaderComplete(const ServerReply &reply)
{
    // A body that cannot be read changes nothing beyond the LoadingOverlay.
    if (!reply.hasFirst(highscoreArray))
        return;
    // A reply that is refused, or does not say "ja", adds no rows but still gets its scroller
    // below.
    if (reply.accepted(highscoreArray) && reply.firstIs(highscoreArray, QStringLiteral("vorhanden"), QStringLiteral("ja"))) {
        const QJsonObject list = reply.first(highscoreArray);
        // Names and scores arrive as two separate lists and are joined by position. The cut to
        // highscoreRows leaves a shorter list whole.
        const QList<ReplyList::Pair> rows = ReplyList::sideBySide(ReplyList::texts(list.value(QStringLiteral("username"))),
            ReplyList::texts(list.value(QStringLiteral("score"))), ReplyList::Entry::Name, ReplyList::Entry::Count).mid(0, ListBounds::highscoreRows);
        // Only exactly one row brings the invitation; an empty list takes the other branch and
        // shows no button.
        if (_setting.invitesWhenAlone && rows.size() == 1) {
            // Laid directly because the button's top is computed from this row's position and
            // height.
            ClipBitmap *only = addRow(0, rows.first());
            controls().addInviteButton(allSprite(), only->y() + only->height() + Layout::inviteAloneGap * metrics().s, [this] { controls().inviteFriend(InviteWording::SmallTitle); });
        } else {
            // The rows are captured by value, so the function keeps its data even if it is called
            // after this method has returned.
            addRows(int(rows.size()), [this, rows](int i) { addRow(i, rows.at(i)); });
        }
    }
    layScroller();
}

ClipBitmap *HighscoreList::addRow(int i, const ReplyList::Pair &entry)
{
    // Long lists: a row is drawn, its texts fitted, once it is scrolled into view.
    Clip row = clip(QStringLiteral("fbfr"));
    // i counts from 0 and the shown rank from 1, so row 0 starts with "1. ".
    row.fitTextWhenDrawn(QStringLiteral("fbnametxt"), QString::number(i + 1) + QStringLiteral(". ") + entry.first, Qt::black, FittedText::Start::Standard, Qt::AlignLeft);
    // A row the server sent no score for shows an empty score, without the suffix.
    const QString &score = entry.second;
    row.fitTextWhenDrawn(QStringLiteral("fbunametxt"), score.isEmpty() ? QString() : score + _setting.scoreSuffix, Qt::white);
    ClipBitmap *placed = row.snapshot(rowDivisor, allSprite());
    placeInRow(placed, metrics().W / 2.0 - placed->width() / 2.0, i);
    return placed;
}

void HighscoreList::backToMenu3()
{
    screenSwitch(Screens::statisticClass(), true);
}

EwigeHighscore::EwigeHighscore(QGraphicsItem *parent)
    : HighscoreList({QStringLiteral("getHighscore.php"), {}, false}, parent)
{
}

FreundeHighscore::FreundeHighscore(QGraphicsItem *parent)
    : HighscoreList({QStringLiteral("getFriendHighscore.php"), {}, true}, parent)
{
}

// The suffix brings its own leading space: a score of 12 reads "12 Partidas".
SpieleHighscore::SpieleHighscore(QGraphicsItem *parent)
    : HighscoreList({QStringLiteral("getHighscoreSpiele.php"), QStringLiteral(" Partidas"), false}, parent)
{
}
