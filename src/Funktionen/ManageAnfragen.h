#pragma once

#include "kit/ListScreen.h"
#include "kit/ReplyList.h"
#include "kit/Row.h"

class Layer;

// The delete button of one pending challenge: the challenged name (or the marker of the own
// random-opponent request) and the challenge's id, both exactly as the server sent them.
class DeleteAnfrage final : public Row<ReplyList::Pair>
{
    Q_OBJECT

public:
    DeleteAnfrage(const QString &un, const QString &id, ClipBitmap *picture, QGraphicsItem *parent = nullptr)
        : Row({un, id}, picture, parent)
    {
    }
    QString un() const { return value().first; }
    QString id() const { return value().second; }
    void setUn(const QString &un) { setValue({un, id()}); }
    void setId(const QString &id) { setValue({un(), id}); }
};

// "Solicitudes": the challenges the player sent that still wait for an answer, the own request
// for a random opponent included; each can be withdrawn.
class ManageAnfragen final : public ListScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManageAnfragen)

public:
    // The server's name for the player's own waiting request for a random opponent.
    static QString randomMarker() { return QStringLiteral("987zufall234876"); }

    explicit ManageAnfragen(QGraphicsItem *parent = nullptr);

protected:
    void buildList() override;
    void backToMenu3() override;

private:
    void onLoaderComplete(const ServerReply &reply);
    void showRows(const QList<ReplyList::Pair> &requests);
    void deleteAnfrageFunc(DeleteAnfrage *button);

    Layer *_centerSprite = nullptr;
};
