/*
 * Plays the app as one player would, from the first screen to whole rounds, and compares the
 * screens with what the local game server holds. start() builds a rig around stores that outlive
 * it, so close() followed by start() acts as a restart with the same data; only one player's app
 * may run at a time. Actions tap a control, let the test clock run or wait for a script's answer,
 * and then look at the screen that follows. A failed step goes through fail(), which logs what is
 * shown and returns false for the caller to pass on.
 */
#include "support/e2e/PlayerApp.h"

#include "game/BuchstabeObj.h"
#include "game/CategoryObjSprite.h"
#include "game/DasSpiel.h"
#include "game/GameOverview.h"
#include "game/OpenGameSprite.h"
#include "game/core/CategoryTable.h"
#include "game/menu.h"
#include "kit/ClipBitmap.h"
#include "kit/NativeTextInput.h"
#include "kit/TextCase.h"
#include "login/CreateAccount.h"
#include "login/LoginClass.h"
#include "login/Register.h"
#include "support/e2e/LocalGameServer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <QVariantAnimation>

#include <algorithm>
#include <utility>

namespace {
const QString listScript = QStringLiteral("offenePartien.php");

// Items in the order a player reads them: top to bottom, then left to right.
template <class T>
QList<T *> inReadingOrder(QList<T *> items)
{
    std::sort(items.begin(), items.end(), [](const T *a, const T *b) {
        const QPointF at = a->scenePos();
        const QPointF bt = b->scenePos();
        // Heights are compared exactly, so items share a row only when their y is equal: (300, 10)
        // comes before (0, 11), and (0, 10) before both.
        return at.y() != bt.y() ? at.y() < bt.y() : at.x() < bt.x();
    });
    return items;
}

// What the result card shows of a word: its first two words, each as the app writes a name.
QString cardText(const QStringList &pieces)
{
    QStringList shown;
    for (const QString &piece : pieces)
        shown.append(upperCase(piece));
    return shown.join(QLatin1Char(' '));
}

// The keys that solve a word (each letter once, in the word's order) or miss it eight times.
QStringList keysFor(const QString &letters, bool solve)
{
    QStringList keys;
    if (solve) {
        for (const QChar letter : letters) {
            const QString key = QString(letter).toUpper();
            if (!keys.contains(key))
                keys.append(key);
        }
        return keys;
    }
    // As the round screen compares: lower-cased on both sides, no accent folded.
    const QString lower = letters.toLower();
    // Takes the first letters of the list that the word lacks and stops at DasSpiel::misses. If
    // the word leaves fewer, the result is just shorter.
    for (const QString &key : DasSpiel::buchstabenArr()) {
        if (keys.size() < DasSpiel::misses && !lower.contains(key.toLower()))
            keys.append(key);
    }
    return keys;
}
}

// The checksum of the name is the seed, so a player draws the same numbers on each run. The app's
// random source shares this generator, so after a restart the sequence goes on where it stopped.
PlayerApp::PlayerApp(LocalGameServer &server, const QString &name, const QString &password)
    : _server(server)
    , _name(name)
    , _password(password)
    , _draws(std::make_shared<QRandomGenerator>(qChecksum(name.toUtf8())))
{
}

PlayerApp::~PlayerApp()
{
    close();
}

bool PlayerApp::start()
{
    // This player's own app counts too: close() has to come before a second start().
    if (_running)
        return fail(QStringLiteral("the app of ") + _running->_name + QStringLiteral(" still runs"));
    _rig = std::make_unique<AppRig>();
    AppRig::Options options;
    options.registered = false;
    options.dataDir = _stores.path();
    options.adjust = [this](Settings &settings) { _server.pointAt(settings); };
    if (!_stores.isValid() || !_rig->prepare(options))
        return fail(QStringLiteral("the app cannot be prepared"));
    // Set before the remaining checks, so after a failure below, close() or the destructor is
    // still needed before another app can start.
    _running = this;
    if (!clockDrivesAnimations())
        return fail(QStringLiteral("the test clock does not drive the animations: another clock is installed"));
    _rig->platform().setRandomSource([draws = _draws] { return draws->generateDouble(); });
    // As the app decides: the stores of a registered player open on the menu.
    const bool registered = !_rig->platform().stores().registered.text(QStringLiteral("registered")).isEmpty();
    if (!_rig->showView(registered))
        return fail(QStringLiteral("the app shows no first screen"));
    if (registered)
        _rig->settle(900);
    return true;
}

bool PlayerApp::clockDrivesAnimations() const
{
    // Far longer than the clock's steps take in real time: only the test clock ends it.
    QVariantAnimation probe;
    probe.setStartValue(0.0);
    probe.setEndValue(1.0);
    probe.setDuration(5000);
    probe.start();
    // One frame more than the probe's length, so the last step lies past its end. Under another
    // clock the probe has hardly begun by now and is still running.
    _rig->clock.advance(5000 + _rig->clock.frameMs());
    return probe.state() == QAbstractAnimation::Stopped;
}

// Ends the app but keeps its stores for the next start(). Without a rig there is nothing to end,
// so a second call succeeds too.
bool PlayerApp::close()
{
    if (!_rig)
        return true;
    // Read before the rig goes, because the fake server goes with it. start() points the app at
    // the local server, so a single request here means that an address was not redirected.
    const qsizetype astray = _rig->server.requests().size();
    _rig.reset();
    // A player whose app could not be prepared has a rig but was never marked as running; by now
    // the mark may belong to another player.
    if (_running == this)
        _running = nullptr;
    if (astray > 0)
        return fail(QString::number(astray) + QStringLiteral(" requests went to the fake server"));
    return true;
}

bool PlayerApp::registerAccount()
{
    if (!_rig || !_rig->currentAs<Register>())
        return fail(QStringLiteral("not on the registration screen"));
    if (!leaveRegister(QStringLiteral("neuerAccount")) || !_rig->currentAs<CreateAccount>() || !typeAccount(_name, _password))
        return fail(QStringLiteral("\"Cuenta nueva\" leads to no account screen to type into"));
    snap(QStringLiteral("create-account"));
    const QString script = QStringLiteral("setUser.php");
    // Counting before the tap makes the wait look for a new answer: with 2 on record it waits for
    // the third, and an old one cannot satisfy it. tapAndWait(), backAndWait() and
    // chooseCategory() do the same.
    const int answers = _rig->repliesArrived(script);
    if (!_rig->tapText(QStringLiteral("Guardar")) || !_rig->waitForReply(script, answers + 1))
        return fail(QStringLiteral("\"Guardar\" got no answer"));
    return reachMenu();
}

// Succeeds once login.php has answered, whatever the answer says; whether the account was accepted
// is for the caller to check. An app must have been started.
bool PlayerApp::logIn(const QString &typedName, const QString &password)
{
    if (_rig->currentAs<Register>() && !leaveRegister(QStringLiteral("loginBtn")))
        return false;
    if (!_rig->currentAs<LoginClass>() || !typeAccount(typedName, password))
        return fail(QStringLiteral("no login screen to type into"));
    snap(QStringLiteral("login"));
    return tapAndWait(_rig->driver->find(QStringLiteral("loginUser")), QStringLiteral("login.php"));
}

bool PlayerApp::leaveRegister(const QString &button)
{
    // The three buttons drop in first.
    _rig->settle(1100);
    snap(QStringLiteral("register"));
    return tap(_rig->driver->find(button));
}

bool PlayerApp::typeAccount(const QString &typedName, const QString &password) const
{
    const QList<QPointer<NativeTextInput>> inputs = _rig->current()->overlays().textInputs();
    // Only the order tells the two inputs apart: name first, password second. They are QPointers,
    // so an input that is already destroyed reads as null and is refused.
    if (inputs.size() != 2 || !inputs.at(0) || !inputs.at(1))
        return fail(QStringLiteral("the account screen has no name and password inputs"));
    for (const auto &[input, text] : {std::pair{inputs.at(0), typedName}, std::pair{inputs.at(1), password}}) {
        input->clear();
        QTest::keyClicks(input, text);
    }
    return true;
}

bool PlayerApp::reachMenu()
{
    // An accepted account's rows fly out first; then the run's first menu asks for its list.
    if (!waitFor([this] { return _rig->currentAs<menu>() != nullptr; }) || !_rig->waitForReply(listScript))
        return fail(QStringLiteral("no menu with its list"));
    _rig->settle(900);
    return true;
}

bool PlayerApp::tap(const QString &text) const
{
    ClipBitmap *control = _rig->driver->findByText(text);
    return control ? tap(control) : fail(QStringLiteral("no control shows \"") + text + QLatin1Char('"'));
}

// Waits for no server answer; a step that depends on one needs tapAndWait().
bool PlayerApp::tap(ClipBitmap *control) const
{
    if (!control || !_rig->tap(control))
        return fail(QStringLiteral("the control cannot be tapped"));
    _rig->settleAll();
    return true;
}

bool PlayerApp::tapAndWait(const QString &text, const QString &script) const
{
    ClipBitmap *control = _rig->driver->findByText(text);
    return control ? tapAndWait(control, script) : fail(QStringLiteral("no control shows \"") + text + QLatin1Char('"'));
}

bool PlayerApp::tapAndWait(ClipBitmap *control, const QString &script) const
{
    const int answers = _rig->repliesArrived(script);
    if (!control || !_rig->tap(control))
        return fail(QStringLiteral("the control for ") + script + QStringLiteral(" cannot be tapped"));
    if (!_rig->waitForReply(script, answers + 1))
        return fail(QStringLiteral("no answer to ") + script);
    _rig->settleAll();
    return true;
}

bool PlayerApp::backAndWait(const QString &script) const
{
    const int answers = _rig->repliesArrived(script);
    _rig->pressBack();
    if (!_rig->waitForReply(script, answers + 1))
        return fail(QStringLiteral("the back key led to no answer to ") + script);
    _rig->settleAll();
    return true;
}

bool PlayerApp::dismissMessage(const QString &clipName, const QString &text) const
{
    ClipBitmap *message = _rig->driver->find(clipName);
    // The clip must hold exactly this one text; a further text beside it fails the check as well.
    if (!message || message->texts() != QStringList{text})
        return fail(clipName + QStringLiteral(" does not show \"") + text + QLatin1Char('"'));
    return tap(_rig->driver->find(QStringLiteral("exitBtn")));
}

bool PlayerApp::waitFor(const std::function<bool()> &done) const
{
    // Each poll moves the test clock by one frame before it asks, so animations advance between
    // the real events. At least one frame passes even if `done` holds from the start. The limit of
    // 5000 ms is real time, not test clock time.
    return QTest::qWaitFor([this, &done] {
        _rig->settle(_rig->clock.frameMs());
        return done();
    }, 5000);
}

QList<OpenGameSprite *> PlayerApp::menuRows() const
{
    return inReadingOrder(_rig->shownItems<OpenGameSprite>());
}

OpenGameSprite *PlayerApp::menuRow(const QString &opponent) const
{
    const QList<OpenGameSprite *> rows = menuRows();
    // The name must match the record exactly; no name key is used here as on the server side. With
    // two matches against one opponent, the first in reading order is returned.
    const auto found = std::find_if(rows.cbegin(), rows.cend(), [&opponent](const OpenGameSprite *row) { return row->record().gegner == opponent; });
    return found != rows.cend() ? *found : nullptr;
}

bool PlayerApp::openMatch(const QString &opponent)
{
    OpenGameSprite *row = menuRow(opponent);
    if (!row)
        return fail(QStringLiteral("the menu has no row for the match against ") + opponent);
    if (!tap(row->row()))
        return false;
    auto *board = _rig->currentAs<GameOverview>();
    return board && board->record().gegner == opponent ? true : fail(QStringLiteral("the row opens no board of the match"));
}

QStringList PlayerApp::shownTexts(const QString &clipName) const
{
    QStringList shown;
    for (const ClipBitmap *clip : inReadingOrder(_rig->driver->findAll(clipName)))
        shown.append(clip->texts().join(QLatin1Char('|')));
    return shown;
}

QStringList PlayerApp::boardNames() const
{
    return shownTexts(QStringLiteral("playerOverview"));
}

QString PlayerApp::boardPoints() const
{
    // Score clips reading 3 on the left and 1 on the right give "3:1".
    return shownTexts(QStringLiteral("punkteStand")).join(QLatin1Char(':'));
}

// `results` has one entry per word: 1 solves it, anything else loses it, so "1,0,1" loses only the
// second. A list of the wrong length fails, but only after the round is open and its category
// chosen.
bool PlayerApp::playRound(const QString &matchId, const QString &results)
{
    const std::optional<Match> match = _server.match(matchId);
    const std::optional<Move> move = _server.nextMove(matchId);
    // Asked before the first tap, so a move out of turn is reported as such and not as a missing
    // button.
    if (!match || !move || LocalGameServer::sideOf(*match, _name) != move->side)
        return fail(QStringLiteral("the server waits for no move of this player"));
    const int round = move->round;
    if (!_rig->currentAs<GameOverview>() || !tap(QStringLiteral("Iniciar!")) || !_rig->currentAs<DasSpiel>())
        return fail(QStringLiteral("\"Iniciar!\" opens no round screen"));
    // No words yet means that this player opens the round and picks its category; otherwise the
    // choice is already made and the first word comes at once.
    if (_server.words(matchId, round).isEmpty() && !chooseCategory(matchId, round))
        return false;
    const QStringList words = _server.words(matchId, round);
    const QStringList outcome = results.split(QLatin1Char(','));
    // `match` was read before a possible choice, so the category has to come from a fresh copy.
    const QString category = CategoryTable::shownName(CategoryTable::numberOfKey(_server.match(matchId)->category.at(round - 1)));
    if (words.size() != Match::wordsPerRound || outcome.size() != Match::wordsPerRound)
        return fail(QStringLiteral("round %1 has no three words to play").arg(round));
    for (int i = 0; i < Match::wordsPerRound; ++i) {
        // Kept so that the next word's screen can be told from this one by its address. Once
        // "next" is tapped, the pointer is only compared, not followed.
        const DasSpiel *screen = _rig->currentAs<DasSpiel>();
        if (!screen || !_rig->driver->findByText(category))
            return fail(QStringLiteral("no round screen showing its category ") + category);
        if (!playWord(words.at(i), outcome.at(i) == QLatin1String("1")))
            return false;
        const QString upload = QStringLiteral("updateGame.php");
        const int uploads = _rig->repliesArrived(upload);
        if (!_rig->tap(QStringLiteral("nextBtn")))
            return fail(QStringLiteral("no \"next\" button under the result"));
        // After the third word the round goes up and the new board comes; before, the next word.
        const bool onward = i + 1 < Match::wordsPerRound
            ? waitFor([this, screen] { return _rig->currentAs<DasSpiel>() && _rig->currentAs<DasSpiel>() != screen; })
            : _rig->waitForReply(upload, uploads + 1) && waitFor([this] { return _rig->currentAs<GameOverview>() != nullptr; });
        if (!onward)
            return fail(QStringLiteral("\"next\" after word %1 of round %2 leads nowhere").arg(i + 1).arg(round));
    }
    _rig->settleAll();
    return true;
}

bool PlayerApp::chooseCategory(const QString &matchId, int round)
{
    const QList<CategoryObjSprite *> tiles = inReadingOrder(_rig->shownItems<CategoryObjSprite>());
    if (tiles.size() != 3)
        return fail(QStringLiteral("the round opens without three category tiles"));
    _rig->settleAll();
    snap(QStringLiteral("category-choice"));
    // The answer takes the tiles away: what the chosen one stood for is read first.
    const CategoryObjSprite *chosen = tiles.first();
    const QString sentName = chosen->category();
    const QStringList shownName = chosen->picture()->texts();
    const QString script = QStringLiteral("setCat.php");
    const int answers = _rig->repliesArrived(script);
    if (!_rig->tap(chosen->picture()) || !_rig->waitForReply(script, answers + 1))
        return fail(QStringLiteral("the category tile got no answer"));
    _rig->settle();
    // The server opened the round on the tile's category, the one its picture names.
    const int number = CategoryTable::numberOfKey(_server.match(matchId)->category.at(round - 1));
    // The number found from the server's key must lead back both to the name the tile stood for
    // and to the one text on its picture, so a mismatch in either is caught before a word is
    // played.
    if (CategoryTable::nameSent(number) != sentName || shownName != QStringList{CategoryTable::shownName(number)})
        return fail(QStringLiteral("the server opened round %1 on another category than the tile's").arg(round));
    return true;
}

bool PlayerApp::playWord(const QString &word, bool solve)
{
    // Only the first two words of a name are shown and played.
    const QStringList pieces = word.split(QLatin1Char(' ')).mid(0, 2);
    // For "Costa Rica Sur" the letters are CostaRica: nine blanks are expected, none for the
    // space. Solving it then takes the keys C, O, S, T, A, R and I.
    const QString letters = pieces.join(QString());
    if (_rig->driver->findAll(QStringLiteral("emptyWord")).size() != letters.size())
        return fail(QStringLiteral("the round screen shows no blank for each letter of ") + word);
    _rig->settleAll();
    snap(QStringLiteral("word"));
    for (const QString &key : keysFor(letters, solve)) {
        if (!tapKey(key))
            return fail(QStringLiteral("no key ") + key + QStringLiteral(" to tap for ") + word);
    }
    _rig->settleAll();
    const QString card = solve ? QStringLiteral("successMsgWord") : QStringLiteral("failedMsgWord");
    const QStringList expected{solve ? QStringLiteral("¡Súper bien!") : QStringLiteral("¡Oh no!"), cardText(pieces)};
    ClipBitmap *shown = _rig->driver->find(card);
    if (!shown || shown->texts() != expected)
        return fail(QStringLiteral("the result card of ") + word + QStringLiteral(" does not read ") + expected.join(QLatin1Char('/')));
    // A solved word stands whole on its tiles; a lost one under the whole gallows.
    if (solve && shownTexts(QStringLiteral("wortbSpiel")).join(QString()) != letters.toUpper())
        return fail(QStringLiteral("the tiles of the solved word do not spell ") + word);
    if (!solve && !_rig->driver->find(QStringLiteral("gal6")))
        return fail(QStringLiteral("the lost word ") + word + QStringLiteral(" shows no whole gallows"));
    snap(solve ? QStringLiteral("word-solved") : QStringLiteral("word-lost"));
    return true;
}

bool PlayerApp::tapKey(const QString &letter) const
{
    for (BuchstabeObj *key : _rig->shownItems<BuchstabeObj>()) {
        // The first key with this letter decides: if it has no picture or cannot be tapped, the
        // result is false and no other key is tried.
        if (key->buchst() == letter)
            return key->picture() && _rig->tap(key->picture());
    }
    return false;
}

void PlayerApp::snap(const QString &screen) const
{
    // Shared by all players in the process, so a screen is pictured once, by whoever reaches it
    // first. A name is added only after screenshot() returned a path, so a failed picture is tried
    // again the next time.
    static QSet<QString> taken;
    const QString name = QCoreApplication::applicationName() + QLatin1Char('-') + screen;
    if (_rig && !taken.contains(name) && !_rig->screenshot(name).isEmpty())
        taken.insert(name);
}

bool PlayerApp::fail(const QString &what) const
{
    // Names at most the 12 topmost clips. The checks on rig and view are needed because start()
    // can fail before either exists.
    const QString shown = _rig && _rig->view ? _rig->driver->shownClips().mid(0, 12).join(QStringLiteral(", ")) : QStringLiteral("no app");
    qWarning("%s: %s (shown: %s)", qPrintable(_name), qPrintable(what), qPrintable(shown));
    return false;
}
