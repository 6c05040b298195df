/*
 * Drives a test screen through its overlay calls and checks what appears, how it moves, what takes
 * taps and when clicks sound. Nearly every test builds its own KitRig, opens it, raises an overlay
 * or sends a request, and then moves the animations along by advancing the rig's clock by hand.
 * Server answers arrive through the real event loop, so those tests wait with QTRY macros before
 * they advance the clock. Taps go through the rig's driver, and rig.settle() follows a closing tap
 * before the screen is examined again. Slots whose names end in _data supply the rows for the slot
 * of the same name without that ending.
 */
#include "KitRig.h"

#include "kit/ClipBitmap.h"
#include "kit/ServerRequest.h"
#include "support/Screenshot.h"

#include <QEasingCurve>
#include <QSignalSpy>
#include <QTest>

#include <optional>

// What a screen lays over itself: the panel, the ExitButton, the loading, error, message and
// info overlays and the message written into a page; how they stack, close and click.
class TestOverlays final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds these private slots through the meta-object and pairs each _data slot with its
    // test by name, so renaming one of a pair without the other leaves the test without its rows.
    void overlaysDropToTheMiddle_data();
    void overlaysDropToTheMiddle();
    void messagesShowTheirTextFitted_data();
    void messagesShowTheirTextFitted();
    void thePanelCoversTheWholeUnroundedScreen();
    void inlineMessageSlidesInFromTheRight_data();
    void inlineMessageSlidesInFromTheRight();
    void infoPanelOpensFromItsButtonAndCloses();

    void stackedOverlaysCloseTopFirst();
    void aReplyClearsTheLoadingOverlayMidDrop();
    void aTransportFailureShowsTheConnectionError();

    void clicksFollowTheSoundSetting_data();
    void clicksFollowTheSoundSetting();
    void theSoundSettingIsReadAtEachTap();

    void screenshotsOfEachOverlay();
};

namespace {

// Long enough to exercise the fitting of text into a message field. The fitted text test compares
// its picture and the screenshot test saves one.
const QString longText = QStringLiteral("No se ha podido guardar la partida. Inténtalo de nuevo más tarde, por favor.");
const QString infoText = QStringLiteral("Aquí ves tus partidas en curso. Toca una partida para seguir jugando.");

// Which overlay elements lie on the screen, bottom first, by clip name ("panel" for a panel).
QStringList overlayOrder(const Screen *screen, const QStringList &names)
{
    // childItems() returns children in stacking order, lowest first, which is what makes the
    // resulting list a statement about what covers what.
    QStringList order;
    for (QGraphicsItem *child : screen->childItems()) {
        // The panel is recognised by its type because it has no clip name. dynamic_cast works on a
        // plain QGraphicsItem, whereas qobject_cast below needs a QObject.
        if (dynamic_cast<FullScreenPanel *>(child)) {
            order.append(QStringLiteral("panel"));
            continue;
        }
        // toGraphicsObject() gives null for items that are not QObjects, and qobject_cast passes
        // the null on, so other children drop out at the next test. Clips already cleared but
        // still attached to the screen are left out as well, as are clips the caller did not name.
        auto *bitmap = qobject_cast<ClipBitmap *>(child->toGraphicsObject());
        if (bitmap && !bitmap->isCleared() && names.contains(bitmap->clipName()))
            order.append(bitmap->clipName());
    }
    return order;
}

}

void TestOverlays::overlaysDropToTheMiddle_data()
{
    // Each row names the call to make, the clip it should drop, the divisor that sets the clip's
    // size, the start position, the drop time in milliseconds and the expected stacking from
    // bottom to top. A larger divisor means a smaller picture, since the scale is W / divisor.
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QString>("clipName");
    QTest::addColumn<qreal>("divisor");
    QTest::addColumn<bool>("fromTopEdge");
    QTest::addColumn<int>("ms");
    QTest::addColumn<QStringList>("order");
    // The loading overlay is the row without an exitBtn, so the user gets nothing to dismiss it
    // with. It is also the row that starts at the top edge instead of fully above the screen.
    QTest::newRow("loading") << QStringLiteral("loading") << QStringLiteral("LoadingReq") << 620.0 << true << 900
                             << QStringList{QStringLiteral("panel"), QStringLiteral("LoadingReq")};
    QTest::newRow("connection error") << QStringLiteral("connection error") << QStringLiteral("SendenError") << 680.0 << false << 1300
                                      << QStringList{QStringLiteral("panel"), QStringLiteral("exitBtn"), QStringLiteral("SendenError")};
    // For showMessage the ExitButton lies above the message, while the connection error, the
    // notice and the info text lie above their ExitButton. The order column keeps this difference
    // fixed.
    QTest::newRow("error message") << QStringLiteral("message") << QStringLiteral("errorMsg") << 620.0 << false << 700
                                   << QStringList{QStringLiteral("panel"), QStringLiteral("errorMsg"), QStringLiteral("exitBtn")};
    QTest::newRow("success message") << QStringLiteral("message") << QStringLiteral("successMsg") << 620.0 << false << 700
                                     << QStringList{QStringLiteral("panel"), QStringLiteral("successMsg"), QStringLiteral("exitBtn")};
    // A notice uses the same errorMsg clip as an error message, but with divisor 550 instead of
    // 620 and a drop of 500 ms instead of 700, so the clip name alone does not tell the two apart.
    QTest::newRow("notice") << QStringLiteral("notice") << QStringLiteral("errorMsg") << 550.0 << false << 500
                            << QStringList{QStringLiteral("panel"), QStringLiteral("exitBtn"), QStringLiteral("errorMsg")};
    QTest::newRow("info text") << QStringLiteral("info") << QStringLiteral("infoCron") << 680.0 << false << 1300
                               << QStringList{QStringLiteral("panel"), QStringLiteral("exitBtn"), QStringLiteral("infoCron")};
}

void TestOverlays::overlaysDropToTheMiddle()
{
    QFETCH(QString, overlay);
    QFETCH(QString, clipName);
    QFETCH(qreal, divisor);
    QFETCH(bool, fromTopEdge);
    QFETCH(int, ms);
    QFETCH(QStringList, order);
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    // The row's first column selects the call. showConnectionError takes its drop time in seconds,
    // so 1.3 here has to match the 1300 ms in the row; the other calls are given no time and must
    // come up with the row's value themselves.
    if (overlay == QLatin1String("loading"))
        screen->overlays().showLoading();
    else if (overlay == QLatin1String("connection error"))
        screen->overlays().showConnectionError(1.3);
    else if (overlay == QLatin1String("message"))
        screen->overlays().showMessage(clipName, clipName + QStringLiteral("Txt"), QStringLiteral("Nombre ya asignado"));
    else if (overlay == QLatin1String("notice"))
        screen->overlays().showNotice(QStringLiteral("Borrado"));
    else
        screen->overlays().showInfo(infoText);
    QVERIFY(screen->overlays().hasOverlay());

    const Metrics &m = rig.metrics();
    ClipBitmap *dropped = rig.driver->find(clipName);
    // On failure the message lists the clips that are shown, which tells a wrong clip name from an
    // overlay that never appeared.
    QVERIFY2(dropped, qPrintable(rig.driver->shownClips().join(QLatin1Char(' '))));
    QCOMPARE(QSize(dropped->width(), dropped->height()), rig.bitmapSize(clipName, divisor));
    QCOMPARE(overlayOrder(screen, {clipName, QStringLiteral("exitBtn")}), order);
    // Added last: above every control of the screen.
    const auto *topmost = qobject_cast<ClipBitmap *>(screen->childItems().constLast()->toGraphicsObject());
    QVERIFY(topmost);
    QCOMPARE(topmost->clipName(), order.constLast());

    // The bitmap is placed by its top left corner, so centring subtracts half its own size. With W
    // 540 and a bitmap 400 wide, x is 270 - 200 = 70.
    const qreal centreX = m.W / 2.0 - dropped->width() / 2.0;
    const qreal start = fromTopEdge ? 0.0 : -dropped->height();
    const qreal end = m.H / 2.0 - dropped->height() / 2.0;
    // Advancing by zero lets the start of the drop be examined before any time has passed. The
    // start is either y 0 or exactly one bitmap height above the screen, where nothing of it can
    // be seen.
    rig.clock.advance(0);
    QCOMPARE(dropped->x(), centreX);
    QCOMPARE(dropped->y(), start);
    QPropertyAnimation *drop = KitRig::motion(dropped);
    QVERIFY(drop);
    QCOMPARE(drop->propertyName(), QByteArrayLiteral("y"));
    QCOMPARE(drop->duration(), ms);
    QCOMPARE(drop->easingCurve().type(), QEasingCurve::OutElastic);
    QCOMPARE(drop->endValue().toReal(), end);

    // The elastic drop passes its place and swings back, settling exactly at the end.
    qreal lowest = start;
    int elapsed = 0;
    // Stops short of the full time so that the last step can land on it exactly. If a frame were
    // 16 ms, a drop of 900 ms would take 56 frames to 896 and leave 4 for the final advance.
    // Tracking the largest y on the way catches the overshoot, since y grows downwards.
    while (elapsed + rig.clock.frameMs() < ms) {
        rig.clock.advance(rig.clock.frameMs());
        elapsed += rig.clock.frameMs();
        lowest = std::max(lowest, dropped->y());
        QCOMPARE(dropped->x(), centreX);
    }
    QVERIFY2(lowest > end, qPrintable(QStringLiteral("lowest %1, end %2").arg(lowest).arg(end)));
    // The animation must still be running just before its end and gone just after, which pins the
    // real running time and not just the duration property.
    QVERIFY(KitRig::motion(dropped));
    rig.clock.advance(ms - elapsed);
    QCOMPARE(dropped->y(), end);
    QCOMPARE(dropped->x(), centreX);
    QVERIFY(!KitRig::motion(dropped));

    // Rows without an exitBtn in their order skip this. The button stands at its place from the
    // start and has no animation of its own, so it can be tapped while the overlay is still
    // dropping.
    if (order.contains(QStringLiteral("exitBtn"))) {
        ClipBitmap *exit = rig.driver->find(QStringLiteral("exitBtn"));
        QVERIFY(exit);
        QCOMPARE(exit->pos(), QPointF(30 * m.s, 30 * m.s));
        QCOMPARE(QSize(exit->width(), exit->height()), rig.bitmapSize(QStringLiteral("exitBtn"), 320));
        QVERIFY(exit->isTappable());
        QVERIFY(!KitRig::motion(exit));
    }
    QCOMPARE(KitRig::panels(screen).size(), 1);
}

void TestOverlays::messagesShowTheirTextFitted_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("clipName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("divisor");
    // Even the short texts must come out below the standard start size, so every row passes
    // through the shrinking of the font, not just the long one.
    QTest::newRow("error, short") << QStringLiteral("message") << QStringLiteral("errorMsg") << QStringLiteral("Nombre ya asignado") << 620.0;
    QTest::newRow("error, long") << QStringLiteral("message") << QStringLiteral("errorMsg") << longText << 620.0;
    QTest::newRow("success") << QStringLiteral("message") << QStringLiteral("successMsg") << QStringLiteral("¡Palabra enviada!") << 620.0;
    QTest::newRow("notice") << QStringLiteral("notice") << QStringLiteral("errorMsg") << QStringLiteral("Se ha borrado la partida") << 550.0;
}

void TestOverlays::messagesShowTheirTextFitted()
{
    QFETCH(QString, variant);
    QFETCH(QString, clipName);
    QFETCH(QString, text);
    QFETCH(qreal, divisor);
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    // The text field inside a message clip is named after the clip with Txt added: errorMsg has
    // errorMsgTxt.
    const QString field = clipName + QStringLiteral("Txt");
    if (variant == QLatin1String("message"))
        screen->overlays().showMessage(clipName, field, text);
    else
        screen->overlays().showNotice(text);
    // Longer than both drops used here, 700 ms for a message and 500 ms for a notice, so the clip
    // has come to rest before it is tapped.
    rig.clock.advance(1000);

    ClipBitmap *message = rig.driver->findByText(text);
    QVERIFY(message);
    QCOMPARE(message->clipName(), clipName);
    QCOMPARE(message->texts(), QStringList{text});
    // The picture is the clip with the text fitted into its field, black, at W / divisor.
    Clip expected(clipName, rig.metrics());
    // fitText both writes the text into the expected clip and returns the font size it settled on,
    // so it has to run before render() is called below.
    const qreal size = expected.fitText(field, text, Qt::black);
    QVERIFY(size < FittedText::startSize(rig.metrics(), FittedText::Start::Standard));
    const QImage shown = KitRig::picture(message);
    // QImage comparison also takes the pixel format into account, hence the conversion of the
    // expected picture to the format of the shown one.
    QCOMPARE(shown, expected.render(divisor).convertToFormat(shown.format()));
    // Guards the comparison above: if the text were drawn in neither picture, the two would still
    // be equal. The shown picture must therefore differ from the same clip without text.
    const QImage blank = Clip(clipName, rig.metrics()).render(divisor).convertToFormat(shown.format());
    QVERIFY(shown != blank);

    // The message stays until its ExitButton is tapped, and then goes with panel and button.
    QVERIFY(rig.driver->tap(message));
    // A point near the bottom right corner, away from the centred message and the ExitButton at
    // the top left, so this tap lands on the panel.
    QVERIFY(rig.driver->tapAt(QPointF(rig.metrics().W - 5, rig.metrics().H - 5)));
    QVERIFY(rig.driver->shows(clipName));
    QVERIFY(rig.driver->tap(QStringLiteral("exitBtn")));
    rig.settle();
    QVERIFY(!rig.driver->find(clipName));
    QVERIFY(!rig.driver->find(QStringLiteral("exitBtn")));
    QVERIFY(KitRig::panels(screen).isEmpty());
    QVERIFY(!screen->overlays().hasOverlay());
    // Closing the overlay must leave the screen itself in place.
    QVERIFY(rig.screen());
}

void TestOverlays::thePanelCoversTheWholeUnroundedScreen()
{
    KitRig rig;
    KitRig::Setup setup;
    // One pixel more than the metrics use: W comes out as 540 for a window 541 wide. The panel
    // must follow the window and not the metrics, or a strip at the edge would stay uncovered.
    setup.windowSize = QSize(541, 961);
    QVERIFY(rig.open(setup));
    KitScreen *screen = rig.screen();
    QCOMPARE(rig.metrics().W, 540);
    screen->overlays().showNotice(QStringLiteral("Borrado"));
    const QList<FullScreenPanel *> panels = KitRig::panels(screen);
    QCOMPARE(panels.size(), 1);
    FullScreenPanel *panel = panels.constFirst();
    QCOMPARE(panel->pos(), QPointF(0, 0));
    QCOMPARE(panel->rect(), QRectF(0, 0, 541, 961));
    QCOMPARE(panel->brush().color(), QColor(Qt::white));
    QCOMPARE(panel->pen().style(), Qt::NoPen);
    // Must agree with the pixel check below, which derives its limit of 229 from this opacity.
    QCOMPARE(panel->opacity(), 0.9);

    // The odd last column is veiled too: white at 90 % over whatever lies there.
    rig.clock.advance(600);
    const QImage shot = rig.view->grab().toImage();
    // The grabbed image is in device pixels, so the logical corner is scaled by the pixel ratio.
    // The limit of 229 is the darkest possible result: over black, 0.9 * 255 gives 229.5.
    const QColor corner = shot.pixelColor(QPoint(540, 960) * rig.view->devicePixelRatio());
    QVERIFY2(corner.red() >= 229 && corner.green() >= 229 && corner.blue() >= 229, qPrintable(corner.name()));
}

void TestOverlays::inlineMessageSlidesInFromTheRight_data()
{
    QTest::addColumn<QString>("clipName");
    QTest::addColumn<qreal>("divisor");
    QTest::addColumn<bool>("invite");
    // The size depends on the clip and not on the invitation: errorMsg keeps 550 and niemandGef
    // keeps 430 with or without the button.
    QTest::newRow("error") << QStringLiteral("errorMsg") << 550.0 << false;
    QTest::newRow("empty result") << QStringLiteral("niemandGef") << 430.0 << false;
    QTest::newRow("empty result with invitation") << QStringLiteral("niemandGef") << 430.0 << true;
    QTest::newRow("error with invitation") << QStringLiteral("errorMsg") << 550.0 << true;
}

void TestOverlays::inlineMessageSlidesInFromTheRight()
{
    QFETCH(QString, clipName);
    QFETCH(qreal, divisor);
    QFETCH(bool, invite);
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    const Metrics &m = rig.metrics();
    const qreal y = 200;
    int invitations = 0;
    // Left empty unless the row asks for an invitation. An empty std::function is how the caller
    // says that no invite button is wanted, which the check on finvite below confirms.
    std::function<void()> onInvite;
    if (invite)
        onInvite = [&invitations] { ++invitations; };
    ClipBitmap *message = screen->controls().showInlineMessage(screen, clipName, QStringLiteral("Sin resultado"), y, onInvite);
    QVERIFY(message);
    QCOMPARE(message->clipName(), clipName);
    QCOMPARE(message->texts(), QStringList{QStringLiteral("Sin resultado")});
    QCOMPARE(QSize(message->width(), message->height()), rig.bitmapSize(clipName, divisor));
    // Written into the page: no panel, no ExitButton, the page still takes taps.
    QVERIFY(!screen->overlays().hasOverlay());
    QVERIFY(KitRig::panels(screen).isEmpty());
    QVERIFY(!rig.driver->find(QStringLiteral("exitBtn")));
    QVERIFY(screen->nameInput()->isVisible());

    ClipBitmap *button = rig.driver->find(QStringLiteral("finvite"));
    QCOMPARE(button != nullptr, invite);
    // The button hangs below the message with a gap of 55 scaled units, so its place depends on
    // the height of the message bitmap and moves with it.
    const qreal buttonY = y + message->height() + 55 * m.s;
    rig.clock.advance(0);
    // Both start a full width of their own beyond the right edge: with W 540 and a width of 300, x
    // begins at 840 and ends at 120. The y value stays the same throughout.
    QCOMPARE(message->pos(), QPointF(m.W + message->width(), y));
    if (button) {
        QCOMPARE(button->texts(), QStringList{QStringLiteral("Invitar a amig@s")});
        QCOMPARE(QSize(button->width(), button->height()), rig.bitmapSize(QStringLiteral("finvite"), 330));
        QCOMPARE(button->pos(), QPointF(m.W + button->width(), buttonY));
        QCOMPARE(KitRig::motion(button)->duration(), 500);
    }
    QPropertyAnimation *slide = KitRig::motion(message);
    QVERIFY(slide);
    QCOMPARE(slide->propertyName(), QByteArrayLiteral("x"));
    QCOMPARE(slide->duration(), 500);
    QCOMPARE(slide->easingCurve().type(), QEasingCurve::OutElastic);
    // 496 and 4 add up to the 500 ms of the slide, so the animation is checked just before its end
    // and exactly at it.
    rig.clock.advance(496);
    QVERIFY(KitRig::motion(message));
    rig.clock.advance(4);
    QCOMPARE(message->pos(), QPointF(m.W / 2.0 - message->width() / 2.0, y));
    QVERIFY(!KitRig::motion(message));
    if (button) {
        QCOMPARE(button->pos(), QPointF(m.W / 2.0 - button->width() / 2.0, buttonY));
        QVERIFY(rig.driver->tap(button));
        QCOMPARE(invitations, 1);
    }
    // The message itself answers nothing; the page's controls still do.
    QVERIFY(!message->isTappable());
    QVERIFY(rig.driver->tap(screen->saveButton()));
    QCOMPARE(screen->saveTaps(), 1);
}

void TestOverlays::infoPanelOpensFromItsButtonAndCloses()
{
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    const Metrics &m = rig.metrics();
    // Typed before the panel opens, to show later that hiding the inputs does not lose their text.
    screen->nameInput()->setText(QStringLiteral("ana"));
    ClipBitmap *button = screen->controls().addInfoButton(infoText);
    QCOMPARE(button->clipName(), QStringLiteral("infoMC"));
    QCOMPARE(QSize(button->width(), button->height()), rig.bitmapSize(QStringLiteral("infoMC"), 320));
    rig.clock.advance(0);
    // The button starts just outside the right edge and slides in until 15 scaled units remain
    // between it and that edge. Both its duration and its resting place are checked.
    QCOMPARE(button->pos(), QPointF(m.W, 15 * m.s));
    QPropertyAnimation *slide = KitRig::motion(button);
    QVERIFY(slide);
    QCOMPARE(slide->propertyName(), QByteArrayLiteral("x"));
    QCOMPARE(slide->duration(), 1100);
    rig.clock.advance(1100);
    QCOMPARE(button->pos(), QPointF(m.W - button->width() - 15 * m.s, 15 * m.s));

    QVERIFY(rig.driver->tap(button));
    // No setSound() call comes before this, so the test relies on the rig starting with clicks
    // switched on. Opening the panel from the button counts as one click, not one for the tap and
    // another for the panel.
    QCOMPARE(rig.clicks(), 1);
    ClipBitmap *panelText = rig.driver->find(QStringLiteral("infoCron"));
    QVERIFY(panelText);
    QCOMPARE(panelText->texts(), QStringList{infoText});
    QVERIFY(screen->overlays().hasOverlay());
    QVERIFY(!screen->nameInput()->isVisible());
    QVERIFY(!screen->passwordInput()->isVisible());
    rig.clock.advance(1300);
    QCOMPARE(panelText->y(), m.H / 2.0 - panelText->height() / 2.0);
    // The info button lies under the panel now.
    QVERIFY(rig.driver->tap(button));
    // A second panel or a second click here would mean that the tap had got through to the covered
    // button.
    QCOMPARE(KitRig::panels(screen).size(), 1);
    QCOMPARE(rig.clicks(), 1);

    QVERIFY(rig.driver->tap(QStringLiteral("exitBtn")));
    rig.settle();
    QCOMPARE(rig.clicks(), 2);
    QVERIFY(!rig.driver->find(QStringLiteral("infoCron")));
    QVERIFY(!rig.driver->find(QStringLiteral("exitBtn")));
    QVERIFY(KitRig::panels(screen).isEmpty());
    QVERIFY(screen->nameInput()->isVisible());
    QCOMPARE(screen->nameInput()->text(), QStringLiteral("ana"));
    // The button opens the panel again.
    QVERIFY(rig.driver->tap(button));
    QVERIFY(rig.driver->find(QStringLiteral("infoCron")));
}

void TestOverlays::stackedOverlaysCloseTopFirst()
{
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    // The connection is dropped without an answer, which the request must report as a connection
    // error and not as a reply.
    rig.server.reply(QStringLiteral("deleteGame.php"), Answer::drop());
    screen->nameInput()->setText(QStringLiteral("pepe"));
    int noticeClosed = 0;
    int errorClosed = 0;
    // The notice goes up first, so the loading overlay and then the connection error come to lie
    // on top of it. Each closing callback has its own counter, to tell which overlay was
    // dismissed.
    screen->overlays().showNotice(QStringLiteral("Borrado"), [&noticeClosed] { ++noticeClosed; });
    Screen::SendOptions options;
    options.onErrorDismissed = [&errorClosed] { ++errorClosed; };
    int replies = 0;
    screen->requests().send(screen->requests().gameRequest(QStringLiteral("deleteGame.php")), [&replies](const QByteArray &) { ++replies; }, options);
    // The failure arrives through the event loop in real time, so it is waited for; advancing the
    // rig's clock alone serves the animations. The loading overlay must have made way for the
    // error by then.
    QTRY_VERIFY(rig.driver->find(QStringLiteral("SendenError")));
    QVERIFY(!rig.driver->find(QStringLiteral("LoadingReq")));
    rig.clock.advance(1300);
    // Two buttons and two panels: the lower overlay stays complete while it is covered.
    QCOMPARE(rig.driver->findAll(QStringLiteral("exitBtn")).size(), 2);
    QCOMPARE(KitRig::panels(screen).size(), 2);

    // A tap on the panels, the notice or the controls under them does nothing.
    QVERIFY(rig.driver->tapAt(QPointF(rig.metrics().W - 10, rig.metrics().H - 10)));
    // tap() returns true here although the covered button does not react, so the return value
    // proves little. The tap counters and the click count carry the check.
    QVERIFY(rig.driver->tap(screen->saveButton()));
    QVERIFY(rig.driver->tap(screen->loginButton()));
    QCOMPARE(screen->saveTaps(), 0);
    QCOMPARE(screen->loginTaps(), 0);
    QCOMPARE(rig.clicks(), 0);
    QVERIFY(rig.driver->shows(QStringLiteral("SendenError")));

    // The top ExitButton closes the connection error only.
    QVERIFY(rig.driver->tap(QStringLiteral("exitBtn")));
    rig.settle();
    QCOMPARE(errorClosed, 1);
    QCOMPARE(noticeClosed, 0);
    QCOMPARE(rig.clicks(), 1);
    QVERIFY(!rig.driver->find(QStringLiteral("SendenError")));
    QVERIFY(rig.driver->shows(QStringLiteral("errorMsg")));
    QCOMPARE(rig.driver->findAll(QStringLiteral("exitBtn")).size(), 1);
    QCOMPARE(KitRig::panels(screen).size(), 1);
    QVERIFY(screen->overlays().hasOverlay());
    // The notice still covers the inputs.
    QVERIFY(!screen->nameInput()->isVisible());
    QVERIFY(rig.driver->tap(screen->saveButton()));
    QCOMPARE(screen->saveTaps(), 0);

    QVERIFY(rig.driver->tap(QStringLiteral("exitBtn")));
    rig.settle();
    QCOMPARE(noticeClosed, 1);
    QCOMPARE(errorClosed, 1);
    QCOMPARE(rig.clicks(), 2);
    QVERIFY(!rig.driver->find(QStringLiteral("errorMsg")));
    QVERIFY(!rig.driver->find(QStringLiteral("exitBtn")));
    QVERIFY(KitRig::panels(screen).isEmpty());
    QVERIFY(!screen->overlays().hasOverlay());
    QVERIFY(screen->nameInput()->isVisible());
    QCOMPARE(screen->nameInput()->text(), QStringLiteral("pepe"));

    QVERIFY(rig.driver->tap(screen->saveButton()));
    QVERIFY(rig.driver->tap(screen->loginButton()));
    QCOMPARE(screen->saveTaps(), 1);
    QCOMPARE(screen->loginTaps(), 1);
    // The reply callback never ran, neither at the failure nor when the error was dismissed.
    QCOMPARE(replies, 0);
    // No retry: the failed request went to the server once.
    QCOMPARE(rig.server.requestCount(QStringLiteral("deleteGame.php")), 1);
}

void TestOverlays::aReplyClearsTheLoadingOverlayMidDrop()
{
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    const QByteArray body = QByteArrayLiteral("{\"partidas\":[{\"status\":\"ok\"}]}");
    // The 150 ms delay leaves time to look at the loading overlay before the answer comes in.
    rig.server.reply(QStringLiteral("getGames.php"), Answer::json(body, 150));
    screen->nameInput()->setText(QStringLiteral("eva"));
    QList<QByteArray> replies;
    bool loadingGoneOnReply = false;
    bool inputsShownOnReply = false;
    // The state of the screen is recorded inside the callback because the order matters: a reply
    // handler may raise an overlay of its own, so loading must be gone and the inputs visible
    // before it runs. Checks made after the wait could not tell whether the clearing came first.
    screen->requests().send(screen->requests().gameRequest(QStringLiteral("getGames.php")), [&](const QByteArray &reply) {
        replies.append(reply);
        loadingGoneOnReply = !rig.driver->find(QStringLiteral("LoadingReq")) && KitRig::panels(screen).isEmpty();
        inputsShownOnReply = screen->nameInput()->isVisible();
    });
    // Found without any waiting, so send() puts the overlay up before it returns.
    ClipBitmap *loading = rig.driver->find(QStringLiteral("LoadingReq"));
    QVERIFY(loading);
    QVERIFY(!screen->nameInput()->isVisible());
    // 200 of the 900 ms drop, so the reply finds the overlay still moving. Clearing it must work
    // in the middle of the animation.
    rig.clock.advance(200);
    QVERIFY(KitRig::motion(loading));
    // A tap while loading reaches nothing.
    QVERIFY(rig.driver->tap(screen->saveButton()));
    QCOMPARE(screen->saveTaps(), 0);

    QTRY_COMPARE(replies.size(), 1);
    QCOMPARE(replies.constFirst(), body);
    QVERIFY(loadingGoneOnReply);
    QVERIFY(inputsShownOnReply);
    QVERIFY(!screen->overlays().hasOverlay());
    QCOMPARE(screen->nameInput()->text(), QStringLiteral("eva"));
    QCOMPARE(rig.clicks(), 0);
    QVERIFY(rig.driver->tap(screen->saveButton()));
    QCOMPARE(screen->saveTaps(), 1);
}

void TestOverlays::aTransportFailureShowsTheConnectionError()
{
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    rig.server.reply(QStringLiteral("login.php"), Answer::drop());
    screen->nameInput()->setText(QStringLiteral("luis"));
    screen->passwordInput()->setText(QStringLiteral("clave"));
    int replies = 0;
    int dismissed = 0;
    Screen::SendOptions options;
    // Given in seconds and checked further down as a duration of 800 ms, which shows that the
    // option reaches the overlay in place of a built-in time.
    options.errorDropSeconds = 0.8;
    options.onErrorDismissed = [&dismissed] { ++dismissed; };
    screen->requests().send(screen->requests().gameRequest(QStringLiteral("login.php")), [&replies](const QByteArray &) { ++replies; }, options);
    QTRY_VERIFY(rig.driver->find(QStringLiteral("SendenError")));
    ClipBitmap *error = rig.driver->find(QStringLiteral("SendenError"));
    QVERIFY(!rig.driver->find(QStringLiteral("LoadingReq")));
    QCOMPARE(KitRig::panels(screen).size(), 1);
    QVERIFY(!screen->nameInput()->isVisible());
    QVERIFY(!screen->passwordInput()->isVisible());
    rig.clock.advance(0);
    // Like the other overlays with an ExitButton, the error starts one full height above the
    // screen.
    QCOMPARE(error->y(), -qreal(error->height()));
    QCOMPARE(KitRig::motion(error)->duration(), 800);
    rig.clock.advance(800);
    QCOMPARE(error->y(), rig.metrics().H / 2.0 - error->height() / 2.0);

    QVERIFY(rig.driver->tap(QStringLiteral("exitBtn")));
    rig.settle();
    // Dismissing the error runs its callback once and leaves the reply callback uncalled, so a
    // caller can tell a failed request from an answered one.
    QCOMPARE(dismissed, 1);
    QCOMPARE(replies, 0);
    QVERIFY(!rig.driver->find(QStringLiteral("SendenError")));
    QVERIFY(KitRig::panels(screen).isEmpty());
    QVERIFY(screen->nameInput()->isVisible());
    QVERIFY(screen->passwordInput()->isVisible());
    QCOMPARE(screen->nameInput()->text(), QStringLiteral("luis"));
    QCOMPARE(screen->passwordInput()->text(), QStringLiteral("clave"));
    QVERIFY(rig.driver->tap(screen->saveButton()));
    QCOMPARE(screen->saveTaps(), 1);
}

void TestOverlays::clicksFollowTheSoundSetting_data()
{
    // An optional, so that a setting which is absent and one with some stored value are separate
    // cases. Of the values listed, just the exact lower case text true gives clicks: TRUE, 1 and a
    // trailing space all count as off.
    QTest::addColumn<std::optional<QString>>("soundCheck");
    QTest::addColumn<bool>("clicks");
    QTest::newRow("true") << std::optional<QString>(QStringLiteral("true")) << true;
    QTest::newRow("false") << std::optional<QString>(QStringLiteral("false")) << false;
    QTest::newRow("empty") << std::optional<QString>(QString()) << false;
    QTest::newRow("upper case") << std::optional<QString>(QStringLiteral("TRUE")) << false;
    QTest::newRow("one") << std::optional<QString>(QStringLiteral("1")) << false;
    QTest::newRow("with a space") << std::optional<QString>(QStringLiteral("true ")) << false;
    QTest::newRow("absent") << std::optional<QString>() << false;
}

void TestOverlays::clicksFollowTheSoundSetting()
{
    QFETCH(std::optional<QString>, soundCheck);
    QFETCH(bool, clicks);
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    rig.setSound(soundCheck);
    // The running totals below are multiples of this, so one sequence serves both kinds of row:
    // with sound on they go 1, 2, 3, 4, 6, and with sound off they stay at 0.
    const int each = clicks ? 1 : 0;

    QVERIFY(rig.driver->tap(screen->saveButton()));
    // The tap must take effect whether or not it makes a sound.
    QCOMPARE(screen->saveTaps(), 1);
    QCOMPARE(rig.clicks(), each);

    screen->overlays().showMessage(QStringLiteral("errorMsg"), QStringLiteral("errorMsgTxt"), QStringLiteral("Error"));
    QVERIFY(rig.driver->tap(QStringLiteral("exitBtn")));
    rig.settle();
    QCOMPARE(rig.clicks(), 2 * each);

    screen->overlays().showNotice(QStringLiteral("Borrado"));
    QVERIFY(rig.driver->tap(QStringLiteral("exitBtn")));
    rig.settle();
    QCOMPARE(rig.clicks(), 3 * each);

    screen->overlays().showConnectionError(1.3);
    QVERIFY(rig.driver->tap(QStringLiteral("exitBtn")));
    rig.settle();
    QCOMPARE(rig.clicks(), 4 * each);

    // Opening the info panel and closing it click once each.
    screen->overlays().showInfo(infoText);
    QVERIFY(rig.driver->tap(QStringLiteral("exitBtn")));
    rig.settle();
    QCOMPARE(rig.clicks(), 6 * each);
    QVERIFY(!screen->overlays().hasOverlay());
    // Only the click ever plays, and only whole.
    QCOMPARE(rig.sounds().plays().size(), 6 * each);
}

void TestOverlays::theSoundSettingIsReadAtEachTap()
{
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    // Both numbers are running totals of clicks since the rig was opened, not counts for the step.
    // A silent step therefore repeats the total of the step before it.
    struct Step
    {
        std::optional<QString> soundCheck;
        int afterDismissal = 0;
        int afterTap = 0;
    };
    // The setting changes back and forth on one open screen, so a value read once and remembered
    // would fail. With true the totals go to 1 and 2, false leaves them at 2, and the next true
    // takes them to 3 and 4.
    const QList<Step> steps = {
        {QStringLiteral("true"), 1, 2},
        {QStringLiteral("false"), 2, 2},
        {QStringLiteral("true"), 3, 4},
        {std::nullopt, 4, 4},
        {QStringLiteral("TRUE"), 4, 4},
        {QStringLiteral("true"), 5, 6},
    };
    for (const Step &step : steps) {
        // Set before the notice is raised, so it applies to both taps of the step: the one on the
        // ExitButton and the one on the page's own button.
        rig.setSound(step.soundCheck);
        screen->overlays().showNotice(QStringLiteral("Borrado"));
        QVERIFY(rig.driver->tap(QStringLiteral("exitBtn")));
        rig.settle();
        QCOMPARE(rig.clicks(), step.afterDismissal);
        QVERIFY(rig.driver->tap(screen->loginButton()));
        QCOMPARE(rig.clicks(), step.afterTap);
    }
    // The login button has answered in every step, the silent ones included.
    QCOMPARE(screen->loginTaps(), int(steps.size()));
}

void TestOverlays::screenshotsOfEachOverlay()
{
    KitRig rig;
    QVERIFY(rig.open());
    KitScreen *screen = rig.screen();
    screen->nameInput()->setText(QStringLiteral("ana"));
    screen->passwordInput()->setText(QStringLiteral("secreto"));
    // An empty result from save() counts as a failure, so each picture has to be written for the
    // test to pass.
    QVERIFY(!Screenshot::save(rig.view.get(), QStringLiteral("kit_screen")).isEmpty());

    Screen::OverlayRef loading = screen->overlays().showLoading();
    rig.clock.advance(150);
    QVERIFY(!Screenshot::save(rig.view.get(), QStringLiteral("kit_loading_mid_drop")).isEmpty());
    // Together with the 150 ms before the first picture this makes the 900 ms of the loading drop.
    rig.clock.advance(750);
    QVERIFY(!Screenshot::save(rig.view.get(), QStringLiteral("kit_loading_settled")).isEmpty());
    // The loading overlay has no ExitButton and no request is running that would end it, so it is
    // taken down through the reference showLoading() returned. Bringing the inputs back is a
    // separate call.
    loading->clear();
    screen->overlays().showInputs();

    // Expects an overlay with an ExitButton to be up. It waits 1400 ms, more than the longest drop
    // of 1300, saves the picture and then closes the overlay, so that the next one starts from a
    // bare screen.
    const std::function<void(const QString &)> shoot = [&rig](const QString &name) {
        rig.clock.advance(1400);
        QVERIFY(!Screenshot::save(rig.view.get(), name).isEmpty());
        QVERIFY(rig.driver->tap(QStringLiteral("exitBtn")));
        rig.settle();
    };
    screen->overlays().showConnectionError(1.3);
    shoot(QStringLiteral("kit_connection_error"));
    screen->overlays().showMessage(QStringLiteral("errorMsg"), QStringLiteral("errorMsgTxt"), longText);
    shoot(QStringLiteral("kit_message_long"));
    screen->overlays().showMessage(QStringLiteral("successMsg"), QStringLiteral("successMsgTxt"), QStringLiteral("¡Gracias por tu palabra!"));
    shoot(QStringLiteral("kit_message_success"));
    screen->overlays().showNotice(QStringLiteral("Se ha borrado la partida"));
    shoot(QStringLiteral("kit_notice"));
    screen->controls().addInfoButton(infoText);
    // Lets the info button finish its slide before it is tapped.
    rig.clock.advance(1100);
    QVERIFY(rig.driver->tap(QStringLiteral("infoMC")));
    shoot(QStringLiteral("kit_info_panel"));
    QVERIFY(!screen->overlays().hasOverlay());

    // The callback does nothing, but because it is not empty the invite button appears in the
    // picture.
    screen->controls().showInlineMessage(screen, QStringLiteral("niemandGef"), QStringLiteral("Sin resultado"), 380, [] {});
    rig.clock.advance(500);
    QVERIFY(!Screenshot::save(rig.view.get(), QStringLiteral("kit_inline_message_invite")).isEmpty());
}

// Generates main() with an application object and runs the slots above. The moc file has to be
// included after it because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestOverlays)
#include "tst_overlays.moc"
