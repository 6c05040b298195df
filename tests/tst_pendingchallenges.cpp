/*
 * Drives the pending challenges screen through AppRig, which stands in for the server and looks
 * up, taps and counts what is shown. Most tests set the server's answer first, show
 * ManageAnfragen, wait for the reply, let the screen settle and then compare clips, positions and
 * recorded requests. The answer has to be set before the screen is shown, because the screen asks
 * for its list by itself. Withdrawals go to a second script, and their Notice is checked apart
 * from whatever that script answers.
 */
#include "support/AppRig.h"

#include "Funktionen/ManageAnfragen.h"
#include "game/menu.h"
#include "kit/Layer.h"
#include "kit/ListScroller.h"
#include "sicher/SicherClass.h"

// "Solicitudes": the pending challenges the player sent, their reply codes, the withdrawal with
// its Notice, and the way back to the menu from every state.
class TestPendingChallenges final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void theMenuOpensTheScreenWhichAsksForTheList();
    // Qt Test calls the slot with the _data suffix first and then runs the test once for each row
    // it added, with init() and cleanup() around each run.
    void eachReplyCodeShowsItsMessage_data();
    void eachReplyCodeShowsItsMessage();
    void rowsStandInPairsOrderWithTheMarkerAsRandomMatch();
    void oddListsAndMissingIdsGiveNoDeleteButton_data();
    void oddListsAndMissingIdsGiveNoDeleteButton();
    void aWithdrawalSendsIdThenNameAndShowsTheNoticeWhateverTheServerSays_data();
    void aWithdrawalSendsIdThenNameAndShowsTheNoticeWhateverTheServerSays();
    void closingTheNoticeHandsTheContentToTheScrollerAgain();
    void aWithdrawalsTransportFailureLiesOverTheNotice();
    void aFailedListLeavesOnlyTheBackButton();
    void backLeadsToTheMenuFromEveryState_data();
    void backLeadsToTheMenuFromEveryState();
    void aLateReplyAfterLeavingChangesNothing();

private:
    // Returns null when no reply came in time, so callers check the pointer before they use it.
    ManageAnfragen *openWith(const QByteArray &body);
    // Made in init() and destroyed in cleanup(), so no recorded request or prepared answer passes
    // from one data row to the next.
    std::unique_ptr<AppRig> _rig;
};

namespace {
const QString listScript = QStringLiteral("getAnfragen.php");
const QString deleteScript = QStringLiteral("deleteAnfrage.php");

// The list is flat: names and ids alternate, so two challenges take four entries, such as Luis,
// 11, Eva, 12.
QByteArray rf(const QJsonArray &requests)
{
    return AppRig::accepted(QStringLiteral("getRequests"), {{QStringLiteral("msg"), QStringLiteral("rf")}, {QStringLiteral("requests"), requests}});
}

// Only the values are enciphered; names stay readable and the order is kept. Comparing the result
// with rawFields therefore checks the field order too, and it relies on equal plain text giving
// equal cipher text under the build's key.
QList<QPair<QString, QString>> enciphered(const QList<QPair<QString, QString>> &fields)
{
    QList<QPair<QString, QString>> sent;
    for (const auto &[name, value] : fields)
        sent.append({name, SicherClass().encrypt(value, Settings::fromBuild().cipherKey)});
    return sent;
}

// A clip with a single text gives just that text. A clip with more gives them joined by a slash,
// so an unexpected second text makes a comparison fail.
QStringList textsOf(const QList<ClipBitmap *> &clips)
{
    QStringList texts;
    for (ClipBitmap *clip : clips)
        texts.append(clip->texts().join(QLatin1Char('/')));
    return texts;
}

// Sorts a copy from top to bottom, so that index k means the k-th row on screen whatever order the
// clips were found in. Names and buttons sorted this way can be matched by index.
QList<ClipBitmap *> byY(QList<ClipBitmap *> clips)
{
    std::sort(clips.begin(), clips.end(), [](ClipBitmap *a, ClipBitmap *b) { return a->scenePos().y() < b->scenePos().y(); });
    return clips;
}
}

void TestPendingChallenges::init()
{
    _rig = std::make_unique<AppRig>();
    // When this check fails, Qt Test skips the test function, so the tests can use the rig without
    // checking it again.
    QVERIFY(_rig->open());
}

void TestPendingChallenges::cleanup()
{
    _rig.reset();
}

ManageAnfragen *TestPendingChallenges::openWith(const QByteArray &body)
{
    _rig->server.reply(listScript, body);
    auto *screen = _rig->show<ManageAnfragen>();
    if (!_rig->waitForReply(listScript))
        return nullptr;
    // Gives the BackButton time to slide in, since row and message positions are measured after it
    // has come to rest.
    _rig->settle(1200);
    return screen;
}

void TestPendingChallenges::theMenuOpensTheScreenWhichAsksForTheList()
{
    AppRig &rig = *_rig;
    // Sound is switched on in the tests that compare click counts, before the first count is
    // taken.
    rig.setSound(QStringLiteral("true"));
    // An answer that never comes keeps the screen in its loading state, so the overlay and the
    // request can be checked without a race against the reply.
    rig.server.reply(listScript, Answer::hang());
    // The menu's buttons drop in first.
    rig.settle(1000);
    const int clicks = rig.clicks();
    QVERIFY(rig.tapText(QStringLiteral("Solicitudes")));
    QVERIFY(rig.currentAs<ManageAnfragen>());
    QCOMPARE(rig.clicks(), clicks + 1);
    QVERIFY(rig.server.waitForRequest(listScript));
    // The own name is the only field sent; an extra one would make the lists differ.
    QCOMPARE(rig.server.lastRequest(listScript).rawFields, enciphered({{QStringLiteral("username"), AppRig::own()}}));
    // The BackButton stands in the content from the start, under the LoadingOverlay.
    QVERIFY(rig.driver->shows(QStringLiteral("LoadingReq")));
    QCOMPARE(rig.panels(), 1);
    ClipBitmap *back = rig.driver->find(QStringLiteral("backToMenuMC"));
    QVERIFY(back);
    // Being a child of the content, the button scrolls with the rows instead of staying fixed over
    // them.
    QCOMPARE(back->parentItem(), rig.currentAs<ManageAnfragen>()->allSprite());
    rig.settle(1200);
    // Compared only after the pause, because the button is still on its way before it.
    QCOMPARE(back->scenePos(), QPointF(15 * rig.s(), 15 * rig.s()));
}

void TestPendingChallenges::eachReplyCodeShowsItsMessage_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("text");
    // Sets success, request and msg one by one while the outer name stays getRequests, so a row
    // can spoil a single field and show that this alone silences the message.
    const auto status = [](const QString &success, const QString &request, const QString &msg) {
        return AppRig::reply(QStringLiteral("getRequests"),
            QJsonArray{QJsonObject{{QStringLiteral("success"), success}, {QStringLiteral("request"), request}, {QStringLiteral("msg"), msg}}});
    };
    const QString t = QStringLiteral("true");
    const QString g = QStringLiteral("getRequests");
    QTest::newRow("nv") << status(t, g, QStringLiteral("nv")) << QStringLiteral("errorMsg") << QStringLiteral("¡Vaya! Se ha producido un error.");
    QTest::newRow("krg") << status(t, g, QStringLiteral("krg")) << QStringLiteral("niemandGef") << QStringLiteral("No hay solicitudes pendientes");
    // An empty clip name means that neither message may appear. An empty list is not treated like
    // krg: the screen then stays blank under the BackButton.
    QTest::newRow("rf, empty list") << rf({}) << QString() << QString();
    QTest::newRow("rf without a list") << status(t, g, QStringLiteral("rf")) << QString() << QString();
    QTest::newRow("another code") << status(t, g, QStringLiteral("ok")) << QString() << QString();
    // The code is one that would show a message, but with success false it is ignored. The next
    // two rows do the same with a foreign request name and a foreign array name.
    QTest::newRow("krg, success false") << status(QStringLiteral("false"), g, QStringLiteral("krg")) << QString() << QString();
    QTest::newRow("nv, other request") << status(t, QStringLiteral("getFriends"), QStringLiteral("nv")) << QString() << QString();
    QTest::newRow("other array") << AppRig::accepted(QStringLiteral("getfriends"), {{QStringLiteral("msg"), QStringLiteral("krg")}}) << QString() << QString();
    QTest::newRow("not json") << QByteArray("<html>krg</html>") << QString() << QString();
}

void TestPendingChallenges::eachReplyCodeShowsItsMessage()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, clip);
    QFETCH(QString, text);
    AppRig &rig = *_rig;
    ManageAnfragen *screen = openWith(body);
    QVERIFY(screen);
    QVERIFY(!rig.driver->shows(QStringLiteral("LoadingReq")));
    QCOMPARE(rig.panels(), 0);
    // The scroller is laid after every reply; no row in any of these cases.
    QVERIFY(screen->controls().scroller());
    QVERIFY(!rig.driver->find(QStringLiteral("normalFriend")));
    QVERIFY(!rig.driver->find(QStringLiteral("deleteFriend")));
    QVERIFY(!rig.driver->find(QStringLiteral("finvite")));
    const QStringList messages = {QStringLiteral("errorMsg"), QStringLiteral("niemandGef")};
    for (const QString &name : messages) {
        ClipBitmap *shown = rig.driver->find(name);
        // Both clips are looked up in every case. For nv, errorMsg has to be there and niemandGef
        // must not; with an empty clip name both have to be missing.
        QCOMPARE(shown != nullptr, name == clip);
        if (!shown)
            continue;
        QCOMPARE(shown->texts(), QStringList{text});
        const qreal divisor = name == QLatin1String("errorMsg") ? 550 : 430;
        QCOMPARE(shown->width(), rig.scaledWidth(name, divisor));
        // In the page, 25 s under the BackButton, centred once it has slid in.
        QCOMPARE(shown->parentItem(), screen->allSprite());
        ClipBitmap *back = screen->backButton();
        // At scale 1 with a BackButton 60 high, the message starts at 15 + 60 + 25 = 100.
        QCOMPARE(shown->scenePos(), QPointF(rig.W() / 2.0 - shown->width() / 2.0, 15 * rig.s() + back->height() + 25 * rig.s()));
        rig.screenshot(QStringLiteral("pending/") + QString::fromLatin1(QTest::currentDataTag()));
    }
    // The way back has to work after unusable replies too, so it is tried in every row.
    QVERIFY(rig.tap(QStringLiteral("backToMenuMC")));
    QVERIFY(rig.currentAs<menu>());
}

void TestPendingChallenges::rowsStandInPairsOrderWithTheMarkerAsRandomMatch()
{
    AppRig &rig = *_rig;
    // Three pairs, with the marker in the middle, so a marker moved to the top or the bottom would
    // break the order checked below.
    ManageAnfragen *screen = openWith(rf({QStringLiteral("Luis"), QStringLiteral("11"), ManageAnfragen::randomMarker(), QStringLiteral("12"),
        QStringLiteral("marta GÓMEZ"), QStringLiteral("13")}));
    QVERIFY(screen);
    rig.screenshot(QStringLiteral("pending/rows"));
    const QList<ClipBitmap *> names = byY(rig.driver->findAll(QStringLiteral("normalFriend")));
    const QList<ClipBitmap *> buttons = byY(rig.driver->findAll(QStringLiteral("deleteFriend")));
    QCOMPARE(textsOf(names), QStringList({QStringLiteral("Luis"), QStringLiteral("Partida aleatoria"), QStringLiteral("marta GÓMEZ")}));
    QCOMPARE(buttons.size(), 3);
    QVERIFY(!rig.driver->find(QStringLiteral("errorMsg")) && !rig.driver->find(QStringLiteral("niemandGef")));

    const qreal s = rig.s();
    // Rows start 15 s under the BackButton, closer than the messages with their 25 s.
    const qreal top = 15 * s + screen->backButton()->height() + 15 * s;
    const int nameWidth = rig.scaledWidth(QStringLiteral("normalFriend"), 450);
    const int buttonWidth = rig.scaledWidth(QStringLiteral("deleteFriend"), 450);
    // Name, gap and button are centred as one block. On a page 640 wide at scale 1, with widths
    // 300 and 100, the block is 415 wide and starts at 320 - 207.5 = 112.5.
    const qreal left = rig.W() / 2.0 - (nameWidth + 15 * s + buttonWidth) / 2.0;
    for (int k = 0; k < 3; ++k) {
        ClipBitmap *name = names.at(k);
        ClipBitmap *button = buttons.at(k);
        QCOMPARE(name->width(), nameWidth);
        QCOMPARE(button->width(), buttonWidth);
        // Each row lies one clip height plus 15 s under the one before; k = 0 sits exactly at the
        // top.
        QCOMPARE(name->scenePos(), QPointF(left, top + k * (name->height() + 15 * s)));
        QCOMPARE(button->scenePos(), QPointF(left + nameWidth + 15 * s, top + k * (button->height() + 15 * s)));
        // The button's parent object is the row that knows the id, and the cast gives null for any
        // other type.
        auto *row = qobject_cast<DeleteAnfrage *>(button->parentObject());
        QVERIFY(row);
        // Ids 11, 12 and 13 from top to bottom show that each button kept the id that followed its
        // name in the reply.
        QCOMPARE(row->id(), QString::number(11 + k));
    }
    // Only the label is translated. The row keeps the marker itself, because that is what a
    // withdrawal sends as gegner.
    QCOMPARE(qobject_cast<DeleteAnfrage *>(buttons.at(1)->parentObject())->un(), ManageAnfragen::randomMarker());
    // Rows do not fly in: nothing moves after the reply.
    const QPointF first = names.at(0)->scenePos();
    rig.settle(1000);
    QCOMPARE(names.at(0)->scenePos(), first);
}

void TestPendingChallenges::oddListsAndMissingIdsGiveNoDeleteButton_data()
{
    QTest::addColumn<QJsonArray>("requests");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("ids");
    // The last name has no partner. It is still shown, but without a button, since there is no id
    // to send.
    QTest::newRow("odd list") << QJsonArray{QStringLiteral("Luis"), QStringLiteral("11"), QStringLiteral("Eva")} << QStringList{QStringLiteral("Luis"), QStringLiteral("Eva")}
                              << QStringList{QStringLiteral("11")};
    QTest::newRow("empty id") << QJsonArray{QStringLiteral("Luis"), QString(), QStringLiteral("Eva"), QStringLiteral("12")}
                              << QStringList{QStringLiteral("Luis"), QStringLiteral("Eva")} << QStringList{QStringLiteral("12")};
    // An id that comes as a JSON number is turned into text, 42 into "42", and gets its button
    // like any other.
    QTest::newRow("a number as id") << QJsonArray{QStringLiteral("Luis"), 42} << QStringList{QStringLiteral("Luis")} << QStringList{QStringLiteral("42")};
    QTest::newRow("a lone marker") << QJsonArray{ManageAnfragen::randomMarker()} << QStringList{QStringLiteral("Partida aleatoria")} << QStringList();
}

void TestPendingChallenges::oddListsAndMissingIdsGiveNoDeleteButton()
{
    QFETCH(QJsonArray, requests);
    QFETCH(QStringList, names);
    QFETCH(QStringList, ids);
    AppRig &rig = *_rig;
    ManageAnfragen *screen = openWith(rf(requests));
    QVERIFY(screen);
    QCOMPARE(textsOf(byY(rig.driver->findAll(QStringLiteral("normalFriend")))), names);
    QStringList shownIds;
    // A row can exist without a picture, so only those with one count as having a button. No case
    // expects more than one id, so the order of the rows found does not matter here.
    for (DeleteAnfrage *row : rig.shownItems<DeleteAnfrage>()) {
        if (row->picture())
            shownIds.append(row->id());
    }
    QCOMPARE(shownIds, ids);
    // No tap sends an empty id: every button there is carries one.
    for (ClipBitmap *button : rig.driver->findAll(QStringLiteral("deleteFriend"))) {
        QVERIFY(rig.tap(button));
        // The Notice opened by the tap has to be closed before the next button can be reached.
        QVERIFY(rig.tap(QStringLiteral("exitBtn")));
    }
    QVERIFY(rig.server.waitForRequests(deleteScript, int(ids.size())));
    // Waiting for the expected number would not notice one request too many. The pause lets a
    // surplus one arrive before the exact count, which matters most for the lone marker, where
    // none is expected.
    rig.settle(100);
    for (const RecordedRequest &sent : rig.server.requests(deleteScript))
        QVERIFY(!sent.field(QStringLiteral("id")).isEmpty());
    QCOMPARE(rig.server.requestCount(deleteScript), int(ids.size()));
}

void TestPendingChallenges::aWithdrawalSendsIdThenNameAndShowsTheNoticeWhateverTheServerSays_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("gegner");
    // The expected gegner is the marker and not the label "Partida aleatoria".
    const QString marker = ManageAnfragen::randomMarker();
    QTest::newRow("a name, accepted") << 0 << Answer::json(AppRig::accepted(QStringLiteral("deleteRequest"))) << QStringLiteral("marta");
    // Refusal, a page that is not JSON and silence all have to look the same to the player as
    // success.
    QTest::newRow("the random request, refused") << 1 << Answer::json(AppRig::reply(QStringLiteral("x"), {QJsonObject{{QStringLiteral("success"), QStringLiteral("false")}}})) << marker;
    QTest::newRow("an html page") << 0 << Answer::html() << QStringLiteral("marta");
    QTest::newRow("no answer yet") << 1 << Answer::hang() << marker;
}

void TestPendingChallenges::aWithdrawalSendsIdThenNameAndShowsTheNoticeWhateverTheServerSays()
{
    QFETCH(int, row);
    QFETCH(Answer, answer);
    QFETCH(QString, gegner);
    AppRig &rig = *_rig;
    rig.setSound(QStringLiteral("true"));
    rig.server.reply(deleteScript, answer);
    ManageAnfragen *screen = openWith(rf({QStringLiteral("marta"), QStringLiteral("a-17"), ManageAnfragen::randomMarker(), QStringLiteral("99")}));
    QVERIFY(screen);
    const QList<ClipBitmap *> buttons = byY(rig.driver->findAll(QStringLiteral("deleteFriend")));
    QCOMPARE(buttons.size(), 2);
    // The tap may delete the clip. A QPointer then turns null, where a plain pointer would dangle
    // in the check after the tap.
    QPointer<ClipBitmap> tapped = buttons.at(row);
    const int clicks = rig.clicks();
    QVERIFY(rig.tap(tapped.data()));
    QCOMPARE(rig.clicks(), clicks + 1);
    // The button goes at once, before any answer; its name stays.
    QVERIFY(!tapped || tapped->isCleared());
    // Only the tapped row loses its button. Both names stay, so the list is not laid out anew.
    QCOMPARE(rig.driver->findAll(QStringLiteral("deleteFriend")).size(), 1);
    QCOMPARE(rig.driver->findAll(QStringLiteral("normalFriend")).size(), 2);
    QVERIFY(rig.server.waitForRequest(deleteScript));
    // The id has to come before gegner. Row 0 sends a-17, which also shows that ids need not be
    // numbers.
    QCOMPARE(rig.server.lastRequest(deleteScript).rawFields,
        enciphered({{QStringLiteral("id"), row == 0 ? QStringLiteral("a-17") : QStringLiteral("99")}, {QStringLiteral("gegner"), gegner}}));
    // No LoadingOverlay: the Notice's panel alone.
    QVERIFY(!rig.driver->shows(QStringLiteral("LoadingReq")));
    rig.settle(600);
    QCOMPARE(rig.panels(), 1);
    ClipBitmap *notice = rig.driver->find(QStringLiteral("errorMsg"));
    QVERIFY(notice);
    QCOMPARE(notice->texts(), QStringList{QStringLiteral("Solicitud eliminada")});
    QCOMPARE(notice->width(), rig.scaledWidth(QStringLiteral("errorMsg"), 550));
    // Centred in the window, unlike the list's own errorMsg, which stands under the BackButton.
    QCOMPARE(notice->scenePos(), QPointF(rig.W() / 2.0 - notice->width() / 2.0, rig.H() / 2.0 - notice->height() / 2.0));
    if (row == 0)
        rig.screenshot(QStringLiteral("pending/notice"));
    // Whatever the server answers, the Notice stays and nothing else comes.
    if (answer.kind != Answer::Hang)
        QVERIFY(rig.waitForReply(deleteScript));
    // A hanging answer is not waited for above, as it never comes. In the other cases this pause
    // gives the reply time to disturb the Notice if it could.
    rig.settle(1500);
    QVERIFY(rig.driver->find(QStringLiteral("errorMsg")));
    QVERIFY(!rig.driver->shows(QStringLiteral("SendenError")));
    QVERIFY(rig.tap(QStringLiteral("exitBtn")));
    // One click for the delete button and one for the ExitButton; the Notice itself adds none.
    QCOMPARE(rig.clicks(), clicks + 2);
    QCOMPARE(rig.panels(), 0);
    QVERIFY(!rig.driver->find(QStringLiteral("errorMsg")));
    QCOMPARE(rig.driver->findAll(QStringLiteral("deleteFriend")).size(), 1);
    QCOMPARE(rig.driver->findAll(QStringLiteral("normalFriend")).size(), 2);
    // The same object as before, so closing the Notice has not opened the screen again.
    QCOMPARE(rig.current(), screen);
}

void TestPendingChallenges::closingTheNoticeHandsTheContentToTheScrollerAgain()
{
    AppRig &rig = *_rig;
    // Thirty rows, Jugador0 with id 1 up to Jugador29 with id 30.
    QJsonArray requests;
    for (int k = 0; k < 30; ++k)
        requests << QStringLiteral("Jugador%1").arg(k) << QString::number(k + 1);
    ManageAnfragen *screen = openWith(rf(requests));
    QVERIFY(screen);
    // This pointer is used again after the Notice has closed, so the screen has to keep its
    // scroller and hand it the content rather than build a new one.
    ListScroller *scroller = screen->controls().scroller();
    QVERIFY(scroller);
    QCOMPARE(scroller->content(), screen->allSprite());
    // Taken before the withdrawal, as the measure for the height after the content is handed over
    // a second time.
    const qreal height = scroller->contentHeight();
    QVERIFY(rig.tap(byY(rig.driver->findAll(QStringLiteral("deleteFriend"))).at(2)));
    // The content stands scrolled when the Notice closes: handed again, it starts at the top.
    screen->allSprite()->setY(-200);
    QVERIFY(rig.tap(QStringLiteral("exitBtn")));
    QCOMPARE(scroller->content(), screen->allSprite());
    QCOMPARE(screen->allSprite()->y(), 0.0);
    // One spacer under the last row, as before.
    QCOMPARE(scroller->contentHeight(), height);
}

void TestPendingChallenges::aWithdrawalsTransportFailureLiesOverTheNotice()
{
    AppRig &rig = *_rig;
    // A dropped connection, unlike a refusal or an HTML page, is reported to the player.
    rig.server.reply(deleteScript, Answer::drop());
    ManageAnfragen *screen = openWith(rf({QStringLiteral("Luis"), QStringLiteral("11")}));
    QVERIFY(screen);
    QVERIFY(rig.tap(QStringLiteral("deleteFriend")));
    QVERIFY(rig.waitForReply(deleteScript));
    rig.settle(1500);
    QVERIFY(rig.driver->shows(QStringLiteral("SendenError")));
    // The Notice opened with the tap and the error came later, so both panels are open at once.
    QCOMPARE(rig.panels(), 2);
    // The error first, then the Notice under it, each by its own ExitButton.
    QVERIFY(rig.tap(QStringLiteral("exitBtn")));
    QVERIFY(!rig.driver->shows(QStringLiteral("SendenError")));
    QVERIFY(rig.driver->find(QStringLiteral("errorMsg")));
    QCOMPARE(rig.panels(), 1);
    QVERIFY(rig.tap(QStringLiteral("exitBtn")));
    QCOMPARE(rig.panels(), 0);
    // The button stays gone; nothing is sent again.
    QVERIFY(!rig.driver->find(QStringLiteral("deleteFriend")));
    QVERIFY(rig.driver->find(QStringLiteral("normalFriend")));
    QCOMPARE(rig.current(), screen);
}

void TestPendingChallenges::aFailedListLeavesOnlyTheBackButton()
{
    AppRig &rig = *_rig;
    // openWith() can only answer with a body, so the failing connection is prepared here by hand.
    rig.server.reply(listScript, Answer::drop());
    auto *screen = rig.show<ManageAnfragen>();
    // A dropped connection counts as a reply here, so the wait ends in this case too.
    QVERIFY(rig.waitForReply(listScript));
    rig.settle(1500);
    QVERIFY(!rig.driver->shows(QStringLiteral("LoadingReq")));
    QVERIFY(rig.driver->shows(QStringLiteral("SendenError")));
    rig.screenshot(QStringLiteral("pending/connection error"));
    QVERIFY(rig.tap(QStringLiteral("exitBtn")));
    QCOMPARE(rig.panels(), 0);
    QCOMPARE(rig.current(), screen);
    // The whole list of shown clips is compared, which rules out rows, messages and remains of the
    // error in one step.
    QCOMPARE(rig.driver->shownClips(), QStringList{QStringLiteral("backToMenuMC")});
    QVERIFY(rig.tap(QStringLiteral("backToMenuMC")));
    QVERIFY(rig.currentAs<menu>());
}

void TestPendingChallenges::backLeadsToTheMenuFromEveryState_data()
{
    QTest::addColumn<QString>("state");
    for (const char *state : {"loading", "connection error", "krg", "rows", "notice", "after the notice"})
        QTest::newRow(state) << QString::fromLatin1(state);
}

void TestPendingChallenges::backLeadsToTheMenuFromEveryState()
{
    QFETCH(QString, state);
    AppRig &rig = *_rig;
    rig.setSound(QStringLiteral("true"));
    // Keeps the withdrawal unanswered, so in the two notice states no reply can arrive while the
    // way back is tried.
    rig.server.reply(deleteScript, Answer::hang());
    if (state == QLatin1String("loading"))
        rig.server.reply(listScript, Answer::hang());
    else if (state == QLatin1String("connection error"))
        rig.server.reply(listScript, Answer::drop());
    else if (state == QLatin1String("krg"))
        rig.server.reply(listScript, AppRig::accepted(QStringLiteral("getRequests"), {{QStringLiteral("msg"), QStringLiteral("krg")}}));
    else
        rig.server.reply(listScript, rf({QStringLiteral("Luis"), QStringLiteral("11")}));
    rig.show<ManageAnfragen>();
    // While loading, the request is all there is to wait for; waiting for a reply would fail.
    if (state == QLatin1String("loading"))
        QVERIFY(rig.server.waitForRequest(listScript));
    else
        QVERIFY(rig.waitForReply(listScript));
    rig.settle(1500);
    if (state == QLatin1String("connection error"))
        QVERIFY(rig.driver->shows(QStringLiteral("SendenError")));
    // Matches both "notice" and "after the notice"; the second one also closes the Notice again.
    if (state.contains(QLatin1String("notice"))) {
        QVERIFY(rig.tap(QStringLiteral("deleteFriend")));
        if (state == QLatin1String("after the notice"))
            QVERIFY(rig.tap(QStringLiteral("exitBtn")));
    }
    // Read after the taps that led to the state, so the difference below belongs to the way back
    // alone.
    const int clicks = rig.clicks();
    // Earlier menus may have asked for this list already, so only the increase is checked.
    const int lists = rig.server.requestCount(QStringLiteral("offenePartien.php"));
    // The same call serves every state, including those where a panel lies over the BackButton.
    rig.pressBack();
    QVERIFY(rig.currentAs<menu>());
    QCOMPARE(rig.clicks(), clicks + 1);
    // A new menu, which asks for its list itself.
    QVERIFY(rig.server.waitForRequests(QStringLiteral("offenePartien.php"), lists + 1));
}

void TestPendingChallenges::aLateReplyAfterLeavingChangesNothing()
{
    AppRig &rig = *_rig;
    // The reply is held back so that the screen is left between request and answer. The code nv is
    // used because it would show errorMsg if the reply were still handled.
    rig.server.reply(listScript, Answer::json(AppRig::accepted(QStringLiteral("getRequests"), {{QStringLiteral("msg"), QStringLiteral("nv")}}), 300));
    rig.show<ManageAnfragen>();
    QVERIFY(rig.server.waitForRequest(listScript));
    rig.pressBack();
    // Kept to show at the end that the late reply neither replaced this menu nor brought the old
    // screen back.
    auto *shownMenu = rig.currentAs<menu>();
    QVERIFY(shownMenu);
    // Without this wait the test could end before the reply arrived and would prove nothing.
    QVERIFY(rig.waitForReply(listScript));
    rig.settle(1000);
    QCOMPARE(rig.current(), shownMenu);
    QVERIFY(!rig.driver->find(QStringLiteral("errorMsg")));
    QCOMPARE(rig.panels(), 0);
}

// Needs an application object with a GUI, as real clips are shown and photographed.
QTEST_MAIN(TestPendingChallenges)
#include "tst_pendingchallenges.moc"
