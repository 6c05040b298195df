/*
 * Fills one word list per category key, by the same loop for a folder on disk and for the
 * resources compiled in.
 */
#include "words/WordLists.h"

#include "game/core/CategoryTable.h"

#include <QFile>

WordLists WordLists::builtIn()
{
    return fromFolder(QStringLiteral(":/words"));
}

WordLists WordLists::fromFolder(const QString &folder)
{
    WordLists lists;
    for (const CategoryTable::Category &row : CategoryTable::rows()) {
        const QString key = QString::fromLatin1(row.key);
        QFile file(folder + QLatin1Char('/') + key + QStringLiteral(".txt"));
        QStringList words;
        if (file.open(QIODevice::ReadOnly)) {
            for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
                // Trimming also removes the carriage return of Windows line ends.
                const QString word = line.trimmed();
                if (!word.isEmpty())
                    words.append(word);
            }
        }
        // A file that cannot be opened still gets its key, with an empty list.
        lists._lists.insert(key, words);
    }
    return lists;
}
