/*
 * Runs the menu screen against a rig with its own server, clock and platform fakes, and checks
 * what the player sees next to what the server received. A test first queues the server's replies,
 * then calls preparePlatform if it needs its own name, push id or stored results, and then opens
 * the view with openView or openMenu. Replies arrive in real time, so tests wait for them, while
 * animations move only when the test advances the rig's clock. The outcome is read back as visible
 * clips, dialogs, recorded requests and counted clicks. Rig, prepared flag and settings hook are
 * shared members that are reset after each run, so no data row sees the state of another.
 */
#include "support/AppRig.h"
#include "support/MatchRecords.h"

#include "game/GameOverview.h"
#include "game/OpenGameSprite.h"
#include "game/menu.h"
#include "kit/Clip.h"
#include "kit/ClipBitmap.h"
#include "kit/ListScroller.h"
#include "kit/Metrics.h"
#include "kit/Stage.h"
#include "platform/Platform.h"
#include "platform/PropertyStore.h"
#include "sicher/SicherClass.h"
#include "support/FakeDialogs.h"
#include "support/FakePush.h"
#include "support/FakeSounds.h"
#include "support/FakeSystem.h"
#include "support/MenuReplies.h"

#include <QGraphicsScene>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

// The main menu as the player meets it: the list request, the rows, the badge, the controls,
// every way of reloading, the back key and the incoming challenges.
class TestMenu final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before and cleanup after each data row, not just each test function, so
    // every row starts with a rig and server of its own.
    void init();
    // Runs after a failed check as well, so a row that stops halfway still leaves nothing behind
    // for the next one.
    void cleanup();

    // Qt Test pairs a slot ending in _data with the slot of the same name and runs the test once
    // per row the data slot adds. The two names must be changed together.
    void listRequestCarriesNameAndDevice_data();
    void listRequestCarriesNameAndDevice();
    void rowsTakeTheSlotOfTheirElement_data();
    void rowsTakeTheSlotOfTheirElement();
    void badgeFollowsTheRequestsElement_data();
    void badgeFollowsTheRequestsElement();
    void repliesWithoutBothListsShowTheControlsOnly_data();
    void repliesWithoutBothListsShowTheControlsOnly();
    void controlsDropToTheirPlaces();
    void eachButtonOpensItsScreenWithOneClick_data();
    void eachButtonOpensItsScreenWithOneClick();

    void eachReloadFetchesTheListOnceWithOneClick_data();
    void eachReloadFetchesTheListOnceWithOneClick();
    void pushWhileDeactivatedWaitsForTheActivation();
    void pushWhileLoadingRebuildsAndDropsTheFirstReply();
    void closingTheConnectionErrorShowsTheControls_data();
    void closingTheConnectionErrorShowsTheControls();
    void backKeyClosesTheApp_data();
    void backKeyClosesTheApp();

    void challengesOpenOneDialogEach();
    void offeringClearsTheChallengersStoredResults_data();
    void offeringClearsTheChallengersStoredResults();
    void challengesWithoutNamesDoNothing();
    void challengersWithNamesNoPlayerHasAreSkipped();
    void answersFollowTheReloadRule_data();
    void answersFollowTheReloadRule();
    void acceptFailureShowsTheConnectionErrorWithoutReload();
    void declineFailureShowsNothing();
    void dialogsCloseWhenTheMenuIsLeftOrDeactivated_data();
    void dialogsCloseWhenTheMenuIsLeftOrDeactivated();

    void tappingARowOpensItsMatch_data();
    void tappingARowOpensItsMatch();
    void longListScrollsWithTheControls();
    void rowsOfTheSameTextShareOnePictureDrawnWhenShown();
    void aHugeListBuildsRowsUpToTheBound();
    void aHugeChallengeListOpensBoundedDialogsTheRestWithTheNextList();

private:
    // Returns void because QVERIFY leaves a function with a plain return; openMenu reports by bool
    // instead, so its callers wrap it in QVERIFY.
    void preparePlatform(const QString &username = u"pEPE"_s, const QString &regId = {}, const QString &sound = u"true"_s);
    void openView();
    // Builds the app and waits until the menu shows its content and the drop-ins are over.
    bool openMenu();
    // Null while there is no view and also while another screen than the menu is current, so
    // comparisons with an earlier menu must allow for null.
    menu *shownMenu() const;
    // True once the scroller has its content, which appears after the list reply was handled or
    // after a connection error was closed. It says nothing about whether the drop-ins are over.
    bool contentShown() const;
    int clicks() const;
    // "slot|clip|text|gameId" for every row shown, by slot; a row off its slot's place says so.
    QStringList shownRows() const;
    // Every control of the menu is shown.
    bool controlsShown() const;
    // The lower edge of the header clip in the coordinates of its parent, or -1 without a header.
    // Stage coordinates would shift when the list scrolls; these do not.
    qreal headerBottom() const;
    // The topmost clip at a place of the stage.
    ClipBitmap *clipAt(const QPointF &scenePos) const;
    // A finger drag in stage coordinates, with the animation clock running between the moves
    // as the device's frames would; then waits until the list has come to rest.
    void drag(const QPointF &from, const QPointF &to);

    // Applied to the settings of the next platform.
    TestPlatform::Adjust _adjust;
    // Built in init and destroyed in cleanup. Pointers taken from it, such as clips, stores and
    // fakes, must not outlive the test.
    std::unique_ptr<AppRig> _rig;
    // Set by preparePlatform so that openView does not prepare a second time with the default
    // name, push id and sound.
    bool _prepared = false;
};

namespace {
// Replies and request counts are looked up by the bare script name, while a recorded path has the
// folder in front, as in /QuibboES/offenePartien.php.
const QString listScript = u"offenePartien.php"_s;
const QString acceptScript = u"acceptRequest.php"_s;
const QString declineScript = u"declineRequest.php"_s;
// Stage size on which every expected position below is computed.
const int W = 540;
const int H = 960;
// Layout scale for this stage width: 540 / 1080 is 0.5, so a gap of 15 * s is 7.5 stage units.
const qreal s = 540 / 1080.0;

// The order is that of the buttons from top to bottom. The index also selects the text in
// buttonTexts and the class in the screens table, so all three lists must be changed together.
const QStringList buttonClips = {u"spielStarten"_s, u"settingsBtn"_s, u"statistikBtn"_s, u"anfragenVerwalten"_s, u"finishedGamesBtn"_s};
const QStringList buttonTexts = {u"Empezar la partida"_s, u"Configuración"_s, u"Estadísticas"_s, u"Solicitudes"_s, u"Juegos terminados"_s};

QByteArray objectBody(const QJsonObject &root)
{
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Compares with a fixed tolerance, which also works around zero: 7.5 and 7.505 count as the same
// place, 7.5 and 7.52 do not.
bool near(qreal a, qreal b)
{
    return std::abs(a - b) < 0.01;
}
}

void TestMenu::init()
{
    _rig = std::make_unique<AppRig>();
    QVERIFY(_rig->server.listen());
}

void TestMenu::cleanup()
{
    _rig.reset();
    _prepared = false;
    // Drops the settings hook. Otherwise the row that makes sending fail would pass its server URL
    // on to every test that runs after it.
    _adjust = nullptr;
}

// Settings and stores are filled before the view exists, so the app finds them at its start. A
// test that needs other values must call this itself before openView or openMenu.
void TestMenu::preparePlatform(const QString &username, const QString &regId, const QString &sound)
{
    AppRig::Options options;
    options.name = username;
    // The hook is read at this point, so a test must assign _adjust before the platform is
    // prepared; a later assignment has no effect on this run.
    options.adjust = _adjust;
    QVERIFY(_rig->prepare(options));
    _prepared = true;
    Stores &stores = _rig->platform().stores();
    // An empty id leaves the field unwritten instead of storing an empty text. The list request is
    // then expected to carry the device id "a".
    if (!regId.isEmpty()) {
        stores.regId.setField(u"regID"_s, regId);
        stores.regId.flush();
    }
    // Sound is stored as the text "true" or "false". With "false" the click counter is expected to
    // stay at 0.
    stores.properties.setText(u"soundCheck"_s, sound);
    stores.properties.save();
}

void TestMenu::openView()
{
    // Skipped when the test has already prepared the platform, so its stores are not filled again
    // with the defaults.
    if (!_prepared)
        preparePlatform();
    QVERIFY(_rig->showView(false));
}

// Needs a reply that ends in a shown menu. With a hanging or dropped answer the content does not
// come and this returns false after its wait, so such tests call openView and wait for their own
// sign.
bool TestMenu::openMenu()
{
    openView();
    if (!_rig->server.waitForRequest(listScript))
        return false;
    // The request reaching the server does not mean that the reply was handled, hence a second
    // wait of up to five seconds for the content.
    if (!QTest::qWaitFor([this] { return contentShown(); }, 5000))
        return false;
    // One second on the animation clock ends the drop-ins. Without it the name and the buttons
    // would still stand above the screen and position checks would fail.
    _rig->clock.advance(1000);
    return true;
}

menu *TestMenu::shownMenu() const
{
    return _rig->view ? qobject_cast<menu *>(_rig->current()) : nullptr;
}

bool TestMenu::contentShown() const
{
    menu *shown = shownMenu();
    return shown && shown->controls().scroller() && shown->controls().scroller()->content();
}

int TestMenu::clicks() const
{
    return _rig->clicks();
}

qreal TestMenu::headerBottom() const
{
    ClipBitmap *header = _rig->driver->find(u"roundNumer"_s);
    return header ? header->y() + header->height() : -1;
}

// Works out the slot from the position instead of trusting the order of the clips. For a clip 60
// high the pitch is 60 + 7.5 = 67.5, so a sprite 135 below the first place is in slot 2. An
// element without a row therefore shows up as a missing slot number.
QStringList TestMenu::shownRows() const
{
    QList<QPair<int, QString>> rows;
    const qreal top = headerBottom() + 15 * s;
    for (const QString &clipName : {u"duDran"_s, u"gDran"_s}) {
        for (ClipBitmap *bitmap : _rig->driver->findAll(clipName)) {
            auto *sprite = qobject_cast<OpenGameSprite *>(bitmap->parentObject());
            // A row clip without a match sprite as its parent is listed under slot -1 rather than
            // ignored, so the comparison in the test fails and names the clip.
            if (!sprite) {
                rows.append({-1, clipName + u" outside a match row"_s});
                continue;
            }
            const qreal pitch = bitmap->height() + 15 * s;
            const int slot = qRound((sprite->y() - top) / pitch);
            QString row = QString::number(slot) + u'|' + clipName + u'|' + bitmap->texts().join(u'/') + u'|' + sprite->gameID();
            // Rounding would hide a small shift, so the exact place is checked too and a deviation
            // is added to the text, which then no longer equals the expected row.
            if (!near(sprite->y(), top + slot * pitch) || !near(sprite->x(), W / 2.0 - bitmap->width() / 2.0))
                row += u" off its place at "_s + QString::number(sprite->x()) + u',' + QString::number(sprite->y());
            rows.append({slot, row});
        }
    }
    // Sorts pairs by the numeric slot first. Sorting the texts alone would put slot 10 before slot
    // 2.
    std::sort(rows.begin(), rows.end());
    QStringList result;
    for (const auto &row : std::as_const(rows))
        result.append(row.second);
    return result;
}

bool TestMenu::controlsShown() const
{
    // The badge newsCounter is left out on purpose of this list: some replies show the controls
    // without it, and the tests check it separately.
    for (const QString &name : QStringList{u"aktualisierenBtn"_s, u"benutzerName"_s, u"roundNumer"_s} + buttonClips) {
        if (!_rig->driver->shows(name))
            return false;
    }
    return true;
}

ClipBitmap *TestMenu::clipAt(const QPointF &scenePos) const
{
    for (QGraphicsItem *item : _rig->view->scene()->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        // The items come topmost first, so the first visible clip that is not cleared is the one a
        // finger would meet. Items that are no QGraphicsObject give null in both casts and are
        // passed over.
        if (auto *clip = qobject_cast<ClipBitmap *>(item->toGraphicsObject()); clip && clip->isVisible() && !clip->isCleared())
            return clip;
    }
    return nullptr;
}

void TestMenu::drag(const QPointF &from, const QPointF &to)
{
    QWidget *viewport = _rig->view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, _rig->driver->viewportPoint(from));
    const int steps = 12;
    // Each move is a twelfth of the way followed by 16 ms on the animation clock, so the whole
    // drag lasts 12 * 16 = 192 ms there. A drag of 400 units advances about 33 per move.
    for (int step = 1; step <= steps; ++step) {
        QTest::qWait(2);
        QTest::mouseMove(viewport, _rig->driver->viewportPoint(from + (to - from) * (qreal(step) / steps)));
        _rig->clock.advance(16);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, _rig->driver->viewportPoint(to));
    ListScroller *scroller = shownMenu() ? shownMenu()->controls().scroller() : nullptr;
    // The list may glide on after the release. The limit of 300 frames, 4800 ms on the animation
    // clock, ends the loop even if the list does not stop, so callers check isMoving themselves.
    // The scroller is null when the drag has left the menu.
    for (int frame = 0; scroller && scroller->isMoving() && frame < 300; ++frame) {
        QTest::qWait(5);
        _rig->clock.advance(16);
    }
}

void TestMenu::listRequestCarriesNameAndDevice_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("regId");
    QTest::addColumn<QString>("deviceId");
    // Without a stored push id the request still has its device field, filled with "a".
    QTest::newRow("no push id") << u"pEPE"_s << QString() << u"a"_s;
    QTest::newRow("stored push id") << u"Ana Luisa"_s << u"APA91b-xyz_09"_s << u"APA91b-xyz_09"_s;
}

void TestMenu::listRequestCarriesNameAndDevice()
{
    QFETCH(QString, username);
    QFETCH(QString, regId);
    QFETCH(QString, deviceId);
    preparePlatform(username, regId);
    // The server takes the request but leaves it unanswered, which keeps the menu in its loading
    // state for the checks further down.
    _rig->server.reply(listScript, Answer::hang());
    openView();
    QVERIFY(_rig->server.waitForRequest(listScript));

    const RecordedRequest request = _rig->server.lastRequest(listScript);
    QCOMPARE(request.path, u"/QuibboES/offenePartien.php"_s);
    // The comparison includes the order of the fields, which the rawFields indexes used below rely
    // on.
    QCOMPARE(request.fieldNames(), QStringList({u"username"_s, u"deviceid"_s}));
    // The name travels encrypted with the server's key, so the raw value is compared with the
    // cipher's own result and field() with the clear name. The device id is expected in the clear.
    QCOMPARE(request.rawFields.at(0).second, SicherClass().encrypt(username, _rig->server.cipherKey()));
    QCOMPARE(request.field(u"username"_s), username);
    QCOMPARE(request.rawFields.at(1).second, deviceId);

    // While the list loads only the LoadingOverlay shows; the controls come with the reply.
    QVERIFY(_rig->driver->shows(u"LoadingReq"_s));
    QCOMPARE(_rig->driver->find(u"aktualisierenBtn"_s), nullptr);
    QCOMPARE(_rig->driver->find(u"spielStarten"_s), nullptr);
    _rig->clock.advance(1000);
    _rig->screenshot(u"menu_loading"_s);
    // Still one request after a second on the animation clock: waiting does not make the menu ask
    // again.
    QCOMPARE(_rig->server.requestCount(listScript), 1);
}

void TestMenu::rowsTakeTheSlotOfTheirElement_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("rows");
    const QString mine = u"¡Tu turno!"_s;
    QTest::newRow("no running match") << listBody(QJsonArray{noGames()}, requests()) << QStringList();
    // The slot is the index of the element in the list. The finished match g2 makes no row but
    // keeps slot 1 empty, so g3 stands in slot 2.
    QTest::newRow("ich, finish, gegner")
        << listBody(games({game(u"g1"_s, u"ich"_s, u"Ana"_s), game(u"g2"_s, u"finish"_s, u"Bea"_s), game(u"g3"_s, u"gegner"_s, u"Carlos"_s)}), requests())
        << QStringList({u"0|duDran|"_s + mine + u"|g1"_s, u"2|gDran|¡Le toca a Carlos!|g3"_s});
    // The opponent's text needs a name, so an element without one makes no row, yet its slot 0
    // stays reserved and g2 is in slot 1.
    QTest::newRow("gegner without a name")
        << listBody(games({game(u"g1"_s, u"gegner"_s, QString()), game(u"g2"_s, u"gegner"_s, u"Dora"_s)}), requests())
        << QStringList({u"1|gDran|¡Le toca a Dora!|g2"_s});
    // The text for the player's own turn contains no name, so here an empty name does not prevent
    // the row.
    QTest::newRow("ich without a name") << listBody(games({game(u"g1"_s, u"ich"_s, QString())}), requests())
                                        << QStringList({u"0|duDran|"_s + mine + u"|g1"_s});
    // Shown names get a capital first letter and small letters after it, over the whole text and
    // not word by word: "mARÍA jOSÉ" becomes "María josé".
    QTest::newRow("names in mixed case")
        << listBody(games({game(u"g1"_s, u"gegner"_s, u"pEPE"_s), game(u"g2"_s, u"gegner"_s, u"mARÍA jOSÉ"_s)}), requests())
        << QStringList({u"0|gDran|¡Le toca a Pepe!|g1"_s, u"1|gDran|¡Le toca a María josé!|g2"_s});
    // After element 0, a "nein" in vorhanden drops only its own row, and so does an unknown value
    // in next. Both leave their slots 1 and 2 empty, so g4 keeps slot 3.
    QTest::newRow("element not vorhanden, unknown next")
        << listBody(games({game(u"g1"_s, u"ich"_s, u"Ana"_s), game(u"g2"_s, u"ich"_s, u"Bea"_s, u"nein"_s), game(u"g3"_s, u"later"_s, u"Cleo"_s),
                        game(u"g4"_s, u"ich"_s, u"Dan"_s)}),
               requests())
        << QStringList({u"0|duDran|"_s + mine + u"|g1"_s, u"3|duDran|"_s + mine + u"|g4"_s});
    // No player has a name longer than the name input takes: such an element makes no row.
    QTest::newRow("names longer than any player's")
        << listBody(games({game(u"g1"_s, u"gegner"_s, QString(16, u'x')), game(u"g2"_s, u"ich"_s, QString(100000, u'x')),
                        game(u"g3"_s, u"gegner"_s, u"Dora"_s)}),
               requests())
        << QStringList({u"2|gDran|¡Le toca a Dora!|g3"_s});
    // "nein" in element 0 with its status means no match at all, whatever follows.
    QTest::newRow("nein in element 0 hides the rest") << listBody(games({noGames(), game(u"g2"_s, u"ich"_s, u"Bea"_s)}), requests()) << QStringList();
    // With success set to "false" the "nein" in element 0 no longer stands for the whole list.
    // Only slot 0 stays empty and g2 appears in slot 1.
    QJsonObject withoutStatus = game(u"g1"_s, u"ich"_s, u"Ana"_s, u"nein"_s);
    withoutStatus.insert(u"success"_s, u"false"_s);
    QTest::newRow("nein in element 0 without success")
        << listBody(games({withoutStatus, game(u"g2"_s, u"ich"_s, u"Bea"_s)}), requests()) << QStringList({u"1|duDran|"_s + mine + u"|g2"_s});
}

void TestMenu::rowsTakeTheSlotOfTheirElement()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, rows);
    _rig->server.reply(listScript, body);
    QVERIFY(openMenu());

    QCOMPARE(shownRows(), rows);
    QVERIFY2(controlsShown(), qPrintable(_rig->driver->shownClips().join(u',')));
    QCOMPARE(_rig->driver->find(u"roundNumer"_s)->texts(), QStringList({u"Juegos en curso"_s}));
    // The platform's default name is "pEPE"; the menu shows it in the same capitalisation as the
    // names in the rows.
    QCOMPARE(_rig->driver->find(u"benutzerName"_s)->texts(), QStringList({u"Pepe"_s}));
    QCOMPARE(_rig->driver->find(u"LoadingReq"_s), nullptr);
    // One badge with "0" is expected in every row of this table, including those without a match,
    // because the requests element is valid in all of them.
    QCOMPARE(_rig->driver->findAll(u"newsCounter"_s).size(), 1);
    QCOMPARE(_rig->driver->find(u"newsCounter"_s)->texts(), QStringList({u"0"_s}));
    if (QByteArray(QTest::currentDataTag()) == "ich, finish, gegner")
        _rig->screenshot(u"menu_rows_with_gap"_s);
}

void TestMenu::badgeFollowsTheRequestsElement_data()
{
    QTest::addColumn<QJsonObject>("openRequests");
    QTest::addColumn<QString>("badge");
    QTest::newRow("zero") << requests(u"0"_s) << u"0"_s;
    QTest::newRow("count") << requests(u"12"_s) << u"12"_s;
    // The count may also arrive as a JSON number; the badge shows it as text.
    QTest::newRow("number") << requests(7) << u"7"_s;
    QTest::newRow("with challenges") << requests(u"3"_s, {u"Zorro"_s}) << u"3"_s;
    // A null text in the badge column means that no badge may exist at all, which is different
    // from a badge that shows "0".
    QTest::newRow("success false") << requests(u"5"_s, {}, u"false"_s) << QString();
    QJsonObject boolean = requests(u"5"_s);
    boolean.insert(u"success"_s, true);
    // A JSON boolean true is not taken as success, so the badge is missing although the count is
    // there.
    QTest::newRow("success a boolean") << boolean << QString();
    QJsonObject missing = requests(u"5"_s);
    missing.remove(u"success"_s);
    QTest::newRow("success missing") << missing << QString();
}

void TestMenu::badgeFollowsTheRequestsElement()
{
    QFETCH(QJsonObject, openRequests);
    QFETCH(QString, badge);
    _rig->server.reply(listScript, listBody(games({game(u"g1"_s, u"ich"_s, u"Ana"_s), game(u"g2"_s, u"gegner"_s, u"Bea"_s)}), openRequests));
    QVERIFY(openMenu());

    // The rows do not depend on the badge.
    QCOMPARE(shownRows().size(), 2);
    QVERIFY(controlsShown());
    const QList<ClipBitmap *> badges = _rig->driver->findAll(u"newsCounter"_s);
    // isNull and not isEmpty: the null text is the table's mark for "no badge".
    if (badge.isNull()) {
        QVERIFY(badges.isEmpty());
        return;
    }
    QCOMPARE(badges.size(), 1);
    ClipBitmap *counter = badges.constFirst();
    QCOMPARE(counter->texts(), QStringList({badge}));
    QCOMPARE(counter->width(), _rig->scaledWidth(u"newsCounter"_s, 1300));
    QCOMPARE(counter->height(), _rig->scaledHeight(u"newsCounter"_s, 1300));
    // Centred on the lower right corner of "Juegos terminados".
    ClipBitmap *finished = _rig->driver->find(u"finishedGamesBtn"_s);
    ClipBitmap *refresh = _rig->driver->find(u"aktualisierenBtn"_s);
    // The lower edge of the refresh control: the gap of 15 * s above it plus its height. The
    // column of buttons is measured from here.
    const qreal R = 15 * s + refresh->height();
    const qreal h = _rig->driver->find(u"spielStarten"_s)->height();
    QCOMPARE(counter->x(), finished->x() + finished->width() - counter->width() / 2.0);
    // Finished matches is the fifth button, so its upper edge lies five gaps, 15 * 5 = 75 times s,
    // and four button heights below R. The rest moves down by one button height and back up by
    // half the badge.
    QCOMPARE(counter->y(), R + 75 * s + 4 * h + _rig->driver->find(u"anfragenVerwalten"_s)->height() - counter->height() / 2.0);
    // It lies over the button, not under it.
    QCOMPARE(clipAt(counter->mapToScene(counter->boundingRect().center())), counter);
    if (QByteArray(QTest::currentDataTag()) == "count")
        _rig->screenshot(u"menu_rows_and_badge"_s);
}

// In each of these answers at least one of the two lists is missing, empty or without an object as
// element 0, or the body is no usable JSON object.
void TestMenu::repliesWithoutBothListsShowTheControlsOnly_data()
{
    QTest::addColumn<Answer>("answer");
    const QJsonArray someGames = games({game(u"g1"_s, u"ich"_s, u"Ana"_s)});
    // Carries a count and a challenger, so a menu that used only this half of a reply would give
    // itself away with a badge or a dialog.
    const QJsonObject someRequests = requests(u"4"_s, {u"Zorro"_s});
    QTest::newRow("HTML error page") << Answer::html();
    QTest::newRow("not JSON") << Answer::json("<b>Fatal error</b>");
    QTest::newRow("empty object") << Answer::json("{}");
    QTest::newRow("JSON array") << Answer::json("[{\"openGames\":[]}]");
    QTest::newRow("empty arrays") << Answer::json(objectBody({{u"openGames"_s, QJsonArray()}, {u"openRequests"_s, QJsonArray()}}));
    QTest::newRow("only openGames") << Answer::json(objectBody({{u"openGames"_s, someGames}}));
    QTest::newRow("only openRequests") << Answer::json(objectBody({{u"openRequests"_s, QJsonArray{someRequests}}}));
    QTest::newRow("openGames without element 0")
        << Answer::json(objectBody({{u"openGames"_s, QJsonArray()}, {u"openRequests"_s, QJsonArray{someRequests}}}));
    QTest::newRow("openRequests without element 0")
        << Answer::json(objectBody({{u"openGames"_s, someGames}, {u"openRequests"_s, QJsonArray()}}));
    QTest::newRow("element 0 of openRequests not an object")
        << Answer::json(objectBody({{u"openGames"_s, someGames}, {u"openRequests"_s, QJsonArray{u"Zorro"_s}}}));
}

void TestMenu::repliesWithoutBothListsShowTheControlsOnly()
{
    QFETCH(Answer, answer);
    preparePlatform();
    PropertyStore &properties = _rig->platform().stores().properties;
    // A stored result of the challenger in the reply. Offering a challenge clears such entries, so
    // finding it afterwards shows that the challenge was not processed.
    properties.setList(u"ergebnisR1Zorro"_s, {u"1"_s});
    properties.save();
    _rig->server.reply(listScript, answer);
    QVERIFY(openMenu());

    QCOMPARE(shownRows(), QStringList());
    QCOMPARE(_rig->driver->find(u"newsCounter"_s), nullptr);
    QVERIFY(_rig->test->dialogs()->shown().isEmpty());
    QVERIFY(properties.contains(u"ergebnisR1Zorro"_s));
    QVERIFY2(controlsShown(), qPrintable(_rig->driver->shownClips().join(u',')));
    QCOMPARE(_rig->driver->find(u"LoadingReq"_s), nullptr);
    QCOMPARE(_rig->driver->find(u"SendenError"_s), nullptr);
    // The menu is usable: its refresh control reloads.
    QVERIFY(_rig->driver->tap(u"aktualisierenBtn"_s));
    QTRY_COMPARE(_rig->server.requestCount(listScript), 2);
}

void TestMenu::controlsDropToTheirPlaces()
{
    _rig->server.reply(listScript, listBody(games({game(u"g1"_s, u"ich"_s, u"Ana"_s)}), requests()));
    // openView and not openMenu, because openMenu advances the animation clock and the starting
    // positions could no longer be seen.
    openView();
    QVERIFY(_rig->server.waitForRequest(listScript));
    QTRY_VERIFY(contentShown());

    ClipBitmap *refresh = _rig->driver->find(u"aktualisierenBtn"_s);
    ClipBitmap *name = _rig->driver->find(u"benutzerName"_s);
    ClipBitmap *header = _rig->driver->find(u"roundNumer"_s);
    // Pointers are checked before use: a missing clip would otherwise crash the whole test program
    // instead of failing this one test.
    QVERIFY(refresh && name && header);
    QList<ClipBitmap *> buttons;
    for (const QString &clipName : buttonClips) {
        buttons.append(_rig->driver->find(clipName));
        QVERIFY2(buttons.constLast(), qPrintable(clipName));
    }
    // No time has passed on the animation clock: the drop-ins still stand above the screen.
    QCOMPARE(name->y(), qreal(-name->height()));
    for (ClipBitmap *button : std::as_const(buttons))
        QCOMPARE(button->y(), qreal(-button->height()));

    _rig->clock.advance(1000);
    QCOMPARE(refresh->width(), _rig->scaledWidth(u"aktualisierenBtn"_s, 320));
    QCOMPARE(refresh->height(), _rig->scaledHeight(u"aktualisierenBtn"_s, 320));
    // The refresh control stands in the upper right corner with a gap of 15 * s to both edges.
    QCOMPARE(refresh->pos(), QPointF(W - refresh->width() - 15 * s, 15 * s));
    const qreal R = 15 * s + refresh->height();

    QCOMPARE(name->width(), _rig->scaledWidth(u"benutzerName"_s, 620));
    QCOMPARE(name->pos(), QPointF(15 * s, 15 * s));
    QCOMPARE(name->texts(), QStringList({u"Pepe"_s}));

    const qreal h = buttons.constFirst()->height();
    for (int k = 0; k < 5; ++k) {
        ClipBitmap *button = buttons.at(k);
        QCOMPARE(button->width(), _rig->scaledWidth(buttonClips.at(k), 520));
        QCOMPARE(button->height(), _rig->scaledHeight(buttonClips.at(k), 520));
        QCOMPARE(button->texts(), QStringList({buttonTexts.at(k)}));
        QCOMPARE(button->x(), W / 2.0 - button->width() / 2.0);
        // Each button adds one gap and one button height. For k = 1 that is R + 15 * s * 2 + h, or
        // R + 15 + h on this stage.
        QCOMPARE(button->y(), R + 15 * s * (k + 1) + k * h);
    }

    QCOMPARE(header->width(), _rig->scaledWidth(u"roundNumer"_s, 600));
    // The last button ends at R + 75 * s + 5 * h; another 30 * s, two gaps, leads to the 105 * s
    // used here.
    QCOMPARE(header->pos(), QPointF(15 * s, R + 105 * s + 5 * h));
    ClipBitmap *row = _rig->driver->find(u"duDran"_s);
    QVERIFY(row);
    QCOMPARE(row->width(), _rig->scaledWidth(u"duDran"_s, 520));
    // The position belongs to the sprite around the clip, so the parent's y is compared and not
    // the clip's own.
    QCOMPARE(row->parentObject()->y(), header->y() + header->height() + 15 * s);
}

void TestMenu::eachButtonOpensItsScreenWithOneClick_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("screen");
    // Index k belongs to the k-th button of buttonClips.
    const char *screens[] = {"StartGameClass", "SettingsClass", "StatisticClass", "ManageAnfragen", "BeeOver"};
    for (int k = 0; k < 5; ++k)
        QTest::newRow(qPrintable(buttonTexts.at(k))) << k << QString::fromLatin1(screens[k]);
}

void TestMenu::eachButtonOpensItsScreenWithOneClick()
{
    QFETCH(int, button);
    QFETCH(QString, screen);
    _rig->server.reply(listScript, listBody(QJsonArray{noGames()}, requests()));
    QVERIFY(openMenu());
    QVERIFY(_rig->driver->tap(buttonClips.at(button)));
    QCOMPARE(clicks(), 1);
    // The meta object gives the class name as text, so the screens' own headers are not needed
    // here. Renaming one of these classes breaks the table above.
    QCOMPARE(QString::fromLatin1(_rig->stage()->currentScreen()->metaObject()->className()), screen);
}

void TestMenu::eachReloadFetchesTheListOnceWithOneClick_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<int>("expectedClicks");
    // A reload costs one click, however it was triggered, and none when the sound is switched off.
    QTest::newRow("push") << u"push"_s << u"true"_s << 1;
    QTest::newRow("push with an empty payload") << u"empty push"_s << u"true"_s << 1;
    QTest::newRow("push, sound off") << u"push"_s << u"false"_s << 0;
    QTest::newRow("deactivation then activation") << u"activation"_s << u"true"_s << 1;
    QTest::newRow("refresh control") << u"refresh"_s << u"true"_s << 1;
    QTest::newRow("refresh control, sound off") << u"refresh"_s << u"false"_s << 0;
}

void TestMenu::eachReloadFetchesTheListOnceWithOneClick()
{
    QFETCH(QString, trigger);
    QFETCH(QString, sound);
    QFETCH(int, expectedClicks);
    preparePlatform(u"pEPE"_s, QString(), sound);
    // The first request gets the list with "old", every later one the list with "new". The match
    // id in the row therefore tells which reply the menu on show was built from.
    _rig->server.replyOnce(listScript, listBody(games({game(u"old"_s, u"ich"_s, u"Ana"_s)}), requests()));
    _rig->server.reply(listScript, listBody(games({game(u"new"_s, u"gegner"_s, u"Bea"_s)}), requests()));
    QVERIFY(openMenu());
    // A reload replaces the menu object. The QPointer turns null if the old menu is deleted, where
    // a plain pointer would dangle.
    QPointer<menu> first = shownMenu();
    QCOMPARE(clicks(), 0);

    if (trigger == u"push")
        _rig->test->push()->deliverMessage(u"{\"gegner\":\"Bea\"}"_s);
    else if (trigger == u"empty push")
        _rig->test->push()->deliverMessage(QString());
    else if (trigger == u"activation") {
        _rig->test->system()->deactivate();
        // Deactivating alone must not rebuild the menu; the reload belongs to the activation that
        // follows.
        QCOMPARE(shownMenu(), first.data());
        _rig->test->system()->activate();
    } else
        QVERIFY(_rig->driver->tap(u"aktualisierenBtn"_s));

    QVERIFY(_rig->server.waitForRequests(listScript, 2));
    QTRY_VERIFY(shownMenu() != first.data() && contentShown());
    // Either the old menu is already deleted or it has been marked as left. Both are fine, since
    // the moment of deletion is not part of the rule.
    QVERIFY(!first || first->isLeft());
    _rig->clock.advance(1000);
    // Gives a second, unwanted request time to arrive before the count is checked.
    QTest::qWait(50);
    QCOMPARE(_rig->server.requestCount(listScript), 2);
    QCOMPARE(clicks(), expectedClicks);
    QCOMPARE(shownRows(), QStringList({u"0|gDran|¡Le toca a Bea!|new"_s}));
    // The new menu starts afresh and listens again.
    _rig->test->push()->deliverMessage(u"x"_s);
    QVERIFY(_rig->server.waitForRequests(listScript, 3));
}

void TestMenu::pushWhileDeactivatedWaitsForTheActivation()
{
    _rig->server.reply(listScript, listBody(games({game(u"g1"_s, u"ich"_s, u"Ana"_s)}), requests()));
    QVERIFY(openMenu());
    QPointer<menu> first = shownMenu();

    _rig->test->system()->deactivate();
    _rig->test->push()->deliverMessage(u"{\"gegner\":\"Ana\"}"_s);
    // A second push before the activation: both together may lead to just one reload and one
    // click.
    _rig->test->push()->deliverMessage(u"{}"_s);
    QTest::qWait(50);
    QCOMPARE(_rig->server.requestCount(listScript), 1);
    QCOMPARE(shownMenu(), first.data());
    QCOMPARE(clicks(), 0);
    // It still shows its list and answers the back key.
    QCOMPARE(shownRows().size(), 1);

    // The activation does the one reload that the pushes asked for, which makes two list requests
    // in all.
    _rig->test->system()->activate();
    QVERIFY(_rig->server.waitForRequests(listScript, 2));
    QTRY_VERIFY(shownMenu() != first.data() && contentShown());
    QTest::qWait(50);
    QCOMPARE(_rig->server.requestCount(listScript), 2);
    QCOMPARE(clicks(), 1);
}

void TestMenu::pushWhileLoadingRebuildsAndDropsTheFirstReply()
{
    // Delay in milliseconds of the first answer, long enough for the push to come in between. The
    // test later waits 150 ms beyond it so that the late answer has certainly been sent.
    const int delay = 250;
    // The late answer differs from the second one in every visible respect: two rows, a badge of 9
    // and a challenger. Any part of it that got through would be noticed.
    _rig->server.replyOnce(listScript,
        Answer::json(listBody(games({game(u"old1"_s, u"ich"_s, u"Ana"_s), game(u"old2"_s, u"gegner"_s, u"Bea"_s)}), requests(u"9"_s, {u"Viejo"_s})), delay));
    _rig->server.reply(listScript, listBody(games({game(u"new"_s, u"gegner"_s, u"Cleo"_s)}), requests(u"1"_s)));
    openView();
    QVERIFY(_rig->server.waitForRequest(listScript));
    QPointer<menu> first = shownMenu();
    QVERIFY(!contentShown());

    _rig->test->push()->deliverMessage(u"{}"_s);
    // Checked without waiting: the push swaps the menu at once, before the outstanding reply
    // arrives.
    QVERIFY(shownMenu() != first.data());
    QCOMPARE(clicks(), 1);
    QVERIFY(_rig->server.waitForRequests(listScript, 2));
    QTRY_VERIFY(contentShown());
    // Past the first answer's delay: it must change nothing.
    QTest::qWait(delay + 150);
    _rig->clock.advance(1000);

    QCOMPARE(_rig->server.requestCount(listScript), 2);
    QCOMPARE(shownRows(), QStringList({u"0|gDran|¡Le toca a Cleo!|new"_s}));
    QCOMPARE(_rig->driver->findAll(u"newsCounter"_s).size(), 1);
    QCOMPARE(_rig->driver->find(u"newsCounter"_s)->texts(), QStringList({u"1"_s}));
    QVERIFY(_rig->test->dialogs()->shown().isEmpty());
    QCOMPARE(_rig->driver->find(u"LoadingReq"_s), nullptr);
    QCOMPARE(clicks(), 1);
}

void TestMenu::closingTheConnectionErrorShowsTheControls_data()
{
    // Two ways to the same error: the server drops the connection after the request, or the
    // request cannot be sent at all and the server sees nothing.
    QTest::addColumn<bool>("refused");
    QTest::newRow("connection dropped") << false;
    QTest::newRow("send refused at once") << true;
}

void TestMenu::closingTheConnectionErrorShowsTheControls()
{
    QFETCH(bool, refused);
    // Must be set before openView, since the platform reads the hook while it is being prepared.
    // The changed URL scheme makes sending fail without a request to the server.
    if (refused)
        _adjust = [](Settings &settings) { settings.gameServerUrl = QUrl(u"ftp://127.0.0.1/"_s); };
    _rig->server.reply(listScript, Answer::drop());
    openView();
    QTRY_VERIFY(_rig->driver->shows(u"SendenError"_s));
    _rig->clock.advance(1500);
    QCOMPARE(_rig->driver->find(u"LoadingReq"_s), nullptr);
    // The controls are not built behind the error; they come only when it is closed.
    QCOMPARE(_rig->driver->find(u"aktualisierenBtn"_s), nullptr);
    if (!refused)
        _rig->screenshot(u"menu_connection_error"_s);
    QCOMPARE(clicks(), 0);

    // The button closes the error with one click, and the same menu then shows its controls
    // without rows and without a badge.
    QVERIFY(_rig->driver->tap(u"exitBtn"_s));
    QCOMPARE(clicks(), 1);
    QCOMPARE(_rig->driver->find(u"SendenError"_s), nullptr);
    QCOMPARE(_rig->driver->find(u"exitBtn"_s), nullptr);
    _rig->clock.advance(1000);
    QVERIFY2(controlsShown(), qPrintable(_rig->driver->shownClips().join(u',')));
    QCOMPARE(shownRows(), QStringList());
    QCOMPARE(_rig->driver->find(u"newsCounter"_s), nullptr);
    QCOMPARE(_rig->driver->find(u"benutzerName"_s)->pos(), QPointF(15 * s, 15 * s));
    if (!refused)
        _rig->screenshot(u"menu_after_failed_list"_s);

    // Nothing is retried; the refresh control brings the list.
    const int sent = _rig->server.requestCount(listScript);
    // Time for a retry to show itself. The count is compared with the value just read, because the
    // refused row has none at the server while the other has at least one.
    QTest::qWait(50);
    QCOMPARE(_rig->server.requestCount(listScript), sent);
    _rig->server.reply(listScript, listBody(games({game(u"g1"_s, u"ich"_s, u"Ana"_s)}), requests(u"2"_s)));
    QPointer<menu> failed = shownMenu();
    QVERIFY(_rig->driver->tap(u"aktualisierenBtn"_s));
    QCOMPARE(clicks(), 2);
    // With the refused URL the new menu fails in the same way, and the server has not received a
    // request even now. The remaining checks need a list and apply to the dropped connection only.
    if (refused) {
        QVERIFY(shownMenu() != failed.data());
        QTRY_VERIFY(_rig->driver->shows(u"SendenError"_s));
        QCOMPARE(_rig->server.requests().size(), 0);
        return;
    }
    QVERIFY(_rig->server.waitForRequests(listScript, sent + 1));
    QTRY_VERIFY(shownMenu() != failed.data() && contentShown());
    _rig->clock.advance(1000);
    QCOMPARE(shownRows(), QStringList({u"0|duDran|¡Tu turno!|g1"_s}));
}

void TestMenu::backKeyClosesTheApp_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("loading") << u"loading"_s;
    QTest::newRow("connection error") << u"error"_s;
    QTest::newRow("after the connection error") << u"after error"_s;
    QTest::newRow("list shown") << u"list"_s;
    QTest::newRow("deactivated") << u"deactivated"_s;
}

void TestMenu::backKeyClosesTheApp()
{
    QFETCH(QString, state);
    // "error" and "after error" both contain the word and share the dropped connection; they
    // differ only in whether the error is closed before the key is pressed.
    if (state == u"loading")
        _rig->server.reply(listScript, Answer::hang());
    else if (state.contains(u"error"_s))
        _rig->server.reply(listScript, Answer::drop());
    else
        _rig->server.reply(listScript, listBody(games({game(u"g1"_s, u"ich"_s, u"Ana"_s)}), requests()));
    openView();
    QVERIFY(_rig->server.waitForRequest(listScript));
    if (state == u"loading") {
        QVERIFY(_rig->driver->shows(u"LoadingReq"_s));
    } else if (state.contains(u"error"_s)) {
        QTRY_VERIFY(_rig->driver->shows(u"SendenError"_s));
        if (state == u"after error") {
            QVERIFY(_rig->driver->tap(u"exitBtn"_s));
            QVERIFY(controlsShown());
        }
    } else {
        QTRY_VERIFY(contentShown());
        if (state == u"deactivated")
            _rig->test->system()->deactivate();
    }
    QPointer<menu> shown = shownMenu();
    // Shows that nothing has asked to quit before the key, so the check after it can only be
    // caused by the key.
    QVERIFY(!_rig->test->system()->quitCalled());
    _rig->driver->pressBack();
    QVERIFY(_rig->test->system()->quitCalled());
    // The key closes the app from the menu itself, also with the error open; it does not switch
    // screens first.
    QCOMPARE(shownMenu(), shown.data());
}

void TestMenu::challengesOpenOneDialogEach()
{
    _rig->server.reply(listScript, listBody(games({game(u"g1"_s, u"ich"_s, u"Ana"_s)}), requests(u"0"_s, {u"ZoRRo"_s, u"la Bruja"_s})));
    QVERIFY(openMenu());
    FakeDialogs *dialogs = _rig->test->dialogs();
    QCOMPARE(dialogs->shown().size(), 2);
    // Dialog ids are the positions in the list of offered challengers, counted from 0 as text.
    // Later tests use them to answer a certain challenger.
    QCOMPARE(dialogs->openIds(), QStringList({u"0"_s, u"1"_s}));
    const QStringList names = {u"ZoRRo"_s, u"la Bruja"_s};
    for (int i = 0; i < 2; ++i) {
        const FakeDialogs::Dialog dialog = dialogs->shown().at(i);
        QCOMPARE(dialog.id, QString::number(i));
        QCOMPARE(dialog.title, u"Nueva consulta"_s);
        // The dialog shows the name as the server sent it, "ZoRRo", unlike the rows, which change
        // the capitals.
        QCOMPARE(dialog.message, u"¡"_s + names.at(i) + u" te reta!"_s);
        QCOMPARE(dialog.cancelLabel, u"rechazar"_s);
        QCOMPARE(dialog.otherLabels, QStringList({u"aceptar"_s}));
    }
    QCOMPARE(shownMenu()->gegnerArr(), names);
    QCOMPARE(shownMenu()->notID(), 2);
    // The list is shown under the dialogs; nothing is answered yet.
    QCOMPARE(shownRows().size(), 1);
    QTest::qWait(50);
    QCOMPARE(_rig->server.requestCount(acceptScript) + _rig->server.requestCount(declineScript), 0);
}

// The stored results are cleared by offering a challenge, not by answering it or by a dialog that
// really opens. Hence the same checks hold for all three rows.
void TestMenu::offeringClearsTheChallengersStoredResults_data()
{
    QTest::addColumn<QString>("dialogs");
    QTest::addColumn<int>("opened");
    QTest::newRow("native dialogs") << u"native"_s << 2;
    QTest::newRow("no native dialogs") << u"none"_s << 0;
    // The call to show is made for both challengers and fails both times; the first failure does
    // not stop the second.
    QTest::newRow("opening a dialog fails") << u"failing"_s << 0;
}

void TestMenu::offeringClearsTheChallengersStoredResults()
{
    QFETCH(QString, dialogs);
    QFETCH(int, opened);
    preparePlatform();
    FakeDialogs *fake = _rig->test->dialogs();
    fake->setSupported(dialogs != u"none");
    if (dialogs == u"failing")
        fake->failOn(u"show"_s);
    PropertyStore &properties = _rig->platform().stores().properties;
    // The keys are ergebnisR, the round and the name exactly as sent. Challengers here are "ZoRRo"
    // and "Bruja", so this entry, round 3 of the same name and round 2 of "Bruja" must go.
    properties.setList(u"ergebnisR1ZoRRo"_s, {u"1"_s, u"0"_s});
    properties.setList(u"ergebnisR3ZoRRo"_s, {u"1"_s});
    // Differs from the challenger only in capitals and must stay, as must the entry of Ana, who is
    // an opponent in a running match and no challenger.
    properties.setList(u"ergebnisR2zorro"_s, {u"0"_s});
    properties.setList(u"ergebnisR4Ana"_s, {u"1"_s, u"1"_s, u"1"_s});
    properties.setList(u"ergebnisR2Bruja"_s, {u"1"_s});
    properties.save();
    _rig->server.reply(listScript, listBody(games({game(u"g1"_s, u"gegner"_s, u"Ana"_s)}), requests(u"0"_s, {u"ZoRRo"_s, u"Bruja"_s})));
    QVERIFY(openMenu());

    QCOMPARE(fake->openIds().size(), opened);
    QCOMPARE(fake->callCount(u"show"_s), dialogs == u"none" ? 0 : 2);
    // The counter moves on for each offered challenger, whether or not a dialog appeared: it is 2
    // even where none is open.
    QCOMPARE(shownMenu()->notID(), 2);
    for (const QString &cleared : {u"ergebnisR1ZoRRo"_s, u"ergebnisR3ZoRRo"_s, u"ergebnisR2Bruja"_s})
        QVERIFY2(!properties.contains(cleared), qPrintable(cleared));
    for (const QString &kept : {u"ergebnisR2zorro"_s, u"ergebnisR4Ana"_s})
        QVERIFY2(properties.contains(kept), qPrintable(kept));
    // Saved at once: the store on the device says the same.
    PropertyStore reopened(_rig->test->dataDir());
    QVERIFY(!reopened.contains(u"ergebnisR1ZoRRo"_s));
    QVERIFY(!reopened.contains(u"ergebnisR3ZoRRo"_s));
    QVERIFY(!reopened.contains(u"ergebnisR2Bruja"_s));
    QCOMPARE(reopened.list(u"ergebnisR2zorro"_s).value_or(QStringList()), QStringList({u"0"_s}));
    QCOMPARE(reopened.list(u"ergebnisR4Ana"_s).value_or(QStringList()), QStringList({u"1"_s, u"1"_s, u"1"_s}));

    QVERIFY(controlsShown());
    QCOMPARE(shownRows().size(), 1);
    QTest::qWait(50);
    QCOMPARE(_rig->server.requestCount(acceptScript) + _rig->server.requestCount(declineScript), 0);
}

void TestMenu::challengesWithoutNamesDoNothing()
{
    preparePlatform();
    PropertyStore &properties = _rig->platform().stores().properties;
    // A key that ends after the round is what an empty name would lead to. It must survive, as no
    // challenger is named.
    properties.setList(u"ergebnisR1"_s, {u"1"_s});
    properties.setList(u"ergebnisR2Ana"_s, {u"1"_s});
    properties.save();
    QJsonObject challenges = requests(u"0"_s);
    // The element announces challengers but its list of names is empty; the list decides, and
    // nothing is offered.
    challenges.insert(u"vorhanden"_s, u"ja"_s);
    challenges.insert(u"reqGegner"_s, QJsonArray());
    _rig->server.reply(listScript, listBody(games({game(u"g1"_s, u"gegner"_s, u"Ana"_s)}), challenges));
    QVERIFY(openMenu());
    QVERIFY(_rig->test->dialogs()->shown().isEmpty());
    QCOMPARE(shownMenu()->notID(), 0);
    QVERIFY(properties.contains(u"ergebnisR1"_s));
    QVERIFY(properties.contains(u"ergebnisR2Ana"_s));
    QCOMPARE(shownRows().size(), 1);
}

void TestMenu::challengersWithNamesNoPlayerHasAreSkipped()
{
    // The two middle names, 16 and 100000 characters long, are longer than a player's name can be.
    const QStringList names = {u"ZoRRo"_s, QString(16, u'x'), QString(100000, u'x'), u"Bruja"_s};
    _rig->server.reply(listScript, listBody(games({game(u"g1"_s, u"ich"_s, u"Ana"_s)}), requests(u"0"_s, names)));
    QVERIFY(openMenu());
    FakeDialogs *dialogs = _rig->test->dialogs();
    QCOMPARE(dialogs->shown().size(), 2);
    QCOMPARE(dialogs->shown().at(1).message, u"¡Bruja te reta!"_s);
    // Skipped names use up no id: "Bruja" is the fourth name in the reply but has id 1, matching
    // its place in gegnerArr.
    QCOMPARE(dialogs->openIds(), QStringList({u"0"_s, u"1"_s}));
    QCOMPARE(shownMenu()->gegnerArr(), QStringList({u"ZoRRo"_s, u"Bruja"_s}));
    QCOMPARE(shownMenu()->notID(), 2);
    QCOMPARE(shownRows().size(), 1);
}

// In these rows the list is fetched again exactly when dialog 0 is accepted, or is declined after
// another one was accepted. Accept 1 then decline 0 reloads once; decline 0 then accept 1 does
// not, nor does a cancelled dialog 0.
void TestMenu::answersFollowTheReloadRule_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("accepts");
    QTest::addColumn<int>("declines");
    QTest::addColumn<int>("reloads");
    QTest::newRow("accept 1, decline 0") << QStringList({u"accept 1"_s, u"decline 0"_s}) << 1 << 1 << 1;
    QTest::newRow("accept 1, its reply, decline 0") << QStringList({u"accept 1"_s, u"wait"_s, u"decline 0"_s}) << 1 << 1 << 1;
    QTest::newRow("decline 0, accept 1") << QStringList({u"decline 0"_s, u"accept 1"_s}) << 1 << 1 << 0;
    QTest::newRow("decline every dialog") << QStringList({u"decline 1"_s, u"decline 0"_s}) << 0 << 2 << 0;
    QTest::newRow("accept 0") << QStringList({u"accept 0"_s}) << 1 << 0 << 1;
    QTest::newRow("accept both") << QStringList({u"accept 0"_s, u"accept 1"_s}) << 2 << 0 << 1;
    QTest::newRow("accept 1, cancel 0") << QStringList({u"accept 1"_s, u"cancel 0"_s}) << 1 << 0 << 0;
    QTest::newRow("accept 1 and 2") << QStringList({u"accept 1"_s, u"accept 2"_s}) << 2 << 0 << 0;
    QTest::newRow("cancel both") << QStringList({u"cancel 0"_s, u"cancel 1"_s}) << 0 << 0 << 0;
}

void TestMenu::answersFollowTheReloadRule()
{
    QFETCH(QStringList, answers);
    QFETCH(int, accepts);
    QFETCH(int, declines);
    QFETCH(int, reloads);
    const QStringList names = {u"ZoRRo"_s, u"la Bruja"_s, u"Tux"_s};
    _rig->server.reply(listScript, listBody(games({game(u"g1"_s, u"ich"_s, u"Ana"_s)}), requests(u"0"_s, names)));
    // Neither reply holds anything the menu could use: the rule depends on the answers given and
    // not on the content of the replies.
    _rig->server.reply(acceptScript, Answer::json("{\"whatever\":1}"));
    _rig->server.reply(declineScript, Answer::html());
    QVERIFY(openMenu());
    QPointer<menu> first = shownMenu();
    FakeDialogs *dialogs = _rig->test->dialogs();

    QStringList expected;
    // Every step is a kind and a dialog id, as in "accept 1", which section splits at the space.
    // "wait" has no id and lets the accept finish before the next step.
    for (const QString &answer : answers) {
        if (answer == u"wait") {
            QVERIFY(_rig->server.waitForRequest(acceptScript));
            QTRY_COMPARE(_rig->driver->find(u"LoadingReq"_s), nullptr);
            continue;
        }
        const QString id = answer.section(u' ', 1);
        const QString kind = answer.section(u' ', 0, 0);
        if (kind == u"cancel")
            QVERIFY(dialogs->cancel(id));
        else
            QVERIFY(dialogs->pressLabel(id, kind == u"accept" ? u"aceptar"_s : u"rechazar"_s));
        // Only accepting covers the menu with the loading overlay. Its absence after a decline is
        // checked only in rows without an accept, because an overlay from an earlier accept may
        // still be there.
        if (kind == u"accept")
            QVERIFY(_rig->driver->shows(u"LoadingReq"_s));
        else if (!answers.join(u',').contains(u"accept"_s))
            QCOMPARE(_rig->driver->find(u"LoadingReq"_s), nullptr);
        // A cancelled dialog sends nothing, so it adds no expected request. The id is used as the
        // index into names.
        if (kind != u"cancel")
            expected.append((kind == u"accept" ? u"/QuibboES/acceptRequest.php "_s : u"/QuibboES/declineRequest.php "_s) + names.at(id.toInt()));
    }

    QVERIFY(_rig->server.waitForRequests(acceptScript, accepts));
    QVERIFY(_rig->server.waitForRequests(declineScript, declines));
    if (reloads > 0) {
        QVERIFY(_rig->server.waitForRequests(listScript, 1 + reloads));
        QTRY_VERIFY(shownMenu() != first.data() && contentShown());
    }
    // Time for every reply still on its way to reach the app.
    QTest::qWait(150);
    _rig->clock.advance(1000);
    QCOMPARE(_rig->server.requestCount(listScript), 1 + reloads);
    QCOMPARE(_rig->server.requestCount(acceptScript), accepts);
    QCOMPARE(_rig->server.requestCount(declineScript), declines);
    // The one click belongs to the reload; answering a dialog makes no click of its own.
    QCOMPARE(clicks(), reloads);

    QStringList sent;
    for (const RecordedRequest &request : _rig->server.requests()) {
        if (request.path.endsWith(listScript))
            continue;
        // Keeps the path together with the decrypted opponent, so an answer sent to the wrong
        // script or for the wrong challenger does not match.
        sent.append(request.path + u' ' + request.field(u"gegner"_s));
        QCOMPARE(request.fieldNames(), QStringList({u"ich"_s, u"gegner"_s}));
        QCOMPARE(request.field(u"ich"_s), u"pEPE"_s);
        QCOMPARE(request.rawFields.at(1).second, SicherClass().encrypt(request.field(u"gegner"_s), _rig->server.cipherKey()));
    }
    // Accept and decline requests may be under way together and arrive in any order, so both lists
    // are sorted before they are compared.
    sent.sort();
    expected.sort();
    QCOMPARE(sent, expected);
    // Whatever happened, no overlay is left over the menu on show.
    QCOMPARE(_rig->driver->find(u"LoadingReq"_s), nullptr);
    QVERIFY(controlsShown());
    QCOMPARE(shownRows().size(), 1);
    // Without a reload the menu must be the same object as before the answers.
    if (reloads == 0)
        QCOMPARE(shownMenu(), first.data());
}

void TestMenu::acceptFailureShowsTheConnectionErrorWithoutReload()
{
    _rig->server.reply(listScript, listBody(games({game(u"g1"_s, u"ich"_s, u"Ana"_s)}), requests(u"0"_s, {u"ZoRRo"_s})));
    // Accepting the only dialog, number 0, would reload the list if it succeeded. With a dropped
    // connection the error takes the place of the reload.
    _rig->server.reply(acceptScript, Answer::drop());
    QVERIFY(openMenu());
    QPointer<menu> shown = shownMenu();
    QVERIFY(_rig->test->dialogs()->pressLabel(u"0"_s, u"aceptar"_s));
    QVERIFY(_rig->server.waitForRequest(acceptScript));
    QTRY_VERIFY(_rig->driver->shows(u"SendenError"_s));
    QCOMPARE(_rig->driver->find(u"LoadingReq"_s), nullptr);
    QTest::qWait(50);
    QCOMPARE(_rig->server.requestCount(listScript), 1);
    QCOMPARE(shownMenu(), shown.data());

    QVERIFY(_rig->driver->tap(u"exitBtn"_s));
    QCOMPARE(_rig->driver->find(u"SendenError"_s), nullptr);
    // Closing the error uncovers the list that was already there; it is not fetched again.
    QCOMPARE(shownRows(), QStringList({u"0|duDran|¡Tu turno!|g1"_s}));
    QVERIFY(controlsShown());
    QTest::qWait(50);
    QCOMPARE(_rig->server.requestCount(listScript), 1);
}

void TestMenu::declineFailureShowsNothing()
{
    _rig->server.reply(listScript, listBody(games({game(u"g1"_s, u"ich"_s, u"Ana"_s)}), requests(u"0"_s, {u"ZoRRo"_s})));
    _rig->server.reply(declineScript, Answer::drop());
    QVERIFY(openMenu());
    QPointer<menu> shown = shownMenu();
    // Compared with the count at the end to show that a failed decline causes no click.
    const int before = clicks();
    QVERIFY(_rig->test->dialogs()->pressLabel(u"0"_s, u"rechazar"_s));
    QVERIFY(_rig->server.waitForRequest(declineScript));
    // Time for the dropped connection to reach the app.
    QTest::qWait(150);
    _rig->clock.advance(1500);
    QCOMPARE(_rig->driver->find(u"SendenError"_s), nullptr);
    QCOMPARE(_rig->driver->find(u"LoadingReq"_s), nullptr);
    QCOMPARE(shownMenu(), shown.data());
    // Covers every kind of overlay and not only the two looked up by name above.
    QVERIFY(!shown->overlays().hasOverlay());
    QCOMPARE(shownRows(), QStringList({u"0|duDran|¡Tu turno!|g1"_s}));
    QCOMPARE(_rig->server.requestCount(listScript), 1);
    QCOMPARE(_rig->server.requestCount(declineScript), 1);
    QCOMPARE(clicks(), before);
}

void TestMenu::dialogsCloseWhenTheMenuIsLeftOrDeactivated_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("refresh control") << u"refresh"_s;
    QTest::newRow("push") << u"push"_s;
    QTest::newRow("row tap") << u"row"_s;
    QTest::newRow("deactivation") << u"deactivation"_s;
    QTest::newRow("deactivation, closing fails") << u"failing close"_s;
}

void TestMenu::dialogsCloseWhenTheMenuIsLeftOrDeactivated()
{
    QFETCH(QString, way);
    _rig->server.replyOnce(listScript, listBody(games({game(u"g1"_s, u"ich"_s, u"Ana"_s)}), requests(u"0"_s, {u"ZoRRo"_s, u"la Bruja"_s})));
    // The next list names another challenger, who must not be answered by an old dialog.
    _rig->server.reply(listScript, listBody(games({game(u"g1"_s, u"ich"_s, u"Ana"_s)}), requests(u"0"_s)));
    QVERIFY(openMenu());
    FakeDialogs *dialogs = _rig->test->dialogs();
    QCOMPARE(dialogs->openIds(), QStringList({u"0"_s, u"1"_s}));
    // Forgets the calls that opened the dialogs, so the list compared below holds nothing but the
    // closing calls.
    dialogs->clearCalls();
    QPointer<menu> first = shownMenu();

    if (way == u"refresh")
        QVERIFY(_rig->driver->tap(u"aktualisierenBtn"_s));
    else if (way == u"push")
        _rig->test->push()->deliverMessage(u"{}"_s);
    else if (way == u"row")
        QVERIFY(_rig->driver->tapText(u"¡Tu turno!"_s));
    else {
        if (way == u"failing close")
            dialogs->failOn(u"close"_s);
        _rig->test->system()->deactivate();
    }

    // Checked without waiting: both dialogs are closed, in the order of their ids, before control
    // returns from the trigger. In the failing case the second is tried although the first one
    // failed.
    QCOMPARE(dialogs->calls(), QStringList({u"close:0"_s, u"close:1"_s}));
    if (way == u"failing close") {
        // Each is tried on its own; the menu stays and no longer reloads on push.
        QCOMPARE(shownMenu(), first.data());
        _rig->test->push()->deliverMessage(u"{}"_s);
    } else {
        QVERIFY(dialogs->openIds().isEmpty());
    }
    if (way == u"deactivation" || way == u"failing close") {
        QCOMPARE(shownMenu(), first.data());
    } else if (way == u"row") {
        // The row tap leads away from the menu, so no second list request is expected on this
        // path.
        QVERIFY(qobject_cast<GameOverview *>(_rig->stage()->currentScreen()));
    } else {
        QVERIFY(_rig->server.waitForRequests(listScript, 2));
        QTRY_VERIFY(shownMenu() != first.data() && contentShown());
        // The second list names no challenger, so an open dialog here could only be left over from
        // the first menu.
        QVERIFY(dialogs->openIds().isEmpty());
    }
    QTest::qWait(50);
    // Closing a dialog is no answer: nothing is accepted or declined on the player's behalf.
    QCOMPARE(_rig->server.requestCount(acceptScript) + _rig->server.requestCount(declineScript), 0);
    // Only the refresh control and the push fetch the list again. While the app is deactivated the
    // push is held back, so that case stays at one request.
    QCOMPARE(_rig->server.requestCount(listScript), way == u"refresh" || way == u"push" ? 2 : 1);
}

void TestMenu::tappingARowOpensItsMatch_data()
{
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("text");
    QTest::newRow("own turn") << u"ich"_s << u"¡Tu turno!"_s;
    QTest::newRow("opponent's turn") << u"gegner"_s << u"¡Le toca a Rival!"_s;
}

void TestMenu::tappingARowOpensItsMatch()
{
    QFETCH(QString, next);
    QFETCH(QString, text);
    // The rounds, categories and words differ from each other, so fields that were lost or swapped
    // on the way would show in the comparison.
    const OpenGameRecord match = MatchRecords::record<OpenGameRecord>({{u"gameId"_s, u"4711"_s}, {u"gegner"_s, u"rIVAL"_s},
        {u"mRunde1"_s, u"1,0,1"_s}, {u"mRunde2"_s, u"0,0,1"_s}, {u"mRunde3"_s, u"1,1,1"_s}, {u"mRunde4"_s, u"0,1,0"_s},
        {u"gRunde1"_s, u"1,1,0"_s}, {u"gRunde2"_s, u"0,1,1"_s}, {u"gRunde3"_s, u"1,0,0"_s}, {u"gRunde4"_s, u"0,0,0"_s},
        {u"r1cat"_s, u"laender"_s}, {u"r2cat"_s, u"sport"_s}, {u"r3cat"_s, u"musiker"_s}, {u"r4cat"_s, u"film"_s},
        {u"w1cat"_s, u"ROMA,LIMA,OSLO"_s}, {u"w2cat"_s, u"GOL,RED,BALON"_s}, {u"w3cat"_s, u"ABBA,QUEEN,TOTO"_s}, {u"w4cat"_s, u"ET,UP,HER"_s},
        {u"next"_s, next}, {u"version"_s, u"eins"_s}});
    QJsonObject element = MatchRecords::element(match, {{u"vorhanden"_s, u"ja"_s}});
    // The server sends the match id as a number.
    element.insert(u"gameId"_s, 4711);
    // The other row shows the other text, so only the tapped element can match.
    const QJsonObject other = game(u"1"_s, next == u"ich" ? u"gegner"_s : u"ich"_s, u"Otro"_s);
    _rig->server.reply(listScript, listBody(games({other, element}), requests()));
    QVERIFY(openMenu());
    QCOMPARE(shownRows().size(), 2);
    // The record holds the id as the text "4711" although the reply carries a number, so reading
    // the list has to convert it.
    QCOMPARE(qobject_cast<OpenGameSprite *>(_rig->driver->findByText(text)->parentObject())->record().fields(), match.fields());

    QVERIFY(_rig->driver->tapText(text));
    auto *overview = qobject_cast<GameOverview *>(_rig->stage()->currentScreen());
    QVERIFY(overview);
    // The overview must receive the record of the tapped row, which stands in slot 1 below the
    // other match.
    QCOMPARE(overview->record().fields(), match.fields());
    QCOMPARE(clicks(), 1);
}

void TestMenu::longListScrollsWithTheControls()
{
    // Fourteen matches, with the player's turn at even numbers and the opponent's at odd ones, so
    // both kinds of row take part in the scrolling.
    QList<QJsonObject> elements;
    for (int i = 0; i < 14; ++i)
        elements.append(game(u"g"_s + QString::number(i), i % 2 ? u"gegner"_s : u"ich"_s, u"Rival"_s + QString::number(i)));
    _rig->server.reply(listScript, listBody(games(elements), requests(u"2"_s)));
    QVERIFY(openMenu());
    QCOMPARE(shownRows().size(), 14);
    ListScroller *scroller = shownMenu()->controls().scroller();
    QGraphicsObject *content = scroller->content();
    // A precondition for the rest of the test: a list that fits on the screen would not move, and
    // the drags would prove nothing.
    QVERIFY2(scroller->scrollRange() > 0, "the list must be longer than the screen");

    ClipBitmap *refresh = _rig->driver->find(u"aktualisierenBtn"_s);
    QList<ClipBitmap *> rows = _rig->driver->findAll(u"duDran"_s) + _rig->driver->findAll(u"gDran"_s);
    // findAll gives the two kinds of row separately, so the last row is found by its position on
    // the stage.
    ClipBitmap *last = *std::max_element(rows.cbegin(), rows.cend(), [](ClipBitmap *a, ClipBitmap *b) { return a->scenePos().y() < b->scenePos().y(); });
    const qreal refreshY = refresh->scenePos().y();
    const qreal lastY = last->scenePos().y();
    // Below the last row: 20 s of room and the 30 s spacer.
    QCOMPARE(scroller->contentHeight(), lastY + last->height() + 50 * s);

    // The drag starts on a row: it scrolls and opens nothing.
    ClipBitmap *firstRow = nullptr;
    for (ClipBitmap *row : std::as_const(rows)) {
        if (qobject_cast<OpenGameSprite *>(row->parentObject())->gameID() == u"g0")
            firstRow = row;
    }
    QVERIFY(firstRow);
    // Taken before the drag, because it is the place of the finger on the stage while the row
    // itself moves away.
    const QPointF start = firstRow->mapToScene(firstRow->boundingRect().center());
    QCOMPARE(clipAt(start), firstRow);
    drag(start, start - QPointF(0, 400));
    QVERIFY(!scroller->isMoving());
    const qreal moved = refreshY - refresh->scenePos().y();
    QVERIFY2(moved > 100, qPrintable(QString::number(moved)));
    // The refresh control and the last row move by the same amount, since the controls and the
    // rows are parts of one scrolled content.
    QCOMPARE(lastY - last->scenePos().y(), moved);
    QCOMPARE(-content->y(), moved);
    QVERIFY(qobject_cast<menu *>(_rig->stage()->currentScreen()));

    // Four drags of 800 units each are meant to go past the end; the list has to stop at its
    // range.
    for (int i = 0; i < 4; ++i)
        drag(QPointF(W / 2.0, 900), QPointF(W / 2.0, 100));
    QVERIFY(!scroller->isMoving());
    QCOMPARE(-content->y(), scroller->scrollRange());
    // At the end of the range the space below the last row closes exactly with the lower edge of
    // the screen.
    QCOMPARE(last->scenePos().y() + last->height() + 50 * s, qreal(H));
    QCOMPARE(refresh->scenePos().y(), refreshY - scroller->scrollRange());
    _rig->screenshot(u"menu_long_list_scrolled_to_end"_s);
    QCOMPARE(_rig->server.requestCount(listScript), 1);
}

void TestMenu::rowsOfTheSameTextShareOnePictureDrawnWhenShown()
{
    QList<QJsonObject> elements;
    // Only number 1 is the opponent's turn, which gives eleven rows with the same text and one
    // with a text of its own.
    for (int i = 0; i < 12; ++i)
        elements.append(game(u"g"_s + QString::number(i), i == 1 ? u"gegner"_s : u"ich"_s, u"Rival"_s + QString::number(i)));
    _rig->server.reply(listScript, listBody(games(elements), requests(u"0"_s)));
    QVERIFY(openMenu());
    QCOMPARE(shownRows().size(), 12);
    const QList<ClipBitmap *> ours = _rig->driver->findAll(u"duDran"_s);
    ClipBitmap *theirs = _rig->driver->find(u"gDran"_s);
    QCOMPARE(ours.size(), 11);
    QVERIFY(theirs);
    ClipBitmap *last = *std::max_element(ours.cbegin(), ours.cend(), [](ClipBitmap *a, ClipBitmap *b) { return a->y() < b->y(); });
    ClipBitmap *first = *std::min_element(ours.cbegin(), ours.cend(), [](ClipBitmap *a, ClipBitmap *b) { return a->y() < b->y(); });
    QVERIFY(last->sceneBoundingRect().top() > H);

    // A painted frame draws what is in view, once for every row of the same text.
    _rig->view->grab();
    // grab paints the view once, and painting is what makes the clips in view draw their picture.
    QVERIFY(first->isDrawn());
    QVERIFY(theirs->isDrawn());
    const QImage shared = first->image();
    QVERIFY(!shared.isNull());
    // Equal cache keys mean the same shared image data and not merely equal pixels, so the text
    // was drawn once for all eleven rows. This includes the rows below the screen.
    for (ClipBitmap *row : ours)
        QCOMPARE(row->image().cacheKey(), shared.cacheKey());
    QVERIFY(theirs->image().cacheKey() != shared.cacheKey());
    // The picture is the clip with its fitted text, as drawn on its own.
    Clip expected(u"duDran"_s, Metrics::measure(QSizeF(W, H)));
    expected.fitText(u"dudranTxt"_s, u"¡Tu turno!"_s, Qt::black);
    // The expected picture is rendered separately at the row's width value of 520 and compared
    // pixel by pixel.
    QCOMPARE(shared, expected.render(520));
}

void TestMenu::aHugeListBuildsRowsUpToTheBound()
{
    // 5,000 matches, ten times the bound and still a reply under the size bound: the rows stop at
    // the bound, the menu stays usable.
    QJsonArray list;
    // These elements have no name, which is enough for rows with the text of the player's own
    // turn.
    for (int i = 0; i < 5000; ++i)
        list.append(QJsonObject{{u"vorhanden"_s, u"ja"_s}, {u"next"_s, u"ich"_s}, {u"gameId"_s, QString::number(i)}});
    // The last row of its own text, so that its picture is its own.
    list[menu::maxRows - 1] = game(QString::number(menu::maxRows - 1), u"gegner"_s, u"Ultimo"_s);
    _rig->server.reply(listScript, listBody(list, requests(u"0"_s)));
    QVERIFY(openMenu());
    // Collects the sprites straight from the scene, whether or not their rows have a picture yet.
    const QList<OpenGameSprite *> rows = [this] {
        QList<OpenGameSprite *> found;
        for (QGraphicsItem *item : _rig->view->scene()->items())
            if (auto *row = qobject_cast<OpenGameSprite *>(item->toGraphicsObject()))
                found.append(row);
        return found;
    }();
    QCOMPARE(rows.size(), menu::maxRows);
    const auto lastRow = *std::max_element(rows.cbegin(), rows.cend(), [](OpenGameSprite *a, OpenGameSprite *b) { return a->y() < b->y(); });
    // The row furthest down is the last element within the bound, so the rows are taken from the
    // start of the list without gaps.
    QCOMPARE(lastRow->gameID(), QString::number(menu::maxRows - 1));
    QVERIFY(controlsShown());
    // Rows far below the screen hold no picture.
    _rig->view->grab();
    // This row has a text of its own, so no visible row could have drawn its picture for it; an
    // undrawn clip shows that drawing waits until the row is in view.
    QVERIFY(!lastRow->row()->isDrawn());
    QVERIFY(_rig->driver->tap(u"aktualisierenBtn"_s));
    QVERIFY(_rig->server.waitForRequests(listScript, 2));
}

void TestMenu::aHugeChallengeListOpensBoundedDialogsTheRestWithTheNextList()
{
    preparePlatform();
    QStringList challengers;
    for (int i = 0; i < 10000; ++i)
        challengers.append(u"Reto"_s + QString::number(i));
    // Index maxChallenges is the first challenger beyond the bound: offered indexes run from 0 to
    // maxChallenges - 1.
    const QString later = challengers.at(menu::maxChallenges);
    PropertyStore &properties = _rig->platform().stores().properties;
    // One stored result for the first challenger offered and one for the first left over. The
    // first is cleared with the first list, the other only when its turn comes with the second.
    properties.setList(u"ergebnisR1Reto0"_s, {u"1"_s});
    properties.setList(u"ergebnisR1"_s + later, {u"1"_s});
    properties.save();
    _rig->server.replyOnce(listScript, listBody(games({game(u"g1"_s, u"ich"_s, u"Ana"_s)}), requests(u"0"_s, challengers)));
    // The second list starts with the first challenger left over, as if those already offered were
    // gone from it.
    _rig->server.reply(listScript, listBody(games({game(u"g1"_s, u"ich"_s, u"Ana"_s)}), requests(u"0"_s, challengers.mid(menu::maxChallenges))));
    QVERIFY(openMenu());
    FakeDialogs *dialogs = _rig->test->dialogs();
    QCOMPARE(dialogs->shown().size(), menu::maxChallenges);
    QCOMPARE(shownMenu()->gegnerArr(), challengers.mid(0, menu::maxChallenges));
    QCOMPARE(shownMenu()->notID(), menu::maxChallenges);
    QVERIFY(!properties.contains(u"ergebnisR1Reto0"_s));
    QVERIFY(properties.contains(u"ergebnisR1"_s + later));
    QCOMPARE(shownRows().size(), 1);

    // The next list brings the next challengers.
    QVERIFY(_rig->driver->tap(u"aktualisierenBtn"_s));
    QVERIFY(_rig->server.waitForRequests(listScript, 2));
    // shown() keeps the dialogs of the first menu as well, closed or not, so the count after the
    // reload is twice the bound.
    QTRY_COMPARE(dialogs->shown().size(), 2 * menu::maxChallenges);
    QTRY_VERIFY(contentShown());
    QCOMPARE(shownMenu()->gegnerArr(), challengers.mid(menu::maxChallenges, menu::maxChallenges));
    // With the first round at indexes 0 to maxChallenges - 1, this index is the first dialog of
    // the second round.
    QCOMPARE(dialogs->shown().at(menu::maxChallenges).message, u"¡"_s + later + u" te reta!"_s);
    QVERIFY(!properties.contains(u"ergebnisR1"_s + later));
}

// Supplies main, which creates the application object and runs the slots. The moc file is included
// after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
