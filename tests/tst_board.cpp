/*
 * Drives the match board through a MatchRig, which holds the screen, a scripted server, the stored
 * round results and the push messages. A test usually stores results and sets the server's replies
 * first, then shows a board from a record, taps or delivers a message, and reads the outcome from
 * the stage, the requests and the store. That order matters, because building a board may at once
 * send a stored round. BoardView turns the clips on the stage into short texts such as "rr ns rr"
 * that can be compared with a table.
 */
#include "MatchRig.h"

#include "game/menu.h"
#include "support/FakePush.h"

// The match board: its layout, the word-result icons and points, the action for the turn,
// the resend of stored round results, the reload and push messages, the way into the round.
class TestBoard final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void theBoardStandsWhereTheMetricsPutIt();
    void iconsAndPointsFollowTheRoundTexts_data();
    void iconsAndPointsFollowTheRoundTexts();
    void theActionControlFollowsWhoseTurnItIs_data();
    void theActionControlFollowsWhoseTurnItIs();
    void categoryBoxesShowTheTablesClipAndName();
    void theVersionDoesNotChangeTheBoard();
    void iniciarHandsTheMatchToTheRoundScreen();

    void theResendSendsTheFirstCompleteRound_data();
    void theResendSendsTheFirstCompleteRound();
    void anAcceptedResendClearsAllFourListsAndReloads_data();
    void anAcceptedResendClearsAllFourListsAndReloads();
    void aRefusedOrFailedResendKeepsTheResultsForTheNextBuild_data();
    void aRefusedOrFailedResendKeepsTheResultsForTheNextBuild();
    void backUnderTheResendLeadsToTheMenuAndTheLateReplyStillCounts_data();
    void backUnderTheResendLeadsToTheMenuAndTheLateReplyStillCounts();

    void theRefreshControlReloadsIntoANewBoard();
    void aRefusedReloadKeepsTheBoardAndStopsPushReloads();
    void onlyAPushNamingTheOpponentExactlyReloads_data();
    void onlyAPushNamingTheOpponentExactlyReloads();
    void aPushDuringAReloadIsIgnored();

private:
    // Made in init() and destroyed in cleanup(), so each test function and each data row starts
    // with its own server, store and counters.
    std::unique_ptr<MatchRig> _rig;
};

namespace {
// The script names serve as keys, both for setting a reply and for counting or reading requests.
const QString updateGame = QStringLiteral("updateGame.php");
const QString getGame = QStringLiteral("getGame.php");

// Builds a record from entries of the form name=value, which MatchRig::record() applies as
// changes. Every entry must contain an equals sign.
OpenGameRecord recordOf(const QStringList &changes)
{
    QList<QPair<QString, QString>> pairs;
    for (const QString &change : changes) {
        // Cuts at the first equals sign: "r1cat=tiere" becomes the pair r1cat and tiere, and a
        // later equals sign would stay in the value.
        const qsizetype at = change.indexOf(QLatin1Char('='));
        pairs.append({change.left(at), change.mid(at + 1)});
    }
    return MatchRig::record(pairs);
}

// Rounds 1 and 2 are played on both sides, round 3 by the opponent alone and round 4 by nobody, so
// one board shows the three states a round can be in.
const OpenGameRecord midMatch = recordOf({QStringLiteral("mRunde1=1,0,1"), QStringLiteral("gRunde1=1,1,0"), QStringLiteral("r1cat=tiere"),
    QStringLiteral("w1cat=gato,perro,vaca"), QStringLiteral("mRunde2=0,1,1"), QStringLiteral("gRunde2=1,1,1"), QStringLiteral("r2cat=staedte"),
    QStringLiteral("w2cat=roma,paris,lima"), QStringLiteral("gRunde3=0,0,1"), QStringLiteral("r3cat=fussball"),
    QStringLiteral("w3cat=gol,balon,arbitro")});

// The tables below expect rr for a part "1", ns for a "0" or an empty part, and nna in all three
// slots of a round that is not shown.
bool isIcon(const ClipBitmap *clip)
{
    return clip->clipName() == QLatin1String("rr") || clip->clipName() == QLatin1String("ns") || clip->clipName() == QLatin1String("nna");
}

// The board as the test reads it off the stage.
struct BoardView
{
    // Held by reference, and each call reads the stage afresh. A view therefore follows later
    // changes, but it must not outlive the rig.
    const MatchRig &rig;

    // Takes the list by value, so the caller's own list keeps its order.
    QList<ClipBitmap *> sortedByY(QList<ClipBitmap *> clips) const
    {
        std::sort(clips.begin(), clips.end(), [](ClipBitmap *a, ClipBitmap *b) { return a->scenePos().y() < b->scenePos().y(); });
        return clips;
    }
    // A category box is recognised by the ending "Kat" of its clip name. Sorted from top to
    // bottom, index 0 is the box of round 1.
    QList<ClipBitmap *> boxes() const
    {
        QList<ClipBitmap *> found;
        for (ClipBitmap *clip : rig.shownItems<ClipBitmap>()) {
            if (clip->clipName().endsWith(QLatin1String("Kat")))
                found.append(clip);
        }
        return sortedByY(found);
    }
    QList<ClipBitmap *> headers() const { return sortedByY(rig.driver->findAll(QStringLiteral("roundNumer"))); }
    QList<ClipBitmap *> icons() const
    {
        QList<ClipBitmap *> found;
        for (ClipBitmap *clip : rig.shownItems<ClipBitmap>()) {
            if (isIcon(clip))
                found.append(clip);
        }
        return found;
    }
    // The slots of one side of a round, left to right: the icon's clip name, "-" for an empty
    // slot, and the name with "@" when an icon of the round stands off the slot grid or off
    // the box's middle.
    QString row(int round, bool own) const
    {
        // Needs the round's box on the stage, since at() does not accept an index past the end of
        // the list.
        ClipBitmap *box = boxes().at(round - 1);
        const QRectF b = sceneRect(box);
        const qreal gap = 15 * rig.s();
        const qreal iconWidth = rig.scaledWidth(QStringLiteral("rr"), 920);
        const qreal step = iconWidth + gap;
        QStringList slots(3, QStringLiteral("-"));
        for (ClipBitmap *icon : icons()) {
            const QRectF r = sceneRect(icon);
            // An icon belongs to the round whose box spans the height of the icon's middle; the
            // others are left to their own rounds.
            if (r.center().y() < b.top() || r.center().y() > b.bottom())
                continue;
            // An icon that ends at or before the box's left edge is on the player's own side, any
            // other on the opponent's. Icons of the side not asked for are skipped.
            if (own != (r.right() <= b.left()))
                continue;
            // Left edge of the first slot. With a box at 300, a gap of 15 and icons 45 wide the
            // step is 60, so the own slots start at 120, 180 and 240, and the last one ends at
            // 285, a gap before the box.
            const qreal first = own ? b.left() - 3 * step : b.right() + gap;
            // The position counted in steps: in that example a left edge at 180 gives 1, and one
            // at 183 gives 1.05, which is off the grid.
            const qreal slot = (r.left() - first) / step;
            const int k = int(std::lround(slot));
            // The tolerance only absorbs floating-point error. A fourth icon gives k = 3 and so
            // fails the range check even when it is spaced correctly.
            const bool onGrid = std::abs(slot - k) < 1e-6 && k >= 0 && k < 3;
            const bool centred = std::abs(r.center().y() - (b.top() + box->height() / 2.0)) < 0.51;
            // A second icon on a slot already taken is appended with the mark as well, so doubled
            // icons change the text instead of hiding each other.
            if (onGrid && centred && slots.at(k) == QLatin1String("-"))
                slots[k] = icon->clipName();
            else
                slots.append(icon->clipName() + QLatin1Char('@'));
        }
        return slots.join(QLatin1Char(' '));
    }
    // The half of the screen in which the clip's middle lies decides whose points they are. The
    // result is null when that side has none, which callers check before using it.
    ClipBitmap *points(bool own) const
    {
        for (ClipBitmap *clip : rig.driver->findAll(QStringLiteral("punkteStand"))) {
            if ((sceneRect(clip).center().x() < rig.W() / 2.0) == own)
                return clip;
        }
        return nullptr;
    }
    ClipBitmap *nameBox(bool own) const
    {
        for (ClipBitmap *clip : rig.driver->findAll(QStringLiteral("playerOverview"))) {
            if ((sceneRect(clip).center().x() < rig.W() / 2.0) == own)
                return clip;
        }
        return nullptr;
    }
    // Returns the first of the three action clips found on the stage, or null when there is none.
    ClipBitmap *action() const
    {
        for (const char *name : {"playGameBtn", "neustartGameBtn", "waitGameBtn"}) {
            if (ClipBitmap *clip = rig.driver->find(QString::fromLatin1(name)))
                return clip;
        }
        return nullptr;
    }
};

// Centring an odd width gives half units, so a difference of 0.5 passes and one of a whole unit
// does not.
bool near(qreal a, qreal b)
{
    return std::abs(a - b) < 0.51;
}
}

// QVERIFY in init() makes Qt Test skip the test function when the rig does not open.
void TestBoard::init()
{
    _rig = std::make_unique<MatchRig>();
    QVERIFY(_rig->open());
}

void TestBoard::cleanup()
{
    _rig.reset();
}

// Computes the expected places from the metrics and from neighbouring clips instead of fixed
// coordinates, going from top to bottom, and ends with checks over all the clips together.
void TestBoard::theBoardStandsWhereTheMetricsPutIt()
{
    MatchRig &rig = *_rig;
    GameOverview *board = rig.showBoard(midMatch);
    QVERIFY(board->isBuilt());
    const BoardView read{rig};
    const qreal s = rig.s();
    const qreal gap = 15 * s;
    rig.screenshot(QStringLiteral("board/mid-match"));

    // Every clip at the scale of its divisor.
    const QHash<QString, qreal> divisors = {{QStringLiteral("playerOverview"), 620}, {QStringLiteral("roundNumer"), 600},
        {QStringLiteral("rr"), 920}, {QStringLiteral("ns"), 920}, {QStringLiteral("nna"), 920}, {QStringLiteral("playGameBtn"), 750},
        {QStringLiteral("addFreundBtn"), 950}, {QStringLiteral("aufgebenBtn"), 950}, {QStringLiteral("punkteStand"), 620},
        {QStringLiteral("backToMenuMC"), 320}, {QStringLiteral("aktualisierenBtn"), 320}};
    const QList<ClipBitmap *> shown = rig.shownItems<ClipBitmap>();
    // Two names, two points, four headers, four boxes, 24 icons (four rounds, two sides, three
    // slots), three controls at the bottom, the back control and the refresh control: 41 clips.
    QCOMPARE(shown.size(), 2 + 2 + 4 + 4 + 24 + 3 + 1 + 1);
    for (ClipBitmap *clip : shown) {
        // value() gives 0 for a name that is not in the table, so a clip nobody listed fails the
        // next check instead of being measured wrongly.
        const qreal divisor = clip->clipName().endsWith(QLatin1String("Kat")) ? 750 : divisors.value(clip->clipName());
        QVERIFY2(divisor > 0, qPrintable(clip->clipName()));
        QCOMPARE(clip->width(), rig.scaledWidth(clip->clipName(), divisor));
        QCOMPARE(clip->height(), rig.scaledHeight(clip->clipName(), divisor));
    }

    ClipBitmap *back = rig.driver->find(QStringLiteral("backToMenuMC"));
    QVERIFY(back);
    QCOMPARE(back->scenePos(), QPointF(gap, gap));
    ClipBitmap *refresh = rig.driver->find(QStringLiteral("aktualisierenBtn"));
    QVERIFY(refresh);
    QCOMPARE(refresh->scenePos(), QPointF(rig.W() - refresh->width() - gap, gap));

    // The names under the back control, one on each edge; the points beside them.
    ClipBitmap *ownName = read.nameBox(true);
    ClipBitmap *opponentName = read.nameBox(false);
    QVERIFY(ownName && opponentName);
    QCOMPARE(ownName->texts(), QStringList{QStringLiteral("Ana")});
    QCOMPARE(opponentName->texts(), QStringList{QStringLiteral("Marta")});
    QVERIFY(sceneRect(ownName).top() >= sceneRect(back).bottom());
    QCOMPARE(ownName->scenePos().x(), gap);
    QCOMPARE(sceneRect(opponentName).right(), rig.W() - gap);
    QCOMPARE(opponentName->scenePos().y(), ownName->scenePos().y());
    ClipBitmap *ownPoints = read.points(true);
    ClipBitmap *opponentPoints = read.points(false);
    QVERIFY(ownPoints && opponentPoints);
    // The points touch the name box without a gap: the player's own start at its right edge, and
    // the opponent's end at the left edge of the other name box.
    QCOMPARE(ownPoints->scenePos(), QPointF(sceneRect(ownName).right(), ownName->scenePos().y()));
    QCOMPARE(sceneRect(opponentPoints).right(), opponentName->scenePos().x());
    QCOMPARE(opponentPoints->scenePos().y(), opponentName->scenePos().y());

    // Four rounds one under the other, centred; each header under the previous box.
    const QList<ClipBitmap *> headers = read.headers();
    const QList<ClipBitmap *> boxes = read.boxes();
    QCOMPARE(headers.size(), 4);
    QCOMPARE(boxes.size(), 4);
    QVERIFY(sceneRect(headers.at(0)).top() >= sceneRect(ownName).bottom());
    for (int n = 0; n < 4; ++n) {
        QCOMPARE(headers.at(n)->texts(), QStringList{QString::number(n + 1) + QStringLiteral("ª ronda")});
        QVERIFY(near(sceneRect(headers.at(n)).center().x(), rig.W() / 2.0));
        QVERIFY(near(sceneRect(boxes.at(n)).center().x(), rig.W() / 2.0));
        QVERIFY(sceneRect(boxes.at(n)).top() >= sceneRect(headers.at(n)).bottom());
        // The first header has no box above it; it was compared with the name box before the loop.
        if (n > 0)
            QVERIFY(sceneRect(headers.at(n)).top() >= sceneRect(boxes.at(n - 1)).bottom());
    }

    // Icons: the own row left of the box, slot 3 at box.x - 15s - icon width; the opponent's
    // right of it from box.x + box.w + 15s; all on the box's middle.
    const int iconWidth = rig.scaledWidth(QStringLiteral("rr"), 920);
    ClipBitmap *box1 = boxes.at(0);
    // Round 1 holds "1,0,1" on the own side, which reads rr ns rr.
    QCOMPARE(read.row(1, true), QStringLiteral("rr ns rr"));
    QCOMPARE(read.row(1, false), QStringLiteral("rr rr ns"));
    QCOMPARE(read.row(2, true), QStringLiteral("ns rr rr"));
    QCOMPARE(read.row(2, false), QStringLiteral("rr rr rr"));
    QCOMPARE(read.row(3, true), QStringLiteral("nna nna nna"));
    // The record does hold the opponent's result "0,0,1" for round 3, but the board keeps it
    // hidden while the player's own result is empty.
    QCOMPARE(read.row(3, false), QStringLiteral("nna nna nna"));
    QCOMPARE(read.row(4, true), QStringLiteral("nna nna nna"));
    QList<qreal> ownXs;
    QList<qreal> opponentXs;
    for (ClipBitmap *icon : read.icons()) {
        // Takes the icons level with the first box and sorts them into two lists by the side of
        // the box they stand on.
        if (near(sceneRect(icon).center().y(), sceneRect(box1).center().y()))
            (icon->scenePos().x() < box1->scenePos().x() ? ownXs : opponentXs).append(icon->scenePos().x());
    }
    std::sort(ownXs.begin(), ownXs.end());
    std::sort(opponentXs.begin(), opponentXs.end());
    const qreal bx = box1->scenePos().x();
    // Sorted from left to right, so the own slots are three, two and one step away from the box.
    // The opponent's, below, go outward from its right edge.
    QCOMPARE(ownXs, QList<qreal>({bx - 3 * (gap + iconWidth), bx - 2 * (gap + iconWidth), bx - gap - iconWidth}));
    const qreal right = bx + box1->width() + gap;
    QCOMPARE(opponentXs, QList<qreal>({right, right + iconWidth + gap, right + 2 * (iconWidth + gap)}));

    // The action control centred under the last box, give-up left and add-friend right of it.
    ClipBitmap *action = read.action();
    ClipBitmap *addFriend = rig.driver->find(QStringLiteral("addFreundBtn"));
    ClipBitmap *giveUp = rig.driver->find(QStringLiteral("aufgebenBtn"));
    QVERIFY(action && addFriend && giveUp);
    QVERIFY(near(sceneRect(action).center().x(), rig.W() / 2.0));
    QVERIFY(sceneRect(action).top() >= sceneRect(boxes.at(3)).bottom());
    QVERIFY(sceneRect(addFriend).left() >= sceneRect(action).right());
    QVERIFY(sceneRect(giveUp).right() <= sceneRect(action).left());
    QVERIFY(near(sceneRect(addFriend).center().y(), sceneRect(action).center().y()));
    QVERIFY(near(sceneRect(giveUp).center().y(), sceneRect(action).center().y()));
    QCOMPARE(addFriend->texts(), QStringList{QStringLiteral("amig@")});
    QCOMPARE(giveUp->texts(), QStringList{QStringLiteral("abandonar")});

    // Nothing lies over anything else, and all of it is on the screen.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QVERIFY2(QRectF(0, 0, rig.W(), rig.H()).contains(sceneRect(shown.at(i))), qPrintable(shown.at(i)->clipName()));
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            // Clips that merely touch, such as a name and its points, overlap by nothing. Up to
            // half a unit is allowed in one direction for rounding, so a pair fails when both
            // width and height reach 0.5.
            const QRectF overlap = sceneRect(shown.at(i)).intersected(sceneRect(shown.at(j)));
            QVERIFY2(overlap.width() < 0.5 || overlap.height() < 0.5,
                qPrintable(shown.at(i)->clipName() + QStringLiteral(" over ") + shown.at(j)->clipName()));
        }
    }

    // No motion: what was placed stays where it is.
    QList<QPointF> before;
    for (ClipBitmap *clip : shown)
        before.append(clip->scenePos());
    // Long enough for a movement or a delayed placement to show before the positions are compared
    // again.
    rig.settle(2000);
    for (qsizetype i = 0; i < shown.size(); ++i)
        QCOMPARE(shown.at(i)->scenePos(), before.at(i));
}

// The row lists hold one text per round in the form BoardView::row() returns; the points are sums
// over the four rounds.
void TestBoard::iconsAndPointsFollowTheRoundTexts_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("ownRows");
    QTest::addColumn<QStringList>("opponentRows");
    QTest::addColumn<int>("ownPoints");
    QTest::addColumn<int>("opponentPoints");
    const QString none = QStringLiteral("nna nna nna");
    QTest::newRow("new match") << QStringList() << QStringList(4, none) << QStringList(4, none) << 0 << 0;
    // "1,0,1" counts 2 points and "1,1,1" counts 3: a point for each part that is 1.
    QTest::newRow("round 1 on both sides") << QStringList{QStringLiteral("mRunde1=1,0,1"), QStringLiteral("gRunde1=1,1,1")}
                                           << QStringList{QStringLiteral("rr ns rr"), none, none, none}
                                           << QStringList{QStringLiteral("rr rr rr"), none, none, none} << 2 << 3;
    // The opponent's three hits in round 2 are neither shown nor counted until the player has a
    // result of that round, so the total is 1 and not 4.
    QTest::newRow("opponent's round not yet played by me")
        << QStringList{QStringLiteral("mRunde1=1,1,1"), QStringLiteral("gRunde1=0,1,0"), QStringLiteral("gRunde2=1,1,1")}
        << QStringList{QStringLiteral("rr rr rr"), none, none, none} << QStringList{QStringLiteral("ns rr ns"), none, none, none} << 3 << 1;
    // An own text without a comma is not read as a result: its slots stay nna and it gives no
    // point, although it contains a 1. The opponent's row of that round is shown all the same and
    // counts 2.
    QTest::newRow("own text without comma") << QStringList{QStringLiteral("mRunde3=1"), QStringLiteral("gRunde3=1,1,0")}
                                            << QStringList(4, none) << QStringList{none, none, QStringLiteral("rr rr ns"), none} << 0 << 2;
    // Two parts fill two slots; the third stays empty and gets no nna.
    QTest::newRow("own text of two parts") << QStringList{QStringLiteral("mRunde4=1,1")}
                                           << QStringList{none, none, none, QStringLiteral("rr rr -")} << QStringList(4, none) << 2 << 0;
    // A fourth part stands past the opponent's box; a text is read for five parts at the most.
    const QString played = QStringLiteral("mRunde1=1,1,1");
    // The fourth part is drawn at the next step outward, which row() marks with "@", and its hit
    // counts: 1 + 0 + 1 + 1 = 3.
    QTest::newRow("opponent's text of four parts") << QStringList{played, QStringLiteral("gRunde1=1,0,1,1")}
                                                   << QStringList{QStringLiteral("rr rr rr"), none, none, none}
                                                   << QStringList{QStringLiteral("rr ns rr rr@"), none, none, none} << 3 << 3;
    // Seven hits give five icons and 5 points, so the limit holds for the sum as well as for the
    // icons.
    QTest::newRow("opponent's text of seven parts") << QStringList{played, QStringLiteral("gRunde1=1,1,1,1,1,1,1")}
                                                    << QStringList{QStringLiteral("rr rr rr"), none, none, none}
                                                    << QStringList{QStringLiteral("rr rr rr rr@ rr@"), none, none, none} << 3 << 5;
    // The text splits into 100,001 empty parts. Five of them are drawn, as ns, and give no points,
    // so a very long text cannot flood the stage with icons.
    QTest::newRow("opponent's text of 100,000 commas") << QStringList{played, QStringLiteral("gRunde1=") + QString(100000, QLatin1Char(','))}
                                                       << QStringList{QStringLiteral("rr rr rr"), none, none, none}
                                                       << QStringList{QStringLiteral("ns ns ns ns@ ns@"), none, none, none} << 3 << 0;
}

// Checks the totals twice, as the board's getters return them and as the point clips show them,
// because the two could drift apart.
void TestBoard::iconsAndPointsFollowTheRoundTexts()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, ownRows);
    QFETCH(QStringList, opponentRows);
    QFETCH(int, ownPoints);
    QFETCH(int, opponentPoints);
    MatchRig &rig = *_rig;
    GameOverview *board = rig.showBoard(recordOf(changes));
    const BoardView read{rig};
    // Rounds are numbered from 1 and the table's lists from 0.
    for (int n = 1; n <= 4; ++n) {
        QCOMPARE(read.row(n, true), ownRows.at(n - 1));
        QCOMPARE(read.row(n, false), opponentRows.at(n - 1));
    }
    QCOMPARE(board->meinePkt(), ownPoints);
    QCOMPARE(board->gegnerPkt(), opponentPoints);
    QVERIFY(read.points(true) && read.points(false));
    QCOMPARE(read.points(true)->texts(), QStringList{QString::number(ownPoints)});
    QCOMPARE(read.points(false)->texts(), QStringList{QString::number(opponentPoints)});
}

// "ich" and "finish" have controls of their own; an opponent's turn and an empty value both lead
// to the waiting control. Giving up is offered except on a finished match.
void TestBoard::theActionControlFollowsWhoseTurnItIs_data()
{
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("giveUp");
    QTest::newRow("ich") << QStringLiteral("ich") << QStringLiteral("playGameBtn") << QStringLiteral("Iniciar!") << true;
    QTest::newRow("finish") << QStringLiteral("finish") << QStringLiteral("neustartGameBtn") << QStringLiteral("Reiniciar") << false;
    QTest::newRow("gegner") << QStringLiteral("gegner") << QStringLiteral("waitGameBtn") << QStringLiteral("Esperar") << true;
    QTest::newRow("empty") << QString() << QStringLiteral("waitGameBtn") << QStringLiteral("Esperar") << true;
}

// Builds a board for each value of next and checks which action clip appears, with its text and
// width, and which controls stay beside it.
void TestBoard::theActionControlFollowsWhoseTurnItIs()
{
    QFETCH(QString, next);
    QFETCH(QString, clip);
    QFETCH(QString, text);
    QFETCH(bool, giveUp);
    MatchRig &rig = *_rig;
    GameOverview *board = rig.showBoard(MatchRig::record({{QStringLiteral("next"), next}}));
    const BoardView read{rig};
    ClipBitmap *action = read.action();
    QVERIFY(action);
    QCOMPARE(action->clipName(), clip);
    QCOMPARE(action->texts(), QStringList{text});
    QCOMPARE(action->width(), rig.scaledWidth(clip, 750));
    QVERIFY(rig.driver->find(QStringLiteral("addFreundBtn")));
    QVERIFY(rig.driver->find(QStringLiteral("aktualisierenBtn")));
    // find() gives a pointer, which is reduced to shown or not shown so that it can be compared
    // with the column.
    QCOMPARE(bool(rig.driver->find(QStringLiteral("aufgebenBtn"))), giveUp);
    rig.screenshot(QStringLiteral("board/next ") + (next.isEmpty() ? QStringLiteral("empty") : next));

    if (clip == QLatin1String("waitGameBtn")) {
        // "Esperar" takes no tap: no click, no request, no other screen.
        const int clicks = rig.clicks();
        const qsizetype requests = rig.server.requests().size();
        // The tap itself must be delivered; otherwise the unchanged counts below would say nothing
        // about the control.
        QVERIFY(rig.driver->tap(action));
        rig.settle(200);
        QCOMPARE(rig.current(), board);
        QCOMPARE(rig.clicks(), clicks);
        QCOMPARE(rig.server.requests().size(), requests);
        QVERIFY(!rig.driver->shows(QStringLiteral("LoadingReq")));
    }
}

// Two category names may share a clip and still differ in their text, as dstaedte and staedte do.
// The lookup minds case: "Tiere" is not the known "tiere" and gets the box nnvKat with an empty
// name.
void TestBoard::categoryBoxesShowTheTablesClipAndName()
{
    MatchRig &rig = *_rig;
    rig.showBoard(MatchRig::record({{QStringLiteral("r1cat"), QStringLiteral("dstaedte")}, {QStringLiteral("r2cat"), QStringLiteral("staedte")},
        {QStringLiteral("r3cat"), QStringLiteral("Tiere")}, {QStringLiteral("r4cat"), QStringLiteral("marken")},
        {QStringLiteral("version"), QStringLiteral("eins")}}));
    const QList<ClipBitmap *> boxes = BoardView{rig}.boxes();
    QCOMPARE(boxes.size(), 4);
    const QStringList clips = {QStringLiteral("deutschestaedteKat"), QStringLiteral("deutschestaedteKat"), QStringLiteral("nnvKat"), QStringLiteral("markenKat")};
    const QStringList names = {QStringLiteral("C. españolas"), QStringLiteral("Ciudades"), QString(), QStringLiteral("Marcas")};
    for (int n = 0; n < 4; ++n) {
        QCOMPARE(boxes.at(n)->clipName(), clips.at(n));
        QCOMPARE(boxes.at(n)->texts(), QStringList{names.at(n)});
    }
}

void TestBoard::theVersionDoesNotChangeTheBoard()
{
    MatchRig &rig = *_rig;
    // Writes each shown clip as a line with its name, texts and position, in the order the rig
    // lists them. Any difference in content, place or order then shows up when the two lists are
    // compared.
    auto picture = [&rig] {
        QStringList placed;
        for (ClipBitmap *clip : rig.shownItems<ClipBitmap>()) {
            const QPointF at = clip->scenePos();
            placed.append(QStringLiteral("%1 %2 %3,%4").arg(clip->clipName(), clip->texts().join(QLatin1Char('/'))).arg(at.x()).arg(at.y()));
        }
        return placed;
    };
    // A copy, because midMatch is constant and shared with the layout test.
    OpenGameRecord record = midMatch;
    record.version = QStringLiteral("eins");
    rig.showBoard(record);
    const QStringList eins = picture();
    record.version = QStringLiteral("zwei");
    rig.showBoard(record);
    QCOMPARE(picture(), eins);
    // The same 41 clips the layout test counts; two equal but empty lists would otherwise pass.
    QCOMPARE(eins.size(), 41);
}

// Follows the tap on the start control to the next screen and then checks that the board left
// behind has gone quiet.
void TestBoard::iniciarHandsTheMatchToTheRoundScreen()
{
    MatchRig &rig = *_rig;
    const OpenGameRecord record = recordOf({QStringLiteral("mRunde1=1,0,1"), QStringLiteral("gRunde1=1,1,1"), QStringLiteral("r1cat=tiere"),
        QStringLiteral("w1cat=gato,perro,vaca"), QStringLiteral("r2cat=sport"), QStringLiteral("w2cat=golf,tenis,remo"), QStringLiteral("gRunde2=0,0,0"),
        QStringLiteral("version=eins")});
    GameOverview *board = rig.showBoard(record);
    QVERIFY(board->listensToPush());
    // Read after the board is built, so that the difference is due to the tap alone.
    const int clicks = rig.clicks();
    QVERIFY(rig.tapText(QStringLiteral("Iniciar!")));
    auto *round = rig.currentAs<DasSpiel>();
    QVERIFY(round);
    // The round screen receives the match as it was, with all its fields, and works out from it
    // which round to play.
    QCOMPARE(round->record(), record);
    QCOMPARE(rig.clicks(), clicks + 1);
    // It plays round 2, whose words are set and whose own result is still "".
    QCOMPARE(round->aktuelleRunde(), 2);
    // The first word of the round's list "golf,tenis,remo".
    QCOMPARE(round->wort(), QStringLiteral("golf"));
    // The board no longer answers push messages.
    rig.test->push()->deliverMessage(QStringLiteral("{\"gegner\":\"Marta\"}"));
    // Gives a request that might still be on its way time to arrive before the count is taken.
    rig.settle(100);
    QCOMPARE(rig.server.requestCount(getGame), 0);
    QCOMPARE(rig.current(), round);
}

// One entry per round: "-" stores nothing, an empty text stores an empty list, and otherwise the
// commas separate the results. An empty runde means that no request is expected.
void TestBoard::theResendSendsTheFirstCompleteRound_data()
{
    QTest::addColumn<QStringList>("lists");
    QTest::addColumn<QString>("runde");
    QTest::addColumn<QString>("erg");
    // Lists of two, zero and one results: a round is complete with three, so none of these is
    // sent.
    QTest::newRow("nothing complete") << QStringList{QStringLiteral("1,0"), QString(), QStringLiteral("1"), QStringLiteral("-")} << QString() << QString();
    QTest::newRow("nothing stored") << QStringList(4, QStringLiteral("-")) << QString() << QString();
    // Two rounds are complete and the lower one goes first.
    QTest::newRow("rounds 2 and 4 complete") << QStringList{QStringLiteral("-"), QStringLiteral("1,0,1"), QStringLiteral("-"), QStringLiteral("0,0,0")}
                                             << QStringLiteral("2") << QStringLiteral("1,0,1");
    // An unfinished round 1 does not hold back the complete round 3.
    QTest::newRow("round 1 in progress, round 3 complete")
        << QStringList{QStringLiteral("1,1"), QStringLiteral("-"), QStringLiteral("0,1,0"), QStringLiteral("-")} << QStringLiteral("3") << QStringLiteral("0,1,0");
}

// Stores the lists, lets the server take the request without answering, and shows a board. With no
// answer the board stays in the middle of its resend, where the request and the loading overlay
// can be examined.
void TestBoard::theResendSendsTheFirstCompleteRound()
{
    QFETCH(QStringList, lists);
    QFETCH(QString, runde);
    QFETCH(QString, erg);
    MatchRig &rig = *_rig;
    for (int n = 1; n <= 4; ++n) {
        const QString list = lists.at(n - 1);
        // An empty text is handled apart because splitting it would give a list with one empty
        // entry, not an empty list.
        if (list != QLatin1String("-"))
            rig.store(n, list.isEmpty() ? QStringList() : list.split(QLatin1Char(',')));
    }
    rig.server.reply(updateGame, Answer::hang());
    // Whatever `next` holds, also on a finished match.
    rig.showBoard(MatchRig::record({{QStringLiteral("next"), QStringLiteral("finish")}}));
    // Nothing may be sent in these rows, so there is no request to wait for; a fixed pause stands
    // in for it.
    if (runde.isEmpty()) {
        rig.settle(300);
        QCOMPARE(rig.server.requestCount(updateGame), 0);
        QVERIFY(!rig.driver->shows(QStringLiteral("LoadingReq")));
        return;
    }
    QVERIFY(rig.server.waitForRequest(updateGame));
    QVERIFY(rig.driver->shows(QStringLiteral("LoadingReq")));
    rig.settle(300);
    // Counted after a pause, so a second request for another complete round would be noticed.
    QCOMPARE(rig.server.requestCount(updateGame), 1);
    const RecordedRequest sent = rig.server.lastRequest(updateGame);
    // The list is compared in order, so the sequence of the fields is checked along with their
    // names.
    QCOMPARE(sent.fieldNames(), QStringList({QStringLiteral("gameid"), QStringLiteral("runde"), QStringLiteral("erg"), QStringLiteral("gegner"), QStringLiteral("username")}));
    QCOMPARE(sent.field(QStringLiteral("gameid")), MatchRig::gameId());
    QCOMPARE(sent.field(QStringLiteral("runde")), runde);
    QCOMPARE(sent.field(QStringLiteral("erg")), erg);
    QCOMPARE(sent.field(QStringLiteral("gegner")), MatchRig::opponent());
    QCOMPARE(sent.field(QStringLiteral("username")), MatchRig::own());
}

void TestBoard::anAcceptedResendClearsAllFourListsAndReloads_data()
{
    QTest::addColumn<QString>("success");
    QTest::newRow("success true") << QStringLiteral("true");
    QTest::newRow("success false") << QStringLiteral("false");
}

// Stores an unfinished round 1 and complete rounds 2 and 4. Round 2 alone is sent, but the
// accepted answer clears all four lists of this match and starts a reload; success may be true or
// false, since the answer is judged by its other values.
void TestBoard::anAcceptedResendClearsAllFourListsAndReloads()
{
    QFETCH(QString, success);
    MatchRig &rig = *_rig;
    rig.store(1, {QStringLiteral("1")});
    rig.store(2, {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")});
    rig.store(4, {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")});
    // Another opponent's lists are not this match's.
    rig.properties().setList(PendingRoundResults::key(QStringLiteral("2"), QStringLiteral("Luis")), {QStringLiteral("1")});
    rig.server.reply(updateGame, MatchRig::statusReply(QStringLiteral("ja"), QStringLiteral("getGameStatus"), success));
    // The reload is left unanswered, so the old board and its overlay stay in place for the checks
    // below.
    rig.server.reply(getGame, Answer::hang());
    const int clicks = rig.clicks();
    GameOverview *board = rig.showBoard(MatchRig::record());
    QVERIFY(rig.server.waitForRequest(getGame));
    QCOMPARE(rig.server.lastRequest(updateGame).field(QStringLiteral("runde")), QStringLiteral("2"));
    // The rig writes the stored lists as round:results, with "-" for a round that has nothing
    // stored.
    QCOMPARE(rig.storedText(), QStringLiteral("1:-|2:-|3:-|4:-"));
    QCOMPARE(rig.pending().read(QStringLiteral("2"), QStringLiteral("Luis")), std::optional<QStringList>(QStringList{QStringLiteral("1")}));
    const RecordedRequest reload = rig.server.lastRequest(getGame);
    QCOMPARE(reload.fieldNames(), QStringList({QStringLiteral("username"), QStringLiteral("gameid")}));
    QCOMPARE(reload.field(QStringLiteral("username")), MatchRig::own());
    QCOMPARE(reload.field(QStringLiteral("gameid")), MatchRig::gameId());
    // The reload clicks once, at its start, and puts up its own LoadingOverlay.
    QCOMPARE(rig.clicks(), clicks + 1);
    QCOMPARE(rig.current(), board);
    QVERIFY(rig.driver->shows(QStringLiteral("LoadingReq")));
    // The cleared lists are on the device, not only in memory.
    PropertyStore reopened(rig.test->dataDir());
    QVERIFY(!reopened.contains(PendingRoundResults::key(QStringLiteral("4"), MatchRig::opponent())));
}

// Four answers that do not count as accepted. The connection that drops is the one the player is
// told about; the others end quietly.
void TestBoard::aRefusedOrFailedResendKeepsTheResultsForTheNextBuild_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("connectionError");
    QTest::newRow("vorhanden nein") << Answer::json(MatchRig::statusReply(QStringLiteral("nein"), QStringLiteral("getGameStatus"), QStringLiteral("true"))) << false;
    // An answer that names another request is refused even though its remaining values would be
    // accepted.
    QTest::newRow("other request") << Answer::json(MatchRig::statusReply(QStringLiteral("ja"), QStringLiteral("getgame"), QStringLiteral("true"))) << false;
    QTest::newRow("not json") << Answer::html() << false;
    QTest::newRow("connection dropped") << Answer::drop() << true;
}

// Works in two parts: the first board gets the bad answer and must leave the store untouched, then
// a second board in the same rig finds the results and sends them successfully.
void TestBoard::aRefusedOrFailedResendKeepsTheResultsForTheNextBuild()
{
    QFETCH(Answer, answer);
    QFETCH(bool, connectionError);
    MatchRig &rig = *_rig;
    rig.store(1, {QStringLiteral("1"), QStringLiteral("1")});
    rig.store(3, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1")});
    rig.server.reply(updateGame, answer);
    GameOverview *board = rig.showBoard(MatchRig::record());
    QVERIFY(rig.waitForReply(updateGame));
    // Waits well past the reply, so that a reload or an error message that comes late is still
    // caught.
    rig.settle(1500);
    QCOMPARE(rig.storedText(), QStringLiteral("1:1,1|2:-|3:0,1,1|4:-"));
    QCOMPARE(rig.server.requestCount(getGame), 0);
    QVERIFY(!rig.driver->shows(QStringLiteral("LoadingReq")));
    QCOMPARE(rig.driver->shows(QStringLiteral("SendenError")), connectionError);
    // The error covers the board without replacing it, so closing it must lead back to the same
    // object and not to a new one.
    if (connectionError) {
        // Its ExitButton leaves the board as it was.
        QVERIFY(rig.tap(QStringLiteral("exitBtn")));
        QVERIFY(!rig.driver->shows(QStringLiteral("SendenError")));
        QCOMPARE(rig.current(), board);
    }
    QVERIFY(rig.driver->find(QStringLiteral("playGameBtn")));

    // The next build of a board for this opponent sends the round again.
    rig.server.reply(updateGame, MatchRig::acceptedStatus());
    rig.server.reply(getGame, Answer::hang());
    // The first board's request is already in the count, so the second is awaited as one more than
    // this.
    const int sent = rig.server.requestCount(updateGame);
    rig.showBoard(MatchRig::record());
    QVERIFY(rig.server.waitForRequests(updateGame, sent + 1));
    QCOMPARE(rig.server.lastRequest(updateGame).field(QStringLiteral("runde")), QStringLiteral("3"));
    QCOMPARE(rig.server.lastRequest(updateGame).field(QStringLiteral("erg")), QStringLiteral("0,1,1"));
    QVERIFY(rig.server.waitForRequest(getGame));
    QCOMPARE(rig.storedText(), QStringLiteral("1:-|2:-|3:-|4:-"));
}

void TestBoard::backUnderTheResendLeadsToTheMenuAndTheLateReplyStillCounts_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

// Leaves the board while its resend is still under way. The answer then reaches a match whose
// screen is gone: it must still update the stored results but must not touch the menu.
void TestBoard::backUnderTheResendLeadsToTheMenuAndTheLateReplyStillCounts()
{
    QFETCH(bool, accepted);
    MatchRig &rig = *_rig;
    rig.store(2, {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")});
    const QByteArray body = accepted ? MatchRig::acceptedStatus() : MatchRig::statusReply(QStringLiteral("nein"), QStringLiteral("getGameStatus"), QStringLiteral("true"));
    rig.server.reply(updateGame, Answer::json(body, 400));
    rig.showBoard(MatchRig::record());
    QVERIFY(rig.server.waitForRequest(updateGame));
    QVERIFY(rig.driver->shows(QStringLiteral("LoadingReq")));
    rig.pressBack();
    auto *shownMenu = rig.currentAs<menu>();
    QVERIFY(shownMenu);
    // The answer must still be outstanding here, or the test would show an ordinary reply and not
    // a late one.
    QCOMPARE(rig.repliesArrived(updateGame), 0);
    QVERIFY(rig.waitForReply(updateGame));
    rig.settle(300);
    // An accepted round is removed from the store, while a refused one stays there to be sent by a
    // later board.
    QCOMPARE(rig.storedText(), accepted ? QStringLiteral("1:-|2:-|3:-|4:-") : QStringLiteral("1:-|2:1,0,1|3:-|4:-"));
    // Nothing over the menu, and no reload of the left board.
    QCOMPARE(rig.current(), shownMenu);
    QCOMPARE(rig.server.requestCount(getGame), 0);
    QVERIFY(!rig.driver->find(QStringLiteral("playGameBtn")));
}

// Follows a successful reload from the tap through the request to the replacement of the board.
// The reply differs from the shown record in turn, category and results, so the new board cannot
// be mistaken for the old one.
void TestBoard::theRefreshControlReloadsIntoANewBoard()
{
    MatchRig &rig = *_rig;
    const OpenGameRecord fresh = recordOf({QStringLiteral("mRunde1=1,1,0"), QStringLiteral("gRunde1=0,1,1"), QStringLiteral("r1cat=film"),
        QStringLiteral("w1cat=a,b,c"), QStringLiteral("next=gegner"), QStringLiteral("version=eins")});
    rig.server.reply(getGame, Answer::json(MatchRig::getGameReply(fresh), 200));
    GameOverview *board = rig.showBoard(MatchRig::record());
    const int clicks = rig.clicks();
    QVERIFY(rig.tap(QStringLiteral("aktualisierenBtn")));
    QCOMPARE(rig.clicks(), clicks + 1);
    // The old board stops listening when the reload starts, before any answer, so a push message
    // cannot start a second one.
    QVERIFY(!board->listensToPush());
    QVERIFY(rig.server.waitForRequest(getGame));
    const RecordedRequest sent = rig.server.lastRequest(getGame);
    QCOMPARE(sent.field(QStringLiteral("username")), MatchRig::own());
    QCOMPARE(sent.field(QStringLiteral("gameid")), MatchRig::gameId());
    QVERIFY(rig.driver->shows(QStringLiteral("LoadingReq")));
    // The change of screen depends on the server's answer, so it is polled for up to five seconds
    // instead of being expected after a fixed pause.
    QTRY_VERIFY_WITH_TIMEOUT(rig.current() != board, 5000);
    rig.settle();
    auto *next = rig.currentAs<GameOverview>();
    QVERIFY(next);
    QCOMPARE(next->record(), fresh);
    // Listening begins again with the new board; a push message can reload this one in turn.
    QVERIFY(next->listensToPush());
    QVERIFY(rig.driver->findByText(QStringLiteral("Esperar")));
    // "1,1,0" and "0,1,1" give 2 points each.
    QCOMPARE(next->meinePkt(), 2);
    QCOMPARE(next->gegnerPkt(), 2);
    // The hand-over plays no second click.
    QCOMPARE(rig.clicks(), clicks + 1);
    QCOMPARE(rig.server.requestCount(getGame), 1);
}

// A refused reload leaves the board usable but changes one thing for good: it had stopped
// listening when the reload began and does not start again.
void TestBoard::aRefusedReloadKeepsTheBoardAndStopsPushReloads()
{
    MatchRig &rig = *_rig;
    // The refused reply carries a record in which the opponent is to move. The start control found
    // further down shows that this record was not taken over.
    rig.server.reply(getGame, MatchRig::getGameReply(MatchRig::record({{QStringLiteral("next"), QStringLiteral("gegner")}}), QStringLiteral("nein")));
    GameOverview *board = rig.showBoard(MatchRig::record());
    QVERIFY(rig.tap(QStringLiteral("aktualisierenBtn")));
    QVERIFY(rig.waitForReply(getGame));
    rig.settle(300);
    QCOMPARE(rig.current(), board);
    QVERIFY(!rig.driver->shows(QStringLiteral("LoadingReq")));
    QVERIFY(rig.driver->findByText(QStringLiteral("Iniciar!")));
    // A push naming the opponent no longer reloads; the refresh control still does.
    rig.test->push()->deliverMessage(QStringLiteral("{\"gegner\":\"Marta\"}"));
    rig.settle(300);
    QCOMPARE(rig.server.requestCount(getGame), 1);
    QVERIFY(rig.tap(QStringLiteral("aktualisierenBtn")));
    // Two in all, counting the refused one: the control does not depend on whether the board still
    // listens.
    QVERIFY(rig.server.waitForRequests(getGame, 2));
}

// The name must equal the value of gegner exactly, including case and blanks, inside a JSON
// object.
void TestBoard::onlyAPushNamingTheOpponentExactlyReloads_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("the opponent") << QStringLiteral("{\"gegner\":\"Marta\",\"msg\":\"Tu turno\"}") << true;
    QTest::newRow("other case") << QStringLiteral("{\"gegner\":\"marta\"}") << false;
    QTest::newRow("with a blank") << QStringLiteral("{\"gegner\":\"Marta \"}") << false;
    QTest::newRow("another player") << QStringLiteral("{\"gegner\":\"Luis\"}") << false;
    // The right name under another key does not count.
    QTest::newRow("no gegner") << QStringLiteral("{\"msg\":\"Marta\"}") << false;
    QTest::newRow("not json") << QStringLiteral("Marta") << false;
    // Valid JSON, but an array has no key to look up.
    QTest::newRow("an array") << QStringLiteral("[\"Marta\"]") << false;
}

// Offers the reply in every row, so that a message which wrongly caused a reload would replace the
// board and be noticed.
void TestBoard::onlyAPushNamingTheOpponentExactlyReloads()
{
    QFETCH(QString, payload);
    QFETCH(bool, reloads);
    MatchRig &rig = *_rig;
    const OpenGameRecord fresh = MatchRig::record({{QStringLiteral("next"), QStringLiteral("gegner")}});
    rig.server.reply(getGame, MatchRig::getGameReply(fresh));
    GameOverview *board = rig.showBoard(MatchRig::record());
    const int clicks = rig.clicks();
    // An error from the push service comes first; it must neither start a reload nor keep the
    // message after it from being handled.
    rig.test->push()->deliverError(QStringLiteral("SERVICE_NOT_AVAILABLE"));
    rig.test->push()->deliverMessage(payload);
    rig.settle();
    // Here nothing is expected to happen, so the test waits a while and then checks that requests,
    // screen and clicks are unchanged.
    if (!reloads) {
        rig.settle(300);
        QCOMPARE(rig.server.requestCount(getGame), 0);
        QCOMPARE(rig.current(), board);
        QCOMPARE(rig.clicks(), clicks);
        return;
    }
    QVERIFY(rig.server.waitForRequest(getGame));
    QTRY_VERIFY_WITH_TIMEOUT(rig.current() != board, 5000);
    rig.settle();
    QVERIFY(rig.currentAs<GameOverview>());
    QCOMPARE(rig.currentAs<GameOverview>()->record(), fresh);
    // One click, at the start of the reload.
    QCOMPARE(rig.clicks(), clicks + 1);
}

// Holds a reload open with a server that does not answer, sends a push message that would
// otherwise start one, and checks that there is still a single request.
void TestBoard::aPushDuringAReloadIsIgnored()
{
    MatchRig &rig = *_rig;
    rig.server.reply(getGame, Answer::hang());
    GameOverview *board = rig.showBoard(MatchRig::record());
    QVERIFY(rig.tap(QStringLiteral("aktualisierenBtn")));
    QVERIFY(rig.server.waitForRequest(getGame));
    // Read after the tap, whose own click is then already counted; a click from the push message
    // would raise the number.
    const int clicks = rig.clicks();
    rig.test->push()->deliverMessage(QStringLiteral("{\"gegner\":\"Marta\"}"));
    rig.settle(300);
    QCOMPARE(rig.server.requestCount(getGame), 1);
    QCOMPARE(rig.clicks(), clicks);
    QCOMPARE(rig.current(), board);
    // The back key still acts under the reload's LoadingOverlay.
    rig.pressBack();
    QVERIFY(rig.currentAs<menu>());
}

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
