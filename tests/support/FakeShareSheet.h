/*
 * Holds the shares as pairs beside the recorded texts, so a test can compare subject and text
 * separately even when one contains '|'.
 */
#pragma once

#include "platform/ShareSheet.h"
#include "support/FakeRecorder.h"

#include <QList>

// The share sheet: available or not (setSupported), and what was shared.
class FakeShareSheet final : public ShareSheet, public FakeRecorder
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeShareSheet)

public:
    struct Share
    {
        QString subject;
        QString text;
    };

    explicit FakeShareSheet(CallLog *log = nullptr, QObject *parent = nullptr);

    // True until the test calls setSupported(false); share itself does not look at it.
    bool isAvailable() const override { return supported(); }
    void share(const QString &subject, const QString &text) override;

    // Not emptied by clearCalls.
    const QList<Share> &shares() const { return _shares; }

private:
    QList<Share> _shares;
};
