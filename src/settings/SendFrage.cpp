#include "settings/SendFrage.h"

#include "kit/ClipBitmap.h"
#include "kit/InputLine.h"
#include "kit/Screens.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "platform/Platform.h"

namespace {
// The word line stands this far under the BackButton; a word holds at most this many characters.
constexpr qreal wordLineGap = 25;
constexpr int maxWordCharacters = 27;
}

SendFrage::SendFrage(QGraphicsItem *parent)
    : BackScreen(parent)
{
}

void SendFrage::buildBG()
{
    const Metrics &m = metrics();
    ClipBitmap *back = layBack();

    // The word line is laid out like the player search's line.
    InputLine::Shape shape;
    shape.buttonClip = QStringLiteral("sendWBtn");
    shape.y = back->y() + back->height() + wordLineGap * m.s;
    shape.backButtonWidth = back->width();
    shape.maxCharacters = maxWordCharacters;
    const InputLine line = InputLine::lay(*this, shape, [this] { sendWord(); });
    controls().addInfoButton(QStringLiteral("Agradecemos el envío de palabras nuevas y se introducirán en el juego tras una breve revisión."));

    // Laid at once over the field's final place; the keyboard comes up when the player taps it.
    _myTextFieldWord = line.input;
    _myTextFieldWord->setReturnKey(NativeTextInput::ReturnKey::Done);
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
    screenSwitch(Screens::settingsClass(), true);
}
