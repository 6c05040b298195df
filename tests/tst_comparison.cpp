/*
 * Runs the comparison screen inside a StatsRig against prepared replies of one script and checks
 * what it sends, which clips it shows, where they stand and where it leads back to. Each test
 * function, and each data row of one, gets its own rig from init(), so clicks, requests and
 * replies don't carry over. Most tests build a reply body with details() or StatsRig::status(),
 * pass it to showWith() and read the result from the rig's clips or from cells(). Tests that need
 * a moment before the reply, or a state without one, set up the reply and the screen step by step
 * instead.
 */
#include "StatsRig.h"

#include "kit/ListScroller.h"

#include <QPointer>

using namespace Qt::StringLiterals;

// The comparison with friends: the header whose labels stand over their columns, the rows of
// groups of four, the invitation when there is nobody to compare with, and the way back.
class TestComparison final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void asksForTheOwnName();
    void rowsHoldTheGroupsOfFour_data();
    void rowsHoldTheGroupsOfFour();
    void rowsAreSpacedByTheFirstWonCell();
    void cellsStandInTheirColumnsAndTheBlockIsCentred();
    void headerLabelsStandOverTheColumnsTheyName();
    void headerAndCellsUseTheSmallFit();
    void neinOffersTheInvitationUnderTheBackButton();
    void repliesOfNoCaseShowTheBackButtonAlone_data();
    void repliesOfNoCaseShowTheBackButtonAlone();
    void aLongComparisonScrolls();

    void backLeadsToANewStatisticsScreenInEveryState_data();
    void backLeadsToANewStatisticsScreenInEveryState();
    void lateReplyAfterLeavingShowsNothing();

    void screenshots();

private:
    VergleichClass *showWith(const QByteArray &body);
    QList<ClipBitmap *> cells() const;

    // Owned here and replaced by init() for each run. headerLabelsStandOverTheColumnsTheyName()
    // also replaces it, so pointers to screens or clips must not be kept across such a change.
    std::unique_ptr<StatsRig> _rig;
};

namespace {
const QString script = u"getFriendDetails.php"_s;
const QString arrayName = u"getFDetails"_s;
// The order matters: the index is the column, left to right, and cells() uses the same list as its
// filter. Tests address the cell of row k and column c as k * 4 + c.
const QStringList cellClips = {u"vglName"_s, u"vglWonTxt"_s, u"vglDrawTxt"_s, u"vglLostTxt"_s};

// Builds the reply that leads to rows. erg is one flat list with four entries per friend: name,
// won, drawn, lost.
QByteArray details(const QStringList &erg)
{
    return StatsRig::status(arrayName, u"true"_s, arrayName, u"ja"_s, {{u"erg"_s, StatsRig::list(erg)}});
}
}

void TestComparison::init()
{
    _rig = std::make_unique<StatsRig>();
    // A failed check in init() makes Qt Test skip the test function, so the tests can rely on an
    // open rig.
    QVERIFY(_rig->openWithEmptyStatistics());
}

void TestComparison::cleanup()
{
    // Qt Test calls this even after a check has failed and left the test early, so the rig goes
    // away in that case too.
    _rig.reset();
}

// Callers wrap the result in QVERIFY, so a null pointer ends the test before any clip is read.
VergleichClass *TestComparison::showWith(const QByteArray &body)
{
    return _rig->showAnswered<VergleichClass>(script, body);
}

QList<ClipBitmap *> TestComparison::cells() const
{
    QList<ClipBitmap *> found = _rig->content();
    // remove_if keeps the order of the clips it leaves, which the k * 4 + c addressing depends on.
    // The back button, the header and other clips drop out by name.
    found.erase(std::remove_if(found.begin(), found.end(), [](const ClipBitmap *c) { return !cellClips.contains(c->clipName()); }), found.end());
    return found;
}

void TestComparison::asksForTheOwnName()
{
    // An empty list is enough here, as only the fields of the request are looked at.
    QVERIFY(showWith(details({})));
    const RecordedRequest sent = _rig->server.lastRequest(script);
    QCOMPARE(sent.fieldNames(), QStringList{u"username"_s});
    QCOMPARE(sent.field(u"username"_s), StatsRig::own());
}

void TestComparison::rowsHoldTheGroupsOfFour_data()
{
    // The column holds a QJsonValue, not a list, so that a row can also send numbers or a plain
    // string as erg.
    QTest::addColumn<QJsonValue>("erg");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::newRow("no group") << QJsonValue(QJsonArray()) << QList<QStringList>{};
    QTest::newRow("one group, case kept") << QJsonValue(StatsRig::list({u"MarTa"_s, u"3"_s, u"0"_s, u"12"_s}))
                                         << QList<QStringList>{{u"MarTa"_s, u"3"_s, u"0"_s, u"12"_s}};
    QTest::newRow("two groups") << QJsonValue(StatsRig::list({u"luz"_s, u"1"_s, u"2"_s, u"3"_s, u"mar"_s, u"4"_s, u"5"_s, u"6"_s}))
                                << QList<QStringList>{{u"luz"_s, u"1"_s, u"2"_s, u"3"_s}, {u"mar"_s, u"4"_s, u"5"_s, u"6"_s}};
    // Six entries make two rows: the second has "mar" and "4", and its last two cells are still
    // there with one empty text each. A null QString compares equal to an empty one.
    QTest::newRow("a short last group") << QJsonValue(StatsRig::list({u"luz"_s, u"1"_s, u"2"_s, u"3"_s, u"mar"_s, u"4"_s}))
                                        << QList<QStringList>{{u"luz"_s, u"1"_s, u"2"_s, u"3"_s}, {u"mar"_s, u"4"_s, QString(), QString()}};
    // The 0 in the middle must come out as "0", not as an empty text.
    QTest::newRow("counts as JSON numbers") << QJsonValue(QJsonArray{u"sol"_s, 10, 0, 7}) << QList<QStringList>{{u"sol"_s, u"10"_s, u"0"_s, u"7"_s}};
    QTest::newRow("erg not a list") << QJsonValue(u"sol"_s) << QList<QStringList>{};
}

void TestComparison::rowsHoldTheGroupsOfFour()
{
    QFETCH(QJsonValue, erg);
    QFETCH(QList<QStringList>, rows);
    QVERIFY(showWith(StatsRig::status(arrayName, u"true"_s, arrayName, u"ja"_s, {{u"erg"_s, erg}})));
    QCOMPARE(_rig->contentClips().mid(0, 2), (QStringList{u"backToMenuMC"_s, u"detailInfo"_s}));
    const QList<ClipBitmap *> shown = cells();
    // Has to come before the loop: a wrong count ends the test here, and at() below stays in
    // range.
    QCOMPARE(shown.size(), rows.size() * 4);
    for (qsizetype k = 0; k < rows.size(); ++k) {
        for (int c = 0; c < 4; ++c) {
            const ClipBitmap *cell = shown.at(k * 4 + c);
            QCOMPARE(cell->clipName(), cellClips.at(c));
            QCOMPARE(cell->texts(), QStringList{rows.at(k).at(c)});
            QVERIFY(!cell->isTappable());
        }
    }
    // Holds for the rows without any group as well: "ja" with an empty list gives the header and
    // no invitation, which belongs to "nein".
    QVERIFY(!_rig->driver->find(u"finvite"_s));
    QVERIFY(_rig->current()->controls().scroller());
}

void TestComparison::rowsAreSpacedByTheFirstWonCell()
{
    auto *screen = showWith(details({u"a"_s, u"1"_s, u"2"_s, u"3"_s, u"b"_s, u"4"_s, u"5"_s, u"6"_s, u"c"_s, u"7"_s, u"8"_s, u"9"_s}));
    QVERIFY(screen);
    const QList<ClipBitmap *> shown = cells();
    const ClipBitmap *header = _rig->driver->find(u"detailInfo"_s);
    const qreal s = _rig->s();
    // Index 1 is the won cell of the first row. Its height sets the spacing for all rows, even
    // though name cells are placed by it too.
    const qreal P = shown.at(1)->height();
    QCOMPARE(screen->heightCalc(), P);
    // The top of the first row, 85 scaled units below the header's lower edge. Row k follows at k
    // times (P + 15 * s), so the third row starts at T + 2 * P + 30 * s.
    const qreal T = header->y() + header->height() + 85 * s;
    for (int k = 0; k < 3; ++k) {
        const ClipBitmap *name = shown.at(k * 4);
        QCOMPARE(name->y(), T + k * (P + 15 * s));
        // The three count cells are compared by their middle, not their top, since their height
        // may differ from the name's.
        for (int c = 1; c < 4; ++c)
            QCOMPARE(shown.at(k * 4 + c)->y() + shown.at(k * 4 + c)->height() / 2.0, name->y() + name->height() / 2.0);
    }
}

void TestComparison::cellsStandInTheirColumnsAndTheBlockIsCentred()
{
    auto *screen = showWith(details({u"a"_s, u"1"_s, u"2"_s, u"3"_s}));
    QVERIFY(screen);
    const QList<ClipBitmap *> shown = cells();
    const qreal s = _rig->s();
    QCOMPARE(shown.at(0)->x(), 15 * s);
    // The gap after the name is 55 scaled units, while the count cells stand 15 apart.
    QCOMPARE(shown.at(1)->x(), shown.at(0)->x() + shown.at(0)->width() + 55 * s);
    QCOMPARE(shown.at(2)->x(), shown.at(1)->x() + shown.at(1)->width() + 15 * s);
    QCOMPARE(shown.at(3)->x(), shown.at(2)->x() + shown.at(2)->width() + 15 * s);
    for (int c = 0; c < 4; ++c)
        QCOMPARE(shown.at(c)->width(), _rig->scaledWidth(cellClips.at(c), 720));
    // Measured from the left edge of the name cell to the right edge of the lost cell, so the 15 *
    // s in front of the name is not part of the span.
    const qreal span = shown.at(3)->x() + shown.at(3)->width() - shown.at(0)->x();
    QCOMPARE(screen->usersSprite()->x(), _rig->W() / 2.0 - span / 2.0);
    const ClipBitmap *header = _rig->driver->find(u"detailInfo"_s);
    QCOMPARE(header->width(), _rig->scaledWidth(u"detailInfo"_s, 820));
    QCOMPARE(header->x(), _rig->W() / 2.0 - header->width() / 2.0);
    const ClipBitmap *back = _rig->content().first();
    QCOMPARE(header->y(), back->y() + back->height() + 15 * s);
}

void TestComparison::headerLabelsStandOverTheColumnsTheyName()
{
    // At the phone's width and the test's: every label's field is centred on its column.
    for (const int width : {540, 1080}) {
        // The window size is handed over when the rig opens, so each width needs a new rig in
        // place of the one from init(). The heights follow as 960 and 1920.
        _rig = std::make_unique<StatsRig>();
        QVERIFY(_rig->open([width](Settings &settings) { settings.windowSize = QSize(width, width * 16 / 9); }));
        QVERIFY(showWith(details({u"a"_s, u"1"_s, u"2"_s, u"3"_s})));
        ClipBitmap *header = _rig->driver->find(u"detailInfo"_s);
        QVERIFY(header);
        QCOMPARE(header->texts().size(), 3);
        const QList<ClipBitmap *> shown = cells();
        // Listed in the order of the columns, left to right. The field numbers run the other way:
        // dInfo3 stands over the won column and dInfo1 over the lost one.
        const QList<QPair<QString, QString>> columns = {{u"dInfo3"_s, u"Ganadas"_s}, {u"dInfo2"_s, u"Empatadas"_s}, {u"dInfo1"_s, u"Perdidas"_s}};
        for (int c = 0; c < 3; ++c) {
            const QRectF label = _rig->fieldOnStage(header, columns.at(c).first, 820);
            // c + 1 skips the name cell, which has no label in the header.
            const QRectF column = StatsRig::placed(shown.at(c + 1));
            QVERIFY2(std::abs(label.center().x() - column.center().x()) <= 1.5,
                qPrintable(u"%1 at %2, its column at %3"_s.arg(columns.at(c).second).arg(label.center().x()).arg(column.center().x())));
            // Being centred is not enough: a label wider than its column would reach over the
            // neighbouring one. One pixel of slack is left on either side.
            QVERIFY(label.left() >= column.left() - 1 && label.right() <= column.right() + 1);
            QVERIFY(header->texts().contains(columns.at(c).second));
        }
    }
}

void TestComparison::headerAndCellsUseTheSmallFit()
{
    QVERIFY(showWith(details({u"Marta"_s, u"12"_s, u"0"_s, u"7"_s})));
    using Start = FittedText::Start;
    const auto fitted = [this](Start start) {
        return _rig->fittedPicture(u"detailInfo"_s, 820,
            {{u"dInfo1"_s, u"Perdidas"_s, Qt::black, start}, {u"dInfo2"_s, u"Empatadas"_s, Qt::black, start},
                {u"dInfo3"_s, u"Ganadas"_s, Qt::black, start}});
    };
    // If both starts gave the same picture, the comparison below would pass whichever one the
    // screen used.
    QVERIFY(fitted(Start::Small) != fitted(Start::Standard));
    QCOMPARE(StatsRig::picture(_rig->driver->find(u"detailInfo"_s)), fitted(Start::Small));

    const QList<ClipBitmap *> shown = cells();
    const QList<StatsRig::Fit> cellTexts = {
        {u"vglNameTxt"_s, u"Marta"_s, Qt::black, Start::Small, Qt::AlignLeft}, {u"vglWTxt"_s, u"12"_s, Qt::white, Start::Small}};
    // c indexes cellTexts, cellClips and shown alike, so the entries of cellTexts must keep the
    // column order. The name and the won cell are compared.
    for (int c = 0; c < 2; ++c) {
        StatsRig::Fit standard = cellTexts.at(c);
        standard.start = Start::Standard;
        const QImage expected = _rig->fittedPicture(cellClips.at(c), 720, {cellTexts.at(c)});
        QVERIFY(expected != _rig->fittedPicture(cellClips.at(c), 720, {standard}));
        QCOMPARE(StatsRig::picture(shown.at(c)), expected);
    }
}

void TestComparison::neinOffersTheInvitationUnderTheBackButton()
{
    // Done step by step so that the button's x can be read after the reply but before settle()
    // lets it move.
    _rig->server.reply(script, StatsRig::status(arrayName, u"true"_s, arrayName, u"nein"_s));
    _rig->show<VergleichClass>();
    QVERIFY(_rig->waitForReply(script));
    ClipBitmap *button = _rig->driver->find(u"finvite"_s);
    QVERIFY(button);
    // The button starts beyond the right edge. With a stage 1080 wide and a button of 400 it would
    // go from x 1480 to 340.
    QCOMPARE(button->x(), qreal(_rig->W() + button->width()));
    _rig->settle(500);
    QCOMPARE(button->x(), _rig->W() / 2.0 - button->width() / 2.0);
    const ClipBitmap *back = _rig->content().first();
    QCOMPARE(button->y(), back->y() + back->height() + 30 * _rig->s());
    QCOMPARE(_rig->contentClips(), (QStringList{u"backToMenuMC"_s, u"finvite"_s}));
    QVERIFY(_rig->tap(button));
    QCOMPARE(_rig->share().shares().size(), 1);
    QCOMPARE(_rig->share().shares().first().text,
        u"¡Ey! ¿Te va un duelo? La app se llama El Tramoyo y me puedes encontrar por mi nombre de usuario: Ana."_s);
    QCOMPARE(_rig->clicks(), 1);
}

void TestComparison::repliesOfNoCaseShowTheBackButtonAlone_data()
{
    QTest::addColumn<QByteArray>("body");
    // Tells the two kinds of reply apart: one that carries the expected array gets a scroller
    // though no case matches, one that can't be parsed or lacks the array gets none.
    QTest::addColumn<bool>("scroller");
    const QJsonObject erg = {{u"erg"_s, StatsRig::list({u"a"_s, u"1"_s, u"2"_s, u"3"_s})}};
    QTest::newRow("another vorhanden") << StatsRig::status(arrayName, u"true"_s, arrayName, u"vielleicht"_s, erg) << true;
    QTest::newRow("another request") << StatsRig::status(arrayName, u"true"_s, u"getDetails"_s, u"ja"_s, erg) << true;
    // Success is the JSON value true here, not the string "true", so even "nein" brings no
    // invitation.
    QTest::newRow("success as JSON true") << StatsRig::status(arrayName, true, arrayName, u"nein"_s) << true;
    QTest::newRow("not JSON") << QByteArray("<br><b>Parse error</b>") << false;
    QTest::newRow("no array") << QByteArray(R"({"getFriends":[]})") << false;
}

void TestComparison::repliesOfNoCaseShowTheBackButtonAlone()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, scroller);
    QVERIFY(showWith(body));
    QCOMPARE(_rig->contentClips(), QStringList{u"backToMenuMC"_s});
    QCOMPARE(_rig->panels(), 0);
    QCOMPARE(bool(_rig->current()->controls().scroller()), scroller);
}

void TestComparison::aLongComparisonScrolls()
{
    QStringList erg;
    for (int k = 0; k < 30; ++k)
        erg << u"amigo%1"_s.arg(k) << QString::number(k) << u"1"_s << u"2"_s;
    QVERIFY(showWith(details(erg)));
    // 30 friends with four cells each.
    QCOMPARE(cells().size(), 120);
    const ListScroller *scroller = _rig->current()->controls().scroller();
    QVERIFY(scroller);
    QCOMPARE(scroller->content(), _rig->listScreen()->allSprite());
    QVERIFY(scroller->contentHeight() > _rig->H());
    QVERIFY(scroller->scrollRange() > 0);
}

void TestComparison::backLeadsToANewStatisticsScreenInEveryState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("loading, key") << u"loading"_s << true;
    QTest::newRow("connection error, key") << u"error"_s << true;
    QTest::newRow("after the error, button") << u"error closed"_s << false;
    QTest::newRow("rows, button") << u"rows"_s << false;
    QTest::newRow("invitation, key") << u"nein"_s << true;
}

void TestComparison::backLeadsToANewStatisticsScreenInEveryState()
{
    QFETCH(QString, state);
    QFETCH(bool, byKey);
    // Only "nein" needs a body of its own; the other states share the one with a single row.
    const QByteArray body = state == u"nein"_s ? StatsRig::status(arrayName, u"true"_s, arrayName, u"nein"_s) : details({u"a"_s, u"1"_s, u"2"_s, u"3"_s});
    QVERIFY(_rig->showInState(script, state, body, [this] { _rig->show<VergleichClass>(); }));
    if (state == u"error closed"_s)
        QCOMPARE(_rig->contentClips(), QStringList{u"backToMenuMC"_s});
    // Counted once the state is reached, since getting there may already have added clicks or
    // requests. Going back must add exactly one click and no further request for the comparison.
    const int clicksBefore = _rig->clicks();
    const int sent = _rig->server.requestCount(script);
    QVERIFY(_rig->goBack(byKey));
    QVERIFY(_rig->onScreen<StatisticClass>());
    QCOMPARE(_rig->clicks(), clicksBefore + 1);
    QVERIFY(_rig->server.waitForRequest(u"getStatistic.php"_s));
    QCOMPARE(_rig->server.requestCount(script), sent);
}

void TestComparison::lateReplyAfterLeavingShowsNothing()
{
    // The delay leaves time to go back between the request and its reply.
    _rig->server.reply(script, Answer::json(StatsRig::status(arrayName, u"true"_s, arrayName, u"nein"_s), 300));
    _rig->show<VergleichClass>();
    QVERIFY(_rig->server.waitForRequest(script));
    _rig->pressBack();
    // A QPointer turns null if the screen is deleted, so the comparison with current() below can't
    // work on a dangling pointer.
    QPointer<StatisticClass> statistics = _rig->currentAs<StatisticClass>();
    QVERIFY(statistics);
    // Without waiting for the reply the test would pass simply because nothing had arrived yet.
    QVERIFY(_rig->waitForReply(script));
    _rig->settleAll();
    QCOMPARE(_rig->current(), statistics.data());
    for (const QString &clip : {u"finvite"_s, u"detailInfo"_s, u"LoadingReq"_s})
        QVERIFY2(!_rig->driver->shows(clip), qPrintable(clip));
}

void TestComparison::screenshots()
{
    // Six rows with mixed case, an accent, an underscore and a three-digit count, to show
    // different text widths in one picture.
    QVERIFY(showWith(details({u"MariaJose"_s, u"12"_s, u"3"_s, u"7"_s, u"elTigre"_s, u"4"_s, u"0"_s, u"9"_s, u"Paquito88"_s, u"21"_s,
        u"5"_s, u"18"_s, u"LUCIA"_s, u"0"_s, u"0"_s, u"1"_s, u"carmen_sol"_s, u"106"_s, u"14"_s, u"97"_s, u"Rocío"_s, u"2"_s, u"1"_s,
        u"2"_s})));
    QVERIFY(!_rig->screenshot(u"comparison"_s).isEmpty());
    QVERIFY(showWith(StatsRig::status(arrayName, u"true"_s, arrayName, u"nein"_s)));
    QVERIFY(!_rig->screenshot(u"comparison-nobody"_s).isEmpty());
}

// The class has Q_OBJECT and is declared in a .cpp file, so the moc output must be included after
// it.
QTEST_MAIN(TestComparison)
#include "tst_comparison.moc"
