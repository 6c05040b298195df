#pragma once

#include <QList>
#include <QString>

// The game's 22 word categories: number, key of records and replies, name sent to the server,
// Spanish name shown and picture clip.
namespace CategoryTable {

struct Category
{
    int number;
    const char *key;
    const char *nameSent;
    const char *shownName;
    const char *clip;
};

const QList<Category> &rows();

// 1. The numbers the random draw may offer: all 22 for "zwei", the first 15 otherwise.
QList<int> numbersOffered(const QString &version);
// 2. The shown name of a number; empty for a number not in the table.
QString shownName(int number);
// 3. The name sent for a number.
QString nameSent(int number);
// 4. The clip of a number on the round screen: 0 gives the cities' clip, and under "eins" the
//    categories 16 to 22 show the food clip.
QString roundClip(int number, const QString &version);
// 5. The number of a key, 0 for a key not in the table.
int numberOfKey(const QString &key);
// 6. The clip of a key on the boards, `nnvKat` for a key not in the table.
QString boardClip(const QString &key);
// 7. The shown name of a key on the boards, "" for a key not in the table.
QString boardName(const QString &key);

}
