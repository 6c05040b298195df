// The list-screen family of the kit, through a small list of names served by the fake server.
#include "support/AppRig.h"

#include "game/menu.h"
#include "kit/Layer.h"
#include "kit/ListScreen.h"
#include "kit/ListScroller.h"
#include "kit/Screens.h"
#include "kit/ReplyList.h"
#include "kit/Row.h"
#include "kit/ServerReply.h"
#include "kit/ServerRequest.h"

#include <QGraphicsRectItem>
#include <QtTest>

namespace {

// Ties a name to the picture shown for it. The inherited constructors take the value, the picture
// and the parent item.
class NameRow final : public Row<QString>
{
    Q_OBJECT

public:
    using Row::Row;
};

// A list of friends' names; a tap on a row posts its unread deletion and shows a Notice.
class NamesScreen final : public ListScreen
{
    Q_OBJECT

public:
    // Rows in turns, as the long lists of the app add them; otherwise all with the reply.
    explicit NamesScreen(bool inTurns = false)
        : _inTurns(inTurns)
    {
    }

    // In the order of the reply. A row stays in here after its picture is removed, so the tests
    // can go on using the reply's indices.
    QList<NameRow *> rows;
    // Names whose deletion was answered, in order of arrival; a transport failure adds nothing.
    QStringList answered;

protected:
    void buildList() override
    {
        requestList(QStringLiteral("getFriends.php"), {{QStringLiteral("username"), ownUserName()}, {QStringLiteral("extra"), QStringLiteral("x")}},
            [this](const ServerReply &reply) { onList(reply); });
    }
    void backToMenu3() override { screenSwitch(Screens::menu(), true); }

private:
    void onList(const ServerReply &reply)
    {
        // A reply that is not accepted leaves the screen without rows.
        if (!reply.accepted(QStringLiteral("getfriends")))
            return;
        // The flat list is read two texts at a time, a name and a text that is not used here. A
        // last name without its partner still gives a pair.
        const QList<ReplyList::Pair> pairs = ReplyList::pairs(ReplyList::texts(reply.first(QStringLiteral("getfriends")).value(QStringLiteral("friends"))),
            ReplyList::Entry::Name, ReplyList::Entry::Text);
        if (_inTurns) {
            // Captures the pairs by value, because later turns run after this method and its reply
            // are gone.
            addRows(int(pairs.size()), [this, pairs](int k) { addRow(k, pairs.at(k).first); });
            return;
        }
        for (qsizetype k = 0; k < pairs.size(); ++k)
            addRow(int(k), pairs.at(k).first);
    }
    // The index alone decides the slot, so rows must be numbered from 0 without gaps for the list
    // to stand closed.
    void addRow(int k, const QString &name)
    {
        Clip face = clip(QStringLiteral("normalFriend"));
        face.fitText(QStringLiteral("nfriendTxt"), name, Qt::black);
        auto *row = new NameRow(name, face.snapshot(450, nullptr), allSprite());
        placeInRow(row, 15 * metrics().s, k);
        // The tap hangs on the row's picture, so it goes once remove() has taken that picture
        // away.
        controls().onTap(row->picture(), [this, row] { remove(row); });
        rows.append(row);
    }
    void remove(NameRow *row)
    {
        // The name is copied into the callback, which then does not depend on the row when the
        // answer comes.
        requests().sendUnread(request(QStringLiteral("deleteFriend.php"), {{QStringLiteral("friend"), row->value()}}), [this, name = row->value()] { answered.append(name); });
        row->removePicture();
        // The scroller is laid again when the Notice is closed, not at the tap: until then the
        // content keeps its old extent.
        overlays().showNotice(QStringLiteral("Amig@ eliminad@"), [this] { layScroller(); });
    }

    bool _inTurns = false;
};

// How many rows a screen held at each frame the view painted.
class FrameWatch final : public QObject
{
public:
    FrameWatch(QWidget *viewport, std::function<int()> rows)
        : _rows(std::move(rows))
    {
        // From here on the viewport's events pass through eventFilter() before the viewport
        // handles them.
        viewport->installEventFilter(this);
    }

    QList<int> rowsAtFrames;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The filter sees the paint event before the painting is done, so the number noted is what
        // that frame can show.
        if (event->type() == QEvent::Paint)
            rowsAtFrames.append(_rows());
        // False lets the event go on; true would swallow it and nothing would be painted.
        return false;
    }

private:
    std::function<int()> _rows;
};

// Finds the plain rectangles directly in the content, which is how the spacer under the last row
// can be told from clips and rows. Graphics items are not QObjects, hence the dynamic_cast.
QList<QGraphicsRectItem *> spacers(const Layer *content)
{
    QList<QGraphicsRectItem *> found;
    for (QGraphicsItem *child : content->childItems()) {
        if (auto *rect = dynamic_cast<QGraphicsRectItem *>(child))
            found.append(rect);
    }
    return found;
}

// Takes the flat list as the server sends it, so a friend needs two entries: a name and a second
// text.
QByteArray friends(const QStringList &names)
{
    return AppRig::accepted(QStringLiteral("getfriends"), {{QStringLiteral("friends"), QJsonArray::fromStringList(names)}});
}

}

class TestListScreen final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theBackButtonStandsInTheContentFromTheBuild();
    void rowsStandInTheirSlotsAndTheScrollerFollows();
    void aRepliedAgainListKeepsOneSpacerUnderItsLastRow();
    void aLongListShowsItsFirstScreensFirstAndTheRestAfterThatFrame();
    void anUnreadRequestShowsOnlyItsTransportFailure();
    void aLeftScreenSwitchesToNothing();
};

void TestListScreen::theBackButtonStandsInTheContentFromTheBuild()
{
    AppRig rig;
    // The delay of 300 keeps the request open, so that the loading clip can be seen and the screen
    // left before the reply.
    rig.server.reply(QStringLiteral("getFriends.php"), Answer::json(friends({QStringLiteral("Pepe"), QStringLiteral("x")}), 300));
    QVERIFY(rig.open());
    auto *screen = rig.show<NamesScreen>();
    QVERIFY(rig.driver->shows(QStringLiteral("LoadingReq")));
    ClipBitmap *back = screen->backButton();
    // As a child of the content the button scrolls away with the rows instead of floating over
    // them.
    QCOMPARE(back->parentItem(), screen->allSprite());
    QVERIFY(screen->allSprite()->isVisible());
    rig.settle(1200);
    QCOMPARE(back->pos(), QPointF(15 * rig.s(), 15 * rig.s()));
    QVERIFY(rig.server.waitForRequest(QStringLiteral("getFriends.php")));
    QCOMPARE(rig.server.lastRequest(QStringLiteral("getFriends.php")).field(QStringLiteral("username")), AppRig::own());
    QCOMPARE(rig.server.lastRequest(QStringLiteral("getFriends.php")).field(QStringLiteral("extra")), QStringLiteral("x"));
    // The back key leads on while the list is loading; the late reply adds nothing there.
    rig.pressBack();
    QVERIFY(rig.currentAs<menu>());
    QVERIFY(rig.waitForReply(QStringLiteral("getFriends.php")));
    QVERIFY(!rig.driver->find(QStringLiteral("normalFriend")));
}

void TestListScreen::rowsStandInTheirSlotsAndTheScrollerFollows()
{
    AppRig rig;
    QStringList list;
    for (int k = 0; k < 30; ++k)
        list << QStringLiteral("amig%1").arg(k) << QStringLiteral("1nz4f61snfbf");
    // A name without a second text: 61 texts give 30 full pairs and this one, so 31 rows are
    // expected.
    list << QStringLiteral("impar");
    rig.server.reply(QStringLiteral("getFriends.php"), friends(list));
    QVERIFY(rig.open());
    auto *screen = rig.show<NamesScreen>();
    QVERIFY(rig.waitForReply(QStringLiteral("getFriends.php")));
    QCOMPARE(screen->rows.size(), 31);
    QCOMPARE(screen->rows.last()->value(), QStringLiteral("impar"));
    const qreal s = rig.s();
    // The first slot starts a gap of 15 s under the back button, which itself stands 15 s from the
    // top.
    const qreal top = 15 * s + screen->backButton()->height() + 15 * s;
    const qreal step = screen->rows.first()->picture()->height() + 15 * s;
    // The first two slots show the step, the last shows that no error adds up: row 30 stands at
    // top + 30 * step.
    for (int k : {0, 1, 30})
        QCOMPARE(screen->rows.at(k)->pos(), QPointF(15 * s, top + k * step));
    ListScroller *scroller = screen->controls().scroller();
    QVERIFY(scroller);
    QCOMPARE(scroller->content(), screen->allSprite());
    const qreal lastBottom = top + 30 * step + screen->rows.last()->picture()->height();
    // The content ends 50 s under the last row, which leaves free space when scrolled to the end.
    QCOMPARE(scroller->contentHeight(), lastBottom + 50 * s);
}

void TestListScreen::aRepliedAgainListKeepsOneSpacerUnderItsLastRow()
{
    AppRig rig;
    rig.server.reply(QStringLiteral("getFriends.php"), friends({QStringLiteral("Pepe"), QStringLiteral("x"), QStringLiteral("Luz"), QStringLiteral("x")}));
    rig.server.reply(QStringLiteral("deleteFriend.php"), AppRig::accepted(QStringLiteral("deleteFriend")));
    QVERIFY(rig.open());
    auto *screen = rig.show<NamesScreen>();
    QVERIFY(rig.waitForReply(QStringLiteral("getFriends.php")));
    QCOMPARE(spacers(screen->allSprite()).size(), 1);
    // The second round matters most: there a spacer from the first round already exists and must
    // be replaced, not joined by another.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(rig.tap(screen->rows.at(round)->picture()));
        rig.settle(600);
        QVERIFY(rig.driver->shows(QStringLiteral("errorMsg")));
        // Closing the Notice is what lays the scroller again, so the spacer is looked at after
        // this tap.
        QVERIFY(rig.tap(QStringLiteral("exitBtn")));
        const QList<QGraphicsRectItem *> laid = spacers(screen->allSprite());
        QCOMPARE(laid.size(), 1);
        // Under what the content holds now, never under an earlier spacer.
        laid.first()->setParentItem(nullptr);
        // Measured while the spacer is out of the content, as its own rectangle would otherwise
        // count in the bounds. It is put back before its position is compared.
        const qreal bottom = screen->allSprite()->childrenBoundingRect().bottom();
        laid.first()->setParentItem(screen->allSprite());
        QCOMPARE(laid.first()->y(), bottom + 20 * rig.s());
    }
    QVERIFY(rig.waitForReply(QStringLiteral("deleteFriend.php"), 2));
    // Both deletions were answered in the order of the taps.
    QCOMPARE(screen->answered, (QStringList{QStringLiteral("Pepe"), QStringLiteral("Luz")}));
    QCOMPARE(rig.panels(), 0);
}

void TestListScreen::aLongListShowsItsFirstScreensFirstAndTheRestAfterThatFrame()
{
    AppRig rig;
    QStringList list;
    for (int k = 0; k < 200; ++k)
        list << QStringLiteral("amig%1").arg(k) << QStringLiteral("1nz4f61snfbf");
    rig.server.reply(QStringLiteral("getFriends.php"), friends(list));
    QVERIFY(rig.open());
    // Set up before the screen is shown so that no frame is missed. Frames painted while another
    // screen is current count as 0 rows.
    const FrameWatch watch(rig.view->viewport(), [&rig] {
        const auto *shown = rig.currentAs<NamesScreen>();
        return shown ? int(shown->rows.size()) : 0;
    });
    auto *screen = rig.show<NamesScreen>(true);
    QVERIFY(rig.waitForReply(QStringLiteral("getFriends.php")));
    // The list's first frame showed the rows of its first two screens and no more.
    const auto withRows = [&watch] { return std::find_if(watch.rowsAtFrames.cbegin(), watch.rowsAtFrames.cend(), [](int rows) { return rows > 0; }); };
    QTRY_VERIFY(withRows() != watch.rowsAtFrames.cend());
    const int atOnce = *withRows();
    // At least two rows are needed, since the checks below read the row at atOnce - 2. With 200
    // the list would have been built in one go.
    QVERIFY2(atOnce > 1 && atOnce < 200, qPrintable(QString::number(atOnce)));
    const qreal s = rig.s();
    const qreal top = 15 * s + screen->backButton()->height() + 15 * s;
    const qreal twoScreens = top + 2 * screen->metrics().H;
    // The first batch stops with the first row that starts beyond two screen heights: the row
    // before it still starts within them.
    QVERIFY(screen->rows.at(atOnce - 2)->y() <= twoScreens);
    QVERIFY(screen->rows.at(atOnce - 1)->y() > twoScreens);
    QTRY_COMPARE(screen->rows.size(), 200);
    // Every row in its slot and in the reply's order, the spacer under the last one.
    const qreal step = screen->rows.first()->picture()->height() + 15 * s;
    // The middle two indices are the seam: the last row of the first batch and the first one added
    // later.
    for (int k : {0, atOnce - 1, atOnce, 199}) {
        QCOMPARE(screen->rows.at(k)->value(), QStringLiteral("amig%1").arg(k));
        QCOMPARE(screen->rows.at(k)->pos(), QPointF(15 * s, top + k * step));
    }
    QCOMPARE(spacers(screen->allSprite()).size(), 1);
    ListScroller *scroller = screen->controls().scroller();
    QVERIFY(scroller);
    QCOMPARE(scroller->content(), screen->allSprite());
    QCOMPARE(scroller->contentHeight(), top + 199 * step + screen->rows.last()->picture()->height() + 50 * s);
    // A row added in a later turn takes taps as the first ones do, once scrolled to.
    screen->allSprite()->setY(top - screen->rows.at(atOnce)->y());
    QVERIFY(rig.tap(screen->rows.at(atOnce)->picture()));
    QVERIFY(rig.server.waitForRequest(QStringLiteral("deleteFriend.php")));
    QCOMPARE(rig.server.lastRequest(QStringLiteral("deleteFriend.php")).field(QStringLiteral("friend")), QStringLiteral("amig%1").arg(atOnce));
}

void TestListScreen::anUnreadRequestShowsOnlyItsTransportFailure()
{
    AppRig rig;
    rig.server.reply(QStringLiteral("getFriends.php"), friends({QStringLiteral("Pepe"), QStringLiteral("x")}));
    // The connection is dropped without an answer, which makes a transport failure and not a
    // refusal by the server.
    rig.server.reply(QStringLiteral("deleteFriend.php"), Answer::drop());
    QVERIFY(rig.open());
    auto *screen = rig.show<NamesScreen>();
    QVERIFY(rig.waitForReply(QStringLiteral("getFriends.php")));
    QVERIFY(rig.tap(screen->rows.first()->picture()));
    // No LoadingOverlay: the Notice alone until the failure arrives over it.
    QVERIFY(!rig.driver->shows(QStringLiteral("LoadingReq")));
    QTRY_VERIFY_WITH_TIMEOUT(rig.driver->find(QStringLiteral("SendenError")), 5000);
    // The Notice and the failure message lie on top of each other, which is why two exits follow.
    QCOMPARE(rig.panels(), 2);
    QVERIFY(screen->answered.isEmpty());
    QVERIFY(rig.tap(QStringLiteral("exitBtn")));
    QVERIFY(rig.tap(QStringLiteral("exitBtn")));
    QCOMPARE(rig.panels(), 0);
    QCOMPARE(rig.current(), screen);
}

void TestListScreen::aLeftScreenSwitchesToNothing()
{
    AppRig rig;
    rig.server.reply(QStringLiteral("getFriends.php"), friends({}));
    QVERIFY(rig.open());
    // A QPointer becomes null when the screen is deleted, so the check further down can tell that
    // it is still there.
    QPointer<NamesScreen> screen = rig.show<NamesScreen>();
    const int clicks = rig.clicks();
    // Left, and not yet deleted: a late handler of it must build and show nothing.
    rig.driver->pressBack();
    menu *next = rig.currentAs<menu>();
    QVERIFY(next);
    QVERIFY(screen);
    QVERIFY(screen->isLeft());
    // Called on a screen that was left: it must neither build a second menu nor play a click.
    screen->screenSwitch(Screens::menu(), true);
    QCOMPARE(rig.current(), next);
    // The one click belongs to the back key.
    QCOMPARE(rig.clicks(), clicks + 1);
}

QTEST_MAIN(TestListScreen)
#include "tst_listscreen.moc"
