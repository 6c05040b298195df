#include "game/searchPlayer.h"

#include "Funktionen/AddFreundClass.h"
#include "game/ChallengeRequest.h"
#include "game/StartGameClass.h"
#include "kit/ClipBitmap.h"
#include "kit/ElasticTween.h"
#include "kit/Layer.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "kit/TextCase.h"

searchPlayer::searchPlayer(QGraphicsItem *parent)
    : ListScreen(parent)
{
}

ClipBitmap *searchPlayer::flyIn(const Clip &shown, qreal divisor, qreal x, qreal y)
{
    ClipBitmap *bitmap = controls().addBitmap(shown, divisor, metrics().W, y, allSprite());
    ElasticTween::animate(bitmap, ElasticTween::Axis::X, x, 0.8);
    return bitmap;
}

void searchPlayer::buildList()
{
    const Metrics &m = metrics();
    const qreal backWidth = backButton()->width();
    const qreal fieldX = 15 * m.s + backWidth / 2;
    const qreal fieldY = backButton()->y() + backButton()->height() + 25 * m.s;
    ClipBitmap *field = flyIn(clip(QStringLiteral("searchIp")), 520, fieldX, fieldY);
    ClipBitmap *button = flyIn(clip(QStringLiteral("searchBtn")), 520, fieldX + field->width() + 8 * m.s, fieldY);
    controls().onTap(button, [this] { doSearch(); });
    _resultY = fieldY + field->height() + 45 * m.s;

    // The input stands over the field's final place at once; it does not fly in.
    const qreal unit = m.W / 520.0;
    NativeTextInput *input = overlays().addTextInput(QRectF(30 * unit + backWidth / 2, fieldY + 18 * unit, 310 * unit, 46 * unit), 15, false);
    input->setReturnKey(NativeTextInput::ReturnKey::Search);
    connect(input, &NativeTextInput::actionKeyReleased, this, [this] {
        if (!isLeft())
            doSearch();
    });
    myTextFieldName = input;
}

void searchPlayer::releaseOnLeave()
{
    // The add-friend overlay of a later screen must not reach this one's input.
    myTextFieldName = nullptr;
}

void searchPlayer::backToMenu3()
{
    switchTo<StartGameClass>(true);
}

void searchPlayer::doSearch()
{
    clickSound();
    NativeTextInput *input = myTextFieldName.data();
    if (!input)
        return;
    const QString text = input->text();
    // Nobody searches for themselves; the same name in other letters is searched.
    if (text == ownUserName())
        return;
    input->clearFocus();
    ServerRequest *request = requests().gameRequest(QStringLiteral("searchUser.php"));
    request->addField(QStringLiteral("searchName"), text);
    requests().send(request, [this](const QByteArray &body) { onLoaderComplete(body); });
}

void searchPlayer::onLoaderComplete(const QByteArray &body)
{
    removeResult();
    const ServerReply reply = ServerReply::parse(body);
    const QString array = QStringLiteral("searchUser");
    if (!reply.accepted(array))
        return;
    const QString found = reply.firstText(array, QStringLiteral("searchName"));
    // A player found without a name is no player: nobody to challenge or befriend.
    if (reply.firstIs(array, QStringLiteral("vorhanden"), QStringLiteral("ja")) && !found.isEmpty()) {
        _gefundenerSpieler = found;
        showFound();
    } else if (reply.firstIs(array, QStringLiteral("vorhanden"), QStringLiteral("nein"))) {
        _result.append(controls().showInlineMessage(allSprite(), QStringLiteral("niemandGef"), QStringLiteral("Sin resultado"), _resultY));
    }
}

void searchPlayer::removeResult()
{
    for (const QPointer<ClipBitmap> &piece : std::as_const(_result)) {
        if (piece)
            piece->discard();
    }
    _result.clear();
}

void searchPlayer::showFound()
{
    const qreal gap = 8 * metrics().s;
    Clip name = clip(QStringLiteral("freundgefunden"));
    name.fitText(QStringLiteral("freundGefTxt"), upperCase(_gefundenerSpieler), Qt::black);
    const qreal nameX = 15 * metrics().s;
    ClipBitmap *nameBox = flyIn(name, 430, nameX, _resultY);
    const qreal addFriendX = nameX + nameBox->width() + gap;
    ClipBitmap *addFriend = flyIn(clip(QStringLiteral("addFriend")), 430, addFriendX, _resultY);
    ClipBitmap *play = flyIn(clip(QStringLiteral("playWith")), 430, addFriendX + addFriend->width() + gap, _resultY);
    controls().onTap(nameBox, [this] { startTheGame(); });
    controls().onTap(addFriend, [this] { addFreund(); });
    controls().onTap(play, [this] { startTheGame(); });
    _result = {nameBox, addFriend, play};
}

void searchPlayer::addFreund()
{
    clickSound();
    NativeTextInput *input = myTextFieldName.data();
    // The overlay gives the input back, editable and empty, when one of its panels closes.
    if (input && _gefundenerSpieler != ownUserName()) {
        input->clear();
        input->setReadOnly(true);
    }
    new AddFreundClass(*this, _gefundenerSpieler);
}

void searchPlayer::startTheGame()
{
    clickSound();
    if (NativeTextInput *input = myTextFieldName.data())
        input->clearFocus();
    const ChallengeRequest::Texts texts{QStringLiteral("Partida ya en curso"),
        QStringLiteral("¡Tienes demasiados juegos en curso / solicitudes pendientes!"),
        QStringLiteral("¡Tu adversari@ tiene demasiadas partidas en curso!"), QStringLiteral("¡Solicitud ya existe!"),
        QStringLiteral("¡Solicitud enviada!")};
    // Cleared under the name exactly as the search gave it, even after the screen is left.
    ChallengeRequest::send(*this, _gefundenerSpieler, texts, {_gefundenerSpieler});
}
