#pragma once

#include <QStringList>

// The calls of every fake service of one test platform in the order they came, each as
// "<service>.<call>" ("push.setUp", "rating.setLaunchesUntilPrompt:3"), so a test can check
// the order of a sequence that spans services.
class CallLog final
{
public:
    void append(const QString &entry) { _entries.append(entry); }
    const QStringList &entries() const { return _entries; }
    void clear() { _entries.clear(); }

private:
    QStringList _entries;
};
