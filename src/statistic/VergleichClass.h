#pragma once

#include "kit/Layer.h"
#include "kit/ListScreen.h"

#include <QPointer>

class ServerReply;

// The comparison with friends: for each friend the matches won, drawn and lost against them,
// under a header naming the three columns; with nobody to compare, the invitation.
class VergleichClass final : public ListScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VergleichClass)

public:
    explicit VergleichClass(QGraphicsItem *parent = nullptr);

    Layer *usersSprite() const { return _usersSprite; }
    qreal heightCalc() const { return _heightCalc; }

protected:
    void buildList() override;
    void backToMenu3() override;

private:
    void onLoaderComplete(const ServerReply &reply);
    // The header; returns its bottom.
    qreal addHeader();
    void addRows(const QStringList &erg, qreal top);

    QPointer<Layer> _usersSprite;
    qreal _heightCalc = 0;
};
