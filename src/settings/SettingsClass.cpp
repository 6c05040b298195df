/*
 * Lays out the settings column and handles the taps on its entries. The two toggles share one
 * path: the tap handler calls flip, which stores the new value, saves it and swaps the control for
 * one with the other face. The push toggle then also reports its new state to the server, whose
 * reply only decides which message appears. The other entries open a page, start an invitation or
 * switch the screen.
 */
#include "settings/SettingsClass.h"

#include "kit/ClipBitmap.h"
#include "kit/ElasticTween.h"
#include "kit/Screens.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "platform/Platform.h"

namespace {
const QString soundKey = QStringLiteral("soundCheck");
const QString pushKey = QStringLiteral("pushCheck");
}

namespace {
constexpr qreal settingsColumnGap = 30;
constexpr qreal settingsEntrySeconds = 0.6;
}

SettingsClass::SettingsClass(QGraphicsItem *parent)
    : BackScreen(parent)
{
}

void SettingsClass::buildBG()
{
    // The start-a-match hub's column: the same gap under the BackButton, the same fly-in.
    ClipBitmap *back = layBack();
    // The column has to be created before the first layEntry, which uses it unchecked.
    _column.emplace(*this, back->height() + settingsColumnGap * metrics().s);

    // Both toggles are remembered because flip needs the old control's y and must discard it.
    _soundToggle = layEntry(toggleFace(soundKey), [this] { manageSound(); });
    _pushToggle = layEntry(toggleFace(pushKey), [this] { managePush(); });

    Clip visit = clip(QStringLiteral("visitFB"));
    visit.fitText(QStringLiteral("visitTxt"), QStringLiteral("¡Visítanos en Facebook!"), Qt::white);
    layEntry(visit, [this] { visitFunc(); });
    Clip invite = clip(QStringLiteral("freundeEinladen"));
    invite.fitText(QStringLiteral("einlTxt"), QStringLiteral("Invitar a amig@s"), Qt::black);
    layEntry(invite, [this] { einlFunc(); });
    Clip word = clip(QStringLiteral("sendWort"));
    word.fitText(QStringLiteral("wSendenTxt"), QStringLiteral("Enviar palabra"), Qt::black);
    layEntry(word, [this] { sendWFunc(); });
}

ClipBitmap *SettingsClass::layEntry(const Clip &face, std::function<void()> onTapped)
{
    return _column->add(face, Layout::entryDivisor, settingsEntrySeconds, std::move(onTapped));
}

bool SettingsClass::isOn(const QString &key) const
{
    return platform().stores().properties.text(key) != QStringLiteral("false");
}

Clip SettingsClass::toggleFace(const QString &key) const
{
    const bool on = isOn(key);
    // Every key other than soundKey gets the push faces, so a further preference would need its
    // own case here.
    if (key == soundKey)
        return on ? clip(QStringLiteral("soundAn")) : clip(QStringLiteral("soundAus"));
    return on ? clip(QStringLiteral("pushAn")) : clip(QStringLiteral("pushAus"));
}

// The handler is passed in again because the toggle is replaced by a new control, not redrawn;
// without it the new face would not react to the next tap.
void SettingsClass::flip(const QString &key, QPointer<ClipBitmap> &toggle, std::function<void()> onTapped)
{
    PropertyStore &properties = platform().stores().properties;
    // A value the app never writes shows as on, so the tap turns it off like "true".
    properties.setText(key, isOn(key) ? QStringLiteral("false") : QStringLiteral("true"));
    properties.save();

    const Metrics &m = metrics();
    // toggleFace reads the stored value, so this must follow setText or the old face would appear
    // again. The control is laid at x 0 and centred afterwards, once its width is known: with W
    // 640 and a width of 200 it moves to x 220.
    ClipBitmap *shown = controls().addControl(toggleFace(key), Layout::entryDivisor, 0, toggle->y(), std::move(onTapped));
    shown->setX(m.W / 2.0 - shown->width() / 2.0);
    toggle->discard();
    // The member now follows the new control, so the next flip replaces what is on the screen.
    toggle = shown;
}

void SettingsClass::manageSound()
{
    // Decided by the value before the change: switching sound off still clicks, switching it on does not.
    clickSound();
    flip(soundKey, _soundToggle, [this] { manageSound(); });
}

void SettingsClass::managePush()
{
    clickSound();
    // Stored and shown before it is sent, and never turned back, whatever the server answers.
    flip(pushKey, _pushToggle, [this] { managePush(); });
    ServerRequest *request = requests().gameRequest(QStringLiteral("managePush.php"));
    request->addField(QStringLiteral("username"), ownUserName());
    // Read after flip, so the server gets the new state: a stored "true" has become "false" by now
    // and goes out as "off".
    request->addField(QStringLiteral("push"), isOn(pushKey) ? QStringLiteral("on") : QStringLiteral("off"));
    requests().send(request, [this](const QByteArray &body) { onLoaderComplete(body); });
}

void SettingsClass::onLoaderComplete(const QByteArray &body)
{
    const ServerReply reply = ServerReply::parse(body);
    const QString array = QStringLiteral("setNotification");
    // A reply without entries under this name shows neither the notice nor the error.
    if (reply.array(array).isEmpty())
        return;
    // Here a refused change is told as a failure, unlike an unmatched reply elsewhere.
    if (reply.accepted(array))
        overlays().showNotice(QStringLiteral("Push service modificado"));
    else
        overlays().showConnectionError(1.3);
}

void SettingsClass::visitFunc()
{
    clickSound();
    platform().system().openUrl(platform().settings().socialPageUrl);
}

void SettingsClass::einlFunc()
{
    controls().inviteFriend();
}

void SettingsClass::sendWFunc()
{
    screenSwitch(Screens::sendFrage(), true);
}

void SettingsClass::backToMenu3()
{
    screenSwitch(Screens::menu(), true);
}
