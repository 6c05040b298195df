/*
 * Checks ServerReply and ReplyList against hand-written JSON bodies, without a server or a screen.
 * A test with a _data partner takes its inputs and expected results from that table;
 * ServerReply::parse turns a body into a reply, and its fields or lists then go through the reader
 * under test. The first tests settle which status fields count and how a field becomes text, the
 * later ones how a list is cut into rows. The last test joins both: it puts one value through a
 * single-field reader and through a list, and compares the outcomes.
 */
#include "kit/ListBounds.h"
#include "kit/ReplyList.h"
#include "kit/ServerReply.h"

#include <QJsonDocument>

#include <QTest>

// Reading game-server answers: only texts pass the tests, and nothing malformed passes any.
class TestReply final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the slots by name: X_data runs first, then X once for each row. Renaming one
    // of the two alone leaves QFETCH without its columns.
    void statusTestsCompareTextsOnly_data();
    void statusTestsCompareTextsOnly();
    void fieldsReadAsText_data();
    void fieldsReadAsText();
    void listsOfMatchesHoldTwoArrays();
    void acceptedNeedsSuccessAndTheEcho_data();
    void acceptedNeedsSuccessAndTheEcho();
    void listsReadAsTexts_data();
    void listsReadAsTexts();
    void listsReadInPairsAndGroupsNeverPastTheEnd_data();
    void listsReadInPairsAndGroupsNeverPastTheEnd();
    void shownValuesStayWithinTheirBounds_data();
    void shownValuesStayWithinTheirBounds();
};

// Each body is asked two separate questions, so a row can pass one and fail the other: a JSON true
// under success gives false, while "ja" beside it still gives true. Malformed bodies must answer
// false to both.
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
    // The array is not empty, but its element is a plain string, so there is no object to look a
    // field up in.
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
    // A torn or empty body is parsed like the others; that it was unusable shows in the answers of
    // firstIs, not in a failure here.
    const ServerReply reply = ServerReply::parse(body);
    QCOMPARE(reply.firstIs(QStringLiteral("login"), QStringLiteral("success"), QStringLiteral("true")), success);
    QCOMPARE(reply.firstIs(QStringLiteral("login"), QStringLiteral("vorhanden"), QStringLiteral("ja")), found);
}

void TestReply::fieldsReadAsText_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << QByteArrayLiteral(R"("Pepe")") << QStringLiteral("Pepe");
    // Qt compares a null QString equal to an empty one, so this row and those for boolean, null
    // and array ask for an empty text, not for a null one.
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
    // The value is spliced in as raw JSON, so a row carries its own quotes: 4711 gives
    // {"getgame":[{"gameId":4711}]}, a number, while "Pepe" with quotes gives a text.
    const ServerReply reply = ServerReply::parse(QByteArrayLiteral(R"({"getgame":[{"gameId":)") + value + QByteArrayLiteral("}]}"));
    const QJsonObject element = reply.first(QStringLiteral("getgame"));
    QCOMPARE(ServerReply::text(element, QStringLiteral("gameId")), expected);
    QCOMPARE(ServerReply::text(element, QStringLiteral("missing")), QString());
}

void TestReply::listsOfMatchesHoldTwoArrays()
{
    // Each array carries its own status in element 0 and its content after it, so the sizes 2 and
    // 3 include the status element.
    const ServerReply reply = ServerReply::parse(QByteArrayLiteral(
        R"({"openGames":[{"success":"true","request":"openGames"},{"gameId":"7"}],"openRequests":[{"success":"true"},{"gegner":"ana"},{"gegner":"luis"}]})"));
    QVERIFY(reply.isValid());
    QCOMPARE(reply.array(QStringLiteral("openGames")).size(), 2);
    QCOMPARE(reply.array(QStringLiteral("openRequests")).size(), 3);
    QVERIFY(reply.firstIs(QStringLiteral("openRequests"), QStringLiteral("success"), QStringLiteral("true")));
    // The match sits in element 1, which first() and firstIs() don't look at; it has to be reached
    // through array().
    QCOMPARE(ServerReply::text(reply.array(QStringLiteral("openGames")).at(1).toObject(), QStringLiteral("gameId")), QStringLiteral("7"));
}

void TestReply::acceptedNeedsSuccessAndTheEcho_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << QByteArrayLiteral(R"({"getfriends":[{"success":"true","request":"getfriends"}]})") << true;
    // The echo differs from the expected name by one capital letter, and that is enough to refuse
    // the reply.
    QTest::newRow("another echo") << QByteArrayLiteral(R"({"getfriends":[{"success":"true","request":"getFriends"}]})") << false;
    QTest::newRow("no echo") << QByteArrayLiteral(R"({"getfriends":[{"success":"true"}]})") << false;
    QTest::newRow("boolean success") << QByteArrayLiteral(R"({"getfriends":[{"success":true,"request":"getfriends"}]})") << false;
    QTest::newRow("success false") << QByteArrayLiteral(R"({"getfriends":[{"success":"false","request":"getfriends"}]})") << false;
    // The status must be in element 0. A complete one in element 1 doesn't make up for the empty
    // object before it.
    QTest::newRow("only a later element") << QByteArrayLiteral(R"({"getfriends":[{},{"success":"true","request":"getfriends"}]})") << false;
    QTest::newRow("not json") << QByteArrayLiteral("getfriends") << false;
}

void TestReply::acceptedNeedsSuccessAndTheEcho()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, accepted);
    QCOMPARE(ServerReply::parse(body).accepted(QStringLiteral("getfriends")), accepted);
}

void TestReply::listsReadAsTexts_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("texts") << QByteArrayLiteral(R"(["Pepe","1nz4f61snfbf"])") << QStringList{QStringLiteral("Pepe"), QStringLiteral("1nz4f61snfbf")};
    QTest::newRow("numbers as their decimal text") << QByteArrayLiteral(R"([12,"7",-3,2.5])")
                                                   << QStringList{QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("-3"), QStringLiteral("2.5")};
    // Five unusable entries give five empty texts, not a shorter list. Dropping them would shift
    // the entries behind them, and lists read by position would pair the wrong ones.
    QTest::newRow("anything else empty") << QByteArrayLiteral(R"([true,null,[1],{"a":1},""])") << QStringList(5, QString());
    QTest::newRow("empty list") << QByteArrayLiteral("[]") << QStringList();
    QTest::newRow("a text, not a list") << QByteArrayLiteral(R"("Pepe")") << QStringList();
    QTest::newRow("an object, not a list") << QByteArrayLiteral(R"({"0":"Pepe"})") << QStringList();
    // An empty byte array stands for a field that isn't there at all; the test builds a different
    // body for it. The "empty list" row has the field, with [] in it.
    QTest::newRow("missing") << QByteArray() << QStringList();
    // A list one entry past the readers' bound reads up to the bound.
    QByteArray longList = "[";
    // The <= makes maxEntries + 1 entries, one too many on purpose. Each is a quoted digit, with a
    // comma before all but the first: k = 0 adds "0" and k = 12 adds ,"2".
    for (qsizetype k = 0; k <= ReplyList::maxEntries; ++k)
        longList += (k ? ",\"" : "\"") + QByteArray::number(k % 10) + '"';
    longList += ']';
    QStringList bounded;
    // The < stops one entry earlier than the loop above, so the expected list lacks just the last
    // entry.
    for (qsizetype k = 0; k < ReplyList::maxEntries; ++k)
        bounded.append(QString::number(k % 10));
    QTest::newRow("one past the bound") << longList << bounded;
}

void TestReply::listsReadAsTexts()
{
    QFETCH(QByteArray, list);
    QFETCH(QStringList, texts);
    // Without a list the body is {"a":[{}]}, so value("friends") is undefined rather than an empty
    // array, and texts() must take that too.
    const ServerReply reply = ServerReply::parse(list.isEmpty() ? QByteArrayLiteral(R"({"a":[{}]})") : QByteArrayLiteral(R"({"a":[{"friends":)") + list + "}]}");
    QCOMPARE(ReplyList::texts(reply.first(QStringLiteral("a")).value(QStringLiteral("friends"))), texts);
}

void TestReply::listsReadInPairsAndGroupsNeverPastTheEnd_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QStringList>("groups");
    // Splits at spaces, so l("a b c") is a list of three texts.
    const auto l = [](const char *joined) { return QString::fromLatin1(joined).split(QLatin1Char(' '), Qt::SkipEmptyParts); };
    QTest::newRow("empty") << QStringList() << QStringList() << QStringList();
    // Missing places are filled with empty texts: the lone "a" becomes the pair "a|" and the group
    // "a|||", whose three bars show that all four places exist.
    QTest::newRow("one entry") << l("a") << QStringList{QStringLiteral("a|")} << QStringList{QStringLiteral("a|||")};
    QTest::newRow("two pairs") << l("a b c d") << QStringList{QStringLiteral("a|b"), QStringLiteral("c|d")} << QStringList{QStringLiteral("a|b|c|d")};
    QTest::newRow("odd") << l("a b c") << QStringList{QStringLiteral("a|b"), QStringLiteral("c|")} << QStringList{QStringLiteral("a|b|c|")};
    // Six entries make three full pairs, but one full group and a second with two empty places:
    // "e|f||".
    QTest::newRow("four and two") << l("a b c d e f") << QStringList{QStringLiteral("a|b"), QStringLiteral("c|d"), QStringLiteral("e|f")}
                                  << QStringList{QStringLiteral("a|b|c|d"), QStringLiteral("e|f||")};
}

void TestReply::listsReadInPairsAndGroupsNeverPastTheEnd()
{
    QFETCH(QStringList, list);
    QFETCH(QStringList, pairs);
    QFETCH(QStringList, groups);
    QStringList readPairs;
    using ReplyList::Entry;
    for (const ReplyList::Pair &pair : ReplyList::pairs(list, Entry::Text, Entry::Text))
        readPairs.append(pair.first + QLatin1Char('|') + pair.second);
    QCOMPARE(readPairs, pairs);
    QStringList readGroups;
    for (const ReplyList::Group &group : ReplyList::groupsOfFour(list, {Entry::Text, Entry::Text, Entry::Text, Entry::Text}))
        readGroups.append(QStringList(group.cbegin(), group.cend()).join(QLatin1Char('|')));
    QCOMPARE(readGroups, groups);
    // Side by side with a list of one: every entry of the first, the second's missing as "".
    const QList<ReplyList::Pair> beside = ReplyList::sideBySide(list, {QStringLiteral("x")}, Entry::Text, Entry::Text);
    // The first list sets the number of rows. With an empty first list the "x" makes no row; with
    // three entries the rows end in "x", "" and "".
    QCOMPARE(beside.size(), list.size());
    for (qsizetype i = 0; i < beside.size(); ++i)
        QCOMPARE(beside.at(i).second, i == 0 ? QStringLiteral("x") : QString());
}

void TestReply::shownValuesStayWithinTheirBounds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    // What a screen is handed: the value, or "-" for none (no row, no case, no badge).
    QTest::addColumn<QString>("read");
    const QString longestName(ListBounds::nameCharacters, QLatin1Char('n'));
    QTest::newRow("name at the bound") << QStringLiteral("name") << longestName << longestName;
    QTest::newRow("name one past") << QStringLiteral("name") << longestName + QLatin1Char('n') << QStringLiteral("-");
    // The emoji takes two QChars, so nameCharacters / 2 + 1 of them exceed the bound in QChars
    // while staying below it as visible characters for any but tiny bounds. The row fixes that
    // QChars are counted.
    QTest::newRow("name, wide characters one past") << QStringLiteral("name") << QStringLiteral("😀").repeated(ListBounds::nameCharacters / 2 + 1) << QStringLiteral("-");
    // An empty name is still a value and comes back as "", unlike an empty count further down,
    // which reads as none.
    QTest::newRow("no name") << QStringLiteral("name") << QString() << QString();
    // The minus sign counts towards the length: one sign and countCharacters - 1 nines are exactly
    // countCharacters long.
    const QString longestCount = QStringLiteral("-") + QString(ListBounds::countCharacters - 1, QLatin1Char('9'));
    QTest::newRow("count at the bound") << QStringLiteral("count") << longestCount << longestCount;
    QTest::newRow("count one past") << QStringLiteral("count") << longestCount + QLatin1Char('9') << QStringLiteral("-");
    // The text comes back unchanged, with its leading space, plus sign and trailing word; a count
    // is passed on as written, not turned into a number and back.
    QTest::newRow("count as the server writes it") << QStringLiteral("count") << QStringLiteral(" +7 puntos") << QStringLiteral(" +7 puntos");
    QTest::newRow("count not a number") << QStringLiteral("count") << QStringLiteral("ñ😀") << QStringLiteral("-");
    QTest::newRow("no count") << QStringLiteral("count") << QString() << QStringLiteral("-");
    // This character is one QChar but two bytes in UTF-8, so a bound counted in bytes would fail
    // the row at the bound.
    const QString longestText(ListBounds::textCharacters, QChar(0xF1));
    QTest::newRow("text at the bound") << QStringLiteral("text") << longestText << longestText;
    // Unlike a name or a count, a text past its bound reads as "", so "-" is not expected here.
    QTest::newRow("text one past") << QStringLiteral("text") << longestText + QLatin1Char('x') << QString();
}

void TestReply::shownValuesStayWithinTheirBounds()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(QString, read);
    const QJsonObject element{{QStringLiteral("v"), value}};
    // An empty optional means none and a held "" means an empty value; value_or turns just the
    // first into "-".
    std::optional<QString> bounded;
    if (kind == u"name")
        bounded = ServerReply::name(element, QStringLiteral("v"));
    else if (kind == u"count")
        bounded = ServerReply::count(element, QStringLiteral("v"));
    else
        bounded = ServerReply::shownText(element, QStringLiteral("v"));
    QCOMPARE(bounded.value_or(QStringLiteral("-")), read);

    // In a list the same value makes its row, or leaves it out; the row beside it stays.
    using ReplyList::Entry;
    const Entry entry = kind == u"name" ? Entry::Name : kind == u"count" ? Entry::Count : Entry::Text;
    // The second pair must be valid for the kind, or its row would say nothing about the value
    // beside it.
    const QString other = kind == u"count" ? QStringLiteral("7") : QStringLiteral("Ana");
    const QList<ReplyList::Pair> rows = ReplyList::pairs({value, value, other, other}, entry, entry);
    // Only a refused name removes its row. A refused count or text leaves the row standing with ""
    // in its place, so "ñ😀" as a count still gives two rows, and the first one is blank.
    QCOMPARE(rows.size(), bounded || kind != u"name" ? 2 : 1);
    QCOMPARE(rows.constLast().first, other);
    if (rows.size() == 2)
        QCOMPARE(rows.constFirst().second, bounded.value_or(QString()));
}

// The readers need no event loop and no application object, so the main function creates none.
QTEST_APPLESS_MAIN(TestReply)
#include "tst_reply.moc"
