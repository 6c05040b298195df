#include "store/Store.h"
#include "support/ServerProcess.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>

// What the server's --database takes: a SQLite file path exactly as given, or a PostgreSQL
// connection string whose parts reach libpq as they were written, whose password is never
// shown, and whose options cannot be bent into other options.
class TestServerDatabase final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectionStringOptions_data();
    void connectionStringOptions();
    void refusedConnectionStrings_data();
    void refusedConnectionStrings();
    void passwordNeverShown();
    void filePathTakenAsGiven();
};

namespace {
int connections = 0;

// The value of a PostgreSQL setting on a connection opened from `address`; the error text when
// it did not open.
QString settingOn(const QString &address, const QString &setting)
{
    const QString name = QStringLiteral("databasetest-%1").arg(++connections);
    QString found;
    {
        QSqlDatabase db = Store::addConnection(address, name);
        if (!db.open()) {
            found = QStringLiteral("not open: ") + db.lastError().text();
        } else {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT current_setting('%1')").arg(setting)) && query.next())
                found = query.value(0).toString();
            else
                found = query.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return found;
}

// The address with one more option, percent-encoded as a URL needs it.
QString withQuery(const QString &address, const QString &key, const QString &value)
{
    return address + (address.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + key + QLatin1Char('=')
        + QString::fromLatin1(QUrl::toPercentEncoding(value));
}
}

void TestServerDatabase::connectionStringOptions_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a libpq option") << QStringLiteral("application_name") << QStringLiteral("quibbo") << QStringLiteral("application_name") << QStringLiteral("quibbo");
    // Quoted on the way, so that they stay within their own option.
    QTest::newRow("a quote and a space") << QStringLiteral("application_name") << QStringLiteral("it's me") << QStringLiteral("application_name")
                                         << QStringLiteral("it's me");
    QTest::newRow("a backslash") << QStringLiteral("application_name") << QStringLiteral("back\\slash") << QStringLiteral("application_name")
                                 << QStringLiteral("back\\slash");
    QTest::newRow("another option inside one") << QStringLiteral("application_name") << QStringLiteral("x' options='-cwork_mem=77MB")
                                               << QStringLiteral("work_mem") << QStringLiteral("4MB");
    QTest::newRow("options, the server's settings") << QStringLiteral("options") << QStringLiteral("-cwork_mem=77MB") << QStringLiteral("work_mem")
                                                    << QStringLiteral("77MB");
}

void TestServerDatabase::connectionStringOptions()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, setting);
    QFETCH(QString, expected);
    if (!TestDatabase::onPostgres())
        QSKIP("connection strings are PostgreSQL's");
    TestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.error()));
    QCOMPARE(settingOn(withQuery(database.address(), key, value), setting), expected);
    // The scheme's short form names the same database.
    QString shortForm = database.address();
    shortForm.replace(QStringLiteral("postgresql://"), QStringLiteral("postgres://"));
    QCOMPARE(settingOn(withQuery(shortForm, key, value), setting), expected);
}

void TestServerDatabase::refusedConnectionStrings_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("an option name that is no libpq keyword") << QStringLiteral("postgresql://quibbo@/quibbo?host%20x=1");
    QTest::newRow("a value with the driver's separator") << QStringLiteral("postgresql://quibbo@/quibbo?application_name=a%3Bhost%3Devil");
    QTest::newRow("not a URL") << QStringLiteral("postgresql://quibbo:s3cretPw@[::1/quibbo");
}

void TestServerDatabase::refusedConnectionStrings()
{
    QFETCH(QString, address);
    bool refused = false;
    try {
        Store::addConnection(address, QStringLiteral("refused-%1").arg(++connections));
    } catch (const StoreError &error) {
        refused = true;
        // What the server prints of it shows no password.
        QVERIFY2(!QString::fromUtf8(error.what()).contains(QStringLiteral("s3cretPw")), error.what());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("refused-%1").arg(connections));
    QVERIFY(refused);
    // The server program says so and ends, rather than serving on some other database.
    ServerProcess server(address);
    QVERIFY(!server.start());
    QVERIFY(!server.isRunning());
}

void TestServerDatabase::passwordNeverShown()
{
    if (!TestDatabase::onPostgres())
        QSKIP("only a connection string carries a password");
    TestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.error()));
    QUrl url(database.address());
    // The test cluster trusts its socket: the password is carried and ignored.
    url.setPassword(QStringLiteral("s3cretPw"));
    ServerProcess server(url.toString());
    QVERIFY(server.start());
    QVERIFY2(!server.firstLine().contains(QStringLiteral("s3cretPw")), qPrintable(server.firstLine()));
    QVERIFY2(server.firstLine().contains(Store::shownAddress(url.toString())), qPrintable(server.firstLine()));
}

void TestServerDatabase::filePathTakenAsGiven()
{
    if (TestDatabase::onPostgres())
        QSKIP("a file path is SQLite's");
    TestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.error()));
    // Characters that a URL would read as its query and fragment are a file name here.
    const QString path = QFileInfo(database.filePath()).dir().filePath(QStringLiteral("quibbo?host=x#y%41.sqlite"));
    ServerProcess server(path);
    QVERIFY(server.start());
    QVERIFY(QFile::exists(path));
    QVERIFY2(server.firstLine().contains(path), qPrintable(server.firstLine()));
}

QTEST_GUILESS_MAIN(TestServerDatabase)
#include "tst_server_database.moc"
