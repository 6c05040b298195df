// Accounts: creation with a password or through the social network, login, the social
// network's friends, the push setting and word suggestions.
#include "http/Scripts.h"

#include "game/Passwords.h"
#include "game/Rules.h"
#include "http/Call.h"
#include "http/Seats.h"
#include "store/Store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {
// The friend ids as the store keeps them: a JSON array of texts.
QString socialFriends(const QStringList &ids)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
}

QJsonObject created(const QString &array, const User &user)
{
    return Reply::accepted(array, {{QStringLiteral("vorhanden"), QStringLiteral("nein")}, {QStringLiteral("username"), user.name}});
}

const QString taken = QStringLiteral("ja");

// A suggestion as the game's words read, letters and single spaces. The cipher mangles "ñ"
// and the accented vowels into other characters rather than failing on every one of them, and
// what it makes of them is never such a word: a mangled suggestion is refused, never kept.
const QRegularExpression suggestedWord(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z]+( [A-Za-z]+)*")));
}

QJsonObject setUser(const Call &call)
{
    const QString array = QStringLiteral("setUser");
    const QString name = call.field(QStringLiteral("username"));
    const QString password = call.plain(QStringLiteral("passw"));
    if (!Rules::isValidName(name) || password.isEmpty())
        return Reply::refused(array);
    if (call.store().user(Rules::nameKey(name)))
        return Reply::accepted(array, {{QStringLiteral("vorhanden"), taken}});
    const User user{Rules::nameKey(name), name, Passwords::hash(password), false, {}, {}, {}};
    if (!call.store().insertUser(user, call.now()))
        return Reply::accepted(array, {{QStringLiteral("vorhanden"), taken}});
    call.store().setDevice(user.key, call.plain(QStringLiteral("deviceid")));
    return created(array, user);
}

QJsonObject setFBUser(const Call &call)
{
    const QString array = QStringLiteral("setUser");
    const QString name = call.field(QStringLiteral("username"));
    const QString identity = call.field(QStringLiteral("identity"));
    if (!Rules::isValidName(name) || identity.isEmpty())
        return Reply::refused(array);
    // A taken name stays taken, whoever asks: the social-network id comes from the phone and
    // proves nothing on its own.
    const User user{Rules::nameKey(name), name, QString(), false, identity, call.plain(QStringLiteral("fbname")),
                    socialFriends(socialIds(call.plain(QStringLiteral("friends"))))};
    if (call.store().user(user.key) || !call.store().insertUser(user, call.now()))
        return Reply::accepted(array, {{QStringLiteral("vorhanden"), taken}});
    call.store().setDevice(user.key, call.plain(QStringLiteral("deviceid")));
    return created(array, user);
}

QJsonObject login(const Call &call)
{
    const QString array = QStringLiteral("login");
    const std::optional<User> user = call.user(QStringLiteral("username"));
    if (!user)
        return Reply::accepted(array, {{QStringLiteral("vorhanden"), QStringLiteral("nein")}, {QStringLiteral("pwCorr"), QStringLiteral("nein")}});
    // Accounts made through the social network, and the robot's, have no password to match.
    const QString password = call.plain(QStringLiteral("passw"));
    if (user->passwordHash.isEmpty() || password.isEmpty() || !Passwords::verify(password, user->passwordHash))
        return Reply::accepted(array, {{QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("pwCorr"), QStringLiteral("nein")}});
    call.store().setDevice(user->key, call.plain(QStringLiteral("deviceid")));
    return Reply::accepted(array, {{QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("pwCorr"), QStringLiteral("ja")},
                                   {QStringLiteral("username"), user->name}});
}

QJsonObject addFB(const Call &call)
{
    const QString array = QStringLiteral("addfb");
    const std::optional<User> user = call.user(QStringLiteral("username"));
    const QString identity = call.field(QStringLiteral("identity"));
    if (!user || user->robot || identity.isEmpty())
        return Reply::refused(array);
    call.store().setSocial(user->key, identity, call.plain(QStringLiteral("fbname")), socialFriends(socialIds(call.plain(QStringLiteral("friends")))));
    return Reply::accepted(array);
}

QJsonObject managePush(const Call &call)
{
    const QString array = QStringLiteral("setNotification");
    const std::optional<User> user = call.user(QStringLiteral("username"));
    const QString push = call.field(QStringLiteral("push"));
    if (!user || (push != QLatin1String("on") && push != QLatin1String("off")))
        return Reply::refused(array);
    call.store().setPush(user->key, push == QLatin1String("on"));
    return Reply::accepted(array);
}

QJsonObject sendWord(const Call &call)
{
    const QString array = QStringLiteral("sendWord");
    const std::optional<User> user = call.user(QStringLiteral("username"));
    const QString word = call.field(QStringLiteral("theWord")).trimmed();
    if (!user || word.size() > Rules::maxSuggestedWord || !suggestedWord.match(word).hasMatch())
        return Reply::refused(array);
    call.store().insertSuggestion(user->key, word, call.now());
    return Reply::accepted(array);
}

QJsonObject socialFriendsList(const Call &call)
{
    const QString array = QStringLiteral("getfbfriends");
    const std::optional<User> user = call.user(QStringLiteral("username"));
    const QString identity = call.field(QStringLiteral("identity"));
    if (!user || identity.isEmpty())
        return Reply::accepted(array, {{QStringLiteral("msg"), QStringLiteral("nv")}});
    const QStringList ids = socialIds(call.plain(QStringLiteral("friends")));
    call.store().setSocial(user->key, identity, user->fbName, socialFriends(ids));
    QJsonArray pairs;
    for (const auto &[name, fbName] : call.store().usersWithIdentities(ids)) {
        if (Rules::nameKey(name) != user->key)
            pairs << name << fbName;
    }
    if (pairs.isEmpty())
        return Reply::accepted(array, {{QStringLiteral("msg"), QStringLiteral("kfg")}});
    return Reply::accepted(array, {{QStringLiteral("msg"), QStringLiteral("ff")}, {QStringLiteral("friends"), pairs}});
}
