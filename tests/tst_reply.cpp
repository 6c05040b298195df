#include "kit/ServerReply.h"

#include <QTest>

// Reading game-server answers: only texts pass the tests, and nothing malformed passes any.
class TestReply final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statusTestsCompareTextsOnly_data();
    void statusTestsCompareTextsOnly();
    void fieldsReadAsText_data();
    void fieldsReadAsText();
    void listsOfMatchesHoldTwoArrays();
};

void TestReply::statusTestsCompareTextsOnly_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("found");

    QTest::newRow("accepted") << QByteArrayLiteral(R"({"login":[{"success":"true","request":"login","vorhanden":"ja"}]})") << true << true;
    QTest::newRow("name unknown") << QByteArrayLiteral(R"({"login":[{"success":"true","request":"login","vorhanden":"nein"}]})") << true << false;
    QTest::newRow("boolean success") << QByteArrayLiteral(R"({"login":[{"success":true,"request":"login","vorhanden":"ja"}]})") << false << true;
    QTest::newRow("numeric status") << QByteArrayLiteral(R"({"login":[{"success":"true","vorhanden":1}]})") << true << false;
    QTest::newRow("other array") << QByteArrayLiteral(R"({"setUser":[{"success":"true","vorhanden":"ja"}]})") << false << false;
    QTest::newRow("empty array") << QByteArrayLiteral(R"({"login":[]})") << false << false;
    QTest::newRow("element not an object") << QByteArrayLiteral(R"({"login":["true"]})") << false << false;
    QTest::newRow("array is an object") << QByteArrayLiteral(R"({"login":{"success":"true","vorhanden":"ja"}})") << false << false;
    QTest::newRow("top level array") << QByteArrayLiteral(R"([{"success":"true","vorhanden":"ja"}])") << false << false;
    QTest::newRow("html error page") << QByteArrayLiteral("<html><body><h1>500 Internal Server Error</h1></body></html>") << false << false;
    QTest::newRow("torn json") << QByteArrayLiteral(R"({"login":[{"success":"true","vorh)") << false << false;
    QTest::newRow("empty body") << QByteArray() << false << false;
    QTest::newRow("case matters") << QByteArrayLiteral(R"({"login":[{"success":"True","vorhanden":"Ja"}]})") << false << false;
}

void TestReply::statusTestsCompareTextsOnly()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(bool, found);
    const ServerReply reply = ServerReply::parse(body);
    QCOMPARE(reply.firstIs(QStringLiteral("login"), QStringLiteral("success"), QStringLiteral("true")), success);
    QCOMPARE(reply.firstIs(QStringLiteral("login"), QStringLiteral("vorhanden"), QStringLiteral("ja")), found);
}

void TestReply::fieldsReadAsText_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << QByteArrayLiteral(R"("Pepe")") << QStringLiteral("Pepe");
    QTest::newRow("empty text") << QByteArrayLiteral(R"("")") << QString();
    QTest::newRow("whole number") << QByteArrayLiteral("4711") << QStringLiteral("4711");
    QTest::newRow("negative number") << QByteArrayLiteral("-24") << QStringLiteral("-24");
    QTest::newRow("fraction") << QByteArrayLiteral("2.5") << QStringLiteral("2.5");
    QTest::newRow("boolean") << QByteArrayLiteral("true") << QString();
    QTest::newRow("null") << QByteArrayLiteral("null") << QString();
    QTest::newRow("array") << QByteArrayLiteral("[1]") << QString();
}

void TestReply::fieldsReadAsText()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    const ServerReply reply = ServerReply::parse(QByteArrayLiteral(R"({"getgame":[{"gameId":)") + value + QByteArrayLiteral("}]}"));
    const QJsonObject element = reply.first(QStringLiteral("getgame"));
    QCOMPARE(ServerReply::text(element, QStringLiteral("gameId")), expected);
    QCOMPARE(ServerReply::text(element, QStringLiteral("missing")), QString());
}

void TestReply::listsOfMatchesHoldTwoArrays()
{
    const ServerReply reply = ServerReply::parse(QByteArrayLiteral(
        R"({"openGames":[{"success":"true","request":"openGames"},{"gameId":"7"}],"openRequests":[{"success":"true"},{"gegner":"ana"},{"gegner":"luis"}]})"));
    QVERIFY(reply.isValid());
    QCOMPARE(reply.array(QStringLiteral("openGames")).size(), 2);
    QCOMPARE(reply.array(QStringLiteral("openRequests")).size(), 3);
    QVERIFY(reply.firstIs(QStringLiteral("openRequests"), QStringLiteral("success"), QStringLiteral("true")));
    QCOMPARE(ServerReply::text(reply.array(QStringLiteral("openGames")).at(1).toObject(), QStringLiteral("gameId")), QStringLiteral("7"));
}

QTEST_APPLESS_MAIN(TestReply)
#include "tst_reply.moc"
