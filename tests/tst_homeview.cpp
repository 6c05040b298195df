#include "support/AppRig.h"

#include "game/menu.h"
#include "kit/Clip.h"
#include "kit/Stage.h"
#include "login/Register.h"
#include "platform/LocalStore.h"
#include "platform/Platform.h"
#include "platform/PropertyStore.h"
#include "kit/FittedText.h"
#include "views/BackgroundTile.h"
#include "views/TiledBackground.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

using OptionalText = std::optional<QString>;
Q_DECLARE_METATYPE(OptionalText)

// The one view: the tiled background under the screens, the first screen, the default preferences.
class TestHomeView final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tilesCoverTheScreenRowByRow_data();
    void tilesCoverTheScreenRowByRow();
    void aLargePartOfAFrameIsCopiedInBandsAsInOneGo_data();
    void aLargePartOfAFrameIsCopiedInBandsAsInOneGo();
    void theBackgroundLiesUnderTheScreens();
    void theFirstFrameIsTheBackgroundAndTheFirstScreenFollows();
    void theBakedTileIsTheClipDrawnNow();
    void firstScreenFollowsTheRegisteredStore_data();
    void firstScreenFollowsTheRegisteredStore();
    void defaultPreferencesFillOnlyWhatIsMissing_data();
    void defaultPreferencesFillOnlyWhatIsMissing();
    void theStoresLiveInTheDataFolder();
};

namespace {
// The home view as the platform makes it, on the real clock: what is looked at here is the
// view's build.
std::unique_ptr<AppRig> makeView(const TestPlatform::Adjust &adjust = {}, const QString &dataDir = QString())
{
    return AppRig::unshown(false, adjust, dataDir);
}

void writeStore(const QString &folder, const QString &name, const QString &field, const OptionalText &value)
{
    if (!value)
        return;
    LocalStore store(folder, name);
    store.setField(field, *value);
    QVERIFY(store.flush());
}
}

void TestHomeView::tilesCoverTheScreenRowByRow_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    // The bg clip is 101 x 101: a tile is 100 W/350 square, so W/tw is 3.5 on every screen and
    // rounds up to 4 columns, plus one.
    QTest::newRow("540x960") << QSize(540, 960) << 7 << 5;
    // W is rounded down to 540; H/th = 6.23.
    QTest::newRow("541x961 odd") << QSize(541, 961) << 7 << 5;
    QTest::newRow("1080x1920") << QSize(1080, 1920) << 7 << 5;
    // H/th = 5.25.
    QTest::newRow("320x480") << QSize(320, 480) << 6 << 5;
    // H/th = 3.5 exactly: half up to 4 rows, plus one.
    QTest::newRow("540x540 square") << QSize(540, 540) << 5 << 5;
    // H/th = 7.0 exactly.
    QTest::newRow("350x700") << QSize(350, 700) << 8 << 5;
}

void TestHomeView::tilesCoverTheScreenRowByRow()
{
    QFETCH(QSize, window);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QCOMPARE(Clip::ownSize(QStringLiteral("bg")), QSizeF(101, 101));
    const auto rig = makeView([window](Settings &settings) { settings.windowSize = window; });
    QuibboHomeView &view = *rig->view;

    const int W = window.width() - window.width() % 2;
    const qreal tile = 100 * W / 350.0;
    // One opaque background over the whole, unrounded screen, its tiles scaled once.
    const QList<QGraphicsItem *> pictures = view.bgComp()->childItems();
    QCOMPARE(pictures.size(), 1);
    const auto *item = dynamic_cast<TiledBackground *>(pictures.constFirst());
    QVERIFY(item);
    QCOMPARE(item->sceneBoundingRect(), QRectF(QPointF(0, 0), QSizeF(window)));
    for (const TiledBackground::Tile &laid : item->tiles())
        QVERIFY(!laid.image.hasAlphaChannel());
    const QImage picture = item->picture();
    // Row by row, the tiles of the grid at (c tw, r th) to the whole pixel: every tile of the
    // first one's size shows exactly its pixels, so a tile out of place or scaled apart shows.
    const auto edge = [tile](int index) { return qRound(index * tile); };
    const QRect first(0, 0, edge(1), edge(1));
    const QImage firstTile = picture.copy(first);
    int compared = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRect placed(QPoint(edge(column), edge(row)), QPoint(edge(column + 1) - 1, edge(row + 1) - 1));
            if (placed.size() != first.size() || !picture.rect().contains(placed))
                continue;
            ++compared;
            QVERIFY2(picture.copy(placed) == firstTile, qPrintable(QStringLiteral("tile %1,%2 differs").arg(row).arg(column)));
        }
    }
    QVERIFY(compared >= 2);
    // The grid runs on past the right and bottom edges.
    QVERIFY(edge(columns) > window.width());
    QVERIFY(edge(rows) > window.height());

    QVERIFY(rig->driver->show());
    // The background alone: the first screen's controls are still flying in.
    view.uiComp()->hide();
    Screenshot::save(&view, QStringLiteral("homeview/background ") + QString::fromLatin1(QTest::currentDataTag()));
    // The view's own white shows through nowhere: the clip has no pure white pixel of its own.
    const QImage shot = view.grab().toImage();
    view.uiComp()->show();
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixelColor(x, y) == QColor(Qt::white))
                QFAIL(qPrintable(QStringLiteral("the background shows a gap at %1,%2").arg(x).arg(y)));
        }
    }
}

void TestHomeView::aLargePartOfAFrameIsCopiedInBandsAsInOneGo_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRectF>("exposed");
    QTest::addColumn<QPoint>("moved");
    const QSize phone(1080, 1920);
    QTest::newRow("the first frame") << phone << QRectF(QPointF(0, 0), QSizeF(phone)) << QPoint();
    // 961 rows in 7 bands that cannot all be alike.
    QTest::newRow("odd window") << QSize(541, 961) << QRectF(0, 0, 541, 961) << QPoint();
    QTest::newRow("a part, between pixels") << phone << QRectF(37.5, 101.25, 600.5, 777.7) << QPoint();
    // The frame's painter moved: part of the background falls outside the frame.
    QTest::newRow("moved painter") << phone << QRectF(QPointF(0, 0), QSizeF(phone)) << QPoint(-20, 33);
    QTest::newRow("too few rows for bands") << phone << QRectF(0, 500, 1080, 200) << QPoint();
}

void TestHomeView::aLargePartOfAFrameIsCopiedInBandsAsInOneGo()
{
    QFETCH(QSize, window);
    QFETCH(QRectF, exposed);
    QFETCH(QPoint, moved);
    const auto rig = makeView([window](Settings &settings) { settings.windowSize = window; });
    const QList<QGraphicsItem *> pictures = rig->view->bgComp()->childItems();
    QCOMPARE(pictures.size(), 1);
    auto *item = dynamic_cast<TiledBackground *>(pictures.constFirst());
    QVERIFY(item);
    const QImage whole = item->picture().convertToFormat(QImage::Format_ARGB32_Premultiplied);

    // A frame in a colour the background has nowhere, as the window's memory holds it.
    QImage frame(window, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::magenta);
    QPainter painter(&frame);
    painter.translate(moved);
    QStyleOptionGraphicsItem option;
    option.exposedRect = exposed;
    item->paint(&painter, &option, nullptr);
    painter.end();

    // Every pixel of the exposed part shows the background, from the right place.
    const QRect shown = exposed.toAlignedRect().translated(moved) & frame.rect();
    QVERIFY(!shown.isEmpty());
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        const auto *got = reinterpret_cast<const QRgb *>(frame.constScanLine(y)) + shown.left();
        const auto *wanted = reinterpret_cast<const QRgb *>(whole.constScanLine(y - moved.y())) + shown.left() - moved.x();
        if (!std::equal(got, got + shown.width(), wanted))
            QFAIL(qPrintable(QStringLiteral("row %1 differs").arg(y)));
    }
}

void TestHomeView::theBackgroundLiesUnderTheScreens()
{
    const auto rig = makeView();
    QuibboHomeView &view = *rig->view;
    Stage *stage = view.stage();
    QCOMPARE(stage->screenLayer(), view.uiComp());
    Screen *first = stage->currentScreen();
    QVERIFY(first);
    QCOMPARE(first->parentItem(), view.uiComp());
    QVERIFY(first->isBuilt());
    QVERIFY(!view.bgComp()->childItems().isEmpty());
    // The background layer comes first, so every screen is drawn over it.
    const QList<QGraphicsItem *> stacked = stage->items(Qt::AscendingOrder);
    QVERIFY(stacked.indexOf(view.bgComp()) < stacked.indexOf(view.uiComp()));
    QVERIFY(stacked.indexOf(view.bgComp()->childItems().constLast()) < stacked.indexOf(first));
    QCOMPARE(view.size(), rig->test->settings().windowSize);
}

void TestHomeView::theFirstFrameIsTheBackgroundAndTheFirstScreenFollows()
{
    AppRig rig;
    QVERIFY(rig.prepare(AppRig::Options{}));
    rig.makeView();
    // Nothing but the background before the window stands.
    QVERIFY(!rig.current());
    QVERIFY(!rig.view->isStanding());
    rig.view->show();
    rig.view->viewport()->repaint();
    // The first frame is painted: the first screen waits for the next turn of the event loop,
    // and the view shows the background alone.
    QVERIFY(!rig.current());
    const auto *background = dynamic_cast<TiledBackground *>(rig.view->bgComp()->childItems().value(0));
    QVERIFY(background);
    QCOMPARE(rig.view->grab().toImage().convertToFormat(QImage::Format_RGB32), background->picture());
    // Then it stands: the registered player's menu, the preferences written, on the same view.
    QTRY_VERIFY(rig.view->isStanding());
    QVERIFY(qobject_cast<menu *>(rig.current()));
    QCOMPARE(rig.properties().text(QStringLiteral("soundCheck")), std::optional<QString>(QStringLiteral("true")));
    // The AppFont at every size texts fit to loads in idle turns after that.
    QTRY_VERIFY(FittedText::sizesPrepared());
    // Standing up again changes nothing.
    Screen *first = rig.current();
    rig.view->standUp();
    QCOMPARE(rig.current(), first);
}

void TestHomeView::theBakedTileIsTheClipDrawnNow()
{
    // The build drew the tile with the code the app would run: a stale or missing drawing
    // shows here.
    const QImage baked = BackgroundTile::baked();
    QVERIFY(!baked.isNull());
    QCOMPARE(baked.size(), QSize(100, 100));
    QCOMPARE(baked, BackgroundTile::draw(QStringLiteral(":/clips/bg.svg")));
}

void TestHomeView::firstScreenFollowsTheRegisteredStore_data()
{
    QTest::addColumn<OptionalText>("registered");
    QTest::addColumn<QString>("screenClass");
    QTest::newRow("new installation") << OptionalText() << QStringLiteral("Register");
    QTest::newRow("registered empty") << OptionalText(QString()) << QStringLiteral("Register");
    QTest::newRow("registered ja") << OptionalText(QStringLiteral("ja")) << QStringLiteral("menu");
}

void TestHomeView::firstScreenFollowsTheRegisteredStore()
{
    QFETCH(OptionalText, registered);
    QFETCH(QString, screenClass);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeStore(folder.path(), QStringLiteral("registered"), QStringLiteral("registered"), registered);
    writeStore(folder.path(), QStringLiteral("registered"), QStringLiteral("username"), QStringLiteral("pepe"));
    const auto rig = makeView({}, folder.path());

    Screen *first = rig->current();
    QVERIFY(first);
    QCOMPARE(QString::fromLatin1(first->metaObject()->className()), screenClass);
    QCOMPARE(qobject_cast<menu *>(first) != nullptr, screenClass == QLatin1String("menu"));
    QCOMPARE(qobject_cast<Register *>(first) != nullptr, screenClass == QLatin1String("Register"));
    QVERIFY(first->isBuilt());
}

void TestHomeView::defaultPreferencesFillOnlyWhatIsMissing_data()
{
    QTest::addColumn<OptionalText>("sound");
    QTest::addColumn<OptionalText>("push");
    QTest::addColumn<QString>("soundAfter");
    QTest::addColumn<QString>("pushAfter");
    const OptionalText absent;
    const OptionalText empty{QString()};
    const OptionalText no(QStringLiteral("false"));
    const OptionalText yes(QStringLiteral("true"));
    const QString t = QStringLiteral("true");
    const QString f = QStringLiteral("false");
    QTest::newRow("new installation") << absent << absent << t << t;
    QTest::newRow("both empty") << empty << empty << t << t;
    QTest::newRow("sound off") << no << absent << f << t;
    QTest::newRow("push off") << absent << no << t << f;
    QTest::newRow("both off") << no << no << f << f;
    QTest::newRow("both on") << yes << yes << t << t;
    QTest::newRow("sound empty, push off") << empty << no << t << f;
}

void TestHomeView::defaultPreferencesFillOnlyWhatIsMissing()
{
    QFETCH(OptionalText, sound);
    QFETCH(OptionalText, push);
    QFETCH(QString, soundAfter);
    QFETCH(QString, pushAfter);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    {
        PropertyStore earlier(folder.path());
        if (sound)
            earlier.setText(QStringLiteral("soundCheck"), *sound);
        if (push)
            earlier.setText(QStringLiteral("pushCheck"), *push);
        QVERIFY(earlier.save());
    }
    const auto onDevice = [&folder](const QString &key) { return PropertyStore(folder.path()).text(key); };

    // Two starts on the same device: the first writes what was missing, the second keeps it.
    for (int start = 1; start <= 2; ++start) {
        const auto rig = makeView({}, folder.path());
        QCOMPARE(rig->properties().text(QStringLiteral("soundCheck")), OptionalText(soundAfter));
        QCOMPARE(rig->properties().text(QStringLiteral("pushCheck")), OptionalText(pushAfter));
        QCOMPARE(onDevice(QStringLiteral("soundCheck")), OptionalText(soundAfter));
        QCOMPARE(onDevice(QStringLiteral("pushCheck")), OptionalText(pushAfter));
    }
}

void TestHomeView::theStoresLiveInTheDataFolder()
{
    AppRig rig;
    AppRig::Options options;
    options.registered = false;
    options.clock = false;
    QVERIFY(rig.prepare(options));
    const QString folder = rig.test->dataDir();
    QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
    rig.makeView();
    rig.view->standUp();
    Stores &stores = rig.platform().stores();
    stores.registered.setField(QStringLiteral("username"), QStringLiteral("pepe"));
    QVERIFY(stores.registered.flush());
    stores.regId.setField(QStringLiteral("regID"), QStringLiteral("APA91b"));
    QVERIFY(stores.regId.flush());

    QStringList files = QDir(folder).entryList(QDir::Files);
    files.sort();
    QCOMPARE(files, QStringList({QStringLiteral("properties.json"), QStringLiteral("regID.json"), QStringLiteral("registered.json")}));
    QCOMPARE(QFileInfo(stores.properties.filePath()).absolutePath(), QFileInfo(folder).absoluteFilePath());
}

QTEST_MAIN(TestHomeView)
#include "tst_homeview.moc"
