/*
 * Turns each call of the app into one recorded text and returns what record gives: true unless the
 * test has scripted that method to fail. The settings are kept nowhere else and have no effect, so
 * launches and events never bring up the prompt by themselves. The test plays the player by
 * calling the methods at the end, which only emit signals and are not recorded.
 */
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

bool FakeRatingPrompt::setUp()
{
    return record(QStringLiteral("setUp"));
}

bool FakeRatingPrompt::setLaunchesUntilPrompt(int launches)
{
    return record(QStringLiteral("setLaunchesUntilPrompt"), {QString::number(launches)});
}

bool FakeRatingPrompt::setSignificantEventsUntilPrompt(int events)
{
    return record(QStringLiteral("setSignificantEventsUntilPrompt"), {QString::number(events)});
}

bool FakeRatingPrompt::setDaysBeforeReminding(int days)
{
    return record(QStringLiteral("setDaysBeforeReminding"), {QString::number(days)});
}

bool FakeRatingPrompt::setStore(Implementation implementation, const QString &storeId)
{
    // Android is recorded by name, another store as the number of its enum value.
    const QString store = implementation == Implementation::Android ? QStringLiteral("Android") : QString::number(int(implementation));
    return record(QStringLiteral("setStore"), {store, storeId});
}

bool FakeRatingPrompt::setDebugMode(bool on)
{
    return record(QStringLiteral("setDebugMode"), {yesNo(on)});
}

bool FakeRatingPrompt::setTitle(const QString &title)
{
    // An empty title still counts as an argument and is recorded as "setTitle:", with the colon.
    return record(QStringLiteral("setTitle"), {title});
}

bool FakeRatingPrompt::setMessage(const QString &message)
{
    return record(QStringLiteral("setMessage"), {message});
}

bool FakeRatingPrompt::setLabels(const QString &rateNow, const QString &never, const QString &notNow)
{
    // The order is that of the parameters: "Yes", "No" and "Later" give "setLabels:Yes|No|Later".
    return record(QStringLiteral("setLabels"), {rateNow, never, notNow});
}

bool FakeRatingPrompt::applicationLaunched()
{
    return record(QStringLiteral("applicationLaunched"));
}

bool FakeRatingPrompt::userDidSignificantEvent()
{
    // significantEvents counts the entries with this name, so the two texts have to stay the same.
    return record(QStringLiteral("userDidSignificantEvent"));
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
