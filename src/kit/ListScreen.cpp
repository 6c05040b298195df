/*
 * Lays the content layer and the BackButton, lets the subclass fill the list, and turns a reply
 * into rows and a scroller. A handler that calls addRows gets the first screens' rows at once; the
 * rest come through addRowsLater, which queues itself until the count is reached. _rowBatch ties
 * those turns to the latest addRows call, and _rowsToCome tells whether more are due. Row
 * positions are reckoned from the BackButton's height, so they need buildBG to have laid it.
 */
#include "kit/ListScreen.h"

#include "kit/ClipBitmap.h"
#include "kit/Layer.h"
#include "kit/Row.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "kit/Stage.h"

#include <QElapsedTimer>

namespace {
// An InlineMessage in a list's place stands this far under the BackButton.
constexpr qreal listMessageGap = 25;
// Rows this many screens deep are there for the list's first frame, and a quick fling.
constexpr qreal screensAtOnce = 2;
// Later rows go in turns this long, between the frames.
constexpr qint64 turnNs = 2'000'000;
}

ListScreen::ListScreen(QGraphicsItem *parent)
    : BackScreen(parent)
{
}

void ListScreen::buildBG()
{
    _allSprite = new Layer(this);
    layBack(_allSprite);
    buildList();
}

ServerRequest *ListScreen::request(const QString &script, const Fields &fields)
{
    ServerRequest *request = requests().gameRequest(script);
    for (const auto &[name, value] : fields)
        request->addField(name, value);
    return request;
}

void ListScreen::requestList(const QString &script, const Fields &fields, std::function<void(const ServerReply &)> onReply, Scroller scroller)
{
    requestList(request(script, fields), std::move(onReply), scroller);
}

void ListScreen::requestList(ServerRequest *request, std::function<void(const ServerReply &)> onReply, Scroller scroller)
{
    requests().send(request, [this, onReply = std::move(onReply), scroller](const QByteArray &body) {
        const ServerReply reply = ServerReply::parse(body);
        onReply(reply);
        // Asked after the handler, which may itself have left the screen.
        if (!isLeft() && scroller == Scroller::AfterEveryReply)
            layScroller();
    });
}

qreal ListScreen::listTop() const
{
    return (Layout::gap + Layout::gap) * metrics().s + backButton()->height();
}

qreal ListScreen::messageTop() const
{
    return (Layout::gap + listMessageGap) * metrics().s + backButton()->height();
}

void ListScreen::placeInRow(ClipBitmap *control, qreal x, int k) const
{
    control->setPos(x, rowY(listTop(), k, control->height(), metrics().s));
}

void ListScreen::placeInRow(RowHolder *row, qreal x, int k) const
{
    row->setPos(x, rowY(listTop(), k, row->picture()->height(), metrics().s));
}

void ListScreen::layScroller()
{
    controls().setScroller(_allSprite, true);
}

void ListScreen::addRows(int count, std::function<void(int)> add, QGraphicsItem *rowsIn)
{
    // A new number makes the turns still queued from an earlier call return without adding
    // anything.
    const int batch = ++_rowBatch;
    const QGraphicsItem *in = rowsIn ? rowsIn : _allSprite;
    const qreal firstScreens = listTop() + screensAtOnce * metrics().H;
    int k = 0;
    while (k < count) {
        add(k++);
        const QList<QGraphicsItem *> rows = in->childItems();
        // The last child counts as the newest row. With H at 1920, rows are added until one's top
        // lies more than 3840 below listTop, that row included.
        if (!rows.isEmpty() && in->mapToItem(_allSprite, rows.constLast()->pos()).y() > firstScreens)
            break;
    }
    _rowsToCome = k < count;
    if (!_rowsToCome)
        return;
    // The first turn waits for the list's frame; later ones follow at once, as rows off screen
    // make no frame.
    if (Stage *shownOn = stage())
        shownOn->afterNextFrame(this, rowsFrom(k, count, std::move(add), batch));
    else
        QMetaObject::invokeMethod(this, rowsFrom(k, count, std::move(add), batch), Qt::QueuedConnection);
}

std::function<void()> ListScreen::rowsFrom(int from, int count, std::function<void(int)> add, int batch)
{
    // `add` is moved on from turn to turn, so each of these functions can run only once.
    return [this, from, count, add = std::move(add), batch]() mutable { addRowsLater(from, count, std::move(add), batch); };
}

void ListScreen::addRowsLater(int from, int count, std::function<void(int)> add, int batch)
{
    // _rowsToCome is left alone here: it already speaks for the newer batch.
    if (batch != _rowBatch)
        return;
    if (isLeft()) {
        _rowsToCome = false;
        return;
    }
    QElapsedTimer turn;
    turn.start();
    int k = from;
    // The clock is read before each row, so a turn may run over by the row in hand.
    while (k < count && turn.nsecsElapsed() < turnNs)
        add(k++);
    if (k == count) {
        _rowsToCome = false;
        // A scroller laid right after the reply had its spacer under the first rows only.
        if (controls().scroller())
            controls().laySpacer(_allSprite);
        return;
    }
    QMetaObject::invokeMethod(this, rowsFrom(k, count, std::move(add), batch), Qt::QueuedConnection);
}
