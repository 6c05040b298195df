#include "game/GameOverview.h"

#include "Funktionen/AddFreundClass.h"
#include "game/ChallengeRequest.h"
#include "game/DasSpiel.h"
#include "game/core/CategoryTable.h"
#include "game/core/MatchReplies.h"
#include "game/core/PendingRoundResults.h"
#include "game/core/RoundResult.h"
#include "game/menu.h"
#include "kit/ClipBitmap.h"
#include "kit/ElasticTween.h"
#include "kit/Layer.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "kit/Stage.h"
#include "kit/TextCase.h"
#include "platform/Platform.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {
const QString rounds[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
const QString roundHeaders[] = {QStringLiteral("1ª ronda"), QStringLiteral("2ª ronda"), QStringLiteral("3ª ronda"), QStringLiteral("4ª ronda")};
}

GameOverview::GameOverview(const OpenGameRecord &record, QGraphicsItem *parent)
    : Screen(parent)
    , _record(record)
{
}

void GameOverview::init()
{
    Screen::init();
    if (isLeft())
        return;
    _pushListener = connect(&platform().push(), &PushService::messageReceived, this, &GameOverview::pn_notificationHandler2);
    _pushErrorListener = connect(&platform().push(), &PushService::errorOccurred, this, [] {});
    keepWhileShown(_pushListener);
    keepWhileShown(_pushErrorListener);
}

void GameOverview::buildBG()
{
    _allSprite = new Layer(this);
    addBackButton([this] { backToMenu3(); }, _allSprite, false);
    listenToBackKey([this] { backToMenu3(); });
    loadOverView();
    setScroller(_allSprite, false);
    resendCheck();
}

void GameOverview::loadOverView()
{
    const Metrics &m = metrics();
    const qreal gap = 15 * m.s;
    const qreal backBottom = gap + std::floor(Clip::ownSize(QStringLiteral("backToMenuMC")).height() * m.clipScale(320));

    Clip own = clip(QStringLiteral("playerOverview"));
    own.fitText(QStringLiteral("pla1Txt"), upperCase(ownUserName()), Qt::black);
    _ownName = addBitmap(own, 620, gap, backBottom + gap, _allSprite);

    Clip opponent = clip(QStringLiteral("playerOverview"));
    opponent.fitText(QStringLiteral("pla1Txt"), upperCase(_record.gegner), Qt::black);
    _opponentName = addBitmap(opponent, 620, 0, _ownName->y(), _allSprite);
    _opponentName->setX(m.W - _opponentName->width() - gap);

    qreal y = _ownName->y() + _ownName->height() + gap;
    for (int n = 1; n <= 4; ++n) {
        Clip header = clip(QStringLiteral("roundNumer"));
        header.fitText(QStringLiteral("roundTxt"), roundHeaders[n - 1], Qt::white);
        ClipBitmap *headerBitmap = addBitmap(header, 600, 0, y, _allSprite);
        headerBitmap->setX(m.W / 2.0 - headerBitmap->width() / 2.0);

        const QString key = _record.category(n);
        const QString clipName = CategoryTable::boardClip(key);
        // The box's height is read from the clip before its text is placed.
        const qreal boxHeight = std::floor(Clip::ownSize(clipName).height() * m.clipScale(750));
        Clip category = clip(clipName);
        category.fitText(QStringLiteral("catyTxt"), CategoryTable::boardName(key), Qt::black);
        category.centreVertically(QStringLiteral("catyTxt"));
        ClipBitmap *box = addBitmap(category, 750, 0, headerBitmap->y() + headerBitmap->height() + 10 * m.s, _allSprite);
        box->setX(m.W / 2.0 - box->width() / 2.0);
        _categoryBoxes.append(box);
        _categoryHeights.append(boxHeight);
        y = box->y() + boxHeight + gap;
    }

    const QString next = _record.next;
    const qreal actionY = y + gap;
    ClipBitmap *action = nullptr;
    if (next == QLatin1String("ich")) {
        Clip play = clip(QStringLiteral("playGameBtn"));
        play.fitText(QStringLiteral("losTxt"), QStringLiteral("Iniciar!"), Qt::black);
        action = addControl(play, 750, 0, actionY, [this] { losGehts(); }, _allSprite);
    } else if (next == QLatin1String("finish")) {
        Clip rematch = clip(QStringLiteral("neustartGameBtn"));
        rematch.fitText(QStringLiteral("losTxt"), QStringLiteral("Reiniciar"), Qt::black);
        action = addControl(rematch, 750, 0, actionY, [this] { sendAnfrage(); }, _allSprite);
    } else {
        Clip wait = clip(QStringLiteral("waitGameBtn"));
        wait.fitText(QStringLiteral("losTxt"), QStringLiteral("Esperar"), Qt::black);
        action = addBitmap(wait, 750, 0, actionY, _allSprite);
    }
    action->setX(m.W / 2.0 - action->width() / 2.0);

    Clip friendClip = clip(QStringLiteral("addFreundBtn"));
    friendClip.fitText(QStringLiteral("addFriendTxt"), QStringLiteral("amig@"), Qt::black);
    ClipBitmap *addFriend = addControl(friendClip, 950, 0, 0, [this] { addFr(); }, _allSprite);
    addFriend->setPos(action->x() + action->width() + gap, action->y() + action->height() / 2.0 - addFriend->height() / 2.0);

    if (next != QLatin1String("finish")) {
        Clip giveUp = clip(QStringLiteral("aufgebenBtn"));
        giveUp.fitText(QStringLiteral("aufgebenTxt"), QStringLiteral("abandonar"), Qt::black);
        ClipBitmap *giveUpButton = addControl(giveUp, 950, 0, 0, [this] { aufgFunc(); }, _allSprite);
        giveUpButton->setPos(action->x() - giveUpButton->width() - gap, action->y() + action->height() / 2.0 - giveUpButton->height() / 2.0);
    }

    ClipBitmap *refresh = addControl(clip(QStringLiteral("aktualisierenBtn")), 320, 0, gap, [this] { refreshView(); }, _allSprite);
    refresh->setX(m.W - refresh->width() - gap);

    setAnswers();

    Clip ownPoints = clip(QStringLiteral("punkteStand"));
    ownPoints.fitText(QStringLiteral("punkteStandTxt"), QString::number(_meinePkt), Qt::black);
    addBitmap(ownPoints, 620, _ownName->x() + _ownName->width(), _ownName->y(), _allSprite);
    Clip opponentPoints = clip(QStringLiteral("punkteStand"));
    opponentPoints.fitText(QStringLiteral("punkteStandTxt"), QString::number(_gegnerPkt), Qt::black);
    ClipBitmap *opponentBox = addBitmap(opponentPoints, 620, 0, _opponentName->y(), _allSprite);
    opponentBox->setX(_opponentName->x() - opponentBox->width());
}

void GameOverview::setAnswers()
{
    for (int n = 1; n <= 4; ++n) {
        const QString own = _record.ownResult(n);
        placeIcons(own, true, n, false);
        // The opponent's round stays hidden, and uncounted, until the player has played it.
        placeIcons(_record.opponentResult(n), false, n, own.isEmpty());
    }
}

void GameOverview::placeIcons(const QString &text, bool own, int round, bool hidden)
{
    const Metrics &m = metrics();
    const qreal gap = 15 * m.s;
    ClipBitmap *box = _categoryBoxes.at(round - 1);
    const qreal middle = box->y() + _categoryHeights.at(round - 1) / 2.0;
    const bool shown = !hidden && RoundResult::isPlayed(text);
    const QStringList parts = shown ? RoundResult::parts(text) : QStringList(3, QString());
    for (int k = 1; k <= parts.size(); ++k) {
        const bool solved = shown && RoundResult::isSolved(parts.at(k - 1));
        if (solved)
            ++(own ? _meinePkt : _gegnerPkt);
        ClipBitmap *icon = addBitmap(clip(shown ? (solved ? QStringLiteral("rr") : QStringLiteral("ns")) : QStringLiteral("nna")), 920, 0, 0, _allSprite);
        const qreal step = icon->width() + gap;
        const qreal x = own ? box->x() - (4 - k) * step : box->x() + box->width() + gap + (k - 1) * step;
        icon->setPos(x, middle - icon->height() / 2.0);
    }
}

void GameOverview::resendCheck()
{
    PendingRoundResults pending(platform().stores().properties);
    for (const QString &round : rounds) {
        const QStringList stored = pending.read(round, _record.gegner).value_or(QStringList());
        if (stored.size() == PendingRoundResults::wordsPerRound) {
            sendDbData(RoundResult::join(stored), round);
            return;
        }
    }
}

void GameOverview::sendDbData(const QString &erg, const QString &runde)
{
    ServerRequest *request = gameRequest(QStringLiteral("updateGame.php"));
    request->addField(QStringLiteral("gameid"), _record.gameId);
    request->addField(QStringLiteral("runde"), runde);
    request->addField(QStringLiteral("erg"), erg);
    request->addField(QStringLiteral("gegner"), _record.gegner);
    request->addField(QStringLiteral("username"), ownUserName());
    MatchReplies::clearResultsWhenAccepted(request, stage(), platform().stores().properties, _record.gegner, &MatchReplies::roundAccepted);
    send(request, [this](const QByteArray &body) { onLoaderComplete7(body); });
}

void GameOverview::onLoaderComplete7(const QByteArray &body)
{
    if (MatchReplies::roundAccepted(body))
        refreshView();
}

void GameOverview::refreshView()
{
    clickSound();
    unhookPush();
    ServerRequest *request = gameRequest(QStringLiteral("getGame.php"));
    request->addField(QStringLiteral("username"), ownUserName());
    request->addField(QStringLiteral("gameid"), _record.gameId);
    send(request, [this](const QByteArray &body) { onLoaderComplete(body); });
}

void GameOverview::onLoaderComplete(const QByteArray &body)
{
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.firstIs(QStringLiteral("getgame"), QStringLiteral("success"), QStringLiteral("true"))
        || !reply.firstIs(QStringLiteral("getgame"), QStringLiteral("request"), QStringLiteral("getgame"))
        || !reply.firstIs(QStringLiteral("getgame"), QStringLiteral("vorhanden"), QStringLiteral("ja")))
        return;
    screenSwitch(new GameOverview(OpenGameRecord::fromReply(reply.first(QStringLiteral("getgame")))), false);
}

void GameOverview::pn_notificationHandler2(const QString &payload)
{
    const QJsonDocument document = QJsonDocument::fromJson(payload.toUtf8());
    const QJsonValue gegner = document.object().value(QStringLiteral("gegner"));
    if (document.isObject() && gegner.isString() && gegner.toString() == _record.gegner)
        refreshView();
}

void GameOverview::unhookPush()
{
    disconnect(_pushListener);
    disconnect(_pushErrorListener);
    _pushListener = {};
    _pushErrorListener = {};
}

void GameOverview::losGehts()
{
    unhookPush();
    screenSwitch(new DasSpiel(_record), true);
}

void GameOverview::backToMenu3()
{
    unhookPush();
    screenSwitch(new menu, true);
}

void GameOverview::addFr()
{
    clickSound();
    // Over the whole screen, above the scrolled content.
    new AddFreundClass(*this, _record.gegner);
}

void GameOverview::aufgFunc()
{
    clickSound();
    const Metrics &m = metrics();
    _giveUpPanel = newOverlay();
    _giveUpPanel->panel = addPanel();

    Clip question = clip(QStringLiteral("aufgMC"));
    question.fitText(QStringLiteral("aufgTxt"), QStringLiteral("¿Abandonar en serio? ¡Perderás 24 puntos si lo haces!"), Qt::black);
    ClipBitmap *questionBitmap = addBitmap(question, 620, 0, 0);
    questionBitmap->setX(m.W / 2.0 - questionBitmap->width() / 2.0);
    const qreal h = questionBitmap->height();
    const qreal questionY = m.H / 2.0 - h / 1.3;
    ElasticTween::animate(questionBitmap, ElasticTween::Axis::Y, questionY, 0.9);
    _giveUpPanel->clip = questionBitmap;

    Clip yes = clip(QStringLiteral("jaBtn"));
    yes.fitText(QStringLiteral("jaTxt"), QStringLiteral("Sí"), Qt::black);
    ClipBitmap *yesButton = addControl(yes, 620, m.W, questionY + h + 25 * m.s, [this] { jaClicked(); });
    ElasticTween::animate(yesButton, ElasticTween::Axis::X, m.W / 2.0 - yesButton->width() / 2.0, 0.9);
    Clip no = clip(QStringLiteral("neinBtn"));
    no.fitText(QStringLiteral("neinTxt"), QStringLiteral("No"), Qt::black);
    ClipBitmap *noButton = addControl(no, 620, m.W, yesButton->y() + yesButton->height() + 25 * m.s, [this] { neinClicked(); });
    ElasticTween::animate(noButton, ElasticTween::Axis::X, m.W / 2.0 - noButton->width() / 2.0, 0.9);
    _giveUpPanel->controls = {yesButton, noButton};
}

void GameOverview::closeGiveUpPanel()
{
    if (_giveUpPanel)
        _giveUpPanel->clear();
    _giveUpPanel.reset();
}

void GameOverview::neinClicked()
{
    clickSound();
    closeGiveUpPanel();
}

void GameOverview::jaClicked()
{
    clickSound();
    closeGiveUpPanel();
    ServerRequest *request = gameRequest(QStringLiteral("spielAufgeben.php"));
    request->addField(QStringLiteral("aufgeber"), ownUserName());
    request->addField(QStringLiteral("gameid"), _record.gameId);
    request->addField(QStringLiteral("gegner"), _record.gegner);
    MatchReplies::clearResultsWhenAccepted(request, stage(), platform().stores().properties, _record.gegner, &MatchReplies::giveUpAccepted);
    send(request, [this](const QByteArray &body) { onLoaderComplete2(body); });
}

void GameOverview::onLoaderComplete2(const QByteArray &body)
{
    if (MatchReplies::giveUpAccepted(body))
        refreshView();
}

void GameOverview::sendAnfrage()
{
    // The one silent control of the board; closing its message clicks. The rematch clears nothing.
    ChallengeRequest::send(*this, _record.gegner,
        {QStringLiteral("Partida ya en curso"), QStringLiteral("¡Tienes demasiadas partidas en curso!"),
            QStringLiteral("¡Tu adversari@ tiene demasiadas partidas en curso!"), QStringLiteral("¡Solicitud ya existe!"),
            QStringLiteral("¡Solicitud enviada!")});
}
