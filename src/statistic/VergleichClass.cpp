#include "statistic/VergleichClass.h"

#include "kit/ClipBitmap.h"
#include "kit/Layer.h"
#include "kit/ListBounds.h"
#include "kit/ReplyList.h"
#include "kit/Screens.h"
#include "kit/ServerReply.h"

#include <QJsonObject>

#include <array>

namespace {
const QString detailsArray = QStringLiteral("getFDetails");

// The comparison's layout: clips at W / divisor, gaps in s. The rows start this far under the
// columns' header, and the won column stands this far right of the names.
constexpr qreal columnsHeaderDivisor = 820;
constexpr qreal cellDivisor = 720;
constexpr qreal rowsGap = 85;
constexpr qreal nameCellGap = 55;

// A cell of a row: its clip, its text field, and how its text stands.
struct Cell
{
    QString clip;
    QString field;
    Qt::Alignment alignment;
    QColor color;
};
}

VergleichClass::VergleichClass(QGraphicsItem *parent)
    : ListScreen(parent)
{
}

void VergleichClass::buildList()
{
    requestList(QStringLiteral("getFriendDetails.php"), {{QStringLiteral("username"), ownUserName()}},
        [this](const ServerReply &reply) { onLoaderComplete(reply); }, Scroller::ByScreen);
}

void VergleichClass::onLoaderComplete(const ServerReply &reply)
{
    // A body that cannot be read changes nothing beyond the LoadingOverlay.
    if (!reply.hasFirst(detailsArray))
        return;
    // Added to the content after the header, once its rows are made.
    _usersSprite = new Layer;
    _heightCalc = 0;
    const bool accepted = reply.accepted(detailsArray);
    if (accepted && reply.firstIs(detailsArray, QStringLiteral("vorhanden"), QStringLiteral("ja")))
        addRows(ReplyList::texts(reply.first(detailsArray).value(QStringLiteral("erg"))), addHeader() + rowsGap * metrics().s);
    else if (accepted && reply.firstIs(detailsArray, QStringLiteral("vorhanden"), QStringLiteral("nein")))
        controls().addInviteButton(allSprite(), backButton()->y() + backButton()->height() + Layout::inviteAloneGap * metrics().s, [this] { controls().inviteFriend(); });
    // Centred by the width its cells span.
    _usersSprite->setX(metrics().W / 2.0 - _usersSprite->childrenBoundingRect().width() / 2.0);
    _usersSprite->setParentItem(allSprite());
    layScroller();
}

qreal VergleichClass::addHeader()
{
    Clip header = clip(QStringLiteral("detailInfo"));
    header.fitText(QStringLiteral("dInfo1"), QStringLiteral("Perdidas"), Qt::black, FittedText::Start::Small);
    header.fitText(QStringLiteral("dInfo2"), QStringLiteral("Empatadas"), Qt::black, FittedText::Start::Small);
    header.fitText(QStringLiteral("dInfo3"), QStringLiteral("Ganadas"), Qt::black, FittedText::Start::Small);
    ClipBitmap *bitmap = controls().addBitmap(header, columnsHeaderDivisor, 0, backButton()->y() + backButton()->height() + Layout::gap * metrics().s, allSprite());
    bitmap->setX(metrics().W / 2.0 - bitmap->width() / 2.0);
    return bitmap->y() + bitmap->height();
}

void VergleichClass::addRows(const QStringList &erg, qreal top)
{
    // Name, won, drawn, lost, left to right.
    const std::array<Cell, 4> cells = {{
        {QStringLiteral("vglName"), QStringLiteral("vglNameTxt"), Qt::AlignLeft, Qt::black},
        {QStringLiteral("vglWonTxt"), QStringLiteral("vglWTxt"), Qt::AlignHCenter, Qt::white},
        {QStringLiteral("vglDrawTxt"), QStringLiteral("vglDTxt"), Qt::AlignHCenter, Qt::white},
        {QStringLiteral("vglLostTxt"), QStringLiteral("vglLTxt"), Qt::AlignHCenter, Qt::white},
    }};
    const qreal s = metrics().s;
    const QList<ReplyList::Group> groups = ReplyList::groupsOfFour(erg, {ReplyList::Entry::Name, ReplyList::Entry::Count, ReplyList::Entry::Count, ReplyList::Entry::Count}).mid(0, ListBounds::comparisonRows);
    for (qsizetype k = 0; k < groups.size(); ++k) {
        const ClipBitmap *name = nullptr;
        qreal x = Layout::gap * s;
        for (size_t c = 0; c < cells.size(); ++c) {
            // Drawn, its text fitted, once the row is scrolled into view.
            Clip cell = clip(cells[c].clip);
            cell.fitTextWhenDrawn(cells[c].field, groups.at(k)[c], cells[c].color, FittedText::Start::Small, cells[c].alignment);
            ClipBitmap *bitmap = cell.snapshot(cellDivisor, _usersSprite);
            bitmap->setPos(x, 0);
            if (!name) {
                name = bitmap;
                bitmap->setY(top + k * (_heightCalc + Layout::gap * s));
            } else {
                bitmap->setY(name->y() + name->height() / 2.0 - bitmap->height() / 2.0);
            }
            // Every row is spaced by the height of the first row's won cell.
            if (k == 0 && c == 1)
                _heightCalc = bitmap->height();
            x += bitmap->width() + (c == 0 ? nameCellGap : Layout::gap) * s;
        }
    }
}

void VergleichClass::backToMenu3()
{
    screenSwitch(Screens::statisticClass(), true);
}
