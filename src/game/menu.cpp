/*
 * Builds the main menu, fills it from one server list and lets the player answer challenges in
 * dialogs. buildBG() connects the platform's signals, lays out a hidden layer and sends the list
 * request; the reply adds the badge, the match rows and the dialogs before showContent() reveals
 * the layer. A dialog's id is its challenger's position in _gegnerArr, which is how a closed
 * dialog finds its name again. A push message, a return to the foreground or the answer to
 * challenge 0 can replace the whole menu with a new one instead of updating it.
 */
#include "game/menu.h"

#include "game/OpenGameSprite.h"
#include "game/core/PendingRoundResults.h"
#include "kit/ClipBitmap.h"
#include "kit/ElasticTween.h"
#include "kit/Layer.h"
#include "kit/Screens.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "kit/TextCase.h"
#include "platform/Platform.h"

#include <QJsonArray>

#include <algorithm>

namespace {
// The menu's layout: clips at W / divisor, gaps in s, the drop-in in seconds.
constexpr qreal refreshDivisor = 320;
constexpr qreal nameDivisor = 620;
constexpr qreal badgeDivisor = 1300;
constexpr qreal rowDivisor = 520;
constexpr qreal dropSeconds = 0.8;
// "Juegos en curso" stands this far under the last button.
constexpr qreal headerGap = 30;
}

// The five buttons, top to bottom: clip, text field, text, the screen it opens, and where the
// menu keeps the button when it places something by it.
struct menu::Button
{
    const char *clip;
    const char *field;
    const char *text;
    void (menu::*open)();
    // Null for a button that nothing is placed by; otherwise layOutContent() stores the button in
    // the member named here.
    ClipBitmap *menu::*kept = nullptr;
    bool textCentredVertically = false;
};

const QList<menu::Button> &menu::buttons()
{
    // The order matters: the index gives each button its resting place, and showBadge() takes the
    // last entry to be "Juegos terminados".
    static const QList<Button> table = {
        {"spielStarten", "startTxt", "Empezar la partida", &menu::startGame},
        {"settingsBtn", "settingsTxt", "Configuración", &menu::loadSettings},
        {"statistikBtn", "statsTxt", "Estadísticas", &menu::loadStatistic},
        {"anfragenVerwalten", "anfragenTxt", "Solicitudes", &menu::loadAnfragenVerwalten, &menu::_requestsButton},
        {"finishedGamesBtn", "fgamesTxt", "Juegos terminados", &menu::loadBeeOver, &menu::_finishedGamesButton, true},
    };
    return table;
}

menu::menu(QGraphicsItem *parent)
    : Screen(parent)
{
}

void menu::buildBG()
{
    // The list and the counter start over together, so that the next dialog id equals the next
    // position in the list.
    _gegnerArr.clear();
    _notID = 0;
    _refreshCheck = false;
    _oneGameAccepted = false;

    Platform &services = platform();
    // Both push connections are also kept as members, because deactivateView() cuts them while the
    // menu is still shown.
    _pushListener = connect(&services.push(), &PushService::messageReceived, this, &menu::pn_notificationHandler3);
    _pushErrorListener = connect(&services.push(), &PushService::errorOccurred, this, [] {});
    keepWhileShown(_pushListener);
    keepWhileShown(_pushErrorListener);
    listenToBackKey([this] { backKeyHandler2(); });
    keepWhileShown(connect(&services.system(), &SystemServices::activated, this, &menu::activateView));
    keepWhileShown(connect(&services.system(), &SystemServices::deactivated, this, &menu::deactivateView));
    if (services.dialogs().isAvailable()) {
        keepWhileShown(connect(&services.dialogs(), &DialogService::closedByButton, this, &menu::dialog_dialogClosedHandler));
        keepWhileShown(connect(&services.dialogs(), &DialogService::cancelled, this, [] {}));
    }

    // Must come before the request: the reply handlers use _headerBottom, _buttonHeight and the
    // two kept buttons, which are set here.
    layOutContent();

    _listRequest = requests().gameRequest(QStringLiteral("offenePartien.php"));
    _listRequest->addField(QStringLiteral("username"), ownUserName());
    _listRequest->addPlainField(QStringLiteral("deviceid"), services.deviceId());
    SendOptions options;
    // The controls come with the list; after a failure show them without rows, so the player
    // is not left on a bare background.
    options.onErrorDismissed = [this] { showContent(); };
    requests().send(_listRequest, [this](const QByteArray &body) { onLoaderComplete(body); }, options);
}

void menu::layOutContent()
{
    const Metrics &m = metrics();
    _allSprite = new Layer(this);
    _allSprite->hide();

    const qreal gap = Layout::gap * m.s;
    ClipBitmap *refresh = controls().addControl(clip(QStringLiteral("aktualisierenBtn")), refreshDivisor, 0, gap, [this] { refreshView(); }, _allSprite);
    // The right edge can only be worked out once the bitmap has its scaled width.
    refresh->setX(m.W - refresh->width() - gap);
    // The lower edge of the refresh control, from which buttonRest() stacks the buttons.
    _R = gap + refresh->height();

    Clip nameLabel = clip(QStringLiteral("benutzerName"));
    // Only the label is in capitals; the requests send the name as ownUserName() gives it.
    nameLabel.fitText(QStringLiteral("benutzerTxt"), upperCase(ownUserName()), Qt::white);
    ClipBitmap *name = controls().addBitmap(nameLabel, nameDivisor, gap, 0, _allSprite);
    // Starts just above the screen's edge and springs down to the gap.
    name->setY(-name->height());
    ElasticTween::animate(name, ElasticTween::Axis::Y, gap, dropSeconds);

    int k = 0;
    for (const Button &entry : buttons()) {
        Clip face = clip(QString::fromLatin1(entry.clip));
        const QString field = QString::fromLatin1(entry.field);
        face.fitText(field, QString::fromUtf8(entry.text), Qt::black);
        if (entry.textCentredVertically)
            face.centreVertically(field);
        ClipBitmap *button = controls().addControl(face, Layout::entryDivisor, 0, 0, [this, open = entry.open] { (this->*open)(); }, _allSprite);
        // Every button rests by the first one's height.
        if (k == 0)
            _buttonHeight = button->height();
        // Only y is animated; x is final from here on, so showBadge() can read it during the drop.
        button->setPos(m.W / 2.0 - button->width() / 2.0, -button->height());
        ElasticTween::animate(button, ElasticTween::Axis::Y, buttonRest(k), dropSeconds);
        if (entry.kept)
            this->*entry.kept = button;
        ++k;
    }

    Clip header = clip(QStringLiteral("roundNumer"));
    header.fitText(QStringLiteral("roundTxt"), QStringLiteral("Juegos en curso"), Qt::white);
    // k has counted past the last button, so k - 1 is the one the header stands under.
    const qreal headerY = buttonRest(k - 1) + _buttonHeight + headerGap * m.s;
    ClipBitmap *headerBitmap = controls().addBitmap(header, Layout::headerDivisor, gap, headerY, _allSprite);
    _headerBottom = headerY + headerBitmap->height();
}

void menu::onLoaderComplete(const QByteArray &body)
{
    const ServerReply reply = ServerReply::parse(body);
    // Without both lists the reply matches no case: no badge, no row, no challenge.
    if (!reply.hasFirst(QStringLiteral("openGames")) || !reply.hasFirst(QStringLiteral("openRequests"))) {
        showContent();
        return;
    }
    const QString requestsArray = QStringLiteral("openRequests");
    const QJsonObject requests = reply.first(requestsArray);
    // The badge asks for `success` alone: its `request` is not looked at.
    if (reply.firstIs(requestsArray, QStringLiteral("success"), QStringLiteral("true")))
        showBadge(requests);
    const QString gamesArray = QStringLiteral("openGames");
    // Only an accepted "nein" skips the rows. In other cases showRows() judges each element by its
    // own `vorhanden`.
    const bool noGames = reply.accepted(gamesArray) && reply.firstIs(gamesArray, QStringLiteral("vorhanden"), QStringLiteral("nein"));
    if (!noGames)
        showRows(reply.array(gamesArray));
    // Stricter than the badge: the element must be accepted as well as say "ja".
    if (reply.accepted(requestsArray) && reply.firstIs(requestsArray, QStringLiteral("vorhanden"), QStringLiteral("ja")))
        offerChallenges(requests);
    // Comes last, so that the scroller gets a layer that already holds the badge and the rows.
    showContent();
}

void menu::showBadge(const QJsonObject &requests)
{
    // A count that is none is no news: no badge, and the rest of the menu as usual.
    const std::optional<QString> newsCount = ServerReply::count(requests, QStringLiteral("newsCount"));
    if (!newsCount)
        return;
    Clip badge = clip(QStringLiteral("newsCounter"));
    badge.fitText(QStringLiteral("newsTxt"), *newsCount, Qt::white);
    badge.centreVertically(QStringLiteral("newsTxt"));
    // The height comes from buttonRest(), not from the button's y, since the button may still be
    // dropping. Across, a button at x 100 with width 200 and a badge 40 wide give 100 + 200 - 20 =
    // 280, which centres the badge on the edge at 300.
    ClipBitmap *bitmap = controls().addBitmap(badge, badgeDivisor, 0, 0, _allSprite);
    // On the lower right corner of the resting "Juegos terminados", whose height is read off
    // the "Solicitudes" button.
    bitmap->setPos(_finishedGamesButton->x() + _finishedGamesButton->width() - bitmap->width() / 2.0,
        buttonRest(int(buttons().size()) - 1) + _requestsButton->height() - bitmap->height() / 2.0);
}

void menu::showRows(const QJsonArray &games)
{
    const Metrics &m = metrics();
    const qsizetype read = std::min<qsizetype>(games.size(), maxRows);
    for (qsizetype i = 0; i < read; ++i) {
        // toObject() turns anything that is not an object into an empty one, which has no
        // `vorhanden`.
        const QJsonObject element = games.at(i).toObject();
        if (!ServerReply::isText(element, QStringLiteral("vorhanden"), QStringLiteral("ja")))
            continue;
        // A match against a name no player has matches no case.
        const std::optional<OpenGameRecord> record = OpenGameRecord::fromReply(element);
        if (!record)
            continue;
        const QString &gegner = record->gegner;
        Clip row = clip(QStringLiteral("duDran"));
        if (ServerReply::isText(element, QStringLiteral("next"), QStringLiteral("ich"))) {
            row.fitTextWhenDrawn(QStringLiteral("dudranTxt"), QStringLiteral("¡Tu turno!"), Qt::black);
        } else if (ServerReply::isText(element, QStringLiteral("next"), QStringLiteral("gegner")) && !gegner.isEmpty()) {
            // Replaces the clip chosen above; an element whose `next` is neither "ich" nor
            // "gegner" gets no row at all.
            row = clip(QStringLiteral("gDran"));
            row.fitTextWhenDrawn(QStringLiteral("gdranTxt"), QStringLiteral("¡Le toca a ") + upperCase(gegner) + QStringLiteral("!"), Qt::black);
        } else {
            continue;
        }
        ClipBitmap *bitmap = row.snapshot(rowDivisor, nullptr);
        auto *sprite = new OpenGameSprite(*record, bitmap, _allSprite);
        // The slot is the element's place in the reply: an element without a row leaves a gap.
        sprite->setPos(m.W / 2.0 - bitmap->width() / 2.0, rowY(_headerBottom + Layout::gap * m.s, int(i), bitmap->height(), m.s));
        // The tap holds its own copy of the record, as the local one is gone after this pass of
        // the loop.
        controls().onTap(bitmap, [this, record = *record] { loadGameOverview(record); });
    }
}

void menu::offerChallenges(const QJsonObject &requests)
{
    DialogService &dialogs = platform().dialogs();
    PendingRoundResults pending(platform().stores().properties);
    const QJsonArray names = requests.value(QStringLiteral("reqGegner")).toArray();
    for (qsizetype i = 0; i < std::min<qsizetype>(names.size(), maxChallenges); ++i) {
        // Going through QVariant also turns a JSON number into text; toString() on the JSON value
        // itself would give "".
        const std::optional<QString> challenger = ServerReply::name(names.at(i).toVariant().toString());
        if (!challenger)
            continue;
        const QString &name = *challenger;
        // Skipped names take no number: if the second of three is unusable, the third gets id 1
        // and position 1.
        _gegnerArr.append(name);
        if (dialogs.isAvailable()) {
            if (dialogs.show(QString::number(_notID), QStringLiteral("Nueva consulta"), QStringLiteral("¡") + name + QStringLiteral(" te reta!"),
                    QStringLiteral("rechazar"), {QStringLiteral("aceptar")}))
                _dialogsOpen = true;
        }
        // Counts on even when no dialog could be shown, or later ids would no longer match their
        // positions.
        ++_notID;
        // The store's key holds only the round and the name, so results left from an earlier match
        // with this challenger would count in the new one.
        pending.clear(name);
    }
}

void menu::showContent()
{
    // The scroller marks the content as shown, so a second call changes nothing.
    if (controls().scroller())
        return;
    _allSprite->show();
    controls().setScroller(_allSprite, true);
}

qreal menu::buttonRest(int k) const
{
    // There is one gap above each button. With _R 40, a scaled gap of 8 and a height of 50, button
    // 2 rests at 40 + 8 * 3 + 2 * 50 = 164.
    return _R + Layout::gap * metrics().s * (k + 1) + k * _buttonHeight;
}

void menu::startGame()
{
    screenSwitch(Screens::startGameClass(), true);
}

void menu::loadSettings()
{
    screenSwitch(Screens::settingsClass(), true);
}

void menu::loadStatistic()
{
    screenSwitch(Screens::statisticClass(), true);
}

void menu::loadAnfragenVerwalten()
{
    screenSwitch(Screens::manageAnfragen(), true);
}

void menu::loadBeeOver()
{
    screenSwitch(Screens::beeOver(), true);
}

void menu::refreshView()
{
    screenSwitch(Screens::menu(), true);
}

void menu::activateView()
{
    refreshView();
}

void menu::deactivateView()
{
    // From here a push no longer reloads the menu; activateView() does so when the app returns,
    // and the new menu connects again.
    disconnect(_pushListener);
    disconnect(_pushErrorListener);
    closeDialogs();
}

void menu::backKeyHandler2()
{
    platform().system().quit();
}

void menu::pn_notificationHandler3(const QString &)
{
    refreshView();
}

void menu::loadGameOverview(const OpenGameRecord &record)
{
    screenSwitch(Screens::gameOverview(record), true);
}

void menu::dialog_dialogClosedHandler(const QString &id, const QString &answer)
{
    // The ids are the decimal numbers given out in offerChallenges(); any other text is ignored.
    bool isNumber = false;
    const int dialog = id.toInt(&isNumber);
    if (!isNumber)
        return;
    // "0" is "rechazar" and "1" is "aceptar", as offerChallenges() lays out the buttons. Any other
    // answer sends nothing.
    if (answer == QLatin1String("0"))
        deleteRequest(dialog);
    else if (answer == QLatin1String("1"))
        acceptGame(dialog);
}

void menu::acceptGame(int id)
{
    // Set before the request goes out, so that a later decline of challenge 0 already sees it.
    _oneGameAccepted = true;
    // With 2, 1 and 0 answered in that order, accepting 2 or 1 does not yet ask for a reload;
    // accepting 0 does.
    if (id == 0)
        _refreshCheck = true;
    // QList::at() needs a valid index, and the id comes from outside this class.
    if (id < 0 || id >= _gegnerArr.size())
        return;
    ServerRequest *request = requests().gameRequest(QStringLiteral("acceptRequest.php"));
    request->addField(QStringLiteral("ich"), ownUserName());
    request->addField(QStringLiteral("gegner"), _gegnerArr.at(id));
    requests().send(request, [this](const QByteArray &) { onChallengeAnswered(); });
}

void menu::deleteRequest(int id)
{
    // Declining 0 asks for a reload only if some challenge was accepted before it; after declines
    // alone the menu stays as it is.
    if (id == 0 && _oneGameAccepted)
        _refreshCheck = true;
    if (id < 0 || id >= _gegnerArr.size())
        return;
    ServerRequest *request = requests().gameRequest(QStringLiteral("declineRequest.php"));
    request->addField(QStringLiteral("ich"), ownUserName());
    request->addField(QStringLiteral("gegner"), _gegnerArr.at(id));
    // A decline that fails shows nothing: the challenge comes back with the next list.
    requests().sendUnread(request, [this] { onChallengeAnswered(); }, FailureShown::Nothing);
}

void menu::onChallengeAnswered()
{
    // The flag is read when an answer arrives, not when its dialog closed. If 1 and then 0 are
    // accepted at once, whichever reply comes first reloads the menu.
    if (_refreshCheck)
        refreshView();
}

void menu::closeDialogs()
{
    // The flag is not reset after closing, so leaving the menu after deactivateView() asks for the
    // same ids once more.
    if (!_dialogsOpen)
        return;
    DialogService &dialogs = platform().dialogs();
    // Runs over every challenger, including those already answered and those whose dialog did not
    // open.
    for (int id = 0; id < _gegnerArr.size(); ++id) {
        dialogs.close(QString::number(id));
    }
}

void menu::releaseOnLeave()
{
    // A dialog left open would answer for the next menu's challenger of the same number.
    closeDialogs();
    // A QPointer turns null when its request is destroyed, so a request that is already gone is
    // not touched here.
    if (_listRequest)
        _listRequest->deleteLater();
}
