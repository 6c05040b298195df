/*
 * Puts kit screens on a test rig and works them as a player would, then compares what is on the
 * stage, what was played and what the screens counted. A test opens its own rig, acts through the
 * rig's driver, scripts replies on its server and moves its clock by hand; list drags and server
 * replies run in real time instead and are waited for. Screens are handed over as unique_ptr while
 * a raw pointer or QPointer stays behind to watch them. A left screen outlives the switch itself,
 * so it is checked as gone only after settle() or a further advance of the clock.
 */
#include "KitRig.h"

#include "kit/ClipBitmap.h"
#include "kit/ListScroller.h"
#include "kit/NativeTextInput.h"
#include "kit/ServerRequest.h"

#include <QEasingCurve>
#include <QGraphicsRectItem>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

// A screen's life on the stage: its build, the switch to the next screen, the back key, the
// native inputs, the list scroller and the account screens' fly-out.
class TestNavigation final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aScreenBuildsOnceWhenPlacedOnTheStage();
    // Qt Test calls a slot ending in _data before the test of the same name and then runs that
    // test once for each row it adds. The two names must match to the letter, or QFETCH finds no
    // data.
    void theSwitchLeavesOneScreenOnTheStage_data();
    void theSwitchLeavesOneScreenOnTheStage();
    void lateEventsOfALeftScreenChangeNothing_data();
    void lateEventsOfALeftScreenChangeNothing();

    void theBackKeyRunsTheScreensHandlerOnce_data();
    void theBackKeyRunsTheScreensHandlerOnce();
    void aScreenWithoutBackKeyLeavesTheKeyAlone_data();
    void aScreenWithoutBackKeyLeavesTheKeyAlone();
    void aLeftScreensBackHandlerNoLongerRuns();

    void inputsLieOverTheirRows();
    void inputsTakeFifteenCharacters_data();
    void inputsTakeFifteenCharacters();
    void thePasswordShowsNoTypedCharacter();
    void theReturnKeyIsLabelledAndActs_data();
    void theReturnKeyIsLabelledAndActs();
    void inputsHideUnderEveryOverlay_data();
    void inputsHideUnderEveryOverlay();
    void aReplyUnderAnotherOverlayKeepsTheInputsHidden();
    void anInputOnAPanelShowsAgainWhenAMessageOverItCloses();
    void inputsGoWithTheirScreen();
    void theBackButtonFliesInAndAnswersAtOnce();

    void theSpacerLeavesRoomUnderTheLastRow();
    void aDragMovesTheListWithinItsRange();
    void aShortTouchOnARowIsATap_data();
    void aShortTouchOnARowIsATap();
    void aDragStartingOnARowIsNoTap();

    void flyOutSendsTheControlsLeftThenSwitches();
    void aFlyOutOfALeftScreenDoesNothing();
};

namespace {

// Sees a key press that reaches the view's own widgets, i.e. one no app-wide listener stopped.
class KeyWitness final : public QObject
{
public:
    // Keys in the order they arrived. One witness may sit on several widgets, so a single press
    // can be recorded more than once; tests therefore look for a key in the list or at its first
    // entry, and compare the whole list only when it must be empty.
    QList<int> keys;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Filters on the application run before filters on a widget, so a press swallowed there
        // leaves no trace here. That is what makes an empty list proof that the key was stopped
        // early.
        if (event->type() == QEvent::KeyPress)
            keys.append(static_cast<QKeyEvent *>(event)->key());
        // The base filter returns false, so the witness only watches and the widget still handles
        // the key. Returning true would swallow the very keys the tests expect to pass.
        return QObject::eventFilter(watched, event);
    }
};

// A finger moving over the list as on the device, a frame apart: the scroller moves its
// content on its own frames, so a drag delivered all at once would not move it at all.
bool paceDrag(const KitRig &rig, const QPointF &from, const QPointF &to, int steps = 12)
{
    // Mouse events go to the viewport, not the view, because the viewport is the widget that
    // receives them in a QGraphicsView. Both ends arrive in scene coordinates and are converted
    // first.
    QWidget *viewport = rig.view->viewport();
    const QPoint start = rig.driver->viewportPoint(from);
    const QPoint end = rig.driver->viewportPoint(to);
    // A drag with an end outside the visible area is refused before anything is pressed, so the
    // caller's QVERIFY fails at once instead of a later check failing for an unclear reason.
    if (!viewport->rect().contains(start) || !viewport->rect().contains(end))
        return false;
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    // Each point is reckoned from the start, not from the previous point, so rounding to whole
    // pixels does not add up. From y 800 to 500 in 12 steps the finger moves 25 at a time: 775,
    // 750 and so on, with the last step exactly on 500, where the release follows.
    for (int step = 1; step <= steps; ++step) {
        QTest::qWait(16);
        QTest::mouseMove(viewport, rig.driver->viewportPoint(from + (to - from) * (qreal(step) / steps)));
    }
    // One more frame passes between the last move and the release, so the scroller can take in the
    // end position while the finger is still down. With the default 12 steps a drag lasts at least
    // 13 waits of 16 ms, about 208 ms.
    QTest::qWait(16);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, end);
    return true;
}

// Lets one test body cover both keys: a row's flag picks the back key or escape, and the
// expectations stay the same for either.
void press(const ScreenDriver &driver, bool back)
{
    if (back)
        driver.pressBack();
    else
        driver.pressEscape();
}

}

// Follows the counters of a screen made by hand: zero while it is off the stage, one once it is
// shown, and still one after events and half a second of clock time. A second build would double
// its controls and inputs.
void TestNavigation::aScreenBuildsOnceWhenPlacedOnTheStage()
{
    KitRig rig;
    QVERIFY(rig.open());
    auto *next = new KitScreen;
    // The stage takes the screen from here on, so the test does not delete it. The guard shows at
    // the end that the raw pointer still names a living screen.
    QPointer<KitScreen> guard(next);
    // Built off the stage it waits.
    QCOMPARE(next->inits(), 0);
    QCOMPARE(next->builds(), 0);
    QVERIFY(!next->isBuilt());

    rig.stage()->showScreen(next);
    QCOMPARE(next->inits(), 1);
    QCOMPARE(next->builds(), 1);
    QVERIFY(next->isBuilt());
    // The sizes the other tests reckon with: at s = 0.5 a distance written as 15 * m.s is 7.5 on
    // the stage and 50 * m.s is 25.
    QCOMPARE(next->metrics().W, 540);
    QCOMPARE(next->metrics().H, 960);
    QCOMPARE(next->metrics().s, 0.5);
    QVERIFY(next->saveButton());
    rig.settle();
    rig.clock.advance(500);
    QCOMPARE(next->inits(), 1);
    QCOMPARE(next->builds(), 1);
    QCOMPARE(rig.stage()->currentScreen(), next);
    QVERIFY(guard);
}

// The rows tell apart two independent things: whether the switch plays a click, and whether it is
// called from inside a tap of the screen being left. The latter matters for lifetime, since the
// handler's own screen must survive until the handler returns.
void TestNavigation::theSwitchLeavesOneScreenOnTheStage_data()
{
    QTest::addColumn<bool>("withClick");
    QTest::addColumn<bool>("fromATap");
    QTest::newRow("tap") << true << true;
    QTest::newRow("back control, called") << true << false;
    QTest::newRow("after a reply") << false << false;
}

void TestNavigation::theSwitchLeavesOneScreenOnTheStage()
{
    QFETCH(bool, withClick);
    QFETCH(bool, fromATap);
    KitRig rig;
    QVERIFY(rig.open());
    // QPointers turn null when their object is deleted, so the same variables can show first that
    // the screen and its parts still exist and later that they are gone.
    QPointer<KitScreen> left = rig.screen();
    QPointer<NativeTextInput> leftInput = left->nameInput();
    QPointer<ClipBitmap> leftButton = left->saveButton();
    // One click sound is live per screen here. The same count is expected after the switch, when
    // two screens are in memory, which shows that the left one gave up its sound before it was
    // deleted.
    QCOMPARE(rig.sounds().liveCount(QStringLiteral("click")), 1);
    auto *next = new KitScreen;
    if (fromATap) {
        // Left inside the handler of its own control's tap.
        left->setOnLogin([&left, next, withClick] { left->screenSwitch(std::unique_ptr<Screen>(next), withClick); });
        QVERIFY(rig.driver->tap(left->loginButton()));
        QCOMPARE(left->loginTaps(), 1);
    } else {
        left->screenSwitch(std::unique_ptr<Screen>(next), withClick);
    }

    QCOMPARE(rig.clicks(), withClick ? 1 : 0);
    QCOMPARE(next->builds(), 1);
    // The left screen must still exist here although the switch is complete: it is marked as left,
    // hidden and no longer a child of the stage's component. Deleting it inside the switch would
    // pull it from under a tap handler that is still running.
    QVERIFY(left);
    QVERIFY(left->isLeft());
    QVERIFY(!left->isVisible());
    QCOMPARE(rig.stage()->currentScreen(), next);
    QCOMPARE(rig.view->uiComp()->childItems(), QList<QGraphicsItem *>{next});
    // Its click and inputs are released at once; the screen itself only once the handler is over.
    QCOMPARE(rig.sounds().liveCount(QStringLiteral("click")), 1);
    QVERIFY(leftInput && !leftInput->isVisible());
    // A second switch of the left screen changes nothing.
    auto *stray = new KitScreen;
    QPointer<KitScreen> strayGuard(stray);
    left->screenSwitch(std::unique_ptr<Screen>(stray), true);
    // The refused screen is destroyed together with the unique_ptr that carried it, without
    // waiting for settle(). A caller must therefore not touch its raw pointer after a switch on a
    // screen that is already left.
    QVERIFY(!strayGuard);
    QCOMPARE(rig.stage()->currentScreen(), next);
    QCOMPARE(rig.clicks(), withClick ? 1 : 0);

    rig.settle();
    QVERIFY(!left);
    QVERIFY(!leftInput);
    QVERIFY(!leftButton);
    // Two inputs, name and password, belong to the new screen. Four would mean that those of the
    // left screen were still lying on the viewport.
    QCOMPARE(rig.view->viewport()->findChildren<NativeTextInput *>().size(), 2);
    QVERIFY(rig.driver->tap(next->saveButton()));
    QCOMPARE(next->saveTaps(), 1);
    QCOMPARE(rig.driver->findAll(QStringLiteral("saveUser")).size(), 1);
}

// Crosses the two outcomes of a request with the two states a left screen can be in: still in
// memory, or deleted. Each state needs its own guard, since a flag on the screen cannot be asked
// once the screen is gone.
void TestNavigation::lateEventsOfALeftScreenChangeNothing_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("deletedFirst");
    QTest::newRow("reply, screen not yet deleted") << QStringLiteral("reply") << false;
    QTest::newRow("failure, screen not yet deleted") << QStringLiteral("failure") << false;
    QTest::newRow("reply after the screen is gone") << QStringLiteral("reply") << true;
    QTest::newRow("failure after the screen is gone") << QStringLiteral("failure") << true;
}

void TestNavigation::lateEventsOfALeftScreenChangeNothing()
{
    QFETCH(QString, event);
    QFETCH(bool, deletedFirst);
    KitRig rig;
    QVERIFY(rig.open());
    const QString script = QStringLiteral("getGames.php");
    const QByteArray body = QByteArrayLiteral("{\"partidas\":[{\"status\":\"ok\"}]}");
    // The screen is left while the request is under way.
    if (!deletedFirst)
        rig.server.reply(script, Answer::hang());
    else if (event == QLatin1String("reply"))
        rig.server.reply(script, Answer::json(body, 200));
    else
        rig.server.reply(script, Answer::drop(100));
    QPointer<KitScreen> left = rig.screen();
    int replies = 0;
    int errorsDismissed = 0;
    Screen::SendOptions options;
    options.onErrorDismissed = [&errorsDismissed] { ++errorsDismissed; };
    ServerRequest *request = left->requests().gameRequest(script);
    // The spies listen to the request itself, not through the screen. They can therefore tell that
    // the request ended even when the screen's own callbacks are expected to stay silent.
    QSignalSpy completed(request, &ServerRequest::completed);
    QSignalSpy failed(request, &ServerRequest::failed);
    left->requests().send(request, [&replies](const QByteArray &) { ++replies; }, options);
    QVERIFY(rig.driver->find(QStringLiteral("LoadingReq")));
    // Waits until the server has seen the request. Leaving earlier could test a request that was
    // never sent.
    QVERIFY(rig.server.waitForRequest(script));

    auto *next = new KitScreen;
    left->setOnBack([&left, next] { left->screenSwitch(std::unique_ptr<Screen>(next), true); });
    rig.driver->pressBack();
    QCOMPARE(rig.stage()->currentScreen(), next);
    if (deletedFirst) {
        rig.settle();
        QVERIFY(!left);
        // Proves that an outcome did arrive after the deletion, so the zero counts below mean that
        // it was ignored and not merely that it had not come yet. It also requires the request to
        // outlive its screen.
        QTRY_COMPARE(completed.count() + failed.count(), 1);
    } else {
        QVERIFY(left);
        if (event == QLatin1String("reply"))
            Q_EMIT request->completed(body);
        else
            Q_EMIT request->failed();
    }
    // Gives an overlay or animation set off by the late event time to appear, so that the checks
    // below would catch it. Without the wait a delayed error panel could slip past them.
    rig.clock.advance(1500);
    rig.settle();

    QCOMPARE(replies, 0);
    QCOMPARE(errorsDismissed, 0);
    QCOMPARE(rig.stage()->currentScreen(), next);
    QVERIFY(!next->overlays().hasOverlay());
    QVERIFY(KitRig::panels(next).isEmpty());
    // None of these may be found on the stage: the loading overlay, the error panel or an exit
    // button left behind would lie over the new screen.
    for (const QString &name : {QStringLiteral("LoadingReq"), QStringLiteral("SendenError"), QStringLiteral("exitBtn")})
        QVERIFY2(!rig.driver->find(name), qPrintable(name));
    QVERIFY(next->nameInput()->isVisible());
    QVERIFY(rig.driver->tap(next->saveButton()));
    QCOMPARE(next->saveTaps(), 1);
    QVERIFY(!left);
}

// Builds 12 rows from two keys and six situations, named such as "escape, info". An overlay name
// used here must match a branch of the test, because an unknown one would open nothing and the
// test would run as "none".
void TestNavigation::theBackKeyRunsTheScreensHandlerOnce_data()
{
    QTest::addColumn<bool>("back");
    QTest::addColumn<QString>("overlay");
    for (const bool back : {true, false}) {
        const char *key = back ? "back" : "escape";
        for (const char *overlay : {"none", "loading", "message", "connection error", "info", "focused input"})
            QTest::addRow("%s, %s", key, overlay) << back << QString::fromLatin1(overlay);
    }
}

void TestNavigation::theBackKeyRunsTheScreensHandlerOnce()
{
    QFETCH(bool, back);
    QFETCH(QString, overlay);
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    if (overlay == QLatin1String("loading"))
        screen->overlays().showLoading();
    else if (overlay == QLatin1String("message"))
        screen->overlays().showMessage(QStringLiteral("errorMsg"), QStringLiteral("errorMsgTxt"), QStringLiteral("Error"));
    else if (overlay == QLatin1String("connection error"))
        screen->overlays().showConnectionError(1.3);
    else if (overlay == QLatin1String("info"))
        screen->overlays().showInfo(QStringLiteral("Ayuda"));
    else if (overlay == QLatin1String("focused input"))
        screen->nameInput()->setFocus();
    rig.clock.advance(100);
    // Only the focused row may have focus in the input; it is checked first because a focused
    // input is the place where a line edit could take the key before the screen does.
    QCOMPARE(screen->nameInput()->hasFocus(), overlay == QLatin1String("focused input"));
    // Drops the plays of opening overlays, so that the single click counted at the end comes from
    // the switch alone.
    rig.sounds().clearPlays();
    KeyWitness witness;
    // The input is watched as well as the view and its viewport, since a key goes first to the
    // widget with focus.
    for (QWidget *widget : {static_cast<QWidget *>(rig.view.get()), rig.view->viewport(), static_cast<QWidget *>(screen->nameInput())})
        widget->installEventFilter(&witness);

    press(*rig.driver, back);
    QCOMPARE(screen->backPresses(), 1);
    // Stopped where it was heard: neither the input nor the view saw it.
    QCOMPARE(witness.keys, QList<int>());
    // Other keys pass.
    QTest::keyClick(screen->nameInput()->hasFocus() ? static_cast<QWidget *>(screen->nameInput()) : rig.view.get(), Qt::Key_A);
    QCOMPARE(screen->backPresses(), 1);
    QVERIFY(!witness.keys.isEmpty());
    QCOMPARE(witness.keys.constFirst(), int(Qt::Key_A));

    // The handler's switch goes, overlay and all, and plays its click.
    auto *next = new KitScreen(KitScreen::Options{false, 0});
    // The new handler replaces what the key does, not the counting: the second press still raises
    // the screen's counter, to 2, before the screen is left.
    screen->setOnBack([screen, next] { screen->screenSwitch(std::unique_ptr<Screen>(next), true); });
    press(*rig.driver, back);
    QCOMPARE(screen->backPresses(), 2);
    QCOMPARE(rig.stage()->currentScreen(), next);
    QCOMPARE(rig.clicks(), 1);
    rig.settle();
    QVERIFY(!next->overlays().hasOverlay());
    QVERIFY(KitRig::panels(next).isEmpty());
    QVERIFY(!rig.driver->find(QStringLiteral("exitBtn")));
}

void TestNavigation::aScreenWithoutBackKeyLeavesTheKeyAlone_data()
{
    QTest::addColumn<bool>("back");
    QTest::newRow("back") << true;
    QTest::newRow("escape") << false;
}

// The counterpart of the test above: with backKey off, the same press must travel on to the view,
// and neither the screen nor its loading overlay may react.
void TestNavigation::aScreenWithoutBackKeyLeavesTheKeyAlone()
{
    QFETCH(bool, back);
    KitRig rig;
    KitRig::Setup setup;
    setup.screen.backKey = false;
    QVERIFY(rig.open(setup));
    KitScreen *screen = rig.screen();
    screen->overlays().showLoading();
    KeyWitness witness;
    rig.view->installEventFilter(&witness);
    rig.view->viewport()->installEventFilter(&witness);
    press(*rig.driver, back);
    QCOMPARE(screen->backPresses(), 0);
    // Looks for the key anywhere in the list, because view and viewport share one witness and may
    // both record the same press.
    QVERIFY(witness.keys.contains(back ? int(Qt::Key_Back) : int(Qt::Key_Escape)));
    QCOMPARE(rig.stage()->currentScreen(), screen);
    QVERIFY(!screen->isLeft());
    QVERIFY(rig.driver->find(QStringLiteral("LoadingReq")));
    QCOMPARE(rig.clicks(), 0);
}

// Passes the key through three screens in turn: one that handles it, one that does not, and one
// that does again. Exactly the screen on the stage may count a press, however many others are
// still in memory.
void TestNavigation::aLeftScreensBackHandlerNoLongerRuns()
{
    KitRig rig;
    QVERIFY(rig.open());
    QPointer<KitScreen> first = rig.screen();
    auto *second = new KitScreen(KitScreen::Options{false, 0});
    first->setOnBack([&first, second] { first->screenSwitch(std::unique_ptr<Screen>(second), true); });
    rig.driver->pressBack();
    QCOMPARE(first->backPresses(), 1);
    QCOMPARE(rig.stage()->currentScreen(), second);
    // Still in memory, the left screen hears no more keys.
    QVERIFY(first);
    // Two more presses with the left screen still alive. If it kept listening, its handler would
    // run again and ask for a second switch with a screen already handed over.
    rig.driver->pressBack();
    rig.driver->pressEscape();
    QCOMPARE(first->backPresses(), 1);
    rig.settle();
    QVERIFY(!first);

    // A screen with a back key placed later hears it again, alone.
    auto *third = new KitScreen;
    second->screenSwitch(std::unique_ptr<Screen>(third), false);
    rig.driver->pressEscape();
    QCOMPARE(third->backPresses(), 1);
    QCOMPARE(second->backPresses(), 0);
}

void TestNavigation::inputsLieOverTheirRows()
{
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    // The rows are measured in 620ths of the stage width, so at a width of 540 one unit is about
    // 0.871.
    const qreal unit = rig.metrics().W / 620.0;
    for (const auto &[row, input] : {std::pair{screen->nameRow(), screen->nameInput()}, std::pair{screen->passwordRow(), screen->passwordInput()}}) {
        QCOMPARE(input->parentWidget(), rig.view->viewport());
        // With that unit an input starts about 222.1 right of its row's left edge and 18.3 below
        // its top, and measures about 193.4 by 34.8. toAlignedRect() then takes the smallest
        // whole-pixel rectangle around it, so rounding never cuts the input short.
        QCOMPARE(input->geometry(), QRectF(row->x() + 255 * unit, row->y() + 21 * unit, 222 * unit, 40 * unit).toAlignedRect());
        // 35 units are about 30.5 and round to a font of 30 pixels.
        QCOMPARE(input->font().pixelSize(), qRound(35 * unit));
        QVERIFY(input->isVisible());
        QVERIFY(!input->isReadOnly());
        QCOMPARE(input->text(), QString());
        QCOMPARE(input->maxLength(), 15);
        QVERIFY(input->inputMethodHints().testFlag(Qt::ImhNoPredictiveText));
    }
    QCOMPARE(screen->overlays().textInputs().size(), 2);
}

// Covers the lengths around the limit: below it, exactly at it, one over and five over. In the
// long rows the first 15 characters are kept and the rest are dropped, so "abcdefghij0123456789"
// ends as "abcdefghij01234".
void TestNavigation::inputsTakeFifteenCharacters_data()
{
    QTest::addColumn<bool>("masked");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("name, 16 letters") << false << QStringLiteral("abcdefghijklmnop") << QStringLiteral("abcdefghijklmno");
    QTest::newRow("name, exactly 15") << false << QStringLiteral("Jugador12345678") << QStringLiteral("Jugador12345678");
    QTest::newRow("name, short") << false << QStringLiteral("Ana") << QStringLiteral("Ana");
    QTest::newRow("password, 16 characters") << true << QStringLiteral("clave0123456789X") << QStringLiteral("clave0123456789");
    QTest::newRow("password, 20 characters") << true << QStringLiteral("abcdefghij0123456789") << QStringLiteral("abcdefghij01234");
}

void TestNavigation::inputsTakeFifteenCharacters()
{
    QFETCH(bool, masked);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    KitRig rig;
    QVERIFY(rig.open());
    NativeTextInput *input = masked ? rig.screen()->passwordInput() : rig.screen()->nameInput();
    input->setFocus();
    QTest::keyClicks(input, typed);
    QCOMPARE(input->text(), kept);
    // Typing on at the limit changes nothing.
    QTest::keyClicks(input, QStringLiteral("zz"));
    // At 15 characters the extra letters are lost; "Ana" has room and becomes "Anazz". The short
    // row shows that it is the limit that stops the typing and not a dead input.
    QCOMPARE(input->text(), kept.size() == 15 ? kept : kept + QStringLiteral("zz"));
    QCOMPARE(rig.clicks(), 0);
}

// The enum values travel through the table as int and are cast back in the test.
void TestNavigation::theReturnKeyIsLabelledAndActs_data()
{
    QTest::addColumn<int>("returnKey");
    QTest::addColumn<int>("label");
    QTest::addColumn<bool>("acts");
    QTest::newRow("account rows") << int(NativeTextInput::ReturnKey::Default) << int(Qt::EnterKeyDefault) << false;
    QTest::newRow("search") << int(NativeTextInput::ReturnKey::Search) << int(Qt::EnterKeySearch) << true;
    QTest::newRow("done") << int(NativeTextInput::ReturnKey::Done) << int(Qt::EnterKeyDone) << true;
}

void TestNavigation::theReturnKeyIsLabelledAndActs()
{
    QFETCH(int, returnKey);
    QFETCH(int, label);
    QFETCH(bool, acts);
    KitRig rig;
    QVERIFY(rig.open());
    NativeTextInput::Options options;
    options.returnKey = NativeTextInput::ReturnKey(returnKey);
    // This input stands apart from the screen's own, so its options can be chosen freely. It is a
    // local whose parent is the viewport, and must be declared after the rig: it is then destroyed
    // first, whereas a parent dying before it would try to delete an object on the stack.
    NativeTextInput input(rig.view->viewport(), QRectF(20, 20, 300, 40), 20, options);
    QCOMPARE(input.inputMethodQuery(Qt::ImEnterKeyType).toInt(), label);
    int actions = 0;
    connect(&input, &NativeTextInput::actionKeyReleased, this, [&actions] { ++actions; });
    input.setFocus();
    QTest::keyClicks(&input, QStringLiteral("ana"));
    QTest::keyClick(&input, Qt::Key_Return);
    // Return and Enter are two different keys in Qt. Both count, giving 2 actions where the key
    // acts, and neither may add to the text or clear it.
    QTest::keyClick(&input, Qt::Key_Enter);
    QCOMPARE(actions, acts ? 2 : 0);
    QCOMPARE(input.text(), QStringLiteral("ana"));
}

void TestNavigation::thePasswordShowsNoTypedCharacter()
{
    KitRig rig;
    QVERIFY(rig.open());
    NativeTextInput *password = rig.screen()->passwordInput();
    NativeTextInput *name = rig.screen()->nameInput();
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QCOMPARE(name->echoMode(), QLineEdit::Normal);
    const QString typed = QStringLiteral("geheim7");
    password->setFocus();
    QTest::keyClicks(password, typed);
    QCOMPARE(password->text(), typed);
    const QString shown = password->displayText();
    // The mask must keep the length, here 7, so an empty display would not pass as hidden. The
    // loop below then looks for every typed character in what is shown.
    QCOMPARE(shown.size(), typed.size());
    for (const QChar character : typed)
        QVERIFY2(!shown.contains(character), qPrintable(shown));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("pepe"));
    QCOMPARE(name->displayText(), QStringLiteral("pepe"));
}

void TestNavigation::inputsHideUnderEveryOverlay_data()
{
    QTest::addColumn<QString>("overlay");
    for (const char *overlay : {"loading", "connection error", "message", "notice", "info"})
        QTest::newRow(overlay) << QString::fromLatin1(overlay);
}

// Fills both inputs, covers them with one kind of overlay, closes it the way a player would and
// checks that text and typing survived. The text must be unchanged because the inputs are hidden
// and shown again, not made anew.
void TestNavigation::inputsHideUnderEveryOverlay()
{
    QFETCH(QString, overlay);
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    screen->nameInput()->setFocus();
    QTest::keyClicks(screen->nameInput(), QStringLiteral("marta"));
    screen->passwordInput()->setFocus();
    QTest::keyClicks(screen->passwordInput(), QStringLiteral("1234"));
    int replies = 0;
    // Loading is raised by a real request and ends with its reply, so this path has no exit button
    // to tap. The info overlay is opened by a tap on its button, after the clock has run 1100 ms;
    // the others are called directly.
    if (overlay == QLatin1String("loading")) {
        rig.server.reply(QStringLiteral("getGames.php"), Answer::json(QByteArrayLiteral("{}"), 100));
        screen->requests().send(screen->requests().gameRequest(QStringLiteral("getGames.php")), [&replies](const QByteArray &) { ++replies; });
    } else if (overlay == QLatin1String("connection error")) {
        screen->overlays().showConnectionError(1.3);
    } else if (overlay == QLatin1String("message")) {
        screen->overlays().showMessage(QStringLiteral("successMsg"), QStringLiteral("successMsgTxt"), QStringLiteral("Hecho"));
    } else if (overlay == QLatin1String("notice")) {
        screen->overlays().showNotice(QStringLiteral("Borrado"));
    } else {
        ClipBitmap *info = screen->controls().addInfoButton(QStringLiteral("Ayuda"));
        rig.clock.advance(1100);
        QVERIFY(rig.driver->tap(info));
    }
    QVERIFY(screen->overlays().hasOverlay());
    QVERIFY(!screen->nameInput()->isVisible());
    QVERIFY(!screen->passwordInput()->isVisible());

    if (overlay == QLatin1String("loading")) {
        QTRY_COMPARE(replies, 1);
    } else {
        rig.clock.advance(1300);
        QVERIFY(rig.driver->tap(QStringLiteral("exitBtn")));
    }
    rig.settle();
    QVERIFY(!screen->overlays().hasOverlay());
    QVERIFY(screen->nameInput()->isVisible());
    QVERIFY(screen->passwordInput()->isVisible());
    QCOMPARE(screen->nameInput()->text(), QStringLiteral("marta"));
    QCOMPARE(screen->passwordInput()->text(), QStringLiteral("1234"));
    // And they take typing again.
    screen->nameInput()->setFocus();
    QTest::keyClicks(screen->nameInput(), QStringLiteral("z"));
    // The letter lands behind the old text, so the cursor also kept its place while the input was
    // hidden.
    QCOMPARE(screen->nameInput()->text(), QStringLiteral("martaz"));
}

// Two reasons to hide the inputs overlap: a notice and a request. When the reply ends the loading,
// the notice is still open, so the end of one overlay must not show the inputs while another
// remains.
void TestNavigation::aReplyUnderAnotherOverlayKeepsTheInputsHidden()
{
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    rig.server.reply(QStringLiteral("setSettings.php"), Answer::json(QByteArrayLiteral("{}"), 50));
    screen->overlays().showNotice(QStringLiteral("Guardado"));
    int replies = 0;
    screen->requests().send(screen->requests().gameRequest(QStringLiteral("setSettings.php")), [&replies](const QByteArray &) { ++replies; });
    QTRY_COMPARE(replies, 1);
    QVERIFY(screen->overlays().hasOverlay());
    QVERIFY(!screen->nameInput()->isVisible());
    QVERIFY(rig.driver->tap(QStringLiteral("exitBtn")));
    rig.settle();
    QVERIFY(screen->nameInput()->isVisible());
    QVERIFY(screen->passwordInput()->isVisible());
}

void TestNavigation::anInputOnAPanelShowsAgainWhenAMessageOverItCloses()
{
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    // Overlays can lie over each other, and inputs belong to a level: opening the panel hides the
    // screen's inputs but not the panel's own, and a message on top hides those too. Closing the
    // message must bring back just the level beneath it.
    NativeTextInput *onPanel = screen->openPanelWithInput();
    QVERIFY(onPanel->isVisible());
    QVERIFY(!screen->nameInput()->isVisible());
    screen->overlays().showMessage(QStringLiteral("errorMsg"), QStringLiteral("errorMsgTxt"), QStringLiteral("Se ruega introducir sólo números y dígitos"));
    QVERIFY(!onPanel->isVisible());
    QVERIFY(rig.driver->tap(QStringLiteral("exitBtn")));
    rig.settle();
    // Back on the panel: its own input shows, the screen's stay under the panel.
    QVERIFY(onPanel->isVisible());
    QVERIFY(!screen->nameInput()->isVisible());
    QVERIFY(!screen->passwordInput()->isVisible());
    QVERIFY(rig.driver->tap(QStringLiteral("exitBtn")));
    rig.settle();
    QVERIFY(!screen->overlays().hasOverlay());
    QVERIFY(screen->nameInput()->isVisible());
    QVERIFY(onPanel->isVisible());
}

// The button slides from just outside the left edge to (7.5, 7.5) in 1100 ms. The tap comes at 300
// ms, in mid-flight, because a player need not wait for the animation; the remaining 800 ms then
// bring it to rest.
void TestNavigation::theBackButtonFliesInAndAnswersAtOnce()
{
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    const Metrics &m = rig.metrics();
    int backs = 0;
    ClipBitmap *button = screen->controls().addBackButton([&backs] { ++backs; });
    QCOMPARE(button->clipName(), QStringLiteral("backToMenuMC"));
    QCOMPARE(QSize(button->width(), button->height()), rig.bitmapSize(QStringLiteral("backToMenuMC"), 320));
    // An advance by nothing lets the animation take its start position, which lies one button
    // width left of the stage.
    rig.clock.advance(0);
    QCOMPARE(button->pos(), QPointF(-button->width(), 15 * m.s));
    QCOMPARE(KitRig::motion(button)->duration(), 1100);
    rig.clock.advance(300);
    QVERIFY(KitRig::motion(button));
    QVERIFY(rig.driver->tap(button));
    QCOMPARE(backs, 1);
    rig.clock.advance(800);
    QCOMPARE(button->pos(), QPointF(15 * m.s, 15 * m.s));

    // With the last argument false there is no flight: the button stands at its place from the
    // start and carries no animation.
    ClipBitmap *standing = screen->controls().addBackButton([] {}, nullptr, false);
    QCOMPARE(standing->pos(), QPointF(15 * m.s, 15 * m.s));
    QVERIFY(!KitRig::motion(standing));
}

void TestNavigation::inputsGoWithTheirScreen()
{
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    QPointer<NativeTextInput> name = screen->nameInput();
    QPointer<NativeTextInput> password = screen->passwordInput();
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("lola"));
    // The notice is open when the screen is left. Clearing it away on the switch must not show the
    // inputs again, which closing an overlay otherwise does.
    screen->overlays().showNotice(QStringLiteral("Borrado"));
    auto *next = new KitScreen(KitScreen::Options{true, 3});
    screen->screenSwitch(std::unique_ptr<Screen>(next), true);
    QVERIFY(!name->isVisible());
    QVERIFY(!password->isVisible());
    QVERIFY(screen->overlays().textInputs().isEmpty());
    rig.settle();
    QVERIFY(!name);
    QVERIFY(!password);
    // The list screen shown now has none of its own.
    QVERIFY(rig.view->viewport()->findChildren<NativeTextInput *>().isEmpty());
}

// Checks the list's layout from the top row to the end of the content. Rows are one height plus
// 7.5 apart, so row 19 starts 19 such steps below the list's top, and the scroll range follows
// from where that row ends.
void TestNavigation::theSpacerLeavesRoomUnderTheLastRow()
{
    KitRig rig;
    QVERIFY(rig.openList(20));
    KitScreen *screen = rig.screen();
    const Metrics &m = rig.metrics();
    ListScroller *scroller = screen->controls().scroller();
    QVERIFY(scroller);
    QCOMPARE(scroller->content(), screen->list());
    QCOMPARE(screen->list()->parentItem(), scroller);
    QCOMPARE(screen->list()->pos(), QPointF(0, 0));
    QCOMPARE(scroller->boundingRect(), QRectF(0, 0, m.W, m.H));
    // Topmost child of the screen when it was set.
    QCOMPARE(screen->childItems().constLast(), scroller);

    ClipBitmap *first = screen->row(0);
    ClipBitmap *last = screen->row(19);
    QCOMPARE(QSize(first->width(), first->height()), rig.bitmapSize(QStringLiteral("normalFriend"), 450));
    QCOMPARE(first->y(), screen->listTop());
    QCOMPARE(screen->row(1)->y(), screen->listTop() + first->height() + 15 * m.s);
    QCOMPARE(last->y(), screen->listTop() + 19 * (first->height() + 15 * m.s));
    const qreal lastBottom = last->y() + last->height();

    // The spacer is found by its type, as the one plain rectangle among the list's children. It
    // has neither brush nor pen, so it is invisible and serves only to lengthen the content.
    QList<QGraphicsRectItem *> spacers;
    for (QGraphicsItem *child : screen->list()->childItems()) {
        if (auto *rect = dynamic_cast<QGraphicsRectItem *>(child))
            spacers.append(rect);
    }
    QCOMPARE(spacers.size(), 1);
    QGraphicsRectItem *spacer = spacers.constFirst();
    // A gap of 10 and a spacer of 15 make 25 of room under the last row, which is the 50 * m.s in
    // the content height below.
    QCOMPARE(spacer->pos().y() + spacer->rect().top(), lastBottom + 20 * m.s);
    QCOMPARE(spacer->rect().width(), m.fullScreen.width());
    QCOMPARE(spacer->rect().height(), 30 * m.s);
    QCOMPARE(spacer->brush().style(), Qt::NoBrush);
    QCOMPARE(spacer->pen().style(), Qt::NoPen);
    QCOMPARE(scroller->contentHeight(), lastBottom + 50 * m.s);
    QCOMPARE(scroller->scrollRange(), lastBottom + 50 * m.s - m.H);

    // Setting it again reuses the scroller; an overlay shown later lies above it.
    QCOMPARE(screen->controls().setScroller(screen->list(), false), scroller);
    screen->overlays().showNotice(QStringLiteral("Borrado"));
    // Later children are drawn above earlier ones when their z values are equal, so the higher
    // index puts the panel over the scroller.
    QVERIFY(screen->childItems().indexOf(KitRig::panels(screen).constFirst()) > screen->childItems().indexOf(scroller));
    // The driver's result says only that the touch was delivered. The row stays untapped because
    // the notice lies over it.
    QVERIFY(rig.driver->tap(screen->row(2)));
    QCOMPARE(screen->rowTaps(), QList<int>());
}

// Pushes the list to both ends and checks that it never rests outside the range from -range to 0.
// Half a pixel of tolerance applies once movement has ended; the final position at each end must
// be exact.
void TestNavigation::aDragMovesTheListWithinItsRange()
{
    KitRig rig;
    QVERIFY(rig.openList(20));
    KitScreen *screen = rig.screen();
    ListScroller *scroller = screen->controls().scroller();
    Layer *list = screen->list();
    const qreal range = scroller->scrollRange();
    QVERIFY(range > 0);
    // Beside the rows: the window's empty parts take touches like the rows.
    const qreal x = 20;
    QVERIFY(screen->row(0)->x() > x);

    QVERIFY(paceDrag(rig, QPointF(x, 800), QPointF(x, 500)));
    // The list may run on after the finger is lifted, and it does so in real time, so the test
    // waits until it stands still before reading its position.
    QTRY_VERIFY_WITH_TIMEOUT(!scroller->isMoving(), 3000);
    const qreal afterOne = list->y();
    QVERIFY2(afterOne < 0, qPrintable(QString::number(afterOne)));
    QVERIFY(afterOne >= -range);
    QCOMPARE(list->x(), 0.0);

    // Pushed on and on, it stops with the spacer's room under the last row.
    for (int drag = 0; drag < 2; ++drag) {
        QVERIFY(paceDrag(rig, QPointF(x, 900), QPointF(x, 60)));
        QTRY_VERIFY_WITH_TIMEOUT(!scroller->isMoving(), 3000);
        QVERIFY(list->y() >= -range - 0.5);
    }
    QCOMPARE(list->y(), -range);
    const ClipBitmap *last = screen->row(19);
    // The same limit seen from the stage: at the end of the list the last row's bottom is at 935,
    // leaving 25 up to the height of 960.
    QCOMPARE(last->mapToScene(QPointF(0, last->height())).y() + 50 * rig.metrics().s, qreal(rig.metrics().H));

    // And back down it stops at the top.
    for (int drag = 0; drag < 2; ++drag) {
        QVERIFY(paceDrag(rig, QPointF(x, 60), QPointF(x, 900)));
        QTRY_VERIFY_WITH_TIMEOUT(!scroller->isMoving(), 3000);
        QVERIFY(list->y() <= 0.5);
    }
    QCOMPARE(list->y(), 0.0);
    QCOMPARE(screen->rowTaps(), QList<int>());
}

void TestNavigation::aShortTouchOnARowIsATap_data()
{
    QTest::addColumn<int>("move");
    QTest::newRow("still") << 0;
    QTest::newRow("10 px") << 10;
    QTest::newRow("30 px") << 30;
}

// A finger is seldom perfectly still, so up to 30 px of movement must still count as a tap on row
// 4 and leave the list where it was. Otherwise rows would be hard to hit on a touch screen.
void TestNavigation::aShortTouchOnARowIsATap()
{
    QFETCH(int, move);
    KitRig rig;
    QVERIFY(rig.openList(20));
    KitScreen *screen = rig.screen();
    ClipBitmap *row = screen->row(4);
    const QPointF centre = row->mapToScene(row->boundingRect().center());
    const QPointF to = centre - QPointF(0, move);
    // Within the row, so the release still lands on it.
    QVERIFY(row->contains(row->mapFromScene(to)));
    if (move == 0)
        QVERIFY(rig.driver->tap(row));
    else
        QVERIFY(rig.driver->drag(centre, to, 4));
    QTRY_VERIFY_WITH_TIMEOUT(!screen->controls().scroller()->isMoving(), 3000);
    QCOMPARE(screen->rowTaps(), QList<int>{4});
    QCOMPARE(screen->list()->y(), 0.0);
}

// The opposite case: 300 px from the middle of row 8 scroll the list and must not open that row on
// release. The tap afterwards shows that the drag left no state behind that would swallow the next
// touch.
void TestNavigation::aDragStartingOnARowIsNoTap()
{
    KitRig rig;
    QVERIFY(rig.openList(20));
    KitScreen *screen = rig.screen();
    ClipBitmap *row = screen->row(8);
    const QPointF centre = row->mapToScene(row->boundingRect().center());
    QVERIFY(paceDrag(rig, centre, centre - QPointF(0, 300)));
    QTRY_VERIFY_WITH_TIMEOUT(!screen->controls().scroller()->isMoving(), 3000);
    QVERIFY(screen->list()->y() < 0);
    QCOMPARE(screen->rowTaps(), QList<int>());
    // The next tap after the drag reaches the row under it.
    ClipBitmap *shown = screen->row(10);
    QVERIFY(rig.driver->tap(shown));
    QCOMPARE(screen->rowTaps(), QList<int>{10});
}

// Follows the fly-out on the clock: controls answer no taps from the call on, three of them leave
// to the left in 200, 300 and 400 ms, and the callback runs once when the slowest is out. The
// screen switches inside that callback.
void TestNavigation::flyOutSendsTheControlsLeftThenSwitches()
{
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    const Metrics &m = rig.metrics();
    int exitTaps = 0;
    // This exit button is not one of the three flying controls. It must stay at (15, 15) and still
    // be dead to taps, which shows that the block covers the whole screen.
    ClipBitmap *exit = screen->overlays().addExitButton([&exitTaps] { ++exitTaps; });
    ClipBitmap *controls[] = {screen->saveButton(), screen->nameRow(), screen->passwordRow()};
    const int durations[] = {200, 300, 400};
    QList<QPointF> starts;
    for (ClipBitmap *control : controls)
        starts.append(control->pos());
    int done = 0;
    KitScreen *next = nullptr;
    screen->controls().flyOut(controls[0], controls[1], controls[2], [&] {
        ++done;
        next = new KitScreen;
        screen->screenSwitch(std::unique_ptr<Screen>(next), false);
    });
    // From now on the screen answers no tap.
    for (QGraphicsItem *item : screen->childItems()) {
        if (auto *control = qobject_cast<ClipBitmap *>(item->toGraphicsObject()))
            QVERIFY2(!control->isTappable(), qPrintable(control->clipName()));
    }
    // Both taps are delivered, but no counter moves and no click plays. A tap let through here
    // could start a second way off the screen while the first is under way.
    QVERIFY(rig.driver->tap(screen->loginButton()));
    QVERIFY(rig.driver->tap(exit));
    QCOMPARE(screen->loginTaps(), 0);
    QCOMPARE(exitTaps, 0);
    QCOMPARE(rig.clicks(), 0);
    QCOMPARE(exit->pos(), QPointF(30 * m.s, 30 * m.s));

    rig.clock.advance(0);
    for (int i = 0; i < 3; ++i) {
        QPropertyAnimation *motion = KitRig::motion(controls[i]);
        QVERIFY(motion);
        QCOMPARE(motion->propertyName(), QByteArrayLiteral("x"));
        QCOMPARE(motion->duration(), durations[i]);
        QCOMPARE(motion->easingCurve().type(), QEasingCurve::OutElastic);
        // The target is the control's own width plus 25 left of the edge, so each is fully out of
        // sight whatever its size. The elastic curve swings past its target on the way, so
        // positions are compared only at the start and at the end.
        QCOMPARE(motion->endValue().toReal(), -controls[i]->width() - 50 * m.s);
        QCOMPARE(controls[i]->pos(), starts.at(i));
    }
    rig.clock.advance(200);
    QCOMPARE(controls[0]->x(), -controls[0]->width() - 50 * m.s);
    QVERIFY(KitRig::motion(controls[1]));
    rig.clock.advance(100);
    QCOMPARE(controls[1]->x(), -controls[1]->width() - 50 * m.s);
    // The clock now stands at 396 ms, 4 short of the longest flight, and the callback must not
    // have run. The next 4 ms reach 400 and it runs exactly once.
    rig.clock.advance(96);
    QCOMPARE(done, 0);
    QCOMPARE(rig.stage()->currentScreen(), screen);
    // Only x moves.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(controls[i]->y(), starts.at(i).y());
    // Taken before the switch, because the array holds raw pointers that no longer name living
    // controls once the left screen is deleted.
    QPointer<ClipBitmap> third = controls[2];
    rig.clock.advance(4);
    QCOMPARE(done, 1);
    QCOMPARE(rig.stage()->currentScreen(), next);
    rig.clock.advance(600);
    QCOMPARE(done, 1);
    QVERIFY(!third);
    QCOMPARE(rig.clicks(), 0);
    QVERIFY(rig.driver->tap(next->saveButton()));
    QCOMPARE(next->saveTaps(), 1);
}

// Leaves by the back key at 200 ms, while two of the three flights are unfinished, then runs the
// clock well past the 400 ms at which the callback was due. It must never run, since in real use
// it would switch from a screen already left.
void TestNavigation::aFlyOutOfALeftScreenDoesNothing()
{
    KitRig rig;
    QVERIFY(rig.open());
    QPointer<KitScreen> screen = rig.screen();
    int done = 0;
    screen->controls().flyOut(screen->saveButton(), screen->loginButton(), screen->nameRow(), [&done] { ++done; });
    rig.clock.advance(200);
    auto *next = new KitScreen;
    screen->setOnBack([&screen, next] { screen->screenSwitch(std::unique_ptr<Screen>(next), true); });
    rig.driver->pressBack();
    QCOMPARE(rig.stage()->currentScreen(), next);
    rig.clock.advance(600);
    QCOMPARE(done, 0);
    QVERIFY(!screen);
    QCOMPARE(rig.stage()->currentScreen(), next);
    QVERIFY(rig.driver->tap(next->loginButton()));
    QCOMPARE(next->loginTaps(), 1);
}

// Supplies main() with an application object and runs the slots. The moc file is included below
// because a class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
