/*
 * Checks, on real files in temporary folders, that the key-value stores keep their data through
 * restarts, damaged files and writes that fail. The usual path is to put a file or an obstacle in
 * place, construct a store on the folder, change it, flush or save, and read the file back with a
 * second store or straight as JSON. A fresh store object on the same folder stands for a restart
 * of the app. The last test runs one scenario over four stores: StoreUse supplies the change to
 * save and FullDisk takes the room away and gives it back.
 */
#include "platform/LocalStore.h"
#include "platform/PropertyStore.h"
#include "platform/Stores.h"
#include "platform/desktop/StoredRatingPrompt.h"
#include "support/FakeDialogs.h"
#include "support/FakeSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

// The device copy of the stores: what survives a restart, a broken file and a failed write.
class TestStores final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldsNeverWrittenReadAsAbsent();
    void flushedFieldsSurviveARestart();
    void propertiesKeepTextsAndListsApart();
    // Qt Test calls the slot ending in _data first and then runs its partner once per row, so the
    // two names have to stay in step.
    void unreadableFilesAreKeptAsideAndTheStoreStartsEmpty_data();
    void unreadableFilesAreKeptAsideAndTheStoreStartsEmpty();
    void aFileThatCannotBeReadIsNeitherMovedNorWrittenOver();
    void leftoversOfAnInterruptedSaveAreRemovedAtStart_data();
    void leftoversOfAnInterruptedSaveAreRemovedAtStart();
    void aFailedWriteKeepsTheValuesAndIsWrittenAtTheNextFlush();
    void aWriteLeavesOnlyTheWholeFile();
    void aFullDiskKeepsEveryStoreWhole_data();
    void aFullDiskKeepsEveryStoreWhole();
};

namespace {
// A missing file, broken JSON and a JSON array all give an empty object here. The callers compare
// a field with a non-empty text, so each of these cases fails the comparison.
QJsonObject readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Truncates what is there. A short write counts as failure, so a test does not go on with half of
// its starting file.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}
}

// Only constructs and reads on an empty folder. An absent field is an empty optional, which is not
// the same as an empty text, and looking for it must not create the file.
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
        // Letters outside ASCII check that the text comes back from the file unchanged.
        stores.registered.setField(QStringLiteral("username"), QStringLiteral("Ñandú"));
        QVERIFY(stores.registered.flush());
        stores.registered.setField(QStringLiteral("registered"), QStringLiteral("ja"));
        // Not flushed: a kill here keeps only the name.
    }
    // The first Stores object is destroyed by now. Had its destructor flushed, "registered" would
    // be back and the check for its absence would fail.
    Stores restarted(folder.path());
    QCOMPARE(restarted.registered.field(QStringLiteral("username")), std::optional<QString>(QStringLiteral("Ñandú")));
    QVERIFY(!restarted.registered.field(QStringLiteral("registered")).has_value());
    // The other stores were constructed on this folder too, but a store without a flushed change
    // leaves no file.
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
        // Set and removed before the same save, so the key must be missing from the reopened store
        // and not come back with an empty value.
        properties.remove(QStringLiteral("pushCheck"));
        QVERIFY(properties.save());
    }
    PropertyStore properties(folder.path());
    QCOMPARE(properties.text(QStringLiteral("soundCheck")), std::optional<QString>(QStringLiteral("false")));
    QCOMPARE(properties.list(QStringLiteral("ergebnisR2Pepe")), std::optional<QStringList>({QStringLiteral("1"), QStringLiteral("0")}));
    // The kind of a value survives the file: a list asked for as text is absent, and so is a text
    // asked for as a list. Neither is converted.
    QVERIFY(!properties.text(QStringLiteral("ergebnisR2Pepe")).has_value());
    QVERIFY(!properties.list(QStringLiteral("soundCheck")).has_value());
    QVERIFY(!properties.contains(QStringLiteral("pushCheck")));
    // Keys are exact: another spelling of the opponent is another key.
    QVERIFY(!properties.list(QStringLiteral("ergebnisR2pepe")).has_value());
}

// Each row is content that yields no JSON object. The array row is valid JSON all the same, so a
// check for parse errors alone would let it through.
void TestStores::unreadableFilesAreKeptAsideAndTheStoreStartsEmpty_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("torn object") << QByteArrayLiteral("{\"registered\": \"ja\", \"userna");
    QTest::newRow("array, not object") << QByteArrayLiteral("[\"ja\"]");
    // The length is given because the first byte is zero: without it the array would end there and
    // the row would repeat the empty file.
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\x13\x37", 4);
}

void TestStores::unreadableFilesAreKeptAsideAndTheStoreStartsEmpty()
{
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    // The block below closes the file before the store opens it; until then the bytes could still
    // sit in QFile's buffer.
    const QString path = QDir(folder.path()).filePath(QStringLiteral("registered.json"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    LocalStore store(folder.path(), QStringLiteral("registered"));
    QVERIFY(!store.field(QStringLiteral("registered")).has_value());
    const QStringList aside = QDir(folder.path()).entryList({QStringLiteral("registered.json.broken-*")}, QDir::Files);
    // Has to come before aside.first(), which needs a non-empty list; a failing QCOMPARE leaves
    // the test function here.
    QCOMPARE(aside.size(), 1);
    QFile kept(QDir(folder.path()).filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The bytes must match exactly, so the damaged file has to be moved or copied as it is and not
    // rewritten from what could be parsed.
    QCOMPARE(kept.readAll(), content);

    // Once the damaged file is aside, the path is free for the store again and a normal flush
    // succeeds. A file that could not be read at all is treated differently, as the next test
    // shows.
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
    // Lists folders and hidden entries too, so a copy moved aside or a temporary file would show
    // up as a second name.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("registered.json")});

    store.setField(QStringLiteral("registered"), QStringLiteral("ja"));
    // The flush is refused and reports it, while the new value stays readable in memory.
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
    // Writing now would replace two stored fields with the little this object knows. The refusal
    // therefore lasts for the life of the object, even though the path has become writable.
    QVERIFY(!store.flush());
    QCOMPARE(store.field(QStringLiteral("username")), std::optional<QString>(QStringLiteral("otro")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kept);
    // A new object reads the file normally and finds "pepe", not the "otro" that stayed in memory.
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
    // Shares the prefix "registered.json." with a leftover, but what follows is longer than six
    // characters and holds a hyphen and digits. Deleting it would lose the copy kept for a broken
    // file.
    QTest::newRow("kept-aside broken file") << QStringLiteral("registered.json.broken-20270101101500123") << false;
    QTest::newRow("five letters") << QStringLiteral("registered.json.AbCdE") << false;
    QTest::newRow("seven letters") << QStringLiteral("registered.json.AbCdEfG") << false;
    QTest::newRow("a digit among them") << QStringLiteral("registered.json.AbC1Ef") << false;
    QTest::newRow("no dot") << QStringLiteral("registered.jsonAbCdEf") << false;
    // Right shape, wrong owner: the store named "registered" may only clean up after itself, since
    // another store could be in the middle of its own save.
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
    // Half an object, as a save cut off midway would leave it. The store must take its value from
    // the whole file beside it.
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
    // The path names a file and not a folder, so construction has to cope with a place it cannot
    // use; the error surfaces at save().
    PropertyStore properties(folder);
    properties.setText(QStringLiteral("soundCheck"), QStringLiteral("false"));
    QVERIFY(!properties.save());
    QVERIFY(!properties.isWritten());
    QCOMPARE(properties.text(QStringLiteral("soundCheck")), std::optional<QString>(QStringLiteral("false")));

    QVERIFY(QFile::remove(folder));
    // Removing the blocker leaves no folder at all, so this save also has to create it. No value
    // is set again: the one from the failed save must still be pending.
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
        // Read after each flush and not just at the end, so a flush that reports success but
        // leaves an older value is caught in its own round.
        QCOMPARE(readObject(store.filePath()).value(QStringLiteral("regID")).toString(), QStringLiteral("id-%1").arg(i));
    }
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("regID.json")});
}

namespace {
// One store of the device as the app writes it: its file, and a change saved through its own API.
struct StoreUse
{
    QString fileName;
    // Opens the store in the folder, makes a change that depends on the round and returns whether
    // it was saved.
    std::function<bool(const QString &folder, int round)> change;
};

// An unknown name falls through to the plain LocalStore case, which is how "registered" and
// "regID" are served. Each call of a change opens its store anew and so starts from what the file
// holds.
StoreUse storeUse(const QString &name)
{
    if (name == u"properties")
        return {QStringLiteral("properties.json"), [](const QString &folder, int round) {
                    PropertyStore properties(folder);
                    // The list grows with the round: two entries in round 1, three in round 2,
                    // four in round 3. The saved content therefore differs between rounds.
                    properties.setList(QStringLiteral("ergebnisR2Pepe"), QStringList(round + 1, QStringLiteral("1")));
                    return properties.save();
                }};
    if (name == u"rating")
        // The prompt counts a launch in its own store at every start.
        return {QStringLiteral("rating.json"), [](const QString &folder, int) {
                    // Opens a new LocalStore at each call, so it sees the count on disk and not
                    // one held in memory. That turns a launch whose save failed into false: with 1
                    // on disk before and 1 after, 1 is not 1 + 1.
                    const auto launches = [&folder] { return LocalStore(folder, QStringLiteral("rating")).text(QStringLiteral("launches")).toInt(); };
                    const int before = launches();
                    FakeDialogs dialogs;
                    FakeSystem system;
                    StoredRatingPrompt prompt(dialogs, system, folder);
                    prompt.applicationLaunched();
                    return launches() == before + 1;
                }};
    // The name is captured by value because the returned function outlives the reference passed
    // in.
    return {name + QStringLiteral(".json"), [name](const QString &folder, int round) {
                LocalStore store(folder, name);
                store.setField(QStringLiteral("username"), QStringLiteral("jugador%1").arg(round));
                return store.flush();
            }};
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A filesystem with no room left: a 16 KiB tmpfs filled to the last page, where the test may
// mount one (root with the right to mount); otherwise the process may write no byte more to any
// file (its file-size limit at zero), which fails the same writes in the same place.
class FullDisk final
{
    // A copy's destructor would unmount the folder while the other object still uses it.
    Q_DISABLE_COPY_MOVE(FullDisk)

public:
    enum class Kind { Tmpfs, FileSizeLimit };

    FullDisk(Kind kind, const QString &folder)
        : _kind(kind)
        , _folder(folder)
    {
        // Mounted over the test's own empty folder, so the stores keep using the same path.
        // Failure is only recorded here; isReady() reports it.
        if (kind == Kind::Tmpfs)
            _mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=16k,mode=0700") == 0;
    }
    ~FullDisk()
    {
        // Detaching works even while a descriptor in the folder is still open. The file-size limit
        // is not undone here; free() does that.
        if (_mounted)
            ::umount2(QFile::encodeName(_folder).constData(), MNT_DETACH);
    }
    bool isReady() const { return _kind == Kind::FileSizeLimit || _mounted; }

    // Takes the room that is left; the old files stay as they are.
    void fill()
    {
        if (_kind == Kind::FileSizeLimit) {
            // Exceeding the limit raises SIGXFSZ, whose default action ends the process. Ignored,
            // the write simply fails with an error that the store can report.
            std::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &_limit);
            // Only the soft limit goes to zero. The hard limit stays as it was, so the process can
            // raise the soft one again in free().
            rlimit none = _limit;
            none.rlim_cur = 0;
            ::setrlimit(RLIMIT_FSIZE, &none);
            return;
        }
        const int fd = ::open(QFile::encodeName(filler()).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const QByteArray block(512, 'f');
        // Small blocks use up the rest of the room; a partial write still counts as progress, and
        // the loop ends at the first write that adds nothing.
        while (fd >= 0 && ::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        if (fd >= 0)
            ::close(fd);
    }
    void free()
    {
        if (_kind == Kind::FileSizeLimit)
            ::setrlimit(RLIMIT_FSIZE, &_limit);
        else
            QFile::remove(filler());
    }
    QString filler() const { return QDir(_folder).filePath(QStringLiteral("filler")); }

private:
    Kind _kind;
    QString _folder;
    bool _mounted = false;
    // Filled in by fill(), so free() has to come after it.
    rlimit _limit{};
};
}

void TestStores::aFullDiskKeepsEveryStoreWhole_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<bool>("tmpfs");
    // Four stores times two kinds of full disk give eight rows, and the four with the file-size
    // limit need no special rights.
    for (const char *store : {"registered", "regID", "properties", "rating"}) {
        QTest::addRow("%s, full tmpfs", store) << QString::fromLatin1(store) << true;
        QTest::addRow("%s, no room for a byte more", store) << QString::fromLatin1(store) << false;
    }
}

void TestStores::aFullDiskKeepsEveryStoreWhole()
{
    QFETCH(QString, store);
    QFETCH(bool, tmpfs);
    QTemporaryDir folder;
    // Declared after the folder and so destroyed before it: the mount is gone when QTemporaryDir
    // removes the directory.
    FullDisk disk(tmpfs ? FullDisk::Kind::Tmpfs : FullDisk::Kind::FileSizeLimit, folder.path());
    if (!disk.isReady())
        QSKIP("no tmpfs can be mounted here; the rows without room for a byte more still run");
    const StoreUse use = storeUse(store);
    const QString path = QDir(folder.path()).filePath(use.fileName);
    QVERIFY(use.change(folder.path(), 1));
    const QByteArray before = contentOf(path);
    // Also makes sure that "before" is not empty; otherwise a vanished file, which contentOf()
    // reads as empty, would pass the comparison further down.
    QVERIFY(QJsonDocument::fromJson(before).isObject());

    disk.fill();
    const bool saved = use.change(folder.path(), 2);
    // Comes before any check, because a failing QVERIFY returns at once and would leave the whole
    // process unable to write to files, later rows included.
    disk.free();
    QVERIFY(!saved);
    QCOMPARE(contentOf(path), before);
    QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("filler"));
    // Neither a temporary file of the failed save nor a copy put aside may remain.
    QCOMPARE(left, QStringList{use.fileName});

    // With room again the next save goes through whole.
    QVERIFY(use.change(folder.path(), 3));
    const QByteArray after = contentOf(path);
    QVERIFY(after != before);
    QVERIFY(QJsonDocument::fromJson(after).isObject());
}

// No GUI application is needed: the rating prompt gets fake dialogs and a fake system.
QTEST_GUILESS_MAIN(TestStores)
#include "tst_stores.moc"
