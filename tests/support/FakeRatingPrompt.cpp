#include "support/FakeRatingPrompt.h"

namespace {
QString yesNo(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}
}

FakeRatingPrompt::FakeRatingPrompt(CallLog *log, QObject *parent)
    : RatingPrompt(parent)
    , FakeRecorder(QStringLiteral("rating"), log)
{
}

void FakeRatingPrompt::setUp()
{
    record(QStringLiteral("setUp"));
}

void FakeRatingPrompt::setLaunchesUntilPrompt(int launches)
{
    record(QStringLiteral("setLaunchesUntilPrompt"), {QString::number(launches)});
}

void FakeRatingPrompt::setSignificantEventsUntilPrompt(int events)
{
    record(QStringLiteral("setSignificantEventsUntilPrompt"), {QString::number(events)});
}

void FakeRatingPrompt::setDaysBeforeReminding(int days)
{
    record(QStringLiteral("setDaysBeforeReminding"), {QString::number(days)});
}

void FakeRatingPrompt::setStore(Implementation implementation, const QString &storeId)
{
    const QString store = implementation == Implementation::Android ? QStringLiteral("Android") : QString::number(int(implementation));
    record(QStringLiteral("setStore"), {store, storeId});
}

void FakeRatingPrompt::setDebugMode(bool on)
{
    record(QStringLiteral("setDebugMode"), {yesNo(on)});
}

void FakeRatingPrompt::setTitle(const QString &title)
{
    record(QStringLiteral("setTitle"), {title});
}

void FakeRatingPrompt::setMessage(const QString &message)
{
    record(QStringLiteral("setMessage"), {message});
}

void FakeRatingPrompt::setLabels(const QString &rateNow, const QString &never, const QString &notNow)
{
    record(QStringLiteral("setLabels"), {rateNow, never, notNow});
}

void FakeRatingPrompt::applicationLaunched()
{
    record(QStringLiteral("applicationLaunched"));
}

void FakeRatingPrompt::userDidSignificantEvent()
{
    record(QStringLiteral("userDidSignificantEvent"));
}

void FakeRatingPrompt::showPrompt()
{
    Q_EMIT promptShown();
}

void FakeRatingPrompt::chooseRate()
{
    Q_EMIT rateChosen();
}

void FakeRatingPrompt::chooseLater()
{
    Q_EMIT laterChosen();
}

void FakeRatingPrompt::chooseDecline()
{
    Q_EMIT declineChosen();
}

void FakeRatingPrompt::cancelPrompt()
{
    Q_EMIT promptCancelled();
}
