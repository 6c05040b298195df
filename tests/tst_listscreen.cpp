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
    QList<NameRow *> rows;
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
        if (!reply.accepted(QStringLiteral("getfriends")))
            return;
        const QList<ReplyList::Pair> pairs = ReplyList::pairs(ReplyList::texts(reply.first(QStringLiteral("getfriends")).value(QStringLiteral("friends"))),
            ReplyList::Entry::Name, ReplyList::Entry::Text);
        for (qsizetype k = 0; k < pairs.size(); ++k) {
            Clip face = clip(QStringLiteral("normalFriend"));
            face.fitText(QStringLiteral("nfriendTxt"), pairs.at(k).first, Qt::black);
            auto *row = new NameRow(pairs.at(k).first, face.snapshot(450, nullptr), allSprite());
            placeInRow(row, 15 * metrics().s, int(k));
            controls().onTap(row->picture(), [this, row] { remove(row); });
            rows.append(row);
        }
    }
    void remove(NameRow *row)
    {
        requests().sendUnread(request(QStringLiteral("deleteFriend.php"), {{QStringLiteral("friend"), row->value()}}), [this, name = row->value()] { answered.append(name); });
        row->removePicture();
        overlays().showNotice(QStringLiteral("Amig@ eliminad@"), [this] { layScroller(); });
    }
};

QList<QGraphicsRectItem *> spacers(const Layer *content)
{
    QList<QGraphicsRectItem *> found;
    for (QGraphicsItem *child : content->childItems()) {
        if (auto *rect = dynamic_cast<QGraphicsRectItem *>(child))
            found.append(rect);
    }
    return found;
}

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
    void anUnreadRequestShowsOnlyItsTransportFailure();
    void aLeftScreenSwitchesToNothing();
};

void TestListScreen::theBackButtonStandsInTheContentFromTheBuild()
{
    AppRig rig;
    rig.server.reply(QStringLiteral("getFriends.php"), Answer::json(friends({QStringLiteral("Pepe"), QStringLiteral("x")}), 300));
    QVERIFY(rig.open());
    auto *screen = rig.show<NamesScreen>();
    QVERIFY(rig.driver->shows(QStringLiteral("LoadingReq")));
    ClipBitmap *back = screen->backButton();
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
    list << QStringLiteral("impar");
    rig.server.reply(QStringLiteral("getFriends.php"), friends(list));
    QVERIFY(rig.open());
    auto *screen = rig.show<NamesScreen>();
    QVERIFY(rig.waitForReply(QStringLiteral("getFriends.php")));
    QCOMPARE(screen->rows.size(), 31);
    QCOMPARE(screen->rows.last()->value(), QStringLiteral("impar"));
    const qreal s = rig.s();
    const qreal top = 15 * s + screen->backButton()->height() + 15 * s;
    const qreal step = screen->rows.first()->picture()->height() + 15 * s;
    for (int k : {0, 1, 30})
        QCOMPARE(screen->rows.at(k)->pos(), QPointF(15 * s, top + k * step));
    ListScroller *scroller = screen->controls().scroller();
    QVERIFY(scroller);
    QCOMPARE(scroller->content(), screen->allSprite());
    const qreal lastBottom = top + 30 * step + screen->rows.last()->picture()->height();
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
    for (int round = 0; round < 2; ++round) {
        QVERIFY(rig.tap(screen->rows.at(round)->picture()));
        rig.settle(600);
        QVERIFY(rig.driver->shows(QStringLiteral("errorMsg")));
        QVERIFY(rig.tap(QStringLiteral("exitBtn")));
        const QList<QGraphicsRectItem *> laid = spacers(screen->allSprite());
        QCOMPARE(laid.size(), 1);
        // Under what the content holds now, never under an earlier spacer.
        laid.first()->setParentItem(nullptr);
        const qreal bottom = screen->allSprite()->childrenBoundingRect().bottom();
        laid.first()->setParentItem(screen->allSprite());
        QCOMPARE(laid.first()->y(), bottom + 20 * rig.s());
    }
    QVERIFY(rig.waitForReply(QStringLiteral("deleteFriend.php"), 2));
    QCOMPARE(screen->answered, (QStringList{QStringLiteral("Pepe"), QStringLiteral("Luz")}));
    QCOMPARE(rig.panels(), 0);
}

void TestListScreen::anUnreadRequestShowsOnlyItsTransportFailure()
{
    AppRig rig;
    rig.server.reply(QStringLiteral("getFriends.php"), friends({QStringLiteral("Pepe"), QStringLiteral("x")}));
    rig.server.reply(QStringLiteral("deleteFriend.php"), Answer::drop());
    QVERIFY(rig.open());
    auto *screen = rig.show<NamesScreen>();
    QVERIFY(rig.waitForReply(QStringLiteral("getFriends.php")));
    QVERIFY(rig.tap(screen->rows.first()->picture()));
    // No LoadingOverlay: the Notice alone until the failure arrives over it.
    QVERIFY(!rig.driver->shows(QStringLiteral("LoadingReq")));
    QTRY_VERIFY_WITH_TIMEOUT(rig.driver->find(QStringLiteral("SendenError")), 5000);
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
    QPointer<NamesScreen> screen = rig.show<NamesScreen>();
    const int clicks = rig.clicks();
    // Left, and not yet deleted: a late handler of it must build and show nothing.
    rig.driver->pressBack();
    menu *next = rig.currentAs<menu>();
    QVERIFY(next);
    QVERIFY(screen);
    QVERIFY(screen->isLeft());
    screen->screenSwitch(Screens::menu(), true);
    QCOMPARE(rig.current(), next);
    QCOMPARE(rig.clicks(), clicks + 1);
}

QTEST_MAIN(TestListScreen)
#include "tst_listscreen.moc"
