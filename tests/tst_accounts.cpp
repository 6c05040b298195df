/*
 * Plays the registration, login and account creation screens in a real view against a fake server
 * and a fake social network, and checks what shows, what goes out and what is stored. The tests
 * that need a screen build a rig, go through Register to the screen or its name panel, type into
 * the native inputs and tap clips by name. Animations move by the test clock, so settle is called
 * with times chosen just past, or deliberately short of, the durations of the flights. Answers are
 * scripted before the tap that asks for them, or held back and emitted by hand to catch the app
 * halfway. What was stored is mostly read from the file on disk, since that is what a restarted
 * app finds.
 */
#include "support/AppRig.h"

#include "game/core/PlayerName.h"

#include "game/menu.h"
#include "kit/Clip.h"
#include "kit/ClipBitmap.h"
#include "kit/FullScreenPanel.h"
#include "kit/Metrics.h"
#include "kit/NativeTextInput.h"
#include "kit/Stage.h"
#include "login/AccountScreen.h"
#include "login/CreateAccount.h"
#include "login/LoginClass.h"
#include "login/Register.h"
#include "platform/Platform.h"
#include "sicher/SicherClass.h"
#include "support/FakeSocialNetwork.h"
#include "support/FakeSounds.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGraphicsScene>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPropertyAnimation>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The three account screens, tapped through the real view: registration through the social
// network with a chosen name, login and account creation, up to the main menu.
class TestAccounts final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs a slot once per row that its _data twin adds. The column names and types there
    // must match the QFETCH lines of the test, or the run aborts.
    void nameCheckTakesOnlyAsciiLettersAndDigits_data();
    void nameCheckTakesOnlyAsciiLettersAndDigits();
    void nameCheckThroughTheScreens_data();
    void nameCheckThroughTheScreens();
    void aSixteenthCharacterCannotBeTyped_data();
    void aSixteenthCharacterCannotBeTyped();
    void anEmptyNameDoesNothingWhateverAnEarlierTapFound_data();
    void anEmptyNameDoesNothingWhateverAnEarlierTapFound();

    void registerDropsItsThreeButtons();
    void theNamePanelFliesInOverTheButtons();
    void closingTheNamePanelEndsItAndReopensEmpty();
    void leavingRegisterFliesOutThenOpensTheScreen_data();
    void leavingRegisterFliesOutThenOpensTheScreen();

    // The tests from here follow the chain behind the name panel: sign-in when the player is not
    // signed in yet, the request for me, the one for me/friends, and then one post to
    // setFBUser.php. A step starts only after the one before it has been answered.
    void registrationRunsTheChainThenPostsOnce_data();
    void registrationRunsTheChainThenPostsOnce();
    void aMeResponseWithoutAProfileSendsNothing_data();
    void aMeResponseWithoutAProfileSendsNothing();
    void aCancelledSignInOrAFailedGraphRequestEndsQuietly_data();
    void aCancelledSignInOrAFailedGraphRequestEndsQuietly();
    void aSecondTapWhileTheChainRunsStartsNothing_data();
    void aSecondTapWhileTheChainRunsStartsNothing();
    void closingThePanelAbandonsTheChain();
    void withoutTheSocialNetworkGuardarDoesNothingAfterTheCheck();

    // These cover the reply to that post: ja keeps the player on the panel with a message, nein
    // stores the returned name and leads to the menu, and a reply that fits neither leaves the
    // panel as it was.
    void aTakenNameKeepsTheTypedNameForARetry();
    void acceptedRegistrationStoresTheNameThenTheFlagAfterTheFlyOut();
    void aKillDuringTheFlyOutStartsOnRegisterAgain();
    void registrationRepliesThatMatchNoCaseChangeNothing_data();
    void registrationRepliesThatMatchNoCaseChangeNothing();
    void aFailedRegistrationPostShowsTheConnectionError_data();
    void aFailedRegistrationPostShowsTheConnectionError();

    // LoginClass and CreateAccount behave alike in most respects, so these tests take the button,
    // the action and the script from their rows and run one body for both screens.
    void accountScreensLayOutTheirRows_data();
    void accountScreensLayOutTheirRows();
    void loginSendsTheFieldsAsTyped_data();
    void loginSendsTheFieldsAsTyped();
    void accountScreensWithAnEmptyFieldOnlyClick_data();
    void accountScreensWithAnEmptyFieldOnlyClick();
    void accountRepliesDecide_data();
    void accountRepliesDecide();
    void thePasswordGoesNowhereButItsField_data();
    void thePasswordGoesNowhereButItsField();
    void accountScreensExitToRegister_data();
    void accountScreensExitToRegister();

    void createAccountSendsTheFields();
    void aRestartAfterAnAcceptedAccountOpensTheMenu_data();
    void aRestartAfterAnAcceptedAccountOpensTheMenu();

private:
    // The home view on a test platform, as the app starts it.
    // The app before registration, its view not shown yet; on `dataDir`, the app restarted
    // on the stores an earlier one left (the test's clock stays with the first).
    static std::unique_ptr<AppRig> makeRig(const QString &dataDir = QString(), const TestPlatform::Adjust &adjust = {});
    // Register shown and settled, then the tap on `button` and its FlyOut: the screen it opens.
    static bool openFromRegister(AppRig &rig, const QString &button);
    // Register shown and settled, then its name panel opened and flown in. False when the app does
    // not start on Register, the button cannot be tapped or the panel's save button is not there.
    static bool openNamePanel(AppRig &rig);
};

namespace {
// Expected sizes and positions are computed from this measure, so it must be taken at the same
// view size as the rig uses.
const Metrics metrics = Metrics::measure(QSizeF(540, 960));
// The rows and messages of the account screens are drawn at W / 620 of their own size: a clip 310
// wide in its own units covers half the view. Offsets inside a row scale by the same factor. The
// Register buttons use 420 instead, the exit button 320 and SendenError 680.
const qreal unit = metrics.W / 620.0;
const QString characterMessage = QStringLiteral("Se ruega introducir sólo números y dígitos");
const QString nameTaken = QStringLiteral("Nombre ya asignado");
// Eleven characters, so it fits the inputs' limit of 15. The ampersand, equals sign, plus, blank
// and ñ all have to be escaped in a form body, so a field that is badly encoded does not come back
// equal. Some tests search for a short piece of it, which also finds partial copies.
const QString password = QStringLiteral("p&ss=w+rd ñ");

Screen *current(QuibboHomeView &view)
{
    return view.stage()->currentScreen();
}

QString className(QuibboHomeView &view)
{
    // Empty when the stage has no screen, so a failed comparison prints a value instead of
    // crashing. metaObject gives the name of the actual class, which works only while the screen
    // classes carry their own Q_OBJECT.
    Screen *screen = current(view);
    return screen ? QString::fromLatin1(screen->metaObject()->className()) : QString();
}

// The screen's inputs still standing, in the order it added them.
QList<NativeTextInput *> inputs(QuibboHomeView &view)
{
    // The overlays hold QPointers, which turn null once an input is deleted; those entries are
    // skipped. Hidden inputs still count here, unlike in shownInputs. Tests rely on the order:
    // index 0 is the name and index 1 the password.
    QList<NativeTextInput *> standing;
    if (Screen *screen = current(view)) {
        for (const QPointer<NativeTextInput> &input : screen->overlays().textInputs()) {
            if (input)
                standing.append(input);
        }
    }
    return standing;
}

// Inputs the player can see, whichever screen made them.
QList<NativeTextInput *> shownInputs(QuibboHomeView &view)
{
    // Searching the whole viewport also finds an input that an earlier screen left behind. Several
    // tests compare this list with inputs() as a whole, so the child order of the viewport must
    // match the order in which the screen added its fields.
    QList<NativeTextInput *> shown;
    for (NativeTextInput *input : view.viewport()->findChildren<NativeTextInput *>()) {
        if (input->isVisible())
            shown.append(input);
    }
    return shown;
}

// Typed key by key; a letter outside ASCII comes as the keyboard sends it, a key with its text.
void typeInto(NativeTextInput *input, const QString &text)
{
    // Clearing first makes a second call replace the text rather than append to it. Real key
    // events follow, so the text passes through the input's own handling, its length limit
    // included.
    input->clear();
    for (const QChar character : text) {
        // The char form of keyClick covers ASCII only. A letter such as ñ, U+00F1, lies above 0x7F
        // and needs an event that carries its text, which a line edit inserts whatever the key
        // code is.
        if (character.unicode() < 0x80)
            QTest::keyClick(input, char(character.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

int tweenMs(ClipBitmap *clip)
{
    // The answer is the full duration of the motion now running, not the time left, and -1 when
    // the clip stands still. A check against an expected time therefore also fails when no motion
    // began, and it has to come before a settle that lets the motion end.
    QPropertyAnimation *animation = AppRig::runningMotion(clip);
    return animation ? animation->duration() : -1;
}

QImage expectedPicture(const QString &clipName, const QString &field, const QString &text, const QColor &colour, qreal divisor)
{
    // A second clip is built from scratch with the wanted text and colour, so the comparison does
    // not lean on the clip under test. QImage calls two images of different formats unequal, hence
    // the conversion at the end.
    Clip clip(clipName, metrics);
    clip.fitText(field, text, colour);
    return clip.render(divisor).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QByteArray reply(const QString &array, const QJsonObject &first)
{
    // Wraps one object in a named one-element array, the envelope the account scripts answer in:
    // the name login and an object give {"login":[{...}]}.
    return QJsonDocument(QJsonObject{{array, QJsonArray{first}}}).toJson(QJsonDocument::Compact);
}

QByteArray setUserReply(const QString &vorhanden, const QString &username = QString())
{
    // With vorhanden at ja the name exists already and the player is told so; with nein the
    // account is accepted and username is the name to store. Both setUser.php and setFBUser.php
    // are answered in this shape.
    return reply(QStringLiteral("setUser"),
        {{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("setUser")},
            {QStringLiteral("vorhanden"), vorhanden}, {QStringLiteral("username"), username}});
}

QByteArray loginReply(const QString &vorhanden, const QString &pwCorr, const QString &username = QString())
{
    // The two flags decide together: ja and ja is an accepted login, ja and nein a wrong password,
    // nein and nein an unknown name. The pair nein and ja matches no case and must change nothing.
    return reply(QStringLiteral("login"),
        {{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("login")},
            {QStringLiteral("vorhanden"), vorhanden}, {QStringLiteral("pwCorr"), pwCorr}, {QStringLiteral("username"), username}});
}

// The "registered" store as the device holds it, read from its file.
QJsonObject registeredOnDisk(const QString &folder)
{
    // A missing file or one without a JSON object gives an empty object, so isEmpty means that
    // nothing was stored. Reading the file shows what an app killed at this moment would find when
    // it starts again.
    QFile file(QDir(folder).filePath(QStringLiteral("registered.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QStringList socialCalls(const FakeSocialNetwork *social)
{
    // Keeps the sign-ins and graph requests of the fake's log in their order, with entries such as
    // signIn:email and graphRequest:me/friends. Other logged calls would otherwise upset the exact
    // comparisons of the chain.
    QStringList chain;
    for (const QString &call : social->calls()) {
        if (call.startsWith(QLatin1String("signIn")) || call.startsWith(QLatin1String("graphRequest")))
            chain.append(call);
    }
    return chain;
}

void scriptChain(FakeSocialNetwork *social, const QByteArray &me, const QByteArray &friends)
{
    // Scripts the whole chain to succeed; whether the sign-in is used at all depends on
    // setSignedIn. A test that wants one step to fail scripts that step after this call, so that
    // the failure is what counts.
    social->scriptSignIn(SocialNetwork::SignInResult::SignedIn);
    social->scriptGraph(QStringLiteral("me"), me);
    social->scriptGraph(QStringLiteral("me/friends"), friends);
}

// The usual graph answers, both in the bare array form. They lead to the identity 1001 and to a
// friends field holding the ids 2001 and 2002; other shapes are tried in the rows of
// registrationRunsTheChainThenPostsOnce.
const QByteArray anaProfile = QByteArrayLiteral("[{\"id\":\"1001\",\"name\":\"Ana Peña\"}]");
const QByteArray twoFriends = QByteArrayLiteral("[{\"id\":\"2001\",\"name\":\"Eva\"},{\"id\":\"2002\",\"name\":\"Luis\"}]");
}

std::unique_ptr<AppRig> TestAccounts::makeRig(const QString &dataDir, const TestPlatform::Adjust &adjust)
{
    // The first argument is true only without a folder, that is for the first app of a test. A
    // restarted app must leave the clock alone, since the first rig is still alive and holds it.
    return AppRig::unshown(dataDir.isEmpty(), adjust, dataDir);
}

bool TestAccounts::openFromRegister(AppRig &rig, const QString &button)
{
    // The result says that Register came up and the button could be tapped, not which screen
    // opened; tests that depend on the screen compare its class name themselves.
    if (!rig.driver->show() || className(*rig.view) != QLatin1String("Register"))
        return false;
    // The slowest of the three buttons drops in for 1000 ms, so 1100 ms lets all of them land
    // before the tap.
    rig.settle(1100);
    if (!rig.driver->tap(button))
        return false;
    // The longest FlyOut takes 400 ms, and the next screen is made only when it ends.
    rig.settle(450);
    // Counts for the new screen's own flights, the slowest of which takes 1300 ms on
    // CreateAccount.
    rig.settle(1400);
    return true;
}

bool TestAccounts::openNamePanel(AppRig &rig)
{
    if (!rig.driver->show() || className(*rig.view) != QLatin1String("Register"))
        return false;
    rig.settle(1100);
    if (!rig.driver->tap(QStringLiteral("registerFBBtn")))
        return false;
    // The panel's save button flies longest, 900 ms, so the panel stands still afterwards.
    rig.settle(1000);
    return rig.driver->find(QStringLiteral("saveUser")) != nullptr;
}

void TestAccounts::nameCheckTakesOnlyAsciiLettersAndDigits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("passes");
    QTest::newRow("letters") << QStringLiteral("abcxyzABCXYZ") << true;
    QTest::newRow("digits") << QStringLiteral("0123456789") << true;
    QTest::newRow("one letter") << QStringLiteral("q") << true;
    // Exactly fifteen characters, the longest name the inputs accept.
    QTest::newRow("fifteen mixed") << QStringLiteral("Pepe12345abcdeZ") << true;
    QTest::newRow("space") << QStringLiteral("Pe pe") << false;
    // A check that trims the name, or is content with a good beginning, would let this one
    // through. The row with the bad first character covers the other end.
    QTest::newRow("trailing space") << QStringLiteral("Pepe ") << false;
    QTest::newRow("n with tilde") << QStringLiteral("Peña") << false;
    QTest::newRow("e with accent") << QStringLiteral("José") << false;
    QTest::newRow("umlaut") << QStringLiteral("Müller") << false;
    QTest::newRow("underscore") << QStringLiteral("pe_pe") << false;
    QTest::newRow("hyphen") << QStringLiteral("pe-pe") << false;
    QTest::newRow("dot") << QStringLiteral("pe.pe") << false;
    QTest::newRow("bad first") << QStringLiteral("-pepe") << false;
    // Just outside each range of the class.
    QTest::newRow("slash before 0") << QStringLiteral("a/") << false;
    // These characters are direct neighbours of the allowed ranges: 9 is 0x39 and the colon 0x3A,
    // the at sign is 0x40 and A is 0x41. A bound that is off by one lets one of them pass, and so
    // does a single range from A to z, which takes in the bracket and the backtick.
    QTest::newRow("colon after 9") << QStringLiteral("a:") << false;
    QTest::newRow("at before A") << QStringLiteral("a@") << false;
    QTest::newRow("bracket after Z") << QStringLiteral("a[") << false;
    QTest::newRow("backtick before a") << QStringLiteral("a`") << false;
    QTest::newRow("brace after z") << QStringLiteral("a{") << false;
    // Letters and digits of other scripts are no ASCII.
    QTest::newRow("arabic-indic digit") << QStringLiteral("a\u0663") << false;
    // Unicode counts this as a letter, and the Greek alpha below too, so a check built on
    // QChar::isLetter instead of plain ranges would accept both.
    QTest::newRow("fullwidth letter") << QStringLiteral("a\uFF21") << false;
    QTest::newRow("greek letter") << QStringLiteral("a\u03B1") << false;
}

void TestAccounts::nameCheckTakesOnlyAsciiLettersAndDigits()
{
    QFETCH(QString, name);
    QFETCH(bool, passes);
    // The rule is tested here without a screen. The empty name is left to
    // anEmptyNameDoesNothingWhateverAnEarlierTapFound, because the screens handle it as a case of
    // its own.
    QCOMPARE(PlayerName::isAscii(name), passes);
}

void TestAccounts::nameCheckThroughTheScreens_data()
{
    QTest::addColumn<bool>("onRegister");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("passes");
    // Six names on two screens give twelve rows, tagged for example "create: Pe pe". They only
    // need to show that each screen asks the rule, whose bounds are tested above.
    for (const bool onRegister : {true, false}) {
        const QString screen = onRegister ? QStringLiteral("register: ") : QStringLiteral("create: ");
        const QList<QPair<QString, bool>> names = {{QStringLiteral("Pepe15"), true}, {QStringLiteral("Pe pe"), false},
            {QStringLiteral("Peña"), false}, {QStringLiteral("José"), false}, {QStringLiteral("pe_pe"), false}, {QStringLiteral("pe-pe"), false}};
        for (const auto &[name, passes] : names)
            QTest::newRow(qPrintable(screen + name)) << onRegister << name << passes;
    }
}

void TestAccounts::nameCheckThroughTheScreens()
{
    QFETCH(bool, onRegister);
    QFETCH(QString, name);
    QFETCH(bool, passes);
    auto rig = makeRig();
    // Answering ja keeps the player on CreateAccount with a message, so the screen can still be
    // examined after the request. Register posts to another script and does not use this reply.
    rig->server.reply(QStringLiteral("setUser.php"), setUserReply(QStringLiteral("ja")));
    if (onRegister) {
        QVERIFY(openNamePanel(*rig));
    } else {
        QVERIFY(openFromRegister(*rig, QStringLiteral("neuerAccount")));
        QCOMPARE(className(*rig->view), QStringLiteral("CreateAccount"));
        // CreateAccount sends nothing while the password is empty, so without this a good name
        // would lead to no request either.
        typeInto(inputs(*rig->view).at(1), QStringLiteral("geheim"));
    }
    NativeTextInput *nameInput = inputs(*rig->view).at(0);
    typeInto(nameInput, name);
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));

    Screen *screen = current(*rig->view);
    // Both screens keep the result of the last name check in erlaubt, so it has to be read after
    // the tap. The casts rely on the screen reached above.
    const bool erlaubt = onRegister ? qobject_cast<Register *>(screen)->erlaubt() : qobject_cast<CreateAccount *>(screen)->erlaubt();
    QCOMPARE(erlaubt, passes);
    if (passes) {
        QVERIFY(!rig->driver->find(QStringLiteral("errorMsg")));
        if (onRegister) {
            // The chain starts: the player is not signed in yet.
            QCOMPARE(socialCalls(rig->test->social()), QStringList({QStringLiteral("signIn:email")}));
        } else {
            // The request crosses the network and has to be waited for, whereas the first social
            // call in the other branch is made within the tap itself.
            QVERIFY(rig->server.waitForRequest(QStringLiteral("setUser.php")));
            QCOMPARE(rig->server.lastRequest(QStringLiteral("setUser.php")).field(QStringLiteral("username")), name);
        }
        return;
    }

    ClipBitmap *message = rig->driver->find(QStringLiteral("errorMsg"));
    QVERIFY(message);
    QCOMPARE(message->texts(), QStringList({characterMessage}));
    QCOMPARE(message->width(), int(std::floor(Clip::ownSize(QStringLiteral("errorMsg")).width() * unit)));
    QCOMPARE(tweenMs(message), 700);
    // The inputs are widgets on top of the viewport and the message is drawn inside it, so inputs
    // left visible would cover the message.
    QVERIFY(shownInputs(*rig->view).isEmpty());
    QVERIFY(!rig->driver->find(QStringLiteral("LoadingReq")));
    QVERIFY(socialCalls(rig->test->social()).isEmpty());
    // Outlasts the 700 ms drop, so the message and its exit button are at rest for the picture and
    // the tap.
    rig->settle(800);
    if (onRegister && name == QStringLiteral("Peña"))
        rig->screenshot(QStringLiteral("accounts_register_character_message"));

    // Closing the message returns to the screen as it was.
    QVERIFY(rig->driver->tap(QStringLiteral("exitBtn")));
    QVERIFY(!rig->driver->find(QStringLiteral("errorMsg")));
    // Register has one input in its name panel, CreateAccount a name and a password.
    QCOMPARE(shownInputs(*rig->view).size(), onRegister ? 1 : 2);
    // The input was only hidden, so the same object returns with the rejected text and the player
    // can correct it.
    QCOMPARE(nameInput->text(), name);
    QVERIFY(rig->driver->find(QStringLiteral("saveUser")));
    QCOMPARE(className(*rig->view), QString::fromLatin1(onRegister ? "Register" : "CreateAccount"));

    // Nothing went out for the rejected name: a good one now is the first to be sent.
    typeInto(nameInput, QStringLiteral("Pepe"));
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    if (onRegister) {
        // The list holds one entry in total, so the rejected tap before it has not reached the
        // social network.
        QCOMPARE(socialCalls(rig->test->social()), QStringList({QStringLiteral("signIn:email")}));
    } else {
        QVERIFY(rig->server.waitForRequest(QStringLiteral("setUser.php")));
        QTRY_VERIFY_WITH_TIMEOUT(rig->driver->find(QStringLiteral("nameVergeben")), 3000);
        // The count is read once the reply has shown its message. It includes the earlier rejected
        // tap: a request from that one would make it two.
        QCOMPARE(rig->server.requestCount(QStringLiteral("setUser.php")), 1);
        QCOMPARE(rig->server.lastRequest(QStringLiteral("setUser.php")).field(QStringLiteral("username")), QStringLiteral("Pepe"));
    }
}

void TestAccounts::aSixteenthCharacterCannotBeTyped_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("input");
    QTest::newRow("register name") << QStringLiteral("registerFBBtn") << 0;
    QTest::newRow("login name") << QStringLiteral("loginBtn") << 0;
    QTest::newRow("login password") << QStringLiteral("loginBtn") << 1;
    QTest::newRow("create name") << QStringLiteral("neuerAccount") << 0;
    QTest::newRow("create password") << QStringLiteral("neuerAccount") << 1;
}

void TestAccounts::aSixteenthCharacterCannotBeTyped()
{
    QFETCH(QString, button);
    QFETCH(int, input);
    auto rig = makeRig();
    if (button == QLatin1String("registerFBBtn"))
        QVERIFY(openNamePanel(*rig));
    else
        QVERIFY(openFromRegister(*rig, button));
    // value gives null for an index out of range where at would assert, so a missing field fails
    // on the next line.
    NativeTextInput *field = inputs(*rig->view).value(input);
    QVERIFY(field);
    QCOMPARE(field->maxLength(), 15);
    // Sixteen letters, a to p, are typed; the p is dropped and the fifteen from a to o remain.
    typeInto(field, QStringLiteral("abcdefghijklmnop"));
    QCOMPARE(field->text(), QStringLiteral("abcdefghijklmno"));
    // One more key on the full field neither appends nor replaces the last character.
    QTest::keyClick(field, Qt::Key_Z);
    QCOMPARE(field->text(), QStringLiteral("abcdefghijklmno"));
}

void TestAccounts::anEmptyNameDoesNothingWhateverAnEarlierTapFound_data()
{
    QTest::addColumn<bool>("onRegister");
    QTest::addColumn<QString>("earlier");
    // The three rows per screen are the states that a tap can find: no check made yet, a failed
    // check left by "a b", and a passed check left by "abc". The last matters most, because a
    // result kept from it must not let the empty name through.
    for (const bool onRegister : {true, false}) {
        const QString screen = onRegister ? QStringLiteral("register, ") : QStringLiteral("create, ");
        QTest::newRow(qPrintable(screen + QStringLiteral("first tap"))) << onRegister << QString();
        QTest::newRow(qPrintable(screen + QStringLiteral("after a rejected name"))) << onRegister << QStringLiteral("a b");
        QTest::newRow(qPrintable(screen + QStringLiteral("after a good name"))) << onRegister << QStringLiteral("abc");
    }
}

void TestAccounts::anEmptyNameDoesNothingWhateverAnEarlierTapFound()
{
    QFETCH(bool, onRegister);
    QFETCH(QString, earlier);
    auto rig = makeRig();
    // A chain started by the good name ends at once.
    rig->test->social()->scriptSignIn(SocialNetwork::SignInResult::Cancelled);
    if (onRegister)
        QVERIFY(openNamePanel(*rig));
    else
        QVERIFY(openFromRegister(*rig, QStringLiteral("neuerAccount")));
    NativeTextInput *nameInput = inputs(*rig->view).at(0);
    if (!earlier.isEmpty()) {
        // On CreateAccount the password stays empty, so even the good name sends nothing and the
        // check for no requests at the end holds for every row.
        typeInto(nameInput, earlier);
        QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
        // The rejected name has brought up a message that hides the input and covers the button;
        // it has to go before the second tap.
        if (rig->driver->find(QStringLiteral("errorMsg")))
            QVERIFY(rig->driver->tap(QStringLiteral("exitBtn")));
        // On CreateAccount the first operand is already true, so the cast, which would give null
        // there, is not evaluated. On Register this waits until the cancelled sign-in has ended
        // the chain.
        QTRY_VERIFY_WITH_TIMEOUT(!onRegister || !qobject_cast<Register *>(current(*rig->view))->friendSync().isRunning(), 3000);
    }
    // The earlier tap may have signed in or clicked already, so the state is recorded here and
    // only what the empty tap adds is judged.
    const QStringList callsBefore = socialCalls(rig->test->social());
    const int panelsBefore = rig->stagePanels();
    const int clicks = rig->test->sounds()->playCount(QStringLiteral("click"));

    nameInput->clear();
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    // The click proves that the tap reached the button, so the silence checked below is due to the
    // empty name and not to a missed tap.
    QCOMPARE(rig->test->sounds()->playCount(QStringLiteral("click")), clicks + 1);
    QVERIFY(!rig->driver->find(QStringLiteral("errorMsg")));
    QVERIFY(!rig->driver->find(QStringLiteral("LoadingReq")));
    QCOMPARE(rig->stagePanels(), panelsBefore);
    QCOMPARE(socialCalls(rig->test->social()), callsBefore);
    QVERIFY(shownInputs(*rig->view).contains(nameInput));
    QVERIFY(rig->server.requests().isEmpty());
}

void TestAccounts::registerDropsItsThreeButtons()
{
    auto rig = makeRig();
    QVERIFY(rig->driver->show());
    QCOMPARE(className(*rig->view), QStringLiteral("Register"));
    // One entry per button from top to bottom: the clip, the text field inside it, the text and
    // colour that field must show, and how long the drop takes.
    struct Expected
    {
        const char *clip;
        const char *field;
        QString text;
        QColor colour;
        int ms;
    };
    const QList<Expected> buttons = {{"registerFBBtn", "connWithFBTxt", QStringLiteral("Iniciar Facebook"), Qt::white, 800},
        {"neuerAccount", "newAccTxt", QStringLiteral("Cuenta nueva"), Qt::black, 900},
        {"loginBtn", "loginTxt", QStringLiteral("Iniciar la sesión"), Qt::black, 1000}};
    QList<ClipBitmap *> shown;
    for (const Expected &button : buttons) {
        const QString clipName = QString::fromLatin1(button.clip);
        ClipBitmap *clip = rig->driver->find(clipName);
        QVERIFY2(clip, qPrintable(clipName));
        shown.append(clip);
        QCOMPARE(clip->texts(), QStringList({button.text}));
        QCOMPARE(clip->width(), int(std::floor(Clip::ownSize(clipName).width() * metrics.W / 420.0)));
        QCOMPARE(clip->x(), metrics.W / 2.0 - clip->width() / 2.0);
        // Read before the clock moves: the button starts just above the view, its bottom edge on
        // the top edge of the screen.
        QCOMPARE(clip->y(), -qreal(clip->height()));
        QCOMPARE(tweenMs(clip), button.ms);
        // The text in its colour: the picture is the clip drawn with that text and no other colour.
        const QImage drawn = AppRig::picture(clip);
        QCOMPARE(drawn, expectedPicture(clipName, QString::fromLatin1(button.field), button.text, button.colour, 420));
        // Drawing the clip in the opposite colour has to give another picture; otherwise the match
        // above would say nothing about the colour.
        const QColor other = button.colour == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
        QVERIFY(drawn != expectedPicture(clipName, QString::fromLatin1(button.field), button.text, other, 420));
    }

    rig->settle(1100);
    const qreal h1 = shown.at(0)->height();
    const qreal h2 = shown.at(1)->height();
    // The first button starts two of its heights above the middle, so its bottom edge is one
    // height above it.
    QCOMPARE(shown.at(0)->y(), metrics.H / 2.0 - 2 * h1);
    QCOMPARE(shown.at(1)->y(), metrics.H / 2.0 + 75 * metrics.s);
    // The second button's top is 75 s below the middle and its bottom h2 further down; the third
    // follows after a gap of 15 s, which adds up to h2 + 90 s.
    QCOMPARE(shown.at(2)->y(), metrics.H / 2.0 + h2 + 90 * metrics.s);
    for (ClipBitmap *clip : shown) {
        QVERIFY(clip->isTappable());
        QCOMPARE(AppRig::runningMotion(clip), nullptr);
    }
    // The buttons belong to the screen itself. The name panel and its input come only with the
    // first button, so neither exists yet.
    QCOMPARE(rig->stagePanels(), 0);
    QVERIFY(inputs(*rig->view).isEmpty());
    rig->screenshot(QStringLiteral("accounts_register_buttons"));

    // The back key is left to the platform.
    rig->driver->pressBack();
    QCOMPARE(className(*rig->view), QStringLiteral("Register"));
}

void TestAccounts::theNamePanelFliesInOverTheButtons()
{
    auto rig = makeRig();
    QVERIFY(rig->driver->show());
    rig->settle(1100);
    ClipBitmap *newAccount = rig->driver->find(QStringLiteral("neuerAccount"));
    // Kept to prove at the end that the covered button has not begun to fly out.
    const QPointF newAccountAt = newAccount->pos();
    const int clicks = rig->test->sounds()->playCount(QStringLiteral("click"));
    QVERIFY(rig->driver->tap(QStringLiteral("registerFBBtn")));
    QCOMPARE(rig->test->sounds()->playCount(QStringLiteral("click")), clicks + 1);

    QCOMPARE(rig->stagePanels(), 1);
    ClipBitmap *exit = rig->driver->find(QStringLiteral("exitBtn"));
    QVERIFY(exit);
    // The exit button is in place at once, while the row and the save button have their flights
    // ahead of them.
    QCOMPARE(exit->pos(), QPointF(30 * metrics.s, 30 * metrics.s));
    QCOMPARE(exit->width(), int(std::floor(Clip::ownSize(QStringLiteral("exitBtn")).width() * metrics.W / 320.0)));
    ClipBitmap *row = rig->driver->find(QStringLiteral("nameInput"));
    QVERIFY(row);
    QCOMPARE(row->texts(), QStringList({QStringLiteral("Nombre:")}));
    QCOMPARE(row->width(), int(std::floor(Clip::ownSize(QStringLiteral("nameInput")).width() * unit)));
    // The start lies a full row width beyond the right edge, so nothing of the row is visible
    // before it flies in.
    QCOMPARE(row->x(), qreal(metrics.W + row->width()));
    QCOMPARE(row->y(), exit->y() + exit->height() + 15 * metrics.s);
    QCOMPARE(tweenMs(row), 700);
    ClipBitmap *save = rig->driver->find(QStringLiteral("saveUser"));
    QVERIFY(save);
    QCOMPARE(save->texts(), QStringList({QStringLiteral("Guardar")}));
    QCOMPARE(save->x(), qreal(metrics.W + save->width()));
    QCOMPARE(save->y(), row->y() + row->height() + 45 * metrics.s);
    QCOMPARE(tweenMs(save), 900);

    // The input stands over the row's final place at once and takes typing at once.
    const qreal rowX = metrics.W / 2.0 - row->width() / 2.0;
    // The entry field lies at 255, 21 in the row's own units and measures 222 by 40. It is
    // computed from the row's final x, not from where the row is now. toAlignedRect rounds outward
    // to whole pixels, so the widget covers the field completely.
    const QRect inputRect = QRectF(rowX + 255 * unit, row->y() + 21 * unit, 222 * unit, 40 * unit).toAlignedRect();
    Register *screen = qobject_cast<Register *>(current(*rig->view));
    NativeTextInput *input = screen->nameInput();
    QVERIFY(input);
    // Exactly one input, and the same object that the screen hands out, so no other is left
    // standing.
    QCOMPARE(inputs(*rig->view), QList<NativeTextInput *>({input}));
    QVERIFY(input->isVisible());
    QCOMPARE(input->geometry(), inputRect);
    QCOMPARE(input->text(), QString());
    QCOMPARE(input->echoMode(), QLineEdit::Normal);
    QCOMPARE(input->font().pixelSize(), int(std::lround(35 * unit)));
    QTest::keyClicks(input, QStringLiteral("Pepe"));
    QCOMPARE(input->text(), QStringLiteral("Pepe"));

    rig->settle(1000);
    QCOMPARE(row->x(), rowX);
    QCOMPARE(save->x(), metrics.W / 2.0 - save->width() / 2.0);
    // Unchanged after the flight: the input does not travel with its row but waits where the row
    // arrives.
    QCOMPARE(input->geometry(), inputRect);
    rig->screenshot(QStringLiteral("accounts_register_name_panel"));

    // The panel lies over the buttons: a tap on "Cuenta nueva" reaches nothing.
    QVERIFY(rig->driver->tapAt(newAccount->mapToScene(newAccount->boundingRect().center())));
    // Longer than the 400 ms FlyOut, so a tap that had reached the button would by now have moved
    // it and opened CreateAccount.
    rig->settle(500);
    QCOMPARE(newAccount->pos(), newAccountAt);
    QCOMPARE(className(*rig->view), QStringLiteral("Register"));
    QVERIFY(rig->driver->find(QStringLiteral("saveUser")));
}

void TestAccounts::closingTheNamePanelEndsItAndReopensEmpty()
{
    auto rig = makeRig();
    QVERIFY(openNamePanel(*rig));
    Register *screen = qobject_cast<Register *>(current(*rig->view));
    // A QPointer, so the test can see when the input is really deleted and not just hidden.
    QPointer<NativeTextInput> first = screen->nameInput();
    typeInto(first, QStringLiteral("Pepe"));
    const int clicks = rig->test->sounds()->playCount(QStringLiteral("click"));
    QVERIFY(rig->driver->tap(QStringLiteral("exitBtn")));
    QCOMPARE(rig->test->sounds()->playCount(QStringLiteral("click")), clicks + 1);
    QVERIFY(!rig->driver->find(QStringLiteral("saveUser")));
    QVERIFY(!rig->driver->find(QStringLiteral("nameInput")));
    QVERIFY(!rig->driver->find(QStringLiteral("exitBtn")));
    QCOMPARE(rig->stagePanels(), 0);
    QVERIFY(shownInputs(*rig->view).isEmpty());
    // Closing hides the input at once but deletes it a little later, so the null check must not
    // come before this.
    rig->settle(50);
    QVERIFY(first.isNull());
    QCOMPARE(screen->nameInput(), nullptr);

    QVERIFY(rig->driver->tap(QStringLiteral("registerFBBtn")));
    rig->settle(1000);
    // The reopened panel makes a new input instead of reviving the old one, which is why the text
    // typed before is gone.
    NativeTextInput *second = screen->nameInput();
    QVERIFY(second);
    QCOMPARE(second->text(), QString());
    QCOMPARE(shownInputs(*rig->view), QList<NativeTextInput *>({second}));
    QCOMPARE(rig->stagePanels(), 1);
    QVERIFY(rig->driver->find(QStringLiteral("saveUser")));
}

void TestAccounts::leavingRegisterFliesOutThenOpensTheScreen_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("next");
    QTest::newRow("Iniciar la sesión") << QStringLiteral("loginBtn") << QStringLiteral("LoginClass");
    QTest::newRow("Cuenta nueva") << QStringLiteral("neuerAccount") << QStringLiteral("CreateAccount");
}

void TestAccounts::leavingRegisterFliesOutThenOpensTheScreen()
{
    QFETCH(QString, button);
    QFETCH(QString, next);
    auto rig = makeRig();
    QVERIFY(rig->driver->show());
    rig->settle(1100);
    QList<ClipBitmap *> buttons;
    // The list follows the order in which the buttons leave, from the bottom one up; the times
    // below are matched to it by index.
    for (const char *name : {"loginBtn", "neuerAccount", "registerFBBtn"})
        buttons.append(rig->driver->find(QString::fromLatin1(name)));
    QVERIFY(rig->driver->tap(button));

    // The lowest button is gone first, after 200 ms, and the top one last, after 400 ms. The next
    // screen can therefore open after 400 ms at the earliest.
    const QList<int> ms = {200, 300, 400};
    for (int k = 0; k < 3; ++k) {
        // The buttons stop answering as soon as the FlyOut begins, so a second tap cannot start
        // another way out.
        QVERIFY(!buttons.at(k)->isTappable());
        QCOMPARE(tweenMs(buttons.at(k)), ms.at(k));
        // The target is the button's own width beyond the left edge plus 50 s, so it leaves the
        // view entirely.
        QCOMPARE(AppRig::runningMotion(buttons.at(k))->endValue().toReal(), -buttons.at(k)->width() - 50 * metrics.s);
    }
    // No name panel opens while the FlyOut runs.
    QVERIFY(rig->driver->tap(QStringLiteral("registerFBBtn")));
    // tap reports that it found and pressed the clip, not that the button answered, so the missing
    // panel is the real proof.
    QCOMPARE(rig->stagePanels(), 0);
    QVERIFY(!rig->driver->find(QStringLiteral("saveUser")));
    // After 300 ms two buttons have finished, but the third still has 100 ms to go, so Register is
    // still the current screen. The next 150 ms bring the total to 450 ms and the FlyOut to its
    // end.
    rig->settle(300);
    QCOMPARE(className(*rig->view), QStringLiteral("Register"));
    rig->settle(150);
    QCOMPARE(className(*rig->view), next);
    QCOMPARE(rig->stagePanels(), 0);
}

void TestAccounts::registrationRunsTheChainThenPostsOnce_data()
{
    // A row gives the state before the tap and the two graph answers, followed by the identity,
    // fbname and friends field that have to come out of them.
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("regId");
    QTest::addColumn<QByteArray>("me");
    QTest::addColumn<QByteArray>("friends");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("fbname");
    QTest::addColumn<QString>("friendsField");
    QTest::newRow("not signed in, no device id") << false << QString() << anaProfile << twoFriends << QStringLiteral("1001")
                                                 << QStringLiteral("Ana Peña") << QStringLiteral("[\"2001\",\"2002\"]");
    QTest::newRow("signed in already, stored device id") << true << QStringLiteral("APA91b-xyz_0") << anaProfile << twoFriends
                                                         << QStringLiteral("1001") << QStringLiteral("Ana Peña") << QStringLiteral("[\"2001\",\"2002\"]");
    // An object without a list around it counts as a list of one, for the profile as well as for
    // the friends: the single friend 88 gives a friends field with one id.
    QTest::newRow("single objects") << true << QString() << QByteArrayLiteral("{\"id\":\"77\",\"name\":\"Eva\"}")
                                    << QByteArrayLiteral("{\"id\":\"88\",\"name\":\"Luis\"}") << QStringLiteral("77") << QStringLiteral("Eva")
                                    << QStringLiteral("[\"88\"]");
    // With several entries in the answer for me the first is the player, 77 here and not 5. The
    // friends need an id only; a missing name does no harm.
    QTest::newRow("data arrays") << true << QString() << QByteArrayLiteral("{\"data\":[{\"id\":\"77\",\"name\":\"Eva\"},{\"id\":\"5\",\"name\":\"X\"}]}")
                                 << QByteArrayLiteral("{\"data\":[{\"id\":\"88\"},{\"id\":\"89\"}]}") << QStringLiteral("77")
                                 << QStringLiteral("Eva") << QStringLiteral("[\"88\",\"89\"]");
    // The number 10000000001 does not fit in 32 bits and has to come out with all its digits, not
    // rounded or in exponent form. In the friends field the number 42 and the text 43 both become
    // quoted text.
    QTest::newRow("numeric ids") << true << QString() << QByteArrayLiteral("[{\"id\":10000000001,\"name\":\"Eva\"}]")
                                 << QByteArrayLiteral("[{\"id\":42},{\"id\":\"43\"}]") << QStringLiteral("10000000001") << QStringLiteral("Eva")
                                 << QStringLiteral("[\"42\",\"43\"]");
    // The ids 9, 3, 5 are in neither rising nor falling order, so a chain that sorted them would
    // be noticed.
    QTest::newRow("friends in the response's order") << true << QString() << anaProfile
                                                     << QByteArrayLiteral("[{\"id\":\"9\"},{\"id\":\"3\"},{\"id\":\"5\"}]") << QStringLiteral("1001")
                                                     << QStringLiteral("Ana Peña") << QStringLiteral("[\"9\",\"3\",\"5\"]");
    // A player without friends is still registered; the field is then an empty JSON array and not
    // an empty text.
    QTest::newRow("no friends") << true << QString() << anaProfile << QByteArrayLiteral("[]") << QStringLiteral("1001")
                                << QStringLiteral("Ana Peña") << QStringLiteral("[]");
    QTest::newRow("no friends in data") << true << QString() << anaProfile << QByteArrayLiteral("{\"data\":[]}") << QStringLiteral("1001")
                                        << QStringLiteral("Ana Peña") << QStringLiteral("[]");
}

void TestAccounts::registrationRunsTheChainThenPostsOnce()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, regId);
    QFETCH(QByteArray, me);
    QFETCH(QByteArray, friends);
    QFETCH(QString, identity);
    QFETCH(QString, fbname);
    QFETCH(QString, friendsField);
    auto rig = makeRig();
    if (!regId.isEmpty()) {
        rig->test->platform().stores().regId.setField(QStringLiteral("regID"), regId);
        QVERIFY(rig->test->platform().stores().regId.flush());
    }
    FakeSocialNetwork *social = rig->test->social();
    social->setSignedIn(signedIn);
    scriptChain(social, me, friends);
    // The reply is held back for 100 ms, so the overlay is still up when it is looked for.
    // Answering ja keeps Register open, so its friendSync can be examined at the end.
    rig->server.reply(QStringLiteral("setFBUser.php"), Answer::json(setUserReply(QStringLiteral("ja")), 100));
    QVERIFY(openNamePanel(*rig));
    typeInto(inputs(*rig->view).at(0), QStringLiteral("Pepe15"));
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));

    QVERIFY(rig->server.waitForRequest(QStringLiteral("setFBUser.php")));
    // The post goes under the LoadingOverlay, the input hidden.
    QVERIFY(rig->driver->shows(QStringLiteral("LoadingReq")));
    QVERIFY(shownInputs(*rig->view).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(rig->driver->find(QStringLiteral("nameVergeben")), 3000);
    QCOMPARE(rig->server.requestCount(QStringLiteral("setFBUser.php")), 1);
    // One request to the script and one request in total, so the chain has sent nothing else to
    // the game server.
    QCOMPARE(rig->server.requests().size(), 1);

    // The sign-in comes first, and only for a player who is not signed in; the friends are asked
    // for after the profile.
    QStringList chain = {QStringLiteral("graphRequest:me"), QStringLiteral("graphRequest:me/friends")};
    if (!signedIn)
        chain.prepend(QStringLiteral("signIn:email"));
    QCOMPARE(socialCalls(social), chain);
    if (!signedIn)
        QCOMPARE(social->permissions(), QStringList({QStringLiteral("email")}));

    const RecordedRequest post = rig->server.lastRequest(QStringLiteral("setFBUser.php"));
    // The list compares the order of the fields too, and the indexes into rawFields below depend
    // on it.
    QCOMPARE(post.fieldNames(), QStringList({QStringLiteral("identity"), QStringLiteral("username"), QStringLiteral("deviceid"),
                                    QStringLiteral("fbname"), QStringLiteral("softw"), QStringLiteral("friends")}));
    const QString key = rig->test->settings().cipherKey;
    // rawFields holds the value as it was sent, field the readable one. Checking both shows that
    // the value was encrypted with the rig's key and can be read back. It works because encrypt
    // gives the same result for the same text and key.
    QCOMPARE(post.rawFields.at(0).second, SicherClass().encrypt(identity, key));
    QCOMPARE(post.field(QStringLiteral("identity")), identity);
    QCOMPARE(post.rawFields.at(1).second, SicherClass().encrypt(QStringLiteral("Pepe15"), key));
    QCOMPARE(post.field(QStringLiteral("username")), QStringLiteral("Pepe15"));
    // Without a stored device id the app sends the single letter a, so the field is not left
    // empty.
    QCOMPARE(post.field(QStringLiteral("deviceid")), regId.isEmpty() ? QStringLiteral("a") : regId);
    QCOMPARE(post.field(QStringLiteral("fbname")), fbname);
    QCOMPARE(post.field(QStringLiteral("softw")), QStringLiteral("Android"));
    QCOMPARE(post.field(QStringLiteral("friends")), friendsField);

    // The results stay in friendSync after the chain has ended, and they must agree with what was
    // posted.
    const FBFriendSync &sync = qobject_cast<Register *>(current(*rig->view))->friendSync();
    QCOMPARE(sync.myProfile().id, identity);
    QCOMPARE(sync.myProfile().name, fbname);
    QCOMPARE(FBFriendSync::friendsJson(sync.friendsArr()), friendsField);
    QVERIFY(!sync.isRunning());
}

void TestAccounts::aMeResponseWithoutAProfileSendsNothing_data()
{
    // None of these answers yields a usable id for the player, and without one there is nothing to
    // register, so the chain has to end after this first request.
    QTest::addColumn<QByteArray>("me");
    QTest::newRow("empty array") << QByteArrayLiteral("[]");
    QTest::newRow("empty object") << QByteArrayLiteral("{}");
    QTest::newRow("empty data") << QByteArrayLiteral("{\"data\":[]}");
    QTest::newRow("data not a list") << QByteArrayLiteral("{\"data\":\"x\"}");
    QTest::newRow("profile without id") << QByteArrayLiteral("[{\"name\":\"Ana\"}]");
    QTest::newRow("empty id") << QByteArrayLiteral("[{\"id\":\"\",\"name\":\"Ana\"}]");
    QTest::newRow("null id") << QByteArrayLiteral("{\"id\":null,\"name\":\"Ana\"}");
    // An id may be a text or a number, as the rows of the successful chain show; a list is neither
    // and counts as missing.
    QTest::newRow("id of another type") << QByteArrayLiteral("[{\"id\":[1],\"name\":\"Ana\"}]");
    QTest::newRow("entries not objects") << QByteArrayLiteral("[1,2]");
    QTest::newRow("null") << QByteArrayLiteral("null");
    QTest::newRow("not JSON") << QByteArrayLiteral("<html>error</html>");
    QTest::newRow("empty body") << QByteArray();
}

void TestAccounts::aMeResponseWithoutAProfileSendsNothing()
{
    QFETCH(QByteArray, me);
    auto rig = makeRig();
    FakeSocialNetwork *social = rig->test->social();
    // Already signed in, so the first call of the chain is the request for me.
    social->setSignedIn(true);
    scriptChain(social, me, twoFriends);
    QVERIFY(openNamePanel(*rig));
    NativeTextInput *input = inputs(*rig->view).at(0);
    typeInto(input, QStringLiteral("Pepe"));
    const Register *screen = qobject_cast<Register *>(current(*rig->view));
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    // Still running right after the tap: the fake answers later, from the event loop. The wait
    // below would otherwise pass before the chain had even begun.
    QVERIFY(screen->friendSync().isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!screen->friendSync().isRunning(), 3000);

    // Friends were scripted as well, so their absence from this list shows that the chain stopped
    // of its own accord.
    QCOMPARE(social->requestedPaths(), QStringList({QStringLiteral("me")}));
    QVERIFY(!rig->driver->find(QStringLiteral("LoadingReq")));
    QCOMPARE(rig->stagePanels(), 1);
    QCOMPARE(shownInputs(*rig->view), QList<NativeTextInput *>({input}));
    QVERIFY(rig->server.requests().isEmpty());

    // "Guardar" starts the chain again.
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    // A second me request right after the tap shows that the failed chain has left nothing behind
    // that blocks the button.
    QCOMPARE(social->requestedPaths(), QStringList({QStringLiteral("me"), QStringLiteral("me")}));
    QTRY_VERIFY_WITH_TIMEOUT(!screen->friendSync().isRunning(), 3000);
    QVERIFY(rig->server.requests().isEmpty());
}

void TestAccounts::aCancelledSignInOrAFailedGraphRequestEndsQuietly_data()
{
    // signIn holds the scripted result as a number, or -1 for a player who is already signed in.
    // The column chain lists the calls expected up to the failure, the failing one included.
    QTest::addColumn<int>("signIn");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("chain");
    const QString signIn = QStringLiteral("signIn:email");
    const QString meCall = QStringLiteral("graphRequest:me");
    const QString friendsCall = QStringLiteral("graphRequest:me/friends");
    QTest::newRow("sign-in cancelled") << int(SocialNetwork::SignInResult::Cancelled) << QString() << QStringList({signIn});
    QTest::newRow("sign-in failed") << int(SocialNetwork::SignInResult::Failed) << QString() << QStringList({signIn});
    QTest::newRow("me failed") << -1 << QStringLiteral("me") << QStringList({meCall});
    QTest::newRow("friends failed") << -1 << QStringLiteral("me/friends") << QStringList({meCall, friendsCall});
}

void TestAccounts::aCancelledSignInOrAFailedGraphRequestEndsQuietly()
{
    QFETCH(int, signIn);
    QFETCH(QString, failing);
    QFETCH(QStringList, chain);
    auto rig = makeRig();
    FakeSocialNetwork *social = rig->test->social();
    scriptChain(social, anaProfile, twoFriends);
    // Only the rows with a sign-in result start signed out; with -1 the chain begins at me.
    social->setSignedIn(signIn < 0);
    if (signIn >= 0)
        social->scriptSignIn(SocialNetwork::SignInResult(signIn));
    if (!failing.isEmpty())
        social->scriptGraphFailure(failing);
    // The first run must not reach this reply. It is there for the second run, and if the first
    // one did post, the message about the taken name would give it away.
    rig->server.reply(QStringLiteral("setFBUser.php"), setUserReply(QStringLiteral("ja")));
    QVERIFY(openNamePanel(*rig));
    NativeTextInput *input = inputs(*rig->view).at(0);
    typeInto(input, QStringLiteral("Pepe"));
    const Register *screen = qobject_cast<Register *>(current(*rig->view));
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    QTRY_VERIFY_WITH_TIMEOUT(!screen->friendSync().isRunning(), 3000);
    // Enough time for a message to have dropped in, had one been started after the chain ended.
    rig->settle(1000);

    QCOMPARE(socialCalls(social), chain);
    for (const char *clip : {"LoadingReq", "SendenError", "errorMsg", "nameVergeben"})
        QVERIFY2(!rig->driver->find(QString::fromLatin1(clip)), clip);
    QCOMPARE(rig->stagePanels(), 1);
    QVERIFY(rig->driver->find(QStringLiteral("saveUser")));
    QCOMPARE(shownInputs(*rig->view), QList<NativeTextInput *>({input}));
    QCOMPARE(input->text(), QStringLiteral("Pepe"));
    QVERIFY(rig->server.requests().isEmpty());

    // Once the network answers, "Guardar" runs the whole chain again, up to one post.
    social->scriptSignIn(SocialNetwork::SignInResult::SignedIn);
    // Scripts all steps anew, which replaces the failure set for the graph request.
    scriptChain(social, anaProfile, twoFriends);
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    QVERIFY(rig->server.waitForRequest(QStringLiteral("setFBUser.php")));
    QTRY_VERIFY_WITH_TIMEOUT(rig->driver->find(QStringLiteral("nameVergeben")), 3000);
    QCOMPARE(rig->server.requestCount(QStringLiteral("setFBUser.php")), 1);
    QCOMPARE(rig->server.lastRequest(QStringLiteral("setFBUser.php")).field(QStringLiteral("friends")), QStringLiteral("[\"2001\",\"2002\"]"));
    // Two sign-ins when the first was cancelled or failed, since the player was still signed out
    // on the second try; none when the player was signed in from the start.
    QCOMPARE(socialCalls(social).count(QStringLiteral("signIn:email")), signIn >= 0 ? 2 : 0);
}

void TestAccounts::aSecondTapWhileTheChainRunsStartsNothing_data()
{
    // Names the step that is left open while the player taps again.
    QTest::addColumn<QString>("pending");
    QTest::newRow("sign-in open") << QStringLiteral("signIn");
    QTest::newRow("me under way") << QStringLiteral("me");
    QTest::newRow("friends under way") << QStringLiteral("me/friends");
    QTest::newRow("post under way") << QStringLiteral("post");
}

void TestAccounts::aSecondTapWhileTheChainRunsStartsNothing()
{
    QFETCH(QString, pending);
    auto rig = makeRig();
    FakeSocialNetwork *social = rig->test->social();
    // The pending step is left without a script, so the fake does not answer it and the chain
    // stays there until the test emits the answer. The other steps are scripted and run through on
    // their own.
    social->setSignedIn(pending != QLatin1String("signIn"));
    if (pending != QLatin1String("signIn"))
        social->scriptSignIn(SocialNetwork::SignInResult::SignedIn);
    if (pending != QLatin1String("me"))
        social->scriptGraph(QStringLiteral("me"), anaProfile);
    if (pending != QLatin1String("me/friends"))
        social->scriptGraph(QStringLiteral("me/friends"), twoFriends);
    // The post has no signal to hold back, so for that row the reply itself is delayed by 300 ms.
    rig->server.reply(QStringLiteral("setFBUser.php"), Answer::json(setUserReply(QStringLiteral("ja")), pending == QLatin1String("post") ? 300 : 0));
    QVERIFY(openNamePanel(*rig));
    typeInto(inputs(*rig->view).at(0), QStringLiteral("Pepe"));
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    // The answer for me comes through the event loop, so the friends request is not out yet when
    // the tap returns. Tapping before that would test the wrong step.
    if (pending == QLatin1String("me/friends"))
        QTRY_VERIFY_WITH_TIMEOUT(social->requestedPaths().contains(QStringLiteral("me/friends")), 3000);
    if (pending == QLatin1String("post"))
        QVERIFY(rig->server.waitForRequest(QStringLiteral("setFBUser.php")));
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    // Gives a step that was wrongly started by the extra taps time to show up in the log.
    QTest::qWait(20);

    // Supplies by hand the answer that was held back, after which the chain goes on as usual.
    if (pending == QLatin1String("signIn"))
        Q_EMIT social->signInFinished(SocialNetwork::SignInResult::SignedIn);
    else if (pending != QLatin1String("post"))
        Q_EMIT social->graphResponse(pending, pending == QLatin1String("me") ? anaProfile : twoFriends);
    QVERIFY(rig->server.waitForRequest(QStringLiteral("setFBUser.php")));
    QTRY_VERIFY_WITH_TIMEOUT(rig->driver->find(QStringLiteral("nameVergeben")), 3000);
    QCOMPARE(rig->server.requestCount(QStringLiteral("setFBUser.php")), 1);
    // Two replies would put up two messages, even if one covers the other.
    QCOMPARE(rig->driver->findAll(QStringLiteral("nameVergeben")).size(), 1);
    QVERIFY(!rig->driver->find(QStringLiteral("LoadingReq")));
    QStringList chain = {QStringLiteral("graphRequest:me"), QStringLiteral("graphRequest:me/friends")};
    if (pending == QLatin1String("signIn"))
        chain.prepend(QStringLiteral("signIn:email"));
    // Each step appears once, so the extra taps neither restarted the chain nor queued another.
    QCOMPARE(socialCalls(social), chain);
    QCOMPARE(rig->server.lastRequest(QStringLiteral("setFBUser.php")).field(QStringLiteral("friends")), QStringLiteral("[\"2001\",\"2002\"]"));
}

void TestAccounts::closingThePanelAbandonsTheChain()
{
    auto rig = makeRig();
    FakeSocialNetwork *social = rig->test->social();
    social->setSignedIn(true);
    // Only the friends are scripted. The request for me stays open, so the panel can be closed in
    // the middle of the chain.
    social->scriptGraph(QStringLiteral("me/friends"), twoFriends);
    rig->server.reply(QStringLiteral("setFBUser.php"), setUserReply(QStringLiteral("ja")));
    QVERIFY(openNamePanel(*rig));
    typeInto(inputs(*rig->view).at(0), QStringLiteral("Pepe"));
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    QCOMPARE(social->requestedPaths(), QStringList({QStringLiteral("me")}));
    QVERIFY(rig->driver->tap(QStringLiteral("exitBtn")));
    const Register *screen = qobject_cast<Register *>(current(*rig->view));
    // Closing ends the chain at once, without waiting for the answer that is still due.
    QVERIFY(!screen->friendSync().isRunning());

    // The late answers of the abandoned chain post nothing.
    Q_EMIT social->graphResponse(QStringLiteral("me"), anaProfile);
    Q_EMIT social->graphResponse(QStringLiteral("me/friends"), twoFriends);
    QTest::qWait(50);
    // Had the late profile been accepted, me/friends would have followed as a second path.
    QCOMPARE(social->requestedPaths(), QStringList({QStringLiteral("me")}));
    QVERIFY(rig->server.requests().isEmpty());
    QCOMPARE(rig->stagePanels(), 0);

    // A new panel runs a new chain with the name typed there.
    QVERIFY(rig->driver->tap(QStringLiteral("registerFBBtn")));
    rig->settle(1000);
    // Now the profile is scripted too, so the new chain runs through; the answer for the friends
    // was scripted at the start.
    social->scriptGraph(QStringLiteral("me"), anaProfile);
    typeInto(inputs(*rig->view).at(0), QStringLiteral("Otro"));
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    QVERIFY(rig->server.waitForRequest(QStringLiteral("setFBUser.php")));
    QTRY_VERIFY_WITH_TIMEOUT(rig->driver->find(QStringLiteral("nameVergeben")), 3000);
    QCOMPARE(rig->server.requestCount(QStringLiteral("setFBUser.php")), 1);
    // The post has to carry the name from the new panel, not the one typed before the first was
    // closed.
    QCOMPARE(rig->server.lastRequest(QStringLiteral("setFBUser.php")).field(QStringLiteral("username")), QStringLiteral("Otro"));
}

void TestAccounts::withoutTheSocialNetworkGuardarDoesNothingAfterTheCheck()
{
    auto rig = makeRig();
    FakeSocialNetwork *social = rig->test->social();
    social->setSupported(false);
    // All steps would succeed if they were called, so the silence below comes from the missing
    // support alone.
    scriptChain(social, anaProfile, twoFriends);
    QVERIFY(openNamePanel(*rig));
    NativeTextInput *input = inputs(*rig->view).at(0);
    typeInto(input, QStringLiteral("Pepe"));
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    QTest::qWait(20);
    const Register *screen = qobject_cast<Register *>(current(*rig->view));
    // The check ran and passed, which shows that the tap got as far as the point where the chain
    // would begin.
    QVERIFY(screen->erlaubt());
    QVERIFY(!screen->friendSync().isRunning());
    QVERIFY(socialCalls(social).isEmpty());
    QVERIFY(!rig->driver->find(QStringLiteral("LoadingReq")));
    QVERIFY(!rig->driver->find(QStringLiteral("errorMsg")));
    QCOMPARE(shownInputs(*rig->view), QList<NativeTextInput *>({input}));
    QVERIFY(rig->server.requests().isEmpty());

    // The check itself still runs.
    typeInto(input, QStringLiteral("Pe pe"));
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    QVERIFY(rig->driver->find(QStringLiteral("errorMsg")));
    QVERIFY(!screen->erlaubt());
}

void TestAccounts::aTakenNameKeepsTheTypedNameForARetry()
{
    auto rig = makeRig();
    FakeSocialNetwork *social = rig->test->social();
    scriptChain(social, anaProfile, twoFriends);
    // Stays in force for both posts, so the second name is refused as well.
    rig->server.reply(QStringLiteral("setFBUser.php"), setUserReply(QStringLiteral("ja")));
    QVERIFY(openNamePanel(*rig));
    NativeTextInput *input = inputs(*rig->view).at(0);
    typeInto(input, QStringLiteral("Pepe"));
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    QTRY_VERIFY_WITH_TIMEOUT(rig->driver->find(QStringLiteral("nameVergeben")), 3000);

    ClipBitmap *message = rig->driver->find(QStringLiteral("nameVergeben"));
    QCOMPARE(message->texts(), QStringList({nameTaken}));
    // The same rule as for the other clips: own width times the factor, rounded down to whole
    // pixels.
    QCOMPARE(message->width(), int(std::floor(Clip::ownSize(QStringLiteral("nameVergeben")).width() * unit)));
    QCOMPARE(tweenMs(message), 800);
    // The drop ends with the message centred, its top half its own height above the middle of the
    // view.
    QCOMPARE(AppRig::runningMotion(message)->endValue().toReal(), metrics.H / 2.0 - message->height() / 2.0);
    QVERIFY(!rig->driver->find(QStringLiteral("LoadingReq")));
    QVERIFY(shownInputs(*rig->view).isEmpty());
    rig->settle(900);
    rig->screenshot(QStringLiteral("accounts_register_name_taken"));
    // A refused name must not reach the store, or the app would later use a name that belongs to
    // another player.
    QVERIFY(!rig->test->platform().stores().registered.field(QStringLiteral("username")));

    // The message and the name panel each have an exitBtn. The tap has to reach the one of the
    // message, which lies on top; the panel is expected to survive it.
    QVERIFY(rig->driver->tap(QStringLiteral("exitBtn")));
    QVERIFY(!rig->driver->find(QStringLiteral("nameVergeben")));
    QCOMPARE(shownInputs(*rig->view), QList<NativeTextInput *>({input}));
    QCOMPARE(input->text(), QStringLiteral("Pepe"));
    QCOMPARE(rig->stagePanels(), 1);
    QVERIFY(rig->driver->find(QStringLiteral("saveUser")));

    // The second try: signed in by now, and every friend once.
    typeInto(input, QStringLiteral("Pepe2"));
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    QVERIFY(rig->server.waitForRequests(QStringLiteral("setFBUser.php"), 2));
    // The first message was closed above, so finding one now means that the second reply has been
    // handled.
    QTRY_VERIFY_WITH_TIMEOUT(rig->driver->find(QStringLiteral("nameVergeben")), 3000);
    QCOMPARE(rig->server.requestCount(QStringLiteral("setFBUser.php")), 2);
    const RecordedRequest retry = rig->server.lastRequest(QStringLiteral("setFBUser.php"));
    QCOMPARE(retry.field(QStringLiteral("username")), QStringLiteral("Pepe2"));
    // The friends are gathered afresh on each run. Ids added to those of the first try would be
    // posted twice here.
    QCOMPARE(retry.field(QStringLiteral("friends")), QStringLiteral("[\"2001\",\"2002\"]"));
    QCOMPARE(retry.field(QStringLiteral("identity")), QStringLiteral("1001"));
    // One sign-in for two tries: the first one still holds, so the second chain starts at me.
    QCOMPARE(socialCalls(social), QStringList({QStringLiteral("signIn:email"), QStringLiteral("graphRequest:me"), QStringLiteral("graphRequest:me/friends"),
                                      QStringLiteral("graphRequest:me"), QStringLiteral("graphRequest:me/friends")}));
}

void TestAccounts::acceptedRegistrationStoresTheNameThenTheFlagAfterTheFlyOut()
{
    auto rig = makeRig();
    scriptChain(rig->test->social(), anaProfile, twoFriends);
    // The server returns the name in capitals although small letters are typed, so the tests below
    // can tell which of the two is stored.
    rig->server.reply(QStringLiteral("setFBUser.php"), setUserReply(QStringLiteral("nein"), QStringLiteral("PEPE")));
    QVERIFY(openNamePanel(*rig));
    QList<ClipBitmap *> buttons;
    for (const char *name : {"loginBtn", "neuerAccount", "registerFBBtn"})
        buttons.append(rig->driver->find(QString::fromLatin1(name)));
    typeInto(inputs(*rig->view).at(0), QStringLiteral("pepe"));
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    const QString folder = rig->test->dataDir();
    // Waits for the file, not for a change on the screen, because the name is written before the
    // screen is left.
    QTRY_VERIFY_WITH_TIMEOUT(registeredOnDisk(folder).contains(QStringLiteral("username")), 3000);

    // The name the server returned is on the device before the FlyOut; the flag is not.
    QCOMPARE(registeredOnDisk(folder).value(QStringLiteral("username")).toString(), QStringLiteral("PEPE"));
    QVERIFY(!registeredOnDisk(folder).contains(QStringLiteral("registered")));
    QCOMPARE(className(*rig->view), QStringLiteral("Register"));
    // On acceptance the inputs are removed altogether; otherwise they would stand above the
    // buttons as these fly out.
    QVERIFY(inputs(*rig->view).isEmpty());
    QVERIFY(shownInputs(*rig->view).isEmpty());
    const QList<int> ms = {200, 300, 400};
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(tweenMs(buttons.at(k)), ms.at(k));
        QCOMPARE(AppRig::runningMotion(buttons.at(k))->endValue().toReal(), -buttons.at(k)->width() - 50 * metrics.s);
    }
    // The name panel stays over them, answering no tap.
    ClipBitmap *save = rig->driver->find(QStringLiteral("saveUser"));
    QVERIFY(save);
    // Neither control of the panel may answer now: a second save or a closed panel would interfere
    // with an account that is already accepted.
    QVERIFY(!save->isTappable());
    QVERIFY(!rig->driver->find(QStringLiteral("exitBtn"))->isTappable());
    QVERIFY(rig->driver->tap(save));
    QVERIFY(rig->driver->tap(QStringLiteral("exitBtn")));
    // The panel is still complete, so the two taps had no effect.
    QVERIFY(rig->driver->find(QStringLiteral("nameInput")));

    rig->settle(300);
    QCOMPARE(className(*rig->view), QStringLiteral("Register"));
    // After 300 ms the slowest button still flies, so the flag must not be on the device yet.
    QVERIFY(!registeredOnDisk(folder).contains(QStringLiteral("registered")));
    rig->settle(150);
    QCOMPARE(className(*rig->view), QStringLiteral("menu"));
    // The flag is written when the FlyOut has ended and the menu opens. Its presence on disk is
    // what lets the next start skip Register.
    QCOMPARE(registeredOnDisk(folder).value(QStringLiteral("registered")).toString(), QStringLiteral("ja"));
    QCOMPARE(registeredOnDisk(folder).value(QStringLiteral("username")).toString(), QStringLiteral("PEPE"));
    QCOMPARE(rig->server.requestCount(QStringLiteral("setFBUser.php")), 1);
    // The menu asks with the stored name.
    QVERIFY(rig->server.waitForRequest(QStringLiteral("offenePartien.php")));
    QCOMPARE(rig->server.lastRequest(QStringLiteral("offenePartien.php")).field(QStringLiteral("username")), QStringLiteral("PEPE"));
}

void TestAccounts::aKillDuringTheFlyOutStartsOnRegisterAgain()
{
    auto rig = makeRig();
    scriptChain(rig->test->social(), anaProfile, twoFriends);
    rig->server.reply(QStringLiteral("setFBUser.php"), setUserReply(QStringLiteral("nein"), QStringLiteral("Pepe")));
    QVERIFY(openNamePanel(*rig));
    typeInto(inputs(*rig->view).at(0), QStringLiteral("Pepe"));
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    const QString folder = rig->test->dataDir();
    QTRY_VERIFY_WITH_TIMEOUT(registeredOnDisk(folder).contains(QStringLiteral("username")), 3000);
    // Halfway through the 400 ms FlyOut: the name is stored and the flag is not.
    rig->settle(200);

    // The app ended here: what the device holds starts the next run.
    auto restarted = makeRig(folder);
    // The start depends on the flag and not on the name, so a player whose app ended in between
    // registers again instead of landing on a half-finished menu.
    QCOMPARE(className(*restarted->view), QStringLiteral("Register"));
    QCOMPARE(restarted->test->platform().stores().registered.text(QStringLiteral("username")), QStringLiteral("Pepe"));
    QVERIFY(!restarted->test->platform().stores().registered.field(QStringLiteral("registered")));
}

void TestAccounts::registrationRepliesThatMatchNoCaseChangeNothing_data()
{
    QTest::addColumn<Answer>("answer");
    // Builds a complete reply that always includes a username, so a reply accepted by too loose a
    // check would show up as a stored name.
    const auto first = [](const char *success, const char *request, const char *vorhanden) {
        return Answer::json(reply(QStringLiteral("setUser"),
            {{QStringLiteral("success"), QString::fromLatin1(success)}, {QStringLiteral("request"), QString::fromLatin1(request)},
                {QStringLiteral("vorhanden"), QString::fromLatin1(vorhanden)}, {QStringLiteral("username"), QStringLiteral("Pepe")}}));
    };
    QTest::newRow("success false") << first("false", "setUser", "nein");
    QTest::newRow("other request") << first("true", "login", "nein");
    QTest::newRow("vorhanden other") << first("true", "setUser", "vielleicht");
    QTest::newRow("vorhanden missing") << Answer::json(reply(QStringLiteral("setUser"),
        {{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("setUser")}}));
    // The value false is a JSON boolean, not the text nein, and must not be read as an acceptance.
    QTest::newRow("vorhanden not a text") << Answer::json(reply(QStringLiteral("setUser"),
        {{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("setUser")}, {QStringLiteral("vorhanden"), false}}));
    // A perfectly good login reply, but its array has the wrong name for this screen.
    QTest::newRow("other array") << Answer::json(loginReply(QStringLiteral("ja"), QStringLiteral("ja"), QStringLiteral("Pepe")));
    QTest::newRow("empty array") << Answer::json(QByteArrayLiteral("{\"setUser\":[]}"));
    // One letter more than PlayerName::longest. The inputs cannot produce such a name, so the
    // server's answer is not taken as the player's.
    QTest::newRow("name of sixteen") << Answer::json(setUserReply(QStringLiteral("nein"), QString(PlayerName::longest + 1, QLatin1Char('P'))));
    // Far past any name, and a reply still under the size bound.
    QTest::newRow("name of 100,000 letters") << Answer::json(setUserReply(QStringLiteral("nein"), QString(100000, QLatin1Char('P'))));
    QTest::newRow("not JSON") << Answer::json(QByteArrayLiteral("Nombre ya asignado"));
    QTest::newRow("empty body") << Answer::json(QByteArray());
    QTest::newRow("HTML page") << Answer::html();
}

void TestAccounts::registrationRepliesThatMatchNoCaseChangeNothing()
{
    QFETCH(Answer, answer);
    auto rig = makeRig();
    scriptChain(rig->test->social(), anaProfile, twoFriends);
    rig->server.reply(QStringLiteral("setFBUser.php"), answer);
    QVERIFY(openNamePanel(*rig));
    NativeTextInput *input = inputs(*rig->view).at(0);
    typeInto(input, QStringLiteral("Pepe"));
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    QVERIFY(rig->server.waitForRequest(QStringLiteral("setFBUser.php")));
    // The overlay goes when the reply has been handled, so the checks below see its effect and not
    // the time before it.
    QTRY_VERIFY_WITH_TIMEOUT(!rig->driver->find(QStringLiteral("LoadingReq")), 3000);
    // Long enough for a FlyOut or a falling message to become visible, had the reply been taken
    // for a case.
    rig->settle(1000);

    for (const char *clip : {"nameVergeben", "SendenError", "errorMsg"})
        QVERIFY2(!rig->driver->find(QString::fromLatin1(clip)), clip);
    QCOMPARE(className(*rig->view), QStringLiteral("Register"));
    QCOMPARE(rig->stagePanels(), 1);
    QCOMPARE(shownInputs(*rig->view), QList<NativeTextInput *>({input}));
    QCOMPARE(input->text(), QStringLiteral("Pepe"));
    QVERIFY(rig->driver->find(QStringLiteral("saveUser"))->isTappable());
    QVERIFY(!rig->test->platform().stores().registered.field(QStringLiteral("username")));
    // The file is checked as well as the store in memory, so not even part of the reply was
    // written.
    QVERIFY(registeredOnDisk(rig->test->dataDir()).isEmpty());

    // The panel is usable: "Guardar" posts again.
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    QVERIFY(rig->server.waitForRequests(QStringLiteral("setFBUser.php"), 2));
}

void TestAccounts::aFailedRegistrationPostShowsTheConnectionError_data()
{
    // The same error clip drops for 800 ms when a request under way breaks off and for 1100 ms
    // when the post fails without getting through.
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("dropMs");
    QTest::newRow("connection dropped") << false << 800;
    QTest::newRow("refused at once") << true << 1100;
}

void TestAccounts::aFailedRegistrationPostShowsTheConnectionError()
{
    QFETCH(bool, refused);
    QFETCH(int, dropMs);
    TestPlatform::Adjust adjust;
    // The settings are adjusted before the app is built. An ftp URL cannot carry the post, so it
    // fails without reaching the fake server.
    if (refused)
        adjust = [](Settings &settings) { settings.gameServerUrl = QUrl(QStringLiteral("ftp://127.0.0.1:1")); };
    auto rig = makeRig(QString(), adjust);
    FakeSocialNetwork *social = rig->test->social();
    scriptChain(social, anaProfile, twoFriends);
    // For the first row only: the server takes the request and then drops the connection. In the
    // refused row nothing arrives to be dropped.
    rig->server.reply(QStringLiteral("setFBUser.php"), Answer::drop());
    QVERIFY(openNamePanel(*rig));
    NativeTextInput *input = inputs(*rig->view).at(0);
    typeInto(input, QStringLiteral("Pepe"));
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    QTRY_VERIFY_WITH_TIMEOUT(rig->driver->find(QStringLiteral("SendenError")), 5000);

    ClipBitmap *error = rig->driver->find(QStringLiteral("SendenError"));
    QCOMPARE(tweenMs(error), dropMs);
    QCOMPARE(error->width(), int(std::floor(Clip::ownSize(QStringLiteral("SendenError")).width() * metrics.W / 680.0)));
    QVERIFY(!rig->driver->find(QStringLiteral("LoadingReq")));
    QVERIFY(shownInputs(*rig->view).isEmpty());
    // The dropped request was recorded by the server, the refused one never got there.
    QCOMPARE(rig->server.requests().isEmpty(), refused);
    // Covers the slower of the two drops, 1100 ms.
    rig->settle(1200);
    QVERIFY(!rig->test->platform().stores().registered.field(QStringLiteral("username")));

    QVERIFY(rig->driver->tap(QStringLiteral("exitBtn")));
    QVERIFY(!rig->driver->find(QStringLiteral("SendenError")));
    QCOMPARE(shownInputs(*rig->view), QList<NativeTextInput *>({input}));
    QCOMPARE(input->text(), QStringLiteral("Pepe"));
    QCOMPARE(rig->stagePanels(), 1);
    QCOMPARE(className(*rig->view), QStringLiteral("Register"));

    // Nothing is retried by itself; "Guardar" runs the chain again.
    const qsizetype meCalls = social->requestedPaths().count(QStringLiteral("me"));
    // The count of me requests is compared before and after, since the first chain has already
    // added to it.
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    QCOMPARE(social->requestedPaths().count(QStringLiteral("me")), meCalls + 1);
}

void TestAccounts::accountScreensLayOutTheirRows_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("actionText");
    // Flight times of the name row, the password row and the button, in that order.
    QTest::addColumn<QList<int>>("ms");
    QTest::newRow("login") << QStringLiteral("loginBtn") << QStringLiteral("LoginClass") << QStringLiteral("loginUser")
                           << QStringLiteral("Iniciar la sesión") << QList<int>{300, 500, 600};
    QTest::newRow("create account") << QStringLiteral("neuerAccount") << QStringLiteral("CreateAccount") << QStringLiteral("saveUser")
                                    << QStringLiteral("Guardar") << QList<int>{1200, 1300, 1300};
}

void TestAccounts::accountScreensLayOutTheirRows()
{
    QFETCH(QString, button);
    QFETCH(QString, screen);
    QFETCH(QString, action);
    QFETCH(QString, actionText);
    QFETCH(QList<int>, ms);
    auto rig = makeRig();
    QVERIFY(rig->driver->show());
    rig->settle(1100);
    QVERIFY(rig->driver->tap(button));
    // Only 20 ms past the FlyOut: the new screen has just opened, and its shortest flight of 300
    // ms is still running, so start, end and duration can be read.
    rig->settle(420);
    QCOMPARE(className(*rig->view), screen);

    ClipBitmap *exit = rig->driver->find(QStringLiteral("exitBtn"));
    QVERIFY(exit);
    QCOMPARE(exit->pos(), QPointF(30 * metrics.s, 30 * metrics.s));
    QVERIFY(exit->isTappable());
    QCOMPARE(AppRig::runningMotion(exit), nullptr);
    QList<ClipBitmap *> rows;
    // From top to bottom; the third clip differs between the screens, loginUser on one and
    // saveUser on the other.
    for (const QString &name : {QStringLiteral("nameInput"), QStringLiteral("passwortInput"), action}) {
        rows.append(rig->driver->find(name));
        QVERIFY2(rows.constLast(), qPrintable(name));
        QCOMPARE(rows.constLast()->width(), int(std::floor(Clip::ownSize(name).width() * unit)));
    }
    QCOMPARE(rows.at(0)->texts(), QStringList({QStringLiteral("Nombre:")}));
    QCOMPARE(rows.at(1)->texts(), QStringList({QStringLiteral("Contraseña:")}));
    QCOMPARE(rows.at(2)->texts(), QStringList({actionText}));
    // The rows hang from each other: 15 s below the exit button, 25 s between the rows and 45 s
    // above the button. A changed clip height moves everything beneath it.
    QCOMPARE(rows.at(0)->y(), exit->y() + exit->height() + 15 * metrics.s);
    QCOMPARE(rows.at(1)->y(), rows.at(0)->y() + rows.at(0)->height() + 25 * metrics.s);
    QCOMPARE(rows.at(2)->y(), rows.at(1)->y() + rows.at(1)->height() + 45 * metrics.s);
    for (int k = 0; k < 3; ++k) {
        QPropertyAnimation *flight = AppRig::runningMotion(rows.at(k));
        QVERIFY(flight);
        // Only x is animated, so the y values checked above are already the final ones.
        QCOMPARE(flight->propertyName(), QByteArrayLiteral("x"));
        QCOMPARE(flight->duration(), ms.at(k));
        QCOMPARE(flight->startValue().toReal(), qreal(metrics.W + rows.at(k)->width()));
        QCOMPARE(flight->endValue().toReal(), metrics.W / 2.0 - rows.at(k)->width() / 2.0);
    }

    // The inputs stand at the rows' final places from the start.
    const QList<NativeTextInput *> fields = inputs(*rig->view);
    QCOMPARE(fields.size(), 2);
    for (int k = 0; k < 2; ++k) {
        const qreal rowX = metrics.W / 2.0 - rows.at(k)->width() / 2.0;
        // The same place inside the row as in the name panel of Register, 255 and 21 in the row's
        // own units, measured from where the row will come to rest.
        QCOMPARE(fields.at(k)->geometry(), QRectF(rowX + 255 * unit, rows.at(k)->y() + 21 * unit, 222 * unit, 40 * unit).toAlignedRect());
        QCOMPARE(fields.at(k)->maxLength(), 15);
        QCOMPARE(fields.at(k)->text(), QString());
        QVERIFY(fields.at(k)->isVisible());
    }
    QCOMPARE(fields.at(0)->echoMode(), QLineEdit::Normal);
    QCOMPARE(fields.at(1)->echoMode(), QLineEdit::Password);
    typeInto(fields.at(0), QStringLiteral("Pepe"));
    typeInto(fields.at(1), password);
    QCOMPARE(fields.at(1)->text(), password);
    // Dots, not the password.
    QVERIFY(fields.at(1)->displayText() != password);
    // A piece is looked for as well, since a display that showed part of the password would still
    // differ from the whole.
    QVERIFY(!fields.at(1)->displayText().contains(QStringLiteral("ss")));

    // Past the slowest flight, 1300 ms on CreateAccount.
    rig->settle(1400);
    for (ClipBitmap *row : rows)
        QCOMPARE(row->x(), metrics.W / 2.0 - row->width() / 2.0);
    QVERIFY(rows.at(2)->isTappable());
    QCOMPARE(rig->stagePanels(), 0);
    rig->screenshot(screen == QLatin1String("LoginClass") ? QStringLiteral("accounts_login") : QStringLiteral("accounts_create_account"));
}

void TestAccounts::loginSendsTheFieldsAsTyped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("regId");
    QTest::newRow("plain name, no device id") << QStringLiteral("Pepe15") << QString();
    QTest::newRow("stored device id") << QStringLiteral("Pepe15") << QStringLiteral("APA91b-xyz_0");
    // Blanks are not an empty field: the login does not trim the name and sends all three.
    QTest::newRow("name of blanks") << QStringLiteral("   ") << QString();
    // Refused when a name is chosen, but sent at login: the check for letters and digits belongs
    // to new names only, and the server decides here.
    QTest::newRow("name with tilde") << QStringLiteral("Peña") << QString();
    QTest::newRow("capitals") << QStringLiteral("PEPE") << QString();
}

void TestAccounts::loginSendsTheFieldsAsTyped()
{
    QFETCH(QString, name);
    QFETCH(QString, regId);
    auto rig = makeRig();
    if (!regId.isEmpty()) {
        rig->test->platform().stores().regId.setField(QStringLiteral("regID"), regId);
        QVERIFY(rig->test->platform().stores().regId.flush());
    }
    QVERIFY(openFromRegister(*rig, QStringLiteral("loginBtn")));
    typeInto(inputs(*rig->view).at(0), name);
    typeInto(inputs(*rig->view).at(1), password);
    QVERIFY(rig->driver->tap(QStringLiteral("loginUser")));
    QVERIFY(rig->driver->shows(QStringLiteral("LoadingReq")));
    QVERIFY(shownInputs(*rig->view).isEmpty());
    // A second tap while the login is under way starts nothing.
    QVERIFY(rig->driver->tap(QStringLiteral("loginUser")));
    QVERIFY(rig->server.waitForRequest(QStringLiteral("login.php")));
    // No reply is scripted for this test; it only matters that the request has ended before the
    // count is taken, so a second one would have been seen.
    QTRY_VERIFY_WITH_TIMEOUT(!rig->driver->find(QStringLiteral("LoadingReq")), 3000);
    QCOMPARE(rig->server.requestCount(QStringLiteral("login.php")), 1);

    const RecordedRequest sent = rig->server.lastRequest(QStringLiteral("login.php"));
    QCOMPARE(sent.fieldNames(), QStringList({QStringLiteral("username"), QStringLiteral("passw"), QStringLiteral("softw"), QStringLiteral("deviceid")}));
    QCOMPARE(sent.rawFields.at(0).second, SicherClass().encrypt(name, rig->test->settings().cipherKey));
    // Without this, an encryption that returned its input would satisfy the line above.
    QVERIFY(sent.rawFields.at(0).second != name);
    QCOMPARE(sent.rawFields.at(1).second, password);
    QCOMPARE(sent.field(QStringLiteral("passw")), password);
    QCOMPARE(sent.field(QStringLiteral("softw")), QStringLiteral("Android"));
    QCOMPARE(sent.field(QStringLiteral("deviceid")), regId.isEmpty() ? QStringLiteral("a") : regId);
}

void TestAccounts::accountScreensWithAnEmptyFieldOnlyClick_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pass");
    QTest::newRow("login, both empty") << QStringLiteral("loginBtn") << QStringLiteral("loginUser") << QStringLiteral("login.php") << QString() << QString();
    QTest::newRow("login, empty name") << QStringLiteral("loginBtn") << QStringLiteral("loginUser") << QStringLiteral("login.php") << QString() << password;
    QTest::newRow("login, empty password") << QStringLiteral("loginBtn") << QStringLiteral("loginUser") << QStringLiteral("login.php")
                                           << QStringLiteral("Pepe") << QString();
    // The name passes the check here, so it is the empty password alone that holds the request
    // back.
    QTest::newRow("create, good name, empty password") << QStringLiteral("neuerAccount") << QStringLiteral("saveUser") << QStringLiteral("setUser.php")
                                                       << QStringLiteral("Pepe") << QString();
    QTest::newRow("create, empty name") << QStringLiteral("neuerAccount") << QStringLiteral("saveUser") << QStringLiteral("setUser.php") << QString()
                                        << password;
}

void TestAccounts::accountScreensWithAnEmptyFieldOnlyClick()
{
    QFETCH(QString, button);
    QFETCH(QString, action);
    QFETCH(QString, script);
    QFETCH(QString, name);
    QFETCH(QString, pass);
    auto rig = makeRig();
    QVERIFY(openFromRegister(*rig, button));
    const QList<NativeTextInput *> fields = inputs(*rig->view);
    typeInto(fields.at(0), name);
    typeInto(fields.at(1), pass);
    const int clicks = rig->test->sounds()->playCount(QStringLiteral("click"));
    QVERIFY(rig->driver->tap(action));
    // The click shows that the button took the tap, so the missing request comes from the empty
    // field.
    QCOMPARE(rig->test->sounds()->playCount(QStringLiteral("click")), clicks + 1);
    QVERIFY(!rig->driver->find(QStringLiteral("LoadingReq")));
    QVERIFY(!rig->driver->find(QStringLiteral("errorMsg")));
    QCOMPARE(rig->stagePanels(), 0);
    // The same inputs, in the same order and still visible: nothing was hidden for a message or an
    // overlay.
    QCOMPARE(shownInputs(*rig->view), fields);
    QCOMPARE(fields.at(0)->text(), name);
    QCOMPARE(fields.at(1)->text(), pass);

    // Filled in, the same button sends, and that is the first request.
    typeInto(fields.at(0), QStringLiteral("Pepe"));
    typeInto(fields.at(1), password);
    QVERIFY(rig->driver->tap(action));
    QVERIFY(rig->server.waitForRequest(script));
    QTRY_VERIFY_WITH_TIMEOUT(!rig->driver->find(QStringLiteral("LoadingReq")), 3000);
    // Counts the requests to all scripts, so this also covers the first tap.
    QCOMPARE(rig->server.requests().size(), 1);
}

void TestAccounts::accountRepliesDecide_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("script");
    QTest::addColumn<Answer>("answer");
    // The text expected on the message clip, or empty when the reply must pass without one.
    // passwordKept and accepted tell what becomes of the password field and whether the app moves
    // on.
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("passwordKept");
    QTest::addColumn<bool>("accepted");
    const QString loginBtn = QStringLiteral("loginBtn");
    const QString loginUser = QStringLiteral("loginUser");
    const QString login = QStringLiteral("login.php");
    const QString ja = QStringLiteral("ja");
    const QString nein = QStringLiteral("nein");
    QTest::newRow("login: name unknown") << loginBtn << loginUser << login << Answer::json(loginReply(nein, nein)) << QStringLiteral("El nombre no existe")
                                         << true << false;
    // The only row in which the password field is emptied; the name was right and stays.
    QTest::newRow("login: wrong password") << loginBtn << loginUser << login << Answer::json(loginReply(ja, nein)) << QStringLiteral("Contraseña errónea")
                                           << false << false;
    QTest::newRow("login: accepted") << loginBtn << loginUser << login << Answer::json(loginReply(ja, ja, QStringLiteral("PEPE"))) << QString() << true
                                     << true;
    // The two flags contradict each other, so the reply counts neither as an acceptance nor as an
    // unknown name.
    QTest::newRow("login: unknown name, right password") << loginBtn << loginUser << login << Answer::json(loginReply(nein, ja)) << QString() << true
                                                         << false;
    QTest::newRow("login: pwCorr other") << loginBtn << loginUser << login << Answer::json(loginReply(ja, QStringLiteral("vielleicht"))) << QString()
                                         << true << false;
    QTest::newRow("login: vorhanden other") << loginBtn << loginUser << login << Answer::json(loginReply(QStringLiteral("?"), nein)) << QString() << true
                                            << false;
    // The flags here would mean an accepted login; success alone turns the reply down.
    QTest::newRow("login: success false") << loginBtn << loginUser << login
                                          << Answer::json(reply(QStringLiteral("login"),
                                                 {{QStringLiteral("success"), QStringLiteral("false")}, {QStringLiteral("request"), QStringLiteral("login")},
                                                     {QStringLiteral("vorhanden"), ja}, {QStringLiteral("pwCorr"), ja}, {QStringLiteral("username"), QStringLiteral("PEPE")}}))
                                          << QString() << true << false;
    QTest::newRow("login: other request") << loginBtn << loginUser << login
                                          << Answer::json(reply(QStringLiteral("login"),
                                                 {{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("setUser")},
                                                     {QStringLiteral("vorhanden"), ja}, {QStringLiteral("pwCorr"), ja}, {QStringLiteral("username"), QStringLiteral("PEPE")}}))
                                          << QString() << true << false;
    // A valid reply for creating an account, sent in answer to a login: the name of the array has
    // to fit the request.
    QTest::newRow("login: other array") << loginBtn << loginUser << login << Answer::json(setUserReply(nein, QStringLiteral("PEPE"))) << QString() << true
                                        << false;
    // A name longer than the name input takes is not the player's: the reply matches no case.
    const QString sixteen(PlayerName::longest + 1, QLatin1Char('P'));
    // Far past any name, and a reply still under the size bound.
    const QString huge(100000, QLatin1Char('P'));
    QTest::newRow("login: accepted, name of sixteen") << loginBtn << loginUser << login << Answer::json(loginReply(ja, ja, sixteen)) << QString()
                                                      << true << false;
    QTest::newRow("login: accepted, name of 100,000 letters") << loginBtn << loginUser << login << Answer::json(loginReply(ja, ja, huge)) << QString()
                                                   << true << false;
    QTest::newRow("login: not JSON") << loginBtn << loginUser << login << Answer::json(QByteArrayLiteral("ja")) << QString() << true << false;
    QTest::newRow("login: HTML page") << loginBtn << loginUser << login << Answer::html() << QString() << true << false;

    const QString newAccount = QStringLiteral("neuerAccount");
    const QString saveUser = QStringLiteral("saveUser");
    const QString setUser = QStringLiteral("setUser.php");
    // Only the name is refused, so the password stays and the player needs to change just one
    // field.
    QTest::newRow("create: name taken") << newAccount << saveUser << setUser << Answer::json(setUserReply(ja)) << nameTaken << true << false;
    QTest::newRow("create: created") << newAccount << saveUser << setUser << Answer::json(setUserReply(nein, QStringLiteral("PEPE"))) << QString() << true
                                     << true;
    QTest::newRow("create: created, name of sixteen") << newAccount << saveUser << setUser << Answer::json(setUserReply(nein, sixteen)) << QString()
                                                      << true << false;
    QTest::newRow("create: created, name of 100,000 letters") << newAccount << saveUser << setUser << Answer::json(setUserReply(nein, huge)) << QString()
                                                   << true << false;
    QTest::newRow("create: vorhanden other") << newAccount << saveUser << setUser << Answer::json(setUserReply(QStringLiteral("?"))) << QString() << true
                                             << false;
    QTest::newRow("create: success false") << newAccount << saveUser << setUser
                                           << Answer::json(reply(QStringLiteral("setUser"),
                                                  {{QStringLiteral("success"), QStringLiteral("false")}, {QStringLiteral("request"), QStringLiteral("setUser")},
                                                      {QStringLiteral("vorhanden"), nein}, {QStringLiteral("username"), QStringLiteral("PEPE")}}))
                                           << QString() << true << false;
    QTest::newRow("create: other array") << newAccount << saveUser << setUser << Answer::json(loginReply(ja, ja, QStringLiteral("PEPE"))) << QString()
                                         << true << false;
    QTest::newRow("create: HTML page") << newAccount << saveUser << setUser << Answer::html() << QString() << true << false;
}

void TestAccounts::accountRepliesDecide()
{
    QFETCH(QString, button);
    QFETCH(QString, action);
    QFETCH(QString, script);
    QFETCH(Answer, answer);
    QFETCH(QString, message);
    QFETCH(bool, passwordKept);
    QFETCH(bool, accepted);
    auto rig = makeRig();
    rig->server.reply(script, answer);
    QVERIFY(openFromRegister(*rig, button));
    // Remembered so that the later checks can tell whether the app stayed on the screen, whichever
    // of the two it is.
    const QString screen = className(*rig->view);
    const QList<NativeTextInput *> fields = inputs(*rig->view);
    typeInto(fields.at(0), QStringLiteral("pepe"));
    typeInto(fields.at(1), password);
    QVERIFY(rig->driver->tap(action));
    QVERIFY(rig->server.waitForRequest(script));
    QTRY_VERIFY_WITH_TIMEOUT(!rig->driver->find(QStringLiteral("LoadingReq")), 3000);
    const QString folder = rig->test->dataDir();

    if (accepted) {
        // Typed as pepe and stored as PEPE: the name from the server counts. It is on the device
        // as soon as the overlay is gone.
        QCOMPARE(registeredOnDisk(folder).value(QStringLiteral("username")).toString(), QStringLiteral("PEPE"));
        QVERIFY(!registeredOnDisk(folder).contains(QStringLiteral("registered")));
        QVERIFY(inputs(*rig->view).isEmpty());
        QVERIFY(shownInputs(*rig->view).isEmpty());
        // The button leaves first and the password row last. The whole takes 400 ms, as on
        // Register.
        const QStringList order = {action, QStringLiteral("nameInput"), QStringLiteral("passwortInput")};
        const QList<int> ms = {200, 300, 400};
        for (int k = 0; k < 3; ++k) {
            ClipBitmap *control = rig->driver->find(order.at(k));
            QVERIFY(!control->isTappable());
            QCOMPARE(tweenMs(control), ms.at(k));
            QCOMPARE(AppRig::runningMotion(control)->endValue().toReal(), -control->width() - 50 * metrics.s);
        }
        // The ExitButton stays where it is and answers no tap.
        ClipBitmap *exit = rig->driver->find(QStringLiteral("exitBtn"));
        QVERIFY(!exit->isTappable());
        // Unlike the three others it has no FlyOut, yet it must not lead back to Register while
        // the account is being taken over.
        QCOMPARE(AppRig::runningMotion(exit), nullptr);
        QVERIFY(rig->driver->tap(exit));
        rig->settle(300);
        QCOMPARE(className(*rig->view), screen);
        // At 300 ms the last row is still flying, so the flag is not written; 150 ms later the
        // menu is open and the flag is there.
        QVERIFY(!registeredOnDisk(folder).contains(QStringLiteral("registered")));
        rig->settle(150);
        QCOMPARE(className(*rig->view), QStringLiteral("menu"));
        QCOMPARE(registeredOnDisk(folder).value(QStringLiteral("registered")).toString(), QStringLiteral("ja"));
        QCOMPARE(rig->test->platform().stores().registered.text(QStringLiteral("username")), QStringLiteral("PEPE"));
        QCOMPARE(rig->server.requestCount(script), 1);
        return;
    }

    if (!message.isEmpty()) {
        // The clip nameVergeben carries all three messages of these screens; only its text
        // differs.
        ClipBitmap *shown = rig->driver->find(QStringLiteral("nameVergeben"));
        QVERIFY(shown);
        QCOMPARE(shown->texts(), QStringList({message}));
        QCOMPARE(tweenMs(shown), 800);
        QVERIFY(shownInputs(*rig->view).isEmpty());
        rig->settle(900);
        rig->screenshot(QStringLiteral("accounts_") + QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(rig->driver->tap(QStringLiteral("exitBtn")));
        QVERIFY(!rig->driver->find(QStringLiteral("nameVergeben")));
    } else {
        // No message is expected, so time is allowed for a wrong one to appear before looking for
        // it.
        rig->settle(1000);
        for (const char *clip : {"nameVergeben", "SendenError", "errorMsg"})
            QVERIFY2(!rig->driver->find(QString::fromLatin1(clip)), clip);
    }
    QCOMPARE(className(*rig->view), screen);
    QCOMPARE(rig->stagePanels(), 0);
    // The same objects are back on view. Their text is then compared field by field, because a
    // wrong password clears one of them.
    QCOMPARE(shownInputs(*rig->view), fields);
    QCOMPARE(fields.at(0)->text(), QStringLiteral("pepe"));
    QCOMPARE(fields.at(1)->text(), passwordKept ? password : QString());
    QVERIFY(registeredOnDisk(folder).isEmpty());
    QVERIFY(!rig->test->platform().stores().registered.field(QStringLiteral("username")));

    // The player may try again.
    typeInto(fields.at(1), password);
    QVERIFY(rig->driver->tap(action));
    // A second request to the same script shows that the refusal has not locked the button.
    QVERIFY(rig->server.waitForRequests(script, 2));
}

namespace {
// A message handler is a plain function pointer and cannot carry data, so what it hears has to be
// kept outside. The list is cleared at the start of each run that uses it.
QStringList loggedMessages;
QtMessageHandler previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Records the text and then passes the message on, so the output and the warning checks of the
    // test run go on working.
    loggedMessages.append(text);
    if (previousHandler)
        previousHandler(type, context, text);
}

// Every file the app keeps on the device, read as it lies there.
QByteArray everythingStored(const QString &folder)
{
    QByteArray all;
    // Hidden files and subfolders are included, so a file is not missed for its name or its depth.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // A file that cannot be opened adds nothing and raises no error, which is one reason why
        // the test checks that the result is not empty.
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}
}

void TestAccounts::thePasswordGoesNowhereButItsField_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("accepting");
    QTest::newRow("login") << QStringLiteral("loginBtn") << QStringLiteral("loginUser") << QStringLiteral("login.php")
                           << loginReply(QStringLiteral("ja"), QStringLiteral("ja"), QStringLiteral("Pepe"));
    QTest::newRow("create account") << QStringLiteral("neuerAccount") << QStringLiteral("saveUser") << QStringLiteral("setUser.php")
                                    << setUserReply(QStringLiteral("nein"), QStringLiteral("Pepe"));
}

void TestAccounts::thePasswordGoesNowhereButItsField()
{
    QFETCH(QString, button);
    QFETCH(QString, action);
    QFETCH(QString, script);
    QFETCH(QByteArray, accepting);
    loggedMessages.clear();
    // Installed before the app is built, so messages from its start are heard too.
    previousHandler = qInstallMessageHandler(recordMessage);
    // QVERIFY and QCOMPARE leave the function when they fail, so the old handler is put back by a
    // guard and not by a last line. The guard is declared before the rig and therefore runs after
    // it, which also records the messages of the rig's teardown.
    const auto restore = qScopeGuard([] { qInstallMessageHandler(previousHandler); });

    auto rig = makeRig();
    rig->server.reply(script, accepting);
    QVERIFY(openFromRegister(*rig, button));
    const QList<NativeTextInput *> fields = inputs(*rig->view);
    typeInto(fields.at(0), QStringLiteral("Pepe"));
    typeInto(fields.at(1), password);
    QVERIFY(!fields.at(1)->displayText().contains(QStringLiteral("ss")));
    QVERIFY(rig->driver->tap(action));
    QVERIFY(rig->server.waitForRequest(script));
    QTRY_VERIFY_WITH_TIMEOUT(registeredOnDisk(rig->test->dataDir()).contains(QStringLiteral("username")), 3000);
    rig->settle(450);
    QCOMPARE(className(*rig->view), QStringLiteral("menu"));

    const RecordedRequest sent = rig->server.lastRequest(script);
    QCOMPARE(sent.field(QStringLiteral("passw")), password);
    // The other fields are searched for a short piece of the password in their sent form, so a
    // copy mixed into another value is noticed as well.
    for (const auto &[name, value] : sent.rawFields) {
        if (name != QLatin1String("passw"))
            QVERIFY2(!value.contains(QStringLiteral("ss")), qPrintable(name));
    }
    // The encoded password stands in the body exactly once. toPercentEncoding writes the blank as
    // %20, so a body that wrote it as a plus would not match.
    QCOMPARE(sent.body.count(QUrl::toPercentEncoding(password)), 1);
    const QByteArray stored = everythingStored(rig->test->dataDir());
    // An empty result would let the next two checks pass without proving anything.
    QVERIFY(!stored.isEmpty());
    QVERIFY(!stored.contains(password.toUtf8()));
    // The beginning alone is searched for too, which finds a copy whose later characters were cut
    // off or written in an escaped form.
    QVERIFY(!stored.contains(QByteArrayLiteral("p&ss")));
    QVERIFY(!rig->driver->findByText(password));
    for (const QString &text : std::as_const(loggedMessages))
        QVERIFY2(!text.contains(QStringLiteral("p&ss")), qPrintable(text));
}

void TestAccounts::accountScreensExitToRegister_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("login") << QStringLiteral("loginBtn");
    QTest::newRow("create account") << QStringLiteral("neuerAccount");
}

void TestAccounts::accountScreensExitToRegister()
{
    QFETCH(QString, button);
    auto rig = makeRig();
    QVERIFY(openFromRegister(*rig, button));
    const QString screen = className(*rig->view);
    // QPointers again, because the test has to see these inputs disappear with their screen.
    QList<QPointer<NativeTextInput>> fields;
    for (NativeTextInput *field : inputs(*rig->view))
        fields.append(field);
    typeInto(fields.at(0), QStringLiteral("Pepe"));
    typeInto(fields.at(1), password);

    // The back key is the platform's; only the ExitButton leads back.
    rig->driver->pressBack();
    QCOMPARE(className(*rig->view), screen);
    const int clicks = rig->test->sounds()->playCount(QStringLiteral("click"));
    QVERIFY(rig->driver->tap(QStringLiteral("exitBtn")));
    QCOMPARE(rig->test->sounds()->playCount(QStringLiteral("click")), clicks + 1);
    // Leaving by the ExitButton has no FlyOut: Register is there right after the tap.
    QCOMPARE(className(*rig->view), QStringLiteral("Register"));
    QVERIFY(shownInputs(*rig->view).isEmpty());
    // The inputs are out of sight already; this gives their deletion time to happen.
    rig->settle(50);
    for (const QPointer<NativeTextInput> &field : fields)
        QVERIFY(field.isNull());

    // A new registration screen, its buttons dropping in again.
    ClipBitmap *login = rig->driver->find(QStringLiteral("loginBtn"));
    QVERIFY(login);
    // The motion is running again from its start, which shows that Register was built anew and not
    // brought back.
    QCOMPARE(tweenMs(login), 1000);
    rig->settle(1100);
    QVERIFY(!rig->driver->find(QStringLiteral("nameInput")));
    QVERIFY(rig->driver->tap(QStringLiteral("loginBtn")));
    rig->settle(450);
    QCOMPARE(className(*rig->view), QStringLiteral("LoginClass"));
    // The new login screen knows nothing of the password typed on the earlier one.
    QCOMPARE(inputs(*rig->view).at(1)->text(), QString());
}

void TestAccounts::createAccountSendsTheFields()
{
    auto rig = makeRig();
    rig->test->platform().stores().regId.setField(QStringLiteral("regID"), QStringLiteral("APA91b-xyz_0"));
    // flush returns whether the store could be written, so a failure shows up here and not later
    // as a wrong deviceid.
    QVERIFY(rig->test->platform().stores().regId.flush());
    QVERIFY(openFromRegister(*rig, QStringLiteral("neuerAccount")));
    typeInto(inputs(*rig->view).at(0), QStringLiteral("Pepe15"));
    typeInto(inputs(*rig->view).at(1), password);
    QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    QVERIFY(rig->driver->shows(QStringLiteral("LoadingReq")));
    QVERIFY(shownInputs(*rig->view).isEmpty());
    QVERIFY(rig->server.waitForRequest(QStringLiteral("setUser.php")));

    const RecordedRequest sent = rig->server.lastRequest(QStringLiteral("setUser.php"));
    // The order differs from the login, where passw comes second; here it comes last, at index 3.
    QCOMPARE(sent.fieldNames(), QStringList({QStringLiteral("username"), QStringLiteral("deviceid"), QStringLiteral("softw"), QStringLiteral("passw")}));
    QCOMPARE(sent.rawFields.at(0).second, SicherClass().encrypt(QStringLiteral("Pepe15"), rig->test->settings().cipherKey));
    QCOMPARE(sent.field(QStringLiteral("username")), QStringLiteral("Pepe15"));
    QCOMPARE(sent.field(QStringLiteral("deviceid")), QStringLiteral("APA91b-xyz_0"));
    QCOMPARE(sent.field(QStringLiteral("softw")), QStringLiteral("Android"));
    QCOMPARE(sent.rawFields.at(3).second, password);
}

void TestAccounts::aRestartAfterAnAcceptedAccountOpensTheMenu_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("social network") << QStringLiteral("registerFBBtn");
    QTest::newRow("login") << QStringLiteral("loginBtn");
    QTest::newRow("create account") << QStringLiteral("neuerAccount");
}

void TestAccounts::aRestartAfterAnAcceptedAccountOpensTheMenu()
{
    QFETCH(QString, way);
    auto rig = makeRig();
    scriptChain(rig->test->social(), anaProfile, twoFriends);
    // All three ways are scripted with the same accepted name, and the row decides which one is
    // asked. The name is typed in small letters, so the stored one can only come from the reply.
    rig->server.reply(QStringLiteral("setFBUser.php"), setUserReply(QStringLiteral("nein"), QStringLiteral("Pepita")));
    rig->server.reply(QStringLiteral("setUser.php"), setUserReply(QStringLiteral("nein"), QStringLiteral("Pepita")));
    rig->server.reply(QStringLiteral("login.php"), loginReply(QStringLiteral("ja"), QStringLiteral("ja"), QStringLiteral("Pepita")));
    if (way == QLatin1String("registerFBBtn")) {
        QVERIFY(openNamePanel(*rig));
        typeInto(inputs(*rig->view).at(0), QStringLiteral("pepita"));
        QVERIFY(rig->driver->tap(QStringLiteral("saveUser")));
    } else {
        QVERIFY(openFromRegister(*rig, way));
        typeInto(inputs(*rig->view).at(0), QStringLiteral("pepita"));
        typeInto(inputs(*rig->view).at(1), password);
        QVERIFY(rig->driver->tap(way == QLatin1String("loginBtn") ? QStringLiteral("loginUser") : QStringLiteral("saveUser")));
    }
    const QString folder = rig->test->dataDir();
    QTRY_VERIFY_WITH_TIMEOUT(registeredOnDisk(folder).contains(QStringLiteral("username")), 3000);
    // Past the 400 ms FlyOut, at whose end the flag is written. Without it the restarted app would
    // open Register.
    rig->settle(450);
    QCOMPARE(className(*rig->view), QStringLiteral("menu"));

    // The restarted app has a server of its own: what it gets is the new run's.
    auto restarted = makeRig(folder);
    // The view has not been shown: the first screen is chosen when the app is built, from what
    // lies in the folder.
    QVERIFY(qobject_cast<menu *>(current(*restarted->view)));
    QVERIFY(restarted->server.waitForRequest(QStringLiteral("offenePartien.php")));
    // The name was not typed in this run, so it must have come from the store that the first app
    // left.
    QCOMPARE(restarted->server.lastRequest(QStringLiteral("offenePartien.php")).field(QStringLiteral("username")), QStringLiteral("Pepita"));
}

// Provides main with the application object that widgets need. The class is declared in a source
// file, so its moc output has to be included after it.
QTEST_MAIN(TestAccounts)
#include "tst_accounts.moc"
