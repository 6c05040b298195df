#pragma once

#include "platform/DialogService.h"
#include "support/FakeRecorder.h"

#include <QList>
#include <optional>

// Native alert dialogs the test reads and answers. Button indexes are those the app gets back:
// 0 the cancel button, 1 the first further button.
class FakeDialogs final : public DialogService, public FakeRecorder
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeDialogs)

public:
    struct Dialog
    {
        QString id;
        QString title;
        QString message;
        QString cancelLabel;
        QStringList otherLabels;
    };

    explicit FakeDialogs(CallLog *log = nullptr, QObject *parent = nullptr);

    bool isAvailable() const override { return supported(); }
    bool setUp() override;
    bool show(const QString &id, const QString &title, const QString &message, const QString &cancelLabel, const QStringList &otherLabels) override;
    bool close(const QString &id) override;

    // Every dialog shown, in order, open or not.
    const QList<Dialog> &shown() const { return _shown; }
    QStringList openIds() const;
    bool isOpen(const QString &id) const;
    // The open dialog `id`, else the latest shown with that id.
    std::optional<Dialog> dialog(const QString &id) const;

    // The player's answers: each closes the open dialog and reports it as the real one does.
    // False when the dialog is not open or has no such button.
    bool press(const QString &id, int index);
    bool pressLabel(const QString &id, const QString &label);
    bool cancel(const QString &id);

private:
    qsizetype openIndex(const QString &id) const;

    QList<Dialog> _shown;
    QList<Dialog> _open;
};
