/*
 * Writes each call into the fake's own list and, with the service name in front, into the shared
 * log if there is one.
 */
#include "support/FakeRecorder.h"

#include "support/CallLog.h"

#include <algorithm>

FakeRecorder::FakeRecorder(const QString &service, CallLog *log)
    : _service(service)
    , _log(log)
{
}

int FakeRecorder::callCount(const QString &method) const
{
    // The colon keeps apart names that begin alike: "set" matches "set" and "set:1" but not
    // "setUp".
    return int(std::count_if(_calls.cbegin(), _calls.cend(),
        [&method](const QString &call) { return call == method || call.startsWith(method + QLatin1Char(':')); }));
}

bool FakeRecorder::record(const QString &method, const QStringList &arguments)
{
    const QString call = arguments.isEmpty() ? method : method + QLatin1Char(':') + arguments.join(QLatin1Char('|'));
    _calls.append(call);
    if (_log)
        _log->append(_service + QLatin1Char('.') + call);
    return !_failing.contains(method);
}
