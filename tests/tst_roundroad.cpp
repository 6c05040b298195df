/*
 * Plays rounds through a MatchRig whose server gives scripted replies, and checks the screen
 * shown, the results stored and the requests received. Each test queues a reply before the tap
 * that causes its request, opens the app, taps letters until words end and moves on with "next" or
 * the back key. finishWord() ends one word either way; playToTheUpload() uses it to bring a test
 * to the moment a finished round is sent. Stored results are compared as one text such as
 * "1:-|2:-|3:1,0,1|4:-": a dash is a round with nothing stored, 1 a solved word and 0 a lost one.
 */
#include "MatchRig.h"

#include "game/menu.h"

// The road of a round from the menu row to the new board, the step from word to word, the
// round upload and its outcomes, and leaving the round screen by the back key at each stage.
class TestRoundRoad final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each data row too, not only before each test function, so a row
    // never starts on the rig of the row before.
    void init();
    void cleanup();

    void aWholeRoundFromTheMenuRowToTheNewBoard();
    void eachNextWordIsPlayedOnANewRoundScreen_data();
    void eachNextWordIsPlayedOnANewRoundScreen();
    void theUploadsReplyDecidesWhatFollows_data();
    void theUploadsReplyDecidesWhatFollows();
    void backDuringTheUploadLeavesTheLateReplyItsEffect_data();
    void backDuringTheUploadLeavesTheLateReplyItsEffect();
    void backLeavesForTheMenuAndCountsOnlyAWordInPlay_data();
    void backLeavesForTheMenuAndCountsOnlyAWordInPlay();

private:
    // Plays the shown word to its end: every letter it holds, or eight misses.
    bool finishWord(bool win);
    // The third word of round 3 (rounds 1 and 2 done, two results stored), won, then "next".
    bool playToTheUpload(const Answer &upload);

    // Held by pointer so that the whole rig can be replaced around a test; it is null outside
    // init() and cleanup().
    std::unique_ptr<MatchRig> _rig;
};

namespace {
const QString offenePartien = QStringLiteral("offenePartien.php");
const QString setCat = QStringLiteral("setCat.php");
const QString updateGame = QStringLiteral("updateGame.php");
const QString getGame = QStringLiteral("getGame.php");

// Builds the reply to the menu's list request: one open game, made of the record's fields and
// three status fields, and one openRequests element with vorhanden "nein". The tests find the
// game's row by its text, so a single game keeps that tap unambiguous.
QByteArray menuReply(const OpenGameRecord &record)
{
    const QJsonObject game = MatchRecords::element(record, {{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("openGames")},
        {QStringLiteral("vorhanden"), QStringLiteral("ja")}});
    const QJsonObject requests{{QStringLiteral("success"), QStringLiteral("true")}, {QStringLiteral("request"), QStringLiteral("openRequests")},
        {QStringLiteral("vorhanden"), QStringLiteral("nein")}, {QStringLiteral("newsCount"), QStringLiteral("0")}};
    return QJsonDocument(QJsonObject{{QStringLiteral("openGames"), QJsonArray{game}}, {QStringLiteral("openRequests"), QJsonArray{requests}}})
        .toJson(QJsonDocument::Compact);
}

// Rounds 1 and 2 done; round 3 chosen, its words "sol,luna,mar"; round 4 open.
OpenGameRecord thirdRound()
{
    // w3cat holds "peru,chile,cuba", so with two results stored the word to play is "cuba".
    // playToTheUpload() and the back key test both check for that word before they go on.
    return MatchRig::record({{QStringLiteral("mRunde1"), QStringLiteral("1,1,1")}, {QStringLiteral("gRunde1"), QStringLiteral("0,1,1")},
        {QStringLiteral("r1cat"), QStringLiteral("tiere")}, {QStringLiteral("w1cat"), QStringLiteral("gato,perro,vaca")},
        {QStringLiteral("mRunde2"), QStringLiteral("0,0,1")}, {QStringLiteral("r2cat"), QStringLiteral("sport")},
        {QStringLiteral("w2cat"), QStringLiteral("golf,tenis,remo")}, {QStringLiteral("r3cat"), QStringLiteral("laender")},
        {QStringLiteral("w3cat"), QStringLiteral("peru,chile,cuba")}, {QStringLiteral("version"), QStringLiteral("eins")}});
}

// What the server answers an accepted round 3: Ana's results in, Marta to play.
OpenGameRecord afterUpload()
{
    // Starts from thirdRound() because the board's record is compared as a whole: a field that
    // differed by accident would fail the test. "1,0,1" is the stored "1,0" plus the third word,
    // won.
    OpenGameRecord record = thirdRound();
    record.mRunde3 = QStringLiteral("1,0,1");
    record.next = QStringLiteral("gegner");
    return record;
}
}

void TestRoundRoad::init()
{
    _rig = std::make_unique<MatchRig>();
}

void TestRoundRoad::cleanup()
{
    _rig.reset();
}

bool TestRoundRoad::finishWord(bool win)
{
    auto *screen = _rig->currentAs<DasSpiel>();
    // A false return covers another screen being shown as well as a round screen without a word,
    // such as one still at the category choice.
    if (!screen || screen->wort().isEmpty())
        return false;
    const QString word = screen->wort();
    // Goes through the whole alphabet and taps only the letters that lead to the wanted end. For
    // "gato", a win taps its four letters and skips the rest; a loss skips those four and taps
    // others until the word is recorded.
    for (const QString &letter : DasSpiel::buchstabenArr()) {
        // The word can end in the middle of the alphabet, after its last open letter or the last
        // miss, and no key is to be tapped after that.
        if (screen->wortRecorded())
            break;
        // contains() == win holds for the word's letters when winning and for the others when
        // losing; tapKey() runs only for those. Case is ignored because the keys carry capitals
        // such as "C" while the words are in small letters.
        if (word.contains(letter, Qt::CaseInsensitive) == win && !_rig->tapKey(letter))
            return false;
    }
    _rig->settle();
    // False here means that the alphabet ran out and the word is still open.
    return screen->wortRecorded();
}

bool TestRoundRoad::playToTheUpload(const Answer &upload)
{
    MatchRig &rig = *_rig;
    // Has to come before showRound(): the two results are what makes the screen open on the third
    // word instead of the first.
    rig.store(3, {QStringLiteral("1"), QStringLiteral("0")});
    // The tap on "next" at the end sends the upload, so its reply must be in place by then.
    rig.server.reply(updateGame, upload);
    rig.showRound(thirdRound());
    auto *screen = rig.currentAs<DasSpiel>();
    // Failures go back as false for the caller's QVERIFY. The macro cannot be used here, as it
    // returns without a value and would leave only the helper, not the test.
    if (!screen || screen->wort() != QLatin1String("cuba") || !finishWord(true))
        return false;
    // Returns when the server has the request, not when the reply is back, so a caller can still
    // press back or look at the loading overlay in between.
    return rig.tap(QStringLiteral("nextBtn")) && rig.server.waitForRequest(updateGame);
}

void TestRoundRoad::aWholeRoundFromTheMenuRowToTheNewBoard()
{
    MatchRig &rig = *_rig;
    const OpenGameRecord start = MatchRig::record({{QStringLiteral("version"), QStringLiteral("eins")}});
    // The menu asks for its list when the app opens, so this reply has to be queued before open().
    rig.server.reply(offenePartien, menuReply(start));
    QVERIFY(rig.open());
    rig.settle(1500);
    QVERIFY(rig.currentAs<menu>());
    QVERIFY(rig.tapText(QStringLiteral("¡Tu turno!")));

    // The board of the row's record; nothing stored, so nothing is sent again.
    auto *board = rig.currentAs<GameOverview>();
    QVERIFY(board);
    QCOMPARE(board->record(), start);
    // Gives an unwanted upload time to reach the server; a count taken at once would be 0 in any
    // case.
    rig.settle(300);
    QCOMPARE(rig.server.requestCount(updateGame), 0);

    // "Iniciar!", then the choice of round 1.
    rig.setRandom({0.35, 0.55, 0.999});
    rig.server.reply(setCat, MatchRig::setCatReply(QStringLiteral("gato,perro,casa"), QStringLiteral("tiere")));
    QVERIFY(rig.tapText(QStringLiteral("Iniciar!")));
    auto *first = rig.currentAs<DasSpiel>();
    QVERIFY(first);
    QCOMPARE(first->catNo(), QStringLiteral("1"));
    // The random numbers set above fix the draw: 0.35, 0.55 and 0.999 give 5, 8 and 15, and 15 is
    // the last number offered under version "eins".
    QCOMPARE(first->numberArr(), QList<int>({5, 8, 15}));
    // One category has three spellings on this road: "Animales" on the tile, "Tiere" in the
    // request checked at the end, and "tiere" as the key in the reply and the record.
    QVERIFY(rig.tapText(QStringLiteral("Animales")));
    QVERIFY(rig.waitForReply(setCat));
    rig.settle();
    QCOMPARE(first->wort(), QStringLiteral("gato"));

    // Word 1 won; "next" is live while the message still drops.
    const int clicks = rig.clicks();
    QVERIFY(finishWord(true));
    // Tapping letters adds no click. The tap on "next" below adds exactly one.
    QCOMPARE(rig.clicks(), clicks);
    // The result is stored when the word ends, before "next" is tapped, so leaving from the
    // message does not lose it.
    QCOMPARE(rig.stored(1), std::optional<QStringList>(QStringList{QStringLiteral("1")}));
    QVERIFY(rig.driver->tap(rig.driver->find(QStringLiteral("nextBtn"))));
    rig.settle();
    QCOMPARE(rig.clicks(), clicks + 1);
    auto *second = rig.currentAs<DasSpiel>();
    // From here on only the address of first is compared. Its screen has been left and may be
    // deleted, so it must not be dereferenced again.
    QVERIFY(second && second != first);
    QCOMPARE(second->wort(), QStringLiteral("perro"));
    // The category and words from the setCat reply travel to the next screen in its record. That
    // is why the list of requests at the end holds a single setCat for three words.
    QCOMPARE(second->record().r1cat, QStringLiteral("tiere"));
    QCOMPARE(second->record().w1cat, QStringLiteral("gato,perro,casa"));

    // Word 2 lost, word 3 won.
    QVERIFY(finishWord(false));
    QVERIFY(rig.tap(QStringLiteral("nextBtn")));
    auto *third = rig.currentAs<DasSpiel>();
    QVERIFY(third && third != second);
    QCOMPARE(third->wort(), QStringLiteral("casa"));
    QCOMPARE(rig.stored(1), std::optional<QStringList>(QStringList({QStringLiteral("1"), QStringLiteral("0")})));

    // The expected record is the starting one plus what the round changed: the results, the
    // category, its words and the turn, which passes to the opponent. The server replies with it,
    // and the new board has to show exactly this.
    OpenGameRecord uploaded = start;
    uploaded.mRunde1 = QStringLiteral("1,0,1");
    uploaded.r1cat = QStringLiteral("tiere");
    uploaded.w1cat = QStringLiteral("gato,perro,casa");
    uploaded.next = QStringLiteral("gegner");
    // The delay of 200 keeps the reply back long enough for the loading overlay to be seen below.
    rig.server.reply(updateGame, Answer::json(MatchRig::statusReply(QStringLiteral("ja"), QStringLiteral("getGameStatus"), QStringLiteral("true"), uploaded), 200));
    QVERIFY(finishWord(true));
    QCOMPARE(rig.stored(1), std::optional<QStringList>(QStringList({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")})));
    QVERIFY(rig.tap(QStringLiteral("nextBtn")));
    // The upload, under its LoadingOverlay over the emptied screen.
    QVERIFY(rig.server.waitForRequest(updateGame));
    QCOMPARE(rig.current(), third);
    QCOMPARE(rig.driver->shownClips(), QStringList{QStringLiteral("LoadingReq")});
    // The reply is still on its way, so the condition is tried again while the event loop runs,
    // for five seconds at most.
    QTRY_VERIFY_WITH_TIMEOUT(rig.currentAs<GameOverview>(), 5000);
    rig.settle(300);

    auto *after = rig.currentAs<GameOverview>();
    QCOMPARE(after->record(), uploaded);
    // Two points, because "1,0,1" holds two solved words.
    QCOMPARE(after->meinePkt(), 2);
    QVERIFY(rig.driver->findByText(QStringLiteral("Esperar")));
    // The accepted upload has emptied the store. A list left here would be sent again by the next
    // board of the match.
    QCOMPARE(rig.storedText(), QStringLiteral("1:-|2:-|3:-|4:-"));

    // Every request of the road, deciphered as the server reads it.
    QStringList paths;
    for (const RecordedRequest &request : rig.server.requests())
        paths.append(request.path);
    // Compares order and number at once: list, choice, upload, one of each. A second setCat for a
    // later word or a resend from the new board would make the list longer.
    QCOMPARE(paths, QStringList({FakeGameServer::fullPath(offenePartien), FakeGameServer::fullPath(setCat), FakeGameServer::fullPath(updateGame)}));
    const RecordedRequest list = rig.server.lastRequest(offenePartien);
    QCOMPARE(list.field(QStringLiteral("username")), MatchRig::own());
    const RecordedRequest choice = rig.server.lastRequest(setCat);
    // The names are compared as a list, so a field that is added, dropped or moved fails here even
    // if the values checked below are right.
    QCOMPARE(choice.fieldNames(), QStringList({QStringLiteral("gameid"), QStringLiteral("cat"), QStringLiteral("catNo")}));
    QCOMPARE(choice.field(QStringLiteral("gameid")), MatchRig::gameId());
    QCOMPARE(choice.field(QStringLiteral("cat")), QStringLiteral("Tiere"));
    QCOMPARE(choice.field(QStringLiteral("catNo")), QStringLiteral("1"));
    const RecordedRequest upload = rig.server.lastRequest(updateGame);
    QCOMPARE(upload.fieldNames(), QStringList({QStringLiteral("gameid"), QStringLiteral("runde"), QStringLiteral("erg"), QStringLiteral("gegner"),
                                      QStringLiteral("username"), QStringLiteral("version")}));
    QCOMPARE(upload.field(QStringLiteral("gameid")), MatchRig::gameId());
    QCOMPARE(upload.field(QStringLiteral("runde")), QStringLiteral("1"));
    QCOMPARE(upload.field(QStringLiteral("erg")), QStringLiteral("1,0,1"));
    QCOMPARE(upload.field(QStringLiteral("gegner")), MatchRig::opponent());
    QCOMPARE(upload.field(QStringLiteral("username")), MatchRig::own());
    // "zwei" although the match is of version "eins".
    QCOMPARE(upload.field(QStringLiteral("version")), QStringLiteral("zwei"));
}

void TestRoundRoad::eachNextWordIsPlayedOnANewRoundScreen_data()
{
    // words is what the server sends for the category, wordsPassedOn what the next screen's record
    // keeps of it, and nextWord the second word, the one to be played there.
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("wordsPassedOn");
    QTest::addColumn<QString>("nextWord");
    QTest::newRow("three words") << QStringLiteral("sol,luna,mar") << QStringLiteral("sol,luna,mar") << QStringLiteral("luna");
    // A round keeps three words: "sol,luna,mar,rio" is passed on without "rio".
    QTest::newRow("more than three") << QStringLiteral("sol,luna,mar,rio") << QStringLiteral("sol,luna,mar") << QStringLiteral("luna");
    // Fewer words than the round needs: the next screen has none left to show.
    QTest::newRow("a single word") << QStringLiteral("sol") << QStringLiteral("sol") << QString();
}

void TestRoundRoad::eachNextWordIsPlayedOnANewRoundScreen()
{
    QFETCH(QString, words);
    QFETCH(QString, wordsPassedOn);
    QFETCH(QString, nextWord);
    MatchRig &rig = *_rig;
    QVERIFY(rig.open());
    // Fixes the draw so that the tile "Animales" tapped below is on offer in every run.
    rig.setRandom({0.22, 0.55, 0.999});
    // The reply names "geschichte" although "Animales" is tapped. The next screen must show
    // "Historia", so the category comes from the reply and not from the tile.
    rig.server.reply(setCat, MatchRig::setCatReply(words, QStringLiteral("geschichte")));
    // Round 1 has its results and category, so the screen opens on the choice of round 2.
    const OpenGameRecord record = MatchRig::record({{QStringLiteral("mRunde1"), QStringLiteral("1,0,0")}, {QStringLiteral("r1cat"), QStringLiteral("tiere")},
        {QStringLiteral("w1cat"), QStringLiteral("gato,perro,vaca")}});
    rig.showRound(record);
    QVERIFY(rig.tapText(QStringLiteral("Animales")));
    QVERIFY(rig.waitForReply(setCat));
    rig.settle();
    QVERIFY(finishWord(false));
    QVERIFY(rig.tap(QStringLiteral("nextBtn")));
    // One word is done out of three, and only the end of the round sends anything.
    QCOMPARE(rig.server.requestCount(updateGame), 0);
    auto *next = rig.currentAs<DasSpiel>();
    QVERIFY(next);
    // Only r2cat and w2cat may differ from the first record. mRunde2 stays as it was, because the
    // lost word is kept in the store and not in the record.
    OpenGameRecord expected = record;
    expected.r2cat = QStringLiteral("geschichte");
    expected.w2cat = wordsPassedOn;
    QCOMPARE(next->record(), expected);
    QCOMPARE(next->aktuelleRunde(), 2);
    QCOMPARE(next->wort(), nextWord);
    if (nextWord.isEmpty()) {
        QCOMPARE(rig.driver->shownClips(), QStringList());
        rig.pressBack();
        QVERIFY(rig.currentAs<menu>());
        // Leaving with no word in play adds no loss: the list holds the "0" of the first word and
        // not a second one.
        QCOMPARE(rig.stored(2), std::optional<QStringList>(QStringList{QStringLiteral("0")}));
    } else {
        ClipBitmap *tile = rig.driver->find(QStringLiteral("geschichteKat"));
        QVERIFY(tile);
        QCOMPARE(tile->texts(), QStringList{QStringLiteral("Historia")});
        QCOMPARE(rig.keys().size(), 33);
    }
}

void TestRoundRoad::theUploadsReplyDecidesWhatFollows_data()
{
    QTest::addColumn<Answer>("answer");
    // "board" stands for the new board, "empty" for the round screen with nothing on it and
    // "error" for the connection overlay.
    QTest::addColumn<QString>("outcome");
    QTest::newRow("accepted") << Answer::json(MatchRig::statusReply(QStringLiteral("ja"), QStringLiteral("getGameStatus"), QStringLiteral("true"), afterUpload()))
                              << QStringLiteral("board");
    // The success field does not decide: with vorhanden "ja" and the request name "getGameStatus"
    // the upload counts as accepted even when it says "false".
    QTest::newRow("accepted, success false") << Answer::json(MatchRig::statusReply(QStringLiteral("ja"), QStringLiteral("getGameStatus"), QStringLiteral("false"), afterUpload()))
                                             << QStringLiteral("board");
    QTest::newRow("vorhanden nein") << Answer::json(MatchRig::statusReply(QStringLiteral("nein"), QStringLiteral("getGameStatus"), QStringLiteral("true"), afterUpload()))
                                    << QStringLiteral("empty");
    // The request name has to match as well. "getgame" is not taken as acceptance in spite of
    // vorhanden "ja".
    QTest::newRow("another request") << Answer::json(MatchRig::statusReply(QStringLiteral("ja"), QStringLiteral("getgame"), QStringLiteral("true"), afterUpload()))
                                     << QStringLiteral("empty");
    // A page that is no game reply still arrives, so it ends like a refusal with an empty screen.
    // Only the dropped connection in the next row brings the error overlay.
    QTest::newRow("error page") << Answer::html() << QStringLiteral("empty");
    QTest::newRow("connection dropped") << Answer::drop() << QStringLiteral("error");
}

void TestRoundRoad::theUploadsReplyDecidesWhatFollows()
{
    QFETCH(Answer, answer);
    QFETCH(QString, outcome);
    MatchRig &rig = *_rig;
    QVERIFY(rig.open());
    // A list of another round goes with the accepted upload too.
    rig.store(4, {QStringLiteral("1")});
    QVERIFY(playToTheUpload(answer));
    const RecordedRequest upload = rig.server.lastRequest(updateGame);
    QCOMPARE(upload.field(QStringLiteral("runde")), QStringLiteral("3"));
    QCOMPARE(upload.field(QStringLiteral("erg")), QStringLiteral("1,0,1"));
    QCOMPARE(upload.field(QStringLiteral("version")), QStringLiteral("zwei"));
    // The wait also ends for the dropped connection, so one path serves all six rows.
    QVERIFY(rig.waitForReply(updateGame));
    rig.settle(1500);
    // What has to survive an upload that was not accepted: round 3 in full, as its third result
    // was stored when the word ended, and the list of round 4.
    const QString kept = QStringLiteral("1:-|2:-|3:1,0,1|4:1");

    if (outcome == QLatin1String("board")) {
        auto *board = rig.currentAs<GameOverview>();
        QVERIFY(board);
        QCOMPARE(board->record(), afterUpload());
        QCOMPARE(rig.storedText(), QStringLiteral("1:-|2:-|3:-|4:-"));
        // Still one upload: the new board finds nothing stored and sends nothing.
        QCOMPARE(rig.server.requestCount(updateGame), 1);
        return;
    }
    QCOMPARE(rig.storedText(), kept);
    if (outcome == QLatin1String("empty")) {
        // Nothing but the background; the back key leads out and records nothing.
        QVERIFY(rig.currentAs<DasSpiel>());
        QCOMPARE(rig.driver->shownClips(), QStringList());
        rig.pressBack();
    } else {
        QVERIFY(rig.driver->shows(QStringLiteral("SendenError")));
        QVERIFY(!rig.driver->shows(QStringLiteral("LoadingReq")));
        QVERIFY(rig.tap(QStringLiteral("exitBtn")));
    }
    QVERIFY(rig.currentAs<menu>());
    QCOMPARE(rig.storedText(), kept);

    // The next board of this match sends the round again.
    rig.server.reply(updateGame, Answer::hang());
    // The failed upload is already counted, so the wait below must ask for one more; waiting for
    // any request would end at once on the old one.
    const int sent = rig.server.requestCount(updateGame);
    rig.showBoard(thirdRound());
    QVERIFY(rig.server.waitForRequests(updateGame, sent + 1));
    const RecordedRequest resend = rig.server.lastRequest(updateGame);
    QCOMPARE(resend.field(QStringLiteral("runde")), QStringLiteral("3"));
    QCOMPARE(resend.field(QStringLiteral("erg")), QStringLiteral("1,0,1"));
    // The board's resend carries no version field, whereas the upload from the round screen sent
    // "zwei".
    QVERIFY(!resend.hasField(QStringLiteral("version")));
}

void TestRoundRoad::backDuringTheUploadLeavesTheLateReplyItsEffect_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

void TestRoundRoad::backDuringTheUploadLeavesTheLateReplyItsEffect()
{
    QFETCH(bool, accepted);
    MatchRig &rig = *_rig;
    QVERIFY(rig.open());
    const QByteArray body = MatchRig::statusReply(accepted ? QStringLiteral("ja") : QStringLiteral("nein"), QStringLiteral("getGameStatus"),
        QStringLiteral("true"), afterUpload());
    // The delay of 400 leaves room to press back before the reply is there.
    QVERIFY(playToTheUpload(Answer::json(body, 400)));
    QVERIFY(rig.driver->shows(QStringLiteral("LoadingReq")));
    const int clicks = rig.clicks();
    rig.pressBack();
    auto *shownMenu = rig.currentAs<menu>();
    QVERIFY(shownMenu);
    QCOMPARE(rig.clicks(), clicks + 1);
    // The word was recorded before: leaving adds nothing.
    QCOMPARE(rig.storedText(), QStringLiteral("1:-|2:-|3:1,0,1|4:-"));
    // Guards the test itself: had the reply come before the back key, the checks below would no
    // longer be about a late one.
    QCOMPARE(rig.repliesArrived(updateGame), 0);
    QVERIFY(rig.waitForReply(updateGame));
    rig.settle(300);
    // The late reply still works on the store: acceptance empties it and a refusal keeps the round
    // for a later board. It does not touch the screen, so the menu stays.
    QCOMPARE(rig.storedText(), accepted ? QStringLiteral("1:-|2:-|3:-|4:-") : QStringLiteral("1:-|2:-|3:1,0,1|4:-"));
    QCOMPARE(rig.current(), shownMenu);
    QVERIFY(!rig.driver->find(QStringLiteral("waitGameBtn")));
}

void TestRoundRoad::backLeavesForTheMenuAndCountsOnlyAWordInPlay_data()
{
    QTest::addColumn<QString>("stage");
    // The stored text expected after the back key. The rows differ in whether a word was open at
    // that moment, because only an open word adds a "0".
    QTest::addColumn<QString>("stored");
    QTest::newRow("category choice") << QStringLiteral("choice") << QStringLiteral("1:-|2:-|3:-|4:-");
    QTest::newRow("category request under way") << QStringLiteral("requesting") << QStringLiteral("1:-|2:-|3:-|4:-");
    QTest::newRow("category refused") << QStringLiteral("refused") << QStringLiteral("1:-|2:-|3:-|4:-");
    // The first word is already in play once the category is accepted, so leaving records it as
    // lost.
    QTest::newRow("first word of a chosen category") << QStringLiteral("chosen") << QStringLiteral("1:-|2:0|3:-|4:-");
    // Two stored wins plus a "0" for the word left open complete the round as "1,1,0".
    QTest::newRow("third word") << QStringLiteral("third") << QStringLiteral("1:-|2:-|3:1,1,0|4:-");
    // At the panels the third word is recorded already. The back key must not add a fourth result.
    QTest::newRow("won panel") << QStringLiteral("won") << QStringLiteral("1:-|2:-|3:1,1,1|4:-");
    QTest::newRow("lost panel") << QStringLiteral("lost") << QStringLiteral("1:-|2:-|3:1,1,0|4:-");
}

void TestRoundRoad::backLeavesForTheMenuAndCountsOnlyAWordInPlay()
{
    QFETCH(QString, stage);
    QFETCH(QString, stored);
    MatchRig &rig = *_rig;
    QVERIFY(rig.open());
    rig.setRandom({0.22, 0.55, 0.999});
    // Four stages belong to the choice of round 2; the other three start at the third word of
    // round 3.
    const bool choosing = stage == QLatin1String("choice") || stage == QLatin1String("requesting") || stage == QLatin1String("refused")
        || stage == QLatin1String("chosen");
    if (choosing) {
        // The choice of round 2.
        const QByteArray words = MatchRig::setCatReply(QStringLiteral("sol,luna,mar"), QStringLiteral("tiere"), stage == QLatin1String("refused") ? QStringLiteral("nein") : QStringLiteral("ja"));
        // Only "requesting" gets a delayed reply, since it has to press back while the request is
        // under way.
        rig.server.reply(setCat, stage == QLatin1String("requesting") ? Answer::json(words, 400) : Answer::json(words));
        rig.showRound(MatchRig::record({{QStringLiteral("mRunde1"), QStringLiteral("1,0,0")},
            {QStringLiteral("r1cat"), QStringLiteral("tiere")}, {QStringLiteral("w1cat"), QStringLiteral("gato,perro,vaca")}}));
        if (stage != QLatin1String("choice")) {
            QVERIFY(rig.tapText(QStringLiteral("Animales")));
            QVERIFY(rig.server.waitForRequest(setCat));
            if (stage != QLatin1String("requesting"))
                QVERIFY(rig.waitForReply(setCat));
            rig.settle();
        }
    } else {
        rig.store(3, {QStringLiteral("1"), QStringLiteral("1")});
        rig.showRound(thirdRound());
        QCOMPARE(rig.currentAs<DasSpiel>()->wort(), QStringLiteral("cuba"));
        // The stage "third" taps one hit and one miss, as "cuba" holds a C but no Z. The word is
        // then begun but not over when the back key comes.
        if (stage == QLatin1String("won") || stage == QLatin1String("lost"))
            QVERIFY(finishWord(stage == QLatin1String("won")));
        else
            QVERIFY(rig.tapKeys({QStringLiteral("C"), QStringLiteral("Z")}));
    }
    const int clicks = rig.clicks();
    rig.pressBack();
    auto *shownMenu = rig.currentAs<menu>();
    QVERIFY(shownMenu);
    QCOMPARE(rig.clicks(), clicks + 1);
    QCOMPARE(rig.storedText(), stored);
    // Leaving sends nothing: no upload of the round completed by the back key.
    QCOMPARE(rig.server.requestCount(updateGame), 0);
    if (stage == QLatin1String("requesting")) {
        // The late category reply shows nothing over the menu.
        QVERIFY(rig.waitForReply(setCat));
        rig.settle(300);
        QCOMPARE(rig.current(), shownMenu);
        QVERIFY(rig.keys().isEmpty());
        QCOMPARE(rig.storedText(), stored);
    }
    if (stage == QLatin1String("third")) {
        // The match screen sends the round the back key completed.
        rig.server.reply(updateGame, Answer::hang());
        rig.showBoard(thirdRound());
        QVERIFY(rig.server.waitForRequest(updateGame));
        QCOMPARE(rig.server.lastRequest(updateGame).field(QStringLiteral("erg")), QStringLiteral("1,1,0"));
    }
}

// The include after this line is needed because the Q_OBJECT class is declared in a .cpp; without
// it the program does not link.
QTEST_MAIN(TestRoundRoad)
#include "tst_roundroad.moc"
