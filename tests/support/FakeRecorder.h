#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class CallLog;

// What every fake service shares: its calls recorded in order ("setUp", "registerWithSender:123",
// arguments after a colon and separated by '|'), a supported flag, and methods scripted to fail.
class FakeRecorder
{
public:
    explicit FakeRecorder(const QString &service, CallLog *log = nullptr);
    virtual ~FakeRecorder() = default;

    const QString &service() const { return _service; }
    const QStringList &calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    int callCount(const QString &method) const;

    void setSupported(bool supported) { _supported = supported; }
    bool supported() const { return _supported; }

    // Every later call of `method` is recorded, then reports failure.
    void failOn(const QString &method) { _failing.insert(method); }
    void stopFailing() { _failing.clear(); }

protected:
    // Records the call; false when the method is scripted to fail.
    bool record(const QString &method, const QStringList &arguments = {});

private:
    QString _service;
    CallLog *_log = nullptr;
    QStringList _calls;
    QSet<QString> _failing;
    bool _supported = true;
};
