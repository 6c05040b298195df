#include "http/JsonWriter.h"

#include <algorithm>

namespace {
// A control character, quote or backslash as QJsonDocument escapes it.
QByteArray escapedByte(char c)
{
    switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default:
        break;
    }
    static const char hex[] = "0123456789abcdef";
    return QByteArray("\\u00") + hex[uchar(c) >> 4] + hex[uchar(c) & 15];
}

// Whether a byte of a JSON text is written escaped; the bytes of a UTF-8 sequence, all above
// 127, never are.
bool needsEscape(char c)
{
    return uchar(c) < 0x20 || c == '"' || c == '\\';
}

// The longest escape of one character.
constexpr qsizetype maxEscape = 6;
}

char *JsonWriter::room(qsizetype most)
{
    const qsizetype used = _out.size();
    _out.resize(used + most);
    return _out.data() + used;
}

void JsonWriter::done(const char *end)
{
    _out.truncate(end - _out.constData());
}

char *JsonWriter::key(char *out, QLatin1String name)
{
    if (!_first)
        *out++ = ',';
    _first = false;
    *out++ = '"';
    out = std::copy(name.begin(), name.end(), out);
    *out++ = '"';
    *out++ = ':';
    return out;
}

void JsonWriter::openObject()
{
    char *out = room(2);
    if (!_first)
        *out++ = ',';
    *out++ = '{';
    done(out);
    _first = true;
}

void JsonWriter::closeObject()
{
    _out += '}';
    _first = false;
}

void JsonWriter::openArray(QLatin1String name)
{
    char *out = key(room(name.size() + 5), name);
    *out++ = '[';
    done(out);
    _first = true;
}

void JsonWriter::closeArray()
{
    _out += ']';
    _first = false;
}

void JsonWriter::text(QLatin1String name, QStringView value)
{
    // Written in place into room for the longest escape of every character, then cut to size:
    // appending byte by byte took a sixth of the menu's time.
    char *out = key(room(name.size() + 6 + maxEscape * value.size()), name);
    *out++ = '"';
    qsizetype i = 0;
    for (; i < value.size() && value[i].unicode() < 0x80; ++i) {
        const char c = char(value[i].unicode());
        if (needsEscape(c)) {
            const QByteArray escaped = escapedByte(c);
            out = std::copy(escaped.cbegin(), escaped.cend(), out);
        } else {
            *out++ = c;
        }
    }
    done(out);
    if (i < value.size()) {
        // The server's texts are mostly ASCII: only from the first other character on is one
        // converted.
        for (const char c : value.sliced(i).toUtf8()) {
            if (needsEscape(c))
                _out += escapedByte(c);
            else
                _out += c;
        }
    }
    _out += '"';
}

void JsonWriter::json(QLatin1String name, const QByteArray &value)
{
    done(key(room(name.size() + 4), name));
    _out += value;
}
