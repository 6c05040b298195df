#include "settings/SendFrage.h"

#include "kit/ClipBitmap.h"
#include "kit/ElasticTween.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "platform/Platform.h"
#include "settings/SettingsClass.h"

SendFrage::SendFrage(QGraphicsItem *parent)
    : Screen(parent)
{
}

void SendFrage::buildBG()
{
    const Metrics &m = metrics();
    const qreal unit = m.W / 520.0;
    ClipBitmap *back = controls().addBackButton([this] { backToMenu3(); });

    // The word line is laid out like the player search's line.
    const qreal fieldX = 15 * m.s + back->width() / 2.0;
    const qreal fieldY = 15 * m.s + back->height() + 25 * m.s;
    ClipBitmap *field = controls().addBitmap(clip(QStringLiteral("searchIp")), 520, m.W, fieldY);
    ElasticTween::animate(field, ElasticTween::Axis::X, fieldX, 0.6);
    ClipBitmap *send = controls().addControl(clip(QStringLiteral("sendWBtn")), 520, m.W, fieldY, [this] { sendWord(); });
    ElasticTween::animate(send, ElasticTween::Axis::X, fieldX + field->width() + 8 * m.s, 0.6);
    controls().addInfoButton(QStringLiteral("Agradecemos el envío de palabras nuevas y se introducirán en el juego tras una breve revisión."));

    // Laid at once over the field's final place; the keyboard comes up when the player taps it.
    _myTextFieldWord = overlays().addTextInput(QRectF(30 * unit + back->width() / 2.0, fieldY + 18 * unit, 310 * unit, 46 * unit), 27, false);
    _myTextFieldWord->setReturnKey(NativeTextInput::ReturnKey::Done);
    connect(_myTextFieldWord, &NativeTextInput::actionKeyReleased, this, [this] { sendWord(); });

    listenToBackKey([this] { backToMenu3(); });
}

void SendFrage::sendWord()
{
    clickSound();
    if (!_myTextFieldWord)
        return;
    // Sent as typed: only an empty word is refused, spaces are a word like any other.
    const QString word = _myTextFieldWord->text();
    if (word.isEmpty())
        return;
    _myTextFieldWord->clearFocus();
    ServerRequest *request = platform().wordRequest(QStringLiteral("/Quibbo/sendWordES.php"));
    request->addField(QStringLiteral("theWord"), word);
    request->addField(QStringLiteral("username"), ownUserName());
    requests().send(request, [this](const QByteArray &body) { onLoaderComplete(body); });
}

void SendFrage::onLoaderComplete(const QByteArray &body)
{
    // Any other answer gives the input back with the word in it, and nothing more.
    if (!ServerReply::parse(body).firstIs(QStringLiteral("sendWord"), QStringLiteral("success"), QStringLiteral("true")))
        return;
    if (_myTextFieldWord)
        _myTextFieldWord->clear();
    // removeSuccessHinweis
    overlays().showMessage(QStringLiteral("successMsg"), QStringLiteral("successMsgTxt"), QStringLiteral("¡Yeah! ¡Gracias por participar!"), {}, MessageStyle{680, 1.3});
}

void SendFrage::backToMenu3()
{
    switchTo<SettingsClass>(true);
}
