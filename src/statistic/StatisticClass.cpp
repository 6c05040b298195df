/*
 * Fetches the player's statistics and shows them as a column of headers, value tiles and tappable
 * entries. buildList sends the request, and the reply handler passes the stats object to
 * addColumn, which describes the column as a table of Element values and then lays them in one
 * loop. Taps on the entries lead to the highscore lists and the comparison. To change what the
 * screen shows, change the table; the loop treats all elements alike and looks only at which
 * fields are filled.
 */
#include "statistic/StatisticClass.h"

#include "kit/ClipBitmap.h"
#include "kit/EntryColumn.h"
#include "kit/Layer.h"
#include "kit/Screens.h"
#include "kit/ServerReply.h"
#include "platform/Platform.h"

#include <QJsonObject>

namespace {

const QString statsArray = QStringLiteral("getStats");
// The column starts this far under the BackButton; its tiles and entries stand at W / divisor.
constexpr qreal statsColumnGap = 20;
constexpr qreal tileDivisor = 420;
// The value tiles slide in one after the other, the last two together, then the highscore entries.
constexpr qreal gamesSlideSeconds = 0.3;
constexpr qreal pointsSlideSeconds = 0.5;
constexpr qreal wonSlideSeconds = 0.7;
constexpr qreal lostSlideSeconds = 0.9;
constexpr qreal drawAndRankSlideSeconds = 1;
// The three highscore entries share this time and so slide in together, a little after the last
// tiles. The comparison entry uses 0 instead.
constexpr qreal highscoreSlideSeconds = 1.1;

// One element of the column, top to bottom: a header, a value tile or an entry.
struct Element
{
    // The builders below fill these members by position, so inserting or moving one means changing
    // the braces in header, value and entry as well.
    QString clip;
    qreal divisor = tileDivisor;
    QString labelField;
    QString label;
    QColor labelColor;
    FittedText::Start labelStart = FittedText::Start::Standard;
    // The value tiles: the field of the value and the reply key it shows.
    QString valueField;
    // Read only when valueField is set; headers and entries leave both empty.
    QString valueKey;
    // 0: placed at once.
    qreal slideSeconds = 0;
    // Null for headers and value tiles, for which addColumn passes on an empty function.
    void (StatisticClass::*onTap)() = nullptr;
};

// Headers have their own divisor and a slide time of 0, so they stand in place while the tiles are
// still moving.
Element header(const QString &text)
{
    return {QStringLiteral("roundNumer"), Layout::headerDivisor, QStringLiteral("roundTxt"), text, Qt::white, FittedText::Start::Standard, {}, {}, 0, nullptr};
}

// The label and the value go into two separate text fields of the same clip. Only the reply key is
// kept here; the number itself is looked up in addColumn.
Element value(const QString &clip, const QString &labelField, const QString &label, const QString &valueField, const QString &key, qreal slideSeconds)
{
    return {clip, tileDivisor, labelField, label, Qt::black, FittedText::Start::Standard, valueField, key, slideSeconds, nullptr};
}

// Takes a pointer to a method, not a bound function, so the table holds no reference to the
// screen; addColumn binds it when the entry is laid.
Element entry(const QString &clip, const QString &field, const QString &label, qreal slideSeconds, void (StatisticClass::*onTap)())
{
    return {clip, tileDivisor, field, label, Qt::black, FittedText::Start::Small, {}, {}, slideSeconds, onTap};
}

}

StatisticClass::StatisticClass(QGraphicsItem *parent)
    : ListScreen(parent)
{
}

void StatisticClass::buildList()
{
    // Every build counts once for the rating prompt; a prompt that cannot count changes nothing.
    platform().rating().userDidSignificantEvent();
    // The column has to wait for the reply because its values come with it.
    requestList(QStringLiteral("getStatistic.php"), {{QStringLiteral("username"), ownUserName()}},
        [this](const ServerReply &reply) { onLoaderComplete(reply); }, Scroller::ByScreen);
}

void StatisticClass::onLoaderComplete(const ServerReply &reply)
{
    // A body that cannot be read leaves the BackButton alone, without a scroller.
    if (!reply.hasFirst(statsArray))
        return;
    // Without "ja" or with a refused reply the column is left out, yet the scroller is still laid.
    if (reply.accepted(statsArray) && reply.firstIs(statsArray, QStringLiteral("vorhanden"), QStringLiteral("ja")))
        addColumn(reply.first(statsArray));
    layScroller();
}

void StatisticClass::addColumn(const QJsonObject &stats)
{
    // The order here is the order on the screen. The numbers in the clip names do not follow it:
    // statistic10 stands before statistic9.
    const QList<Element> column = {
        header(QStringLiteral("Tus datos")),
        value(QStringLiteral("statistic1"), QStringLiteral("stat1Txt"), QStringLiteral("Partidas:"), QStringLiteral("statistic1Txt"), QStringLiteral("spiele"), gamesSlideSeconds),
        value(QStringLiteral("statistic2"), QStringLiteral("stat2Txt"), QStringLiteral("Puntos:"), QStringLiteral("statistic2Txt"), QStringLiteral("score"), pointsSlideSeconds),
        value(QStringLiteral("statistic3"), QStringLiteral("stat3Txt"), QStringLiteral("Ganadas:"), QStringLiteral("statistic3Txt"), QStringLiteral("won"), wonSlideSeconds),
        value(QStringLiteral("statistic4"), QStringLiteral("stat4Txt"), QStringLiteral("Perdidas:"), QStringLiteral("statistic4Txt"), QStringLiteral("lost"), lostSlideSeconds),
        value(QStringLiteral("statistic5"), QStringLiteral("stat5Txt"), QStringLiteral("Empatadas:"), QStringLiteral("statistic5Txt"), QStringLiteral("draw"), drawAndRankSlideSeconds),
        value(QStringLiteral("statistic6"), QStringLiteral("stat6Txt"), QStringLiteral("Rango:"), QStringLiteral("statistic6Txt"), QStringLiteral("langrank"), drawAndRankSlideSeconds),
        header(QStringLiteral("Total de puntucación")),
        entry(QStringLiteral("statistic7"), QStringLiteral("stat7Txt"), QStringLiteral("Puntuación"), highscoreSlideSeconds, &StatisticClass::loadEwigeHighScore),
        entry(QStringLiteral("statistic8"), QStringLiteral("stat8Txt"), QStringLiteral("Puntuación amig@s"), highscoreSlideSeconds, &StatisticClass::loadFreundeHighScore),
        entry(QStringLiteral("statistic10"), QStringLiteral("stat10Txt"), QStringLiteral("Puntuación partidas"), highscoreSlideSeconds, &StatisticClass::loadSpieleHighScore),
        header(QStringLiteral("Detalles")),
        entry(QStringLiteral("statistic9"), QStringLiteral("stat9Txt"), QStringLiteral("Comparación"), 0, &StatisticClass::loadVergleich),
    };
    // The column starts below the BackButton, with the gap scaled: y 10, height 60 and s 2 give 10
    // + 60 + 40 = 110.
    EntryColumn entries(*this, backButton()->y() + backButton()->height() + statsColumnGap * metrics().s, allSprite());
    for (const Element &element : column) {
        // Drawn, its texts fitted, when it is first painted.
        Clip tile = clip(element.clip);
        tile.fitTextWhenDrawn(element.labelField, element.label, element.labelColor, element.labelStart);
        // If no count is found under the key, the tile is still laid with its label and an empty
        // value.
        if (!element.valueField.isEmpty())
            tile.fitTextWhenDrawn(element.valueField, ServerReply::count(stats, element.valueKey).value_or(QString()), Qt::white, FittedText::Start::Small);
        std::function<void()> onTap;
        // The method pointer is copied into the function because element belongs to the local
        // table, which is gone by the time of a tap.
        if (element.onTap)
            onTap = [this, handler = element.onTap] { (this->*handler)(); };
        // The entries are added one by one in table order, and a slide time of 0 places an element
        // at once.
        entries.add(tile, element.divisor, element.slideSeconds, std::move(onTap));
    }
}

void StatisticClass::loadEwigeHighScore()
{
    screenSwitch(Screens::ewigeHighscore(), true);
}

void StatisticClass::loadFreundeHighScore()
{
    screenSwitch(Screens::freundeHighscore(), true);
}

void StatisticClass::loadSpieleHighScore()
{
    screenSwitch(Screens::spieleHighscore(), true);
}

void StatisticClass::loadVergleich()
{
    screenSwitch(Screens::vergleichClass(), true);
}

void StatisticClass::backToMenu3()
{
    screenSwitch(Screens::menu(), true);
}
