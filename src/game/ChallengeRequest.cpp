/*
 * Posts a challenge to one opponent and turns the answer's msg code into a message. send hooks the
 * clearing of stored results onto the request before it goes out, with created as the test of the
 * reply body. The message path parses the body again for itself, so the clearing does not depend
 * on a message being shown.
 */
#include "game/ChallengeRequest.h"

#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"
#include "kit/Screen.h"
#include "kit/Stage.h"
#include "game/core/MatchReplies.h"
#include "platform/Platform.h"

namespace ChallengeRequest {

Code code(const QByteArray &body)
{
    const ServerReply reply = ServerReply::parse(body);
    const QString array = QStringLiteral("reqGame");
    if (!reply.accepted(array))
        return Code::None;
    const QJsonObject element = reply.first(array);
    // A msg that matches none of these ends as None, just like a reply that was not accepted.
    const std::pair<const char *, Code> codes[] = {{"bo", Code::RunningAlready}, {"ihzvs", Code::TooManyOwn},
        {"ghzvs", Code::TooManyOpponent}, {"abb", Code::Exists}, {"erstellt", Code::Created}};
    for (const auto &[msg, value] : codes) {
        if (ServerReply::isText(element, QStringLiteral("msg"), QString::fromLatin1(msg)))
            return value;
    }
    return Code::None;
}

namespace {
// Gives clearResultsWhenAccepted a yes or no: of the five codes, only "erstellt" lets the results
// go.
bool created(const QByteArray &body)
{
    return code(body) == Code::Created;
}
}

void send(Screen &sender, const QString &gegner, const Texts &texts, const QStringList &clearFor)
{
    ServerRequest *request = sender.requests().gameRequest(QStringLiteral("requestGame.php"));
    request->addField(QStringLiteral("gegner"), gegner);
    request->addField(QStringLiteral("ich"), sender.ownUserName());
    PropertyStore &store = sender.platform().stores().properties;
    for (const QString &name : clearFor)
        MatchReplies::clearResultsWhenAccepted(request, sender.stage(), store, name, &created);
    using Tone = Screen::ReplyMessage::Tone;
    const QList<Screen::ReplyMessage> messages = {{QStringLiteral("bo"), Tone::Error, texts.runningAlready},
        {QStringLiteral("ihzvs"), Tone::Error, texts.tooManyOwn}, {QStringLiteral("ghzvs"), Tone::Error, texts.tooManyOpponent},
        {QStringLiteral("abb"), Tone::Error, texts.exists}, {QStringLiteral("erstellt"), Tone::Success, texts.created}};
    Screen *screen = &sender;
    // messages is captured by value, since the texts reference may be gone when the reply arrives.
    sender.requests().send(request, [screen, messages](const QByteArray &body) {
        const ServerReply reply = ServerReply::parse(body);
        if (reply.accepted(QStringLiteral("reqGame")))
            screen->overlays().showReplyMessage(messages, reply.firstText(QStringLiteral("reqGame"), QStringLiteral("msg")));
    });
}

QStringList bothSpellings(const QString &gegner)
{
    // "Ana" gives Ana and ana, while "ana" gives one entry, so no name is listed twice.
    const QString lower = gegner.toLower();
    return lower == gegner ? QStringList{gegner} : QStringList{gegner, lower};
}

}
