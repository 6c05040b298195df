#pragma once

#include "support/AppRig.h"

#include "kit/Layer.h"
#include "kit/ListScreen.h"
#include "kit/ServerReply.h"
#include "statistic/HighscoreList.h"
#include "statistic/StatisticClass.h"
#include "statistic/VergleichClass.h"
#include "support/FakeRatingPrompt.h"
#include "support/FakeShareSheet.h"

#include <functional>

// The app of a registered player ("Ana") with the statistics screen, the three highscore lists
// and the comparison shown directly or reached from the menu.
class StatsRig final : public AppRig
{
public:
    static QJsonArray list(const QStringList &entries)
    {
        QJsonArray array;
        for (const QString &entry : entries)
            array.append(entry);
        return array;
    }
    // An element 0 with `success`, `request` and `vorhanden` as given, and more keys.
    static QByteArray status(const QString &arrayName, const QJsonValue &success, const QString &request, const QString &vorhanden,
        const QJsonObject &more = {})
    {
        QJsonObject element = more;
        element.insert(QStringLiteral("success"), success);
        element.insert(QStringLiteral("request"), request);
        element.insert(QStringLiteral("vorhanden"), vorhanden);
        return reply(arrayName, QJsonArray{element});
    }

    FakeRatingPrompt &rating() const { return *test->rating(); }
    FakeShareSheet &share() const { return *test->share(); }

    ListScreen *listScreen() const { return qobject_cast<ListScreen *>(current()); }
    template <class T>
    bool onScreen() const { return currentAs<T>() != nullptr; }

    // The controls in the shown list screen's content, BackButton first, in the order they were
    // added (rows in a row block included), cleared ones left out.
    QList<ClipBitmap *> content() const
    {
        QList<ClipBitmap *> found;
        if (const ListScreen *screen = listScreen())
            collect(screen->allSprite(), found);
        return found;
    }
    QStringList contentClips() const
    {
        QStringList names;
        for (const ClipBitmap *control : content())
            names.append(control->clipName());
        return names;
    }
    // Where a control stands in the stage, at the end of its fly-in.
    static QRectF placed(const ClipBitmap *control) { return control->sceneBoundingRect(); }

    // A clip as the kit draws it at W / divisor with these texts, each fitted its own way.
    struct Fit
    {
        QString field;
        QString text;
        QColor color;
        FittedText::Start start = FittedText::Start::Standard;
        Qt::Alignment alignment = Qt::AlignHCenter;
    };
    QImage fittedPicture(const QString &clip, qreal divisor, const QList<Fit> &fits) const
    {
        Clip expected(clip, current()->metrics());
        for (const Fit &fit : fits)
            expected.fitText(fit.field, fit.text, fit.color, fit.start, fit.alignment);
        return expected.render(divisor);
    }

    // The field's box in stage coordinates on a control drawn at W / divisor.
    QRectF fieldOnStage(const ClipBitmap *control, const QString &field, qreal divisor) const
    {
        const Clip loaded(control->clipName(), Metrics::measure(QSizeF(W(), H())));
        const QRectF rect = loaded.fieldRect(field);
        const qreal scale = W() / divisor;
        return QRectF(control->scenePos() + rect.topLeft() * scale, rect.size() * scale);
    }

    // Shows a screen (`showScreen`) whose request to `script` stands in `state`: "loading" (no
    // answer yet), "error" (the ConnectionErrorOverlay up), "error closed" (closed again), or
    // answered with `body`.
    bool showInState(const QString &script, const QString &state, const QByteArray &body, const std::function<void()> &showScreen)
    {
        if (state == QLatin1String("loading"))
            server.reply(script, Answer::hang());
        else if (state.startsWith(QLatin1String("error")))
            server.reply(script, Answer::drop());
        else
            server.reply(script, body);
        showScreen();
        if (!(state == QLatin1String("loading") ? server.waitForRequest(script) : waitForReply(script)))
            return false;
        settleAll();
        return state != QLatin1String("error closed") || tap(QStringLiteral("exitBtn"));
    }
    // The back key or the BackButton, as the test asks.
    bool goBack(bool byKey) const
    {
        if (!byKey)
            return tap(QStringLiteral("backToMenuMC"));
        pressBack();
        return true;
    }
    // Opens the way back from a highscore list or the comparison: the statistics screen they
    // lead to answers "nein".
    bool openWithEmptyStatistics()
    {
        server.reply(QStringLiteral("getStatistic.php"), status(QStringLiteral("getStats"), QStringLiteral("true"), QStringLiteral("getStats"), QStringLiteral("nein")));
        return open();
    }

private:
    static void collect(QGraphicsItem *parent, QList<ClipBitmap *> &found)
    {
        for (QGraphicsItem *child : parent->childItems()) {
            if (auto *control = qobject_cast<ClipBitmap *>(child->toGraphicsObject())) {
                if (!control->isCleared())
                    found.append(control);
            }
            collect(child, found);
        }
    }
};
