/*
 * Keeps each share twice, as a recorded call and as a pair, even when the call is scripted to
 * fail.
 */
#include "support/FakeShareSheet.h"

FakeShareSheet::FakeShareSheet(CallLog *log, QObject *parent)
    : ShareSheet(parent)
    , FakeRecorder(QStringLiteral("share"), log)
{
}

void FakeShareSheet::share(const QString &subject, const QString &text)
{
    record(QStringLiteral("share"), {subject, text});
    _shares.append({subject, text});
}
