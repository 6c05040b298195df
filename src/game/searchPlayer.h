#pragma once

#include "kit/ListScreen.h"
#include "kit/NativeTextInput.h"

#include <QList>
#include <QPointer>

class ClipBitmap;

// The player search: a name typed, the player the server finds, and from that row the
// challenge or the add-friend overlay. Its one input is kept class-wide so that the overlay
// can make it editable again; it holds an input only while the search is shown.
class searchPlayer final : public ListScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(searchPlayer)

public:
    explicit searchPlayer(QGraphicsItem *parent = nullptr);

    // The search input, while the screen is shown.
    NativeTextInput *myTextFieldName() const { return _myTextFieldName; }

    // The name of the player found last, exactly as the server gave it.
    const QString &gefundenerSpieler() const { return _gefundenerSpieler; }

protected:
    void buildList() override;
    void backToMenu3() override;
    void releaseOnLeave() override;

private:
    ClipBitmap *flyIn(const Clip &shown, qreal divisor, qreal x, qreal y);
    void doSearch();
    void onLoaderComplete(const QByteArray &body);
    void removeResult();
    void showFound();
    void addFreund();
    void startTheGame();

    qreal _resultY = 0;
    QString _gefundenerSpieler;
    QPointer<NativeTextInput> _myTextFieldName;
    QList<QPointer<ClipBitmap>> _result;
};
