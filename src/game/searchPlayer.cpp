#include "game/searchPlayer.h"

#include "Funktionen/AddFreundClass.h"
#include "game/ChallengeRequest.h"
#include "kit/ClipBitmap.h"
#include "kit/ElasticTween.h"
#include "kit/InputLine.h"
#include "kit/Layer.h"
#include "kit/Screens.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "kit/TextCase.h"

namespace {
// The search line under the BackButton, and the result line under the search line.
constexpr qreal searchLineGap = 25;
constexpr qreal resultGap = 45;
constexpr qreal searchFlySeconds = 0.8;
}

searchPlayer::searchPlayer(QGraphicsItem *parent)
    : ListScreen(parent)
{
}

ClipBitmap *searchPlayer::flyIn(const Clip &shown, qreal divisor, qreal x, qreal y)
{
    ClipBitmap *bitmap = controls().addBitmap(shown, divisor, metrics().W, y, allSprite());
    ElasticTween::animate(bitmap, ElasticTween::Axis::X, x, searchFlySeconds);
    return bitmap;
}

void searchPlayer::buildList()
{
    const Metrics &m = metrics();
    InputLine::Shape shape;
    shape.buttonClip = QStringLiteral("searchBtn");
    shape.y = backButton()->y() + backButton()->height() + searchLineGap * m.s;
    shape.backButtonWidth = backButton()->width();
    shape.flySeconds = searchFlySeconds;
    shape.maxCharacters = 15;
    shape.parent = allSprite();
    // The input stands over the field's final place at once; it does not fly in.
    const InputLine line = InputLine::lay(*this, shape, [this] { doSearch(); });
    _resultY = line.bottom() + resultGap * m.s;
    line.input->setReturnKey(NativeTextInput::ReturnKey::Search);
    _myTextFieldName = line.input;
}

void searchPlayer::releaseOnLeave()
{
    // The input is disposed with the screen; it is nobody's once the screen is left.
    _myTextFieldName = nullptr;
}

void searchPlayer::backToMenu3()
{
    screenSwitch(Screens::startGameClass(), true);
}

void searchPlayer::doSearch()
{
    clickSound();
    NativeTextInput *input = _myTextFieldName.data();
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
    const QString found = reply.firstName(array, QStringLiteral("searchName")).value_or(QString());
    // A player found without a name, or with one no player has, is no player: nobody to
    // challenge or befriend.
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
    const qreal nameX = Layout::gap * metrics().s;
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
    NativeTextInput *input = _myTextFieldName.data();
    // The overlay gives the input back, editable and empty, when one of its panels closes.
    if (input && _gefundenerSpieler != ownUserName()) {
        input->clear();
        input->setReadOnly(true);
    }
    // Editable again when one of the overlay's panels closes; the emptied text is not restored.
    new AddFreundClass(*this, _gefundenerSpieler, [input = _myTextFieldName] {
        if (input)
            input->setReadOnly(false);
    });
}

void searchPlayer::startTheGame()
{
    clickSound();
    if (NativeTextInput *input = _myTextFieldName.data())
        input->clearFocus();
    const ChallengeRequest::Texts texts{QStringLiteral("Partida ya en curso"),
        QStringLiteral("¡Tienes demasiados juegos en curso / solicitudes pendientes!"),
        QStringLiteral("¡Tu adversari@ tiene demasiadas partidas en curso!"), QStringLiteral("¡Solicitud ya existe!"),
        QStringLiteral("¡Solicitud enviada!")};
    // Cleared under the name exactly as the search gave it, even after the screen is left.
    ChallengeRequest::send(*this, _gefundenerSpieler, texts, {_gefundenerSpieler});
}
