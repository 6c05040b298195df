/*
 * Shows the three highscore screens against prepared server replies and compares the resulting
 * clips, texts, positions and requests with literal expectations. A test picks its list by a kind
 * number, which selects both the script name and the screen class. The order of calls matters: the
 * reply is registered first, then the screen is shown, then the test waits for the reply and lets
 * animations end before reading the content. Tests that need the time in between, such as the
 * start of a fly-in or a pending request, make these steps themselves. The rig holding server,
 * view and screens is rebuilt around each data row, so request and click counts start afresh.
 */
#include "StatsRig.h"

#include "kit/ListScroller.h"

#include <QPointer>

using namespace Qt::StringLiterals;

// The three highscore lists: their scripts, the numbered rows in the server's order, the
// friends' invitation when the player stands alone, the replies they refuse and the way back.
class TestHighscores final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void eachListAsksItsScript_data();
    void eachListAsksItsScript();
    void rowsAreNumberedInTheServersOrder_data();
    void rowsAreNumberedInTheServersOrder();
    void rowsStandByTheRowList();
    void invitationOnlyWhenTheFriendsListHoldsOneEntry_data();
    void invitationOnlyWhenTheFriendsListHoldsOneEntry();
    void invitationSharesTheSmallTitle();
    void repliesThatAreNotAcceptedShowNoRow_data();
    void repliesThatAreNotAcceptedShowNoRow();
    void aLongListScrollsWithTheBackButton();
    void rowsAreDrawnOnceTheyAreShown();

    void backLeadsToANewStatisticsScreenInEveryState_data();
    void backLeadsToANewStatisticsScreenInEveryState();
    void lateReplyAfterLeavingShowsNothing();

    void screenshots();

private:
    // The values 0, 1 and 2 are also positions in the list inside scriptOf(), so a new or moved
    // entry must be changed in both places.
    enum Kind { Ewige, Freunde, Spiele };
    HighscoreList *showList(int kind);
    // The list of that kind with its request answered, every fly-in over.
    HighscoreList *showWith(int kind, const QByteArray &body);
    static QString scriptOf(int kind);
    static QByteArray highscore(const QJsonValue &names, const QJsonValue &scores);

    // Lives from init() to cleanup(); pointers to clips and screens taken from it must not be kept
    // beyond one test run.
    std::unique_ptr<StatsRig> _rig;
};

namespace {
// An accepted reply carries this name in two places, as the first and the third argument of
// StatsRig::status(). The refusal rows alter one of them at a time.
const QString arrayName = u"getEHighsc"_s;
}

// Returns as soon as the screen is shown, without waiting for the reply, so callers can still look
// at the loading phase. Any number other than Ewige or Freunde ends at the matches list.
HighscoreList *TestHighscores::showList(int kind)
{
    switch (kind) {
    case Ewige:
        return _rig->show<EwigeHighscore>();
    case Freunde:
        return _rig->show<FreundeHighscore>();
    default:
        return _rig->show<SpieleHighscore>();
    }
}

// Returns nullptr if the reply doesn't arrive, and callers wrap the call in QVERIFY to stop there.
// QVERIFY itself can't be used in here, because it leaves with a plain return and this method has
// a result.
HighscoreList *TestHighscores::showWith(int kind, const QByteArray &body)
{
    // Registered before the screen is shown, so the answer is already in place when the screen
    // sends its request.
    _rig->server.reply(scriptOf(kind), body);
    HighscoreList *shown = showList(kind);
    if (!_rig->waitForReply(scriptOf(kind)))
        return nullptr;
    _rig->settleAll();
    return shown;
}

QString TestHighscores::scriptOf(int kind)
{
    // Indexed by Kind: scriptOf(Freunde) reads position 1, the friends' script.
    static const QStringList scripts = {u"getHighscore.php"_s, u"getFriendHighscore.php"_s, u"getHighscoreSpiele.php"_s};
    return scripts.at(kind);
}

// Builds a reply the lists accept. The parameters are QJsonValue rather than lists so that a test
// can also send a bare string, numbers or null in either field.
QByteArray TestHighscores::highscore(const QJsonValue &names, const QJsonValue &scores)
{
    return StatsRig::status(arrayName, u"true"_s, arrayName, u"ja"_s, {{u"username"_s, names}, {u"score"_s, scores}});
}

void TestHighscores::init()
{
    _rig = std::make_unique<StatsRig>();
    // When this check fails, Qt Test skips the test body, so the tests can rely on an opened rig.
    QVERIFY(_rig->openWithEmptyStatistics());
}

void TestHighscores::cleanup()
{
    // Runs after a failed test as well, so no screen or pending reply reaches the next data row.
    _rig.reset();
}

void TestHighscores::eachListAsksItsScript_data()
{
    QTest::addColumn<int>("kind");
    // The cast is needed: QTest matches the streamed type against the column's type, and a bare
    // enumerator would arrive as Kind instead of int.
    QTest::newRow("Puntuación") << int(Ewige);
    QTest::newRow("Puntuación amig@s") << int(Freunde);
    QTest::newRow("Puntuación partidas") << int(Spiele);
}

void TestHighscores::eachListAsksItsScript()
{
    QFETCH(int, kind);
    _rig->server.reply(scriptOf(kind), highscore(StatsRig::list({u"pepe"_s}), StatsRig::list({u"10"_s})));
    showList(kind);
    QVERIFY(_rig->waitForReply(scriptOf(kind)));
    QCOMPARE(_rig->server.requests().size(), 2); // the menu's list, then this one
    const RecordedRequest sent = _rig->server.lastRequest(scriptOf(kind));
    // Compares the whole list of names, so an additional field in the request fails as well as a
    // missing one.
    QCOMPARE(sent.fieldNames(), QStringList{u"username"_s});
    QCOMPARE(sent.field(u"username"_s), StatsRig::own());
}

void TestHighscores::rowsAreNumberedInTheServersOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QJsonValue>("names");
    QTest::addColumn<QJsonValue>("scores");
    QTest::addColumn<QList<QStringList>>("rows");
    const QJsonValue none = QJsonArray();
    QTest::newRow("no entry") << int(Ewige) << none << none << QList<QStringList>{};
    QTest::newRow("one entry") << int(Ewige) << QJsonValue(StatsRig::list({u"Ana"_s})) << QJsonValue(StatsRig::list({u"120"_s}))
                               << QList<QStringList>{{u"1. Ana"_s, u"120"_s}};
    // Equal scores don't share a place: 50 and 50 still give 1 and 2, in the order sent.
    QTest::newRow("two entries, equal scores, case kept")
        << int(Freunde) << QJsonValue(StatsRig::list({u"zorro"_s, u"PePe"_s})) << QJsonValue(StatsRig::list({u"50"_s, u"50"_s}))
        << QList<QStringList>{{u"1. zorro"_s, u"50"_s}, {u"2. PePe"_s, u"50"_s}};
    QTest::newRow("matches: a suffix, even on 0")
        << int(Spiele) << QJsonValue(StatsRig::list({u"luz"_s, u"mar"_s})) << QJsonValue(StatsRig::list({u"31"_s, u"0"_s}))
        << QList<QStringList>{{u"1. luz"_s, u"31 Partidas"_s}, {u"2. mar"_s, u"0 Partidas"_s}};
    QTest::newRow("scores as JSON numbers") << int(Ewige) << QJsonValue(StatsRig::list({u"a"_s, u"b"_s})) << QJsonValue(QJsonArray{9876, 0})
                                            << QList<QStringList>{{u"1. a"_s, u"9876"_s}, {u"2. b"_s, u"0"_s}};
    // Three names with one score: the rows follow the names, and the two without a score show an
    // empty field instead of a lone "Partidas". A null QString compares equal to an empty one.
    QTest::newRow("a short score list: no score, no suffix")
        << int(Spiele) << QJsonValue(StatsRig::list({u"uno"_s, u"dos"_s, u"tres"_s})) << QJsonValue(StatsRig::list({u"7"_s}))
        << QList<QStringList>{{u"1. uno"_s, u"7 Partidas"_s}, {u"2. dos"_s, QString()}, {u"3. tres"_s, QString()}};
    // Here the score field is JSON null, unlike the empty array in the first row; the name is
    // still listed.
    QTest::newRow("no score list at all") << int(Ewige) << QJsonValue(StatsRig::list({u"uno"_s})) << QJsonValue()
                                          << QList<QStringList>{{u"1. uno"_s, QString()}};
    QTest::newRow("names not a list") << int(Ewige) << QJsonValue(u"uno"_s) << QJsonValue(StatsRig::list({u"7"_s})) << QList<QStringList>{};
}

void TestHighscores::rowsAreNumberedInTheServersOrder()
{
    QFETCH(int, kind);
    QFETCH(QJsonValue, names);
    QFETCH(QJsonValue, scores);
    QFETCH(QList<QStringList>, rows);
    QVERIFY(showWith(kind, highscore(names, scores)));
    // A local copy, so that clips which aren't rows can be taken off until positions in it match
    // positions in the expected rows.
    QList<ClipBitmap *> shown = _rig->content();
    QCOMPARE(shown.takeFirst()->clipName(), u"backToMenuMC"_s);
    // A friends' list with a single row ends with the invitation button, which would otherwise be
    // counted as a row.
    if (kind == Freunde && rows.size() == 1)
        shown.removeLast();
    QCOMPARE(shown.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QCOMPARE(shown.at(i)->clipName(), u"fbfr"_s);
        QCOMPARE(shown.at(i)->texts(), rows.at(i));
        QVERIFY(!shown.at(i)->isTappable());
    }
    // Checked for the empty list too: an accepted reply brings a scroller even with nothing to
    // scroll.
    QVERIFY(_rig->current()->controls().scroller());
}

void TestHighscores::rowsStandByTheRowList()
{
    QVERIFY(showWith(Ewige, highscore(StatsRig::list({u"a"_s, u"b"_s, u"c"_s}), StatsRig::list({u"3"_s, u"2"_s, u"1"_s}))));
    const QList<ClipBitmap *> shown = _rig->content();
    const ClipBitmap *back = shown.first();
    const qreal s = _rig->s();
    const int height = _rig->scaledHeight(u"fbfr"_s, 450);
    for (int i = 0; i < 3; ++i) {
        // Position 0 is the back button, so row i sits at i + 1.
        const ClipBitmap *row = shown.at(i + 1);
        QCOMPARE(row->width(), _rig->scaledWidth(u"fbfr"_s, 450));
        // The gap of 15 scaled units lies below the back button and between rows. With a scale of
        // 1 and a height of 60, the rows start 15, 90 and 165 below the button's lower edge.
        QCOMPARE(row->y(), back->y() + back->height() + 15 * s + i * (height + 15 * s));
        QCOMPARE(row->x(), _rig->W() / 2.0 - row->width() / 2.0);
    }
}

void TestHighscores::invitationOnlyWhenTheFriendsListHoldsOneEntry_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("invitation");
    QTest::newRow("friends, one") << int(Freunde) << QStringList{u"Ana"_s} << true;
    QTest::newRow("friends, none") << int(Freunde) << QStringList{} << false;
    QTest::newRow("friends, two") << int(Freunde) << QStringList{u"Ana"_s, u"Luz"_s} << false;
    // One entry alone isn't enough: this row and the next send the same single name to the other
    // lists and expect no button.
    QTest::newRow("all-time, one") << int(Ewige) << QStringList{u"Ana"_s} << false;
    QTest::newRow("matches, one") << int(Spiele) << QStringList{u"Ana"_s} << false;
}

void TestHighscores::invitationOnlyWhenTheFriendsListHoldsOneEntry()
{
    QFETCH(int, kind);
    QFETCH(QStringList, names);
    QFETCH(bool, invitation);
    // Repeats "5" once per name, so both lists have equal length, also when there are no names.
    _rig->server.reply(scriptOf(kind), highscore(StatsRig::list(names), StatsRig::list(QStringList(names.size(), u"5"_s))));
    // showWith() would let the fly-in finish, and the start position checked below could no longer
    // be seen.
    showList(kind);
    QVERIFY(_rig->waitForReply(scriptOf(kind)));
    // It flies in from beyond the right edge to the centre in 0.5 s.
    ClipBitmap *button = _rig->driver->find(u"finvite"_s);
    QCOMPARE(button != nullptr, invitation);
    if (!invitation)
        return;
    // With a stage width of 320 and a button 100 wide, the button starts at 420 and comes to rest
    // at 160 - 50 = 110.
    QCOMPARE(button->x(), qreal(_rig->W() + button->width()));
    _rig->settle(500);
    QCOMPARE(button->x(), _rig->W() / 2.0 - button->width() / 2.0);
    const ClipBitmap *row = _rig->content().at(1);
    QCOMPARE(button->y(), row->y() + row->height() + 30 * _rig->s());
    QCOMPARE(button->width(), _rig->scaledWidth(u"finvite"_s, 330));
    QCOMPARE(button->texts(), QStringList{u"Invitar a amig@s"_s});
    QCOMPARE(_rig->content().last(), button);
    // The usual fitting, black.
    QCOMPARE(StatsRig::picture(button), _rig->fittedPicture(u"finvite"_s, 330, {{u"finviteTxt"_s, u"Invitar a amig@s"_s, Qt::black}}));
}

void TestHighscores::invitationSharesTheSmallTitle()
{
    QVERIFY(showWith(Freunde, highscore(StatsRig::list({u"Ana"_s}), StatsRig::list({u"5"_s}))));
    // Tapped twice to show that the button keeps working after a share: two clicks and two shares.
    QVERIFY(_rig->tap(u"finvite"_s));
    QVERIFY(_rig->tap(u"finvite"_s));
    QCOMPARE(_rig->clicks(), 2);
    QCOMPARE(_rig->share().shares().size(), 2);
    QCOMPARE(_rig->share().shares().first().subject, u"¡Rétame en el juego del ahorcado!"_s);
    // The name closing the text is the same as the single entry in the reply.
    QCOMPARE(_rig->share().shares().first().text,
        u"¡Ey! ¿Te va un duelo? La app se llama El tramoyo y me puedes encontrar por mi nombre de usuario: Ana."_s);
    // Sharing unavailable: the click alone.
    _rig->share().setSupported(false);
    QVERIFY(_rig->tap(u"finvite"_s));
    QCOMPARE(_rig->clicks(), 3);
    QCOMPARE(_rig->share().shares().size(), 2);
    QVERIFY(_rig->onScreen<FreundeHighscore>());
}

void TestHighscores::repliesThatAreNotAcceptedShowNoRow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("body");
    // Tells two kinds of refusal apart: a readable reply with the expected array still gets a
    // scroller, while text that isn't JSON or a differently named array gets none.
    QTest::addColumn<bool>("scroller");
    const QJsonObject lists = {{u"username"_s, StatsRig::list({u"Ana"_s})}, {u"score"_s, StatsRig::list({u"1"_s})}};
    QTest::newRow("nein") << int(Freunde) << StatsRig::status(arrayName, u"true"_s, arrayName, u"nein"_s, lists) << true;
    QTest::newRow("another request") << int(Freunde) << StatsRig::status(arrayName, u"true"_s, u"getHighsc"_s, u"ja"_s, lists) << true;
    // The flag must be the string "true"; a JSON boolean is refused.
    QTest::newRow("success as JSON true") << int(Ewige) << StatsRig::status(arrayName, true, arrayName, u"ja"_s, lists) << true;
    QTest::newRow("not JSON") << int(Spiele) << QByteArray("Warning: mysql_connect()") << false;
    QTest::newRow("another array") << int(Ewige) << StatsRig::status(u"getHighsc"_s, u"true"_s, arrayName, u"ja"_s, lists) << false;
}

void TestHighscores::repliesThatAreNotAcceptedShowNoRow()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, body);
    QFETCH(bool, scroller);
    QVERIFY(showWith(kind, body));
    QCOMPARE(_rig->contentClips(), QStringList{u"backToMenuMC"_s});
    // The refusal is silent: the back button stays alone and no panel opens.
    QCOMPARE(_rig->panels(), 0);
    QCOMPARE(bool(_rig->current()->controls().scroller()), scroller);
}

void TestHighscores::aLongListScrollsWithTheBackButton()
{
    QStringList names;
    QStringList scores;
    for (int i = 0; i < 40; ++i) {
        names.append(u"jugador%1"_s.arg(i));
        scores.append(QString::number(4000 - i * 10));
    }
    QVERIFY(showWith(Ewige, highscore(StatsRig::list(names), StatsRig::list(scores))));
    const ListScroller *scroller = _rig->current()->controls().scroller();
    QVERIFY(scroller);
    QCOMPARE(scroller->content(), _rig->listScreen()->allSprite());
    QVERIFY(scroller->scrollRange() > _rig->H());
    // The back button and 40 rows. The last index is 39, so its place is 40 and its score 4000 -
    // 390 = 3610.
    QCOMPARE(_rig->content().size(), 41);
    QCOMPARE(_rig->content().last()->texts(), (QStringList{u"40. jugador39"_s, u"3610"_s}));
}

void TestHighscores::rowsAreDrawnOnceTheyAreShown()
{
    QStringList names;
    QStringList scores;
    for (int i = 0; i < 60; ++i) {
        names.append(u"jugador%1"_s.arg(i));
        scores.append(QString::number(9000 - i));
    }
    QVERIFY(showWith(Spiele, highscore(StatsRig::list(names), StatsRig::list(scores))));
    // Grabbing the viewport forces a paint, which draws the rows in view; the 60th lies far below
    // and stays undrawn.
    _rig->view->viewport()->grab();
    const QList<ClipBitmap *> shown = _rig->content();
    QVERIFY(shown.at(1)->isDrawn());
    ClipBitmap *last = shown.last();
    QVERIFY(!last->isDrawn());
    // The texts can be read before the row is drawn. Index 59 gives 9000 - 59 = 8941.
    QCOMPARE(last->texts(), (QStringList{u"60. jugador59"_s, u"8941 Partidas"_s}));
    // Drawn later, it shows what a row drawn at once shows.
    QCOMPARE(StatsRig::picture(last), _rig->fittedPicture(u"fbfr"_s, 450, {{u"fbnametxt"_s, u"60. jugador59"_s, Qt::black, FittedText::Start::Standard, Qt::AlignLeft},
                                          {u"fbunametxt"_s, u"8941 Partidas"_s, Qt::white}}));
    QVERIFY(last->isDrawn());
}

void TestHighscores::backLeadsToANewStatisticsScreenInEveryState_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("loading, key") << int(Ewige) << u"loading"_s << true;
    QTest::newRow("connection error, key") << int(Freunde) << u"error"_s << true;
    QTest::newRow("after the error, button") << int(Spiele) << u"error closed"_s << false;
    QTest::newRow("rows, key") << int(Freunde) << u"rows"_s << true;
    QTest::newRow("rows, button") << int(Spiele) << u"rows"_s << false;
}

void TestHighscores::backLeadsToANewStatisticsScreenInEveryState()
{
    QFETCH(int, kind);
    QFETCH(QString, state);
    QFETCH(bool, byKey);
    // The screen is opened through a callback, so that showInState() can set up the server for the
    // wanted state first.
    QVERIFY(_rig->showInState(scriptOf(kind), state, highscore(StatsRig::list({u"Ana"_s}), StatsRig::list({u"5"_s})), [this, kind] { showList(kind); }));
    if (state == u"error closed"_s)
        QCOMPARE(_rig->contentClips(), QStringList{u"backToMenuMC"_s});
    // Reaching a state may already have cost clicks, so only the difference is compared; key and
    // button both count as one.
    const int clicksBefore = _rig->clicks();
    const int sent = _rig->server.requestCount(scriptOf(kind));
    QVERIFY(_rig->goBack(byKey));
    QVERIFY(_rig->onScreen<StatisticClass>());
    QCOMPARE(_rig->clicks(), clicksBefore + 1);
    QVERIFY(_rig->server.waitForRequest(u"getStatistic.php"_s));
    QCOMPARE(_rig->rating().significantEvents(), 1);
    // Leaving must not ask for the highscores again.
    QCOMPARE(_rig->server.requestCount(scriptOf(kind)), sent);
}

void TestHighscores::lateReplyAfterLeavingShowsNothing()
{
    // The delay of 300 keeps the answer outstanding while the player goes back.
    _rig->server.reply(scriptOf(Freunde), Answer::json(highscore(StatsRig::list({u"Ana"_s}), StatsRig::list({u"5"_s})), 300));
    showList(Freunde);
    QVERIFY(_rig->server.waitForRequest(scriptOf(Freunde)));
    _rig->pressBack();
    // A QPointer turns null if the screen is deleted during the wait, so the later comparison
    // fails instead of using a dangling pointer.
    QPointer<StatisticClass> statistics = _rig->currentAs<StatisticClass>();
    QVERIFY(statistics);
    // Without this wait the checks below would pass merely because the reply hadn't come yet.
    QVERIFY(_rig->waitForReply(scriptOf(Freunde)));
    _rig->settleAll();
    QCOMPARE(_rig->current(), statistics.data());
    for (const QString &clip : {u"fbfr"_s, u"finvite"_s, u"LoadingReq"_s})
        QVERIFY2(!_rig->driver->shows(clip), qPrintable(clip));
}

// Shows the three lists one after another in the same rig. Only a non-empty result is checked, so
// a changed look doesn't fail here.
void TestHighscores::screenshots()
{
    const QStringList names = {u"MariaJose"_s, u"elTigre"_s, u"Paquito88"_s, u"LUCIA"_s, u"carmen_sol"_s, u"Javi"_s, u"nachete"_s,
        u"Rocío"_s, u"Santi.G"_s, u"pili"_s, u"Alvarito"_s, u"Marta"_s};
    QStringList scores;
    for (qsizetype i = 0; i < names.size(); ++i)
        scores.append(QString::number(5120 - i * 337));
    QVERIFY(showWith(Ewige, highscore(StatsRig::list(names), StatsRig::list(scores))));
    QVERIFY(!_rig->screenshot(u"highscore-all-time"_s).isEmpty());

    QVERIFY(showWith(Spiele, highscore(StatsRig::list(names.mid(0, 6)), StatsRig::list({u"412"_s, u"380"_s, u"251"_s, u"250"_s, u"97"_s, u"3"_s}))));
    QVERIFY(!_rig->screenshot(u"highscore-matches"_s).isEmpty());

    QVERIFY(showWith(Freunde, highscore(StatsRig::list({u"Ana"_s}), StatsRig::list({u"1840"_s}))));
    QVERIFY(!_rig->screenshot(u"highscore-friends-alone"_s).isEmpty());
}

// The class with Q_OBJECT is defined in this .cpp, so its moc code is included below, where the
// class is already complete.
QTEST_MAIN(TestHighscores)
#include "tst_highscores.moc"
