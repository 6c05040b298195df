/*
 * Checks that round results recorded through PendingRoundResults reach the PropertyStore at once,
 * and that an OpenGameRecord can be built from JSON and rebuilt from its own field list. Each
 * storage test has its own QTemporaryDir, and most open a second PropertyStore on it to see what
 * was really written. A list is picked by round and exact player name together.
 */
#include "game/core/OpenGameRecord.h"
#include "game/core/PendingRoundResults.h"
#include "platform/PropertyStore.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

// Word results waiting for the server, and the records the server sends back.
class TestPending final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resultsAreSavedAtOnceAndSurviveARestart();
    void aListNeverTakesAFourthResult();
    void leavingRecordsALostWordAndAlwaysWrites();
    void clearingTouchesOnlyTheExactName();
    void recordsReadEveryFieldAsText();
};

void TestPending::resultsAreSavedAtOnceAndSurviveARestart()
{
    QTemporaryDir folder;
    {
        PropertyStore store(folder.path());
        PendingRoundResults pending(store);
        pending.record(QStringLiteral("2"), QStringLiteral("Pepe"), QStringLiteral("0"));
        pending.record(QStringLiteral("2"), QStringLiteral("Pepe"), QStringLiteral("1"));
        // Asked inside the block, before the store's destructor could do any writing of its own.
        QVERIFY(store.isWritten());
    }
    PropertyStore restarted(folder.path());
    PendingRoundResults pending(restarted);
    QCOMPARE(pending.read(QStringLiteral("2"), QStringLiteral("Pepe")), std::optional<QStringList>({QStringLiteral("0"), QStringLiteral("1")}));
    QCOMPARE(pending.count(QStringLiteral("2"), QStringLiteral("Pepe")), 2);
    // Pins the raw key: round 2 and Pepe give ergebnisR2Pepe. Under another key scheme, results
    // saved earlier would no longer be found.
    QVERIFY(restarted.list(QStringLiteral("ergebnisR2Pepe")).has_value());
}

void TestPending::aListNeverTakesAFourthResult()
{
    QTemporaryDir folder;
    PropertyStore store(folder.path());
    PendingRoundResults pending(store);
    for (const char *result : {"1", "0", "1", "1"})
        pending.record(QStringLiteral("1"), QStringLiteral("ana"), QString::fromLatin1(result));
    // The list is already full with 1, 0, 1, so this lost word is refused like the fourth result
    // before it. Pushing out the oldest entries instead would have left 1, 1, 0.
    pending.recordLostOnLeaving(QStringLiteral("1"), QStringLiteral("ana"));
    QCOMPARE(pending.read(QStringLiteral("1"), QStringLiteral("ana")), std::optional<QStringList>({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")}));
}

void TestPending::leavingRecordsALostWordAndAlwaysWrites()
{
    QTemporaryDir folder;
    PropertyStore store(folder.path());
    PendingRoundResults pending(store);
    pending.recordLostOnLeaving(QStringLiteral("3"), QStringLiteral("luis"));
    QCOMPARE(pending.read(QStringLiteral("3"), QStringLiteral("luis")), std::optional<QStringList>(QStringList{QStringLiteral("0")}));
    // Opened while the first store is still alive, so the lost word must already be in the folder.
    PropertyStore reread(folder.path());
    QCOMPARE(reread.list(QStringLiteral("ergebnisR3luis")), std::optional<QStringList>(QStringList{QStringLiteral("0")}));
}

void TestPending::clearingTouchesOnlyTheExactName()
{
    QTemporaryDir folder;
    PropertyStore store(folder.path());
    PendingRoundResults pending(store);
    pending.record(QStringLiteral("1"), QStringLiteral("pepe"), QStringLiteral("1"));
    pending.record(QStringLiteral("3"), QStringLiteral("pepe"), QStringLiteral("0"));
    pending.record(QStringLiteral("1"), QStringLiteral("Pepe"), QStringLiteral("1"));
    // "Pepe" differs only in case and must survive, while both rounds of "pepe" go.
    pending.clear(QStringLiteral("pepe"));
    QVERIFY(!pending.read(QStringLiteral("1"), QStringLiteral("pepe")));
    QVERIFY(!pending.read(QStringLiteral("3"), QStringLiteral("pepe")));
    QVERIFY(pending.read(QStringLiteral("1"), QStringLiteral("Pepe")));
    PropertyStore reread(folder.path());
    QVERIFY(!reread.contains(QStringLiteral("ergebnisR1pepe")));
    QVERIFY(reread.contains(QStringLiteral("ergebnisR1Pepe")));
}

void TestPending::recordsReadEveryFieldAsText()
{
    const QJsonObject element = QJsonDocument::fromJson(R"({"gameId": 4711, "gegner": "Pepe", "mRunde1": "1,0,1", "r1cat": "tiere",
        "w1cat": "gato,perro,oso", "next": "ich", "version": "zwei", "vorhanden": "ja"})").object();
    // A refused reply becomes an empty record, so the comparisons below fail instead of reading an
    // empty optional.
    const OpenGameRecord record = OpenGameRecord::fromReply(element).value_or(OpenGameRecord());
    QCOMPARE(record.gameId, QStringLiteral("4711"));
    QCOMPARE(record.ownResult(1), QStringLiteral("1,0,1"));
    QCOMPARE(record.category(1), QStringLiteral("tiere"));
    QCOMPARE(record.words(1), QStringLiteral("gato,perro,oso"));
    QCOMPARE(record.gRunde4, QString());
    // The JSON names eight keys, yet the list has 20 entries: missing fields keep their place as
    // empty text, which holds "next" at index 18.
    QCOMPARE(record.fields().size(), 20);
    QCOMPARE(record.fields().at(18), QStringLiteral("ich"));
    QCOMPARE(OpenGameRecord::fromFields(record.fields()), record);
}

QTEST_GUILESS_MAIN(TestPending)
#include "tst_pending.moc"
