#pragma once

#include "kit/BackScreen.h"

#include <QList>
#include <QPair>

#include <functional>

class Layer;
class RowHolder;
class ServerReply;

// A list screen: the content layer `_allSprite` with the BackButton in it from the build on,
// the back key, the first request under the LoadingOverlay, the rows by the RowList rule and
// the scroller laid over the content once the reply is read. A screen of this family holds
// only its own texts, clips, reply codes and rows:
//
//   class ManageFriends final : public ListScreen
//   {
//   protected:
//       void buildList() override
//       {
//           requestList(QStringLiteral("getFriends.php"), {{QStringLiteral("username"), ownUserName()}},
//               [this](const ServerReply &reply) { onLoaderComplete(reply); });
//       }
//       void backToMenu3() override { screenSwitch(Screens::startGameClass(), true); }
//   private:
//       void onLoaderComplete(const ServerReply &reply)
//       {
//           if (!reply.accepted(QStringLiteral("getfriends")))
//               return;
//           ... rows: placeInRow(row, Layout::gap * metrics().s, k);
//       }
//   };
class ListScreen : public BackScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListScreen)

public:
    using Fields = QList<QPair<QString, QString>>;

    explicit ListScreen(QGraphicsItem *parent = nullptr);

    Layer *allSprite() const { return _allSprite; }
    // Whether rows of the list are still to be added, in the turns after its first frame.
    bool rowsToCome() const { return _rowsToCome; }

protected:
    // Metrics, content layer, BackButton and back key, then the screen's own buildList.
    void buildBG() final;
    virtual void buildList() = 0;

    // When the scroller is laid after the list reply; ByScreen leaves it to the handler's
    // own rule (layScroller where the screen says).
    enum class Scroller { AfterEveryReply, ByScreen };
    // The screen's list request: the fields enciphered in the order given, posted under the
    // LoadingOverlay; the handler gets the parsed reply, then the scroller is laid.
    void requestList(const QString &script, const Fields &fields, std::function<void(const ServerReply &)> onReply,
        Scroller scroller = Scroller::AfterEveryReply);
    // The same for a list request built by the screen (one with plain fields).
    void requestList(ServerRequest *request, std::function<void(const ServerReply &)> onReply, Scroller scroller = Scroller::AfterEveryReply);
    // A further request of the screen with its fields, under its own LoadingOverlay.
    ServerRequest *request(const QString &script, const Fields &fields);

    // The first row's top: 15 s under the BackButton.
    qreal listTop() const;
    // An InlineMessage's top in the list's place: 25 s under the BackButton.
    qreal messageTop() const;
    // RowList: places a control, or a row holder by its picture, at x in slot k, by its own height.
    void placeInRow(ClipBitmap *control, qreal x, int k) const;
    void placeInRow(RowHolder *row, qreal x, int k) const;
    // The scroller over the content, its spacer under the last row; again after a change.
    void layScroller();
    // Rows 0 .. count - 1, each added by `add` in its slot in `rowsIn` (the content unless told):
    // those on the first screens at once, for the frame that shows the list; the others in short
    // turns after that frame, the spacer moved under the last once all are in. Adding rows again
    // drops what is still to come.
    void addRows(int count, std::function<void(int)> add, QGraphicsItem *rowsIn = nullptr);

private:
    void addRowsLater(int from, int count, std::function<void(int)> add, int batch);
    // The turn that adds rows from `from` on.
    std::function<void()> rowsFrom(int from, int count, std::function<void(int)> add, int batch);

    Layer *_allSprite = nullptr;
    int _rowBatch = 0;
    bool _rowsToCome = false;
};
