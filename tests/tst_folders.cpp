#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The source folders stand in layers, and an include only ever points down:
//
//   main.cpp, tools/ (what the build runs: the background tile's drawing)
//     app/          the application, and the one file that makes every screen (Screens.cpp)
//     views/        the home view
//     login/ game/ Funktionen/ beendete/ statistic/ settings/     the screens
//     game/core/    records, rules, the category table
//     platform/desktop/
//     platform/     the device's services
//     kit/          the ScreenKit, requests and replies, settings
//     sicher/       the cipher
//
// Screen folders stand side by side: one may use a piece of another (the board, the add-friend
// overlay), but never both ways, and they reach each other's screens only through the factory
// (kit/Screens.h).
class TestFolders final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void includesPointDown_data();
    void includesPointDown();
    void theSourceTreeKeepsTheLayers();
};

namespace {
struct Include
{
    QString from;
    QString to;
};

int layer(const QString &folder)
{
    static const QHash<QString, int> layers = {
        {QStringLiteral("."), 0}, {QStringLiteral("tools"), 0}, {QStringLiteral("app"), 1}, {QStringLiteral("views"), 2},
        {QStringLiteral("login"), 3}, {QStringLiteral("game"), 3}, {QStringLiteral("Funktionen"), 3},
        {QStringLiteral("beendete"), 3}, {QStringLiteral("statistic"), 3}, {QStringLiteral("settings"), 3},
        {QStringLiteral("game/core"), 4}, {QStringLiteral("platform/desktop"), 5}, {QStringLiteral("platform"), 6},
        {QStringLiteral("kit"), 7}, {QStringLiteral("sicher"), 8},
    };
    return layers.value(folder, -1);
}

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : path.left(slash);
}

// Every include between two folders that breaks the layers, as "from -> to".
QStringList violations(const QList<Include> &includes)
{
    QStringList found;
    QSet<QPair<QString, QString>> screenEdges;
    for (const Include &include : includes) {
        const QString from = folderOf(include.from);
        const QString to = folderOf(include.to);
        if (from == to)
            continue;
        const int fromLayer = layer(from);
        const int toLayer = layer(to);
        if (fromLayer < 0 || toLayer < 0) {
            found.append(include.from + QStringLiteral(" -> ") + include.to + QStringLiteral(" (a folder of no layer)"));
        } else if (toLayer < fromLayer) {
            found.append(include.from + QStringLiteral(" -> ") + include.to + QStringLiteral(" (points up)"));
        } else if (toLayer == fromLayer) {
            screenEdges.insert({from, to});
        }
    }
    for (const auto &[from, to] : std::as_const(screenEdges)) {
        if (from < to && screenEdges.contains({to, from}))
            found.append(from + QStringLiteral(" <-> ") + to + QStringLiteral(" (screen folders that include each other)"));
    }
    found.sort();
    return found;
}

QList<Include> sourceIncludes(const QString &root)
{
    static const QRegularExpression includeLine(QStringLiteral("^#include \"([^\"]+)\""), QRegularExpression::MultilineOption);
    QList<Include> includes;
    QDirIterator files(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString relative = path.mid(root.size() + 1);
        QRegularExpressionMatchIterator lines = includeLine.globalMatch(QString::fromUtf8(file.readAll()));
        while (lines.hasNext()) {
            const QString target = lines.next().captured(1);
            // The generated settings header is nobody's folder.
            if (target.contains(QLatin1Char('/')))
                includes.append({relative, target});
        }
    }
    return includes;
}
}

void TestFolders::includesPointDown_data()
{
    QTest::addColumn<QStringList>("includes");
    QTest::addColumn<int>("broken");
    QTest::newRow("a screen uses the kit and the core") << QStringList{QStringLiteral("game/menu.cpp:kit/Screen.h"), QStringLiteral("game/menu.cpp:game/core/OpenGameRecord.h")} << 0;
    QTest::newRow("the factory makes the screens") << QStringList{QStringLiteral("app/Screens.cpp:game/menu.h"), QStringLiteral("app/Screens.cpp:login/Register.h")} << 0;
    QTest::newRow("the kit reaching a screen") << QStringList{QStringLiteral("kit/Screen.cpp:game/menu.h")} << 1;
    QTest::newRow("the kit reaching the platform") << QStringList{QStringLiteral("kit/Screen.cpp:platform/Platform.h")} << 1;
    QTest::newRow("one screen folder using another") << QStringList{QStringLiteral("beendete/GameFinishedOverview.h:game/BoardScreen.h")} << 0;
    QTest::newRow("two screen folders both ways") << QStringList{QStringLiteral("game/menu.cpp:settings/SettingsClass.h"), QStringLiteral("settings/SettingsClass.cpp:game/menu.h")} << 1;
    QTest::newRow("a folder of no layer") << QStringList{QStringLiteral("extra/Thing.cpp:kit/Screen.h")} << 1;
}

void TestFolders::includesPointDown()
{
    QFETCH(QStringList, includes);
    QFETCH(int, broken);
    QList<Include> edges;
    for (const QString &line : includes)
        edges.append({line.section(QLatin1Char(':'), 0, 0), line.section(QLatin1Char(':'), 1)});
    QCOMPARE(violations(edges).size(), broken);
}

void TestFolders::theSourceTreeKeepsTheLayers()
{
    const QList<Include> includes = sourceIncludes(QStringLiteral(QUIBBO_SOURCE_DIR));
    QVERIFY(includes.size() > 100);
    const QStringList broken = violations(includes);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
