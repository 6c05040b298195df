#include "platform/LocalStore.h"
#include "platform/PropertyStore.h"
#include "platform/Stores.h"

#include <QDir>
#include <QFile>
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
