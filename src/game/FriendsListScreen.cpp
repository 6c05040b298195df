/*
 * Turns a friends-list reply into rows and lets each row challenge its friend. onLoaderComplete()
 * checks the reply, then shows a message or hands each pair to the subclass's addRow(), which
 * comes back here through addSocialRow() or addNameAndPlay(). Both tap areas of a row end in
 * requestAgame(), so name and play button send the same challenge.
 */
#include "game/FriendsListScreen.h"

#include "game/ChallengeRequest.h"
#include "game/FBfriendObjClass.h"
#include "game/PlayFBfriend.h"
#include "kit/ClipBitmap.h"
#include "kit/Layer.h"
#include "kit/ListBounds.h"
#include "kit/Screens.h"
#include "kit/ServerReply.h"

FriendsListScreen::FriendsListScreen(QGraphicsItem *parent)
    : ListScreen(parent)
{
}

void FriendsListScreen::backToMenu3()
{
    screenSwitch(Screens::startGameClass(), true);
}

void FriendsListScreen::onLoaderComplete(const ServerReply &reply, const QString &arrayName)
{
    if (!reply.accepted(arrayName))
        return;
    // Only the first entry's "msg" decides. Any code other than these three leaves the list empty
    // and shows nothing.
    const QString msg = reply.firstText(arrayName, QStringLiteral("msg"));
    if (msg == QLatin1String("nv")) {
        controls().showInlineMessage(allSprite(), QStringLiteral("errorMsg"), QStringLiteral("¡Vaya! Se ha producido un error."), listTop());
    } else if (msg == QLatin1String("kfg")) {
        controls().showInlineMessage(allSprite(), QStringLiteral("niemandGef"), QStringLiteral("Sin resultado"), listTop(), [this] { controls().inviteFriend(); });
    } else if (msg == QLatin1String("ff")) {
        // mid() cuts the list to ListBounds::friendRows before counting, so pairs.at(k) stays in
        // range. The lambda holds its own copy of the pairs.
        const QList<ReplyList::Pair> pairs = ReplyList::pairs(ReplyList::texts(reply.first(arrayName).value(QStringLiteral("friends"))), ReplyList::Entry::Name, ReplyList::Entry::Text).mid(0, ListBounds::friendRows);
        addRows(int(pairs.size()), [this, pairs](int k) { addRow(k, pairs.at(k)); });
    }
}

PlayFBfriend *FriendsListScreen::addSocialRow(int k, const QString &un, const QString &displayName, qreal divisor)
{
    Clip nameArea = clip(QStringLiteral("fbfr"));
    nameArea.fitTextWhenDrawn(QStringLiteral("fbnametxt"), displayName, Qt::black);
    nameArea.fitTextWhenDrawn(QStringLiteral("fbunametxt"), un, Qt::white);
    return addNameAndPlay(k, un, nameArea, divisor);
}

PlayFBfriend *FriendsListScreen::addNameAndPlay(int k, const QString &un, const Clip &nameArea, qreal divisor)
{
    const qreal gap = Layout::gap * metrics().s;
    auto *name = new FBfriendObjClass(un, nameArea.snapshot(divisor, nullptr), allSprite());
    placeInRow(name, gap, k);
    // The name to challenge is read from the row item at the tap, not from the parameter.
    controls().onTap(name->picture(), [this, name] { requestAgame(name->un()); });
    auto *play = new PlayFBfriend(un, clip(QStringLiteral("playWith")).snapshot(divisor, nullptr), allSprite());
    // Uses the name area's x and width, so the name must be placed first.
    placeInRow(play, name->x() + name->picture()->width() + gap, k);
    controls().onTap(play->picture(), [this, play] { requestAgame(play->un()); });
    return play;
}

qreal FriendsListScreen::nextX(const PlayFBfriend *play) const
{
    return play->x() + play->picture()->width() + Layout::gap * metrics().s;
}

void FriendsListScreen::requestAgame(const QString &un)
{
    clickSound();
    // The texts are matched to the fields by position, so their order must stay.
    const ChallengeRequest::Texts texts{QStringLiteral("Partida ya en curso"), QStringLiteral("¡Tienes demasiadas partidas en curso!"),
        QStringLiteral("¡Tu adversari@ tiene demasiadas partidas en curso!"), QStringLiteral("¡Solicitud ya existe!"),
        QStringLiteral("¡Solicitud enviada!")};
    // The round screen stores results under the name as the server spells it; the lists
    // have always cleared the lower-cased name: both go, so no old round is sent again.
    ChallengeRequest::send(*this, un, texts, ChallengeRequest::bothSpellings(un));
}
