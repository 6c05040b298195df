/*
 * Taps the entries of the settings screen and compares the clip shown, the value on disk and the
 * field posted to the fake server. A preference is stored and shown before the push report leaves,
 * so these tests expect it to stay even when the report is refused or lost. openSettings() builds
 * the screen directly from given preferences, while openFromMenu() goes through the menu and must
 * be told how many menus have been built, as each asks the server for its list. The waits outlast
 * the slide of the entries and the drop of the message, because end positions are compared.
 */
#include "game/menu.h"
#include "kit/ClipBitmap.h"
#include "platform/PropertyStore.h"
#include "settings/SendFrage.h"
#include "settings/SettingsClass.h"
#include "SettingsRig.h"
#include "support/FakeShareSheet.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

// The settings screen: its column, the two preferences, the push report to the game server
// with its outcomes, the social-network page, the invitation and the ways in and out.
class TestSettings final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuLeadsHereAndBack();
    void entriesSlideInToOneCentredColumn();

    void soundToggle_data();
    void soundToggle();
    void pushToggle_data();
    void pushToggle();
    void pushOutcome_data();
    void pushOutcome();
    void preferencesSurviveARestart();
    void backKeyInEveryState_data();
    void backKeyInEveryState();

    void pageOpensInTheBrowser();
    void invitation_data();
    void invitation();

private:
    // Puts one element under the right array key, so that a row can vary the success and request
    // fields alone.
    static QByteArray pushReply(const QJsonObject &element) { return AppRig::reply(u"setNotification"_s, QJsonArray{element}); }
};

namespace {
const QString pushScript = SettingsRig::pushScript();
// From top to bottom, as entriesSlideInToOneCentredColumn() walks it. The first two are the "on"
// clips, which a screen without preset preferences shows.
const QStringList column = {u"soundAn"_s, u"pushAn"_s, u"visitFB"_s, u"freundeEinladen"_s, u"sendWort"_s};

// A preference as it lies on the device.
std::optional<QString> onDisk(const AppRig &rig, const QString &key)
{
    // Opens a second store on the same folder, so a value that has been set but not saved does not
    // count. Empty if the key is not stored.
    return PropertyStore(rig.test->dataDir()).text(key);
}

// The app opened on a settings screen built with these stored preferences, its entries in place.
SettingsClass *openSettings(AppRig &rig, const QList<QPair<QString, QString>> &preferences = {})
{
    if (!rig.open())
        return nullptr;
    // Set after open(), when the rig's store is there, and before show(), because the screen is
    // built from them.
    for (const auto &[key, value] : preferences)
        rig.properties().setText(key, value);
    if (!rig.properties().save())
        return nullptr;
    auto *screen = rig.show<SettingsClass>();
    rig.settle(1100);
    return screen;
}

// "Configuración" on the menu shown, once the menu's list is in (the menus built so far have
// asked for theirs) and its buttons have dropped in.
bool openFromMenu(AppRig &rig, int menus)
{
    // The count is cumulative: 1 for the menu that open() brings up, 2 after coming back to a new
    // one. Too small a number would be met by the earlier menu's reply.
    if (!rig.waitForReply(u"offenePartien.php"_s, menus))
        return false;
    rig.settle(1000);
    return rig.tapText(u"Configuración"_s);
}

// Taps the push toggle and waits until its reply or failure has reached the screen.
bool tapPushAndWait(AppRig &rig, const QString &toggle, int replies)
{
    if (!rig.tap(toggle))
        return false;
    const bool answered = rig.waitForReply(pushScript, replies);
    // Long enough for the message to drop in and come to rest.
    rig.settle(1300);
    return answered;
}
}

void TestSettings::menuLeadsHereAndBack()
{
    AppRig rig;
    QVERIFY(rig.open());
    QVERIFY(openFromMenu(rig, 1));
    // The screen is replaced on the way, so a plain pointer to it could not be relied on later.
    QPointer<SettingsClass> settings = rig.currentAs<SettingsClass>();
    QVERIFY(settings);
    QCOMPARE(rig.clicks(), 1);
    // Nothing is sent while the screen is built.
    rig.settle(1100);
    QCOMPARE(rig.server.requestCount(pushScript), 0);

    QVERIFY(rig.tap(u"sendWort"_s));
    QVERIFY(rig.currentAs<SendFrage>());
    QCOMPARE(rig.clicks(), 2);
    rig.pressBack();
    QVERIFY(rig.currentAs<SettingsClass>());
    // Coming back builds a new screen. The check also holds if the old one is already destroyed,
    // as the QPointer is null then.
    QVERIFY(rig.currentAs<SettingsClass>() != settings);
    QCOMPARE(rig.clicks(), 3);

    rig.settle(1100);
    QVERIFY(rig.tap(u"backToMenuMC"_s));
    QVERIFY(rig.currentAs<menu>());
    QCOMPARE(rig.clicks(), 4);
    // A new menu, which asks for its list again.
    QVERIFY(openFromMenu(rig, 2));
    QVERIFY(rig.currentAs<SettingsClass>());
    rig.pressBack();
    QVERIFY(rig.currentAs<menu>());
    // Two more than before: one for "Configuración" and one for the back key.
    QCOMPARE(rig.clicks(), 6);
}

void TestSettings::entriesSlideInToOneCentredColumn()
{
    AppRig rig;
    QVERIFY(rig.open());
    // Not followed by a wait, as the start positions are checked first.
    rig.show<SettingsClass>();
    QList<ClipBitmap *> entries;
    for (const QString &name : column) {
        ClipBitmap *entry = rig.driver->find(name);
        QVERIFY2(entry, qPrintable(name));
        // Each entry starts just beyond the right edge, out of sight.
        QCOMPARE(entry->x(), qreal(rig.W()));
        QCOMPARE(entry->width(), rig.scaledWidth(name, 520));
        entries.append(entry);
    }
    QCOMPARE(rig.driver->find(u"visitFB"_s)->texts(), QStringList{u"¡Visítanos en Facebook!"_s});
    QCOMPARE(rig.driver->find(u"freundeEinladen"_s)->texts(), QStringList{u"Invitar a amig@s"_s});
    QCOMPARE(rig.driver->find(u"sendWort"_s)->texts(), QStringList{u"Enviar palabra"_s});

    // Tappable at once, while still sliding.
    rig.settle(100);
    // Tapped in mid-slide; the page opened shows that the tap landed on the moving entry.
    QVERIFY(rig.tap(u"visitFB"_s));
    QCOMPARE(rig.test->system()->openedUrls().size(), 1);

    rig.settle(1100);
    const qreal s = rig.s();
    // The column starts below the back button with 15 * s above and below it, and each entry adds
    // its height and a gap of 15 * s. With s = 2, a back button 60 high and an entry 80 high, the
    // first two stand at y = 120 and y = 230.
    qreal y = rig.scaledHeight(u"backToMenuMC"_s, 320) + 30 * s;
    // as_const keeps the loop from detaching the list.
    for (ClipBitmap *entry : std::as_const(entries)) {
        QCOMPARE(entry->x(), rig.W() / 2.0 - entry->width() / 2.0);
        QCOMPARE(entry->y(), y);
        y += entry->height() + 15 * s;
    }
    QCOMPARE(rig.driver->find(u"backToMenuMC"_s)->pos(), QPointF(15 * s, 15 * s));
    QVERIFY(!rig.screenshot(u"settings/screen"_s).isEmpty());
}

void TestSettings::soundToggle_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("written");
    // The clicks of the first tap. They depend on the value stored before it, so switching off is
    // still heard and switching on is not.
    QTest::addColumn<int>("clicks");
    QTest::newRow("on: switching off clicks") << u"true"_s << u"soundAn"_s << u"soundAus"_s << u"false"_s << 1;
    QTest::newRow("off: switching on is silent") << u"false"_s << u"soundAus"_s << u"soundAn"_s << u"true"_s << 0;
    // A value the app never writes shows as on (but plays nothing): the tap turns it off.
    QTest::newRow("a value never written") << u"yes"_s << u"soundAn"_s << u"soundAus"_s << u"false"_s << 0;
}

void TestSettings::soundToggle()
{
    QFETCH(QString, stored);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, written);
    QFETCH(int, clicks);
    AppRig rig;
    QVERIFY(openSettings(rig, {{u"soundCheck"_s, stored}}));
    ClipBitmap *toggle = rig.driver->find(before);
    QVERIFY(toggle);
    QVERIFY(!rig.driver->find(after));
    // The clips for on and off are swapped in place, so the new one must stand exactly here.
    const QPointF place = toggle->pos();

    QVERIFY(rig.tap(toggle));
    QCOMPARE(rig.clicks(), clicks);
    QCOMPARE(onDisk(rig, u"soundCheck"_s), std::optional<QString>(written));
    QVERIFY(!rig.driver->find(before));
    QVERIFY(rig.driver->find(after));
    QCOMPARE(rig.driver->find(after)->pos(), place);
    // This test never sets pushCheck: its default is on disk already, and the sound toggle must
    // not touch it.
    QCOMPARE(onDisk(rig, u"pushCheck"_s), std::optional<QString>(u"true"_s));

    // From now on a tap clicks exactly while sound is on.
    const int afterToggle = rig.clicks();
    QVERIFY(rig.tap(u"visitFB"_s));
    QCOMPARE(rig.clicks(), afterToggle + (written == "true"_L1 ? 1 : 0));

    // And back again: each tap flips it once more.
    QVERIFY(rig.tap(after));
    QVERIFY(rig.driver->find(before));
    // For the stored "yes" the three taps write "false", "true" and "false". The odd value does
    // not come back, although its clip does.
    QCOMPARE(onDisk(rig, u"soundCheck"_s), std::optional<QString>(written == "true"_L1 ? u"false"_s : u"true"_s));
    QVERIFY(rig.tap(before));
    QCOMPARE(onDisk(rig, u"soundCheck"_s), std::optional<QString>(written));

    // A new screen shows the stored state; nothing went to any server.
    rig.pressBack();
    // The second menu: open() showed the first and the back key built this one.
    QVERIFY(openFromMenu(rig, 2));
    rig.settle(1100);
    QVERIFY(rig.driver->find(after));
    QVERIFY(!rig.driver->find(before));
    QCOMPARE(rig.server.requestCount(pushScript), 0);
}

void TestSettings::pushToggle_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The report carries the new state, so a toggle that showed "on" posts "off". On disk the same
    // state is "true" or "false".
    QTest::addColumn<QString>("posted");
    QTest::newRow("on") << u"true"_s << u"true"_s << u"pushAn"_s << u"pushAus"_s << u"off"_s;
    QTest::newRow("off") << u"false"_s << u"true"_s << u"pushAus"_s << u"pushAn"_s << u"on"_s;
    QTest::newRow("on, sound off") << u"true"_s << u"false"_s << u"pushAn"_s << u"pushAus"_s << u"off"_s;
    QTest::newRow("a value never written") << u"yes"_s << u"true"_s << u"pushAn"_s << u"pushAus"_s << u"off"_s;
}

void TestSettings::pushToggle()
{
    QFETCH(QString, stored);
    QFETCH(QString, sound);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, posted);
    AppRig rig;
    rig.server.reply(pushScript, AppRig::accepted(u"setNotification"_s));
    QVERIFY(openSettings(rig, {{u"pushCheck"_s, stored}, {u"soundCheck"_s, sound}}));
    QVERIFY(rig.driver->find(before));
    // Sound decides about the clicks here, and the push toggle does not change it, so the number
    // per tap stays the same throughout the test.
    const int perTap = sound == "true"_L1 ? 1 : 0;

    // Stored and shown before the request reaches the server.
    std::optional<QString> storedWhenPosted;
    // Both values start out wrong, so the checks below also fail if the handler has never run.
    bool shownWhenPosted = false;
    QObject::connect(&rig.server, &FakeGameServer::requestReceived, &rig.server, [&](const RecordedRequest &request) {
        // The signal fires for other scripts as well, such as the menu's list, and those must not
        // overwrite the snapshot.
        if (request.path.endsWith(pushScript)) {
            storedWhenPosted = onDisk(rig, u"pushCheck"_s);
            shownWhenPosted = rig.driver->find(after) && !rig.driver->find(before);
        }
    });
    QVERIFY(rig.tap(before));
    QCOMPARE(rig.clicks(), perTap);
    QVERIFY(rig.driver->shows(u"LoadingReq"_s));
    // The loading panel is counted here; the notice that follows takes its place, so the number
    // stays at 1.
    QCOMPARE(rig.panels(), 1);
    QVERIFY(rig.waitForReply(pushScript));
    QCOMPARE(storedWhenPosted, std::optional<QString>(posted == "on"_L1 ? u"true"_s : u"false"_s));
    QVERIFY(shownWhenPosted);
    const RecordedRequest sent = rig.server.lastRequest(pushScript);
    QCOMPARE(sent.rawFields, AppRig::enciphered({{u"username"_s, AppRig::own()}, {u"push"_s, posted}}));

    // The Notice: errorMsg at W/550 dropping to the centre in 0.5 s.
    QVERIFY(!rig.driver->shows(u"LoadingReq"_s));
    ClipBitmap *notice = rig.driver->find(u"errorMsg"_s);
    QVERIFY(notice);
    QCOMPARE(notice->texts(), QStringList{u"Push service modificado"_s});
    QCOMPARE(notice->width(), rig.scaledWidth(u"errorMsg"_s, 550));
    rig.settle(500);
    QCOMPARE(notice->y(), rig.H() / 2.0 - notice->height() / 2.0);
    QCOMPARE(rig.panels(), 1);
    if (posted == "off"_L1 && sound == "true"_L1)
        QVERIFY(!rig.screenshot(u"settings/push notice"_s).isEmpty());
    QVERIFY(rig.tap(u"exitBtn"_s));
    // One click for the toggle and one for closing the notice, or none at all with sound off.
    QCOMPARE(rig.clicks(), 2 * perTap);
    QCOMPARE(rig.panels(), 0);
    QVERIFY(!rig.driver->find(u"errorMsg"_s));

    // The next tap posts the other value; opening the screen again shows the stored one.
    QVERIFY(tapPushAndWait(rig, after, 2));
    QCOMPARE(rig.server.lastRequest(pushScript).field(u"push"_s), posted == "on"_L1 ? u"off"_s : u"on"_s);
    QVERIFY(rig.tap(u"exitBtn"_s));
    // The third flip. Starting from on, the states run off, on, off, so the reopened screen has to
    // show the same clip as after the first tap.
    QVERIFY(tapPushAndWait(rig, before, 3));
    QVERIFY(rig.tap(u"exitBtn"_s));
    rig.pressBack();
    QVERIFY(openFromMenu(rig, 2));
    rig.settle(1100);
    QVERIFY(rig.driver->find(after));
    QCOMPARE(onDisk(rig, u"soundCheck"_s), std::optional<QString>(sound));
}

void TestSettings::pushOutcome_data()
{
    QTest::addColumn<Answer>("answer");
    // The clip that must appear on top; empty if the reply has to pass without a word.
    QTest::addColumn<QString>("shown");
    const QString notice = u"errorMsg"_s;
    const QString error = u"SendenError"_s;
    QTest::newRow("accepted") << Answer::json(AppRig::accepted(u"setNotification"_s)) << notice;
    // A report that was not accepted brings up the same clip as a lost connection.
    QTest::newRow("success false") << Answer::json(pushReply({{u"success"_s, u"false"_s}, {u"request"_s, u"setNotification"_s}})) << error;
    QTest::newRow("another request") << Answer::json(pushReply({{u"success"_s, u"true"_s}, {u"request"_s, u"addFriend"_s}})) << error;
    // The success field must be the text "true"; a JSON boolean counts as a refusal.
    QTest::newRow("success as a JSON boolean") << Answer::json(pushReply({{u"success"_s, true}, {u"request"_s, u"setNotification"_s}})) << error;
    // An element that cannot be read is a refusal, whereas an empty array, a missing one or a body
    // that is not JSON leaves nothing to judge and shows nothing.
    QTest::newRow("element 0 not an object") << Answer::json(R"({"setNotification":["true"]})") << error;
    QTest::newRow("empty array") << Answer::json(R"({"setNotification":[]})") << QString();
    QTest::newRow("array missing") << Answer::json(AppRig::accepted(u"addFriend"_s)) << QString();
    QTest::newRow("not JSON") << Answer::html() << QString();
    QTest::newRow("transport failure") << Answer::drop() << error;
}

void TestSettings::pushOutcome()
{
    QFETCH(Answer, answer);
    QFETCH(QString, shown);
    AppRig rig;
    rig.server.reply(pushScript, answer);
    QVERIFY(openSettings(rig));
    // The clips before the tap, kept for the comparison once the message is closed.
    const QStringList ready = rig.driver->shownClips();

    QVERIFY(tapPushAndWait(rig, u"pushAn"_s, 1));
    QVERIFY(!rig.driver->shows(u"LoadingReq"_s));
    // Whatever the answer, the preference stays as newly stored.
    QVERIFY(rig.driver->find(u"pushAus"_s));
    QCOMPARE(onDisk(rig, u"pushCheck"_s), std::optional<QString>(u"false"_s));
    const int clicks = rig.clicks();
    if (shown.isEmpty()) {
        QCOMPARE(rig.panels(), 0);
        QVERIFY(!rig.driver->find(u"exitBtn"_s));
    } else {
        QStringList onTop = rig.driver->shownClips().mid(0, 2);
        // Sorted, because the order of the two does not matter. Both "errorMsg" and "SendenError"
        // come before "exitBtn", upper case sorting first, so the expected list is in order as
        // written.
        onTop.sort();
        QCOMPARE(onTop, (QStringList{shown, u"exitBtn"_s}));
        QCOMPARE(rig.panels(), 1);
        const QList<ClipBitmap *> messages = rig.driver->findAll(shown);
        QCOMPARE(messages.size(), 1);
        if (shown == "SendenError"_L1)
            QCOMPARE(messages.first()->y(), rig.H() / 2.0 - messages.first()->height() / 2.0);
        QVERIFY(rig.tap(u"exitBtn"_s));
        QCOMPARE(rig.clicks(), clicks + 1);
        QCOMPARE(rig.panels(), 0);
    }
    // Nothing is sent again by itself, and the screen is as it was, but for the toggle.
    const int sent = rig.server.requestCount(pushScript);
    // Gives a repeated request the time to show up.
    rig.settle(100);
    QCOMPARE(rig.server.requestCount(pushScript), sent);
    QStringList expected = ready;
    // The toggle's new clip is the one difference allowed. The lists are sorted below because the
    // swapped clip may stand at another place in the order.
    expected.replace(expected.indexOf(u"pushAn"_s), u"pushAus"_s);
    QStringList now = rig.driver->shownClips();
    now.sort();
    expected.sort();
    QCOMPARE(now, expected);

    // The next tap switches push on again and posts "on".
    rig.server.reply(pushScript, AppRig::accepted(u"setNotification"_s));
    QVERIFY(tapPushAndWait(rig, u"pushAus"_s, 2));
    QCOMPARE(rig.server.lastRequest(pushScript).field(u"push"_s), u"on"_s);
    QVERIFY(rig.driver->find(u"pushAn"_s));
    QCOMPARE(onDisk(rig, u"pushCheck"_s), std::optional<QString>(u"true"_s));
}

void TestSettings::preferencesSurviveARestart()
{
    // Declared before both rigs so that the folder outlives them.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Points both rigs at the same folder, which is what makes the second one a restart of the
    // first.
    const auto inFolder = [&folder](Settings &settings) { settings.dataDir = folder.path(); };
    {
        AppRig rig;
        // The report is lost on purpose: the preference has to survive even when the server never
        // heard of it.
        rig.server.reply(pushScript, Answer::drop());
        QVERIFY(rig.open(inFolder));
        rig.show<SettingsClass>();
        rig.settle(1100);
        QVERIFY(rig.tap(u"soundAn"_s));
        QVERIFY(tapPushAndWait(rig, u"pushAn"_s, 1));
        QVERIFY(rig.driver->find(u"SendenError"_s));
    }
    AppRig restarted;
    QVERIFY(restarted.open(inFolder));
    restarted.show<SettingsClass>();
    restarted.settle(1100);
    QVERIFY(restarted.driver->find(u"soundAus"_s));
    QVERIFY(restarted.driver->find(u"pushAus"_s));
    QVERIFY(!restarted.screenshot(u"settings/both off"_s).isEmpty());
    // Read from the restarted rig's own store, which had to load the values from the folder.
    QCOMPARE(restarted.properties().text(u"pushCheck"_s), std::optional<QString>(u"false"_s));
    QCOMPARE(restarted.properties().text(u"soundCheck"_s), std::optional<QString>(u"false"_s));
}

void TestSettings::backKeyInEveryState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<Answer>("answer");
    const Answer accepted = Answer::json(AppRig::accepted(u"setNotification"_s));
    // Nothing is posted in this state, so the answer goes unused.
    QTest::newRow("ready") << u"ready"_s << accepted;
    // The delays in the waiting rows leave time to press back before the answer comes.
    QTest::newRow("waiting, a late reply") << u"waiting"_s << Answer::json(AppRig::accepted(u"setNotification"_s), 300);
    QTest::newRow("waiting, a late refusal") << u"waiting"_s << Answer::json(pushReply({{u"success"_s, u"false"_s}}), 300);
    QTest::newRow("waiting, a late failure") << u"waiting"_s << Answer::drop(150);
    QTest::newRow("notice shown") << u"answered"_s << accepted;
    QTest::newRow("error shown") << u"answered"_s << Answer::drop();
}

void TestSettings::backKeyInEveryState()
{
    QFETCH(QString, state);
    QFETCH(Answer, answer);
    AppRig rig;
    rig.server.reply(pushScript, answer);
    QVERIFY(openSettings(rig));
    if (state == "waiting"_L1) {
        QVERIFY(rig.tap(u"pushAn"_s));
        QVERIFY(rig.driver->shows(u"LoadingReq"_s));
    } else if (state == "answered"_L1) {
        QVERIFY(tapPushAndWait(rig, u"pushAn"_s, 1));
        // Makes sure that the message is open, so that back is pressed with a panel in the way.
        QCOMPARE(rig.panels(), 1);
    }
    const int clicks = rig.clicks();
    rig.pressBack();
    menu *shownMenu = rig.currentAs<menu>();
    QVERIFY(shownMenu);
    QCOMPARE(rig.clicks(), clicks + 1);

    // A reply or failure that comes after leaving shows nothing over the menu.
    if (state == "waiting"_L1)
        QVERIFY(rig.waitForReply(pushScript));
    QVERIFY(rig.waitForReply(u"offenePartien.php"_s, 2));
    // As long as a message needs to drop in, so one opened by mistake would be seen.
    rig.settle(1300);
    QCOMPARE(rig.current(), shownMenu);
    QVERIFY2(SettingsRig::showsNothingOver(rig), qPrintable(rig.driver->shownClips().join(u' ')));
    // The preference was stored before the request left.
    QCOMPARE(onDisk(rig, u"pushCheck"_s), std::optional<QString>(state == "ready"_L1 ? u"true"_s : u"false"_s));
}

void TestSettings::pageOpensInTheBrowser()
{
    AppRig rig;
    SettingsClass *settings = openSettings(rig);
    QVERIFY(settings);
    const QStringList ready = rig.driver->shownClips();
    QVERIFY(rig.tap(u"visitFB"_s));
    QVERIFY(rig.tap(u"visitFB"_s));
    // Taken from the platform's settings, so a changed address does not break the test.
    const QUrl page = rig.platform().settings().socialPageUrl;
    QVERIFY(page.isValid());
    // Each tap opens the page once; the second is not swallowed.
    QCOMPARE(rig.test->system()->openedUrls(), (QList<QUrl>{page, page}));
    QCOMPARE(rig.clicks(), 2);
    QCOMPARE(rig.current(), settings);
    QCOMPARE(rig.driver->shownClips(), ready);
    QCOMPARE(rig.panels(), 0);
}

void TestSettings::invitation_data()
{
    QTest::addColumn<bool>("available");
    QTest::newRow("share sheet") << true;
    QTest::newRow("no share sheet") << false;
}

void TestSettings::invitation()
{
    QFETCH(bool, available);
    AppRig rig;
    SettingsClass *settings = openSettings(rig);
    QVERIFY(settings);
    // Set after the screen is built: the entry is there and can be tapped in both rows, and what
    // differs is whether the tap shares.
    rig.test->share()->setSupported(available);
    const QStringList ready = rig.driver->shownClips();
    QVERIFY(rig.tapText(u"Invitar a amig@s"_s));
    // The name is read at each tap.
    rig.platform().stores().registered.setField(u"username"_s, u"Ana María"_s);
    QVERIFY(rig.tapText(u"Invitar a amig@s"_s));
    // The tap clicks whether or not there is a share sheet.
    QCOMPARE(rig.clicks(), 2);
    const QList<FakeShareSheet::Share> &shares = rig.test->share()->shares();
    if (available) {
        QCOMPARE(shares.size(), 2);
        const QString message = u"¡Ey! ¿Te va un duelo? La app se llama El Tramoyo y me puedes encontrar por mi nombre de usuario: "_s;
        QCOMPARE(shares.at(0).subject, u"¡Rétame en el juego del ahorcado!"_s);
        // The first tap uses the rig's own name, closed by a full stop. In the second text the
        // space and the accent come through unchanged.
        QCOMPARE(shares.at(0).text, message + u"Ana."_s);
        QCOMPARE(shares.at(1).text, message + u"Ana María."_s);
    } else {
        // Without a share sheet nothing takes its place: no message, no panel and no other screen,
        // as the checks below confirm.
        QVERIFY(shares.isEmpty());
    }
    QCOMPARE(rig.current(), settings);
    QCOMPARE(rig.driver->shownClips(), ready);
    QCOMPARE(rig.panels(), 0);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
