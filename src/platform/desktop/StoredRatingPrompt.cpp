/*
 * Counts launches and significant events in the local store and decides after each count whether
 * to raise the rating dialog. The answer arrives later through the signals connected in setUp, so
 * setUp has to run before an answer can be recorded. An answer stores either a finished mark,
 * which ends normal prompting, or a time before which no prompt appears.
 */
#include "platform/desktop/StoredRatingPrompt.h"

#include "platform/DialogService.h"
#include "platform/SystemServices.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>

namespace {
const QString launchesField = QStringLiteral("launches");
const QString eventsField = QStringLiteral("significantEvents");
const QString finishedField = QStringLiteral("finished");
const QString remindField = QStringLiteral("remindAfter");
}

StoredRatingPrompt::StoredRatingPrompt(DialogService &dialogs, SystemServices &system, const QString &storeFolder, QObject *parent)
    : RatingPrompt(parent)
    , _dialogs(dialogs)
    , _system(system)
    , _store(storeFolder, QStringLiteral("rating"))
{
}

bool StoredRatingPrompt::setUp()
{
    // UniqueConnection keeps a repeated setUp from connecting again, which would handle one answer
    // twice.
    connect(&_dialogs, &DialogService::closedByButton, this, &StoredRatingPrompt::onDialogClosed, Qt::UniqueConnection);
    connect(&_dialogs, &DialogService::cancelled, this, &StoredRatingPrompt::onDialogCancelled, Qt::UniqueConnection);
    return true;
}

bool StoredRatingPrompt::setStore(Implementation, const QString &storeId)
{
    _storeId = storeId;
    return true;
}

bool StoredRatingPrompt::setLabels(const QString &rateNow, const QString &never, const QString &notNow)
{
    _rateNow = rateNow;
    _never = never;
    _notNow = notNow;
    return true;
}

QUrl StoredRatingPrompt::storeUrl() const
{
    QUrl url(QStringLiteral("https://play.google.com/store/apps/details"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), _storeId);
    url.setQuery(query);
    return url;
}

bool StoredRatingPrompt::applicationLaunched()
{
    increment(launchesField);
    promptIfDue();
    return true;
}

bool StoredRatingPrompt::userDidSignificantEvent()
{
    increment(eventsField);
    promptIfDue();
    return true;
}

int StoredRatingPrompt::count(const QString &field) const
{
    // Empty or non-numeric text converts to 0, so the first increment stores 1.
    return _store.text(field).toInt();
}

void StoredRatingPrompt::increment(const QString &field)
{
    _store.setField(field, QString::number(count(field) + 1));
    _store.flush();
}

void StoredRatingPrompt::promptIfDue()
{
    if (_showing || !_dialogs.isAvailable())
        return;
    // Debug mode skips the finished mark, the thresholds and the waiting time, but not the check
    // above for a dialog already showing or unavailable.
    if (!_debug) {
        if (!_store.text(finishedField).isEmpty())
            return;
        // Both counts must reach their threshold: with the defaults 3 and 4, five launches and
        // three events still show nothing.
        if (count(launchesField) < _launchesUntilPrompt || count(eventsField) < _eventsUntilPrompt)
            return;
        // Text that is not an ISO date gives an invalid time, which imposes no wait.
        const QDateTime remindAfter = QDateTime::fromString(_store.text(remindField), Qt::ISODate);
        if (remindAfter.isValid() && QDateTime::currentDateTimeUtc() < remindAfter)
            return;
    }
    _showing = true;
    // The order of the last two labels matters: onDialogClosed reads "1" as _rateNow and "2" as
    // _never, and takes every other index as later.
    _dialogs.show(dialogId, _title, _message, _notNow, {_rateNow, _never});
    Q_EMIT promptShown();
}

void StoredRatingPrompt::onDialogClosed(const QString &id, const QString &buttonIndex)
{
    if (id != dialogId)
        return;
    _showing = false;
    if (buttonIndex == QLatin1String("1")) {
        _store.setField(finishedField, QStringLiteral("rated"));
        _store.flush();
        Q_EMIT rateChosen();
        _system.openUrl(storeUrl());
    } else if (buttonIndex == QLatin1String("2")) {
        _store.setField(finishedField, QStringLiteral("declined"));
        _store.flush();
        Q_EMIT declineChosen();
    } else {
        _store.setField(remindField, QDateTime::currentDateTimeUtc().addDays(_daysBeforeReminding).toString(Qt::ISODate));
        _store.flush();
        Q_EMIT laterChosen();
    }
}

void StoredRatingPrompt::onDialogCancelled(const QString &id)
{
    if (id != dialogId)
        return;
    // Nothing is stored here, so the next counted launch or event may prompt again.
    _showing = false;
    Q_EMIT promptCancelled();
}
