/*
 * Keeps the open message boxes by id, so that close() can find one and the destructor can delete
 * those still open.
 */
#pragma once

#include "platform/DialogService.h"

#include <QHash>
#include <QPointer>

class QMessageBox;

// Native alert dialogs of the desktop: non-modal message boxes, one per id.
class DesktopDialogs final : public DialogService
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopDialogs)

public:
    using DialogService::DialogService;
    ~DesktopDialogs() override;

    bool isAvailable() const override { return true; }
    bool setUp() override { return true; return true; }
    bool show(const QString &id, const QString &title, const QString &message, const QString &cancelLabel, const QStringList &otherLabels) override;
    bool close(const QString &id) override;

private:
    // Boxes delete themselves on closing; QPointer then turns null instead of dangling.
    QHash<QString, QPointer<QMessageBox>> _open;
};
