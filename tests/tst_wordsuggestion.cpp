/*
 * Drives the word suggestion screen as a player would, by typing, tapping and pressing keys, and
 * checks what appears and what reaches a test server. Each test builds its own AppRig, opens
 * SendFrage, acts on its NativeTextInput or its named clips, and then compares the shown clips,
 * the number of panels, the click count and the recorded requests. The list of clips taken while
 * editing is the reference for having returned to that state. Answers are set on the server before
 * the screen opens, and settle() gives the slides and drops time to finish before positions are
 * compared.
 */
#include "SettingsRig.h"

#include "kit/ClipBitmap.h"
#include "kit/NativeTextInput.h"
#include "settings/SendFrage.h"
#include "settings/SettingsClass.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QTest>

using namespace Qt::StringLiterals;

// The word suggestion: the word line and its input, what is sent to the word-suggestion
// server, each answer, the failures, the panels the input hides under and the way back.
class TestWordSuggestion final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineSlidesInWithTheInputOverTheField();
    void emptyWordIsRefused_data();
    void emptyWordIsRefused();
    void wordIsSentAsTyped_data();
    void wordIsSentAsTyped();
    void answer_data();
    void answer();
    void failureKeepsTheWord_data();
    void failureKeepsTheWord();
    void infoPanelHidesTheInput();
    void backInEveryState_data();
    void backInEveryState();
};

namespace {
const QString wordPath = SettingsRig::wordPath();
const QString infoText = u"Agradecemos el envío de palabras nuevas y se introducirán en el juego tras una breve revisión."_s;
const QString thanks = u"¡Yeah! ¡Gracias por participar!"_s;

// The fields sit in a single object inside an array named "sendWord". The rows of answer_data()
// vary the name, the array and the fields one at a time.
QByteArray wordReply(const QJsonObject &element)
{
    return AppRig::reply(u"sendWord"_s, QJsonArray{element});
}

// The app opened on the word suggestion, its line in place.
SendFrage *openWordSuggestion(AppRig &rig, const TestPlatform::Adjust &adjust = {})
{
    // Reports failure as null because QVERIFY returns without a value and cannot be used in a
    // function that has a result. Callers therefore check the pointer first.
    if (!rig.open(adjust))
        return nullptr;
    auto *screen = rig.show<SendFrage>();
    // Matches the 600 and 500 that the first test waits in two steps, after which the controls
    // stand in their final places.
    rig.settle(1100);
    return screen;
}

// Typed key by key; a letter outside ASCII comes as the keyboard sends it, a key with its text.
void typeInto(NativeTextInput *input, const QString &text)
{
    for (const QChar character : text) {
        // The char form of keyClick is meant for ASCII. The ñ, for example, is U+00F1, above 0x80,
        // so it takes the other branch and travels as text on an unknown key.
        if (character.unicode() < 0x80)
            QTest::keyClick(input, char(character.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

// The ways the player sends: the send control, or a key released in the input.
bool sendBy(AppRig &rig, NativeTextInput *input, const QString &way)
{
    // Only the tap can fail by itself, so the key ways below return true and leave it to the
    // caller to check the effect.
    if (way == "send control"_L1)
        return rig.tap(u"sendWBtn"_s);
    // Any way that is not named here becomes Return, so a misspelled row would still run, as the
    // return key.
    const Qt::Key key = way == "enter key"_L1 ? Qt::Key_Enter : way == "search key"_L1 ? Qt::Key_Search : Qt::Key_Return;
    QTest::keyClick(input, key);
    rig.settle();
    return true;
}

// A screen without an input counts as not showing one, so the negative checks hold in that case
// too.
bool inputShown(const SendFrage *screen)
{
    return screen->wordInput() && screen->wordInput()->isVisible();
}
}

void TestWordSuggestion::lineSlidesInWithTheInputOverTheField()
{
    AppRig rig;
    QVERIFY(rig.open());
    // Does not go through openWordSuggestion(), which would wait until the slide is over; the
    // starting places are part of what is checked here.
    auto *screen = rig.show<SendFrage>();
    ClipBitmap *field = rig.driver->find(u"searchIp"_s);
    ClipBitmap *send = rig.driver->find(u"sendWBtn"_s);
    ClipBitmap *info = rig.driver->find(u"infoMC"_s);
    QVERIFY(field && send && info);
    for (ClipBitmap *control : {field, send, info})
        QCOMPARE(control->x(), qreal(rig.W()));
    QCOMPARE(field->width(), rig.scaledWidth(u"searchIp"_s, 520));
    QCOMPARE(send->width(), rig.scaledWidth(u"sendWBtn"_s, 520));
    QCOMPARE(info->width(), rig.scaledWidth(u"infoMC"_s, 320));

    const qreal s = rig.s();
    // Sizes follow a width of 520 units. On a window 1040 wide a unit is 2, so the input is 620 by
    // 92.
    const qreal unit = rig.W() / 520.0;
    const qreal backWidth = rig.scaledWidth(u"backToMenuMC"_s, 320);
    // Top margin, the height of the back control and a gap: the word line stands below that
    // control.
    const qreal fieldY = 15 * s + rig.scaledHeight(u"backToMenuMC"_s, 320) + 25 * s;
    // The input stands over the field's final place from the start, empty and not focused.
    NativeTextInput *input = screen->wordInput();
    QVERIFY(input);
    // toAlignedRect() takes the smallest whole-pixel rectangle around the exact one: a span from
    // 10.4 to 15.6 becomes 10 to 16. Plain rounding in the screen could be off by a pixel.
    QCOMPARE(input->geometry(), QRectF(30 * unit + backWidth / 2, fieldY + 18 * unit, 310 * unit, 46 * unit).toAlignedRect());
    QVERIFY(input->isVisible());
    QVERIFY(input->text().isEmpty());
    QVERIFY(!input->hasFocus());
    QVERIFY(!input->isReadOnly());
    // The limit that the 27 and 28 character rows of wordIsSentAsTyped_data() rely on.
    QCOMPARE(input->maxLength(), 27);
    QCOMPARE(input->inputMethodQuery(Qt::ImEnterKeyType).toInt(), int(Qt::EnterKeyDone));
    QVERIFY(input->inputMethodHints().testFlag(Qt::ImhNoPredictiveText));

    // The waits are split because the field and the send control are due in place after 600, while
    // the info control is only checked after 500 more.
    rig.settle(600);
    QCOMPARE(field->pos(), QPointF(15 * s + backWidth / 2, fieldY));
    QCOMPARE(send->pos(), QPointF(field->x() + field->width() + 8 * s, fieldY));
    QVERIFY(send->x() + send->width() <= rig.W());
    rig.settle(500);
    QCOMPARE(info->pos(), QPointF(rig.W() - info->width() - 15 * s, 15 * s));
    QCOMPARE(rig.driver->find(u"backToMenuMC"_s)->pos(), QPointF(15 * s, 15 * s));
    // The input is a widget laid over the drawn field, so the two are positioned separately and
    // must still agree once the slide has ended.
    QVERIFY(field->sceneBoundingRect().contains(QRectF(input->geometry())));
    // Nothing is sent while the screen is built.
    QCOMPARE(rig.server.requestCount(wordPath), 0);
    typeInto(input, u"murciélago"_s);
    QVERIFY(!rig.screenshot(u"word suggestion/screen"_s).isEmpty());
}

void TestWordSuggestion::emptyWordIsRefused_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("sound");
    QTest::newRow("send control") << u"send control"_s << u"true"_s;
    QTest::newRow("send control, sound off") << u"send control"_s << u"false"_s;
    QTest::newRow("enter key") << u"enter key"_s << u"true"_s;
    QTest::newRow("return key") << u"return key"_s << u"true"_s;
    // The keys must be refused like the control: each of them is a way to send and needs the same
    // check for an empty word.
    QTest::newRow("search key") << u"search key"_s << u"true"_s;
}

void TestWordSuggestion::emptyWordIsRefused()
{
    QFETCH(QString, way);
    QFETCH(QString, sound);
    AppRig rig;
    SendFrage *screen = openWordSuggestion(rig);
    QVERIFY(screen);
    rig.setSound(sound);
    const QStringList shown = rig.driver->shownClips();
    QVERIFY(sendBy(rig, screen->wordInput(), way));
    // A second try shows that the first refusal left nothing behind that blocks or changes the
    // next one.
    QVERIFY(sendBy(rig, screen->wordInput(), way));
    // Each refused try still clicks: two tries give 2 with the sound on and 0 with it off.
    QCOMPARE(rig.clicks(), sound == "true"_L1 ? 2 : 0);
    QCOMPARE(rig.panels(), 0);
    QCOMPARE(rig.driver->shownClips(), shown);
    QVERIFY(inputShown(screen));
    // Lets the event loop run, so that a request sent by mistake has time to reach the server
    // before the count is read.
    QTest::qWait(50);
    QCOMPARE(rig.server.requestCount(wordPath), 0);
}

void TestWordSuggestion::wordIsSentAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("way");
    QTest::newRow("a word") << u"casa"_s << u"casa"_s << u"send control"_s;
    QTest::newRow("by the enter key") << u"Casa"_s << u"Casa"_s << u"enter key"_s;
    QTest::newRow("by the search key") << u"casa"_s << u"casa"_s << u"search key"_s;
    // Spaces at both ends and the double space inside must arrive untouched; trimming or
    // collapsing them would fail this row.
    QTest::newRow("spaces inside") << u" dos  palabras "_s << u" dos  palabras "_s << u"send control"_s;
    // Only an empty text is refused. Three spaces are a word like any other and are sent.
    QTest::newRow("spaces only") << u"   "_s << u"   "_s << u"return key"_s;
    QTest::newRow("accents and ñ") << u"ñandú"_s << u"ñandú"_s << u"send control"_s;
    const QString longest = u"electroencefalografistaabcd"_s;
    // Guards the two rows below: if the word were edited to another length, they would no longer
    // test the limit.
    QCOMPARE(longest.size(), 27);
    QTest::newRow("27 characters") << longest << longest << u"send control"_s;
    QTest::newRow("28 characters: the 28th is not taken") << longest + u"e"_s << longest << u"send control"_s;
}

void TestWordSuggestion::wordIsSentAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(QString, way);
    AppRig rig;
    rig.server.reply(wordPath, wordReply({{u"success"_s, u"true"_s}}));
    SendFrage *screen = openWordSuggestion(rig);
    QVERIFY(screen);
    NativeTextInput *input = screen->wordInput();
    typeInto(input, typed);
    // Checked before sending, so a letter lost while typing is told apart from one lost in the
    // request.
    QCOMPARE(input->text(), sent);
    input->activateWindow();
    input->setFocus();
    // Key events sent straight to the widget do not prove that it has the focus. It must have it
    // here, or the later check that sending takes it away would mean nothing.
    QVERIFY(input->hasFocus());
    // The name is read at the send.
    rig.platform().stores().registered.setField(u"username"_s, u"Ana María"_s);

    QVERIFY(sendBy(rig, input, way));
    QCOMPARE(rig.clicks(), 1);
    QVERIFY(!input->hasFocus());
    QVERIFY(rig.driver->shows(u"LoadingReq"_s));
    // The input is gone while the request is under way, so the word cannot be changed or sent a
    // second time.
    QVERIFY(!inputShown(screen));
    QVERIFY(rig.server.waitForRequest(wordPath));
    const RecordedRequest request = rig.server.lastRequest(wordPath);
    QCOMPARE(request.path, wordPath);
    // Compares the enciphered form, so the expected fields pass through the same helper: the word,
    // the name and nothing else.
    QCOMPARE(request.rawFields, AppRig::enciphered({{u"theWord"_s, sent}, {u"username"_s, u"Ana María"_s}}));
    QCOMPARE(rig.server.requestCount(u"managePush.php"_s), 0);
    QVERIFY(rig.waitForReply(wordPath));
    // Counted after the reply, when a second request for the same word would have shown up.
    QCOMPARE(rig.server.requestCount(wordPath), 1);
}

void TestWordSuggestion::answer_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("thanked");
    QTest::newRow("accepted") << Answer::json(wordReply({{u"success"_s, u"true"_s}})) << true;
    // The extra fields contradict success on purpose: "success" alone decides.
    QTest::newRow("accepted, nothing else is read")
        << Answer::json(wordReply({{u"success"_s, u"true"_s}, {u"request"_s, u"other"_s}, {u"msg"_s, u"no"_s}})) << true;
    QTest::newRow("success false") << Answer::json(wordReply({{u"success"_s, u"false"_s}, {u"request"_s, u"sendWord"_s}})) << false;
    // The answer has to carry the text "true"; a JSON boolean is not taken for it.
    QTest::newRow("success as a JSON boolean") << Answer::json(wordReply({{u"success"_s, true}})) << false;
    // One letter more in the array's name is enough for the answer not to count.
    QTest::newRow("another array") << Answer::json(AppRig::accepted(u"sendWords"_s)) << false;
    QTest::newRow("empty array") << Answer::json(R"({"sendWord":[]})") << false;
    QTest::newRow("not JSON") << Answer::html() << false;
}

// An answer that arrives but does not say yes is not a connection error: no panel opens and the
// player is back at the word. The error panel belongs to failureKeepsTheWord().
void TestWordSuggestion::answer()
{
    QFETCH(Answer, answer);
    QFETCH(bool, thanked);
    AppRig rig;
    rig.server.reply(wordPath, answer);
    SendFrage *screen = openWordSuggestion(rig);
    QVERIFY(screen);
    const QStringList editing = rig.driver->shownClips();
    NativeTextInput *input = screen->wordInput();
    typeInto(input, u"gato"_s);
    QVERIFY(rig.tap(u"sendWBtn"_s));
    QVERIFY(rig.waitForReply(wordPath));
    QVERIFY(!rig.driver->shows(u"LoadingReq"_s));

    if (!thanked) {
        QCOMPARE(rig.panels(), 0);
        QCOMPARE(rig.driver->shownClips(), editing);
        QVERIFY(inputShown(screen));
        // The word is kept when it was not accepted, whereas the thanks empties the input.
        QCOMPARE(input->text(), u"gato"_s);
        return;
    }
    // The success panel: successMsg at W/680 dropping from above to the centre in 1.3 s.
    ClipBitmap *panel = rig.driver->find(u"successMsg"_s);
    QVERIFY(panel);
    QCOMPARE(panel->texts(), QStringList{thanks});
    QCOMPARE(panel->width(), rig.scaledWidth(u"successMsg"_s, 680));
    // Read before settle(), while the panel still stands just above the screen; afterwards only
    // the end of the drop could be seen.
    QCOMPARE(panel->y(), qreal(-panel->height()));
    const QList<QPropertyAnimation *> drops = panel->findChildren<QPropertyAnimation *>();
    QCOMPARE(drops.size(), 1);
    QCOMPARE(drops.first()->duration(), 1300);
    rig.settle(1300);
    // Centred by its own height: on a screen 1000 high, a panel of 400 ends at 500 - 200 = 300.
    QCOMPARE(panel->y(), rig.H() / 2.0 - panel->height() / 2.0);
    QCOMPARE(rig.panels(), 1);
    QVERIFY(!inputShown(screen));
    QVERIFY(input->text().isEmpty());
    QVERIFY(!rig.screenshot(u"word suggestion/thanks"_s).isEmpty());
    // The panel takes the tap meant for the send control below it: not even a click.
    QVERIFY(rig.driver->tapAt(rig.driver->find(u"sendWBtn"_s)->sceneBoundingRect().center()));
    // Still the one click of the send itself.
    QCOMPARE(rig.clicks(), 1);

    QVERIFY(rig.tap(u"exitBtn"_s));
    QCOMPARE(rig.clicks(), 2);
    QCOMPARE(rig.panels(), 0);
    // The same list as before the send, so closing the panel leaves nothing extra behind and loses
    // no control.
    QCOMPARE(rig.driver->shownClips(), editing);
    QVERIFY(inputShown(screen));
    QVERIFY(input->text().isEmpty());
    // Empty again, so a send is refused until the next word.
    QVERIFY(rig.tap(u"sendWBtn"_s));
    QCOMPARE(rig.panels(), 0);
}

void TestWordSuggestion::failureKeepsTheWord_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("connection dropped") << u"dropped"_s;
    QTest::newRow("nobody listens") << u"closed port"_s;
    QTest::newRow("refused at once") << u"bad address"_s;
}

void TestWordSuggestion::failureKeepsTheWord()
{
    QFETCH(QString, failure);
    AppRig rig;
    // Matters for the "dropped" row only; the other two rows point the app at an address where
    // this server does not listen.
    rig.server.reply(wordPath, Answer::drop());
    // Zero stands for "leave the address alone", so only the closed port row gets a number.
    const quint16 deadPort = failure == "closed port"_L1 ? FakeGameServer::closedPort() : 0;
    // Handed to rig.open(), so the address is already changed when the screen is built.
    SendFrage *screen = openWordSuggestion(rig, [failure, deadPort](Settings &settings) {
        if (deadPort)
            settings.wordServerUrl = QUrl(u"http://127.0.0.1:%1"_s.arg(deadPort));
        else if (failure == "bad address"_L1)
            settings.wordServerUrl = QUrl(u"ftp://words.example.org"_s);
    });
    QVERIFY(screen);
    const QStringList editing = rig.driver->shownClips();
    NativeTextInput *input = screen->wordInput();
    typeInto(input, u"perro"_s);
    QVERIFY(rig.tap(u"sendWBtn"_s));
    // Waits for the panel and not for the server's reply, because in two of the three rows no
    // request reaches the server.
    QTRY_VERIFY_WITH_TIMEOUT(rig.driver->find(u"SendenError"_s), 5000);
    QVERIFY(!rig.driver->shows(u"LoadingReq"_s));
    QCOMPARE(rig.panels(), 1);
    QVERIFY(!inputShown(screen));
    rig.settle(1300);
    ClipBitmap *error = rig.driver->find(u"SendenError"_s);
    QCOMPARE(error->y(), rig.H() / 2.0 - error->height() / 2.0);
    if (failure == "dropped"_L1)
        QVERIFY(!rig.screenshot(u"word suggestion/connection error"_s).isEmpty());

    QVERIFY(rig.tap(u"exitBtn"_s));
    // One click for the send and one for closing the panel; the failure itself adds none.
    QCOMPARE(rig.clicks(), 2);
    QCOMPARE(rig.panels(), 0);
    QCOMPARE(rig.driver->shownClips(), editing);
    QVERIFY(inputShown(screen));
    QCOMPARE(input->text(), u"perro"_s);
    // Nothing is sent again by itself.
    const int sent = rig.server.requestCount(wordPath);
    // Compared with the count just taken and not with a fixed number, since that count depends on
    // the kind of failure.
    rig.settle(100);
    QCOMPARE(rig.server.requestCount(wordPath), sent);
}

void TestWordSuggestion::infoPanelHidesTheInput()
{
    AppRig rig;
    SendFrage *screen = openWordSuggestion(rig);
    QVERIFY(screen);
    NativeTextInput *input = screen->wordInput();
    typeInto(input, u"oso"_s);
    QVERIFY(rig.tap(u"infoMC"_s));
    QCOMPARE(rig.clicks(), 1);
    ClipBitmap *panel = rig.driver->find(u"infoCron"_s);
    QVERIFY(panel);
    QCOMPARE(panel->texts(), QStringList{infoText});
    QCOMPARE(rig.panels(), 1);
    // The input is a widget above the drawn scene and would cover the panel, so it has to be
    // hidden while one is open.
    QVERIFY(!inputShown(screen));
    rig.settle(1300);
    QVERIFY(!rig.screenshot(u"word suggestion/info"_s).isEmpty());
    QVERIFY(rig.tap(u"exitBtn"_s));
    QCOMPARE(rig.clicks(), 2);
    QCOMPARE(rig.panels(), 0);
    QVERIFY(inputShown(screen));
    // Opening and closing the information must not cost the player the word already typed.
    QCOMPARE(input->text(), u"oso"_s);
    QCOMPARE(rig.server.requestCount(wordPath), 0);
}

void TestWordSuggestion::backInEveryState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<Answer>("answer");
    const Answer accepted = Answer::json(wordReply({{u"success"_s, u"true"_s}}));
    QTest::newRow("editing") << u"editing"_s << accepted;
    QTest::newRow("editing, the BackButton") << u"back button"_s << accepted;
    QTest::newRow("info") << u"info"_s << accepted;
    // The delays keep the request open long enough for the back press to come first; the answer
    // then arrives with the screen already left.
    QTest::newRow("sending, a late thanks") << u"sending"_s << Answer::json(wordReply({{u"success"_s, u"true"_s}}), 300);
    QTest::newRow("sending, a late failure") << u"sending"_s << Answer::drop(150);
    QTest::newRow("thanked") << u"answered"_s << accepted;
    QTest::newRow("error") << u"answered"_s << Answer::drop();
}

void TestWordSuggestion::backInEveryState()
{
    QFETCH(QString, state);
    QFETCH(Answer, answer);
    AppRig rig;
    rig.server.reply(wordPath, answer);
    SendFrage *screen = openWordSuggestion(rig);
    QVERIFY(screen);
    // Turns null by itself when the input is destroyed, which lets the test watch for its end
    // without touching a dead object.
    QPointer<NativeTextInput> input = screen->wordInput();
    typeInto(input, u"lobo"_s);
    if (state == "info"_L1) {
        QVERIFY(rig.tap(u"infoMC"_s));
    } else if (state == "sending"_L1) {
        QVERIFY(rig.tap(u"sendWBtn"_s));
        QVERIFY(rig.driver->shows(u"LoadingReq"_s));
    } else if (state == "answered"_L1) {
        QVERIFY(rig.tap(u"sendWBtn"_s));
        QVERIFY(rig.waitForReply(wordPath));
        // Holds for the thanks and for the error alike, so one state name serves both rows.
        QCOMPARE(rig.panels(), 1);
    }
    // Earlier steps leave different counts, 0 while editing and 1 after a tap on info or send, so
    // the back step is measured as one more than this.
    const int clicks = rig.clicks();
    if (state == "back button"_L1)
        QVERIFY(rig.tap(u"backToMenuMC"_s));
    else
        rig.pressBack();
    // One step back leads to the settings from every state: an open panel or a running request
    // does not use up the press.
    auto *settings = rig.currentAs<SettingsClass>();
    QVERIFY(settings);
    QCOMPARE(rig.clicks(), clicks + 1);
    // The input goes with the screen, whatever its state.
    QTRY_VERIFY(!input);

    if (state == "sending"_L1)
        QVERIFY(rig.waitForReply(wordPath));
    // As long as a panel takes to drop, so one opened by the late answer would be in full view for
    // the checks below.
    rig.settle(1300);
    // The same object as before the wait: the late answer neither replaced the settings nor
    // brought the word screen back.
    QCOMPARE(rig.current(), settings);
    QVERIFY2(SettingsRig::showsNothingOver(rig), qPrintable(rig.driver->shownClips().join(u' ')));
    QVERIFY(rig.driver->find(u"sendWort"_s));
}

// Needs a full GUI application, because the input is a real widget that takes focus and key
// events.
QTEST_MAIN(TestWordSuggestion)
#include "tst_wordsuggestion.moc"
