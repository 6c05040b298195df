/*
 * Asks the server for the player's open challenges and lays them as rows, a name with a delete
 * button beside it. The reply's msg code decides between an error text, an empty-list text and the
 * rows. The rows live in a layer of their own, laid from x = 0 and then shifted as a whole to the
 * middle. A tap on a delete button sends the withdrawal and removes that button without loading
 * the list again.
 */
#include "Funktionen/ManageAnfragen.h"

#include "kit/ClipBitmap.h"
#include "kit/Layer.h"
#include "kit/ListBounds.h"
#include "kit/Screens.h"
#include "kit/ServerReply.h"

namespace {
// A request's name and its delete button at W / divisor.
constexpr qreal rowDivisor = 450;
}

ManageAnfragen::ManageAnfragen(QGraphicsItem *parent)
    : ListScreen(parent)
{
}

void ManageAnfragen::buildList()
{
    // Made before the request goes out, since showRows hangs names and buttons under this layer.
    _centerSprite = new Layer(allSprite());
    // loadAnfragen
    requestList(QStringLiteral("getAnfragen.php"), {{QStringLiteral("username"), ownUserName()}},
        [this](const ServerReply &reply) { onLoaderComplete(reply); });
}

void ManageAnfragen::onLoaderComplete(const ServerReply &reply)
{
    const QString array = QStringLiteral("getRequests");
    if (!reply.accepted(array))
        return;
    // Three codes are known here: nv gives the error text, krg the text for an empty list and rf
    // the rows; another code adds nothing to the screen.
    const QString msg = reply.firstText(array, QStringLiteral("msg"));
    if (msg == QLatin1String("nv"))
        controls().showInlineMessage(allSprite(), QStringLiteral("errorMsg"), QStringLiteral("¡Vaya! Se ha producido un error."), messageTop());
    else if (msg == QLatin1String("krg"))
        controls().showInlineMessage(allSprite(), QStringLiteral("niemandGef"), QStringLiteral("No hay solicitudes pendientes"), messageTop());
    else if (msg == QLatin1String("rf"))
        showRows(ReplyList::pairs(ReplyList::texts(reply.first(array).value(QStringLiteral("requests"))), ReplyList::Entry::Name, ReplyList::Entry::Text).mid(0, ListBounds::pendingChallengeRows));
}

void ManageAnfragen::showRows(const QList<ReplyList::Pair> &requests)
{
    const qreal gap = Layout::gap * metrics().s;
    addRows(
        int(requests.size()),
        [this, requests, gap](int k) {
            const ReplyList::Pair &request = requests.at(k);
            Clip name = clip(QStringLiteral("normalFriend"));
            name.fitTextWhenDrawn(QStringLiteral("nfriendTxt"), request.first == randomMarker() ? QStringLiteral("Partida aleatoria") : request.first, Qt::black);
            ClipBitmap *cell = name.snapshot(rowDivisor, _centerSprite);
            placeInRow(cell, 0, k);
            // Without an id there is nothing the server could withdraw: the name stands alone.
            if (request.second.isEmpty())
                return;
            // The button gets the name as received, not the "Partida aleatoria" shown for the
            // marker, because deleteAnfrageFunc sends it back as gegner.
            auto *button = new DeleteAnfrage(request.first, request.second, clip(QStringLiteral("deleteFriend")).snapshot(rowDivisor, nullptr), _centerSprite);
            placeInRow(button, cell->width() + gap, k);
            controls().onTap(button->picture(), [this, button] { deleteAnfrageFunc(button); });
        },
        _centerSprite);
    // Both columns together in the middle; the delete column's width counts even when absent.
    const qreal width = std::floor(Clip::ownSize(QStringLiteral("normalFriend")).width() * metrics().clipScale(rowDivisor)) + gap
        + std::floor(Clip::ownSize(QStringLiteral("deleteFriend")).width() * metrics().clipScale(rowDivisor));
    // Rows start at x = 0 in the layer, so moving the layer centres them: with W = 480 and a width
    // of 300 it goes to 240 - 150 = 90.
    _centerSprite->setX(metrics().W / 2.0 - width / 2.0);
}

void ManageAnfragen::deleteAnfrageFunc(DeleteAnfrage *button)
{
    clickSound();
    ServerRequest *withdrawal = request(QStringLiteral("deleteAnfrage.php"), {{QStringLiteral("id"), button->id()}, {QStringLiteral("gegner"), button->un()}});
    // The button goes at once; its name stays until the screen is opened again.
    button->removePicture();
    // removeDeletedHinweis: the scroller takes the changed content anew.
    overlays().showNotice(QStringLiteral("Solicitud eliminada"), [this] { layScroller(); });
    // Goes out after the button is gone and the notice is up, so neither waits for the server's
    // answer.
    requests().sendUnread(withdrawal);
}

void ManageAnfragen::backToMenu3()
{
    screenSwitch(Screens::menu(), true);
}
