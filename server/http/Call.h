#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QString>

#include <functional>
#include <optional>

class Store;
class WordLists;
struct User;

// What every script's handler works with: the store, the word lists, the robot's settings and
// the clock, for the one server process.
struct ServerContext
{
    Store &store;
    const WordLists &words;
    QString cipherKey;
    bool robot = true;
    // How long after the human's move the robot makes its own.
    qint64 robotDelayMs = 3000;
    std::function<qint64()> nowMs;
    QRandomGenerator *random = QRandomGenerator::global();
};

// One request to one script: its form fields, read as the app sends them, and the context.
class Call final
{
public:
    Call(ServerContext &context, QHash<QString, QString> form);

    // An enciphered field, deciphered; the null string when it is missing or not in the
    // cipher's form, so that it never matches a name.
    QString field(const QString &name) const;
    // A field the app sends in clear.
    QString plain(const QString &name) const;
    // The player an enciphered field names, when the name is a valid one with an account.
    std::optional<User> user(const QString &name) const;

    ServerContext &context;
    Store &store() const;
    qint64 now() const { return context.nowMs(); }
    // A fresh id for a match or a challenge: random, so that it cannot be guessed.
    QString newId() const;

private:
    QHash<QString, QString> _form;
};

// Reply bodies: one array named after the request, its element 0 carrying the status.
namespace Reply {
// {array: [{success "true", request array, ...status}]}
QJsonObject accepted(const QString &array, const QJsonObject &status = {});
// What the server answers a request it cannot serve (unknown player, wrong match, bad
// field): an element the app reads as no case of its own.
QJsonObject refused(const QString &array);
QJsonObject status(const QString &array, const QJsonObject &status);
QJsonObject one(const QString &array, const QJsonObject &element);
}

// A script's handler. Most build their reply as a QJsonObject; the menu's list, long enough
// for that to be most of its time, writes its JSON bytes itself. Made from either function
// without a cast, so that the table of scripts names each plainly.
class ScriptHandler final
{
public:
    ScriptHandler(QJsonObject (*object)(const Call &call)) : _object(object) {}
    ScriptHandler(QByteArray (*bytes)(const Call &call)) : _bytes(bytes) {}
    // The reply body.
    QByteArray operator()(const Call &call) const;

private:
    QJsonObject (*_object)(const Call &call) = nullptr;
    QByteArray (*_bytes)(const Call &call) = nullptr;
};
// Every script the app posts to, by its path.
const QHash<QString, ScriptHandler> &scripts();
