/*
 * Shows the board of one match and carries out what the player can do from it. The record is fixed
 * at construction: loadOverView() picks the buttons from its next field, and boardShown() then
 * looks for stored round results to send again. An accepted upload, an accepted give-up, the
 * refresh button and a push from the same opponent all meet in refreshView(), whose reply opens a
 * new match screen instead of changing this one. The push listeners are unhooked before each
 * refresh and before leaving for the round or the menu.
 */
#include "game/GameOverview.h"

#include "Funktionen/AddFreundClass.h"
#include "game/ChallengeRequest.h"
#include "game/RoundUpload.h"
#include "game/core/MatchReplies.h"
#include "game/core/PendingRoundResults.h"
#include "game/core/RoundResult.h"
#include "game/menu.h"
#include "kit/ClipBitmap.h"
#include "kit/Layer.h"
#include "kit/Screens.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "kit/Stage.h"
#include "platform/Platform.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Tried in this order by resendCheck(), so the lowest complete round goes first.
const QString rounds[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};

// The board's refresh button and points boxes at W / divisor.
constexpr qreal refreshDivisor = 320;
constexpr qreal pointsDivisor = 620;
// The give-up question and its two answers: the question's top stands its height over this
// above the middle, each answer this far under the piece above it; times in seconds.
constexpr qreal questionDivisor = 620;
constexpr qreal answerDivisor = 620;
// A divisor: a larger value moves the question down, closer to the middle.
constexpr qreal questionRise = 1.3;
constexpr qreal answerGap = 25;
constexpr qreal questionDropSeconds = 0.9;
constexpr qreal answerFlySeconds = 0.9;
}

GameOverview::GameOverview(const OpenGameRecord &record, QGraphicsItem *parent)
    : BoardScreen(parent)
    , _record(record)
{
}

void GameOverview::init()
{
    // The base init() can already end with the screen left. In that case no push listener may be
    // hooked up, hence the check before connecting.
    Screen::init();
    if (isLeft())
        return;
    _pushListener = connect(&platform().push(), &PushService::messageReceived, this, &GameOverview::pn_notificationHandler2);
    // Push errors are received and deliberately dropped; the board stays as it is.
    _pushErrorListener = connect(&platform().push(), &PushService::errorOccurred, this, [] {});
    // Ties both connections to the time the screen is shown, in addition to the explicit
    // unhookPush() calls.
    keepWhileShown(_pushListener);
    keepWhileShown(_pushErrorListener);
}

MatchBoard::Rounds GameOverview::boardRounds() const
{
    return MatchBoard::Rounds::of(_record);
}

void GameOverview::boardShown()
{
    resendCheck();
}

void GameOverview::loadOverView()
{
    const Metrics &m = metrics();
    MatchBoard &match = board();
    match.layRounds();

    // "ich" gives the play button and "finish" the rematch. Every other value, an empty one
    // included, falls to the waiting button, which gets no tap handler.
    const QString next = _record.next;
    if (next == QLatin1String("ich")) {
        Clip play = clip(QStringLiteral("playGameBtn"));
        play.fitText(QStringLiteral("losTxt"), QStringLiteral("Iniciar!"), Qt::black);
        match.layAction(play, [this] { losGehts(); });
    } else if (next == QLatin1String("finish")) {
        Clip rematch = clip(QStringLiteral("neustartGameBtn"));
        rematch.fitText(QStringLiteral("losTxt"), QStringLiteral("Reiniciar"), Qt::black);
        match.layAction(rematch, [this] { sendAnfrage(); });
    } else {
        Clip wait = clip(QStringLiteral("waitGameBtn"));
        wait.fitText(QStringLiteral("losTxt"), QStringLiteral("Esperar"), Qt::black);
        match.layAction(wait);
    }

    Clip friendClip = clip(QStringLiteral("addFreundBtn"));
    friendClip.fitText(QStringLiteral("addFriendTxt"), QStringLiteral("amig@"), Qt::black);
    match.layBesideAction(friendClip, MatchBoard::Side::Right, [this] { addFr(); });

    // A finished match cannot be given up, so the left side of the action stays empty then.
    if (next != QLatin1String("finish")) {
        Clip giveUp = clip(QStringLiteral("aufgebenBtn"));
        giveUp.fitText(QStringLiteral("aufgebenTxt"), QStringLiteral("abandonar"), Qt::black);
        match.layBesideAction(giveUp, MatchBoard::Side::Left, [this] { aufgFunc(); });
    }

    const qreal gap = Layout::gap * m.s;
    ClipBitmap *refresh = controls().addControl(clip(QStringLiteral("aktualisierenBtn")), refreshDivisor, 0, gap, [this] { refreshView(); }, allSprite());
    // The button's width is known only once it exists, so it is created at x = 0 and then moved to
    // the right edge. With W = 640, a width of 80 and a gap of 15 it lands at 545.
    refresh->setX(m.W - refresh->width() - gap);

    match.layAnswersAndPoints(pointsDivisor);
}

void GameOverview::resendCheck()
{
    PendingRoundResults pending(platform().stores().properties);
    for (const QString &round : rounds) {
        // A round with nothing stored becomes an empty list, and like a partly played one it fails
        // the size test and is passed over.
        const QStringList stored = pending.read(round, _record.gegner).value_or(QStringList());
        if (stored.size() == PendingRoundResults::wordsPerRound) {
            sendDbData(RoundResult::join(stored), round);
            // At most one upload starts per board shown. Another complete round waits until a
            // board is shown again, which an accepted upload brings about through refreshView().
            return;
        }
    }
}

void GameOverview::sendDbData(const QString &erg, const QString &runde)
{
    ServerRequest *request = RoundUpload::request(*this, _record, runde, erg, RoundUpload::From::Resend);
    requests().send(request, [this](const QByteArray &body) { onLoaderComplete7(body); });
}

void GameOverview::onLoaderComplete7(const QByteArray &body)
{
    // A refused or unreadable answer changes nothing on the board.
    if (MatchReplies::roundAccepted(body))
        refreshView();
}

void GameOverview::refreshView()
{
    clickSound();
    // Unhooked before the request goes out, so a push arriving while the answer is pending cannot
    // start a second refresh.
    unhookPush();
    ServerRequest *request = requests().gameRequest(QStringLiteral("getGame.php"));
    request->addField(QStringLiteral("username"), ownUserName());
    request->addField(QStringLiteral("gameid"), _record.gameId);
    requests().send(request, [this](const QByteArray &body) { onLoaderComplete(body); });
}

void GameOverview::onLoaderComplete(const QByteArray &body)
{
    const ServerReply reply = ServerReply::parse(body);
    const QString array = QStringLiteral("getgame");
    if (!reply.accepted(array) || !reply.firstIs(array, QStringLiteral("vorhanden"), QStringLiteral("ja")))
        return;
    // A reply that passes the checks above may still hold no usable record; the current board then
    // stays.
    if (const std::optional<OpenGameRecord> record = OpenGameRecord::fromReply(reply.first(array)))
        screenSwitch(Screens::gameOverview(*record), false);
}

void GameOverview::pn_notificationHandler2(const QString &payload)
{
    const QJsonDocument document = QJsonDocument::fromJson(payload.toUtf8());
    const QJsonValue gegner = document.object().value(QStringLiteral("gegner"));
    // A payload that is not a JSON object yields an undefined value here and is ignored. The
    // opponent's name must match exactly, including case.
    if (document.isObject() && gegner.isString() && gegner.toString() == _record.gegner)
        refreshView();
}

void GameOverview::unhookPush()
{
    disconnect(_pushListener);
    disconnect(_pushErrorListener);
    // Empty connections make listensToPush() return false. Disconnecting them again has no effect,
    // so this method may be called repeatedly.
    _pushListener = {};
    _pushErrorListener = {};
}

void GameOverview::losGehts()
{
    unhookPush();
    screenSwitch(Screens::dasSpiel(_record), true);
}

void GameOverview::backToMenu3()
{
    unhookPush();
    screenSwitch(Screens::menu(), true);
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
    Clip question = clip(QStringLiteral("aufgMC"));
    question.fitText(QStringLiteral("aufgTxt"), QStringLiteral("¿Abandonar en serio? ¡Perderás 24 puntos si lo haces!"), Qt::black);
    // Question and answers are parented to the screen, not to allSprite(), which holds the board's
    // controls.
    ClipBitmap *questionBitmap = question.snapshot(questionDivisor, this);
    // The question stops above the middle, so that both answers fit under it.
    const qreal questionY = m.H / 2.0 - questionBitmap->height() / questionRise;

    Clip yes = clip(QStringLiteral("jaBtn"));
    yes.fitText(QStringLiteral("jaTxt"), QStringLiteral("Sí"), Qt::black);
    ClipBitmap *yesButton = yes.snapshot(answerDivisor, this);
    controls().onTap(yesButton, [this] { jaClicked(); });
    // Each piece is placed from the height of the one above. With H = 960, s = 1 and a question
    // 130 high, the question stops at 480 - 100 = 380 and "Sí" at 380 + 130 + 25 = 535. If that
    // button is 60 high, "No" stops at 620.
    const qreal yesY = questionY + questionBitmap->height() + answerGap * m.s;
    Clip no = clip(QStringLiteral("neinBtn"));
    no.fitText(QStringLiteral("neinTxt"), QStringLiteral("No"), Qt::black);
    ClipBitmap *noButton = no.snapshot(answerDivisor, this);
    controls().onTap(noButton, [this] { neinClicked(); });

    // The handle is kept because both answers need it to take the panel down.
    _giveUpPanel = overlays().overlay()
                       .panel()
                       .droppedTo(questionBitmap, questionY, questionDropSeconds, OverlayBuilder::From::TopEdge)
                       .flyingIn(yesButton, yesY, answerFlySeconds)
                       .flyingIn(noButton, yesY + yesButton->height() + answerGap * m.s, answerFlySeconds)
                       .shown();
}

void GameOverview::neinClicked()
{
    // Dismissed while the handle is still set; the reset then drops this screen's reference to the
    // panel. Nothing is sent to the server.
    overlays().dismiss(_giveUpPanel);
    _giveUpPanel.reset();
}

void GameOverview::jaClicked()
{
    overlays().dismiss(_giveUpPanel);
    _giveUpPanel.reset();
    ServerRequest *request = requests().gameRequest(QStringLiteral("spielAufgeben.php"));
    request->addField(QStringLiteral("aufgeber"), ownUserName());
    request->addField(QStringLiteral("gameid"), _record.gameId);
    request->addField(QStringLiteral("gegner"), _record.gegner);
    // Attached before sending, so the stored results against this opponent are cleared once the
    // give-up is accepted. It uses the same test as onLoaderComplete2(), so clearing and
    // refreshing depend on the same answer.
    MatchReplies::clearResultsWhenAccepted(request, stage(), platform().stores().properties, _record.gegner, &MatchReplies::giveUpAccepted);
    requests().send(request, [this](const QByteArray &body) { onLoaderComplete2(body); });
}

void GameOverview::onLoaderComplete2(const QByteArray &body)
{
    // The given-up state is not drawn here; it comes with the record the refresh fetches.
    // Otherwise the match stays on the board as before.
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
