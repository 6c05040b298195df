/*
 * Sends the app's account requests to a real server over HTTP and checks both the answer and what
 * the database then holds. The rows of a _data() function carry the input and the expected reply.
 * A test dumps the database just before the request, and where the request must change nothing, a
 * second dump has to be equal. The login rows share one rig made at the start, while the other
 * tests build a fresh one for each run.
 */
#include "support/ServerRig.h"

#include <QTest>

// Accounts over HTTP: registration with a password and through the social network, the login,
// linking the social network later, the push setting and word suggestions.
class TestServerAccounts final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the other slots. A slot with a partner named _data() then
    // runs once for each row that partner adds.
    void initTestCase();
    void registration_data();
    void registration();
    void passwordsAreNeverKeptInClear();
    void login_data();
    void login();
    void socialRegistration_data();
    void socialRegistration();
    void linkingTheSocialNetwork_data();
    void linkingTheSocialNetwork();
    void pushSetting_data();
    void pushSetting();
    void wordSuggestions_data();
    void wordSuggestions();

private:
    // The logins share one server: a login changes nothing but the device, and each account
    // costs a password hash.
    std::unique_ptr<ServerRig> _logins;
};

namespace {
// Holds a space, a plus, an ampersand, an equals sign, a percent sign and a letter outside ASCII.
// The first five have a meaning in form encoding, so a password encoded or decoded wrongly on its
// way would not match at the login.
const QString secret = QStringLiteral("s3creto +&%=ñ");

// Who is there before the request: "password:Name", "social:Name", or a plain "Name".
void addAccounts(ServerRig &rig, const QStringList &accounts)
{
    // mid(9) and mid(7) cut off the prefixes "password:" and "social:". So "social:Ana" makes the
    // account Ana with the identity "fb-Ana" and the network name "Facebook Ana". A plain name
    // gets neither a password nor an identity.
    for (const QString &account : accounts) {
        if (account.startsWith(QLatin1String("password:")))
            QCOMPARE(rig.registerPlayer(account.mid(9), secret), QStringLiteral("nein"));
        else if (account.startsWith(QLatin1String("social:")))
            rig.addSocialPlayer(account.mid(7), QStringLiteral("fb-") + account.mid(7), QStringLiteral("Facebook ") + account.mid(7));
        else
            rig.addPlayers({account});
    }
}

// A placeholder can stand for a value but not for a column, so the column is written into the
// statement and only the key is bound. NULL, an empty text and a missing row all come back as an
// empty string.
QString userColumn(ServerRig &rig, const QString &column, const QString &key)
{
    return rig.file().value(QStringLiteral("SELECT %1 FROM users WHERE key = ?").arg(column), {key}).toString();
}
}

void TestServerAccounts::initTestCase()
{
    _logins = std::make_unique<ServerRig>();
    QVERIFY(_logins->isReady());
    // "nein" under "vorhanden" says that the name was still free, so the account has now been
    // made.
    QCOMPARE(_logins->registerPlayer(QStringLiteral("Ana"), secret), QStringLiteral("nein"));
    // Beto's password differs from Ana's, so that a login row can try her password with his name.
    QCOMPARE(_logins->registerPlayer(QStringLiteral("Beto"), QStringLiteral("otro")), QStringLiteral("nein"));
    addAccounts(*_logins, {QStringLiteral("social:Face")});
}

// Two kinds of refusal are kept apart. A well-formed name that is taken gives success "true" and
// vorhanden "ja"; input that breaks a rule gives success "false", and vorhanden reads as empty.
void TestServerAccounts::registration_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("success");
    QTest::addColumn<QString>("vorhanden");
    const QString yes = QStringLiteral("true");
    const QString no = QStringLiteral("false");
    const QString ja = QStringLiteral("ja");
    const QString nein = QStringLiteral("nein");
    QTest::newRow("a new name") << QStringList() << QStringLiteral("Ana") << secret << yes << nein;
    // The spelling is kept for display and only the key is in lower case: "aNa2" is stored under
    // the key "ana2".
    QTest::newRow("the case as chosen") << QStringList{QStringLiteral("Beto")} << QStringLiteral("aNa2") << secret << yes << nein;
    // Thirteen letters and two digits make 15, the longest name accepted. The row with 16
    // characters below is the first one past the limit.
    QTest::newRow("fifteen characters") << QStringList() << QStringLiteral("Abcdefghijklm15") << secret << yes << nein;
    QTest::newRow("a one-letter password") << QStringList() << QStringLiteral("Ana") << QStringLiteral("x") << yes << nein;
    QTest::newRow("taken") << QStringList{QStringLiteral("Ana")} << QStringLiteral("Ana") << secret << yes << ja;
    // Both spellings give the key "ana", and the key decides whether a name is taken.
    QTest::newRow("taken in another case") << QStringList{QStringLiteral("Ana")} << QStringLiteral("aNA") << secret << yes << ja;
    // Password accounts and social accounts share one set of names.
    QTest::newRow("taken by a social account") << QStringList{QStringLiteral("social:Ana")} << QStringLiteral("ana") << secret << yes << ja;
    // The rig makes the robot's account before it starts the server, so the name is taken even
    // though the row adds nobody.
    QTest::newRow("the robot's name") << QStringList() << QStringLiteral("QUIBBOT") << secret << yes << ja;
    QTest::newRow("empty name") << QStringList() << QString() << secret << no << QString();
    QTest::newRow("sixteen characters") << QStringList() << QStringLiteral("Abcdefghijklmn16") << secret << no << QString();
    QTest::newRow("a space") << QStringList() << QStringLiteral("Ana Maria") << secret << no << QString();
    // Ana exists beforehand on purpose. A server that trimmed the name would find her and answer
    // "ja", whereas the row expects the name to be refused as malformed. A pattern that ends in a
    // dollar sign may also match before a final line break.
    QTest::newRow("a line break after it") << QStringList{QStringLiteral("Ana")} << QStringLiteral("Ana\n") << secret << no << QString();
    QTest::newRow("punctuation") << QStringList() << QStringLiteral("ana.m") << secret << no << QString();
    // This name has 15 characters, all letters and digits, so it passes the length and the
    // alphabet. It is refused only because it is reserved.
    QTest::newRow("the random request's marker") << QStringList() << QStringLiteral("987zufall234876") << secret << no << QString();
    QTest::newRow("an accent the cipher cannot carry") << QStringList() << QStringLiteral("José") << secret << no << QString();
    // Together with the one-letter row above, this puts the shortest password at one character.
    QTest::newRow("empty password") << QStringList() << QStringLiteral("Ana") << QString() << no << QString();
}

void TestServerAccounts::registration()
{
    QFETCH(QStringList, before);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, success);
    QFETCH(QString, vorhanden);
    ServerRig rig;
    QVERIFY(rig.isReady());
    addAccounts(rig, before);
    // Taken after the accounts of `before` are made, so any difference later comes from the
    // request itself.
    const QString dump = rig.file().dump();
    const ServerAnswer answer = rig.client().post(QStringLiteral("setUser"), {{QStringLiteral("username"), name}, {QStringLiteral("deviceid"), QStringLiteral("phone-1")},
                                                                             {QStringLiteral("softw"), QStringLiteral("Android")}, {QStringLiteral("passw"), password}});
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.onlyTexts());
    QCOMPARE(answer.text(QStringLiteral("setUser"), QStringLiteral("request")), QStringLiteral("setUser"));
    QCOMPARE(answer.text(QStringLiteral("setUser"), QStringLiteral("success")), success);
    QCOMPARE(answer.text(QStringLiteral("setUser"), QStringLiteral("vorhanden")), vorhanden);
    // Covers both refusals, "ja" and the empty text. A request for a taken name must not change
    // the existing account, not even its device, though the request carries one.
    if (vorhanden != QLatin1String("nein")) {
        QCOMPARE(rig.file().dump(), dump);
        return;
    }
    QCOMPARE(answer.text(QStringLiteral("setUser"), QStringLiteral("username")), name);
    // The test works out the key by lower-casing the name, which is enough for the ASCII names
    // that get this far.
    QCOMPARE(userColumn(rig, QStringLiteral("name"), name.toLower()), name);
    QCOMPARE(userColumn(rig, QStringLiteral("device"), name.toLower()), QStringLiteral("phone-1"));
    // The account logs in with that password, under any case of the name.
    const ServerAnswer login = rig.client().post(QStringLiteral("login"), {{QStringLiteral("username"), name.toUpper()}, {QStringLiteral("passw"), password}});
    QCOMPARE(login.text(QStringLiteral("login"), QStringLiteral("pwCorr")), QStringLiteral("ja"));
    // The request sent the name in capitals, yet the answer has the spelling chosen at
    // registration: "ANA2" comes back as "aNa2".
    QCOMPARE(login.text(QStringLiteral("login"), QStringLiteral("username")), name);
}

// Both accounts get the same password, so their stored values can differ only through something
// added for each account. The test looks first at the stored rows, then at the raw bytes of the
// SQLite files.
void TestServerAccounts::passwordsAreNeverKeptInClear()
{
    ServerRig rig;
    QVERIFY(rig.isReady());
    QCOMPARE(rig.registerPlayer(QStringLiteral("Ana"), secret), QStringLiteral("nein"));
    QCOMPARE(rig.registerPlayer(QStringLiteral("Beto"), secret), QStringLiteral("nein"));
    const QVariantList stored = rig.file().column(QStringLiteral("SELECT password FROM users WHERE key IN ('ana', 'beto') ORDER BY key"));
    QCOMPARE(stored.size(), 2);
    for (const QVariant &hash : stored) {
        // A stored value has four fields joined by dollar signs, the last two in Base64. That
        // alphabet has no dollar sign, so the split cannot cut through a field. Decoded, they are
        // 16 and 32 bytes long, and 32 bytes is the size of a SHA-256 result.
        const QStringList parts = hash.toString().split(QLatin1Char('$'));
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts.at(0), QStringLiteral("pbkdf2-sha256"));
        QCOMPARE(parts.at(1), QStringLiteral("100000"));
        QCOMPARE(QByteArray::fromBase64(parts.at(2).toLatin1()).size(), 16);
        QCOMPARE(QByteArray::fromBase64(parts.at(3).toLatin1()).size(), 32);
    }
    // Salted: one password, two hashes.
    QVERIFY(stored.at(0) != stored.at(1));
    // Only the start of the password is searched for. It is plain letters and a digit, which
    // percent-encoding leaves alone, so it would be found in either form and in any table.
    QVERIFY(!rig.file().dump().contains(QStringLiteral("s3creto")));
    // Nowhere in the file, in clear or as the app's form sends it. PostgreSQL's files are its
    // own: the rows above are what it keeps.
    if (rig.file().isPostgres())
        return;
    // The raw file can also hold bytes that no query returns, such as those in pages SQLite has
    // freed.
    QFile file(rig.databasePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // With write-ahead logging, SQLite keeps recent commits in this second file until a checkpoint
    // copies them over, so the main file alone could lack the new rows. If there is no such file,
    // there is nothing to search and the bytes stay empty.
    QFile wal(rig.databasePath() + QStringLiteral("-wal"));
    const QByteArray walBytes = wal.open(QIODevice::ReadOnly) ? wal.readAll() : QByteArray();
    // The encoded form writes the space as %20, but a form may also send it as a plus. The short
    // third entry stops before the space and so matches either way.
    for (const QByteArray &form : {secret.toUtf8(), secret.toUtf8().toPercentEncoding(), QByteArray("s3creto")}) {
        QVERIFY(!bytes.contains(form));
        QVERIFY(!walBytes.contains(form));
    }
    QVERIFY(!rig.file().dump().contains(QStringLiteral("s3creto")));
}

// "vorhanden" tells whether the account exists and "pwCorr" whether the password fits. The rows
// use three pairs: ja and ja, ja and nein, nein and nein. The name is expected back only with the
// first.
void TestServerAccounts::login_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("vorhanden");
    QTest::addColumn<QString>("pwCorr");
    QTest::addColumn<QString>("username");
    const QString ja = QStringLiteral("ja");
    const QString nein = QStringLiteral("nein");
    QTest::newRow("right password") << QStringLiteral("Ana") << secret << ja << ja << QStringLiteral("Ana");
    QTest::newRow("the name in another case") << QStringLiteral("aNA") << secret << ja << ja << QStringLiteral("Ana");
    // This is the real password up to its space, so a server that cut the text there or compared
    // only a beginning would let it in.
    QTest::newRow("wrong password") << QStringLiteral("Ana") << QStringLiteral("s3creto") << ja << nein << QString();
    QTest::newRow("password in another case") << QStringLiteral("Ana") << secret.toUpper() << ja << nein << QString();
    QTest::newRow("another player's password") << QStringLiteral("Beto") << secret << ja << nein << QString();
    QTest::newRow("empty password") << QStringLiteral("Ana") << QString() << ja << nein << QString();
    QTest::newRow("unknown name") << QStringLiteral("Carla") << secret << nein << nein << QString();
    // A malformed name is answered like an unknown one, with success still "true". Registration
    // refuses the same name with success "false".
    QTest::newRow("invalid name") << QStringLiteral("Ana Maria") << secret << nein << nein << QString();
    QTest::newRow("empty name") << QString() << secret << nein << nein << QString();
    // Face was made without a password. An empty password must not count as equal to one that was
    // never set.
    QTest::newRow("social account, no password") << QStringLiteral("Face") << QString() << ja << nein << QString();
    QTest::newRow("social account, any password") << QStringLiteral("Face") << secret << ja << nein << QString();
    // The robot is an ordinary row in the users table, so its name is found, but nobody may log in
    // as the robot with any password tried here.
    QTest::newRow("the robot, no password") << QStringLiteral("Quibbot") << QString() << ja << nein << QString();
    QTest::newRow("the robot, any password") << QStringLiteral("quibbot") << secret << ja << nein << QString();
}

void TestServerAccounts::login()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, vorhanden);
    QFETCH(QString, pwCorr);
    QFETCH(QString, username);
    ServerRig &rig = *_logins;
    // A device no row sends, so that each successful login shows in the users table.
    rig.write([](Store &store) { store.setDevice(QStringLiteral("ana"), QStringLiteral("phone-1")); });
    // The dump has to follow the reset above. After a successful row the reset changes the device
    // back, and an earlier dump would show that as a change made by this login.
    const QString dump = rig.file().dump();
    const ServerAnswer answer = rig.client().post(QStringLiteral("login"), {{QStringLiteral("username"), name}, {QStringLiteral("passw"), password},
                                                                           {QStringLiteral("softw"), QStringLiteral("Android")},
                                                                           {QStringLiteral("deviceid"), QStringLiteral("phone-2")}});
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.onlyTexts());
    // "true" even for a wrong password or an unknown name: it says the request was handled, and
    // the two fields below carry the outcome.
    QCOMPARE(answer.text(QStringLiteral("login"), QStringLiteral("success")), QStringLiteral("true"));
    QCOMPARE(answer.text(QStringLiteral("login"), QStringLiteral("vorhanden")), vorhanden);
    QCOMPARE(answer.text(QStringLiteral("login"), QStringLiteral("pwCorr")), pwCorr);
    QCOMPARE(answer.text(QStringLiteral("login"), QStringLiteral("username")), username);
    // The rows that succeed are all Ana's, which is why resetting her device alone is enough. A
    // good login replaces phone-1 with phone-2; a failed one must leave the whole database as it
    // was, the device included.
    if (pwCorr == QLatin1String("ja"))
        QCOMPARE(userColumn(rig, QStringLiteral("device"), username.toLower()), QStringLiteral("phone-2"));
    else
        QCOMPARE(rig.file().dump(), dump);
}

// The last column is the friend list as the database should hold it, which can differ from the
// list sent. It is empty for rows that make no account, where it is not compared.
void TestServerAccounts::socialRegistration_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("friends");
    QTest::addColumn<QString>("success");
    QTest::addColumn<QString>("vorhanden");
    QTest::addColumn<QString>("storedFriends");
    const QString yes = QStringLiteral("true");
    const QString no = QStringLiteral("false");
    // Also the stored form: a JSON array of strings without spaces. Ids sent as numbers, as in
    // [1001, 1002], must end up as exactly this text.
    const QString friends = QStringLiteral("[\"1001\",\"1002\"]");
    QTest::newRow("a new name") << QStringList() << QStringLiteral("Face") << QStringLiteral("777") << friends << yes << QStringLiteral("nein") << friends;
    QTest::newRow("ids as numbers") << QStringList() << QStringLiteral("Face") << QStringLiteral("777") << QStringLiteral("[1001, 1002]") << yes
                                    << QStringLiteral("nein") << friends;
    // Of the seven entries only the text "1001" and the number 1002 stay. The empty text, null,
    // the object, the nested array and true are dropped without failing the request, and the order
    // is kept.
    QTest::newRow("what is no id is dropped") << QStringList() << QStringLiteral("Face") << QStringLiteral("777")
                                              << QStringLiteral("[\"1001\", \"\", null, {}, [\"9\"], true, 1002]") << yes << QStringLiteral("nein")
                                              << friends;
    // A friend list that is missing, or is JSON but no array, does not stop the registration. It
    // is stored as an empty array.
    QTest::newRow("no list") << QStringList() << QStringLiteral("Face") << QStringLiteral("777") << QString() << yes << QStringLiteral("nein")
                             << QStringLiteral("[]");
    QTest::newRow("not a list") << QStringList() << QStringLiteral("Face") << QStringLiteral("777") << QStringLiteral("{\"a\":1}") << yes
                                << QStringLiteral("nein") << QStringLiteral("[]");
    QTest::newRow("taken by a password account") << QStringList{QStringLiteral("Face")} << QStringLiteral("FACE") << QStringLiteral("777") << friends
                                                 << yes << QStringLiteral("ja") << QString();
    // The identity is the one Face already has. Even so the answer is "ja" and the account keeps
    // its old friend list: this request makes accounts and does not update them.
    QTest::newRow("taken through the social network") << QStringList{QStringLiteral("social:Face")} << QStringLiteral("face")
                                                      << QStringLiteral("fb-Face") << friends << yes << QStringLiteral("ja") << QString();
    QTest::newRow("the robot's name") << QStringList() << QStringLiteral("Quibbot") << QStringLiteral("777") << friends << yes << QStringLiteral("ja")
                                      << QString();
    // The identity is required here, as the password is in the other registration.
    QTest::newRow("no identity") << QStringList() << QStringLiteral("Face") << QString() << friends << no << QString() << QString();
    QTest::newRow("invalid name") << QStringList() << QStringLiteral("Face Book") << QStringLiteral("777") << friends << no << QString() << QString();
}

void TestServerAccounts::socialRegistration()
{
    QFETCH(QStringList, before);
    QFETCH(QString, name);
    QFETCH(QString, identity);
    QFETCH(QString, friends);
    QFETCH(QString, success);
    QFETCH(QString, vorhanden);
    QFETCH(QString, storedFriends);
    ServerRig rig;
    QVERIFY(rig.isReady());
    addAccounts(rig, before);
    const QString dump = rig.file().dump();
    const ServerAnswer answer = rig.client().post(QStringLiteral("setFBUser"), {{QStringLiteral("identity"), identity}, {QStringLiteral("username"), name},
                                                                               {QStringLiteral("deviceid"), QStringLiteral("phone-3")},
                                                                               {QStringLiteral("fbname"), QStringLiteral("Face Book Ñandú")},
                                                                               {QStringLiteral("softw"), QStringLiteral("Android")},
                                                                               {QStringLiteral("friends"), friends}});
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.onlyTexts());
    // The request goes to setFBUser, but the reply is read under "setUser", the same name as for a
    // registration with a password.
    QCOMPARE(answer.text(QStringLiteral("setUser"), QStringLiteral("success")), success);
    QCOMPARE(answer.text(QStringLiteral("setUser"), QStringLiteral("vorhanden")), vorhanden);
    // As in registration(), a taken name and refused input must both leave the database untouched.
    if (vorhanden != QLatin1String("nein")) {
        QCOMPARE(rig.file().dump(), dump);
        return;
    }
    const QString key = name.toLower();
    QCOMPARE(answer.text(QStringLiteral("setUser"), QStringLiteral("username")), name);
    QCOMPARE(userColumn(rig, QStringLiteral("name"), key), name);
    // No password is stored for such an account, which is the state that the login rows for Face
    // rely on.
    QCOMPARE(userColumn(rig, QStringLiteral("password"), key), QString());
    QCOMPARE(userColumn(rig, QStringLiteral("fb_identity"), key), identity);
    // The network name keeps its accents and its spaces. The rules for player names, which refuse
    // both, do not apply to it.
    QCOMPARE(userColumn(rig, QStringLiteral("fb_name"), key), QStringLiteral("Face Book Ñandú"));
    QCOMPARE(userColumn(rig, QStringLiteral("fb_friends"), key), storedFriends);
    QCOMPARE(userColumn(rig, QStringLiteral("device"), key), QStringLiteral("phone-3"));
}

void TestServerAccounts::linkingTheSocialNetwork_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("success");
    // The name is looked up by key, so "ana" finds the account Ana.
    QTest::newRow("a player") << QStringLiteral("ana") << QStringLiteral("4242") << QStringLiteral("true");
    // Face already has the identity "fb-Face". Linking again is allowed and replaces it with
    // "4242".
    QTest::newRow("a social account again") << QStringLiteral("Face") << QStringLiteral("4242") << QStringLiteral("true");
    QTest::newRow("no identity") << QStringLiteral("Ana") << QString() << QStringLiteral("false");
    QTest::newRow("unknown player") << QStringLiteral("Nadie") << QStringLiteral("4242") << QStringLiteral("false");
    // The robot does have an account, so this refusal is a rule of its own and not the case of the
    // unknown player.
    QTest::newRow("the robot") << QStringLiteral("Quibbot") << QStringLiteral("4242") << QStringLiteral("false");
}

void TestServerAccounts::linkingTheSocialNetwork()
{
    QFETCH(QString, name);
    QFETCH(QString, identity);
    QFETCH(QString, success);
    ServerRig rig;
    QVERIFY(rig.isReady());
    // Both players are added for every row, so a refused request is also checked against accounts
    // it might have changed by mistake.
    addAccounts(rig, {QStringLiteral("Ana"), QStringLiteral("social:Face")});
    const QString dump = rig.file().dump();
    const ServerAnswer answer = rig.client().post(QStringLiteral("addFB"), {{QStringLiteral("identity"), identity}, {QStringLiteral("username"), name},
                                                                           {QStringLiteral("fbname"), QStringLiteral("Ana en Facebook")},
                                                                           {QStringLiteral("friends"), QStringLiteral("[\"5\", 6]")}});
    QCOMPARE(answer.status, 200);
    // The reply spells its name all in lower case, unlike the request "addFB".
    QCOMPARE(answer.text(QStringLiteral("addfb"), QStringLiteral("request")), QStringLiteral("addfb"));
    QCOMPARE(answer.text(QStringLiteral("addfb"), QStringLiteral("success")), success);
    if (success == QLatin1String("false")) {
        QCOMPARE(rig.file().dump(), dump);
        return;
    }
    const QString key = name.toLower();
    QCOMPARE(userColumn(rig, QStringLiteral("fb_identity"), key), identity);
    QCOMPARE(userColumn(rig, QStringLiteral("fb_name"), key), QStringLiteral("Ana en Facebook"));
    // The list was sent as a text and a number with a space between. It is stored in the same form
    // as at registration, with both ids as texts.
    QCOMPARE(userColumn(rig, QStringLiteral("fb_friends"), key), QStringLiteral("[\"5\",\"6\"]"));
}

// `stored` is Ana's setting after the request, 1 for on and 0 for off. The test switches it off
// first, so a refused row expects 0.
void TestServerAccounts::pushSetting_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("push");
    QTest::addColumn<QString>("success");
    QTest::addColumn<int>("stored");
    // The setting is already off at this point, so the row shows that choosing the same value
    // again still succeeds.
    QTest::newRow("off") << QStringLiteral("Ana") << QStringLiteral("off") << QStringLiteral("true") << 0;
    QTest::newRow("on again") << QStringLiteral("ANA") << QStringLiteral("on") << QStringLiteral("true") << 1;
    // Only the exact words "on" and "off" count. Anything else is refused and not read as one of
    // the two, and "ON" shows that the case matters, though it does not in the player's name.
    QTest::newRow("another word") << QStringLiteral("Ana") << QStringLiteral("nein") << QStringLiteral("false") << 0;
    QTest::newRow("in capitals") << QStringLiteral("Ana") << QStringLiteral("ON") << QStringLiteral("false") << 0;
    QTest::newRow("empty") << QStringLiteral("Ana") << QString() << QStringLiteral("false") << 0;
    QTest::newRow("unknown player") << QStringLiteral("Nadie") << QStringLiteral("on") << QStringLiteral("false") << 0;
}

void TestServerAccounts::pushSetting()
{
    QFETCH(QString, name);
    QFETCH(QString, push);
    QFETCH(QString, success);
    QFETCH(int, stored);
    ServerRig rig;
    QVERIFY(rig.isReady());
    rig.addPlayers({QStringLiteral("Ana")});
    // Off first, so that "on" is a change the test can see.
    rig.write([](Store &store) { store.setPush(QStringLiteral("ana"), false); });
    // Taken after the setting is switched off, so that change is not mistaken for one made by the
    // request.
    const QString dump = rig.file().dump();
    const ServerAnswer answer = rig.client().post(QStringLiteral("managePush"), {{QStringLiteral("username"), name}, {QStringLiteral("push"), push}});
    QCOMPARE(answer.status, 200);
    // The reply is read under "setNotification", although the request is called managePush.
    QCOMPARE(answer.text(QStringLiteral("setNotification"), QStringLiteral("success")), success);
    QCOMPARE(rig.file().value(QStringLiteral("SELECT push FROM users WHERE key = 'ana'")).toInt(), stored);
    // For the unknown player this also shows that no account is made on the way.
    if (success == QLatin1String("false"))
        QCOMPARE(rig.file().dump(), dump);
}

void TestServerAccounts::wordSuggestions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("success");
    QTest::addColumn<QString>("stored");
    const QString yes = QStringLiteral("true");
    const QString no = QStringLiteral("false");
    QTest::newRow("a word") << QStringLiteral("Ana") << QStringLiteral("Ornitorrinco") << yes << QStringLiteral("Ornitorrinco");
    QTest::newRow("two words") << QStringLiteral("ana") << QStringLiteral("Torre Eiffel") << yes << QStringLiteral("Torre Eiffel");
    // Spaces at both ends are cut off before the word is stored. The row with only spaces has
    // nothing left after that and is refused like the empty one.
    QTest::newRow("spaces around") << QStringLiteral("Ana") << QStringLiteral("  Koala ") << yes << QStringLiteral("Koala");
    // 27 letters are the most that is accepted, and the next row is one letter over.
    QTest::newRow("as long as the screen allows") << QStringLiteral("Ana") << QString(27, QLatin1Char('a')) << yes << QString(27, QLatin1Char('a'));
    QTest::newRow("longer") << QStringLiteral("Ana") << QString(28, QLatin1Char('a')) << no << QString();
    QTest::newRow("empty") << QStringLiteral("Ana") << QString() << no << QString();
    QTest::newRow("only spaces") << QStringLiteral("Ana") << QStringLiteral("   ") << no << QString();
    // One space between two words is fine, as in "Torre Eiffel" above. Two in a row are refused
    // and not reduced to one.
    QTest::newRow("two spaces between") << QStringLiteral("Ana") << QStringLiteral("Torre  Eiffel") << no << QString();
    QTest::newRow("a digit") << QStringLiteral("Ana") << QStringLiteral("R2D2") << no << QString();
    // Either half would be a valid word, so the line break alone is the reason for the refusal.
    QTest::newRow("a line break") << QStringLiteral("Ana") << QStringLiteral("Koala\nOso") << no << QString();
    QTest::newRow("unknown player") << QStringLiteral("Nadie") << QStringLiteral("Koala") << no << QString();
    // The cipher cannot carry these letters: the word is refused, never kept mangled.
    QTest::newRow("ñ") << QStringLiteral("Ana") << QStringLiteral("Piñata") << no << QString();
    QTest::newRow("accent") << QStringLiteral("Ana") << QStringLiteral("Camión") << no << QString();
    // This row and the next two put the accent on the first, the second and the last letter, so a
    // check that looked at only part of the word would be noticed.
    QTest::newRow("accent first") << QStringLiteral("Ana") << QStringLiteral("Ábaco") << no << QString();
    QTest::newRow("accent second") << QStringLiteral("Ana") << QStringLiteral("Aéreo") << no << QString();
    QTest::newRow("accent last") << QStringLiteral("Ana") << QStringLiteral("Sofá") << no << QString();
    QTest::newRow("diaeresis") << QStringLiteral("Ana") << QStringLiteral("Pingüino") << no << QString();
}

void TestServerAccounts::wordSuggestions()
{
    QFETCH(QString, name);
    QFETCH(QString, word);
    QFETCH(QString, success);
    QFETCH(QString, stored);
    ServerRig rig;
    QVERIFY(rig.isReady());
    rig.addPlayers({QStringLiteral("Ana")});
    const QString dump = rig.file().dump();
    // Gives the whole path of the script, where the other tests pass only a request name.
    const ServerAnswer answer = rig.client().post(QStringLiteral("/Quibbo/sendWordES.php"), {{QStringLiteral("theWord"), word}, {QStringLiteral("username"), name}});
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.text(QStringLiteral("sendWord"), QStringLiteral("success")), success);
    if (success == QLatin1String("false")) {
        QCOMPARE(rig.file().dump(), dump);
        return;
    }
    // Joins the columns so that one comparison covers the whole table: exactly one row, with the
    // player's key, the trimmed word and the time. The time can be given exactly because nothing
    // has advanced the test clock since the rig was made. For "Torre Eiffel" the row reads
    // "ana|Torre Eiffel|1700000000000".
    QCOMPARE(rig.file().column(QStringLiteral("SELECT user_key || '|' || word || '|' || created_at FROM suggestions")),
             QVariantList{QStringLiteral("ana|%1|%2").arg(stored).arg(ServerRig::startMs)});
}

// Runs the tests with a QCoreApplication, so no display is needed while the network code still has
// its event loop. The moc file is included below because the class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestServerAccounts)
#include "tst_server_accounts.moc"
