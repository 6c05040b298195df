#include "game/ChallengeRequest.h"

#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "kit/Screen.h"
#include "kit/Stage.h"

namespace ChallengeRequest {

Code code(const QByteArray &body)
{
    const ServerReply reply = ServerReply::parse(body);
    const QString array = QStringLiteral("reqGame");
    if (!reply.firstIs(array, QStringLiteral("success"), QStringLiteral("true")) || !reply.firstIs(array, QStringLiteral("request"), array))
        return Code::None;
    const QJsonObject element = reply.first(array);
    const std::pair<const char *, Code> codes[] = {{"bo", Code::RunningAlready}, {"ihzvs", Code::TooManyOwn},
        {"ghzvs", Code::TooManyOpponent}, {"abb", Code::Exists}, {"erstellt", Code::Created}};
    for (const auto &[msg, value] : codes) {
        if (ServerReply::isText(element, QStringLiteral("msg"), QString::fromLatin1(msg)))
            return value;
    }
    return Code::None;
}

void send(Screen &sender, const QString &gegner, const Texts &texts, std::function<void()> onCreated)
{
    ServerRequest *request = sender.gameRequest(QStringLiteral("requestGame.php"));
    request->addField(QStringLiteral("gegner"), gegner);
    request->addField(QStringLiteral("ich"), sender.ownUserName());
    if (onCreated) {
        QObject::connect(request, &ServerRequest::completed, sender.stage(), [onCreated](const QByteArray &body) {
            if (code(body) == Code::Created)
                onCreated();
        });
    }
    sender.send(request, [&sender, texts](const QByteArray &body) {
        switch (code(body)) {
        case Code::RunningAlready:
            sender.showMessage(QStringLiteral("errorMsg"), QStringLiteral("errorMsgTxt"), texts.runningAlready);
            break;
        case Code::TooManyOwn:
            sender.showMessage(QStringLiteral("errorMsg"), QStringLiteral("errorMsgTxt"), texts.tooManyOwn);
            break;
        case Code::TooManyOpponent:
            sender.showMessage(QStringLiteral("errorMsg"), QStringLiteral("errorMsgTxt"), texts.tooManyOpponent);
            break;
        case Code::Exists:
            sender.showMessage(QStringLiteral("errorMsg"), QStringLiteral("errorMsgTxt"), texts.exists);
            break;
        case Code::Created:
            sender.showMessage(QStringLiteral("successMsg"), QStringLiteral("successMsgTxt"), texts.created);
            break;
        case Code::None:
            break;
        }
    });
}

}
