/*
 * Answers category lookups from one fixed table, by number or by key. Both find helpers return a
 * pointer to a row or null, and each public lookup turns null into its own fallback. The version
 * text matters only to numbersOffered and roundClip.
 */
#include "game/core/CategoryTable.h"

namespace CategoryTable {
namespace {
// Takes the row by position, so row n must hold number n: a new category belongs at the end, with
// the next number. 0 and 23 give null.
const Category *find(int number)
{
    const QList<Category> &table = rows();
    return number >= 1 && number <= table.size() ? &table.at(number - 1) : nullptr;
}

// The comparison is exact, including case.
const Category *find(const QString &key)
{
    for (const Category &row : rows()) {
        if (key == QLatin1String(row.key))
            return &row;
    }
    return nullptr;
}

constexpr int shortTable = 15;
}

// Built on first use and never changed, which keeps the row pointers from find valid. Shown names
// contain accents and are read as UTF-8.
const QList<Category> &rows()
{
    static const QList<Category> table = {
        {1, "dstaedte", "D. Staedte", "C. españolas", "deutschestaedteKat"},
        {2, "staedte", "Staedte", "Ciudades", "deutschestaedteKat"},
        {3, "laender", "Laender", "Países", "laenderKat"},
        {4, "pflanzen", "Pflanzen", "Plantas", "pflanzenKat"},
        {5, "tiere", "Tiere", "Animales", "tiereKat"},
        {6, "promis", "Promis", "Celebridades", "promisKat"},
        {7, "fussball", "Fussball", "Fútbol", "fussballKat"},
        {8, "sport", "Sport", "Deportes", "sportKat"},
        {9, "religion", "Religion", "Religión", "religionKat"},
        {10, "computer", "Computer", "Ordenadores", "computerKat"},
        {11, "geschichte", "Geschichte", "Historia", "geschichteKat"},
        {12, "film", "Filme", "Películas", "filmKat"},
        {13, "naturw", "Naturw.", "Ciencias Nat.", "naturwissenschaftenKat"},
        {14, "nahrung", "Nahrung", "Alimentacion", "nahrungKat"},
        {15, "comics", "Comics", "Comics", "comicsKat"},
        {16, "marken", "Marken", "Marcas", "markenKat"},
        {17, "koerper", "Koerper", "Cuerpo", "koerperKat"},
        {18, "musiker", "Musiker", "Músicos", "musikerKat"},
        {19, "berufe", "Berufe", "Profesiones", "berufeKat"},
        {20, "namen", "Namen", "Nombres", "namenKat"},
        {21, "mode", "Mode", "Moda", "modeKat"},
        {22, "suessigkeiten", "Suessigkeiten", "Chucherias", "suessigkeitenKat"},
    };
    return table;
}

QList<int> numbersOffered(const QString &version)
{
    // Any version other than "zwei", an empty one included, gets the short list.
    const int count = version == QLatin1String("zwei") ? int(rows().size()) : shortTable;
    QList<int> numbers;
    for (int number = 1; number <= count; ++number)
        numbers.append(number);
    return numbers;
}

QString shownName(int number)
{
    const Category *row = find(number);
    return row ? QString::fromUtf8(row->shownName) : QString();
}

QString nameSent(int number)
{
    const Category *row = find(number);
    return row ? QString::fromUtf8(row->nameSent) : QString();
}

QString roundClip(int number, const QString &version)
{
    // Checked before the lookup, since 16 to 22 would otherwise find their own rows: 18 gives
    // `nahrungKat` under "eins" but `musikerKat` under "zwei".
    if (number > shortTable && version == QLatin1String("eins"))
        return QStringLiteral("nahrungKat");
    const Category *row = find(number);
    return row ? QString::fromLatin1(row->clip) : QStringLiteral("deutschestaedteKat");
}

// The 0 for an unknown key lies outside the table's numbers, so it can be passed on: shownName
// then gives an empty text and roundClip its fallback clip.
int numberOfKey(const QString &key)
{
    const Category *row = find(key);
    return row ? row->number : 0;
}

// The fallback differs from roundClip's, so on the boards an unknown key does not look like a city
// category.
QString boardClip(const QString &key)
{
    const Category *row = find(key);
    return row ? QString::fromLatin1(row->clip) : QStringLiteral("nnvKat");
}

QString boardName(const QString &key)
{
    const Category *row = find(key);
    return row ? QString::fromUtf8(row->shownName) : QString();
}

}
