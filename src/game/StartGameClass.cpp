#include "game/StartGameClass.h"

#include "game/menu.h"
#include "game/searchPlayer.h"
#include "kit/ClipBitmap.h"
#include "kit/EntryColumn.h"
#include "kit/Screens.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "platform/Platform.h"

namespace {
// The first entry stands this far under the BackButton's height; the entries fly in this fast.
constexpr qreal hubColumnGap = 30;
constexpr qreal hubEntrySeconds = 0.6;
}

StartGameClass::StartGameClass(QGraphicsItem *parent)
    : BackScreen(parent)
{
}

void StartGameClass::buildBG()
{
    const Metrics &m = metrics();
    _sync = new FBFriendSync(platform().social(), this);
    ClipBitmap *back = layBack();

    Clip search = clip(QStringLiteral("spielerSuchenBtn"));
    search.fitText(QStringLiteral("spielerSuchenTxt"), QStringLiteral("Buscar jugador"), Qt::black);
    Clip random = clip(QStringLiteral("zufallSpieler"));
    random.fitText(QStringLiteral("zufallSpielerTxt"), QStringLiteral("Jugador aleatorio"), Qt::black);
    Clip social = clip(QStringLiteral("fbFreunde"));
    social.fitText(QStringLiteral("fbFriendsTxt"), QStringLiteral("Amig@s de Facebook"), Qt::white);
    Clip friends = clip(QStringLiteral("freundeVerwalten"));
    friends.fitText(QStringLiteral("freundeVerwTxt"), QStringLiteral("Amig@s"), Qt::black);
    const std::pair<Clip, std::function<void()>> entries[] = {
        {search, [this] { searchPlayerFunc(); }},
        {random, [this] { setZufall(); }},
        {social, [this] { getFBFriends(); }},
        {friends, [this] { freundeVerwaltenFunc(); }},
    };
    // One under the other, all flying in from the right edge at once.
    EntryColumn column(*this, back->height() + hubColumnGap * m.s);
    for (const auto &[face, onTapped] : entries)
        _entries.append(column.add(face, Layout::entryDivisor, hubEntrySeconds, onTapped));
}

void StartGameClass::backToMenu3()
{
    screenSwitch(Screens::menu(), true);
}

void StartGameClass::searchPlayerFunc()
{
    screenSwitch(Screens::searchPlayer(), true);
}

void StartGameClass::setZufall()
{
    screenSwitch(Screens::zufallSpiel(), true);
}

void StartGameClass::freundeVerwaltenFunc()
{
    screenSwitch(Screens::manageFriends(), true);
}

void StartGameClass::getFBFriends()
{
    clickSound();
    SocialNetwork &social = platform().social();
    if (!social.isSupported())
        return;
    if (social.isSignedIn()) {
        openFBfriends();
        return;
    }
    // The chain registers with the network once, however often the entry is tapped; a tap
    // during a sign-in asks again, and the first result that comes carries the chain on.
    _sync->start([this](const FBFriendSync::Profile &myProfile, const QStringList &friendsArr) {
        if (!isLeft())
            sendFriends(myProfile, friendsArr);
    });
}

void StartGameClass::sendFriends(const FBFriendSync::Profile &myProfile, const QStringList &friendsArr)
{
    ServerRequest *post = requests().gameRequest(QStringLiteral("addFB.php"));
    post->addField(QStringLiteral("identity"), myProfile.id);
    post->addField(QStringLiteral("username"), ownUserName());
    post->addPlainField(QStringLiteral("fbname"), myProfile.name);
    post->addPlainField(QStringLiteral("friends"), FBFriendSync::friendsJson(friendsArr));
    requests().send(post, [this](const QByteArray &body) { onLoaderComplete(body); });
}

void StartGameClass::onLoaderComplete(const QByteArray &body)
{
    if (!ServerReply::parse(body).accepted(QStringLiteral("addfb")))
        return;
    // The server has the friends: the network's answers are no longer awaited here.
    _sync->abandon();
    openFBfriends();
}

void StartGameClass::openFBfriends()
{
    // The tap has clicked already, and a reply plays no click.
    screenSwitch(Screens::manageFBfriends(), false);
}

void StartGameClass::releaseOnLeave()
{
    if (_sync)
        _sync->abandon();
}
