/*
 * Parses a reply body once and then answers lookups that yield empty values instead of failing.
 * The lookups by array name go through array() to element 0, and the static helpers turn a value
 * into text and hold it to its length bound.
 */
#include "kit/ServerReply.h"

#include "kit/LeadingNumber.h"
#include "kit/ListBounds.h"

#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>

ServerReply ServerReply::parse(const QByteArray &body)
{
    ServerReply reply;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A body such as [1] parses but is no object: it stays invalid with an empty root, so lookups
    // find nothing. An empty object {} is valid.
    if (error.error == QJsonParseError::NoError && document.isObject()) {
        reply._root = document.object();
        reply._valid = true;
    }
    return reply;
}

QJsonArray ServerReply::array(const QString &name) const
{
    const QJsonValue value = _root.value(name);
    return value.isArray() ? value.toArray() : QJsonArray();
}

bool ServerReply::hasFirst(const QString &arrayName) const
{
    const QJsonArray items = array(arrayName);
    return !items.isEmpty() && items.first().isObject();
}

QJsonObject ServerReply::first(const QString &arrayName) const
{
    const QJsonArray items = array(arrayName);
    return items.isEmpty() ? QJsonObject() : items.first().toObject();
}

bool ServerReply::firstIs(const QString &arrayName, const QString &key, const QString &value) const
{
    return hasFirst(arrayName) && isText(first(arrayName), key, value);
}

// For "login", {"login":[{"success":"true","request":"login"}]} passes; a bare JSON true for
// success does not, as only strings match.
bool ServerReply::accepted(const QString &arrayName) const
{
    return firstIs(arrayName, QStringLiteral("success"), QStringLiteral("true")) && firstIs(arrayName, QStringLiteral("request"), arrayName);
}

QString ServerReply::firstText(const QString &arrayName, const QString &key) const
{
    return text(first(arrayName), key);
}

std::optional<QString> ServerReply::firstName(const QString &arrayName, const QString &key) const
{
    return name(first(arrayName), key);
}

QString ServerReply::text(const QJsonObject &element, const QString &key)
{
    return text(element.value(key));
}

QString ServerReply::text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Below 9.0e15 a double holds whole numbers exactly and the cast cannot overflow. So 1e15
        // gives "1000000000000000", where the 'g' format would write an exponent; 2.5 goes on to
        // that format and stays "2.5".
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 9.0e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 15);
    }
    return QString();
}

bool ServerReply::isText(const QJsonObject &element, const QString &key, const QString &value)
{
    // Stricter than text(): the number 1 does not equal "1", and a missing key does not equal "".
    const QJsonValue field = element.value(key);
    return field.isString() && field.toString() == value;
}

std::optional<QString> ServerReply::name(const QString &text)
{
    // Only the length is tested, so a missing key comes back as an empty name, not as nullopt.
    if (text.size() > ListBounds::nameCharacters)
        return std::nullopt;
    return text;
}

std::optional<QString> ServerReply::name(const QJsonObject &element, const QString &key)
{
    return name(text(element, key));
}

std::optional<QString> ServerReply::count(const QString &text)
{
    // Returns the text as it came, not the number read from it.
    if (text.size() > ListBounds::countCharacters || !leadingNumber(text))
        return std::nullopt;
    return text;
}

std::optional<QString> ServerReply::count(const QJsonObject &element, const QString &key)
{
    return count(text(element, key));
}

// A text past the bound is dropped whole, never cut short.
QString ServerReply::shownText(const QString &text)
{
    return text.size() > ListBounds::textCharacters ? QString() : text;
}

QString ServerReply::shownText(const QJsonObject &element, const QString &key)
{
    return shownText(text(element, key));
}
