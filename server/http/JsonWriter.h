#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QStringView>

// A reply's JSON written straight as bytes, for the long lists: building a QJsonObject per
// row and serializing the document took most of the menu's time with 200 matches. It writes
// what QJsonDocument would, texts as UTF-8, keys in the order given.
class JsonWriter final
{
public:
    void openObject();
    void closeObject();
    // `"name":[` inside an object.
    void openArray(QLatin1String name);
    void closeArray();
    // `"key":"value"`.
    void text(QLatin1String key, QStringView value);
    // `"key":` followed by JSON that is already written.
    void json(QLatin1String key, const QByteArray &value);
    QByteArray bytes() const { return _out; }

private:
    // Room for `most` more bytes, to be written and then cut to what was written with done().
    char *room(qsizetype most);
    void done(const char *end);
    // The separator and `"name":`, written at `out`; returns where they end.
    char *key(char *out, QLatin1String name);

    QByteArray _out;
    bool _first = true;
};
