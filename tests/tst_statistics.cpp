/*
 * Drives the statistics screen through a StatsRig, which holds the fake server, the rating fake
 * and the running app. A test sets the server's reply first, shows the screen, waits for the reply
 * and then compares clips, texts, positions or pictures with what it expects. An accepted reply
 * fills a column of headers, value tiles and tappable entries below the back button; a refused one
 * leaves the button alone. Animations advance through settle() and settleAll(), so positions are
 * checked only after the time needed has been let pass. The remaining tests leave the screen while
 * loading, after an error or before a late reply.
 */
#include "StatsRig.h"

#include "game/menu.h"
#include "kit/ListScroller.h"

#include <QPointer>

using namespace Qt::StringLiterals;

// The statistics screen: the significant event of every build, the column of the player's
// totals with its entries, the replies it refuses, and the way back in every state.
class TestStatistics final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void menuButtonOpensTheStatistics();
    void everyBuildReportsOneSignificantEvent();
    void aFailingRatingPromptChangesNothing();

    void columnHoldsItsThirteenElementsInOrder();
    void elementsStandUnderOneAnother();
    void valuesSentAsNumbersShowTheirDecimalText();
    void valuesUseTheSmallFitAndLabelsTheStandard_data();
    void valuesUseTheSmallFitAndLabelsTheStandard();
    void tilesSlideInAndTheRestStandsAtOnce();
    void repliesThatAreNotAcceptedShowTheBackButtonAlone_data();
    void repliesThatAreNotAcceptedShowTheBackButtonAlone();

    void entriesOpenTheirScreensWhileSliding_data();
    void entriesOpenTheirScreensWhileSliding();
    void backLeadsToTheMenuInEveryState_data();
    void backLeadsToTheMenuInEveryState();
    void closedConnectionErrorLeavesTheBackButtonAndSendsNothing();
    void lateReplyAfterLeavingShowsNothing_data();
    void lateReplyAfterLeavingShowsNothing();

    void screenshotOfTheColumn();

private:
    // A new rig for each test, so click counts, request counts and significant events start
    // afresh.
    std::unique_ptr<StatsRig> _rig;
};

namespace {
const QString script = u"getStatistic.php"_s;
const QString stats = u"getStats"_s;

// The values are sent as text here; valuesSentAsNumbersShowTheirDecimalText() covers JSON numbers
// and null.
QJsonObject totals()
{
    return {{u"spiele"_s, u"148"_s}, {u"score"_s, u"3412"_s}, {u"won"_s, u"81"_s}, {u"lost"_s, u"52"_s}, {u"draw"_s, u"15"_s},
        {u"langrank"_s, u"27"_s}};
}

QByteArray acceptedStats(const QJsonObject &values = totals())
{
    // Acceptance needs all of these together: success as the text "true", the matching request
    // name and "ja". The refusal rows below change one of them at a time and keep the same values.
    return StatsRig::status(stats, u"true"_s, stats, u"ja"_s, values);
}

// Runs parallel to columnTexts: entry i of both describes the same element. On the screen the back
// button comes first, so that element is content number i + 1. The order is that of the column and
// not of the clip numbers: statistic10 stands before statistic9.
const QStringList columnClips = {u"roundNumer"_s, u"statistic1"_s, u"statistic2"_s, u"statistic3"_s, u"statistic4"_s, u"statistic5"_s,
    u"statistic6"_s, u"roundNumer"_s, u"statistic7"_s, u"statistic8"_s, u"statistic10"_s, u"roundNumer"_s, u"statistic9"_s};
// Two texts make a value tile, label first and value second; a single text is a header or an
// entry.
const QList<QStringList> columnTexts = {{u"Tus datos"_s}, {u"Partidas:"_s, u"148"_s}, {u"Puntos:"_s, u"3412"_s}, {u"Ganadas:"_s, u"81"_s},
    {u"Perdidas:"_s, u"52"_s}, {u"Empatadas:"_s, u"15"_s}, {u"Rango:"_s, u"27"_s}, {u"Total de puntucación"_s}, {u"Puntuación"_s},
    {u"Puntuación amig@s"_s}, {u"Puntuación partidas"_s}, {u"Detalles"_s}, {u"Comparación"_s}};
}

void TestStatistics::init()
{
    _rig = std::make_unique<StatsRig>();
    // Tall enough for the whole column, so every entry can be tapped without scrolling.
    QVERIFY(_rig->open([](Settings &settings) { settings.windowSize = QSize(540, 1140); }));
}

void TestStatistics::cleanup()
{
    _rig.reset();
}

void TestStatistics::menuButtonOpensTheStatistics()
{
    // The reply has to be in place before the tap, because opening the screen sends the request by
    // itself.
    _rig->server.reply(script, acceptedStats());
    _rig->settleAll();
    QVERIFY(_rig->tap(u"statistikBtn"_s));
    QVERIFY(_rig->onScreen<StatisticClass>());
    QCOMPARE(_rig->clicks(), 1);
    QVERIFY(_rig->server.waitForRequest(script));
    // The player's name is the only field the request may carry.
    QCOMPARE(_rig->server.lastRequest(script).fieldNames(), QStringList{u"username"_s});
    QCOMPARE(_rig->server.lastRequest(script).field(u"username"_s), StatsRig::own());
}

void TestStatistics::everyBuildReportsOneSignificantEvent()
{
    _rig->server.reply(script, acceptedStats());
    _rig->server.reply(u"getHighscore.php"_s, StatsRig::status(u"getEHighsc"_s, u"true"_s, u"getEHighsc"_s, u"nein"_s));
    QCOMPARE(_rig->rating().significantEvents(), 0);
    _rig->show<StatisticClass>();
    // Already counted before the reply is waited for: the event belongs to building the screen and
    // not to showing the totals. The check after settling shows that the reply adds none.
    QCOMPARE(_rig->rating().significantEvents(), 1);
    QVERIFY(_rig->waitForReply(script));
    _rig->settleAll();
    QCOMPARE(_rig->rating().significantEvents(), 1);

    // Back from a highscore list: a new screen, a new request and one more event.
    QVERIFY(_rig->tapText(u"Puntuación"_s));
    QVERIFY(_rig->onScreen<EwigeHighscore>());
    QVERIFY(_rig->waitForReply(u"getHighscore.php"_s));
    _rig->pressBack();
    QVERIFY(_rig->onScreen<StatisticClass>());
    QCOMPARE(_rig->rating().significantEvents(), 2);
    // Waits for the second reply of this script; the first one belongs to the screen that was
    // left.
    QVERIFY(_rig->waitForReply(script, 2));
    QCOMPARE(_rig->server.requestCount(script), 2);
}

void TestStatistics::aFailingRatingPromptChangesNothing()
{
    _rig->rating().failOn(u"userDidSignificantEvent"_s);
    _rig->server.reply(script, acceptedStats());
    _rig->show<StatisticClass>();
    // The fake counts the call although it fails, so this shows that the prompt was asked and the
    // failure came after.
    QCOMPARE(_rig->rating().significantEvents(), 1);
    QVERIFY(_rig->waitForReply(script));
    _rig->settleAll();
    QCOMPARE(_rig->contentClips().size(), 1 + columnClips.size());
    QVERIFY(_rig->tapText(u"Comparación"_s));
    QVERIFY(_rig->onScreen<VergleichClass>());
}

void TestStatistics::columnHoldsItsThirteenElementsInOrder()
{
    QVERIFY(_rig->showAnswered<StatisticClass>(script, acceptedStats()));
    const QList<ClipBitmap *> shown = _rig->content();
    QCOMPARE(_rig->contentClips(), QStringList{u"backToMenuMC"_s} + columnClips);
    for (qsizetype i = 0; i < columnTexts.size(); ++i) {
        ClipBitmap *element = shown.at(i + 1);
        QCOMPARE(element->texts(), columnTexts.at(i));
        // Only the four entries pass both conditions. A header such as "Tus datos" has one text
        // but the wrong clip name, and a tile such as "Partidas:" has the right name but two
        // texts.
        const bool entry = element->clipName().startsWith(u"statistic"_s) && element->texts().size() == 1;
        QCOMPARE(element->isTappable(), entry);
    }
    QVERIFY(_rig->current()->controls().scroller());
}

void TestStatistics::elementsStandUnderOneAnother()
{
    QVERIFY(_rig->showAnswered<StatisticClass>(script, acceptedStats()));
    const QList<ClipBitmap *> shown = _rig->content();
    const qreal s = _rig->s();
    QCOMPARE(shown.first()->y(), 15 * s);
    // The lower edge of the element before; each step of the loop checks the next element against
    // it and then moves it down.
    qreal bottom = shown.first()->y() + shown.first()->height();
    for (qsizetype i = 1; i < shown.size(); ++i) {
        const ClipBitmap *element = shown.at(i);
        // The divisor sets the width an element is scaled to; headers have their own, tiles and
        // entries share the other.
        const qreal divisor = element->clipName() == u"roundNumer"_s ? 600 : 420;
        QCOMPARE(element->width(), _rig->scaledWidth(element->clipName(), divisor));
        // The gap is 20 units below the back button and 15 between the others, times the scale s.
        // With s = 1 and a button 40 high, the button ends at 55 and the first header starts at
        // 75.
        QCOMPARE(element->y(), bottom + (i == 1 ? 20 : 15) * s);
        QCOMPARE(element->x(), _rig->W() / 2.0 - element->width() / 2.0);
        bottom = element->y() + element->height();
    }
}

void TestStatistics::valuesSentAsNumbersShowTheirDecimalText()
{
    // Covers the awkward cases: zero as a number and as text must both show "0", a large number
    // must appear without grouping or exponent, and null must give an empty text.
    const QJsonObject values = {{u"spiele"_s, 148}, {u"score"_s, 0}, {u"won"_s, u"81"_s}, {u"lost"_s, 1234567}, {u"draw"_s, u"0"_s},
        {u"langrank"_s, QJsonValue::Null}};
    QVERIFY(_rig->showAnswered<StatisticClass>(script, acceptedStats(values)));
    const QList<ClipBitmap *> shown = _rig->content();
    const QStringList expected = {u"148"_s, u"0"_s, u"81"_s, u"1234567"_s, u"0"_s, QString()};
    // Content 0 is the back button and 1 the first header, so the six tiles start at 2. In each
    // tile the value is the last text.
    for (int k = 0; k < 6; ++k)
        QCOMPARE(shown.at(2 + k)->texts().last(), expected.at(k));
    // A null value empties the text of its tile but does not remove the tile.
    QCOMPARE(_rig->contentClips().size(), 1 + columnClips.size());
}

void TestStatistics::valuesUseTheSmallFitAndLabelsTheStandard_data()
{
    QTest::addColumn<QString>("value");
    // Where the width decides, both fittings end on the same size; where the height does, they differ.
    QTest::addColumn<bool>("heightDecides");
    QTest::newRow("zero") << u"0"_s << true;
    // Twenty digits are so wide that the width sets the font size, and both fittings give the same
    // picture.
    QTest::newRow("many digits") << u"98765432101234567890"_s << false;
    QTest::newRow("a rank") << u"27"_s << true;
}

void TestStatistics::valuesUseTheSmallFitAndLabelsTheStandard()
{
    QFETCH(QString, value);
    QFETCH(bool, heightDecides);
    QJsonObject values = totals();
    values.insert(u"score"_s, value);
    QVERIFY(_rig->showAnswered<StatisticClass>(script, acceptedStats(values)));
    using Start = FittedText::Start;

    // The "Puntos:" tile, the "Puntuación amig@s" entry and a header, against pictures fitted each way.
    ClipBitmap *tile = _rig->driver->findByText(u"Puntos:"_s);
    QVERIFY(tile);
    QCOMPARE(tile->texts(), (QStringList{u"Puntos:"_s, value}));
    // Draws the "Puntos:" tile with a chosen fitting for the label and for the value, so the real
    // tile can be compared with each combination.
    const auto tileFitted = [&](Start label, Start shown) {
        return _rig->fittedPicture(u"statistic2"_s, 420, {{u"stat2Txt"_s, u"Puntos:"_s, Qt::black, label}, {u"statistic2Txt"_s, value, Qt::white, shown}});
    };
    const QImage right = tileFitted(Start::Standard, Start::Small);
    // Guards the test itself: for "0" and "27" the fitting of the value must change the picture,
    // for the twenty digits it must not.
    QCOMPARE(right != tileFitted(Start::Standard, Start::Standard), heightDecides);
    // The label's fitting must be visible in every row, or the comparison below could not tell a
    // wrong label.
    QVERIFY(right != tileFitted(Start::Small, Start::Small));
    QCOMPARE(StatsRig::picture(tile), right);

    const QList<std::tuple<QString, QString, QString, qreal, QColor, Start>> single = {
        {u"statistic8"_s, u"stat8Txt"_s, u"Puntuación amig@s"_s, 420, Qt::black, Start::Small},
        {u"roundNumer"_s, u"roundTxt"_s, u"Tus datos"_s, 600, Qt::white, Start::Standard}};
    for (const auto &[clip, field, text, divisor, color, start] : single) {
        ClipBitmap *shown = _rig->driver->findByText(text);
        QVERIFY(shown);
        const Start other = start == Start::Small ? Start::Standard : Start::Small;
        const QImage expected = _rig->fittedPicture(clip, divisor, {{field, text, color, start}});
        // Makes sure the other fitting looks different for this text; otherwise the last
        // comparison would pass with either one.
        QVERIFY(expected != _rig->fittedPicture(clip, divisor, {{field, text, color, other}}));
        QCOMPARE(StatsRig::picture(shown), expected);
    }
}

void TestStatistics::tilesSlideInAndTheRestStandsAtOnce()
{
    _rig->server.reply(script, acceptedStats());
    _rig->show<StatisticClass>();
    QVERIFY(_rig->waitForReply(script));
    const QList<ClipBitmap *> shown = _rig->content();
    // One time per element of the column, without the back button. Zero marks the elements that do
    // not slide: the three headers and the "Comparación" entry.
    const QList<int> slideMs = {0, 300, 500, 700, 900, 1000, 1000, 0, 1100, 1100, 1100, 0, 0};
    const auto centred = [this](const ClipBitmap *element) { return _rig->W() / 2.0 - element->width() / 2.0; };
    for (qsizetype i = 0; i < slideMs.size(); ++i) {
        const ClipBitmap *element = shown.at(i + 1);
        if (slideMs.at(i) == 0)
            QCOMPARE(element->x(), centred(element));
        else
            QCOMPARE(element->x(), qreal(_rig->W()));
    }
    // Each slide ends at its own time: just before it the tile is still on its way.
    int elapsed = 0;
    for (qsizetype i = 0; i < slideMs.size(); ++i) {
        // Skips elements that do not slide and those whose end has already been passed. After the
        // first 1000 ms tile the clock stands at 1020, so the second one is passed over, as are
        // the later two of the three with 1100.
        if (slideMs.at(i) == 0 || slideMs.at(i) <= elapsed)
            continue;
        // Moves the clock to 20 ms before the end, and the 40 ms below take it to 20 ms after. For
        // 300 that is 280 and then 320; for 500 the next step is 500 - 20 - 320 = 160, which leads
        // to 480 and then 520.
        _rig->settle(slideMs.at(i) - 20 - elapsed);
        elapsed = slideMs.at(i) - 20;
        QVERIFY2(!qFuzzyCompare(shown.at(i + 1)->x(), centred(shown.at(i + 1))), qPrintable(shown.at(i + 1)->clipName()));
        _rig->settle(40);
        elapsed += 40;
        QCOMPARE(shown.at(i + 1)->x(), centred(shown.at(i + 1)));
    }
}

void TestStatistics::repliesThatAreNotAcceptedShowTheBackButtonAlone_data()
{
    QTest::addColumn<QByteArray>("body");
    // Whether a scroller is expected although the column stays empty: yes when the getStats array
    // holds an answer that is refused, no when the array is missing, empty or not readable.
    QTest::addColumn<bool>("scroller");
    QTest::newRow("nein") << StatsRig::status(stats, u"true"_s, stats, u"nein"_s, totals()) << true;
    QTest::newRow("another request") << StatsRig::status(stats, u"true"_s, u"getStat"_s, u"ja"_s, totals()) << true;
    // Only the text "true" counts as success; the JSON value true is refused.
    QTest::newRow("success as JSON true") << StatsRig::status(stats, true, stats, u"ja"_s, totals()) << true;
    QTest::newRow("success false") << StatsRig::status(stats, u"false"_s, stats, u"ja"_s, totals()) << true;
    QTest::newRow("not JSON") << QByteArray("<html>Fatal error</html>") << false;
    // The array has another name here, so its success value is not looked at as an answer to this
    // request.
    QTest::newRow("no array") << QByteArray(R"({"getStatistic":[{"success":"true"}]})") << false;
    QTest::newRow("empty array") << QByteArray(R"({"getStats":[]})") << false;
}

void TestStatistics::repliesThatAreNotAcceptedShowTheBackButtonAlone()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, scroller);
    QVERIFY(_rig->showAnswered<StatisticClass>(script, body));
    QCOMPARE(_rig->contentClips(), QStringList{u"backToMenuMC"_s});
    // A refused reply opens no panel, unlike a failed connection.
    QCOMPARE(_rig->panels(), 0);
    QCOMPARE(bool(_rig->current()->controls().scroller()), scroller);
    QVERIFY(_rig->tap(u"backToMenuMC"_s));
    QVERIFY(_rig->onScreen<menu>());
}

void TestStatistics::entriesOpenTheirScreensWhileSliding_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("script");
    QTest::newRow("Puntuación") << u"Puntuación"_s << u"getHighscore.php"_s;
    QTest::newRow("Puntuación amig@s") << u"Puntuación amig@s"_s << u"getFriendHighscore.php"_s;
    QTest::newRow("Puntuación partidas") << u"Puntuación partidas"_s << u"getHighscoreSpiele.php"_s;
    QTest::newRow("Comparación") << u"Comparación"_s << u"getFriendDetails.php"_s;
}

void TestStatistics::entriesOpenTheirScreensWhileSliding()
{
    QFETCH(QString, entry);
    QFETCH(QString, script);
    // The fetched column hides the file's own constant of the same name, so ::script stands for
    // the statistics request and script for the one the entry sends.
    _rig->server.reply(::script, acceptedStats());
    _rig->show<StatisticClass>();
    QVERIFY(_rig->waitForReply(::script));
    // Well before the entries reach their places.
    _rig->settle(400);
    // At 400 of 1100 ms three of the entries are still moving and must take the tap on their way;
    // "Comparación" does not slide and already stands.
    QVERIFY(_rig->tapText(entry));
    QCOMPARE(_rig->clicks(), 1);
    QVERIFY(_rig->server.waitForRequest(script));
    const Screen *opened = _rig->current();
    const QHash<QString, bool> kinds = {{u"getHighscore.php"_s, qobject_cast<const EwigeHighscore *>(opened) != nullptr},
        {u"getFriendHighscore.php"_s, qobject_cast<const FreundeHighscore *>(opened) != nullptr},
        {u"getHighscoreSpiele.php"_s, qobject_cast<const SpieleHighscore *>(opened) != nullptr},
        {u"getFriendDetails.php"_s, qobject_cast<const VergleichClass *>(opened) != nullptr}};
    QVERIFY(kinds.value(script));
    // A cast to a base class succeeds as well, so exactly one match shows that the four screens
    // are told apart by type.
    QCOMPARE(std::count(kinds.cbegin(), kinds.cend(), true), 1);
}

void TestStatistics::backLeadsToTheMenuInEveryState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("byKey");
    // A refusal without values, which leads to the state with the back button alone.
    const QByteArray nein = StatsRig::status(stats, u"true"_s, stats, u"nein"_s);
    QTest::newRow("loading, key") << u"loading"_s << QByteArray() << true;
    QTest::newRow("connection error, key") << u"error"_s << QByteArray() << true;
    QTest::newRow("after the error, button") << u"error closed"_s << QByteArray() << false;
    QTest::newRow("statistics, key") << u"shown"_s << acceptedStats() << true;
    QTest::newRow("statistics, button") << u"shown"_s << acceptedStats() << false;
    QTest::newRow("empty, key") << u"shown"_s << nein << true;
    QTest::newRow("empty, button") << u"shown"_s << nein << false;
    QTest::newRow("not JSON, button") << u"shown"_s << QByteArray("<html></html>") << false;
}

void TestStatistics::backLeadsToTheMenuInEveryState()
{
    QFETCH(QString, state);
    QFETCH(QByteArray, body);
    QFETCH(bool, byKey);
    // The state name tells the rig how far to go before it returns, and the function passed along
    // opens the screen. The body is empty in the rows that do not get as far as a shown reply.
    QVERIFY(_rig->showInState(script, state, body, [this] { _rig->show<StatisticClass>(); }));
    // One panel stands in front while loading and while the error is open; in the other states
    // there is none.
    QCOMPARE(_rig->panels(), state == u"loading"_s || state == u"error"_s ? 1 : 0);
    // Reaching a state may already have made clicks, so only the difference is checked. The key
    // must click once just like the button.
    const int clicksBefore = _rig->clicks();
    QVERIFY(_rig->goBack(byKey));
    QVERIFY(_rig->onScreen<menu>());
    QCOMPARE(_rig->clicks(), clicksBefore + 1);
}

void TestStatistics::closedConnectionErrorLeavesTheBackButtonAndSendsNothing()
{
    _rig->server.reply(script, Answer::drop());
    _rig->show<StatisticClass>();
    QVERIFY(_rig->waitForReply(script));
    _rig->settleAll();
    QVERIFY(_rig->driver->shows(u"SendenError"_s));
    // Closes the error panel, not the statistics screen, which stays with its back button.
    QVERIFY(_rig->tap(u"exitBtn"_s));
    _rig->settleAll();
    QCOMPARE(_rig->panels(), 0);
    QCOMPARE(_rig->contentClips(), QStringList{u"backToMenuMC"_s});
    const int sent = _rig->server.requestCount(script);
    QTest::qWait(50);
    // Closing the error must not repeat the request; the short wait gives a repeated one time to
    // arrive.
    QCOMPARE(_rig->server.requestCount(script), sent);
    QVERIFY(_rig->tap(u"backToMenuMC"_s));
    QVERIFY(_rig->onScreen<menu>());
}

void TestStatistics::lateReplyAfterLeavingShowsNothing_data()
{
    // Both answers are held back, so the screen can be left between the request and the reply.
    QTest::addColumn<Answer>("answer");
    QTest::newRow("accepted") << Answer::json(acceptedStats(), 300);
    QTest::newRow("transport failure") << Answer::drop(300);
}

void TestStatistics::lateReplyAfterLeavingShowsNothing()
{
    QFETCH(Answer, answer);
    _rig->server.reply(script, answer);
    _rig->show<StatisticClass>();
    // The request has to be out before the screen is left, or there would be no late reply to
    // test.
    QVERIFY(_rig->server.waitForRequest(script));
    _rig->pressBack();
    // The pointer turns null if the menu is destroyed, so a menu that was rebuilt by the late
    // reply would fail the comparison below.
    QPointer<menu> shown = _rig->currentAs<menu>();
    QVERIFY(shown);
    QVERIFY(_rig->waitForReply(script));
    _rig->settleAll();
    QCOMPARE(_rig->current(), shown.data());
    QCOMPARE(_rig->panels(), 0);
    // Neither a tile nor an entry may appear after an accepted reply, no error after a dropped
    // one, and the loading panel must be gone.
    for (const QString &clip : {u"statistic1"_s, u"statistic9"_s, u"SendenError"_s, u"LoadingReq"_s})
        QVERIFY2(!_rig->driver->shows(clip), qPrintable(clip));
}

void TestStatistics::screenshotOfTheColumn()
{
    QVERIFY(_rig->showAnswered<StatisticClass>(script, acceptedStats()));
    // Checks only that a screenshot was produced; its look is not compared with anything.
    QVERIFY(!_rig->screenshot(u"statistics"_s).isEmpty());
}

QTEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
