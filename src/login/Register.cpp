/*
 * Offers three ways to an account: the social network, a new account or a login. The last two fly
 * the buttons out and switch screens. The first opens a panel for a name; saving it runs the
 * friend sync, whose profile and friend ids go to the server in one post. An accepted reply stores
 * the name and leads to the menu. The sync is abandoned when the panel closes, when the screen is
 * left and before the menu loads.
 */
#include "login/Register.h"

#include "kit/ClipBitmap.h"
#include "kit/ElasticTween.h"
#include "kit/FullScreenPanel.h"
#include "kit/NativeTextInput.h"
#include "kit/Screens.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "platform/Platform.h"

namespace {
// The three buttons at W / divisor drop in one after the other: the second stops this far under
// the middle, the third this far and the second's height under it.
constexpr qreal buttonDivisor = 420;
constexpr qreal newAccountBelowMiddle = 75;
constexpr qreal loginBelowMiddle = 90;
constexpr qreal buttonDropSeconds[] = {0.8, 0.9, 1.0};
// The name panel's row and its save button fly in this fast.
constexpr qreal nameRowSeconds = 0.7;
constexpr qreal saveSeconds = 0.9;
// A failed registration drops its error this fast, one refused at once this fast.
constexpr qreal errorDropSeconds = 0.8;
constexpr qreal refusedDropSeconds = 1.1;
}

Register::Register(QGraphicsItem *parent)
    : AccountScreen(parent)
{
}

void Register::buildBG()
{
    const Metrics &m = metrics();
    _sync = new FBFriendSync(platform().social(), this);

    Clip fb = clip(QStringLiteral("registerFBBtn"));
    fb.fitText(QStringLiteral("connWithFBTxt"), QStringLiteral("Iniciar Facebook"), Qt::white);
    // The buttons are created at 0, 0 because their final places depend on their heights, which
    // are known only once they exist.
    _fbButton = controls().addControl(fb, buttonDivisor, 0, 0, [this] { setNickName(); });
    Clip newAccount = clip(QStringLiteral("neuerAccount"));
    newAccount.fitText(QStringLiteral("newAccTxt"), QStringLiteral("Cuenta nueva"), Qt::black);
    _newAccountButton = controls().addControl(newAccount, buttonDivisor, 0, 0, [this] { createAcc(); });
    Clip login = clip(QStringLiteral("loginBtn"));
    login.fitText(QStringLiteral("loginTxt"), QStringLiteral("Iniciar la sesión"), Qt::black);
    _loginButton = controls().addControl(login, buttonDivisor, 0, 0, [this] { einloggen(); });

    const qreal h1 = _fbButton->height();
    const qreal h2 = _newAccountButton->height();
    // These are top edges. With H 1000, scale 1 and all heights 100 they are 300, 575 and 690: the
    // second button ends at 675, which leaves 15 before the third.
    const qreal targets[] = {m.H / 2.0 - 2 * h1, m.H / 2.0 + newAccountBelowMiddle * m.s, m.H / 2.0 + h2 + loginBelowMiddle * m.s};
    int index = 0;
    for (ClipBitmap *button : {_fbButton, _newAccountButton, _loginButton}) {
        // Each button starts centred and just above the top edge, so it drops into view.
        button->setPos(m.W / 2.0 - button->width() / 2.0, -button->height());
        ElasticTween::animate(button, ElasticTween::Axis::Y, targets[index], buttonDropSeconds[index]);
        ++index;
    }
}

void Register::setNickName()
{
    clickSound();
    const Metrics &m = metrics();
    OverlayBuilder panel = overlays().overlay();
    // The panel is shown first because the name row is placed under its exit button.
    _namePanel = panel.panel().exitButton([this] { removeSetNick(); }).shown();
    const ClipBitmap *exit = _namePanel->exitButton;

    Clip row = clip(QStringLiteral("nameInput"));
    row.fitText(QStringLiteral("nameTxt"), QStringLiteral("Nombre:"), Qt::black);
    ClipBitmap *nameRow = controls().addBitmap(row, Layout::accountRowDivisor, 0, exit->y() + exit->height() + Layout::gap * m.s);
    const qreal rowX = m.W / 2.0 - nameRow->width() / 2.0;
    nameRow->setX(m.W + nameRow->width());
    ElasticTween::animate(nameRow, ElasticTween::Axis::X, rowX, nameRowSeconds);
    // The input is put at the row's final x while the row is still flying in, so it does not have
    // to follow the tween.
    myTextFieldName = inputOver(rowX, nameRow->y(), false);

    Clip save = clip(QStringLiteral("saveUser"));
    save.fitText(QStringLiteral("saveTxt"), QStringLiteral("Guardar"), Qt::black);
    ClipBitmap *saveButton = controls().addControl(save, Layout::accountRowDivisor, 0, nameRow->y() + nameRow->height() + Layout::accountButtonGap * m.s, [this] { registerFB(); });
    saveButton->setX(m.W + saveButton->width());
    ElasticTween::animate(saveButton, ElasticTween::Axis::X, m.W / 2.0 - saveButton->width() / 2.0, saveSeconds);
    // The panel is given the row and the button, which removeSetNick does not take down itself.
    panel.control(nameRow).control(saveButton);
}

void Register::removeSetNick()
{
    // The panel itself is gone with its ExitButton; the chain and the input go with it.
    _sync->abandon();
    _namePanel.reset();
    // The input may already be gone, in which case the guarded pointer is null. Otherwise it is
    // hidden at once, as deleteLater waits for the event loop.
    if (myTextFieldName) {
        myTextFieldName->hide();
        myTextFieldName->deleteLater();
    }
}

void Register::registerFB()
{
    clickSound();
    const QString name = myTextFieldName ? myTextFieldName->text() : QString();
    // Runs before the test for a running chain, so a bad name is reported even then.
    if (!checkName(name, _erlaubt))
        return;
    // One chain and one post at a time.
    if (_sync->isRunning() || _post)
        return;
    // The name is captured by value: what stood in the field at the tap is sent, even if the text
    // changes while the chain runs. The chain may also end after the screen was left, and then
    // nothing is posted.
    _sync->start([this, name](const FBFriendSync::Profile &profile, const QStringList &friendIds) {
        if (!isLeft())
            postRegistration(profile, friendIds, name);
    });
}

void Register::postRegistration(const FBFriendSync::Profile &profile, const QStringList &friendIds, const QString &name)
{
    _post = requests().gameRequest(QStringLiteral("setFBUser.php"));
    // Identity and name go out enciphered, the fields added as plain do not.
    _post->addField(QStringLiteral("identity"), profile.id);
    _post->addField(QStringLiteral("username"), name);
    _post->addPlainField(QStringLiteral("deviceid"), platform().deviceId());
    _post->addPlainField(QStringLiteral("fbname"), profile.name);
    _post->addPlainField(QStringLiteral("softw"), QStringLiteral("Android"));
    _post->addPlainField(QStringLiteral("friends"), FBFriendSync::friendsJson(friendIds));
    SendOptions options;
    options.errorDropSeconds = errorDropSeconds;
    options.refusedDropSeconds = refusedDropSeconds;
    requests().send(_post, [this](const QByteArray &body) { onRegistrationReply(body); }, options);
}

void Register::onRegistrationReply(const QByteArray &body)
{
    const ServerReply reply = ServerReply::parse(body);
    const QString array = QStringLiteral("setUser");
    if (!reply.accepted(array))
        return;
    if (reply.firstIs(array, QStringLiteral("vorhanden"), QStringLiteral("ja"))) {
        showAccountReply(QStringLiteral("Nombre ya asignado"));
        return;
    }
    // Success needs both "nein" and a usable name. A reply with just one of them changes nothing
    // on the screen.
    const std::optional<QString> username = reply.firstName(array, QStringLiteral("username"));
    if (!reply.firstIs(array, QStringLiteral("vorhanden"), QStringLiteral("nein")) || !username)
        return;
    storeUserName(*username);
    overlays().disposeInputs();
    // The chain is ended before the switch, so it cannot report into a screen that is being
    // replaced.
    controls().flyOut(_loginButton, _newAccountButton, _fbButton, [this] {
        _sync->abandon();
        loadTheGame();
    });
}

void Register::einloggen()
{
    clickSound();
    leaveFor([this] { screenSwitch(Screens::loginClass(), false); });
}

void Register::createAcc()
{
    clickSound();
    leaveFor([this] { screenSwitch(Screens::createAccount(), false); });
}

void Register::leaveFor(std::function<void()> switchToNext)
{
    // The switch runs as the end step of the fly-out, so the buttons are seen leaving before the
    // next screen comes.
    controls().flyOut(_loginButton, _newAccountButton, _fbButton, std::move(switchToNext));
}

void Register::releaseOnLeave()
{
    // Null until buildBG has run, so a screen left before that has nothing to abandon.
    if (_sync)
        _sync->abandon();
}
