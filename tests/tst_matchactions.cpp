/*
 * Plays through three actions of the match screen, rematch, giving up and adding the opponent as a
 * friend, against a scripted server. init() starts a new app on an empty menu, a test stores round
 * results and sets replies, and open() then shows a match and resets the counts of replies and
 * clicks. The tests tap a control, wait for the request and its reply, and compare panels, clicks,
 * clips and stored results with those noted before the tap. Each action is tried with accepted,
 * refused and malformed replies, with a dropped connection and with the screen left before the
 * reply.
 */
#include "support/AppRig.h"
#include "support/MatchRecords.h"

#include "Funktionen/AddFreundClass.h"
#include "game/GameOverview.h"
#include "game/core/OpenGameRecord.h"
#include "game/menu.h"
#include "kit/ClipBitmap.h"
#include "kit/FullScreenPanel.h"
#include "kit/NativeTextInput.h"
#include "kit/Stage.h"
#include "platform/Platform.h"
#include "platform/PropertyStore.h"
#include "support/FakeSounds.h"

#include <QGraphicsScene>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPropertyAnimation>
#include <QTest>

#include <memory>

// What the match screen offers besides the round: the rematch of a finished match, giving up
// a running one, and making the opponent a friend.
class TestMatchActions final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each test method and each of its data rows, so no
    // server script, store or screen is carried from one case to the next.
    void init();
    void cleanup();

    void rematchShowsTheTextOfItsCode_data();
    void rematchShowsTheTextOfItsCode();
    void rematchTransportFailureLeavesTheBoardAsItWas();
    void rematchReplyAfterBackShowsNothingOnTheMenu();

    void giveUpControlOnlyWhileTheMatchRuns_data();
    void giveUpControlOnlyWhileTheMatchRuns();
    void giveUpPanelAsksAndNoSendsNothing();
    void giveUpReply_data();
    void giveUpReply();
    void giveUpTransportFailureKeepsTheResults();
    void backKeyWithTheGiveUpPanelOpenSendsNothing();
    void giveUpAcceptedAfterBackClearsResultsWithoutReload();

    void addFriendShowsTheTextOfItsCode_data();
    void addFriendShowsTheTextOfItsCode();
    void addFriendWithTheOwnName_data();
    void addFriendWithTheOwnName();
    void addFriendExitsWithoutASearchInput_data();
    void addFriendExitsWithoutASearchInput();
    void addFriendTwiceGivesTwoRequestsAndTwoMessages();
    void addFriendReplyAfterBackShowsNothing();

private:
    // Shows the match and starts the counting of replies and clicks anew. Stored results and
    // server replies have to be set before this call if building the screen is to see them.
    GameOverview *open(const OpenGameRecord &record);
    void setSound(const QString &value);
    void storeResults(const QString &gegner, const QList<QStringList> &rounds);
    QStringList storedResults(const QString &gegner) const;
    int panels() const { return _rig->stagePanels(); }
    int clicks() const { return _rig->clicks(); }
    bool onMenu() const { return _rig->currentAs<menu>() != nullptr; }
    // Runs the event loop until the app has had `count` replies of `script` (failures included).
    bool waitForReply(const QString &script, int count = 1);
    // The back key under a request's LoadingOverlay opens the menu; the late reply then shows nothing.
    void backUnderTheLoadingOverlayThenTheLateReplyShowsNothing(const QString &script);

    // Made in init() and dropped in cleanup(), so it is valid in the test methods and not outside
    // them.
    std::unique_ptr<AppRig> _rig;
};

namespace {
const QString ownName = AppRig::own();

// The shape shared by these server replies: an object with one named array that holds one element.
QByteArray reply(const QString &array, const QJsonObject &element)
{
    return QJsonDocument(QJsonObject{{array, QJsonArray{element}}}).toJson(QJsonDocument::Compact);
}

// The defaults describe an accepted reply, so a case that passes another `success` or `request`
// differs from a good one in that field alone.
QByteArray reqGame(const QString &msg, const QString &success = QStringLiteral("true"), const QString &request = QStringLiteral("reqGame"))
{
    return reply(QStringLiteral("reqGame"), {{QStringLiteral("success"), success}, {QStringLiteral("request"), request}, {QStringLiteral("msg"), msg}});
}

QByteArray addFriend(const QString &msg, const QString &success = QStringLiteral("true"), const QString &request = QStringLiteral("addFriend"))
{
    return reply(QStringLiteral("addFriend"), {{QStringLiteral("success"), success}, {QStringLiteral("request"), request}, {QStringLiteral("msg"), msg}});
}

// Has no defaults: its three fields decide together whether the match counts as given up, and each
// case spells them out.
QByteArray aufgeben(const QString &success, const QString &request, const QString &vorhanden)
{
    return reply(QStringLiteral("aufgeben"), {{QStringLiteral("success"), success}, {QStringLiteral("request"), request}, {QStringLiteral("vorhanden"), vorhanden}});
}

// A match with one round played on both sides and a fixed id, which the tests look for again in
// the requests. `next` decides whose turn it is or, with "finish", that the match is over.
OpenGameRecord match(const QString &gegner, const QString &next)
{
    OpenGameRecord record;
    record.gameId = QStringLiteral("4711");
    record.gegner = gegner;
    record.mRunde1 = QStringLiteral("1,0,1");
    record.gRunde1 = QStringLiteral("1,1,0");
    record.r1cat = QStringLiteral("staedte");
    record.next = next;
    record.version = QStringLiteral("zwei");
    return record;
}

QJsonObject asReply(const OpenGameRecord &record)
{
    // Adds the status fields that a reply needs to be accepted; the record itself has none.
    return MatchRecords::element(record, {{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("getgame")},
        {QStringLiteral("vorhanden"), QStringLiteral("ja")}});
}

// Looks at the direct children of the screen. An overlay waiting for its deferred deletion is
// still among them, so tests that expect none first send the DeferredDelete events.
QList<AddFreundClass *> friendOverlays(GameOverview *screen)
{
    QList<AddFreundClass *> overlays;
    for (QGraphicsItem *child : screen->childItems()) {
        // toGraphicsObject gives null for a plain item, and qobject_cast passes null on, so such
        // children are skipped.
        if (auto *overlay = qobject_cast<AddFreundClass *>(child->toGraphicsObject()))
            overlays.append(overlay);
    }
    return overlays;
}
}

void TestMatchActions::init()
{
    _rig = std::make_unique<AppRig>();
    // Set before open(), because the app starts on the menu, which asks for this list at once. The
    // answer says there are no matches.
    _rig->server.reply(QStringLiteral("offenePartien.php"),
        reply(QStringLiteral("openGames"), {{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("openGames")},
                                               {QStringLiteral("vorhanden"), QStringLiteral("nein")}}));
    QVERIFY(_rig->open());
}

void TestMatchActions::cleanup()
{
    _rig.reset();
}

GameOverview *TestMatchActions::open(const OpenGameRecord &record)
{
    // The menu shown at start has had its list, so every later reply is the match screen's.
    _rig->arrived.clear();
    auto *screen = _rig->show<GameOverview>(record);
    // Whatever start-up and the opening played is forgotten, so clicks() counts from 0 for the
    // test's own taps.
    _rig->sounds().clearPlays();
    return screen;
}

void TestMatchActions::setSound(const QString &value)
{
    PropertyStore &properties = _rig->platform().stores().properties;
    // Must be set before the taps whose clicks are counted, since it is the stored setting for
    // sound. Tests that count no clicks leave it out.
    properties.setText(QStringLiteral("soundCheck"), value);
    QVERIFY(properties.save());
}

void TestMatchActions::storeResults(const QString &gegner, const QList<QStringList> &rounds)
{
    PropertyStore &properties = _rig->platform().stores().properties;
    for (qsizetype n = 0; n < rounds.size(); ++n) {
        // Rounds are numbered from 1 and the opponent's name ends the key: {{1,0}, {}, {1}} for
        // PePe writes ergebnisR1PePe and ergebnisR3PePe. An empty round writes no key, which is
        // not the same as an empty list.
        if (!rounds.at(n).isEmpty())
            properties.setList(QStringLiteral("ergebnisR%1").arg(n + 1) + gegner, rounds.at(n));
    }
    QVERIFY(properties.save());
}

// The four stored rounds of `gegner` as written on the device, "-" for a key without a value.
QStringList TestMatchActions::storedResults(const QString &gegner) const
{
    // A second store opened on the same directory reads what was really saved; the app's own store
    // could show values that exist in memory alone.
    const PropertyStore onDisk(_rig->test->dataDir());
    QStringList rounds;
    for (int n = 1; n <= 4; ++n) {
        const std::optional<QStringList> stored = onDisk.list(QStringLiteral("ergebnisR%1").arg(n) + gegner);
        // For rounds stored as {{1,0}, {}, {1}} the result is "1,0", "-", "1", "-".
        rounds.append(stored ? stored->join(QLatin1Char(',')) : QStringLiteral("-"));
    }
    return rounds;
}

bool TestMatchActions::waitForReply(const QString &script, int count)
{
    // Counts since open() cleared the list, so a second reply of the same script is awaited with
    // 2.
    const bool answered = _rig->waitForReply(script, count);
    // The app handles the reply in the same turn of the event loop; let whatever it queued run.
    _rig->settle();
    return answered;
}

void TestMatchActions::rematchShowsTheTextOfItsCode_data()
{
    QTest::addColumn<Answer>("answer");
    // An empty clip name means that the reply must show nothing at all, and the text is then empty
    // too.
    QTest::addColumn<QString>("clipName");
    QTest::addColumn<QString>("text");
    const QString error = QStringLiteral("errorMsg");
    QTest::newRow("bo") << Answer::json(reqGame(QStringLiteral("bo"))) << error << QStringLiteral("Partida ya en curso");
    QTest::newRow("ihzvs") << Answer::json(reqGame(QStringLiteral("ihzvs"))) << error << QStringLiteral("¡Tienes demasiadas partidas en curso!");
    QTest::newRow("ghzvs") << Answer::json(reqGame(QStringLiteral("ghzvs"))) << error << QStringLiteral("¡Tu adversari@ tiene demasiadas partidas en curso!");
    QTest::newRow("abb") << Answer::json(reqGame(QStringLiteral("abb"))) << error << QStringLiteral("¡Solicitud ya existe!");
    QTest::newRow("erstellt") << Answer::json(reqGame(QStringLiteral("erstellt"))) << QStringLiteral("successMsg") << QStringLiteral("¡Solicitud enviada!");
    // From here on the replies are not understood or not accepted, and the player sees no message
    // for them.
    QTest::newRow("erstellt, success false") << Answer::json(reqGame(QStringLiteral("erstellt"), QStringLiteral("false"))) << QString() << QString();
    QTest::newRow("erstellt, another request") << Answer::json(reqGame(QStringLiteral("erstellt"), QStringLiteral("true"), QStringLiteral("addFriend"))) << QString() << QString();
    // Codes are compared with regard to case, so this one matches none.
    QTest::newRow("Erstellt in capitals") << Answer::json(reqGame(QStringLiteral("Erstellt"))) << QString() << QString();
    QTest::newRow("unknown msg") << Answer::json(reqGame(QStringLiteral("ok"))) << QString() << QString();
    // The status must be the string "true"; a JSON boolean does not count as accepted.
    QTest::newRow("success as a JSON boolean")
        << Answer::json(R"({"reqGame":[{"success":true,"request":"reqGame","msg":"erstellt"}]})") << QString() << QString();
    // Without an element there is no status to read, which must be handled like a refusal and not
    // touch a missing entry.
    QTest::newRow("empty array") << Answer::json(R"({"reqGame":[]})") << QString() << QString();
    QTest::newRow("html error page") << Answer::html() << QString() << QString();
}

void TestMatchActions::rematchShowsTheTextOfItsCode()
{
    QFETCH(Answer, answer);
    QFETCH(QString, clipName);
    QFETCH(QString, text);
    const QString requestGame = QStringLiteral("requestGame.php");
    setSound(QStringLiteral("true"));
    // Results of rounds 1 and 3, stored to prove that asking for a rematch leaves them alone.
    storeResults(QStringLiteral("PePe"), {{QStringLiteral("1"), QStringLiteral("0")}, {}, {QStringLiteral("1")}});
    const QStringList results = storedResults(QStringLiteral("PePe"));
    _rig->server.reply(requestGame, answer);
    GameOverview *screen = open(match(QStringLiteral("PePe"), QStringLiteral("finish")));
    // The clips on show before the first tap; the screen has to return to exactly this list after
    // each round.
    const QStringList board = _rig->driver->shownClips();
    ClipBitmap *rematch = _rig->driver->findByText(QStringLiteral("Reiniciar"));
    QVERIFY(rematch);
    QCOMPARE(rematch->clipName(), QStringLiteral("neustartGameBtn"));

    // Only the close of a message clicks, never the tap on the control.
    const int clicksPerTap = clipName.isEmpty() ? 0 : 1;
    // The player's name is read at the tap, not when the board was built.
    _rig->platform().stores().registered.setField(QStringLiteral("username"), QStringLiteral("AnaMaria"));
    // The second tap shows that the control works again after the first reply, with or without a
    // message, and that nothing was left over.
    for (int tap = 1; tap <= 2; ++tap) {
        QVERIFY(_rig->driver->tap(rematch));
        // Counts the closes of earlier rounds: 0 at the first tap, and at the second 1 if a
        // message was shown before, otherwise still 0.
        QCOMPARE(clicks(), (tap - 1) * clicksPerTap);
        QVERIFY(_rig->driver->shows(QStringLiteral("LoadingReq")));
        QCOMPARE(panels(), 1);
        QVERIFY(_rig->server.waitForRequests(requestGame, tap));
        QVERIFY(waitForReply(requestGame, tap));
        QCOMPARE(_rig->server.requestCount(requestGame), tap);
        const RecordedRequest sent = _rig->server.lastRequest(requestGame);
        QCOMPARE(sent.field(QStringLiteral("gegner")), QStringLiteral("PePe"));
        // Compares the whole request in its enciphered form, so an extra field or another order of
        // fields would fail too.
        QCOMPARE(sent.rawFields, AppRig::enciphered({{QStringLiteral("gegner"), QStringLiteral("PePe")}, {QStringLiteral("ich"), QStringLiteral("AnaMaria")}}));
        QVERIFY(!_rig->driver->shows(QStringLiteral("LoadingReq")));

        // A reply that was not accepted must take the loading panel away and put nothing in its
        // place.
        if (clipName.isEmpty()) {
            QCOMPARE(panels(), 0);
            QVERIFY(!_rig->driver->find(QStringLiteral("errorMsg")));
            QVERIFY(!_rig->driver->find(QStringLiteral("successMsg")));
            QVERIFY(!_rig->driver->find(QStringLiteral("exitBtn")));
        } else {
            ClipBitmap *message = _rig->driver->find(clipName);
            QVERIFY2(message, qPrintable(_rig->driver->shownClips().join(QLatin1Char(' '))));
            QCOMPARE(message->texts(), QStringList{text});
            const Metrics &m = screen->metrics();
            QCOMPARE(message->x(), m.W / 2.0 - message->width() / 2.0);
            // The message starts just above the upper edge, out of sight: one 300 high starts at
            // -300.
            QCOMPARE(message->y(), qreal(-message->height()));
            // The rig's clock drives the motion, so the test jumps to its end instead of waiting.
            _rig->clock.advance(700);
            // At rest it is centred: on a screen 1920 high, a message 300 high stands at 960 - 150
            // = 810.
            QCOMPARE(message->y(), m.H / 2.0 - message->height() / 2.0);
            QCOMPARE(panels(), 1);
            // Panel, clip, then the ExitButton on top at (30 s, 30 s).
            QCOMPARE(_rig->driver->shownClips().mid(0, 2), (QStringList{QStringLiteral("exitBtn"), clipName}));
            ClipBitmap *exit = _rig->driver->find(QStringLiteral("exitBtn"));
            QCOMPARE(exit->pos(), QPointF(30 * m.s, 30 * m.s));
            if (tap == 1 && clipName == QLatin1String("successMsg"))
                _rig->screenshot(QStringLiteral("match/rematch sent"));
            // The panel takes the tap meant for the control below it.
            QVERIFY(_rig->driver->tap(rematch));
            // The count is unchanged because the panel swallowed the tap, although the driver
            // reports it as done.
            QCOMPARE(_rig->server.requestCount(requestGame), tap);
            QVERIFY(_rig->driver->tap(exit));
            QCOMPARE(clicks(), tap);
        }
        QCOMPARE(panels(), 0);
        QCOMPARE(_rig->driver->shownClips(), board);
        QCOMPARE(_rig->current(), screen);
        // Checked after both taps, from the saved file.
        QCOMPARE(storedResults(QStringLiteral("PePe")), results);
    }
    // A rematch only sends a request: the match on show is not loaded again, whatever the answer.
    QCOMPARE(_rig->server.requestCount(QStringLiteral("getGame.php")), 0);
}

void TestMatchActions::rematchTransportFailureLeavesTheBoardAsItWas()
{
    const QString requestGame = QStringLiteral("requestGame.php");
    setSound(QStringLiteral("true"));
    // Dropping the connection makes the request fail in transport, so there is no code to look up
    // and SendenError is shown instead.
    _rig->server.reply(requestGame, Answer::drop());
    GameOverview *screen = open(match(QStringLiteral("PePe"), QStringLiteral("finish")));
    const QStringList board = _rig->driver->shownClips();
    QVERIFY(_rig->driver->tapText(QStringLiteral("Reiniciar")));
    QVERIFY(_rig->server.waitForRequest(requestGame));
    QTRY_VERIFY_WITH_TIMEOUT(_rig->driver->find(QStringLiteral("SendenError")), 5000);
    QVERIFY(!_rig->driver->shows(QStringLiteral("LoadingReq")));
    QCOMPARE(panels(), 1);
    // Neither the tap on this control nor the arrival of the failure makes a sound.
    QCOMPARE(clicks(), 0);
    _rig->clock.advance(1300);
    // Noted here and not assumed to be 1; what matters is that the number does not grow once the
    // message is closed.
    const int sent = _rig->server.requestCount(requestGame);

    QVERIFY(_rig->driver->tap(QStringLiteral("exitBtn")));
    QCOMPARE(clicks(), 1);
    QCOMPARE(panels(), 0);
    QCOMPARE(_rig->driver->shownClips(), board);
    QCOMPARE(_rig->current(), screen);
    _rig->clock.advance(100);
    QCOMPARE(_rig->server.requestCount(requestGame), sent);

    // Nothing retries by itself; the next tap sends again.
    _rig->server.reply(requestGame, reqGame(QStringLiteral("abb")));
    QVERIFY(_rig->driver->tapText(QStringLiteral("Reiniciar")));
    QTRY_VERIFY_WITH_TIMEOUT(_rig->driver->find(QStringLiteral("errorMsg")), 5000);
    QCOMPARE(_rig->driver->find(QStringLiteral("errorMsg"))->texts(), QStringList{QStringLiteral("¡Solicitud ya existe!")});
}

// Expects a request of `script` under way with a delayed answer, and its loading panel still up. A
// failed check in here returns to the caller, so callers use it as their last step.
void TestMatchActions::backUnderTheLoadingOverlayThenTheLateReplyShowsNothing(const QString &script)
{
    QVERIFY(_rig->driver->shows(QStringLiteral("LoadingReq")));
    _rig->driver->pressBack();
    QVERIFY(onMenu());
    // Kept to prove that the late reply does not replace the menu by another screen, not even by a
    // new menu.
    Screen *shownMenu = _rig->current();
    QVERIFY(waitForReply(script));
    // The menu opened by the back key asks for its own list. Waiting for it keeps that request's
    // loading panel out of the count below.
    QVERIFY(waitForReply(QStringLiteral("offenePartien.php")));
    // Longer than a message takes to slide in, so one shown by mistake would be there to find.
    _rig->clock.advance(800);
    QCOMPARE(_rig->current(), shownMenu);
    QVERIFY(!_rig->driver->find(QStringLiteral("successMsg")));
    QVERIFY(!_rig->driver->find(QStringLiteral("exitBtn")));
    QCOMPARE(panels(), 0);
}

void TestMatchActions::rematchReplyAfterBackShowsNothingOnTheMenu()
{
    const QString requestGame = QStringLiteral("requestGame.php");
    // The delay of 200 leaves time to press back between the arrival of the request and its reply.
    // The answer is a good one, which would show a message on the match screen.
    _rig->server.reply(requestGame, Answer::json(reqGame(QStringLiteral("erstellt")), 200));
    open(match(QStringLiteral("PePe"), QStringLiteral("finish")));
    QVERIFY(_rig->driver->tapText(QStringLiteral("Reiniciar")));
    QVERIFY(_rig->server.waitForRequest(requestGame));
    backUnderTheLoadingOverlayThenTheLateReplyShowsNothing(requestGame);
}

void TestMatchActions::giveUpControlOnlyWhileTheMatchRuns_data()
{
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("offered");
    QTest::newRow("own turn") << QStringLiteral("ich") << true;
    QTest::newRow("opponent's turn") << QStringLiteral("gegner") << true;
    // A match without a known turn counts as running; among these values only "finish" takes the
    // control away.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("finished") << QStringLiteral("finish") << false;
}

void TestMatchActions::giveUpControlOnlyWhileTheMatchRuns()
{
    QFETCH(QString, next);
    QFETCH(bool, offered);
    open(match(QStringLiteral("PePe"), next));
    ClipBitmap *giveUp = _rig->driver->find(QStringLiteral("aufgebenBtn"));
    // Looked up by clip and by caption, so neither a bare button nor a bare text may remain on a
    // finished match.
    QCOMPARE(giveUp != nullptr, offered);
    QCOMPARE(_rig->driver->findByText(QStringLiteral("abandonar")) != nullptr, offered);
    if (giveUp) {
        QVERIFY(_rig->driver->tap(giveUp));
        QVERIFY(_rig->driver->find(QStringLiteral("aufgMC")));
    }
}

void TestMatchActions::giveUpPanelAsksAndNoSendsNothing()
{
    setSound(QStringLiteral("true"));
    // Rounds 1 and 2 have results, which a "No" must leave as they are.
    storeResults(QStringLiteral("PePe"), {{QStringLiteral("1")}, {QStringLiteral("0"), QStringLiteral("1")}});
    const QStringList results = storedResults(QStringLiteral("PePe"));
    GameOverview *screen = open(match(QStringLiteral("PePe"), QStringLiteral("ich")));
    const Metrics &m = screen->metrics();
    const QStringList board = _rig->driver->shownClips();

    // The second round shows that the panel can be opened again after a "No" and starts from the
    // same places.
    for (int round = 1; round <= 2; ++round) {
        QVERIFY(_rig->driver->tap(QStringLiteral("aufgebenBtn")));
        // Opening and answering click once each: 1 after the first opening, 2 after its "No", 3
        // after the second opening.
        QCOMPARE(clicks(), 2 * round - 1);
        QCOMPARE(panels(), 1);
        // The question has no ExitButton, so the player answers it with one of its two buttons or
        // leaves by the back key.
        QVERIFY(!_rig->driver->find(QStringLiteral("exitBtn")));
        ClipBitmap *question = _rig->driver->find(QStringLiteral("aufgMC"));
        ClipBitmap *yes = _rig->driver->find(QStringLiteral("jaBtn"));
        ClipBitmap *no = _rig->driver->find(QStringLiteral("neinBtn"));
        QVERIFY(question && yes && no);
        QCOMPARE(question->texts(), QStringList{QStringLiteral("¿Abandonar en serio? ¡Perderás 24 puntos si lo haces!")});
        QCOMPARE(yes->texts(), QStringList{QStringLiteral("Sí")});
        QCOMPARE(no->texts(), QStringList{QStringLiteral("No")});

        // Where they start, and the moves that bring them in together.
        const qreal h = question->height();
        // The place of rest is above the middle, to leave room for the buttons: with a screen 1920
        // high and h at 390, it is 960 - 300 = 660.
        const qreal questionY = m.H / 2.0 - h / 1.3;
        QCOMPARE(question->pos(), QPointF(m.W / 2.0 - question->width() / 2.0, 0));
        // The buttons start at the right edge but already at their final height: with the question
        // at 660, 390 high, and s at 1, this one stands at 660 + 390 + 25 = 1075.
        QCOMPARE(yes->pos(), QPointF(m.W, questionY + h + 25 * m.s));
        QCOMPARE(no->pos(), QPointF(m.W, yes->y() + yes->height() + 25 * m.s));
        // The question falls in from the top while the two buttons come from the right, so each
        // clip is checked for the one property that moves.
        const QList<std::pair<ClipBitmap *, QByteArray>> moving{{question, "y"}, {yes, "x"}, {no, "x"}};
        for (const auto &[clip, property] : moving) {
            QPropertyAnimation *move = AppRig::runningMotion(clip);
            QVERIFY2(move, qPrintable(clip->clipName()));
            QCOMPARE(move->propertyName(), property);
            QCOMPARE(move->duration(), 900);
            QCOMPARE(move->easingCurve().type(), QEasingCurve::OutElastic);
        }
        // Exactly the duration of the three moves, after which they have reached their ends.
        _rig->clock.advance(900);
        QCOMPARE(question->pos(), QPointF(m.W / 2.0 - question->width() / 2.0, questionY));
        QCOMPARE(yes->pos(), QPointF(m.W / 2.0 - yes->width() / 2.0, questionY + h + 25 * m.s));
        QCOMPARE(no->x(), m.W / 2.0 - no->width() / 2.0);
        if (round == 1)
            _rig->screenshot(QStringLiteral("match/give-up panel"));

        // The panel takes every tap on the board.
        for (const QString &control : {QStringLiteral("aktualisierenBtn"), QStringLiteral("playGameBtn"), QStringLiteral("backToMenuMC")})
            QVERIFY(_rig->driver->tap(control));
        // None of the three taps got through: no reload, no round, no way to the menu and no
        // click.
        QCOMPARE(_rig->current(), screen);
        QCOMPARE(clicks(), 2 * round - 1);

        QVERIFY(_rig->driver->tap(no));
        QCOMPARE(clicks(), 2 * round);
        QCOMPARE(panels(), 0);
        QCOMPARE(_rig->driver->shownClips(), board);
    }
    // Gives a request queued by mistake the time to go out before the counts are checked.
    _rig->clock.advance(100);
    QCOMPARE(_rig->server.requestCount(QStringLiteral("spielAufgeben.php")), 0);
    QCOMPARE(_rig->server.requestCount(QStringLiteral("getGame.php")), 0);
    QCOMPARE(storedResults(QStringLiteral("PePe")), results);
}

// Each refused case differs from the accepted one in a single field, apart from the page that is
// no JSON.
void TestMatchActions::giveUpReply_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("accepted");
    const QString t = QStringLiteral("true");
    const QString a = QStringLiteral("aufgeben");
    const QString ja = QStringLiteral("ja");
    QTest::newRow("accepted") << Answer::json(aufgeben(t, a, ja)) << true;
    QTest::newRow("success false") << Answer::json(aufgeben(QStringLiteral("false"), a, ja)) << false;
    // Here `vorhanden` decides too: a reply with status "true" is still refused when it says
    // "nein".
    QTest::newRow("vorhanden nein") << Answer::json(aufgeben(t, a, QStringLiteral("nein"))) << false;
    QTest::newRow("another request") << Answer::json(aufgeben(t, QStringLiteral("getgame"), ja)) << false;
    QTest::newRow("html error page") << Answer::html() << false;
}

void TestMatchActions::giveUpReply()
{
    QFETCH(Answer, answer);
    QFETCH(bool, accepted);
    const QString spielAufgeben = QStringLiteral("spielAufgeben.php");
    setSound(QStringLiteral("true"));
    // Round 1 is complete but the server refused it at the build; round 2 is in progress.
    storeResults(QStringLiteral("PePe"), {{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("0"), QStringLiteral("1")},
                                             {QStringLiteral("1")}, {QStringLiteral("0"), QStringLiteral("0")}});
    // A second opponent whose name differs in case alone. Clearing the results of PePe must not
    // reach these keys.
    storeResults(QStringLiteral("pepe"), {{QStringLiteral("1")}});
    const QStringList results = storedResults(QStringLiteral("PePe"));
    // Opening the match sends the complete round 1, and this answer refuses it, so the round stays
    // stored for the test.
    _rig->server.reply(QStringLiteral("updateGame.php"),
        reply(QStringLiteral("getGameStatus"), {{QStringLiteral("request"), QStringLiteral("getGameStatus")}, {QStringLiteral("vorhanden"), QStringLiteral("nein")}}));
    OpenGameRecord finished = match(QStringLiteral("PePe"), QStringLiteral("finish"));
    // A round that the opened match does not have, which proves later that the new screen was
    // built from the server's record.
    finished.gRunde2 = QStringLiteral("1,1,1");
    _rig->server.reply(QStringLiteral("getGame.php"), reply(QStringLiteral("getgame"), asReply(finished)));
    _rig->server.reply(spielAufgeben, answer);
    GameOverview *screen = open(match(QStringLiteral("PePe"), QStringLiteral("ich")));
    // The build's own request has to be over first, or its loading panel would be mistaken for the
    // one under test.
    QVERIFY(waitForReply(QStringLiteral("updateGame.php")));
    QCOMPARE(panels(), 0);
    const QStringList board = _rig->driver->shownClips();

    QVERIFY(_rig->driver->tap(QStringLiteral("aufgebenBtn")));
    _rig->clock.advance(900);
    QVERIFY(_rig->driver->tap(QStringLiteral("jaBtn")));
    // One click for opening the panel and one for the "Sí".
    QCOMPARE(clicks(), 2);
    // The question has to be gone when the loading panel comes, so that just one panel is left.
    QVERIFY(!_rig->driver->find(QStringLiteral("aufgMC")));
    QVERIFY(!_rig->driver->find(QStringLiteral("jaBtn")));
    QVERIFY(_rig->driver->shows(QStringLiteral("LoadingReq")));
    QCOMPARE(panels(), 1);
    QVERIFY(_rig->server.waitForRequest(spielAufgeben));
    QCOMPARE(_rig->server.lastRequest(spielAufgeben).rawFields,
        AppRig::enciphered({{QStringLiteral("aufgeber"), ownName}, {QStringLiteral("gameid"), QStringLiteral("4711")}, {QStringLiteral("gegner"), QStringLiteral("PePe")}}));
    QVERIFY(waitForReply(spielAufgeben));
    // Holds whether or not the reply was accepted: round 1 of the other opponent is there and the
    // rest was never stored.
    QCOMPARE(storedResults(QStringLiteral("pepe")), (QStringList{QStringLiteral("1"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")}));

    if (accepted) {
        // The four keys are removed, finished rounds and started ones alike.
        QCOMPARE(storedResults(QStringLiteral("PePe")), QStringList(4, QStringLiteral("-")));
        QVERIFY(_rig->server.waitForRequest(QStringLiteral("getGame.php")));
        QCOMPARE(_rig->server.lastRequest(QStringLiteral("getGame.php")).rawFields,
            AppRig::enciphered({{QStringLiteral("username"), ownName}, {QStringLiteral("gameid"), QStringLiteral("4711")}}));
        QVERIFY(waitForReply(QStringLiteral("getGame.php")));
        // Abandonar, Sí and the start of the reload; the hand-over itself is silent.
        QCOMPARE(clicks(), 3);
        auto *reloaded = qobject_cast<GameOverview *>(_rig->current());
        // A new screen takes the place of the old one, which is not refilled.
        QVERIFY(reloaded && reloaded != screen);
        QCOMPARE(reloaded->record(), finished);
        // The reloaded match is finished, so it offers the rematch and no longer the control for
        // giving up.
        QVERIFY(_rig->driver->findByText(QStringLiteral("Reiniciar")));
        QVERIFY(!_rig->driver->find(QStringLiteral("aufgebenBtn")));
    } else {
        // A refusal changes nothing on the device and goes by without a message; the match simply
        // stays open.
        QCOMPARE(storedResults(QStringLiteral("PePe")), results);
        QCOMPARE(clicks(), 2);
        QCOMPARE(panels(), 0);
        QVERIFY(!_rig->driver->find(QStringLiteral("errorMsg")));
        QCOMPARE(_rig->driver->shownClips(), board);
        _rig->clock.advance(100);
        QCOMPARE(_rig->server.requestCount(QStringLiteral("getGame.php")), 0);
        QCOMPARE(_rig->current(), screen);
        // The control must still answer after a refusal, so the player can try again.
        QVERIFY(_rig->driver->tap(QStringLiteral("aufgebenBtn")));
        QVERIFY(_rig->driver->find(QStringLiteral("aufgMC")));
    }
}

void TestMatchActions::giveUpTransportFailureKeepsTheResults()
{
    const QString spielAufgeben = QStringLiteral("spielAufgeben.php");
    setSound(QStringLiteral("true"));
    // Only round 2 gets a key; the empty first entry leaves round 1 unset.
    storeResults(QStringLiteral("PePe"), {{}, {QStringLiteral("1")}});
    _rig->server.reply(spielAufgeben, Answer::drop());
    GameOverview *screen = open(match(QStringLiteral("PePe"), QStringLiteral("gegner")));
    const QStringList board = _rig->driver->shownClips();
    QVERIFY(_rig->driver->tap(QStringLiteral("aufgebenBtn")));
    _rig->clock.advance(900);
    QVERIFY(_rig->driver->tap(QStringLiteral("jaBtn")));
    QTRY_VERIFY_WITH_TIMEOUT(_rig->driver->find(QStringLiteral("SendenError")), 5000);
    QVERIFY(!_rig->driver->shows(QStringLiteral("LoadingReq")));
    QCOMPARE(panels(), 1);
    QVERIFY(_rig->driver->tap(QStringLiteral("exitBtn")));
    // Opening the panel, the "Sí" and closing the failure message.
    QCOMPARE(clicks(), 3);
    QCOMPARE(panels(), 0);
    QCOMPARE(_rig->driver->shownClips(), board);
    QCOMPARE(_rig->current(), screen);
    // Without a reply the app cannot know whether the match was given up, so the results stay.
    QCOMPARE(storedResults(QStringLiteral("PePe")), (QStringList{QStringLiteral("-"), QStringLiteral("1"), QStringLiteral("-"), QStringLiteral("-")}));
    QCOMPARE(_rig->server.requestCount(QStringLiteral("getGame.php")), 0);
    // The panel can be opened again once the failure is closed.
    QVERIFY(_rig->driver->tap(QStringLiteral("aufgebenBtn")));
    QVERIFY(_rig->driver->find(QStringLiteral("aufgMC")));
}

void TestMatchActions::backKeyWithTheGiveUpPanelOpenSendsNothing()
{
    storeResults(QStringLiteral("PePe"), {{QStringLiteral("1"), QStringLiteral("1")}});
    open(match(QStringLiteral("PePe"), QStringLiteral("ich")));
    QVERIFY(_rig->driver->tap(QStringLiteral("aufgebenBtn")));
    _rig->clock.advance(900);
    QVERIFY(_rig->driver->find(QStringLiteral("jaBtn")));
    // The back key counts as no answer: the panel goes with its screen and the match goes on.
    _rig->driver->pressBack();
    QVERIFY(onMenu());
    QVERIFY(!_rig->driver->find(QStringLiteral("aufgMC")));
    QVERIFY(!_rig->driver->find(QStringLiteral("jaBtn")));
    QVERIFY(!_rig->driver->find(QStringLiteral("neinBtn")));
    // Waits until the menu has its list, which gives a request sent by mistake time to reach the
    // server before the count.
    QVERIFY(waitForReply(QStringLiteral("offenePartien.php")));
    QCOMPARE(_rig->server.requestCount(QStringLiteral("spielAufgeben.php")), 0);
    QCOMPARE(storedResults(QStringLiteral("PePe")).constFirst(), QStringLiteral("1,1"));
}

void TestMatchActions::giveUpAcceptedAfterBackClearsResultsWithoutReload()
{
    const QString spielAufgeben = QStringLiteral("spielAufgeben.php");
    storeResults(QStringLiteral("PePe"), {{QStringLiteral("1")}, {}, {QStringLiteral("0"), QStringLiteral("1")}});
    // The delay of 200 lets the test leave the screen while the request is on its way.
    _rig->server.reply(spielAufgeben, Answer::json(aufgeben(QStringLiteral("true"), QStringLiteral("aufgeben"), QStringLiteral("ja")), 200));
    open(match(QStringLiteral("PePe"), QStringLiteral("ich")));
    QVERIFY(_rig->driver->tap(QStringLiteral("aufgebenBtn")));
    _rig->clock.advance(900);
    QVERIFY(_rig->driver->tap(QStringLiteral("jaBtn")));
    QVERIFY(_rig->server.waitForRequest(spielAufgeben));
    _rig->driver->pressBack();
    QVERIFY(onMenu());
    Screen *shownMenu = _rig->current();
    QVERIFY(waitForReply(spielAufgeben));
    // The match is given up on the server, so its results must go even though the screen that
    // asked was left.
    QCOMPARE(storedResults(QStringLiteral("PePe")), QStringList(4, QStringLiteral("-")));
    QVERIFY(waitForReply(QStringLiteral("offenePartien.php")));
    // The reload belongs to the match screen; after leaving it, the reply must not pull the player
    // back from the menu.
    QCOMPARE(_rig->server.requestCount(QStringLiteral("getGame.php")), 0);
    QCOMPARE(_rig->current(), shownMenu);
    QVERIFY(!_rig->driver->find(QStringLiteral("errorMsg")));
}

void TestMatchActions::addFriendShowsTheTextOfItsCode_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("clipName");
    QTest::addColumn<QString>("text");
    const QString error = QStringLiteral("errorMsg");
    QTest::newRow("nhzvf") << Answer::json(addFriend(QStringLiteral("nhzvf"))) << error << QStringLiteral("Usuario tiene much@s amig@s");
    QTest::newRow("ihzvf") << Answer::json(addFriend(QStringLiteral("ihzvf"))) << error << QStringLiteral("Tienes much@s amig@s");
    QTest::newRow("af") << Answer::json(addFriend(QStringLiteral("af"))) << error << QStringLiteral("Ya son amig@s");
    QTest::newRow("erfolgreich") << Answer::json(addFriend(QStringLiteral("erfolgreich"))) << QStringLiteral("successMsg") << QStringLiteral("Amig@ de Pepe");
    // The empty text skips the comparison, so for this clip just its presence and place are
    // checked.
    QTest::newRow("transport failure") << Answer::drop() << QStringLiteral("SendenError") << QString();
    QTest::newRow("erfolgreich, success false") << Answer::json(addFriend(QStringLiteral("erfolgreich"), QStringLiteral("false"))) << QString() << QString();
    QTest::newRow("erfolgreich, another request") << Answer::json(addFriend(QStringLiteral("erfolgreich"), QStringLiteral("true"), QStringLiteral("reqGame"))) << QString() << QString();
    // A code that the rematch knows but this request does not: it must show nothing.
    QTest::newRow("unmatched msg") << Answer::json(addFriend(QStringLiteral("erstellt"))) << QString() << QString();
    QTest::newRow("html error page") << Answer::html() << QString() << QString();
}

void TestMatchActions::addFriendShowsTheTextOfItsCode()
{
    QFETCH(Answer, answer);
    QFETCH(QString, clipName);
    QFETCH(QString, text);
    const QString addFriendScript = QStringLiteral("addFriend.php");
    setSound(QStringLiteral("true"));
    _rig->server.reply(addFriendScript, answer);
    // The name in mixed case tells two things apart: the request carries "pEPE" as stored, while
    // the message shows "Pepe".
    GameOverview *screen = open(match(QStringLiteral("pEPE"), QStringLiteral("gegner")));
    const Metrics &m = screen->metrics();
    const QStringList board = _rig->driver->shownClips();

    QVERIFY(_rig->driver->tapText(QStringLiteral("amig@")));
    // Unlike the rematch control, this one clicks at the tap itself.
    QCOMPARE(clicks(), 1);
    const QList<AddFreundClass *> overlays = friendOverlays(screen);
    QCOMPARE(overlays.size(), 1);
    // The overlay keeps the name as the match record has it, which is what the request needs.
    QCOMPARE(overlays.constFirst()->userName(), QStringLiteral("pEPE"));
    QVERIFY(_rig->driver->shows(QStringLiteral("LoadingReq")));
    QCOMPARE(panels(), 1);
    // Over the whole screen, the scrolled board included.
    QVERIFY(_rig->driver->tap(QStringLiteral("aktualisierenBtn")));
    QVERIFY(_rig->driver->tapText(QStringLiteral("amig@")));
    // The second tap on the control was taken by the panel, so it made no second overlay.
    QCOMPARE(friendOverlays(screen).size(), 1);
    QCOMPARE(clicks(), 1);
    QVERIFY(_rig->server.waitForRequest(addFriendScript));
    const RecordedRequest sent = _rig->server.lastRequest(addFriendScript);
    QCOMPARE(sent.field(QStringLiteral("friendUn")), QStringLiteral("pEPE"));
    QCOMPARE(sent.rawFields, AppRig::enciphered({{QStringLiteral("username"), ownName}, {QStringLiteral("friendUn"), QStringLiteral("pEPE")}}));
    // A dropped connection is awaited by the message it brings, an answer by its arrival.
    if (clipName == QLatin1String("SendenError"))
        QTRY_VERIFY_WITH_TIMEOUT(_rig->driver->find(clipName), 5000);
    else
        QVERIFY(waitForReply(addFriendScript));
    QVERIFY(!_rig->driver->shows(QStringLiteral("LoadingReq")));
    QCOMPARE(_rig->server.requestCount(QStringLiteral("getGame.php")), 0);

    // A reply that is not accepted ends the request without a word: the click of the tap remains
    // the only one.
    if (clipName.isEmpty()) {
        QCOMPARE(panels(), 0);
        QVERIFY(!_rig->driver->find(QStringLiteral("errorMsg")));
        QVERIFY(!_rig->driver->find(QStringLiteral("successMsg")));
        QVERIFY(!_rig->driver->find(QStringLiteral("exitBtn")));
        QCOMPARE(clicks(), 1);
    } else {
        ClipBitmap *message = _rig->driver->find(clipName);
        QVERIFY2(message, qPrintable(_rig->driver->shownClips().join(QLatin1Char(' '))));
        if (!text.isEmpty())
            QCOMPARE(message->texts(), QStringList{text});
        // Enough for the slower of the two motions, as this table mixes messages and the
        // connection failure.
        _rig->clock.advance(1300);
        QCOMPARE(message->y(), m.H / 2.0 - message->height() / 2.0);
        QCOMPARE(panels(), 1);
        if (clipName == QLatin1String("successMsg"))
            _rig->screenshot(QStringLiteral("match/add-friend success"));
        QVERIFY(_rig->driver->tap(QStringLiteral("exitBtn")));
        // The tap on the control and the close of the message.
        QCOMPARE(clicks(), 2);
    }
    QCOMPARE(panels(), 0);
    QCOMPARE(_rig->driver->shownClips(), board);
    QCOMPARE(_rig->current(), screen);
}

void TestMatchActions::addFriendWithTheOwnName_data()
{
    QTest::addColumn<QString>("gegner");
    QTest::addColumn<bool>("sent");
    // A player cannot become a friend of their own; such a request is not sent.
    QTest::newRow("the own name") << ownName << false;
    // The comparison regards case, so a name written differently is taken for another player and
    // the server decides.
    QTest::newRow("in capitals") << QStringLiteral("ANA") << true;
    QTest::newRow("in small letters") << QStringLiteral("ana") << true;
}

void TestMatchActions::addFriendWithTheOwnName()
{
    QFETCH(QString, gegner);
    QFETCH(bool, sent);
    const QString addFriendScript = QStringLiteral("addFriend.php");
    setSound(QStringLiteral("true"));
    _rig->server.reply(addFriendScript, addFriend(QStringLiteral("af")));
    // The reload further down is answered with "nein", so no other match replaces the one on show.
    _rig->server.reply(QStringLiteral("getGame.php"),
        reply(QStringLiteral("getgame"), {{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("getgame")},
                                             {QStringLiteral("vorhanden"), QStringLiteral("nein")}}));
    GameOverview *screen = open(match(gegner, QStringLiteral("gegner")));
    QVERIFY(_rig->driver->tapText(QStringLiteral("amig@")));
    QCOMPARE(clicks(), 1);
    // The overlay is made even for the own name. It still hangs on the screen here because its
    // deletion is deferred.
    QCOMPARE(friendOverlays(screen).size(), 1);
    // For a name that is sent, the request and the message of its answer are all there is to
    // check.
    if (sent) {
        QVERIFY(_rig->server.waitForRequest(addFriendScript));
        QCOMPARE(_rig->server.lastRequest(addFriendScript).field(QStringLiteral("friendUn")), gegner);
        QVERIFY(waitForReply(addFriendScript));
        QCOMPARE(_rig->driver->find(QStringLiteral("errorMsg"))->texts(), QStringList{QStringLiteral("Ya son amig@s")});
        return;
    }
    QCOMPARE(panels(), 0);
    QVERIFY(!_rig->driver->find(QStringLiteral("LoadingReq")));
    // The board still answers: the reload goes out, and the add-friend request never did.
    QVERIFY(_rig->driver->tap(QStringLiteral("aktualisierenBtn")));
    QCOMPARE(clicks(), 2);
    QVERIFY(waitForReply(QStringLiteral("getGame.php")));
    QCOMPARE(_rig->server.requestCount(addFriendScript), 0);
    // A second tap after the reload, to show that the first overlay did not block the control.
    QVERIFY(_rig->driver->tapText(QStringLiteral("amig@")));
    QCOMPARE(clicks(), 3);
    // An overlay that has nothing to do goes at once: none is left behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(friendOverlays(screen).isEmpty());
    QCOMPARE(panels(), 0);
    QCOMPARE(_rig->server.requestCount(addFriendScript), 0);
}

void TestMatchActions::addFriendExitsWithoutASearchInput_data()
{
    // A message and a connection failure close by different clips but have to clean up in the same
    // way.
    QTest::addColumn<Answer>("answer");
    QTest::newRow("message") << Answer::json(addFriend(QStringLiteral("erfolgreich")));
    QTest::newRow("connection error") << Answer::drop();
}

void TestMatchActions::addFriendExitsWithoutASearchInput()
{
    QFETCH(Answer, answer);
    setSound(QStringLiteral("true"));
    _rig->server.reply(QStringLiteral("addFriend.php"), answer);
    GameOverview *screen = open(match(QStringLiteral("PePe"), QStringLiteral("ich")));
    const QStringList board = _rig->driver->shownClips();
    QVERIFY(_rig->driver->tapText(QStringLiteral("amig@")));
    QTRY_VERIFY_WITH_TIMEOUT(_rig->driver->find(QStringLiteral("exitBtn")), 5000);
    QVERIFY(_rig->driver->tap(QStringLiteral("exitBtn")));
    // One click for the control and one for the exit.
    QCOMPARE(clicks(), 2);
    QCOMPARE(panels(), 0);
    QCOMPARE(_rig->driver->shownClips(), board);
    QCOMPARE(_rig->current(), screen);
    // Closed, the overlay goes: nothing of it stays behind on the board.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(friendOverlays(screen).isEmpty());
}

void TestMatchActions::addFriendTwiceGivesTwoRequestsAndTwoMessages()
{
    const QString addFriendScript = QStringLiteral("addFriend.php");
    // The two answers are used up in this order, the refusal for the first tap and the success for
    // the second.
    _rig->server.replyOnce(addFriendScript, addFriend(QStringLiteral("ihzvf")));
    _rig->server.replyOnce(addFriendScript, addFriend(QStringLiteral("erfolgreich")));
    GameOverview *screen = open(match(QStringLiteral("pEPE"), QStringLiteral("ich")));
    const QStringList texts{QStringLiteral("Tienes much@s amig@s"), QStringLiteral("Amig@ de Pepe")};
    for (int tap = 1; tap <= 2; ++tap) {
        QVERIFY(_rig->driver->tapText(QStringLiteral("amig@")));
        QVERIFY(_rig->server.waitForRequests(addFriendScript, tap));
        QVERIFY(waitForReply(addFriendScript, tap));
        // The clip tells which answer arrived: a message kept from the first tap would be an
        // errorMsg.
        ClipBitmap *message = _rig->driver->find(tap == 1 ? QStringLiteral("errorMsg") : QStringLiteral("successMsg"));
        QVERIFY(message);
        QCOMPARE(message->texts(), QStringList{texts.at(tap - 1)});
        QVERIFY(_rig->driver->tap(QStringLiteral("exitBtn")));
        // The panel of the first message must be gone, or it would take the second tap.
        QCOMPARE(panels(), 0);
    }
    QCOMPARE(_rig->server.requestCount(addFriendScript), 2);
    const QList<RecordedRequest> sent = _rig->server.requests(addFriendScript);
    // The same player and opponent give the same enciphered fields, so the second request repeats
    // the first exactly.
    QCOMPARE(sent.at(0).rawFields, sent.at(1).rawFields);
    // Each overlay is deleted once its message is closed: taps leave nothing behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(friendOverlays(screen).isEmpty());
}

void TestMatchActions::addFriendReplyAfterBackShowsNothing()
{
    const QString addFriendScript = QStringLiteral("addFriend.php");
    // A success that would show a message, put off by 200 so that the back key comes first.
    _rig->server.reply(addFriendScript, Answer::json(addFriend(QStringLiteral("erfolgreich")), 200));
    open(match(QStringLiteral("PePe"), QStringLiteral("ich")));
    QVERIFY(_rig->driver->tapText(QStringLiteral("amig@")));
    QVERIFY(_rig->server.waitForRequest(addFriendScript));
    backUnderTheLoadingOverlayThenTheLateReplyShowsNothing(addFriendScript);
}

QTEST_MAIN(TestMatchActions)
#include "tst_matchactions.moc"
