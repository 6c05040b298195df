#include "platform/LocalStore.h"
#include "platform/PropertyStore.h"
#include "platform/Stores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// The device copy of the stores: what survives a restart, a broken file and a failed write.
class TestStores final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldsNeverWrittenReadAsAbsent();
    void flushedFieldsSurviveARestart();
    void propertiesKeepTextsAndListsApart();
    void unreadableFilesAreKeptAsideAndTheStoreStartsEmpty_data();
    void unreadableFilesAreKeptAsideAndTheStoreStartsEmpty();
    void aFileThatCannotBeReadIsNeitherMovedNorWrittenOver();
    void leftoversOfAnInterruptedSaveAreRemovedAtStart_data();
    void leftoversOfAnInterruptedSaveAreRemovedAtStart();
    void aFailedWriteKeepsTheValuesAndIsWrittenAtTheNextFlush();
    void aWriteLeavesOnlyTheWholeFile();
};

namespace {
QJsonObject readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}
}

void TestStores::fieldsNeverWrittenReadAsAbsent()
{
    QTemporaryDir folder;
    Stores stores(folder.path());
    QVERIFY(!stores.registered.field(QStringLiteral("registered")).has_value());
    QVERIFY(!stores.regId.field(QStringLiteral("regID")).has_value());
    QVERIFY(!stores.properties.text(QStringLiteral("soundCheck")).has_value());
    QVERIFY(!QFile::exists(stores.registered.filePath()));
}

void TestStores::flushedFieldsSurviveARestart()
{
    QTemporaryDir folder;
    {
        Stores stores(folder.path());
        stores.registered.setField(QStringLiteral("username"), QStringLiteral("Ñandú"));
        QVERIFY(stores.registered.flush());
        stores.registered.setField(QStringLiteral("registered"), QStringLiteral("ja"));
        // Not flushed: a kill here keeps only the name.
    }
    Stores restarted(folder.path());
    QCOMPARE(restarted.registered.field(QStringLiteral("username")), std::optional<QString>(QStringLiteral("Ñandú")));
    QVERIFY(!restarted.registered.field(QStringLiteral("registered")).has_value());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("registered.json")});
}

void TestStores::propertiesKeepTextsAndListsApart()
{
    QTemporaryDir folder;
    {
        PropertyStore properties(folder.path());
        properties.setText(QStringLiteral("soundCheck"), QStringLiteral("false"));
        properties.setList(QStringLiteral("ergebnisR2Pepe"), {QStringLiteral("1"), QStringLiteral("0")});
        properties.setText(QStringLiteral("pushCheck"), QStringLiteral("true"));
        properties.remove(QStringLiteral("pushCheck"));
        QVERIFY(properties.save());
    }
    PropertyStore properties(folder.path());
    QCOMPARE(properties.text(QStringLiteral("soundCheck")), std::optional<QString>(QStringLiteral("false")));
    QCOMPARE(properties.list(QStringLiteral("ergebnisR2Pepe")), std::optional<QStringList>({QStringLiteral("1"), QStringLiteral("0")}));
    QVERIFY(!properties.text(QStringLiteral("ergebnisR2Pepe")).has_value());
    QVERIFY(!properties.list(QStringLiteral("soundCheck")).has_value());
    QVERIFY(!properties.contains(QStringLiteral("pushCheck")));
    // Keys are exact: another spelling of the opponent is another key.
    QVERIFY(!properties.list(QStringLiteral("ergebnisR2pepe")).has_value());
}

void TestStores::unreadableFilesAreKeptAsideAndTheStoreStartsEmpty_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("torn object") << QByteArrayLiteral("{\"registered\": \"ja\", \"userna");
    QTest::newRow("array, not object") << QByteArrayLiteral("[\"ja\"]");
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\x13\x37", 4);
}

void TestStores::unreadableFilesAreKeptAsideAndTheStoreStartsEmpty()
{
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("registered.json"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    LocalStore store(folder.path(), QStringLiteral("registered"));
    QVERIFY(!store.field(QStringLiteral("registered")).has_value());
    const QStringList aside = QDir(folder.path()).entryList({QStringLiteral("registered.json.broken-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QFile kept(QDir(folder.path()).filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), content);

    store.setField(QStringLiteral("username"), QStringLiteral("pepe"));
    QVERIFY(store.flush());
    QCOMPARE(readObject(path).value(QStringLiteral("username")).toString(), QStringLiteral("pepe"));
}

void TestStores::aFileThatCannotBeReadIsNeitherMovedNorWrittenOver()
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("registered.json"));
    // The tests run as root, who reads a file whatever its mode; a folder at the store's path
    // is what even root cannot open as a file.
    QVERIFY(QDir().mkpath(path));
    LocalStore store(folder.path(), QStringLiteral("registered"));
    QVERIFY(!store.field(QStringLiteral("username")).has_value());
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("registered.json")});

    store.setField(QStringLiteral("registered"), QStringLiteral("ja"));
    QVERIFY(!store.flush());
    QVERIFY(!store.isWritten());
    QCOMPARE(store.field(QStringLiteral("registered")), std::optional<QString>(QStringLiteral("ja")));
    QVERIFY(QFileInfo(path).isDir());

    // The fault passes and the file is there to read: this run still never read it, so it
    // writes nothing over it.
    QVERIFY(QDir(path).removeRecursively());
    const QByteArray kept = QByteArrayLiteral("{\"registered\": \"ja\", \"username\": \"pepe\"}");
    QVERIFY(writeFile(path, kept));
    store.setField(QStringLiteral("username"), QStringLiteral("otro"));
    QVERIFY(!store.flush());
    QCOMPARE(store.field(QStringLiteral("username")), std::optional<QString>(QStringLiteral("otro")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kept);
    LocalStore restarted(folder.path(), QStringLiteral("registered"));
    QCOMPARE(restarted.field(QStringLiteral("username")), std::optional<QString>(QStringLiteral("pepe")));
}

void TestStores::leftoversOfAnInterruptedSaveAreRemovedAtStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    // QSaveFile (Qt 6.4) writes beside the file under "<file>." and six random letters.
    QTest::newRow("own temporary file") << QStringLiteral("registered.json.AbCdEf") << true;
    QTest::newRow("own temporary file, lower case") << QStringLiteral("registered.json.qwerty") << true;
    QTest::newRow("kept-aside broken file") << QStringLiteral("registered.json.broken-20270101101500123") << false;
    QTest::newRow("five letters") << QStringLiteral("registered.json.AbCdE") << false;
    QTest::newRow("seven letters") << QStringLiteral("registered.json.AbCdEfG") << false;
    QTest::newRow("a digit among them") << QStringLiteral("registered.json.AbC1Ef") << false;
    QTest::newRow("no dot") << QStringLiteral("registered.jsonAbCdEf") << false;
    QTest::newRow("another store's") << QStringLiteral("regID.json.AbCdEf") << false;
    QTest::newRow("another file") << QStringLiteral("xregistered.json.AbCdEf") << false;
}

void TestStores::leftoversOfAnInterruptedSaveAreRemovedAtStart()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    QTemporaryDir folder;
    const QDir dir(folder.path());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("registered.json")), QByteArrayLiteral("{\"username\": \"pepe\"}")));
    QVERIFY(writeFile(dir.filePath(name), QByteArrayLiteral("{\"username\": \"pe")));

    LocalStore store(folder.path(), QStringLiteral("registered"));
    QCOMPARE(store.field(QStringLiteral("username")), std::optional<QString>(QStringLiteral("pepe")));
    QCOMPARE(QFile::exists(dir.filePath(name)), !removed);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("registered.json"))));
}

void TestStores::aFailedWriteKeepsTheValuesAndIsWrittenAtTheNextFlush()
{
    QTemporaryDir parent;
    // A plain file where the store's folder should be: nothing can be written there.
    const QString folder = QDir(parent.path()).filePath(QStringLiteral("data"));
    {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    PropertyStore properties(folder);
    properties.setText(QStringLiteral("soundCheck"), QStringLiteral("false"));
    QVERIFY(!properties.save());
    QVERIFY(!properties.isWritten());
    QCOMPARE(properties.text(QStringLiteral("soundCheck")), std::optional<QString>(QStringLiteral("false")));

    QVERIFY(QFile::remove(folder));
    QVERIFY(properties.save());
    QVERIFY(properties.isWritten());
    QCOMPARE(readObject(properties.filePath()).value(QStringLiteral("soundCheck")).toString(), QStringLiteral("false"));
}

void TestStores::aWriteLeavesOnlyTheWholeFile()
{
    QTemporaryDir folder;
    LocalStore store(folder.path(), QStringLiteral("regID"));
    for (int i = 0; i < 20; ++i) {
        store.setField(QStringLiteral("regID"), QStringLiteral("id-%1").arg(i));
        QVERIFY(store.flush());
        QCOMPARE(readObject(store.filePath()).value(QStringLiteral("regID")).toString(), QStringLiteral("id-%1").arg(i));
    }
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("regID.json")});
}

QTEST_GUILESS_MAIN(TestStores)
#include "tst_stores.moc"
