#include "Funktionen/AddFreundClass.h"
#include "game/GameOverview.h"
#include "game/core/OpenGameRecord.h"
#include "game/menu.h"
#include "game/searchPlayer.h"
#include "kit/ClipBitmap.h"
#include "kit/FullScreenPanel.h"
#include "kit/NativeTextInput.h"
#include "kit/Stage.h"
#include "platform/Platform.h"
#include "platform/PropertyStore.h"
#include "sicher/SicherClass.h"
#include "support/AnimationClock.h"
#include "support/FakeGameServer.h"
#include "support/FakeSounds.h"
#include "support/ScreenDriver.h"
#include "support/Screenshot.h"
#include "support/TestPlatform.h"
#include "views/QuibboHomeView.h"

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
    GameOverview *open(const OpenGameRecord &record);
    void setSound(const QString &value);
    void storeResults(const QString &gegner, const QList<QStringList> &rounds);
    QStringList storedResults(const QString &gegner) const;
    int panels() const;
    int clicks() const { return _test->sounds()->playCount(QStringLiteral("click")); }
    bool onMenu() const { return qobject_cast<menu *>(_view->stage()->currentScreen()) != nullptr; }
    // Runs the event loop until the app has had `count` replies of `script` (failures included).
    bool waitForReply(const QString &script, int count = 1);
    // The back key under a request's LoadingOverlay opens the menu; the late reply then shows nothing.
    void backUnderTheLoadingOverlayThenTheLateReplyShowsNothing(const QString &script);

    std::unique_ptr<FakeGameServer> _server;
    std::unique_ptr<TestPlatform> _test;
    std::unique_ptr<AnimationClock> _clock;
    std::unique_ptr<QuibboHomeView> _view;
    std::unique_ptr<ScreenDriver> _driver;
    QStringList _answered;
};

namespace {
const QString ownName = QStringLiteral("Ana");

QByteArray reply(const QString &array, const QJsonObject &element)
{
    return QJsonDocument(QJsonObject{{array, QJsonArray{element}}}).toJson(QJsonDocument::Compact);
}

QByteArray reqGame(const QString &msg, const QString &success = QStringLiteral("true"), const QString &request = QStringLiteral("reqGame"))
{
    return reply(QStringLiteral("reqGame"), {{QStringLiteral("success"), success}, {QStringLiteral("request"), request}, {QStringLiteral("msg"), msg}});
}

QByteArray addFriend(const QString &msg, const QString &success = QStringLiteral("true"), const QString &request = QStringLiteral("addFriend"))
{
    return reply(QStringLiteral("addFriend"), {{QStringLiteral("success"), success}, {QStringLiteral("request"), request}, {QStringLiteral("msg"), msg}});
}

QByteArray aufgeben(const QString &success, const QString &request, const QString &vorhanden)
{
    return reply(QStringLiteral("aufgeben"), {{QStringLiteral("success"), success}, {QStringLiteral("request"), request}, {QStringLiteral("vorhanden"), vorhanden}});
}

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
    QJsonObject element{{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("getgame")},
        {QStringLiteral("vorhanden"), QStringLiteral("ja")}};
    const QStringList values = record.fields();
    for (qsizetype i = 0; i < values.size(); ++i)
        element.insert(OpenGameRecord::keys().at(i), values.at(i));
    return element;
}

// The fields as they must travel: in this order, each enciphered with the build's key.
QList<QPair<QString, QString>> enciphered(const QList<QPair<QString, QString>> &fields)
{
    QList<QPair<QString, QString>> sent;
    for (const auto &[name, value] : fields)
        sent.append({name, SicherClass().encrypt(value, Settings::fromBuild().cipherKey)});
    return sent;
}

// The move an ElasticTween is making on a clip, null when it stands still.
QPropertyAnimation *moveOf(ClipBitmap *clip)
{
    const QList<QPropertyAnimation *> moves = clip->findChildren<QPropertyAnimation *>();
    for (QPropertyAnimation *move : moves) {
        if (move->state() == QAbstractAnimation::Running)
            return move;
    }
    return nullptr;
}

QList<AddFreundClass *> friendOverlays(GameOverview *screen)
{
    QList<AddFreundClass *> overlays;
    for (QGraphicsItem *child : screen->childItems()) {
        if (auto *overlay = qobject_cast<AddFreundClass *>(child->toGraphicsObject()))
            overlays.append(overlay);
    }
    return overlays;
}
}

void TestMatchActions::init()
{
    _server = std::make_unique<FakeGameServer>(Settings::fromBuild().cipherKey);
    QVERIFY(_server->listen());
    _server->reply(QStringLiteral("offenePartien.php"),
        reply(QStringLiteral("openGames"), {{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("openGames")},
                                               {QStringLiteral("vorhanden"), QStringLiteral("nein")}}));
    _test = std::make_unique<TestPlatform>(*_server);
    LocalStore &registered = _test->platform().stores().registered;
    registered.setField(QStringLiteral("registered"), QStringLiteral("ja"));
    registered.setField(QStringLiteral("username"), ownName);
    QVERIFY(registered.flush());
    _clock = std::make_unique<AnimationClock>();
    _clock->install();
    _view = std::make_unique<QuibboHomeView>(_test->platform());
    _driver = std::make_unique<ScreenDriver>(*_view);
    QVERIFY(_driver->show());
    _answered.clear();
    connect(&_test->platform().network(), &QNetworkAccessManager::finished, this,
        [this](QNetworkReply *answered) { _answered.append(answered->url().path()); });
}

void TestMatchActions::cleanup()
{
    searchPlayer::myTextFieldName = nullptr;
    _driver.reset();
    _view.reset();
    _clock.reset();
    _test.reset();
    _server.reset();
}

GameOverview *TestMatchActions::open(const OpenGameRecord &record)
{
    // The menu shown at start has had its list, so every later reply is the match screen's.
    if (!waitForReply(QStringLiteral("offenePartien.php")))
        qWarning("the start menu got no reply");
    _answered.clear();
    auto *screen = new GameOverview(record);
    _view->stage()->showScreen(screen);
    _clock->advance(0);
    _test->sounds()->clearPlays();
    return screen;
}

void TestMatchActions::setSound(const QString &value)
{
    PropertyStore &properties = _test->platform().stores().properties;
    properties.setText(QStringLiteral("soundCheck"), value);
    QVERIFY(properties.save());
}

void TestMatchActions::storeResults(const QString &gegner, const QList<QStringList> &rounds)
{
    PropertyStore &properties = _test->platform().stores().properties;
    for (qsizetype n = 0; n < rounds.size(); ++n) {
        if (!rounds.at(n).isEmpty())
            properties.setList(QStringLiteral("ergebnisR%1").arg(n + 1) + gegner, rounds.at(n));
    }
    QVERIFY(properties.save());
}

// The four stored rounds of `gegner` as written on the device, "-" for a key without a value.
QStringList TestMatchActions::storedResults(const QString &gegner) const
{
    const PropertyStore onDisk(_test->dataDir());
    QStringList rounds;
    for (int n = 1; n <= 4; ++n) {
        const std::optional<QStringList> stored = onDisk.list(QStringLiteral("ergebnisR%1").arg(n) + gegner);
        rounds.append(stored ? stored->join(QLatin1Char(',')) : QStringLiteral("-"));
    }
    return rounds;
}

int TestMatchActions::panels() const
{
    int count = 0;
    for (QGraphicsItem *item : _view->scene()->items()) {
        if (dynamic_cast<FullScreenPanel *>(item) && item->isVisible())
            ++count;
    }
    return count;
}

bool TestMatchActions::waitForReply(const QString &script, int count)
{
    const QString path = FakeGameServer::fullPath(script);
    const bool answered = QTest::qWaitFor([&] { return _answered.count(path) >= count; }, 5000);
    // The app handles the reply in the same turn of the event loop; let whatever it queued run.
    _clock->advance(0);
    return answered;
}

void TestMatchActions::rematchShowsTheTextOfItsCode_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("clipName");
    QTest::addColumn<QString>("text");
    const QString error = QStringLiteral("errorMsg");
    QTest::newRow("bo") << Answer::json(reqGame(QStringLiteral("bo"))) << error << QStringLiteral("Partida ya en curso");
    QTest::newRow("ihzvs") << Answer::json(reqGame(QStringLiteral("ihzvs"))) << error << QStringLiteral("¡Tienes demasiadas partidas en curso!");
    QTest::newRow("ghzvs") << Answer::json(reqGame(QStringLiteral("ghzvs"))) << error << QStringLiteral("¡Tu adversari@ tiene demasiadas partidas en curso!");
    QTest::newRow("abb") << Answer::json(reqGame(QStringLiteral("abb"))) << error << QStringLiteral("¡Solicitud ya existe!");
    QTest::newRow("erstellt") << Answer::json(reqGame(QStringLiteral("erstellt"))) << QStringLiteral("successMsg") << QStringLiteral("¡Solicitud enviada!");
    QTest::newRow("erstellt, success false") << Answer::json(reqGame(QStringLiteral("erstellt"), QStringLiteral("false"))) << QString() << QString();
    QTest::newRow("erstellt, another request") << Answer::json(reqGame(QStringLiteral("erstellt"), QStringLiteral("true"), QStringLiteral("addFriend"))) << QString() << QString();
    QTest::newRow("Erstellt in capitals") << Answer::json(reqGame(QStringLiteral("Erstellt"))) << QString() << QString();
    QTest::newRow("unknown msg") << Answer::json(reqGame(QStringLiteral("ok"))) << QString() << QString();
    QTest::newRow("success as a JSON boolean")
        << Answer::json(R"({"reqGame":[{"success":true,"request":"reqGame","msg":"erstellt"}]})") << QString() << QString();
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
    storeResults(QStringLiteral("PePe"), {{QStringLiteral("1"), QStringLiteral("0")}, {}, {QStringLiteral("1")}});
    const QStringList results = storedResults(QStringLiteral("PePe"));
    _server->reply(requestGame, answer);
    GameOverview *screen = open(match(QStringLiteral("PePe"), QStringLiteral("finish")));
    const QStringList board = _driver->shownClips();
    ClipBitmap *rematch = _driver->findByText(QStringLiteral("Reiniciar"));
    QVERIFY(rematch);
    QCOMPARE(rematch->clipName(), QStringLiteral("neustartGameBtn"));

    // Only the close of a message clicks, never the tap on the control.
    const int clicksPerTap = clipName.isEmpty() ? 0 : 1;
    // The player's name is read at the tap, not when the board was built.
    _test->platform().stores().registered.setField(QStringLiteral("username"), QStringLiteral("AnaMaria"));
    for (int tap = 1; tap <= 2; ++tap) {
        QVERIFY(_driver->tap(rematch));
        QCOMPARE(clicks(), (tap - 1) * clicksPerTap);
        QVERIFY(_driver->shows(QStringLiteral("LoadingReq")));
        QCOMPARE(panels(), 1);
        QVERIFY(_server->waitForRequests(requestGame, tap));
        QVERIFY(waitForReply(requestGame, tap));
        QCOMPARE(_server->requestCount(requestGame), tap);
        const RecordedRequest sent = _server->lastRequest(requestGame);
        QCOMPARE(sent.field(QStringLiteral("gegner")), QStringLiteral("PePe"));
        QCOMPARE(sent.rawFields, enciphered({{QStringLiteral("gegner"), QStringLiteral("PePe")}, {QStringLiteral("ich"), QStringLiteral("AnaMaria")}}));
        QVERIFY(!_driver->shows(QStringLiteral("LoadingReq")));

        if (clipName.isEmpty()) {
            QCOMPARE(panels(), 0);
            QVERIFY(!_driver->find(QStringLiteral("errorMsg")));
            QVERIFY(!_driver->find(QStringLiteral("successMsg")));
            QVERIFY(!_driver->find(QStringLiteral("exitBtn")));
        } else {
            ClipBitmap *message = _driver->find(clipName);
            QVERIFY2(message, qPrintable(_driver->shownClips().join(QLatin1Char(' '))));
            QCOMPARE(message->texts(), QStringList{text});
            const Metrics &m = screen->metrics();
            QCOMPARE(message->x(), m.W / 2.0 - message->width() / 2.0);
            QCOMPARE(message->y(), qreal(-message->height()));
            _clock->advance(700);
            QCOMPARE(message->y(), m.H / 2.0 - message->height() / 2.0);
            QCOMPARE(panels(), 1);
            // Panel, clip, then the ExitButton on top at (30 s, 30 s).
            QCOMPARE(_driver->shownClips().mid(0, 2), (QStringList{QStringLiteral("exitBtn"), clipName}));
            ClipBitmap *exit = _driver->find(QStringLiteral("exitBtn"));
            QCOMPARE(exit->pos(), QPointF(30 * m.s, 30 * m.s));
            if (tap == 1 && clipName == QLatin1String("successMsg"))
                Screenshot::save(_view.get(), QStringLiteral("match/rematch sent"));
            // The panel takes the tap meant for the control below it.
            QVERIFY(_driver->tap(rematch));
            QCOMPARE(_server->requestCount(requestGame), tap);
            QVERIFY(_driver->tap(exit));
            QCOMPARE(clicks(), tap);
        }
        QCOMPARE(panels(), 0);
        QCOMPARE(_driver->shownClips(), board);
        QCOMPARE(_view->stage()->currentScreen(), screen);
        QCOMPARE(storedResults(QStringLiteral("PePe")), results);
    }
    QCOMPARE(_server->requestCount(QStringLiteral("getGame.php")), 0);
}

void TestMatchActions::rematchTransportFailureLeavesTheBoardAsItWas()
{
    const QString requestGame = QStringLiteral("requestGame.php");
    setSound(QStringLiteral("true"));
    _server->reply(requestGame, Answer::drop());
    GameOverview *screen = open(match(QStringLiteral("PePe"), QStringLiteral("finish")));
    const QStringList board = _driver->shownClips();
    QVERIFY(_driver->tapText(QStringLiteral("Reiniciar")));
    QVERIFY(_server->waitForRequest(requestGame));
    QTRY_VERIFY_WITH_TIMEOUT(_driver->find(QStringLiteral("SendenError")), 5000);
    QVERIFY(!_driver->shows(QStringLiteral("LoadingReq")));
    QCOMPARE(panels(), 1);
    QCOMPARE(clicks(), 0);
    _clock->advance(1300);
    const int sent = _server->requestCount(requestGame);

    QVERIFY(_driver->tap(QStringLiteral("exitBtn")));
    QCOMPARE(clicks(), 1);
    QCOMPARE(panels(), 0);
    QCOMPARE(_driver->shownClips(), board);
    QCOMPARE(_view->stage()->currentScreen(), screen);
    _clock->advance(100);
    QCOMPARE(_server->requestCount(requestGame), sent);

    // Nothing retries by itself; the next tap sends again.
    _server->reply(requestGame, reqGame(QStringLiteral("abb")));
    QVERIFY(_driver->tapText(QStringLiteral("Reiniciar")));
    QTRY_VERIFY_WITH_TIMEOUT(_driver->find(QStringLiteral("errorMsg")), 5000);
    QCOMPARE(_driver->find(QStringLiteral("errorMsg"))->texts(), QStringList{QStringLiteral("¡Solicitud ya existe!")});
}

void TestMatchActions::backUnderTheLoadingOverlayThenTheLateReplyShowsNothing(const QString &script)
{
    QVERIFY(_driver->shows(QStringLiteral("LoadingReq")));
    _driver->pressBack();
    QVERIFY(onMenu());
    Screen *shownMenu = _view->stage()->currentScreen();
    QVERIFY(waitForReply(script));
    QVERIFY(waitForReply(QStringLiteral("offenePartien.php")));
    _clock->advance(800);
    QCOMPARE(_view->stage()->currentScreen(), shownMenu);
    QVERIFY(!_driver->find(QStringLiteral("successMsg")));
    QVERIFY(!_driver->find(QStringLiteral("exitBtn")));
    QCOMPARE(panels(), 0);
}

void TestMatchActions::rematchReplyAfterBackShowsNothingOnTheMenu()
{
    const QString requestGame = QStringLiteral("requestGame.php");
    _server->reply(requestGame, Answer::json(reqGame(QStringLiteral("erstellt")), 200));
    open(match(QStringLiteral("PePe"), QStringLiteral("finish")));
    QVERIFY(_driver->tapText(QStringLiteral("Reiniciar")));
    QVERIFY(_server->waitForRequest(requestGame));
    backUnderTheLoadingOverlayThenTheLateReplyShowsNothing(requestGame);
}

void TestMatchActions::giveUpControlOnlyWhileTheMatchRuns_data()
{
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("offered");
    QTest::newRow("own turn") << QStringLiteral("ich") << true;
    QTest::newRow("opponent's turn") << QStringLiteral("gegner") << true;
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("finished") << QStringLiteral("finish") << false;
}

void TestMatchActions::giveUpControlOnlyWhileTheMatchRuns()
{
    QFETCH(QString, next);
    QFETCH(bool, offered);
    open(match(QStringLiteral("PePe"), next));
    ClipBitmap *giveUp = _driver->find(QStringLiteral("aufgebenBtn"));
    QCOMPARE(giveUp != nullptr, offered);
    QCOMPARE(_driver->findByText(QStringLiteral("abandonar")) != nullptr, offered);
    if (giveUp) {
        QVERIFY(_driver->tap(giveUp));
        QVERIFY(_driver->find(QStringLiteral("aufgMC")));
    }
}

void TestMatchActions::giveUpPanelAsksAndNoSendsNothing()
{
    setSound(QStringLiteral("true"));
    storeResults(QStringLiteral("PePe"), {{QStringLiteral("1")}, {QStringLiteral("0"), QStringLiteral("1")}});
    const QStringList results = storedResults(QStringLiteral("PePe"));
    GameOverview *screen = open(match(QStringLiteral("PePe"), QStringLiteral("ich")));
    const Metrics &m = screen->metrics();
    const QStringList board = _driver->shownClips();

    for (int round = 1; round <= 2; ++round) {
        QVERIFY(_driver->tap(QStringLiteral("aufgebenBtn")));
        QCOMPARE(clicks(), 2 * round - 1);
        QCOMPARE(panels(), 1);
        QVERIFY(!_driver->find(QStringLiteral("exitBtn")));
        ClipBitmap *question = _driver->find(QStringLiteral("aufgMC"));
        ClipBitmap *yes = _driver->find(QStringLiteral("jaBtn"));
        ClipBitmap *no = _driver->find(QStringLiteral("neinBtn"));
        QVERIFY(question && yes && no);
        QCOMPARE(question->texts(), QStringList{QStringLiteral("¿Abandonar en serio? ¡Perderás 24 puntos si lo haces!")});
        QCOMPARE(yes->texts(), QStringList{QStringLiteral("Sí")});
        QCOMPARE(no->texts(), QStringList{QStringLiteral("No")});

        // Where they start, and the moves that bring them in together.
        const qreal h = question->height();
        const qreal questionY = m.H / 2.0 - h / 1.3;
        QCOMPARE(question->pos(), QPointF(m.W / 2.0 - question->width() / 2.0, 0));
        QCOMPARE(yes->pos(), QPointF(m.W, questionY + h + 25 * m.s));
        QCOMPARE(no->pos(), QPointF(m.W, yes->y() + yes->height() + 25 * m.s));
        const QList<std::pair<ClipBitmap *, QByteArray>> moving{{question, "y"}, {yes, "x"}, {no, "x"}};
        for (const auto &[clip, property] : moving) {
            QPropertyAnimation *move = moveOf(clip);
            QVERIFY2(move, qPrintable(clip->clipName()));
            QCOMPARE(move->propertyName(), property);
            QCOMPARE(move->duration(), 900);
            QCOMPARE(move->easingCurve().type(), QEasingCurve::OutElastic);
        }
        _clock->advance(900);
        QCOMPARE(question->pos(), QPointF(m.W / 2.0 - question->width() / 2.0, questionY));
        QCOMPARE(yes->pos(), QPointF(m.W / 2.0 - yes->width() / 2.0, questionY + h + 25 * m.s));
        QCOMPARE(no->x(), m.W / 2.0 - no->width() / 2.0);
        if (round == 1)
            Screenshot::save(_view.get(), QStringLiteral("match/give-up panel"));

        // The panel takes every tap on the board.
        for (const QString &control : {QStringLiteral("aktualisierenBtn"), QStringLiteral("playGameBtn"), QStringLiteral("backToMenuMC")})
            QVERIFY(_driver->tap(control));
        QCOMPARE(_view->stage()->currentScreen(), screen);
        QCOMPARE(clicks(), 2 * round - 1);

        QVERIFY(_driver->tap(no));
        QCOMPARE(clicks(), 2 * round);
        QCOMPARE(panels(), 0);
        QCOMPARE(_driver->shownClips(), board);
    }
    _clock->advance(100);
    QCOMPARE(_server->requestCount(QStringLiteral("spielAufgeben.php")), 0);
    QCOMPARE(_server->requestCount(QStringLiteral("getGame.php")), 0);
    QCOMPARE(storedResults(QStringLiteral("PePe")), results);
}

void TestMatchActions::giveUpReply_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("accepted");
    const QString t = QStringLiteral("true");
    const QString a = QStringLiteral("aufgeben");
    const QString ja = QStringLiteral("ja");
    QTest::newRow("accepted") << Answer::json(aufgeben(t, a, ja)) << true;
    QTest::newRow("success false") << Answer::json(aufgeben(QStringLiteral("false"), a, ja)) << false;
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
    storeResults(QStringLiteral("pepe"), {{QStringLiteral("1")}});
    const QStringList results = storedResults(QStringLiteral("PePe"));
    _server->reply(QStringLiteral("updateGame.php"),
        reply(QStringLiteral("getGameStatus"), {{QStringLiteral("request"), QStringLiteral("getGameStatus")}, {QStringLiteral("vorhanden"), QStringLiteral("nein")}}));
    OpenGameRecord finished = match(QStringLiteral("PePe"), QStringLiteral("finish"));
    finished.gRunde2 = QStringLiteral("1,1,1");
    _server->reply(QStringLiteral("getGame.php"), reply(QStringLiteral("getgame"), asReply(finished)));
    _server->reply(spielAufgeben, answer);
    GameOverview *screen = open(match(QStringLiteral("PePe"), QStringLiteral("ich")));
    QVERIFY(waitForReply(QStringLiteral("updateGame.php")));
    QCOMPARE(panels(), 0);
    const QStringList board = _driver->shownClips();

    QVERIFY(_driver->tap(QStringLiteral("aufgebenBtn")));
    _clock->advance(900);
    QVERIFY(_driver->tap(QStringLiteral("jaBtn")));
    QCOMPARE(clicks(), 2);
    QVERIFY(!_driver->find(QStringLiteral("aufgMC")));
    QVERIFY(!_driver->find(QStringLiteral("jaBtn")));
    QVERIFY(_driver->shows(QStringLiteral("LoadingReq")));
    QCOMPARE(panels(), 1);
    QVERIFY(_server->waitForRequest(spielAufgeben));
    QCOMPARE(_server->lastRequest(spielAufgeben).rawFields,
        enciphered({{QStringLiteral("aufgeber"), ownName}, {QStringLiteral("gameid"), QStringLiteral("4711")}, {QStringLiteral("gegner"), QStringLiteral("PePe")}}));
    QVERIFY(waitForReply(spielAufgeben));
    QCOMPARE(storedResults(QStringLiteral("pepe")), (QStringList{QStringLiteral("1"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")}));

    if (accepted) {
        QCOMPARE(storedResults(QStringLiteral("PePe")), QStringList(4, QStringLiteral("-")));
        QVERIFY(_server->waitForRequest(QStringLiteral("getGame.php")));
        QCOMPARE(_server->lastRequest(QStringLiteral("getGame.php")).rawFields,
            enciphered({{QStringLiteral("username"), ownName}, {QStringLiteral("gameid"), QStringLiteral("4711")}}));
        QVERIFY(waitForReply(QStringLiteral("getGame.php")));
        // Abandonar, Sí and the start of the reload; the hand-over itself is silent.
        QCOMPARE(clicks(), 3);
        auto *reloaded = qobject_cast<GameOverview *>(_view->stage()->currentScreen());
        QVERIFY(reloaded && reloaded != screen);
        QCOMPARE(reloaded->record(), finished);
        QVERIFY(_driver->findByText(QStringLiteral("Reiniciar")));
        QVERIFY(!_driver->find(QStringLiteral("aufgebenBtn")));
    } else {
        QCOMPARE(storedResults(QStringLiteral("PePe")), results);
        QCOMPARE(clicks(), 2);
        QCOMPARE(panels(), 0);
        QVERIFY(!_driver->find(QStringLiteral("errorMsg")));
        QCOMPARE(_driver->shownClips(), board);
        _clock->advance(100);
        QCOMPARE(_server->requestCount(QStringLiteral("getGame.php")), 0);
        QCOMPARE(_view->stage()->currentScreen(), screen);
        QVERIFY(_driver->tap(QStringLiteral("aufgebenBtn")));
        QVERIFY(_driver->find(QStringLiteral("aufgMC")));
    }
}

void TestMatchActions::giveUpTransportFailureKeepsTheResults()
{
    const QString spielAufgeben = QStringLiteral("spielAufgeben.php");
    setSound(QStringLiteral("true"));
    storeResults(QStringLiteral("PePe"), {{}, {QStringLiteral("1")}});
    _server->reply(spielAufgeben, Answer::drop());
    GameOverview *screen = open(match(QStringLiteral("PePe"), QStringLiteral("gegner")));
    const QStringList board = _driver->shownClips();
    QVERIFY(_driver->tap(QStringLiteral("aufgebenBtn")));
    _clock->advance(900);
    QVERIFY(_driver->tap(QStringLiteral("jaBtn")));
    QTRY_VERIFY_WITH_TIMEOUT(_driver->find(QStringLiteral("SendenError")), 5000);
    QVERIFY(!_driver->shows(QStringLiteral("LoadingReq")));
    QCOMPARE(panels(), 1);
    QVERIFY(_driver->tap(QStringLiteral("exitBtn")));
    QCOMPARE(clicks(), 3);
    QCOMPARE(panels(), 0);
    QCOMPARE(_driver->shownClips(), board);
    QCOMPARE(_view->stage()->currentScreen(), screen);
    QCOMPARE(storedResults(QStringLiteral("PePe")), (QStringList{QStringLiteral("-"), QStringLiteral("1"), QStringLiteral("-"), QStringLiteral("-")}));
    QCOMPARE(_server->requestCount(QStringLiteral("getGame.php")), 0);
    QVERIFY(_driver->tap(QStringLiteral("aufgebenBtn")));
    QVERIFY(_driver->find(QStringLiteral("aufgMC")));
}

void TestMatchActions::backKeyWithTheGiveUpPanelOpenSendsNothing()
{
    storeResults(QStringLiteral("PePe"), {{QStringLiteral("1"), QStringLiteral("1")}});
    open(match(QStringLiteral("PePe"), QStringLiteral("ich")));
    QVERIFY(_driver->tap(QStringLiteral("aufgebenBtn")));
    _clock->advance(900);
    QVERIFY(_driver->find(QStringLiteral("jaBtn")));
    _driver->pressBack();
    QVERIFY(onMenu());
    QVERIFY(!_driver->find(QStringLiteral("aufgMC")));
    QVERIFY(!_driver->find(QStringLiteral("jaBtn")));
    QVERIFY(!_driver->find(QStringLiteral("neinBtn")));
    QVERIFY(waitForReply(QStringLiteral("offenePartien.php")));
    QCOMPARE(_server->requestCount(QStringLiteral("spielAufgeben.php")), 0);
    QCOMPARE(storedResults(QStringLiteral("PePe")).constFirst(), QStringLiteral("1,1"));
}

void TestMatchActions::giveUpAcceptedAfterBackClearsResultsWithoutReload()
{
    const QString spielAufgeben = QStringLiteral("spielAufgeben.php");
    storeResults(QStringLiteral("PePe"), {{QStringLiteral("1")}, {}, {QStringLiteral("0"), QStringLiteral("1")}});
    _server->reply(spielAufgeben, Answer::json(aufgeben(QStringLiteral("true"), QStringLiteral("aufgeben"), QStringLiteral("ja")), 200));
    open(match(QStringLiteral("PePe"), QStringLiteral("ich")));
    QVERIFY(_driver->tap(QStringLiteral("aufgebenBtn")));
    _clock->advance(900);
    QVERIFY(_driver->tap(QStringLiteral("jaBtn")));
    QVERIFY(_server->waitForRequest(spielAufgeben));
    _driver->pressBack();
    QVERIFY(onMenu());
    Screen *shownMenu = _view->stage()->currentScreen();
    QVERIFY(waitForReply(spielAufgeben));
    QCOMPARE(storedResults(QStringLiteral("PePe")), QStringList(4, QStringLiteral("-")));
    QVERIFY(waitForReply(QStringLiteral("offenePartien.php")));
    QCOMPARE(_server->requestCount(QStringLiteral("getGame.php")), 0);
    QCOMPARE(_view->stage()->currentScreen(), shownMenu);
    QVERIFY(!_driver->find(QStringLiteral("errorMsg")));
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
    QTest::newRow("transport failure") << Answer::drop() << QStringLiteral("SendenError") << QString();
    QTest::newRow("erfolgreich, success false") << Answer::json(addFriend(QStringLiteral("erfolgreich"), QStringLiteral("false"))) << QString() << QString();
    QTest::newRow("erfolgreich, another request") << Answer::json(addFriend(QStringLiteral("erfolgreich"), QStringLiteral("true"), QStringLiteral("reqGame"))) << QString() << QString();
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
    _server->reply(addFriendScript, answer);
    GameOverview *screen = open(match(QStringLiteral("pEPE"), QStringLiteral("gegner")));
    const Metrics &m = screen->metrics();
    const QStringList board = _driver->shownClips();
    // As the player search leaves its input under the overlay: shown, empty, read-only.
    auto input = std::make_unique<NativeTextInput>(_view->viewport(), QRectF(40, 40, 300, 50), 20, NativeTextInput::Options());
    input->setReadOnly(true);
    input->show();
    searchPlayer::myTextFieldName = input.get();

    QVERIFY(_driver->tapText(QStringLiteral("amig@")));
    QCOMPARE(clicks(), 1);
    const QList<AddFreundClass *> overlays = friendOverlays(screen);
    QCOMPARE(overlays.size(), 1);
    QCOMPARE(overlays.constFirst()->userName(), QStringLiteral("pEPE"));
    QVERIFY(_driver->shows(QStringLiteral("LoadingReq")));
    QCOMPARE(panels(), 1);
    // Over the whole screen, the scrolled board included.
    QVERIFY(_driver->tap(QStringLiteral("aktualisierenBtn")));
    QVERIFY(_driver->tapText(QStringLiteral("amig@")));
    QCOMPARE(friendOverlays(screen).size(), 1);
    QCOMPARE(clicks(), 1);
    QVERIFY(input->isVisible());
    QVERIFY(_server->waitForRequest(addFriendScript));
    const RecordedRequest sent = _server->lastRequest(addFriendScript);
    QCOMPARE(sent.field(QStringLiteral("friendUn")), QStringLiteral("pEPE"));
    QCOMPARE(sent.rawFields, enciphered({{QStringLiteral("username"), ownName}, {QStringLiteral("friendUn"), QStringLiteral("pEPE")}}));
    if (clipName == QLatin1String("SendenError"))
        QTRY_VERIFY_WITH_TIMEOUT(_driver->find(clipName), 5000);
    else
        QVERIFY(waitForReply(addFriendScript));
    QVERIFY(!_driver->shows(QStringLiteral("LoadingReq")));
    QCOMPARE(_server->requestCount(QStringLiteral("getGame.php")), 0);

    if (clipName.isEmpty()) {
        QCOMPARE(panels(), 0);
        QVERIFY(!_driver->find(QStringLiteral("errorMsg")));
        QVERIFY(!_driver->find(QStringLiteral("successMsg")));
        QVERIFY(!_driver->find(QStringLiteral("exitBtn")));
        QCOMPARE(clicks(), 1);
        // No message to close: the search input is editable again at once.
        QVERIFY(!input->isReadOnly());
    } else {
        ClipBitmap *message = _driver->find(clipName);
        QVERIFY2(message, qPrintable(_driver->shownClips().join(QLatin1Char(' '))));
        if (!text.isEmpty())
            QCOMPARE(message->texts(), QStringList{text});
        _clock->advance(1300);
        QCOMPARE(message->y(), m.H / 2.0 - message->height() / 2.0);
        QCOMPARE(panels(), 1);
        QVERIFY(input->isVisible());
        QVERIFY(input->isReadOnly());
        if (clipName == QLatin1String("successMsg"))
            Screenshot::save(_view.get(), QStringLiteral("match/add-friend success"));
        QVERIFY(_driver->tap(QStringLiteral("exitBtn")));
        QCOMPARE(clicks(), 2);
        QVERIFY(!input->isReadOnly());
        QVERIFY(input->isVisible());
        QCOMPARE(input->text(), QString());
    }
    QCOMPARE(panels(), 0);
    QCOMPARE(_driver->shownClips(), board);
    QCOMPARE(_view->stage()->currentScreen(), screen);
}

void TestMatchActions::addFriendWithTheOwnName_data()
{
    QTest::addColumn<QString>("gegner");
    QTest::addColumn<bool>("sent");
    QTest::newRow("the own name") << ownName << false;
    QTest::newRow("in capitals") << QStringLiteral("ANA") << true;
    QTest::newRow("in small letters") << QStringLiteral("ana") << true;
}

void TestMatchActions::addFriendWithTheOwnName()
{
    QFETCH(QString, gegner);
    QFETCH(bool, sent);
    const QString addFriendScript = QStringLiteral("addFriend.php");
    setSound(QStringLiteral("true"));
    _server->reply(addFriendScript, addFriend(QStringLiteral("af")));
    _server->reply(QStringLiteral("getGame.php"),
        reply(QStringLiteral("getgame"), {{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("getgame")},
                                             {QStringLiteral("vorhanden"), QStringLiteral("nein")}}));
    GameOverview *screen = open(match(gegner, QStringLiteral("gegner")));
    QVERIFY(_driver->tapText(QStringLiteral("amig@")));
    QCOMPARE(clicks(), 1);
    QCOMPARE(friendOverlays(screen).size(), 1);
    if (sent) {
        QVERIFY(_server->waitForRequest(addFriendScript));
        QCOMPARE(_server->lastRequest(addFriendScript).field(QStringLiteral("friendUn")), gegner);
        QVERIFY(waitForReply(addFriendScript));
        QCOMPARE(_driver->find(QStringLiteral("errorMsg"))->texts(), QStringList{QStringLiteral("Ya son amig@s")});
        return;
    }
    QCOMPARE(panels(), 0);
    QVERIFY(!_driver->find(QStringLiteral("LoadingReq")));
    // The board still answers: the reload goes out, and the add-friend request never did.
    QVERIFY(_driver->tap(QStringLiteral("aktualisierenBtn")));
    QCOMPARE(clicks(), 2);
    QVERIFY(waitForReply(QStringLiteral("getGame.php")));
    QCOMPARE(_server->requestCount(addFriendScript), 0);
    QVERIFY(_driver->tapText(QStringLiteral("amig@")));
    QCOMPARE(clicks(), 3);
    QCOMPARE(friendOverlays(screen).size(), 2);
    QCOMPARE(panels(), 0);
    QCOMPARE(_server->requestCount(addFriendScript), 0);
}

void TestMatchActions::addFriendExitsWithoutASearchInput_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("message, never an input") << Answer::json(addFriend(QStringLiteral("erfolgreich"))) << false;
    QTest::newRow("message, input deleted") << Answer::json(addFriend(QStringLiteral("erfolgreich"))) << true;
    QTest::newRow("connection error, never an input") << Answer::drop() << false;
    QTest::newRow("connection error, input deleted") << Answer::drop() << true;
}

void TestMatchActions::addFriendExitsWithoutASearchInput()
{
    QFETCH(Answer, answer);
    QFETCH(bool, deleted);
    setSound(QStringLiteral("true"));
    if (deleted) {
        // The player search has been left and took its input with it.
        auto *input = new NativeTextInput(_view->viewport(), QRectF(40, 40, 300, 50), 20, NativeTextInput::Options());
        searchPlayer::myTextFieldName = input;
        delete input;
    }
    QVERIFY(searchPlayer::myTextFieldName.isNull());
    _server->reply(QStringLiteral("addFriend.php"), answer);
    GameOverview *screen = open(match(QStringLiteral("PePe"), QStringLiteral("ich")));
    const QStringList board = _driver->shownClips();
    QVERIFY(_driver->tapText(QStringLiteral("amig@")));
    QTRY_VERIFY_WITH_TIMEOUT(_driver->find(QStringLiteral("exitBtn")), 5000);
    QVERIFY(_driver->tap(QStringLiteral("exitBtn")));
    QCOMPARE(clicks(), 2);
    QCOMPARE(panels(), 0);
    QCOMPARE(_driver->shownClips(), board);
    QCOMPARE(_view->stage()->currentScreen(), screen);
}

void TestMatchActions::addFriendTwiceGivesTwoRequestsAndTwoMessages()
{
    const QString addFriendScript = QStringLiteral("addFriend.php");
    _server->replyOnce(addFriendScript, addFriend(QStringLiteral("ihzvf")));
    _server->replyOnce(addFriendScript, addFriend(QStringLiteral("erfolgreich")));
    GameOverview *screen = open(match(QStringLiteral("pEPE"), QStringLiteral("ich")));
    const QStringList texts{QStringLiteral("Tienes much@s amig@s"), QStringLiteral("Amig@ de Pepe")};
    for (int tap = 1; tap <= 2; ++tap) {
        QVERIFY(_driver->tapText(QStringLiteral("amig@")));
        QVERIFY(_server->waitForRequests(addFriendScript, tap));
        QVERIFY(waitForReply(addFriendScript, tap));
        ClipBitmap *message = _driver->find(tap == 1 ? QStringLiteral("errorMsg") : QStringLiteral("successMsg"));
        QVERIFY(message);
        QCOMPARE(message->texts(), QStringList{texts.at(tap - 1)});
        QVERIFY(_driver->tap(QStringLiteral("exitBtn")));
        QCOMPARE(panels(), 0);
    }
    QCOMPARE(_server->requestCount(addFriendScript), 2);
    const QList<RecordedRequest> sent = _server->requests(addFriendScript);
    QCOMPARE(sent.at(0).rawFields, sent.at(1).rawFields);
    QCOMPARE(friendOverlays(screen).size(), 2);
}

void TestMatchActions::addFriendReplyAfterBackShowsNothing()
{
    const QString addFriendScript = QStringLiteral("addFriend.php");
    _server->reply(addFriendScript, Answer::json(addFriend(QStringLiteral("erfolgreich")), 200));
    auto input = std::make_unique<NativeTextInput>(_view->viewport(), QRectF(40, 40, 300, 50), 20, NativeTextInput::Options());
    input->setReadOnly(true);
    searchPlayer::myTextFieldName = input.get();
    open(match(QStringLiteral("PePe"), QStringLiteral("ich")));
    QVERIFY(_driver->tapText(QStringLiteral("amig@")));
    QVERIFY(_server->waitForRequest(addFriendScript));
    backUnderTheLoadingOverlayThenTheLateReplyShowsNothing(addFriendScript);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(input->isReadOnly());
}

QTEST_MAIN(TestMatchActions)
#include "tst_matchactions.moc"
