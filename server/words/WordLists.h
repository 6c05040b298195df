#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The words of every category, one list per category key, shipped as text files beside this
// one (one word a line) and compiled into the server.
class WordLists final
{
public:
    // Reads the lists built into the server.
    static WordLists builtIn();
    // Reads `<folder>/<key>.txt` for every category key.
    static WordLists fromFolder(const QString &folder);

    QStringList words(const QString &key) const { return _lists.value(key); }
    QStringList keys() const { return _lists.keys(); }

private:
    QHash<QString, QStringList> _lists;
};
