/*
 * Drives the finished-match page through a rig that has its own fake server, sound counter and
 * property store, and compares what is on screen, what was requested and which page is current.
 * Each test builds a record from key/value changes, shows it with showBoard() and reads the result
 * back through the helpers in the anonymous namespace, which find clips by name and tell the two
 * players apart by position. init() makes a new rig before every run and cleanup() drops it, so a
 * clip or page pointer is good only within one test function. Replies and stored results have to
 * be set before the page is shown or the button tapped.
 */
#include "FinishedRig.h"

#include "game/GameOverview.h"
#include "kit/ListScroller.h"
#include "game/core/OpenGameRecord.h"
#include "game/core/PendingRoundResults.h"
#include "sicher/SicherClass.h"
#include "support/FakePush.h"

#include <QPropertyAnimation>

// The board of a finished match: the match board with its own label, friend control and
// points, read-only and silent, and the way back to a new finished-match list.
class TestFinishedBoard final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this pair around each test function, and around each row of a table-driven
    // one.
    void init();
    void cleanup();

    void theBoardIsLaidAsTheRunningMatchsBoard();
    void itsOwnControlsAndPoints();
    // A slot ending in _data fills the table for the slot of the same name without the suffix. Qt
    // Test finds it by that name, so both have to be renamed together.
    void iconsAndPointsFollowTheRoundTexts_data();
    void iconsAndPointsFollowTheRoundTexts();
    void categoryBoxesShowTheTablesClipAndName_data();
    void categoryBoxesShowTheTablesClipAndName();
    void nothingIsSentWhileTheBoardIsShown_data();
    void nothingIsSentWhileTheBoardIsShown();
    void amigoLaysTheAddFriendOverlayOverTheBoard();
    void amigoForTheOwnNameOnlyClicks();
    void backLeadsToANewListFromEveryState_data();
    void backLeadsToANewListFromEveryState();

private:
    // Replaces the current page by a finished board for the record; keys absent from the record's
    // change list keep what FinishedRig::record() gives them.
    GameFinishedOverview *showBoard(const FinishedGameRecord &record);
    std::unique_ptr<FinishedRig> _rig;
};

namespace {
using Changes = QList<QPair<QString, QString>>;

// Four rounds that the expected numbers below are traced from. mRunde3 is left out although
// gRunde3 is there, so round 3 is one that only the opponent has played. The player's points are 2
// + 2 + 0 + 3 = 7 and the opponent's 3 + 1 + 0 + 1 = 5: the three solved answers in gRunde3 do not
// count while mRunde3 is empty.
const Changes midMatch = {{QStringLiteral("mRunde1"), QStringLiteral("1,0,1")}, {QStringLiteral("gRunde1"), QStringLiteral("1,1,1")},
    {QStringLiteral("r1cat"), QStringLiteral("tiere")}, {QStringLiteral("mRunde2"), QStringLiteral("0,1,1")}, {QStringLiteral("gRunde2"), QStringLiteral("0,0,1")},
    {QStringLiteral("r2cat"), QStringLiteral("film")}, {QStringLiteral("gRunde3"), QStringLiteral("1,1,1")}, {QStringLiteral("r3cat"), QStringLiteral("sport")},
    {QStringLiteral("mRunde4"), QStringLiteral("1,1,1")}, {QStringLiteral("gRunde4"), QStringLiteral("1,0,0")}, {QStringLiteral("r4cat"), QStringLiteral("mode")}};

// Picks the clips that both boards have in common. The points and the bottom controls are left out
// because the finished board has its own.
bool isBoardPiece(const ClipBitmap *clip)
{
    static const QStringList names = {QStringLiteral("playerOverview"), QStringLiteral("roundNumer"), QStringLiteral("rr"), QStringLiteral("ns"), QStringLiteral("nna"),
        QStringLiteral("backToMenuMC")};
    // The box clip changes with the category ("tiereKat", "nnvKat"), so boxes are known by their
    // ending and not by a list of names.
    return names.contains(clip->clipName()) || clip->clipName().endsWith(QLatin1String("Kat"));
}

// The round boxes from the top.
QList<ClipBitmap *> boxes(const FinishedRig &rig)
{
    QList<ClipBitmap *> found;
    for (ClipBitmap *clip : rig.shownItems<ClipBitmap>()) {
        if (clip->clipName().endsWith(QLatin1String("Kat")))
            found.append(clip);
    }
    // Sorting by height is what makes index round - 1 the box of that round, whatever order the
    // clips were found in.
    std::sort(found.begin(), found.end(), [](ClipBitmap *a, ClipBitmap *b) { return a->scenePos().y() < b->scenePos().y(); });
    return found;
}

// One side of a round, left to right, as "clip@x-offset" from the box's edge on that side.
QString side(const FinishedRig &rig, int round, bool own)
{
    // Needs all four boxes on screen: at() asserts on an index past the end.
    const QRectF box = boxes(rig).at(round - 1)->sceneBoundingRect();
    QList<ClipBitmap *> icons;
    for (ClipBitmap *clip : rig.shownItems<ClipBitmap>()) {
        const QRectF r = clip->sceneBoundingRect();
        const bool isIcon = clip->clipName() == QLatin1String("rr") || clip->clipName() == QLatin1String("ns") || clip->clipName() == QLatin1String("nna");
        // An icon belongs to the round if its centre is level with the box's centre, with 0.51
        // leaving room for a half-pixel rounding. Its side is told by which half of the box it is
        // in; one exactly in the middle would count as the opponent's.
        if (isIcon && std::abs(r.center().y() - box.center().y()) < 0.51 && (r.center().x() < box.center().x()) == own)
            icons.append(clip);
    }
    // The icons are put in reading order so that the result can be compared with the parts of a
    // round text.
    std::sort(icons.begin(), icons.end(), [](ClipBitmap *a, ClipBitmap *b) { return a->scenePos().x() < b->scenePos().x(); });
    QStringList parts;
    for (ClipBitmap *icon : icons)
        parts.append(icon->clipName());
    // The result holds clip names alone, parted by one space: a played "1,0,1" reads "rr ns rr".
    return parts.join(QLatin1Char(' '));
}

// Both points clips share one name, so the half of the screen decides whose they are. Null if that
// half shows none; callers that go on to use the clip rely on it being there.
ClipBitmap *points(const FinishedRig &rig, bool own)
{
    for (ClipBitmap *clip : rig.driver->findAll(QStringLiteral("punkteStand"))) {
        if ((clip->sceneBoundingRect().center().x() < rig.W() / 2.0) == own)
            return clip;
    }
    return nullptr;
}
}

void TestFinishedBoard::init()
{
    _rig = std::make_unique<FinishedRig>();
    // If opening fails here, Qt Test does not run the test function for this round, so the tests
    // can use _rig unchecked.
    QVERIFY(_rig->open());
}

void TestFinishedBoard::cleanup()
{
    _rig.reset();
}

GameFinishedOverview *TestFinishedBoard::showBoard(const FinishedGameRecord &record)
{
    return _rig->show<GameFinishedOverview>(record);
}

void TestFinishedBoard::theBoardIsLaidAsTheRunningMatchsBoard()
{
    FinishedRig &rig = *_rig;
    const FinishedGameRecord finished = FinishedRig::record(midMatch);
    // Writes each shown board piece as one line of name, texts, position and size, so two boards
    // can be compared as lists of strings. Numbers go through arg() with its default of six
    // significant digits, so smaller differences do not show.
    const auto picture = [&rig] {
        QStringList placed;
        for (ClipBitmap *clip : rig.shownItems<ClipBitmap>()) {
            if (isBoardPiece(clip))
                placed.append(QStringLiteral("%1 %2 %3,%4 %5x%6").arg(clip->clipName(), clip->texts().join(QLatin1Char('/'))).arg(clip->scenePos().x())
                        .arg(clip->scenePos().y()).arg(clip->width()).arg(clip->height()));
        }
        // Stacking order does not matter for the comparison, only what stands where.
        placed.sort();
        return placed;
    };
    // The same match still running: every field under its key but `next`, with words and a version.
    Changes stillRunning;
    // Copies the finished record field by field through its member pointers, so both boards get
    // the same names, categories and round texts and a difference in the picture comes from the
    // page. `next` is left out because the running match gets its own value below.
    for (const auto &[key, member] : MatchRecords::finishedFields()) {
        if (key != QLatin1String("next"))
            stillRunning.append({key, finished.*member});
    }
    // These keys are added by hand, as the loop above has only the finished record's fields to
    // copy.
    stillRunning << Changes{{QStringLiteral("w1cat"), QStringLiteral("a,b,c")}, {QStringLiteral("w2cat"), QStringLiteral("d,e,f")},
        {QStringLiteral("w3cat"), QStringLiteral("g,h,i")}, {QStringLiteral("w4cat"), QStringLiteral("j,k,l")},
        {QStringLiteral("next"), QStringLiteral("gegner")}, {QStringLiteral("version"), QStringLiteral("zwei")}};
    rig.show<GameOverview>(MatchRecords::record<OpenGameRecord>(stillRunning));
    // Taken before the finished board replaces this page, since picture() reads whatever is on
    // screen when it is called. The strings outlive the clips.
    const QStringList running = picture();
    GameFinishedOverview *board = showBoard(finished);
    QCOMPARE(picture(), running);
    // Names, four headers and boxes, 24 icons and the BackButton.
    QCOMPARE(running.size(), 2 + 8 + 24 + 1);
    // One summand per round. Round 3 gives 0 to both: the player has no text there, and so the
    // opponent's "1,1,1" is held back.
    QCOMPARE(board->meinePkt(), 2 + 2 + 0 + 3);
    QCOMPARE(board->gegnerPkt(), 3 + 1 + 0 + 1);
    rig.screenshot(QStringLiteral("finished/board"));
}

void TestFinishedBoard::itsOwnControlsAndPoints()
{
    FinishedRig &rig = *_rig;
    GameFinishedOverview *board = showBoard(FinishedRig::record(midMatch));
    // The one distance used for the BackButton's corner and for the space between label and friend
    // control.
    const qreal gap = 15 * rig.s();
    // None of the controls for refreshing, giving up, playing or restarting may be there. This is
    // checked with a record whose third round the player has not played, so open rounds do not
    // bring them back.
    QVERIFY(!rig.driver->find(QStringLiteral("aktualisierenBtn")));
    QVERIFY(!rig.driver->find(QStringLiteral("aufgebenBtn")));
    QVERIFY(!rig.driver->find(QStringLiteral("playGameBtn")) && !rig.driver->find(QStringLiteral("neustartGameBtn")));
    // The BackButton stands in its corner from the start.
    ClipBitmap *back = rig.driver->find(QStringLiteral("backToMenuMC"));
    QVERIFY(back);
    QCOMPARE(back->scenePos(), QPointF(gap, gap));
    // As a child of the scroller's content the button moves along with the board. Standing at
    // (gap, gap) in the scene therefore also means that the board starts unscrolled.
    QCOMPARE(back->parentItem(), board->controls().scroller()->content());

    ClipBitmap *label = rig.driver->find(QStringLiteral("waitGameBtn"));
    ClipBitmap *friendButton = rig.driver->find(QStringLiteral("addFreundBtn"));
    QVERIFY(label && friendButton);
    QCOMPARE(label->texts(), QStringList{QStringLiteral("Finalizado")});
    // The label looks like a button but takes no tap; nothingIsSentWhileTheBoardIsShown() taps it
    // to see that nothing follows.
    QVERIFY(!label->isTappable());
    QCOMPARE(label->width(), rig.scaledWidth(QStringLiteral("waitGameBtn"), 750));
    QVERIFY(std::abs(label->sceneBoundingRect().center().x() - rig.W() / 2.0) < 0.51);
    // Index 3 is the fourth and lowest box, and y grows downwards.
    QVERIFY(label->sceneBoundingRect().top() >= boxes(rig).at(3)->sceneBoundingRect().bottom());
    QCOMPARE(friendButton->texts(), QStringList{QStringLiteral("Amig@")});
    QCOMPARE(friendButton->width(), rig.scaledWidth(QStringLiteral("addFreundBtn"), 950));
    // The friend control hangs on the label's right edge, so a wider label pushes it along; the
    // label alone is centred on the screen.
    QCOMPARE(friendButton->scenePos().x(), label->sceneBoundingRect().right() + gap);
    QVERIFY(std::abs(friendButton->sceneBoundingRect().center().y() - label->sceneBoundingRect().center().y()) < 0.51);

    // The points at W/650, on the inner side of each name.
    ClipBitmap *own = points(rig, true);
    ClipBitmap *opponent = points(rig, false);
    QVERIFY(own && opponent);
    QCOMPARE(own->width(), rig.scaledWidth(QStringLiteral("punkteStand"), 650));
    QCOMPARE(own->height(), rig.scaledHeight(QStringLiteral("punkteStand"), 650));
    // 7 and 5 are the sums worked out at midMatch, here as the player sees them.
    QCOMPARE(own->texts(), QStringList{QStringLiteral("7")});
    QCOMPARE(opponent->texts(), QStringList{QStringLiteral("5")});
    ClipBitmap *ownName = nullptr;
    ClipBitmap *opponentName = nullptr;
    // The conditional picks which pointer is assigned. If both names stood on the same side, the
    // other pointer would stay null and the check after the loop would fail.
    for (ClipBitmap *name : rig.driver->findAll(QStringLiteral("playerOverview")))
        (name->scenePos().x() < rig.W() / 2.0 ? ownName : opponentName) = name;
    QVERIFY(ownName && opponentName);
    // Upper case first, the rest small, for both names.
    QCOMPARE(ownName->texts(), QStringList{QStringLiteral("Ana")});
    // The record spells the name "marta"; the capital is made for display only, as the friend
    // request further down still carries the small spelling.
    QCOMPARE(opponentName->texts(), QStringList{QStringLiteral("Marta")});
    // The player's points begin where the name ends and share its top edge; the opponent's mirror
    // this, ending where that name begins.
    QCOMPARE(own->scenePos(), QPointF(ownName->sceneBoundingRect().right(), ownName->scenePos().y()));
    QCOMPARE(opponent->sceneBoundingRect().right(), opponentName->scenePos().x());

    // Nothing on the board flies in.
    for (ClipBitmap *clip : rig.shownItems<ClipBitmap>())
        QVERIFY2(clip->findChildren<QPropertyAnimation *>().isEmpty(), qPrintable(clip->clipName()));
}

void TestFinishedBoard::iconsAndPointsFollowTheRoundTexts_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("opponent");
    QTest::addColumn<QString>("ownIcons");
    QTest::addColumn<QString>("opponentIcons");
    QTest::addColumn<int>("ownPoints");
    QTest::addColumn<int>("opponentPoints");
    // Three "nna" stand for a side with nothing to show: an empty text, a text of fewer than three
    // parts, or an opponent's text held back.
    const QString none = QStringLiteral("nna nna nna");
    QTest::newRow("played on both sides") << QStringLiteral("1,0,1") << QStringLiteral("1,1,1") << QStringLiteral("rr ns rr") << QStringLiteral("rr rr rr") << 2 << 3;
    // An empty text of the player hides the opponent's round, icons and points alike, so the three
    // solved answers count 0.
    QTest::newRow("not played by the player") << QString() << QStringLiteral("1,1,1") << none << none << 0 << 0;
    // The player's single part is too short to be shown or counted, yet it is not empty, and that
    // is enough to reveal the opponent's round: "0,1,1" gives 2 points.
    QTest::newRow("one part") << QStringLiteral("1") << QStringLiteral("0,1,1") << none << QStringLiteral("ns rr rr") << 0 << 2;
    QTest::newRow("opponent's one part") << QStringLiteral("0,0,1") << QStringLiteral("1") << QStringLiteral("ns ns rr") << none << 1 << 0;
    // More than three parts are all shown and counted. The opponent's text shows that parts are
    // read as numbers: " 1" and "01" equal 1 and count, -1 does not, which makes 3 points.
    QTest::newRow("four parts") << QStringLiteral("1,1,1,1") << QStringLiteral("1, 1,01,-1") << QStringLiteral("rr rr rr rr") << QStringLiteral("rr rr rr ns") << 4 << 3;
    QTest::newRow("neither played") << QString() << QString() << none << none << 0 << 0;
}

void TestFinishedBoard::iconsAndPointsFollowTheRoundTexts()
{
    QFETCH(QString, own);
    QFETCH(QString, opponent);
    QFETCH(QString, ownIcons);
    QFETCH(QString, opponentIcons);
    QFETCH(int, ownPoints);
    QFETCH(int, opponentPoints);
    FinishedRig &rig = *_rig;
    // Round 3 carries the case; the other rounds are unplayed.
    GameFinishedOverview *board = showBoard(FinishedRig::record({{QStringLiteral("mRunde3"), own}, {QStringLiteral("gRunde3"), opponent}}));
    const QString none = QStringLiteral("nna nna nna");
    // All four rounds are looked at, so a case that spilled over into a neighbouring round would
    // fail too.
    for (int n = 1; n <= 4; ++n) {
        QCOMPARE(side(rig, n, true), n == 3 ? ownIcons : none);
        QCOMPARE(side(rig, n, false), n == 3 ? opponentIcons : none);
    }
    // With the other rounds at 0, the totals are the points of round 3 alone. They are checked
    // both in the page and in the clips drawn from it.
    QCOMPARE(board->meinePkt(), ownPoints);
    QCOMPARE(board->gegnerPkt(), opponentPoints);
    QCOMPARE(points(rig, true)->texts(), QStringList{QString::number(ownPoints)});
    QCOMPARE(points(rig, false)->texts(), QStringList{QString::number(opponentPoints)});
    // Three commas mean four parts, which among the rows is true of "four parts" only.
    if (own.count(QLatin1Char(',')) == 3) {
        // A fourth part on the player's side stands on the box's left edge.
        QList<qreal> xs;
        for (ClipBitmap *clip : rig.shownItems<ClipBitmap>()) {
            if (clip->clipName() == QLatin1String("rr") && std::abs(clip->sceneBoundingRect().center().y() - boxes(rig).at(2)->sceneBoundingRect().center().y()) < 0.51)
                xs.append(clip->scenePos().x());
        }
        // The list may hold icons of both sides; it is enough that one starts exactly at the box's
        // left edge.
        QVERIFY(xs.contains(boxes(rig).at(2)->scenePos().x()));
        rig.screenshot(QStringLiteral("finished/board four parts"));
    }
}

void TestFinishedBoard::categoryBoxesShowTheTablesClipAndName_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("name");
    // Two keys can share one clip and still differ in name, so the clip alone does not tell the
    // category.
    QTest::newRow("dstaedte") << QStringLiteral("dstaedte") << QStringLiteral("deutschestaedteKat") << QStringLiteral("C. españolas");
    QTest::newRow("staedte") << QStringLiteral("staedte") << QStringLiteral("deutschestaedteKat") << QStringLiteral("Ciudades");
    QTest::newRow("suessigkeiten") << QStringLiteral("suessigkeiten") << QStringLiteral("suessigkeitenKat") << QStringLiteral("Chucherias");
    QTest::newRow("empty") << QString() << QStringLiteral("nnvKat") << QString();
    // Keys are matched with their case: "tiere" is a known category, "Tiere" falls back to the
    // same nameless box as an empty key.
    QTest::newRow("unknown") << QStringLiteral("Tiere") << QStringLiteral("nnvKat") << QString();
}

void TestFinishedBoard::categoryBoxesShowTheTablesClipAndName()
{
    QFETCH(QString, key);
    QFETCH(QString, clip);
    QFETCH(QString, name);
    FinishedRig &rig = *_rig;
    // Round 1 has a fixed known category beside the case in round 2, so a fallback that took over
    // the whole board would be noticed.
    showBoard(FinishedRig::record({{QStringLiteral("r1cat"), QStringLiteral("tiere")}, {QStringLiteral("r2cat"), key}}));
    const QList<ClipBitmap *> shown = boxes(rig);
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.at(0)->clipName(), QStringLiteral("tiereKat"));
    QCOMPARE(shown.at(1)->clipName(), clip);
    // A box without a category still has one text, an empty one; it is not a box without texts.
    QCOMPARE(shown.at(1)->texts(), QStringList{name});
    QCOMPARE(shown.at(1)->width(), rig.scaledWidth(clip, 750));
}

void TestFinishedBoard::nothingIsSentWhileTheBoardIsShown_data()
{
    // The board has to stay silent whatever `next` says, hence also for values other than
    // "finish".
    QTest::addColumn<QString>("next");
    QTest::newRow("finish") << QStringLiteral("finish");
    QTest::newRow("ich") << QStringLiteral("ich");
    QTest::newRow("empty") << QString();
}

void TestFinishedBoard::nothingIsSentWhileTheBoardIsShown()
{
    QFETCH(QString, next);
    FinishedRig &rig = *_rig;
    // A complete round stored for this opponent, which the running match's board would send.
    PropertyStore &store = rig.properties();
    // Stored and saved before the board is made, so that it is already there when the page starts.
    store.setList(PendingRoundResults::key(QStringLiteral("2"), QStringLiteral("marta")), {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")});
    store.save();
    // Drops what was sent up to here, so that the count of 0 below speaks for the board's time on
    // screen alone.
    rig.server.clearRequests();
    GameFinishedOverview *board = showBoard(FinishedRig::record({{QStringLiteral("next"), next}, {QStringLiteral("mRunde1"), QStringLiteral("1,1,1")}}));
    // A push naming the opponent, and a tap on the label.
    rig.test->push()->deliverMessage(QStringLiteral("{\"gegner\":\"marta\"}"));
    // True means that the label was found and tapped, not that anything answered the tap.
    QVERIFY(rig.tapText(QStringLiteral("Finalizado")));
    rig.settle(1000);
    // Lets the event loop run for real time. A request on its way would otherwise not have reached
    // the server yet, and the count of 0 would prove nothing.
    QTest::qWait(100);
    QCOMPARE(rig.server.requests().size(), 0);
    QVERIFY(!rig.driver->shows(QStringLiteral("LoadingReq")));
    QCOMPARE(rig.panels(), 0);
    QCOMPARE(rig.current(), board);
    // The stored round must also survive untouched: the board neither sends it nor clears it away.
    QCOMPARE(PendingRoundResults(store).read(QStringLiteral("2"), QStringLiteral("marta")),
        std::optional<QStringList>({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")}));
}

void TestFinishedBoard::amigoLaysTheAddFriendOverlayOverTheBoard()
{
    FinishedRig &rig = *_rig;
    rig.setSound(QStringLiteral("true"));
    rig.server.reply(QStringLiteral("addFriend.php"), AppRig::accepted(QStringLiteral("addFriend"), {{QStringLiteral("msg"), QStringLiteral("erfolgreich")}}));
    GameFinishedOverview *board = showBoard(FinishedRig::record(midMatch));
    // The clips on screen before the overlay, to be found again unchanged once it is closed.
    const QStringList before = rig.driver->shownClips();
    // The second pass shows that the control works again after the overlay was closed. The
    // server's counts run on over both passes, so `time` is also the total expected.
    for (int time = 1; time <= 2; ++time) {
        // Read anew in each pass, so that clicks made while closing the overlay do not enter the
        // next comparison.
        const int clicks = rig.clicks();
        QVERIFY(rig.tapText(QStringLiteral("Amig@")));
        QCOMPARE(rig.clicks(), clicks + 1);
        QVERIFY(rig.server.waitForRequests(QStringLiteral("addFriend.php"), time));
        const QString key = Settings::fromBuild().cipherKey;
        // Compares the fields as sent, in order and with nothing besides: the player first, then
        // the friend, both encrypted with the build's key. This works because encrypting the same
        // text with the same key gives the same result.
        QCOMPARE(rig.server.lastRequest(QStringLiteral("addFriend.php")).rawFields,
            (QList<QPair<QString, QString>>{{QStringLiteral("username"), SicherClass().encrypt(AppRig::own(), key)},
                {QStringLiteral("friendUn"), SicherClass().encrypt(QStringLiteral("marta"), key)}}));
        QVERIFY(rig.waitForReply(QStringLiteral("addFriend.php"), time));
        rig.settle(800);
        ClipBitmap *message = rig.driver->find(QStringLiteral("successMsg"));
        QVERIFY(message);
        QCOMPARE(message->texts(), QStringList{QStringLiteral("Amig@ de Marta")});
        QCOMPARE(rig.panels(), 1);
        if (time == 1)
            rig.screenshot(QStringLiteral("finished/board add friend"));
        // The overlay covers the board: "Amig@" under it takes no tap.
        QVERIFY(rig.tap(QStringLiteral("addFreundBtn")));
        // Neither a second request nor a second click: the tap did not get through to the button
        // below the overlay.
        QCOMPARE(rig.server.requestCount(QStringLiteral("addFriend.php")), time);
        QCOMPARE(rig.clicks(), clicks + 1);
        QCOMPARE(rig.current(), board);
        QVERIFY(rig.tap(QStringLiteral("exitBtn")));
        QCOMPARE(rig.panels(), 0);
        QCOMPARE(rig.driver->shownClips(), before);
    }
}

// When the opponent carries the player's own name, the control still clicks but stops there,
// without a request or an overlay.
void TestFinishedBoard::amigoForTheOwnNameOnlyClicks()
{
    FinishedRig &rig = *_rig;
    rig.setSound(QStringLiteral("true"));
    GameFinishedOverview *board = showBoard(FinishedRig::record({{QStringLiteral("gegner"), AppRig::own()}}));
    // Cleared after the board is up, so only what the tap causes is counted.
    rig.server.clearRequests();
    const int clicks = rig.clicks();
    const QStringList before = rig.driver->shownClips();
    QVERIFY(rig.tapText(QStringLiteral("Amig@")));
    rig.settle(500);
    QCOMPARE(rig.clicks(), clicks + 1);
    QCOMPARE(rig.server.requests().size(), 0);
    QCOMPARE(rig.panels(), 0);
    QCOMPARE(rig.driver->shownClips(), before);
    QCOMPARE(rig.current(), board);
}

// With the add-friend overlay up, leaving is tried by the back key; the BackButton is used on the
// bare board.
void TestFinishedBoard::backLeadsToANewListFromEveryState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("shown, BackButton") << QStringLiteral("shown") << false;
    QTest::newRow("shown, back key") << QStringLiteral("shown") << true;
    QTest::newRow("add-friend waiting, back key") << QStringLiteral("waiting") << true;
    QTest::newRow("add-friend message, back key") << QStringLiteral("message") << true;
}

void TestFinishedBoard::backLeadsToANewListFromEveryState()
{
    QFETCH(QString, state);
    QFETCH(bool, byKey);
    FinishedRig &rig = *_rig;
    rig.setSound(QStringLiteral("true"));
    // "af" leads to errorMsg, where "erfolgreich" gives successMsg. In the waiting state it is the
    // clip that would turn up on the list if the reply were still acted on.
    const QByteArray friendReply = AppRig::accepted(QStringLiteral("addFriend"), {{QStringLiteral("msg"), QStringLiteral("af")}});
    rig.server.reply(QStringLiteral("addFriend.php"), state == QLatin1String("waiting") ? Answer::json(friendReply, 400) : Answer::json(friendReply));
    // Set before leaving the board, since the new list asks at once. It holds one match, with the
    // 7 and 5 points of midMatch.
    rig.server.reply(FinishedRig::listScript(), FinishedRig::list({FinishedRig::element(FinishedRig::record(midMatch), QStringLiteral("7"), QStringLiteral("5"))}));
    showBoard(FinishedRig::record(midMatch));
    if (state != QLatin1String("shown")) {
        QVERIFY(rig.tapText(QStringLiteral("Amig@")));
        // For "waiting" the setup ends here, with the request at the server and its reply not
        // awaited; "message" goes on until the overlay shows the answer.
        QVERIFY(rig.server.waitForRequest(QStringLiteral("addFriend.php")));
        if (state == QLatin1String("message")) {
            QVERIFY(rig.waitForReply(QStringLiteral("addFriend.php")));
            rig.settle(800);
            QVERIFY(rig.driver->find(QStringLiteral("errorMsg")));
        }
    }
    // Read after the setup, so the tap on "Amig@" is not counted and leaving accounts for exactly
    // one click.
    const int clicks = rig.clicks();
    if (byKey)
        rig.pressBack();
    else
        QVERIFY(rig.tap(QStringLiteral("backToMenuMC")));
    // Looked up straight after the key or tap, with no settling: the change of page is immediate.
    // Null if another page is current.
    auto *list = rig.currentAs<BeeOver>();
    QVERIFY(list);
    QCOMPARE(rig.clicks(), clicks + 1);
    // The new list asks for the matches again.
    QVERIFY(rig.server.waitForRequest(FinishedRig::listScript()));
    QVERIFY(rig.waitForReply(FinishedRig::listScript()));
    // The late reply must have arrived before its absence from the screen is checked; without this
    // wait the checks below could pass too early.
    if (state == QLatin1String("waiting"))
        QVERIFY(rig.waitForReply(QStringLiteral("addFriend.php")));
    rig.settle(1200);
    // The friend reply that came late shows nothing on the list.
    QCOMPARE(rig.current(), list);
    // Together with no panel and the same list page still current, this shows that the reply to a
    // page already left has no effect.
    QVERIFY(!rig.driver->find(QStringLiteral("errorMsg")));
    QCOMPARE(rig.panels(), 0);
    QCOMPARE(rig.rows().size(), 1);
}

// Supplies main() and runs the slots. The class is declared in a .cpp, so its moc output has to be
// included at the end here for Q_OBJECT to link.
QTEST_MAIN(TestFinishedBoard)
#include "tst_finishedboard.moc"
