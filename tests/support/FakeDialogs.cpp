/*
 * Plays the dialogs with two lists: one keeps each dialog shown, the other those still open. The
 * app's calls go through record first, and a scripted failure leaves both lists as they were. The
 * player's answers are not recorded: they take the dialog out of the open list and then emit the
 * signal.
 */
#include "support/FakeDialogs.h"

FakeDialogs::FakeDialogs(CallLog *log, QObject *parent)
    : DialogService(parent)
    , FakeRecorder(QStringLiteral("dialogs"), log)
{
}

bool FakeDialogs::setUp()
{
    return record(QStringLiteral("setUp"));
}

bool FakeDialogs::show(const QString &id, const QString &title, const QString &message, const QString &cancelLabel, const QStringList &otherLabels)
{
    if (!record(QStringLiteral("show"), {id}))
        return false;
    const Dialog dialog{id, title, message, cancelLabel, otherLabels};
    _shown.append(dialog);
    // A dialog shown again under the same id takes the place of the open one.
    if (const qsizetype index = openIndex(id); index >= 0)
        _open.removeAt(index);
    _open.append(dialog);
    return true;
}

bool FakeDialogs::close(const QString &id)
{
    if (!record(QStringLiteral("close"), {id}))
        return false;
    // Closing an id that is not open still succeeds.
    if (const qsizetype index = openIndex(id); index >= 0)
        _open.removeAt(index);
    return true;
}

QStringList FakeDialogs::openIds() const
{
    QStringList ids;
    for (const Dialog &dialog : _open)
        ids.append(dialog.id);
    return ids;
}

bool FakeDialogs::isOpen(const QString &id) const
{
    return openIndex(id) >= 0;
}

std::optional<FakeDialogs::Dialog> FakeDialogs::dialog(const QString &id) const
{
    if (const qsizetype index = openIndex(id); index >= 0)
        return _open.at(index);
    // Searched from the newest back, so a closed dialog can still be read as it was last shown.
    for (auto it = _shown.crbegin(); it != _shown.crend(); ++it) {
        if (it->id == id)
            return *it;
    }
    return std::nullopt;
}

bool FakeDialogs::press(const QString &id, int index)
{
    const qsizetype open = openIndex(id);
    if (open < 0 || index < 0)
        return false;
    // With two further labels, indexes 1 and 2 are accepted and 3 is refused; index n stands for
    // otherLabels[n - 1].
    const Dialog &dialog = _open.at(open);
    // A dialog without a cancel label has no cancel button.
    if ((index == 0 && dialog.cancelLabel.isEmpty()) || index > dialog.otherLabels.size())
        return false;
    // The reference `dialog` points into this list and must not be used from here on. Removing
    // comes before the signal, so a slot that shows the same id again keeps its new dialog.
    _open.removeAt(open);
    Q_EMIT closedByButton(id, QString::number(index));
    return true;
}

bool FakeDialogs::pressLabel(const QString &id, const QString &label)
{
    const qsizetype open = openIndex(id);
    if (open < 0)
        return false;
    const Dialog &dialog = _open.at(open);
    // Compared first, so the cancel button wins when a further button has the same text.
    if (!dialog.cancelLabel.isEmpty() && dialog.cancelLabel == label)
        return press(id, 0);
    const qsizetype other = dialog.otherLabels.indexOf(label);
    // Positions count from 0 and further buttons from 1: the label at position 1 is pressed as 2.
    // An unknown label gives -1 and fails.
    return other >= 0 && press(id, int(other) + 1);
}

bool FakeDialogs::cancel(const QString &id)
{
    const qsizetype open = openIndex(id);
    if (open < 0)
        return false;
    _open.removeAt(open);
    Q_EMIT cancelled(id);
    return true;
}

qsizetype FakeDialogs::openIndex(const QString &id) const
{
    for (qsizetype i = 0; i < _open.size(); ++i) {
        if (_open.at(i).id == id)
            return i;
    }
    return -1;
}
