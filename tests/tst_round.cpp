/*
 * Drives the round screen, DasSpiel, through a MatchRig that supplies a fake server, a scripted
 * random source, recorded sounds and stored results. A test builds a match record with
 * playRecord() or choiceRecord(), scripts randomness, replies and stored results first, and then
 * shows the screen, because those decide what it takes up. From there it taps tiles or keys and
 * compares the screen's getters with the clips shown, the results stored and the posts received.
 * Positions are calculated from the rig's width, height and scale s() instead of fixed pixels.
 * Every data row gets a rig of its own from init().
 */
#include "MatchRig.h"

#include "game/core/CategoryTable.h"
#include "game/menu.h"

#include <QUrlQuery>

// The round screen: which round and word it takes up, the category draw and choice with its
// request, and the play of one word on the keyboard up to its won or lost panel.
class TestRound final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void theFirstOpenRoundIsTakenUp_data();
    void theFirstOpenRoundIsTakenUp();
    void theDrawFollowsTheRandomSource_data();
    void theDrawFollowsTheRandomSource();
    void theTilesStandOneUnderTheOtherInTheMiddle();
    void aTilePostsItsCategoryUnderTheLoadingOverlay();
    void anAcceptedCategoryReplyStartsItsFirstWord();
    void aCategoryReplyWithNothingToPlayLeavesTheScreenEmpty_data();
    void aCategoryReplyWithNothingToPlayLeavesTheScreenEmpty();
    void aFailedCategoryRequestLeadsToTheMenu();
    void theCategoryTileShowsTheRoundInPlay_data();
    void theCategoryTileShowsTheRoundInPlay();

    void theKeyboardHoldsThe33LettersInRowsOfFive();
    void theWordTilesFollowTheWordsLength_data();
    void theWordTilesFollowTheWordsLength();
    void aKeyRevealsEveryPlaceOfItsOwnLetterOnly_data();
    void aKeyRevealsEveryPlaceOfItsOwnLetterOnly();
    void theGallowsAdvancesWithEachMissUpToTheLostPanel();
    void theWordEndsOnItsWonOrLostPanel_data();
    void theWordEndsOnItsWonOrLostPanel();
    void aWordWithNothingToRevealIsNeverWonByAMiss_data();
    void aWordWithNothingToRevealIsNeverWonByAMiss();
    void onlyTheFirstTwoPartsArePlayed();
    void theSearchOpensTheWholeWordPercentEncoded_data();
    void theSearchOpensTheWholeWordPercentEncoded();

private:
    // The round screen playing `words` (its first word unless results are stored) in `round`.
    DasSpiel *play(const QString &words, int round = 1, const QString &key = QStringLiteral("tiere"), const QString &version = QStringLiteral("zwei"));
    // Misses with letters that the word does not hold.
    bool miss(int count, const QString &word);

    // Holds the state of one data row. The screens and clips that tests reach by raw pointer come
    // from this rig, so none may be kept past cleanup().
    std::unique_ptr<MatchRig> _rig;
};

namespace {
const QString setCat = QStringLiteral("setCat.php");

// A match in which the rounds before `round` are done.
OpenGameRecord playRecord(const QString &words, int round, const QString &key, const QString &version)
{
    QList<QPair<QString, QString>> changes = {{QStringLiteral("version"), version}};
    // Fills the rounds up to and including the wanted one. For round 2 this gives round 1 the
    // words "uno,dos,tres" with results "1,0,1", and round 2 the given words without results,
    // which is what makes it the first open round.
    for (int n = 1; n <= round; ++n) {
        const QString digit = QString::number(n);
        changes.append({QStringLiteral("r%1cat").arg(digit), key});
        changes.append({QStringLiteral("w%1cat").arg(digit), n < round ? QStringLiteral("uno,dos,tres") : words});
        if (n < round)
            changes.append({QStringLiteral("mRunde") + digit, QStringLiteral("1,0,1")});
    }
    return MatchRig::record(changes);
}

// Round 1 done, round 2 without category: the choice of round 2.
OpenGameRecord choiceRecord(const QString &version = QStringLiteral("zwei"))
{
    return MatchRig::record({{QStringLiteral("r1cat"), QStringLiteral("tiere")}, {QStringLiteral("w1cat"), QStringLiteral("gato,perro,vaca")},
        {QStringLiteral("mRunde1"), QStringLiteral("1,0,1")}, {QStringLiteral("version"), version}});
}

// Sorts into reading order: by line from the top, then from left to right. Tiles of a line share
// the same y, so x decides between them, and index i can be compared with the i-th letter of the
// word.
QList<ClipBitmap *> byPlace(QList<ClipBitmap *> clips)
{
    std::sort(clips.begin(), clips.end(), [](ClipBitmap *a, ClipBitmap *b) {
        return a->scenePos().y() != b->scenePos().y() ? a->scenePos().y() < b->scenePos().y() : a->scenePos().x() < b->scenePos().x();
    });
    return clips;
}

// Top to bottom, which puts the tile of the i-th drawn number at index i.
QList<CategoryObjSprite *> tiles(const MatchRig &rig)
{
    QList<CategoryObjSprite *> found = rig.shownItems<CategoryObjSprite>();
    std::sort(found.begin(), found.end(), [](CategoryObjSprite *a, CategoryObjSprite *b) { return a->y() < b->y(); });
    return found;
}

// One digit per letter tile, so a failed comparison shows the pattern: "banana" after the A key
// reads 010101.
QString mask(const QList<bool> &revealed)
{
    QString shown;
    for (bool tile : revealed)
        shown += tile ? QLatin1Char('1') : QLatin1Char('0');
    return shown;
}

// In the order of the misses: the picture at index k belongs to miss k + 1. Miss 1 shows gal01,
// miss 7 gal5, and miss 8, which loses the word, gal6.
const QStringList gallows = {QStringLiteral("gal01"), QStringLiteral("gal02"), QStringLiteral("gal1"), QStringLiteral("gal2"),
    QStringLiteral("gal3"), QStringLiteral("gal4"), QStringLiteral("gal5"), QStringLiteral("gal6")};

// Lists a name once for every clip found under it. Comparing with a one-element list therefore
// also rejects an older picture left behind or the same one shown twice.
QStringList gallowsShown(const MatchRig &rig)
{
    QStringList shown;
    for (const QString &name : gallows) {
        for (int i = 0; i < int(rig.driver->findAll(name).size()); ++i)
            shown.append(name);
    }
    return shown;
}
}

void TestRound::init()
{
    _rig = std::make_unique<MatchRig>();
    QVERIFY(_rig->open());
}

void TestRound::cleanup()
{
    _rig.reset();
}

DasSpiel *TestRound::play(const QString &words, int round, const QString &key, const QString &version)
{
    return _rig->showRound(playRecord(words, round, key, version));
}

// Walks the alphabet and taps letters the word lacks, passing over keys already used, so a later
// call carries on where the last one stopped. For "ratón", miss(7) taps B to H and a following
// miss(1) taps I. Returns false if a tap fails or the letters run out too soon.
bool TestRound::miss(int count, const QString &word)
{
    int missed = 0;
    for (const QString &letter : DasSpiel::buchstabenArr()) {
        if (missed == count)
            break;
        BuchstabeObj *key = _rig->key(letter);
        // A key loses its picture once tapped, so a missing picture marks a used letter. Accents
        // count as different letters here: "ratón" holds Ó but not O.
        if (word.contains(letter, Qt::CaseInsensitive) || !key || !key->picture())
            continue;
        if (!_rig->tapKey(letter))
            return false;
        ++missed;
    }
    return missed == count;
}

void TestRound::theFirstOpenRoundIsTakenUp_data()
{
    QTest::addColumn<OpenGameRecord>("match");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("round");
    // catNo and word together name the state expected: catNo set means the category choice, word
    // set means play, and both empty means a screen with nothing to do.
    QTest::addColumn<QString>("catNo");
    QTest::addColumn<QString>("word");

    QTest::newRow("round 1 done, round 2 unchosen") << choiceRecord() << QStringList() << 2 << QStringLiteral("2") << QString();
    // Clearing round 1's results opens it again. It then comes before round 2, although that one
    // still lacks its category.
    OpenGameRecord firstOpen = choiceRecord();
    firstOpen.mRunde1 = QString();
    QTest::newRow("round 1 open though round 2 unchosen") << firstOpen << QStringList() << 1 << QString() << QStringLiteral("gato");
    // The number of stored results is the index of the next word: two results lead to index 2 of
    // "gato,perro,vaca", which is "vaca".
    QTest::newRow("two results stored") << firstOpen << QStringList{QStringLiteral("1"), QStringLiteral("0")} << 1 << QString() << QStringLiteral("vaca");
    QTest::newRow("empty list stored") << firstOpen << QStringList{QStringLiteral("")} << 1 << QString() << QStringLiteral("gato");
    // Past the round's words: nothing to play (three results wait for their upload).
    QTest::newRow("three results stored") << firstOpen << QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")} << 1 << QString() << QString();
    // Two results with two words point to index 2, one past the end. The screen must stay empty
    // instead of starting over or reading beyond the list.
    OpenGameRecord twoWords = firstOpen;
    twoWords.w1cat = QStringLiteral("gato,perro");
    QTest::newRow("fewer words than results") << twoWords << QStringList{QStringLiteral("1"), QStringLiteral("0")} << 1 << QString() << QString();
    // longestWord is itself still playable. The reply rows further down use longestWord + 1, so
    // the limit is pinned from both sides.
    OpenGameRecord longest = firstOpen;
    longest.w1cat = QString(DasSpiel::longestWord, QLatin1Char('a')) + QStringLiteral(",perro");
    QTest::newRow("a word of 48 letters is played") << longest << QStringList() << 1 << QString() << QString(DasSpiel::longestWord, QLatin1Char('a'));
    OpenGameRecord endless = firstOpen;
    endless.w1cat = QString(100000, QLatin1Char('a')) + QStringLiteral(",perro,vaca");
    QTest::newRow("a word of 100,000 letters") << endless << QStringList() << 1 << QString() << QString();
    OpenGameRecord done = choiceRecord();
    for (int n = 2; n <= 4; ++n) {
        done.setCategory(n, QStringLiteral("sport"));
        done.setWords(n, QStringLiteral("golf,tenis,remo"));
    }
    // With results in all four rounds no open one is left, and aktuelleRunde() gives 0.
    done.mRunde2 = done.mRunde3 = done.mRunde4 = QStringLiteral("0,0,1");
    QTest::newRow("all four rounds done") << done << QStringList() << 0 << QString() << QString();
}

void TestRound::theFirstOpenRoundIsTakenUp()
{
    QFETCH(OpenGameRecord, match);
    QFETCH(QStringList, stored);
    QFETCH(int, round);
    QFETCH(QString, catNo);
    QFETCH(QString, word);
    MatchRig &rig = *_rig;
    // An empty list is stored as such; "" in the table stands for it.
    if (!stored.isEmpty())
        rig.store(round ? round : 1, stored == QStringList{QString()} ? QStringList() : stored);
    // Taken after the results are stored and before the screen opens, so the comparison at the end
    // shows whether visiting an empty screen and leaving it changed them.
    const QString before = rig.storedText();
    // Under version "zwei" these draws become 2, 11 and 20. They differ from each other, so no
    // number has to be drawn again and three values are enough.
    rig.setRandom({0.1, 0.5, 0.9});
    DasSpiel *screen = rig.showRound(match);
    QCOMPARE(screen->aktuelleRunde(), round);
    QCOMPARE(screen->catNo(), catNo);
    QCOMPARE(screen->wort(), word);
    QCOMPARE(tiles(rig).size(), catNo.isEmpty() ? 0 : 3);
    // Play shows all 33 keys and any other state none, so a keyboard left standing beside the
    // choice or on the empty screen fails.
    QCOMPARE(rig.keys().size(), word.isEmpty() ? 0 : 33);
    if (catNo.isEmpty() && word.isEmpty()) {
        // The empty state: nothing but the background, and only the back key acts.
        QCOMPARE(rig.driver->shownClips(), QStringList());
        // A tap in the middle, where a tile or panel might lie unseen, must leave the same screen
        // current.
        QVERIFY(rig.driver->tapAt(QPointF(rig.W() / 2.0, rig.H() / 2.0)));
        QCOMPARE(rig.current(), screen);
        rig.pressBack();
        QVERIFY(rig.currentAs<menu>());
        QCOMPARE(rig.storedText(), before);
    }
}

// Under "eins" m is 15: 0.5 gives 7.5 and becomes 8, 0.99 gives 14.85 and becomes 15. Under "zwei"
// m is 22: 0.25 gives 5.5 and becomes 6.
void TestRound::theDrawFollowsTheRandomSource_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QList<double>>("sequence");
    QTest::addColumn<QList<int>>("numbers");
    // c = u * m rounded half up; 0 becomes 1; a number held already is drawn again.
    QTest::newRow("eins: ends and middle") << QStringLiteral("eins") << QList<double>{0.0, 0.5, 0.99} << QList<int>{1, 8, 15};
    // The same three draws as in the next row, so the pair isolates the effect of the version: 0.9
    // gives 13.5, hence 14, out of 15, but 19.8, hence 20, out of 22.
    QTest::newRow("eins: high draws stay within 15") << QStringLiteral("eins") << QList<double>{0.999, 0.9, 0.85} << QList<int>{15, 14, 13};
    QTest::newRow("zwei: the same draws reach 22") << QStringLiteral("zwei") << QList<double>{0.999, 0.9, 0.85} << QList<int>{22, 20, 19};
    QTest::newRow("zwei: halves round up") << QStringLiteral("zwei") << QList<double>{0.25, 0.0, 0.5} << QList<int>{6, 1, 11};
    // 0.1 gives 1.5, hence 2, and its repeat is dropped. 0.02 gives 0.3, which rounds to 0 and
    // becomes 1; the following 0.0 becomes 1 too and is dropped, so 0 is raised to 1 before the
    // check for repeats. 0.2 then gives 3.
    QTest::newRow("repeats are drawn again") << QStringLiteral("eins") << QList<double>{0.1, 0.1, 0.02, 0.0, 0.2} << QList<int>{2, 1, 3};
    // 0.999 and 0.97 both round to 15, so the second is dropped and the two remaining draws give 8
    // and 1.
    QTest::newRow("another version counts 15") << QStringLiteral("drei") << QList<double>{0.999, 0.97, 0.5, 0.0} << QList<int>{15, 8, 1};
}

void TestRound::theDrawFollowsTheRandomSource()
{
    QFETCH(QString, version);
    QFETCH(QList<double>, sequence);
    QFETCH(QList<int>, numbers);
    MatchRig &rig = *_rig;
    rig.setRandom(sequence);
    DasSpiel *screen = rig.showRound(choiceRecord(version));
    QCOMPARE(screen->numberArr(), numbers);
    const QList<CategoryObjSprite *> shown = tiles(rig);
    QCOMPARE(shown.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const int number = numbers.at(i);
        // Drawn numbers start at 1 and table rows at 0, so number 15 is row 14.
        const CategoryTable::Category &row = CategoryTable::rows().at(number - 1);
        // The table keeps two names for a category: nameSent, which goes to the server, and
        // shownName, the text on the tile. Mixing them up would look right on the screen and send
        // the wrong value.
        QCOMPARE(shown.at(i)->category(), QString::fromUtf8(row.nameSent));
        QVERIFY(shown.at(i)->picture());
        QCOMPARE(shown.at(i)->picture()->clipName(), QString::fromLatin1(row.clip));
        QCOMPARE(shown.at(i)->picture()->texts(), QStringList{QString::fromUtf8(row.shownName)});
    }
}

void TestRound::theTilesStandOneUnderTheOtherInTheMiddle()
{
    MatchRig &rig = *_rig;
    // Out of 22 these draws give 4.84, 12.1 and 21.978, hence the numbers 5, 12 and 22: Tiere,
    // Filme and Suessigkeiten. The tests that tap a tile use the same draws.
    rig.setRandom({0.22, 0.55, 0.999});
    rig.showRound(choiceRecord());
    rig.screenshot(QStringLiteral("round/category choice"));
    const QList<CategoryObjSprite *> shown = tiles(rig);
    QCOMPARE(shown.size(), 3);
    const QStringList sent = {QStringLiteral("Tiere"), QStringLiteral("Filme"), QStringLiteral("Suessigkeiten")};
    const qreal s = rig.s();
    for (int i = 0; i < 3; ++i) {
        ClipBitmap *picture = shown.at(i)->picture();
        QCOMPARE(shown.at(i)->category(), sent.at(i));
        QCOMPARE(picture->width(), rig.scaledWidth(picture->clipName(), 320));
        QCOMPARE(picture->height(), rig.scaledHeight(picture->clipName(), 320));
        const qreal h = picture->height();
        // Each tile takes a step of h + 15s. The tops lie 1.5 and 0.5 steps above the middle and
        // 0.5 steps below it. The gap after the last tile counts as part of the stack, so the
        // visible tiles sit 7.5s higher than exact centring would put them.
        QCOMPARE(picture->scenePos(), QPointF(rig.W() / 2.0 - picture->width() / 2.0, rig.H() / 2.0 - (1.5 - i) * (h + 15 * s)));
    }
    // In place at once: nothing moves.
    const QPointF first = shown.at(0)->picture()->scenePos();
    // Long enough for an entrance animation to show itself as a changed position.
    rig.settle(1500);
    QCOMPARE(shown.at(0)->picture()->scenePos(), first);
    // Only the tiles are shown: no keyboard, no category tile in play.
    QCOMPARE(rig.driver->shownClips().size(), 3);
    QVERIFY(rig.keys().isEmpty());
}

void TestRound::aTilePostsItsCategoryUnderTheLoadingOverlay()
{
    MatchRig &rig = *_rig;
    rig.setRandom({0.22, 0.55, 0.999});
    // An answer that never comes keeps the request open, so the overlay stays up while the other
    // tiles are tapped.
    rig.server.reply(setCat, Answer::hang());
    DasSpiel *screen = rig.showRound(choiceRecord());
    const QList<CategoryObjSprite *> shown = tiles(rig);
    QCOMPARE(shown.size(), 3);
    const int clicks = rig.clicks();
    QVERIFY(rig.driver->tap(shown.at(1)->picture()));
    QCOMPARE(rig.clicks(), clicks + 1);
    QVERIFY(rig.server.waitForRequest(setCat));
    const RecordedRequest sent = rig.server.lastRequest(setCat);
    // Names and order are both compared. The cat field carries the name from the tapped tile, and
    // catNo the number of the round being chosen for, not the drawn category number.
    QCOMPARE(sent.fieldNames(), QStringList({QStringLiteral("gameid"), QStringLiteral("cat"), QStringLiteral("catNo")}));
    QCOMPARE(sent.field(QStringLiteral("gameid")), MatchRig::gameId());
    QCOMPARE(sent.field(QStringLiteral("cat")), QStringLiteral("Filme"));
    QCOMPARE(sent.field(QStringLiteral("catNo")), QStringLiteral("2"));
    QVERIFY(rig.driver->shows(QStringLiteral("LoadingReq")));
    // Its panel covers the other tiles.
    QVERIFY(rig.driver->tap(shown.at(0)->picture()));
    QVERIFY(rig.driver->tap(shown.at(2)->picture()));
    // A second post needs a moment to reach the server; counting at once could miss it.
    rig.settle(300);
    QCOMPARE(rig.server.requestCount(setCat), 1);
    QCOMPARE(rig.current(), screen);
}

void TestRound::anAcceptedCategoryReplyStartsItsFirstWord()
{
    MatchRig &rig = *_rig;
    rig.setRandom({0.22, 0.55, 0.999});
    // Whatever is stored for the round, the chosen category starts with its first word.
    rig.store(2, {QStringLiteral("0")});
    rig.server.reply(setCat, MatchRig::setCatReply(QStringLiteral("gato,perro,vaca,oso"), QStringLiteral("tiere")));
    DasSpiel *screen = rig.showRound(choiceRecord());
    // Taps the Suessigkeiten tile although the reply names tiere, so the two sources of the
    // category can be told apart.
    QVERIFY(rig.driver->tap(tiles(rig).at(2)->picture()));
    QTRY_VERIFY_WITH_TIMEOUT(!screen->wort().isEmpty(), 5000);
    rig.settle();
    QCOMPARE(screen->wort(), QStringLiteral("gato"));
    // The reply's key counts, not the tile tapped.
    QCOMPARE(screen->categry(), QStringLiteral("tiere"));
    QCOMPARE(screen->aktuelleRunde(), 2);
    QVERIFY(tiles(rig).isEmpty());
    QVERIFY(!rig.driver->shows(QStringLiteral("LoadingReq")));
    ClipBitmap *tile = rig.driver->find(QStringLiteral("tiereKat"));
    QVERIFY(tile);
    QCOMPARE(tile->texts(), QStringList{QStringLiteral("Animales")});
    QCOMPARE(rig.keys().size(), 33);
    // One hidden place for each letter of "gato", with none carried over from the stored result.
    QCOMPARE(screen->revealed(), QList<bool>(4, false));
    // The keyboard takes taps: the choice panel is gone.
    QVERIFY(rig.tapKey(QStringLiteral("G")));
    QCOMPARE(mask(screen->revealed()), QStringLiteral("1000"));
}

void TestRound::aCategoryReplyWithNothingToPlayLeavesTheScreenEmpty_data()
{
    QTest::addColumn<Answer>("answer");
    // The first three rows are answers that don't accept the choice; the later ones accept it but
    // bring no playable word. Both kinds must end in the same empty screen.
    QTest::newRow("vorhanden nein") << Answer::json(MatchRig::setCatReply(QStringLiteral("a,b,c"), QStringLiteral("tiere"), QStringLiteral("nein")));
    QTest::newRow("success false") << Answer::json(MatchRig::reply(QStringLiteral("setCat"),
        {{QStringLiteral("success"), QStringLiteral("false")}, {QStringLiteral("request"), QStringLiteral("setCat")},
            {QStringLiteral("vorhanden"), QStringLiteral("ja")}, {QStringLiteral("words"), QStringLiteral("a,b,c")}, {QStringLiteral("cat"), QStringLiteral("tiere")}}));
    QTest::newRow("error page") << Answer::html();
    // Accepted, but no word came with it: nothing to play and no second choice for the round.
    QTest::newRow("accepted without words") << Answer::json(MatchRig::setCatReply(QString(), QStringLiteral("tiere"), QStringLiteral("ja")));
    // A word longer than any real one has nothing to play either.
    QTest::newRow("accepted with a word of 49 letters")
        << Answer::json(MatchRig::setCatReply(QString(DasSpiel::longestWord + 1, QLatin1Char('a')) + QStringLiteral(",perro,gato"), QStringLiteral("tiere")));
    // Far beyond the limit, where laying out a tile per letter would be costly. It has to be
    // turned away just like the 49 letters above.
    QTest::newRow("accepted with a word of 100,000 letters")
        << Answer::json(MatchRig::setCatReply(QString(100000, QLatin1Char('a')) + QStringLiteral(",perro,gato"), QStringLiteral("tiere")));
}

void TestRound::aCategoryReplyWithNothingToPlayLeavesTheScreenEmpty()
{
    QFETCH(Answer, answer);
    MatchRig &rig = *_rig;
    rig.setRandom({0.22, 0.55, 0.999});
    rig.server.reply(setCat, answer);
    DasSpiel *screen = rig.showRound(choiceRecord());
    QVERIFY(rig.driver->tap(tiles(rig).at(0)->picture()));
    // The server did answer in all these rows, even with an error page, so the request counts as
    // completed. That is why no error panel and no change of screen may follow, unlike after a
    // lost connection.
    QVERIFY(rig.waitForReply(setCat));
    rig.settle(1500);
    QCOMPARE(rig.current(), screen);
    QCOMPARE(rig.driver->shownClips(), QStringList());
    QVERIFY(screen->wort().isEmpty());
    rig.pressBack();
    QVERIFY(rig.currentAs<menu>());
    // A dash in each of the four rounds means that nothing is stored; a refused choice must not
    // leave even an empty list.
    QCOMPARE(rig.storedText(), QStringLiteral("1:-|2:-|3:-|4:-"));
}

void TestRound::aFailedCategoryRequestLeadsToTheMenu()
{
    MatchRig &rig = *_rig;
    rig.setRandom({0.22, 0.55, 0.999});
    // The connection ends without an answer, so the request fails and the error panel appears with
    // its exit button. This is the path that an answered but unusable reply must not take.
    rig.server.reply(setCat, Answer::drop());
    rig.showRound(choiceRecord());
    QVERIFY(rig.driver->tap(tiles(rig).at(0)->picture()));
    QVERIFY(rig.waitForReply(setCat));
    rig.settle(1500);
    QVERIFY(rig.driver->shows(QStringLiteral("SendenError")));
    QVERIFY(!rig.driver->shows(QStringLiteral("LoadingReq")));
    ClipBitmap *exit = rig.driver->find(QStringLiteral("exitBtn"));
    QVERIFY(exit);
    QCOMPARE(exit->scenePos(), QPointF(30 * rig.s(), 30 * rig.s()));
    const int clicks = rig.clicks();
    QVERIFY(rig.tap(QStringLiteral("exitBtn")));
    QVERIFY(rig.currentAs<menu>());
    QVERIFY(rig.clicks() > clicks);
    // The failed choice leaves no trace among the results.
    QCOMPARE(rig.storedText(), QStringLiteral("1:-|2:-|3:-|4:-"));
}

void TestRound::theCategoryTileShowsTheRoundInPlay_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("tiere") << QStringLiteral("tiere") << QStringLiteral("zwei") << QStringLiteral("tiereKat") << QStringList{QStringLiteral("Animales")};
    QTest::newRow("staedte") << QStringLiteral("staedte") << QStringLiteral("eins") << QStringLiteral("deutschestaedteKat") << QStringList{QStringLiteral("Ciudades")};
    // "marken" is the key whose clip depends on the version here: "eins" gives nahrungKat, while
    // "zwei" and an empty version both give markenKat. The text on it stays "Marcas".
    QTest::newRow("marken under eins") << QStringLiteral("marken") << QStringLiteral("eins") << QStringLiteral("nahrungKat") << QStringList{QStringLiteral("Marcas")};
    QTest::newRow("marken under zwei") << QStringLiteral("marken") << QStringLiteral("zwei") << QStringLiteral("markenKat") << QStringList{QStringLiteral("Marcas")};
    QTest::newRow("marken under another version") << QStringLiteral("marken") << QString() << QStringLiteral("markenKat") << QStringList{QStringLiteral("Marcas")};
    // Keys are compared with their case, so "Tiere" isn't recognised and falls back to
    // deutschestaedteKat. The "staedte" row shows the same clip, but with "Ciudades" on it; the
    // fallback has no text.
    QTest::newRow("key in capitals") << QStringLiteral("Tiere") << QStringLiteral("zwei") << QStringLiteral("deutschestaedteKat") << QStringList();
}

void TestRound::theCategoryTileShowsTheRoundInPlay()
{
    QFETCH(QString, key);
    QFETCH(QString, version);
    QFETCH(QString, clip);
    QFETCH(QStringList, texts);
    MatchRig &rig = *_rig;
    play(QStringLiteral("casa,perro,gato"), 1, key, version);
    ClipBitmap *tile = rig.driver->find(clip);
    // Prints the clips that are shown when the expected one is missing, since a wrong category
    // tile would otherwise leave no hint of what stood in its place.
    QVERIFY2(tile, qPrintable(rig.driver->shownClips().join(QLatin1Char(' '))));
    QCOMPARE(tile->texts(), texts);
    QCOMPARE(tile->scenePos(), QPointF(15 * rig.s(), 15 * rig.s()));
    QCOMPARE(tile->width(), rig.scaledWidth(clip, 720));
}

void TestRound::theKeyboardHoldsThe33LettersInRowsOfFive()
{
    MatchRig &rig = *_rig;
    play(QStringLiteral("casa,perro,gato"));
    const QList<BuchstabeObj *> keys = rig.keys();
    QCOMPARE(keys.size(), 33);
    QStringList letters;
    for (BuchstabeObj *key : keys)
        letters.append(key->buchst());
    QCOMPARE(letters.join(QString()), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÑÁÉÍÓÚÜ"));
    // Checks Ü by its code point as well. The literal above depends on how the source file is
    // read, and this line doesn't.
    QCOMPARE(letters.constLast(), QString(QChar(0x00DC)));

    const qreal s = rig.s();
    const int keyWidth = rig.scaledWidth(QStringLiteral("buchstabeSpiel"), 580);
    const int keyHeight = rig.scaledHeight(QStringLiteral("buchstabeSpiel"), 580);
    // Five keys with four gaps of 5s make a row, hence 20s. The 33 keys fill six rows and put
    // three in a seventh, which gives six gaps, hence 30s.
    const qreal width = 5 * keyWidth + 20 * s;
    const qreal height = 7 * keyHeight + 30 * s;
    const QPointF origin(rig.W() / 2.0 - width / 2.0, rig.H() - 15 * s - height);
    for (int k = 0; k < 33; ++k) {
        ClipBitmap *picture = keys.at(k)->picture();
        QVERIFY(picture);
        QCOMPARE(picture->width(), keyWidth);
        QCOMPARE(picture->height(), keyHeight);
        QCOMPARE(picture->texts(), QStringList{letters.at(k)});
        // Keys run row by row: key 7, the letter H, stands in column 2 of row 1, counting from 0.
        QCOMPARE(picture->scenePos(), origin + QPointF((k % 5) * (keyWidth + 5 * s), (k / 5) * (keyHeight + 5 * s)));
    }
    // The keyboard's bottom is 15s above the screen's.
    QCOMPARE(sceneRect(keys.at(30)->picture()).bottom(), rig.H() - 15 * s);
}

void TestRound::theWordTilesFollowTheWordsLength_data()
{
    QTest::addColumn<QString>("word");
    // The longer part sets the size of all tiles: 6 letters give 830, 7 to 10 give 930, and from
    // 11 on it is 1130. "ciudad caminos" takes 930 for both lines because of its 7 letters. A
    // larger divisor means smaller tiles.
    QTest::addColumn<qreal>("divisor");
    QTest::addColumn<QList<int>>("lines");
    QTest::newRow("6 letters") << QStringLiteral("ciudad") << 830.0 << QList<int>{6};
    QTest::newRow("7 letters") << QStringLiteral("caminos") << 930.0 << QList<int>{7};
    QTest::newRow("10 letters") << QStringLiteral("murcielago") << 930.0 << QList<int>{10};
    QTest::newRow("11 letters") << QStringLiteral("murcielagos") << 1130.0 << QList<int>{11};
    QTest::newRow("accents count as one") << QStringLiteral("camión") << 830.0 << QList<int>{6};
    QTest::newRow("two parts of 6 and 7") << QStringLiteral("ciudad caminos") << 930.0 << QList<int>{6, 7};
    QTest::newRow("two parts, the first longer") << QStringLiteral("hipopotamos rojo") << 1130.0 << QList<int>{11, 4};
    // Long words fit the screen width at the smallest tiles.
    QTest::newRow("19 letters") << QStringLiteral("otorrinolaringólogo") << 1130.0 << QList<int>{19};
    QTest::newRow("20 letters") << QStringLiteral("electroencefalograma") << 1130.0 << QList<int>{20};
    QTest::newRow("two parts of 20") << QStringLiteral("electroencefalograma electroencefalograma") << 1130.0 << QList<int>{20, 20};
}

void TestRound::theWordTilesFollowTheWordsLength()
{
    QFETCH(QString, word);
    QFETCH(qreal, divisor);
    QFETCH(QList<int>, lines);
    MatchRig &rig = *_rig;
    DasSpiel *screen = play(word + QStringLiteral(",perro,gato"));
    const qreal s = rig.s();
    const int tileWidth = rig.scaledWidth(QStringLiteral("emptyWord"), divisor);
    const int tileHeight = rig.scaledHeight(QStringLiteral("emptyWord"), divisor);
    const QList<ClipBitmap *> blanks = byPlace(rig.driver->findAll(QStringLiteral("emptyWord")));
    int total = 0;
    for (int count : lines)
        total += count;
    QCOMPARE(blanks.size(), total);
    QCOMPARE(screen->revealed(), QList<bool>(total, false));
    // No letter shows before it is found.
    QVERIFY(rig.driver->findAll(QStringLiteral("wortbSpiel")).isEmpty());

    // The word is placed upwards from the keyboard: its lower edge keeps 35s of distance, so a
    // second line pushes the first one up and leaves the keys where they are.
    const qreal keyboardTop = sceneRect(rig.keys().at(0)->picture()).top();
    const qreal layerHeight = lines.size() == 2 ? 2 * tileHeight + 10 * s : tileHeight;
    const qreal top = keyboardTop - 35 * s - layerHeight;
    // Runs on across both lines, matching the order in which byPlace() lists the tiles.
    int index = 0;
    for (int line = 0; line < lines.size(); ++line) {
        for (int i = 0; i < lines.at(line); ++i, ++index) {
            ClipBitmap *blank = blanks.at(index);
            QCOMPARE(blank->width(), tileWidth);
            QCOMPARE(blank->height(), tileHeight);
            QCOMPARE(blank->scenePos(), QPointF(15 * s + i * (tileWidth + 5 * s), top + line * (tileHeight + 10 * s)));
            QVERIFY(sceneRect(blank).right() <= rig.W());
        }
    }

    // Taken before the first tap, while all places are still blank.
    rig.screenshot(QStringLiteral("round/word of ") + QString::fromLatin1(QTest::currentDataTag()));

    // Every letter tile covers its blank, at the same size, and shows its letter in capitals.
    QStringList letters;
    for (const QString &part : word.split(QLatin1Char(' ')))
        for (const QChar c : part)
            letters.append(QString(c.toUpper()));
    // A letter's key works once, so repeated letters must be tapped a single time or tapKey()
    // would return false. "otorrinolaringólogo" still needs both O and Ó. The order of the set is
    // arbitrary, which does no harm because none of these taps is a miss.
    const QSet<QString> distinct(letters.cbegin(), letters.cend());
    for (const QString &letter : distinct)
        QVERIFY(rig.tapKey(letter));
    rig.settle();
    const QList<ClipBitmap *> shown = byPlace(rig.driver->findAll(QStringLiteral("wortbSpiel")));
    QCOMPARE(shown.size(), total);
    for (int i = 0; i < total; ++i) {
        // The blanks collected before the taps are read again here: a found letter is laid over
        // its blank and doesn't replace it.
        QCOMPARE(shown.at(i)->scenePos(), blanks.at(i)->scenePos());
        QCOMPARE(shown.at(i)->width(), tileWidth);
        QCOMPARE(shown.at(i)->texts(), QStringList{letters.at(i)});
    }
}

void TestRound::aKeyRevealsEveryPlaceOfItsOwnLetterOnly_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("taps");
    // The expected mask() text, with the tiles of both lines in one run. For "casa blanca" the
    // first four digits belong to "casa" and the other six to "blanca".
    QTest::addColumn<QString>("revealed");
    QTest::addColumn<int>("misses");
    QTest::newRow("a repeated letter, one tap") << QStringLiteral("banana") << QStringList{QStringLiteral("A")} << QStringLiteral("010101") << 0;
    QTest::newRow("the stored case does not matter") << QStringLiteral("BaNaNa") << QStringList{QStringLiteral("N"), QStringLiteral("B")} << QStringLiteral("101010") << 0;
    QTest::newRow("on both lines") << QStringLiteral("casa blanca") << QStringList{QStringLiteral("A")} << QStringLiteral("0101" "001001") << 0;
    QTest::newRow("A leaves á and Á hidden") << QStringLiteral("Ápalá") << QStringList{QStringLiteral("A")} << QStringLiteral("00100") << 0;
    QTest::newRow("Á reveals á and Á") << QStringLiteral("Ápalá") << QStringList{QStringLiteral("Á")} << QStringLiteral("10001") << 0;
    QTest::newRow("N leaves ñ hidden") << QStringLiteral("niño") << QStringList{QStringLiteral("N")} << QStringLiteral("1000") << 0;
    QTest::newRow("Ñ reveals ñ") << QStringLiteral("niño") << QStringList{QStringLiteral("Ñ")} << QStringLiteral("0010") << 0;
    // A vowel and its accented form are separate keys, so U counts as a miss although the word
    // shows a ü.
    QTest::newRow("U does not reveal ü") << QStringLiteral("pingüino") << QStringList{QStringLiteral("U")} << QStringLiteral("00000000") << 1;
    QTest::newRow("Ü reveals ü") << QStringLiteral("pingüino") << QStringList{QStringLiteral("Ü")} << QStringLiteral("00001000") << 0;
    QTest::newRow("hits and misses") << QStringLiteral("gato") << QStringList{QStringLiteral("E"), QStringLiteral("O"), QStringLiteral("Z")} << QStringLiteral("0001") << 2;
    QTest::newRow("a hyphen stays blank") << QStringLiteral("e-mail") << QStringList{QStringLiteral("E"), QStringLiteral("M"), QStringLiteral("A"), QStringLiteral("I"), QStringLiteral("L")}
                                          << QStringLiteral("101111") << 0;
}

void TestRound::aKeyRevealsEveryPlaceOfItsOwnLetterOnly()
{
    QFETCH(QString, word);
    QFETCH(QStringList, taps);
    QFETCH(QString, revealed);
    QFETCH(int, misses);
    MatchRig &rig = *_rig;
    DasSpiel *screen = play(word + QStringLiteral(",perro,gato"));
    const int clicks = rig.clicks();
    QVERIFY(rig.tapKeys(taps));
    rig.settle();
    QCOMPARE(mask(screen->revealed()), revealed);
    // correctCount() counts revealed places, not taps: the single A tapped for "banana" makes it
    // 3.
    QCOMPARE(screen->correctCount(), int(revealed.count(QLatin1Char('1'))));
    QCOMPARE(screen->wrongCount(), misses);
    // Letter keys play no click, and a tapped key is gone for good while the others stay put.
    QCOMPARE(rig.clicks(), clicks);
    QCOMPARE(rig.keys().size(), 33);
    for (const QString &letter : taps) {
        // The key object remains, which keeps the count at 33; it is the picture that goes. A
        // second tap on the same letter therefore finds nothing to hit.
        QVERIFY(!rig.key(letter)->picture());
        QVERIFY(!rig.tapKey(letter));
    }
    QCOMPARE(rig.driver->findAll(QStringLiteral("buchstabeSpiel")).size(), 33 - taps.size());
    // Nothing is decided yet (the hyphen keeps "e-mail" from being won).
    QVERIFY(!screen->wortRecorded());
    // A result is stored when the word is decided and not letter by letter.
    QVERIFY(!rig.stored(1));
}

void TestRound::theGallowsAdvancesWithEachMissUpToTheLostPanel()
{
    MatchRig &rig = *_rig;
    DasSpiel *screen = play(QStringLiteral("sol,perro,gato"));
    QVERIFY(gallowsShown(rig).isEmpty());
    ClipBitmap *category = rig.driver->find(QStringLiteral("tiereKat"));
    QVERIFY(category);
    // The gallows stands to the right of the category tile, so its place depends on how wide that
    // tile is.
    const QPointF place(sceneRect(category).right() + 220 * rig.s(), 30 * rig.s());
    const QStringList missing = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"),
        QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H")};
    // A hit first: it must not count as a step of the gallows, which the first miss below still
    // begins with gal01.
    QVERIFY(rig.tapKey(QStringLiteral("S")));
    for (int k = 0; k < 7; ++k) {
        QVERIFY(rig.tapKey(missing.at(k)));
        // Only the newest picture, at once.
        QCOMPARE(gallowsShown(rig), QStringList{gallows.at(k)});
        rig.settle();
        ClipBitmap *picture = rig.driver->find(gallows.at(k));
        QCOMPARE(picture->scenePos(), place);
        QCOMPARE(picture->width(), rig.scaledWidth(gallows.at(k), 980));
        // Beneath the rest of the content.
        QVERIFY(picture->zValue() < category->zValue());
        if (k == 2)
            rig.screenshot(QStringLiteral("round/three misses"));
    }
    // Seven misses: gal5, and play goes on.
    QCOMPARE(screen->wrongCount(), 7);
    QVERIFY(!rig.driver->find(QStringLiteral("failedMsgWord")));
    QVERIFY(!screen->wortRecorded());
    // After seven misses a correct letter must still be accepted; it reveals the O and leaves the
    // word open, with L hidden.
    QVERIFY(rig.tapKey(QStringLiteral("O")));
    QCOMPARE(mask(screen->revealed()), QStringLiteral("110"));
    QVERIFY(!rig.stored(1));

    // Forgets earlier sounds, so the list below holds what the deciding tap played and nothing
    // else.
    rig.sounds().clearPlays();
    QVERIFY(rig.tapKey(missing.at(7)));
    QCOMPARE(gallowsShown(rig), QStringList{QStringLiteral("gal6")});
    QVERIFY(rig.driver->find(QStringLiteral("failedMsgWord")));
    QCOMPARE(rig.sounds().plays(), QStringList{QStringLiteral("sndLost")});
    // stored() is empty while a round has no entry, which differs from an entry with an empty
    // list. Comparing with a filled optional demands that the entry exists and holds the single
    // result "0".
    QCOMPARE(rig.stored(1), std::optional<QStringList>(QStringList{QStringLiteral("0")}));
    QVERIFY(screen->wortRecorded());
    // Once decided, the word is no longer in play and wort() is empty. Code that needs the text
    // afterwards has to have kept it, as the panel and its search do.
    QVERIFY(screen->wort().isEmpty());
}

void TestRound::theWordEndsOnItsWonOrLostPanel_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("win");
    // The setting is compared exactly: "TRUE" is as silent as "false".
    QTest::addColumn<QString>("soundCheck");
    // Results already stored for the round. Their number decides which of the three words is
    // played, and the new result must be added behind them.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("named");
    QTest::newRow("won, one part") << QStringLiteral("PERRO") << true << QStringLiteral("true") << QStringList() << QStringLiteral("Perro");
    QTest::newRow("won, two parts, round half done") << QStringLiteral("CASA blanca") << true << QStringLiteral("true") << QStringList{QStringLiteral("0")}
                                                      << QStringLiteral("Casa Blanca");
    QTest::newRow("lost, sound off") << QStringLiteral("ratón") << false << QStringLiteral("false") << QStringList{QStringLiteral("1"), QStringLiteral("1")}
                                     << QStringLiteral("Ratón");
    QTest::newRow("lost, sound setting not exactly true") << QStringLiteral("gato montés") << false << QStringLiteral("TRUE") << QStringList()
                                                          << QStringLiteral("Gato Montés");
    QTest::newRow("won, sound off") << QStringLiteral("oso") << true << QStringLiteral("false") << QStringList() << QStringLiteral("Oso");
}

void TestRound::theWordEndsOnItsWonOrLostPanel()
{
    QFETCH(QString, word);
    QFETCH(bool, win);
    QFETCH(QString, soundCheck);
    QFETCH(QStringList, before);
    QFETCH(QString, named);
    MatchRig &rig = *_rig;
    rig.properties().setText(QStringLiteral("soundCheck"), soundCheck);
    // Set and saved before the screen is shown, so the setting is in place when the word begins.
    rig.properties().save();
    if (!before.isEmpty())
        rig.store(2, before);
    QStringList words = {QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres")};
    // Puts the word where play will resume: with two results stored the list becomes
    // "uno,dos,ratón".
    words[before.size()] = word;
    DasSpiel *screen = play(words.join(QLatin1Char(',')), 2);
    QCOMPARE(screen->wort(), word);
    const QString played = word;
    // Both branches stop one tap short, clear the sounds and then make the deciding tap. For "CASA
    // blanca" the letters are C, A, S, B, L and N, and N wins.
    if (win) {
        QStringList letters;
        for (const QChar c : played)
            if (c != QLatin1Char(' ') && !letters.contains(QString(c.toUpper())))
                letters.append(QString(c.toUpper()));
        // All but the last letter: nothing is decided yet.
        QVERIFY(rig.tapKeys(letters.mid(0, letters.size() - 1)));
        QVERIFY(!screen->wortRecorded());
        rig.sounds().clearPlays();
        QVERIFY(rig.tapKey(letters.constLast()));
    } else {
        QVERIFY(miss(7, played));
        rig.sounds().clearPlays();
        QVERIFY(miss(1, played));
    }
    const bool sound = soundCheck == QLatin1String("true");
    QCOMPARE(rig.sounds().plays(), sound ? QStringList{win ? QStringLiteral("sndWon") : QStringLiteral("sndLost")} : QStringList());
    QStringList after = before;
    after.append(win ? QStringLiteral("1") : QStringLiteral("0"));
    // The new result is appended once, "1" for won or "0" for lost, and the earlier ones stay as
    // they were.
    QCOMPARE(rig.stored(2), std::optional<QStringList>(after));
    QVERIFY(screen->wortRecorded());
    QVERIFY(screen->wort().isEmpty());

    const QString clipName = win ? QStringLiteral("successMsgWord") : QStringLiteral("failedMsgWord");
    ClipBitmap *message = rig.driver->find(clipName);
    QVERIFY(message);
    QVERIFY(!rig.driver->find(win ? QStringLiteral("failedMsgWord") : QStringLiteral("successMsgWord")));
    // The panel names the word with each part capitalised, whatever its stored case: "CASA blanca"
    // becomes "Casa Blanca".
    QCOMPARE(message->texts(), QStringList({win ? QStringLiteral("¡Súper bien!") : QStringLiteral("¡Oh no!"), named}));
    QCOMPARE(message->width(), rig.scaledWidth(clipName, 620));
    // The controls stand at once; the message drops to the middle.
    const qreal s = rig.s();
    const qreal messageTop = rig.H() / 2.0 - message->height() / 2.0;
    ClipBitmap *next = rig.driver->find(QStringLiteral("nextBtn"));
    ClipBitmap *search = rig.driver->find(QStringLiteral("googleBtn"));
    QVERIFY(next && search);
    QCOMPARE(next->width(), rig.scaledWidth(QStringLiteral("nextBtn"), 520));
    QCOMPARE(search->width(), rig.scaledWidth(QStringLiteral("googleBtn"), 520));
    // The next button is placed from where the message will come to rest, 15s above it, and not
    // from where the message is while it drops.
    QCOMPARE(next->scenePos(), QPointF(rig.W() / 2.0 - next->width() / 2.0, messageTop - next->height() - 15 * s));
    QCOMPARE(search->scenePos(), QPointF(rig.W() / 2.0 - search->width() / 2.0, rig.H() - 2 * search->height() - 30 * s));
    // Must be checked before settling: at this moment the message is still above its final place.
    QVERIFY(message->scenePos().y() < messageTop);
    rig.settle(1000);
    QCOMPARE(message->scenePos(), QPointF(rig.W() / 2.0 - message->width() / 2.0, messageTop));
    if (QTest::currentDataTag() == QLatin1String("won, two parts, round half done"))
        rig.screenshot(QStringLiteral("round/won panel"));
    if (QTest::currentDataTag() == QLatin1String("lost, sound setting not exactly true"))
        rig.screenshot(QStringLiteral("round/lost panel"));

    // The faded keyboard takes no more taps (where no control of the panel lies over it).
    rig.sounds().clearPlays();
    const int correct = screen->correctCount();
    const int wrong = screen->wrongCount();
    int tapped = 0;
    for (BuchstabeObj *key : rig.keys()) {
        // Keys beneath the search button or the message are left out, because a tap there would
        // reach the panel's control instead of the key.
        if (!key->picture() || sceneRect(key->picture()).intersects(sceneRect(search)) || sceneRect(key->picture()).intersects(sceneRect(message)))
            continue;
        QVERIFY(rig.driver->tap(key->picture()));
        ++tapped;
    }
    // Keeps the loop from proving nothing by skipping nearly every key.
    QVERIFY(tapped >= 5);
    rig.settle();
    QCOMPARE(screen->correctCount(), correct);
    QCOMPARE(screen->wrongCount(), wrong);
    // Neither further letters nor a second result may be counted after the end; otherwise the
    // round would gain a result for a word that was never played.
    QCOMPARE(rig.stored(2), std::optional<QStringList>(after));
    QCOMPARE(rig.sounds().plays(), QStringList());
    // Confirms that none of these taps landed on the search button.
    QCOMPARE(rig.test->system()->openedUrls().size(), 0);
}

void TestRound::aWordWithNothingToRevealIsNeverWonByAMiss_data()
{
    // The first entry of each list is a word without a single letter tile. It still exists as an
    // entry, so the keyboard appears and the word is played, unlike an index past the end of the
    // list.
    QTest::addColumn<QString>("words");
    QTest::newRow("empty word") << QStringLiteral(",perro,gato");
    QTest::newRow("a lone space") << QStringLiteral(" ,perro,gato");
    QTest::newRow("two spaces") << QStringLiteral("  ,perro,gato");
}

void TestRound::aWordWithNothingToRevealIsNeverWonByAMiss()
{
    QFETCH(QString, words);
    MatchRig &rig = *_rig;
    DasSpiel *screen = play(words);
    QVERIFY(screen->revealed().isEmpty());
    QCOMPARE(rig.keys().size(), 33);
    // With no places at all, "all places revealed" is true from the start: 0 of 0. A check for the
    // win by that count alone would turn this first miss into a victory.
    QVERIFY(rig.tapKey(QStringLiteral("A")));
    QVERIFY(!rig.driver->find(QStringLiteral("successMsgWord")));
    QVERIFY(!screen->wortRecorded());
    QVERIFY(!rig.stored(1));
    // Together with the A above this makes eight misses. An empty word excludes no letter, so B to
    // H are tapped.
    QVERIFY(miss(7, QString()));
    QVERIFY(rig.driver->find(QStringLiteral("failedMsgWord")));
    QVERIFY(!rig.driver->find(QStringLiteral("successMsgWord")));
    QCOMPARE(rig.stored(1), std::optional<QStringList>(QStringList{QStringLiteral("0")}));
}

void TestRound::onlyTheFirstTwoPartsArePlayed()
{
    MatchRig &rig = *_rig;
    DasSpiel *screen = play(QStringLiteral("uno dos tres,perro,gato"));
    // Three tiles each for "uno" and "dos"; "tres" gets none.
    QCOMPARE(screen->revealed().size(), 6);
    // These four keys reveal five of the six places, since O stands in both parts. S completes the
    // word, and T, R and E are not needed.
    QVERIFY(rig.tapKeys({QStringLiteral("U"), QStringLiteral("N"), QStringLiteral("O"), QStringLiteral("D")}));
    QVERIFY(!screen->wortRecorded());
    QVERIFY(rig.tapKey(QStringLiteral("S")));
    ClipBitmap *message = rig.driver->find(QStringLiteral("successMsgWord"));
    QVERIFY(message);
    QCOMPARE(message->texts().value(1), QStringLiteral("Uno Dos"));
    QCOMPARE(rig.stored(1), std::optional<QStringList>(QStringList{QStringLiteral("1")}));
    QVERIFY(rig.tap(QStringLiteral("googleBtn")));
    QCOMPARE(rig.test->system()->openedUrls().size(), 1);
    // The panel leaves out the third part, but the search takes the word as stored, with all
    // three.
    QCOMPARE(QUrlQuery(rig.test->system()->openedUrls().at(0)).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("uno dos tres"));
}

void TestRound::theSearchOpensTheWholeWordPercentEncoded_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("soundCheck");
    QTest::addColumn<QByteArray>("address");
    QTest::newRow("plain") << QStringLiteral("perro") << QStringLiteral("true") << QByteArray("https://www.google.com/search?q=perro");
    QTest::newRow("two parts in stored case") << QStringLiteral("Casa Blanca") << QStringLiteral("true")
                                              << QByteArray("https://www.google.com/search?q=Casa%20Blanca");
    QTest::newRow("accents as UTF-8") << QStringLiteral("ñandú pingüino") << QStringLiteral("false")
                                      << QByteArray("https://www.google.com/search?q=%C3%B1and%C3%BA%20ping%C3%BCino");
    // Each of these characters has a meaning in an address: a bare & would end the q value and a
    // bare # would begin the fragment, so the search would lose part of the word.
    QTest::newRow("characters of a query") << QStringLiteral("Tom & Jerry+1=2?#") << QStringLiteral("true")
                                           << QByteArray("https://www.google.com/search?q=Tom%20%26%20Jerry%2B1%3D2%3F%23");
}

void TestRound::theSearchOpensTheWholeWordPercentEncoded()
{
    QFETCH(QString, word);
    QFETCH(QString, soundCheck);
    QFETCH(QByteArray, address);
    MatchRig &rig = *_rig;
    rig.properties().setText(QStringLiteral("soundCheck"), soundCheck);
    DasSpiel *screen = play(word + QStringLiteral(",perro,gato"));
    // Losing is the shorter way to the panel, as it needs no knowledge of the word's letters.
    QVERIFY(miss(8, word));
    QVERIFY(screen->wortRecorded());
    const int clicks = rig.clicks();
    QVERIFY(rig.tap(QStringLiteral("googleBtn")));
    // Tapped twice to show that the button stays usable and opens the same address again.
    QVERIFY(rig.tap(QStringLiteral("googleBtn")));
    const QList<QUrl> opened = rig.test->system()->openedUrls();
    QCOMPARE(opened.size(), 2);
    // Compared in encoded form, byte by byte, since QUrl's readable form could hide whether a
    // character was escaped. The decoded q value below then has to give the stored word back.
    QCOMPARE(opened.at(0).toEncoded(), address);
    QCOMPARE(opened.at(1), opened.at(0));
    QCOMPARE(QUrlQuery(opened.at(0)).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), word);
    // The search button clicks once per tap, and stays silent when the sound is off.
    QCOMPARE(rig.clicks(), clicks + (soundCheck == QLatin1String("true") ? 2 : 0));
    // The screen stays as it was.
    QCOMPARE(rig.current(), screen);
    QVERIFY(rig.driver->find(QStringLiteral("failedMsgWord")));
    QVERIFY(rig.driver->find(QStringLiteral("nextBtn")));
}

// Unlike the request tests this one needs a GUI application, because it shows screens and takes
// screenshots.
QTEST_MAIN(TestRound)
#include "tst_round.moc"
