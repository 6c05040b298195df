/*
 * Drives the finished-match screen, BeeOver, from outside: a test tells the rig's server what to
 * answer, shows the screen, taps or presses back, and then reads clips, positions, click counts
 * and sent requests. The answer has to be set before the screen appears, because showing it sends
 * the request. Timing matters as well: settle() lets movements end before positions are compared,
 * and counts are read just before an action so that only the difference is judged. The tests share
 * nothing but _rig, which is built anew for each one.
 */
#include "FinishedRig.h"

#include "game/menu.h"
#include "kit/Layer.h"
#include "sicher/SicherClass.h"
#include "support/FakeShareSheet.h"

#include <QPainter>

// "Juegos terminados": the finished-match list, its rows by the scores, their slots, the empty
// case with the invitation, the InfoPanel and the ways out.
class TestFinishedList final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void theMenuOpensTheListWhichAsksForIt();
    void theRowFollowsTheScoresAsNumbers_data();
    void theRowFollowsTheScoresAsNumbers();
    void rowsKeepTheSlotOfTheirElement();
    void rowsBelowTheScreenAreDrawnOnlyOnceShown();
    void theEmptyCaseOffersTheInvitation();
    void repliesThatMatchNothingLeaveTheButtons_data();
    void repliesThatMatchNothingLeaveTheButtons();
    void theInfoPanelExplainsTheDailyCleanUp_data();
    void theInfoPanelExplainsTheDailyCleanUp();
    void aTapOnARowOpensItsBoard();
    void aConnectionErrorLeavesTheButtonsAndSendsNothingAgain();
    void backLeadsToTheMenuFromEveryState_data();
    void backLeadsToTheMenuFromEveryState();
    void aLateReplyAfterLeavingChangesNothing();

private:
    // Owned here and replaced by init(); the references the tests take from it hold until
    // cleanup().
    std::unique_ptr<FinishedRig> _rig;
};

namespace {
// Compared with the panel's text as one string. The compiler joins the two literals, so the blank
// after "horas" is part of the expected text.
const QString infoText = QStringLiteral("Para el buen funcionamiento del servidor, las partidas terminadas serán eliminadas cada 24 horas "
                                        "automáticamente. ¡A seguir pasándolo bien!");

// Builds one list element in which only the opponent's name and the scores are chosen; the other
// keys keep what record() gives them. The scores are QJsonValue so that a test can pass text, a
// number or an undefined value.
QJsonObject game(const QString &gegner, const QJsonValue &myscore, const QJsonValue &gegscore)
{
    return FinishedRig::element(FinishedRig::record({{QStringLiteral("gegner"), gegner}}), myscore, gegscore);
}
}

// Qt Test calls this before each test function and again before each data row, so request and
// click counts do not carry over. If open() fails, Qt Test skips the test function itself.
void TestFinishedList::init()
{
    _rig = std::make_unique<FinishedRig>();
    QVERIFY(_rig->open());
}

// Also runs when a QVERIFY has left the test early, so the old rig is gone before the next one is
// built.
void TestFinishedList::cleanup()
{
    _rig.reset();
}

void TestFinishedList::theMenuOpensTheListWhichAsksForIt()
{
    FinishedRig &rig = *_rig;
    rig.setSound(QStringLiteral("true"));
    // The answer is left hanging so that the LoadingOverlay stays up for the whole test. It must
    // be set before the tap, which sends the request.
    rig.server.reply(FinishedRig::listScript(), Answer::hang());
    rig.settle(1000);
    const int clicks = rig.clicks();
    QVERIFY(rig.tapText(QStringLiteral("Juegos terminados")));
    auto *screen = rig.currentAs<BeeOver>();
    QVERIFY(screen);
    QCOMPARE(rig.clicks(), clicks + 1);
    QVERIFY(rig.server.waitForRequest(FinishedRig::listScript()));
    // The whole field list is compared, so an additional field would fail as well as a wrong one.
    // The expected text is encrypted afresh here, which works because the same name and key give
    // the same text again.
    QCOMPARE(rig.server.lastRequest(FinishedRig::listScript()).rawFields,
        (QList<QPair<QString, QString>>{{QStringLiteral("username"), SicherClass().encrypt(AppRig::own(), Settings::fromBuild().cipherKey)}}));
    QVERIFY(rig.driver->shows(QStringLiteral("LoadingReq")));
    // Both buttons fly in within the content, under the LoadingOverlay's panel.
    ClipBitmap *back = rig.driver->find(QStringLiteral("backToMenuMC"));
    ClipBitmap *info = rig.driver->find(QStringLiteral("infoMC"));
    QVERIFY(back && info);
    QCOMPARE(back->parentItem(), screen->allSprite());
    QCOMPARE(info->parentItem(), screen->allSprite());
    rig.settle(1100);
    // Both buttons keep this gap to the top and to their own side. With s = 1, a width of 600 and
    // an info button 100 wide, info stands at x = 600 - 100 - 15 = 485.
    const qreal gap = 15 * rig.s();
    QCOMPARE(back->scenePos(), QPointF(gap, gap));
    QCOMPARE(info->scenePos(), QPointF(rig.W() - info->width() - gap, gap));
    QCOMPARE(info->width(), rig.scaledWidth(QStringLiteral("infoMC"), 320));
    // The panel takes the taps meant for them.
    QVERIFY(rig.tap(info));
    QVERIFY(!rig.driver->find(QStringLiteral("infoCron")));
    QCOMPARE(rig.current(), screen);
}

// An empty clip stands for "no row expected"; points is then empty too and is not looked at.
void TestFinishedList::theRowFollowsTheScoresAsNumbers_data()
{
    QTest::addColumn<QJsonValue>("myscore");
    QTest::addColumn<QJsonValue>("gegscore");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("points");
    // Tells comparing numbers from comparing text: as text "10" sorts before "9", which would turn
    // this win into a loss.
    QTest::newRow("10 beats 9") << QJsonValue(QStringLiteral("10")) << QJsonValue(QStringLiteral("9")) << QStringLiteral("wonBtn") << QStringLiteral("Puntos: 10");
    QTest::newRow("9 loses to 10") << QJsonValue(QStringLiteral("9")) << QJsonValue(QStringLiteral("10")) << QStringLiteral("lostBtn") << QStringLiteral("Puntos: 9");
    QTest::newRow("3 and 3") << QJsonValue(QStringLiteral("3")) << QJsonValue(QStringLiteral("3")) << QStringLiteral("drawBtn") << QStringLiteral("Puntos: 3");
    // The score is compared as 7 but shown as sent, so its own blank follows the label's and two
    // blanks are expected after the colon.
    QTest::newRow("signs and blanks") << QJsonValue(QStringLiteral(" +7")) << QJsonValue(QStringLiteral("7")) << QStringLiteral("drawBtn") << QStringLiteral("Puntos:  +7");
    QTest::newRow("below zero") << QJsonValue(QStringLiteral("-2")) << QJsonValue(QStringLiteral("1")) << QStringLiteral("lostBtn") << QStringLiteral("Puntos: -2");
    QTest::newRow("leading zeros") << QJsonValue(QStringLiteral("007")) << QJsonValue(QStringLiteral("7")) << QStringLiteral("drawBtn") << QStringLiteral("Puntos: 007");
    QTest::newRow("digits then text") << QJsonValue(QStringLiteral("12 puntos")) << QJsonValue(QStringLiteral("4")) << QStringLiteral("wonBtn") << QStringLiteral("Puntos: 12 puntos");
    QTest::newRow("numbers sent as numbers") << QJsonValue(24) << QJsonValue(QStringLiteral("8")) << QStringLiteral("wonBtn") << QStringLiteral("Puntos: 24");
    // From here on one of the two scores yields no leading whole number, and a single such score
    // is enough to keep the element off the list.
    QTest::newRow("own score empty") << QJsonValue(QString()) << QJsonValue(QStringLiteral("3")) << QString() << QString();
    QTest::newRow("opponent's score not a number") << QJsonValue(QStringLiteral("3")) << QJsonValue(QStringLiteral("x3")) << QString() << QString();
    QTest::newRow("a lone sign") << QJsonValue(QStringLiteral("-")) << QJsonValue(QStringLiteral("0")) << QString() << QString();
    QTest::newRow("score missing") << QJsonValue(QJsonValue::Undefined) << QJsonValue(QStringLiteral("0")) << QString() << QString();
}

void TestFinishedList::theRowFollowsTheScoresAsNumbers()
{
    QFETCH(QJsonValue, myscore);
    QFETCH(QJsonValue, gegscore);
    QFETCH(QString, clip);
    QFETCH(QString, points);
    FinishedRig &rig = *_rig;
    QJsonObject element = game(QStringLiteral("marta"), myscore, gegscore);
    // "score missing" is about a key that is absent, not one with an empty value. Removing a key
    // that is not there does nothing, so this holds however the element was built.
    if (myscore.isUndefined())
        element.remove(QStringLiteral("myscore"));
    BeeOver *screen = rig.showList(FinishedRig::list({element}));
    QVERIFY(screen);
    const QList<BeendeteGameSprite *> rows = rig.rows();
    // The row count is checked before the early return, so the cases without a clip still prove
    // that no row was made, and rows.at(0) is not reached on an empty list.
    QCOMPARE(rows.size(), clip.isEmpty() ? 0 : 1);
    if (clip.isEmpty())
        return;
    ClipBitmap *picture = rows.at(0)->picture();
    QCOMPARE(picture->clipName(), clip);
    // The name exactly as sent, in lower case too.
    QCOMPARE(picture->texts(), QStringList({QStringLiteral("marta"), points}));
    QCOMPARE(picture->width(), rig.scaledWidth(clip, 520));
    QCOMPARE(picture->height(), rig.scaledHeight(clip, 520));
    // Rows hang in the same container as the two buttons, so moving allSprite() moves them
    // together.
    QCOMPARE(rows.at(0)->parentItem(), screen->allSprite());
}

void TestFinishedList::rowsKeepTheSlotOfTheirElement()
{
    FinishedRig &rig = *_rig;
    // Element 0 is listed although its status says "false"; 1 is running, 2 is not there, 4 has
    // no number; 3 and 5 are listed in their own slots.
    QJsonObject first = game(QStringLiteral("Luis"), QStringLiteral("12"), QStringLiteral("3"));
    QJsonObject running = game(QStringLiteral("Eva"), QStringLiteral("1"), QStringLiteral("2"));
    // A "next" of "gegner" is what marks this match as still running; its scores alone would make
    // it a row.
    running.insert(QStringLiteral("next"), QStringLiteral("gegner"));
    QJsonObject gone = game(QStringLiteral("Pablo"), QStringLiteral("1"), QStringLiteral("2"));
    gone.insert(QStringLiteral("vorhanden"), QStringLiteral("nein"));
    const FinishedGameRecord third = FinishedRig::record({{QStringLiteral("gameId"), QStringLiteral("77")}, {QStringLiteral("gegner"), QStringLiteral("marta")},
        {QStringLiteral("mRunde1"), QStringLiteral("1,1,0")}, {QStringLiteral("gRunde3"), QStringLiteral("0,1,1")}, {QStringLiteral("r2cat"), QStringLiteral("film")}});
    QJsonArray games{first, running, gone, FinishedRig::element(third, QStringLiteral("4"), QStringLiteral("9")),
        game(QStringLiteral("Rosa"), QStringLiteral("?"), QStringLiteral("2")), game(QStringLiteral("Teo"), QStringLiteral("5"), QStringLiteral("5"))};
    QByteArray body = FinishedRig::list(games);
    // Changes each occurrence in the finished body. The pattern has no blank after the colon, so
    // it depends on list() writing compact JSON.
    body.replace("\"success\":\"true\"", "\"success\":\"false\"");
    BeeOver *screen = rig.showList(body);
    QVERIFY(screen);
    rig.screenshot(QStringLiteral("finished/list"));
    const QList<BeendeteGameSprite *> rows = rig.rows();
    QCOMPARE(rows.size(), 3);
    // The three faces are equally high, so the slots of all rows line up.
    QCOMPARE(Clip::ownSize(QStringLiteral("lostBtn")).height(), Clip::ownSize(QStringLiteral("wonBtn")).height());
    QCOMPARE(Clip::ownSize(QStringLiteral("drawBtn")).height(), Clip::ownSize(QStringLiteral("wonBtn")).height());
    const QList<int> slots = {0, 3, 5};
    const QStringList clips = {QStringLiteral("wonBtn"), QStringLiteral("lostBtn"), QStringLiteral("drawBtn")};
    const qreal s = rig.s();
    // One gap above the back button and one below it; slot 0 begins here.
    const qreal top = 15 * s + screen->backButton()->height() + 15 * s;
    for (int k = 0; k < 3; ++k) {
        ClipBitmap *picture = rows.at(k)->picture();
        QCOMPARE(picture->clipName(), clips.at(k));
        // Slots count elements, not rows, so skipped elements leave holes. With s = 1, a back
        // button 60 high and rows 100 high, top is 90, element 3 stands at 90 + 3 * 115 = 435 and
        // element 5 at 90 + 5 * 115 = 665. Horizontally each row is centred by its own width.
        QCOMPARE(rows.at(k)->scenePos(), QPointF(rig.W() / 2.0 - picture->width() / 2.0, top + slots.at(k) * (picture->height() + 15 * s)));
    }
    // The row holds the element's record, key for key.
    QCOMPARE(rows.at(1)->record(), third);
    QCOMPARE(rows.at(1)->gameID(), QStringLiteral("77"));
    QCOMPARE(rows.at(0)->gegner(), QStringLiteral("Luis"));
    // No message of any kind.
    QVERIFY(!rig.driver->find(QStringLiteral("niemandGef")));
    QVERIFY(!rig.driver->find(QStringLiteral("errorMsg")));
}

void TestFinishedList::rowsBelowTheScreenAreDrawnOnlyOnceShown()
{
    FinishedRig &rig = *_rig;
    QJsonArray games;
    // Own scores run 0, 1, 2 against 1, so lost, drawn and won rows alternate. The last one, i =
    // 39, has 39 % 3 = 0 and is therefore a lost row with "Puntos: 0", which the comparison below
    // relies on.
    for (int i = 0; i < 40; ++i)
        games.append(game(QStringLiteral("jugador%1").arg(i), QString::number(i % 3), QStringLiteral("1")));
    BeeOver *screen = rig.showList(FinishedRig::list(games));
    QVERIFY(screen);
    // repaint() paints at once, whereas update() would only schedule it and isDrawn() could be
    // read too early.
    rig.view->viewport()->repaint();
    const QList<BeendeteGameSprite *> rows = rig.rows();
    QCOMPARE(rows.size(), 40);
    for (BeendeteGameSprite *row : rows) {
        // The top edge decides, so a row cut off by the lower edge of the screen counts as shown
        // and must be drawn.
        const bool onScreen = row->picture()->sceneBoundingRect().top() < rig.H();
        QCOMPARE(row->picture()->isDrawn(), onScreen);
    }
    // Drawn when it is first shown, the same picture as one drawn at once.
    BeendeteGameSprite *last = rows.last();
    QVERIFY(!last->picture()->isDrawn());
    // Moves the content up until the last row ends one row height above the lower edge. With a
    // height of 800, a row bottom at 4700 and rows 100 high, y becomes -4000 and the bottom lands
    // at 700. setY() sets an absolute position, so the sum is right only while the container still
    // stands at 0.
    screen->allSprite()->setY(rig.H() - last->sceneBoundingRect().bottom() - last->picture()->height());
    rig.view->viewport()->repaint();
    QVERIFY(last->picture()->isDrawn());
    const auto picture = [](ClipBitmap *bitmap) {
        QImage image(bitmap->width(), bitmap->height(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. Without the fill, places that the bitmap leaves
        // transparent could differ between the two images.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        bitmap->paint(&painter, nullptr, nullptr);
        return image;
    };
    QCOMPARE(last->picture()->clipName(), QStringLiteral("lostBtn"));
    // The reference is made from the same clip, texts and size, but without any row or scrolling,
    // so a difference can only come from drawing late.
    Clip lost(QStringLiteral("lostBtn"), screen->metrics());
    lost.fitText(QStringLiteral("gegTxt"), QStringLiteral("jugador39"), Qt::black);
    lost.fitText(QStringLiteral("pukteTxt"), QStringLiteral("Puntos: 0"), Qt::white);
    const std::unique_ptr<ClipBitmap> atOnce(lost.snapshot(520, nullptr));
    QCOMPARE(picture(last->picture()), picture(atOnce.get()));
}

void TestFinishedList::theEmptyCaseOffersTheInvitation()
{
    FinishedRig &rig = *_rig;
    rig.setSound(QStringLiteral("true"));
    // Whatever follows element 0 "nein", no row is made.
    QJsonObject none{{QStringLiteral("vorhanden"), QStringLiteral("nein")}};
    // The second element is a complete won match that would make a row in a list of its own; it
    // shows that "nein" in element 0 settles the matter.
    BeeOver *screen = rig.showList(FinishedRig::list({none, game(QStringLiteral("Luis"), QStringLiteral("2"), QStringLiteral("1"))}));
    QVERIFY(screen);
    rig.screenshot(QStringLiteral("finished/empty"));
    QVERIFY(rig.rows().isEmpty());
    ClipBitmap *message = rig.driver->find(QStringLiteral("niemandGef"));
    ClipBitmap *invite = rig.driver->find(QStringLiteral("finvite"));
    QVERIFY(message && invite);
    QCOMPARE(message->texts(), QStringList{QStringLiteral("Sin resultado")});
    QCOMPARE(invite->texts(), QStringList{QStringLiteral("Invitar a amig@s")});
    QCOMPARE(message->width(), rig.scaledWidth(QStringLiteral("niemandGef"), 430));
    QCOMPARE(invite->width(), rig.scaledWidth(QStringLiteral("finvite"), 330));
    QCOMPARE(message->scenePos(), QPointF(rig.W() / 2.0 - message->width() / 2.0, 15 * rig.s() + screen->backButton()->height() + 25 * rig.s()));
    QVERIFY(invite->sceneBoundingRect().top() > message->sceneBoundingRect().bottom());
    // Unlike the exact comparisons above, this leaves just over half a pixel: with a middle of
    // 300, a centre at 300.5 passes and one at 300.6 does not.
    QVERIFY(std::abs(invite->sceneBoundingRect().center().x() - rig.W() / 2.0) < 0.51);
    QVERIFY(screen->controls().scroller());
    const int clicks = rig.clicks();
    QVERIFY(rig.tap(invite));
    QCOMPARE(rig.clicks(), clicks + 1);
    QCOMPARE(rig.test->share()->shares().size(), 1);
    // The invitation closes with the player's own name and a full stop; the wording before it is
    // left open.
    QVERIFY(rig.test->share()->shares().at(0).text.endsWith(AppRig::own() + QStringLiteral(".")));
    QCOMPARE(rig.current(), screen);
}

void TestFinishedList::repliesThatMatchNothingLeaveTheButtons_data()
{
    QTest::addColumn<QByteArray>("body");
    // The text contains the expected name but is no JSON, so finding "openGames" somewhere in the
    // body must not be enough.
    QTest::newRow("not json") << QByteArray("<html>openGames</html>");
    // Holds a proper match under another request name, so the name has to be checked before the
    // elements are used.
    QTest::newRow("another array") << AppRig::reply(QStringLiteral("getgame"), {game(QStringLiteral("Luis"), QStringLiteral("2"), QStringLiteral("1"))});
    QTest::newRow("an empty array") << AppRig::reply(QStringLiteral("openGames"), {});
    // The status counts for "nein": with "false" neither message nor invitation appears. For
    // listed matches it does not, as rowsKeepTheSlotOfTheirElement() shows.
    QTest::newRow("nein with success false") << AppRig::reply(QStringLiteral("openGames"),
        {QJsonObject{{QStringLiteral("success"), QStringLiteral("false")}, {QStringLiteral("request"), QStringLiteral("openGames")}, {QStringLiteral("vorhanden"), QStringLiteral("nein")}}});
    QTest::newRow("elements that are not objects") << AppRig::reply(QStringLiteral("openGames"), {QStringLiteral("ja"), 3, QJsonArray{}});
}

void TestFinishedList::repliesThatMatchNothingLeaveTheButtons()
{
    QFETCH(QByteArray, body);
    FinishedRig &rig = *_rig;
    BeeOver *screen = rig.showList(body);
    QVERIFY(screen);
    QVERIFY(!rig.driver->shows(QStringLiteral("LoadingReq")));
    QVERIFY(rig.rows().isEmpty());
    // Exactly the back and info buttons remain. The count also rules out an error message, the
    // empty message and the invitation without naming them.
    QCOMPARE(rig.driver->shownClips().size(), 2);
    QVERIFY(rig.driver->find(QStringLiteral("infoMC")));
    QVERIFY(screen->controls().scroller());
    QVERIFY(rig.tap(QStringLiteral("backToMenuMC")));
    QVERIFY(rig.currentAs<menu>());
}

void TestFinishedList::theInfoPanelExplainsTheDailyCleanUp_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("listed") << FinishedRig::list({game(QStringLiteral("Luis"), QStringLiteral("2"), QStringLiteral("1"))});
    QTest::newRow("empty") << FinishedRig::list({QJsonObject{{QStringLiteral("vorhanden"), QStringLiteral("nein")}}});
}

void TestFinishedList::theInfoPanelExplainsTheDailyCleanUp()
{
    QFETCH(QByteArray, body);
    FinishedRig &rig = *_rig;
    rig.setSound(QStringLiteral("true"));
    BeeOver *screen = rig.showList(body);
    QVERIFY(screen);
    // Kept to prove at the end that closing the panel restores the same clips in the same order.
    const QStringList before = rig.driver->shownClips();
    const int clicks = rig.clicks();
    QVERIFY(rig.tap(QStringLiteral("infoMC")));
    QCOMPARE(rig.clicks(), clicks + 1);
    QCOMPARE(rig.panels(), 1);
    ClipBitmap *panel = rig.driver->find(QStringLiteral("infoCron"));
    QVERIFY(panel);
    QCOMPARE(panel->texts(), QStringList{infoText});
    QCOMPARE(panel->width(), rig.scaledWidth(QStringLiteral("infoCron"), 680));
    // Read straight after the tap, while the panel is still above the screen; once settle() has
    // run it stands in the middle.
    QVERIFY(panel->scenePos().y() < 0);
    rig.settle(1300);
    QCOMPARE(panel->scenePos(), QPointF(rig.W() / 2.0 - panel->width() / 2.0, rig.H() / 2.0 - panel->height() / 2.0));
    // currentDataTag() returns a const char *, so one side has to be a QByteArray for the contents
    // to be compared and not the addresses.
    if (QTest::currentDataTag() == QByteArray("listed"))
        rig.screenshot(QStringLiteral("finished/info panel"));
    // The panel takes the rows' taps; its ExitButton closes it and changes nothing else.
    if (!rig.rows().isEmpty())
        QVERIFY(rig.tap(rig.rows().at(0)->picture()));
    QCOMPARE(rig.current(), screen);
    QVERIFY(rig.tap(QStringLiteral("exitBtn")));
    // One click for opening and one for closing. The tap on the row in between must add none, or
    // the count would be three.
    QCOMPARE(rig.clicks(), clicks + 2);
    QCOMPARE(rig.panels(), 0);
    QCOMPARE(rig.driver->shownClips(), before);
    QCOMPARE(rig.server.requestCount(FinishedRig::listScript()), 1);
}

void TestFinishedList::aTapOnARowOpensItsBoard()
{
    FinishedRig &rig = *_rig;
    rig.setSound(QStringLiteral("true"));
    const FinishedGameRecord record = FinishedRig::record({{QStringLiteral("gameId"), QStringLiteral("31")}, {QStringLiteral("mRunde1"), QStringLiteral("1,0,1")},
        {QStringLiteral("gRunde1"), QStringLiteral("1,1,1")}, {QStringLiteral("r1cat"), QStringLiteral("tiere")}, {QStringLiteral("r4cat"), QStringLiteral("mode")}});
    QVERIFY(rig.showList(FinishedRig::list({game(QStringLiteral("Luis"), QStringLiteral("1"), QStringLiteral("0")), FinishedRig::element(record, QStringLiteral("2"), QStringLiteral("3"))})));
    const int clicks = rig.clicks();
    // The second row is tapped, so a board that took the first element's record would fail the
    // comparison below.
    QVERIFY(rig.tap(rig.rows().at(1)->picture()));
    QCOMPARE(rig.clicks(), clicks + 1);
    auto *board = rig.currentAs<GameFinishedOverview>();
    QVERIFY(board);
    QCOMPARE(board->record(), record);
    // Back on the board builds a new list, which asks again.
    rig.pressBack();
    QVERIFY(rig.currentAs<BeeOver>());
    // The numbers are totals since the rig was opened: the first list's request is one, the new
    // list's the second. The server gives the same answer again, hence two rows once more.
    QVERIFY(rig.server.waitForRequests(FinishedRig::listScript(), 2));
    QVERIFY(rig.waitForReply(FinishedRig::listScript(), 2));
    rig.settle(300);
    QCOMPARE(rig.rows().size(), 2);
}

void TestFinishedList::aConnectionErrorLeavesTheButtonsAndSendsNothingAgain()
{
    FinishedRig &rig = *_rig;
    rig.server.reply(FinishedRig::listScript(), Answer::drop());
    auto *screen = rig.show<BeeOver>();
    QVERIFY(rig.waitForReply(FinishedRig::listScript()));
    rig.settle(1500);
    QVERIFY(!rig.driver->shows(QStringLiteral("LoadingReq")));
    QVERIFY(rig.driver->shows(QStringLiteral("SendenError")));
    const int sent = rig.server.requestCount(FinishedRig::listScript());
    QCOMPARE(sent, 1);
    // The InfoPanel is not reachable under the error; the back key is.
    QVERIFY(rig.tap(QStringLiteral("exitBtn")));
    QCOMPARE(rig.panels(), 0);
    QCOMPARE(rig.current(), screen);
    // Sorted because only the set of remaining clips matters here, not the order in which they are
    // found.
    QStringList shown = rig.driver->shownClips();
    shown.sort();
    QCOMPARE(shown, QStringList({QStringLiteral("backToMenuMC"), QStringLiteral("infoMC")}));
    // Gives a repeated request time to show up before the count is compared again.
    rig.settle(500);
    QCOMPARE(rig.server.requestCount(FinishedRig::listScript()), sent);
    // The info button works once the error is closed. The exitBtn tapped next belongs to the
    // InfoPanel, no longer to the error message.
    QVERIFY(rig.tap(QStringLiteral("infoMC")));
    QVERIFY(rig.driver->find(QStringLiteral("infoCron")));
    QVERIFY(rig.tap(QStringLiteral("exitBtn")));
    QVERIFY(rig.tap(QStringLiteral("backToMenuMC")));
    QVERIFY(rig.currentAs<menu>());
}

void TestFinishedList::backLeadsToTheMenuFromEveryState_data()
{
    QTest::addColumn<QString>("state");
    // The text serves both as the row's name and as the value that the test branches on, so a new
    // state needs a matching branch there.
    for (const char *state : {"loading", "connection error", "listed", "empty", "info panel"})
        QTest::newRow(state) << QString::fromLatin1(state);
}

void TestFinishedList::backLeadsToTheMenuFromEveryState()
{
    QFETCH(QString, state);
    FinishedRig &rig = *_rig;
    rig.setSound(QStringLiteral("true"));
    const QString script = FinishedRig::listScript();
    // "listed" and "info panel" share the last branch; they part only after the reply, when the
    // panel is opened.
    if (state == QLatin1String("loading"))
        rig.server.reply(script, Answer::hang());
    else if (state == QLatin1String("connection error"))
        rig.server.reply(script, Answer::drop());
    else if (state == QLatin1String("empty"))
        rig.server.reply(script, FinishedRig::list({QJsonObject{{QStringLiteral("vorhanden"), QStringLiteral("nein")}}}));
    else
        rig.server.reply(script, FinishedRig::list({game(QStringLiteral("Luis"), QStringLiteral("2"), QStringLiteral("1"))}));
    rig.show<BeeOver>();
    // A hanging answer is not completed, so this state can wait only for the request to arrive.
    if (state == QLatin1String("loading"))
        QVERIFY(rig.server.waitForRequest(script));
    else
        QVERIFY(rig.waitForReply(script));
    rig.settle(1500);
    if (state == QLatin1String("info panel"))
        QVERIFY(rig.tap(QStringLiteral("infoMC")));
    // Read after the panel was opened, so that its click is not counted. A single back press has
    // to reach the menu from there too, not merely close the panel.
    const int clicks = rig.clicks();
    rig.pressBack();
    QVERIFY(rig.currentAs<menu>());
    QCOMPARE(rig.clicks(), clicks + 1);
}

void TestFinishedList::aLateReplyAfterLeavingChangesNothing()
{
    FinishedRig &rig = *_rig;
    // The reply is delayed so that back can be pressed between the arrival of the request and its
    // answer.
    rig.server.reply(FinishedRig::listScript(), Answer::json(FinishedRig::list({game(QStringLiteral("Luis"), QStringLiteral("2"), QStringLiteral("1"))}), 300));
    rig.show<BeeOver>();
    QVERIFY(rig.server.waitForRequest(FinishedRig::listScript()));
    rig.pressBack();
    auto *shownMenu = rig.currentAs<menu>();
    QVERIFY(shownMenu);
    // Without waiting for the reply here, the test could end before it arrives and would prove
    // nothing.
    QVERIFY(rig.waitForReply(FinishedRig::listScript()));
    rig.settle(1000);
    // Compares the object itself, so a second menu built by the late reply would fail too.
    QCOMPARE(rig.current(), shownMenu);
    QVERIFY(rig.rows().isEmpty());
    QVERIFY(!rig.driver->find(QStringLiteral("wonBtn")));
    QCOMPARE(rig.panels(), 0);
}

// Sets up the application object that the rig's view needs. The .moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFinishedList)
#include "tst_finishedlist.moc"
