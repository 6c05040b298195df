#include "kit/ListScreen.h"

#include "kit/ClipBitmap.h"
#include "kit/Layer.h"
#include "kit/Row.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"

namespace {
// An InlineMessage in a list's place stands this far under the BackButton.
constexpr qreal listMessageGap = 25;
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
