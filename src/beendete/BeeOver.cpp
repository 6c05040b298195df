/*
 * Lists finished matches from one server request. An accepted reply whose first element says
 * "nein" ends in a message with the invite callback; otherwise the array goes to showRows, which
 * checks its elements one by one. A row's picture is chosen by comparing the two scores, and its
 * tap opens the match's board from a copy of the record.
 */
#include "beendete/BeeOver.h"

#include "beendete/BeendeteGameSprite.h"
#include "kit/LeadingNumber.h"
#include "kit/ClipBitmap.h"
#include "kit/Layer.h"
#include "kit/ListBounds.h"
#include "kit/ReplyList.h"
#include "kit/Screens.h"
#include "kit/ServerReply.h"

#include <QJsonObject>

#include <algorithm>

namespace {
// A finished match's row at W / divisor.
constexpr qreal rowDivisor = 520;
}

BeeOver::BeeOver(QGraphicsItem *parent)
    : ListScreen(parent)
{
}

void BeeOver::buildList()
{
    controls().addInfoButton(QStringLiteral("Para el buen funcionamiento del servidor, las partidas terminadas serán eliminadas cada 24 horas automáticamente. "
                                 "¡A seguir pasándolo bien!"),
        allSprite());
    // loadOverview
    requestList(QStringLiteral("beendetePartien.php"), {{QStringLiteral("username"), ownUserName()}},
        [this](const ServerReply &reply) { onLoaderComplete(reply); });
}

void BeeOver::onLoaderComplete(const ServerReply &reply)
{
    const QString array = QStringLiteral("openGames");
    if (reply.accepted(array) && reply.firstIs(array, QStringLiteral("vorhanden"), QStringLiteral("nein"))) {
        controls().showInlineMessage(allSprite(), QStringLiteral("niemandGef"), QStringLiteral("Sin resultado"),
            messageTop(), [this] { controls().inviteFriend(); });
        return;
    }
    // Element 0 is also the first match, whatever its status keys say.
    showRows(reply.array(array));
}

void BeeOver::showRows(const QJsonArray &games)
{
    // Longer replies are cut at finishedRows; the elements beyond it get no slot.
    const qsizetype count = std::min<qsizetype>(games.size(), ListBounds::finishedRows);
    addRows(int(count), [this, games](int i) {
        const QJsonObject game = games.at(i).toObject();
        // An element counts as a finished match only with vorhanden "ja" and next "finish";
        // otherwise the callback returns before a row is made.
        if (!ServerReply::isText(game, QStringLiteral("vorhanden"), QStringLiteral("ja"))
            || !ServerReply::isText(game, QStringLiteral("next"), QStringLiteral("finish")))
            return;
        const std::optional<QString> myscore = ServerReply::count(game, QStringLiteral("myscore"));
        const std::optional<QString> gegscore = ServerReply::count(game, QStringLiteral("gegscore"));
        // Both scores and the record must be readable, or the row is left out rather than shown
        // with gaps.
        const std::optional<FinishedGameRecord> record = FinishedGameRecord::fromReply(game);
        if (!myscore || !gegscore || !record)
            return;
        // Scores arrive as text and are compared as numbers: as text, "10" would sort below "9"
        // and a win would look like a loss. Text without a leading number counts as 0, so two such
        // scores give the draw picture.
        const qint64 mine = leadingNumber(*myscore).value_or(0);
        const qint64 theirs = leadingNumber(*gegscore).value_or(0);
        Clip row = clip(QStringLiteral("drawBtn"));
        if (mine > theirs)
            row = clip(QStringLiteral("wonBtn"));
        else if (mine < theirs)
            row = clip(QStringLiteral("lostBtn"));
        // Fitted when the row is first drawn: rows below the screen cost little.
        row.fitTextWhenDrawn(QStringLiteral("gegTxt"), record->gegner, Qt::black);
        row.fitTextWhenDrawn(QStringLiteral("pukteTxt"), QStringLiteral("Puntos: ") + *myscore, Qt::white);
        auto *sprite = new BeendeteGameSprite(*record, row.snapshot(rowDivisor, nullptr), allSprite());
        // The slot is the element's index: an element without a row leaves its place empty.
        placeInRow(sprite, metrics().W / 2.0 - sprite->picture()->width() / 2.0, i);
        // The lambda holds its own copy of the record, so the tap does not depend on the parsed
        // reply.
        controls().onTap(sprite->picture(), [this, record = *record] { loadGameOverview(record); });
    });
}

void BeeOver::loadGameOverview(const FinishedGameRecord &record)
{
    screenSwitch(Screens::gameFinishedOverview(record), true);
}

void BeeOver::backToMenu3()
{
    screenSwitch(Screens::menu(), true);
}
