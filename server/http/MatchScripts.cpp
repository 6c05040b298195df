// The menu's lists and answers, and everything done on one match.
#include "http/Scripts.h"

#include "game/Rules.h"
#include "game/core/CategoryTable.h"
#include "http/JsonWriter.h"
#include "http/Seats.h"
#include "words/WordLists.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// Finished matches are listed, and counted on the menu's badge, for this long after their end.
constexpr qint64 finishedListedMs = 24 * 3600 * 1000;

// Works on its own copy of the element, so the caller's object stays as it was. `array` also
// becomes the value of `request`, so the result has to go into the array of that same name.
QJsonObject withStatus(QJsonObject element, const QString &array)
{
    element.insert(QStringLiteral("success"), QStringLiteral("true"));
    element.insert(QStringLiteral("request"), array);
    element.insert(QStringLiteral("vorhanden"), QStringLiteral("ja"));
    return element;
}

// One answer for several obstacles: an unknown player, a match that is not found and a move the
// rules turn down all end here, so the app cannot tell from it which check failed.
QJsonObject notThere(const QString &array)
{
    return Reply::accepted(array, {{QStringLiteral("vorhanden"), QStringLiteral("nein")}});
}

QJsonObject seatRecord(const Seat &seat)
{
    return Rules::record(seat.match, seat.side, seat.opponentName());
}

// "1" to "4" give 1 to 4; "", "0", "5" and "12" give 0, which stands for no round. The size is
// tested first, as at(0) needs a character to read.
int roundDigit(const QString &text)
{
    return text.size() == 1 && text.at(0) >= QLatin1Char('1') && text.at(0) <= QLatin1Char('4') ? text.at(0).digitValue() : 0;
}

// The badge count in openMatches and the list in finishedMatches both take their bound from here,
// so the two cover the same 86,400,000 ms.
qint64 finishedSince(const Call &call)
{
    return call.now() - finishedListedMs;
}

// One array of a reply built as a QJsonObject, as JSON bytes.
QByteArray arrayBytes(const QJsonObject &reply, const QString &array)
{
    return QJsonDocument(reply.value(array).toArray()).toJson(QJsonDocument::Compact);
}
}

// Answers with finished bytes instead of a QJsonObject. The match rows, which can be many, go
// through JsonWriter; the short parts are built as objects and spliced in as ready JSON.
QByteArray openMatches(const Call &call)
{
    const std::optional<User> user = call.user(QStringLiteral("username"));
    // A refusal still carries both arrays: the second is taken out of a one-array refusal of its
    // own and put beside the first.
    if (!user) {
        QJsonObject reply = Reply::refused(QStringLiteral("openGames"));
        reply.insert(QStringLiteral("openRequests"), Reply::refused(QStringLiteral("openRequests")).value(QStringLiteral("openRequests")));
        return QJsonDocument(reply).toJson(QJsonDocument::Compact);
    }
    // Stored on each menu request of a known player, before the lists are read and whether or not
    // there are any matches.
    call.store().setDevice(user->key, call.plain(QStringLiteral("deviceid")));
    // The matches where it is the player's move come first, then those waiting for the others.
    const QList<Match> running = call.store().runningMatches(user->key);
    // Both lists point into `running`, which therefore has to stay unchanged and alive until the
    // last row is written.
    QList<const Match *> listed;
    QList<const Match *> waiting;
    for (const Match &match : running)
        (Rules::nextFor(match, *match.sideOf(user->key)) == QLatin1String("ich") ? listed : waiting).append(&match);
    // Each group keeps the order the store gave: with A waiting and B and C on the player's move,
    // A, B, C becomes B, C, A.
    listed += waiting;
    JsonWriter json;
    json.openObject();
    // Without matches the array is not left empty: it is the one from notThere(), which says
    // "nein".
    if (listed.isEmpty()) {
        json.json(QLatin1String("openGames"), arrayBytes(notThere(QStringLiteral("openGames")), QStringLiteral("openGames")));
    } else {
        json.openArray(QLatin1String("openGames"));
        for (const Match *match : listed) {
            // Dereferenced unchecked, here and in the sorting above: this relies on
            // runningMatches() giving only matches the player takes part in.
            const Match::Side side = *match->sideOf(user->key);
            json.openObject();
            // recordFields() passes its keys and values to the lambda one by one, and they land in
            // the object opened just above, so no object is built per match.
            Rules::recordFields(*match, side, match->name(Match::other(side)), [&json](QLatin1String key, const QString &value) { json.text(key, value); });
            json.text(QLatin1String("vorhanden"), QStringLiteral("ja"));
            // The first element carries the reply's status, as in every reply.
            if (match == listed.first()) {
                json.text(QLatin1String("success"), QStringLiteral("true"));
                json.text(QLatin1String("request"), QStringLiteral("openGames"));
            }
            json.closeObject();
        }
        json.closeArray();
    }

    const QStringList challengers = call.store().challengersOf(user->key);
    // `newsCount` is sent even when nobody has challenged the player; `reqGegner` is added only
    // when there is a name to put in it.
    QJsonObject requests{{QStringLiteral("vorhanden"), challengers.isEmpty() ? QStringLiteral("nein") : QStringLiteral("ja")},
                         {QStringLiteral("newsCount"), QString::number(call.store().countFinished(user->key, finishedSince(call)))}};
    if (!challengers.isEmpty())
        requests.insert(QStringLiteral("reqGegner"), QJsonArray::fromStringList(challengers));
    // json() writes the key itself, so only the array inside the reply is passed on; the whole
    // reply would repeat the name one level deeper.
    json.json(QLatin1String("openRequests"), arrayBytes(Reply::accepted(QStringLiteral("openRequests"), requests), QStringLiteral("openRequests")));
    json.closeObject();
    return json.bytes();
}

// Here `ich` is the player who accepts and `gegner` the one who sent the challenge.
QJsonObject acceptRequest(const Call &call)
{
    const QString array = QStringLiteral("acceptRequest");
    const std::optional<User> me = call.user(QStringLiteral("ich"));
    const std::optional<User> challenger = call.user(QStringLiteral("gegner"));
    // The deletion is itself the test: accepting the same challenge a second time finds nothing to
    // delete and cannot start a second match. It is tried only once both players are known.
    if (!me || !challenger || !call.store().deleteChallenge(challenger->key, me->key))
        return notThere(array);
    // The one who asked moves first.
    if (!call.store().runningBetween(challenger->key, me->key))
        newMatch(call, *challenger, *me);
    // Also the answer when the two already had a match running: the challenge is then used up
    // without a new match.
    return Reply::accepted(array, {{QStringLiteral("vorhanden"), QStringLiteral("ja")}});
}

QJsonObject declineRequest(const Call &call)
{
    const QString array = QStringLiteral("declineRequest");
    const std::optional<User> me = call.user(QStringLiteral("ich"));
    const std::optional<User> challenger = call.user(QStringLiteral("gegner"));
    // The challenger's key goes first and this player's second, so a challenge this player sent
    // the other way is not the one deleted.
    if (!me || !challenger || !call.store().deleteChallenge(challenger->key, me->key))
        return notThere(array);
    return Reply::accepted(array, {{QStringLiteral("vorhanden"), QStringLiteral("ja")}});
}

QJsonObject getGame(const Call &call)
{
    const QString array = QStringLiteral("getgame");
    const std::optional<Seat> seat = seatAt(call, QStringLiteral("username"));
    if (!seat)
        return notThere(array);
    return Reply::one(array, withStatus(seatRecord(*seat), array));
}

// Takes in one round's result and answers with the whole match as it then stands, seen from the
// sender's side.
QJsonObject updateGame(const Call &call)
{
    const QString array = QStringLiteral("getGameStatus");
    std::optional<Seat> seat = seatAt(call, QStringLiteral("username"));
    // The opponent is sent as a name and compared as a key. A request whose opponent does not fit
    // the match behind `gameid` changes nothing.
    if (!seat || Rules::nameKey(call.field(QStringLiteral("gegner"))) != seat->opponentKey())
        return notThere(array);
    const int round = roundDigit(call.field(QStringLiteral("runde")));
    // upload() works on the match inside the seat, so the save and the record in the reply both
    // show its outcome. A `runde` outside 1 to 4 arrives here as round 0.
    switch (Rules::upload(seat->match, seat->side, round, call.field(QStringLiteral("erg")))) {
    case Rules::Upload::Applied:
        // Only a round newly applied is saved. Saving a repeated one too would work out the
        // robot's due time afresh from the present.
        saveMove(call, seat->match);
        break;
    case Rules::Upload::AlreadyThere:
        // The round is already in: the app lost our first answer and may clear its copy.
        break;
    case Rules::Upload::Refused:
        return notThere(array);
    }
    return Reply::one(array, withStatus(seatRecord(*seat), array));
}

QJsonObject giveUp(const Call &call)
{
    const QString array = QStringLiteral("aufgeben");
    std::optional<Seat> seat = seatAt(call, QStringLiteral("aufgeber"));
    // The order counts: Rules::giveUp() changes the match, so it comes last, after the seat and
    // the opponent have been confirmed.
    if (!seat || Rules::nameKey(call.field(QStringLiteral("gegner"))) != seat->opponentKey() || !Rules::giveUp(seat->match, seat->side))
        return notThere(array);
    saveMove(call, seat->match);
    return Reply::accepted(array, {{QStringLiteral("vorhanden"), QStringLiteral("ja")}});
}

// Finds the key of the category sent, draws words for it, stores both in the match and sends the
// words back.
QJsonObject setCat(const Call &call)
{
    const QString array = QStringLiteral("setCat");
    const QString id = call.field(QStringLiteral("gameid"));
    std::optional<Match> match = id.isEmpty() ? std::nullopt : call.store().match(id);
    const int round = roundDigit(call.field(QStringLiteral("catNo")));
    const QString sent = call.field(QStringLiteral("cat"));
    if (!match || round == 0)
        return notThere(array);
    QString key;
    // Only categories offered for this match's version are compared. Numbers count from 1 and rows
    // from 0, so number 3 is the row at index 2.
    for (const int number : CategoryTable::numbersOffered(match->version)) {
        if (CategoryTable::nameSent(number) == sent)
            key = QString::fromLatin1(CategoryTable::rows().at(number - 1).key);
    }
    // An empty key means no name fitted, and it ends the test before words are drawn. Once
    // setCategory() succeeds, the reply reads the words from the match at round - 1, so round 1 is
    // index 0.
    if (key.isEmpty() || !Rules::setCategory(*match, round, key, Rules::drawWords(*match, call.context.words.words(key), *call.context.random)))
        return notThere(array);
    saveMove(call, *match);
    return Reply::accepted(array, {{QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("cat"), key},
                                   {QStringLiteral("words"), match->words.at(round - 1)}});
}

// Answers under `openGames`, the name the running matches use too, with both sides' points added
// to each record.
QJsonObject finishedMatches(const Call &call)
{
    const QString array = QStringLiteral("openGames");
    const std::optional<User> user = call.user(QStringLiteral("username"));
    if (!user)
        return Reply::refused(array);
    QJsonArray elements;
    for (const Match &match : call.store().finishedMatches(user->key, finishedSince(call))) {
        const Match::Side side = *match.sideOf(user->key);
        QJsonObject element = Rules::record(match, side, match.name(Match::other(side)));
        element.insert(QStringLiteral("vorhanden"), QStringLiteral("ja"));
        element.insert(QStringLiteral("myscore"), QString::number(Rules::points(match, side)));
        element.insert(QStringLiteral("gegscore"), QString::number(Rules::points(match, Match::other(side))));
        elements.append(element);
    }
    if (elements.isEmpty())
        return notThere(array);
    // The status goes on once the list is known not to be empty, so index 0 exists. at() gives a
    // copy, which is why the changed element has to be put back.
    elements.replace(0, withStatus(elements.at(0).toObject(), array));
    return {{array, elements}};
}
