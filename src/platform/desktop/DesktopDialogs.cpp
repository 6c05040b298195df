#include "platform/desktop/DesktopDialogs.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

DesktopDialogs::~DesktopDialogs()
{
    for (const QPointer<QMessageBox> &box : std::as_const(_open))
        delete box.data();
}

bool DesktopDialogs::show(const QString &id, const QString &title, const QString &message, const QString &cancelLabel, const QStringList &otherLabels)
{
    close(id);
    auto *box = new QMessageBox(QMessageBox::NoIcon, title, message);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    QList<QAbstractButton *> buttons;
    buttons.reserve(otherLabels.size() + 1);
    buttons.append(box->addButton(cancelLabel, QMessageBox::RejectRole));
    for (const QString &label : otherLabels)
        buttons.append(box->addButton(label, QMessageBox::AcceptRole));
    // Escape leaves without an answer, as the phone's back key does. Left to itself the box would
    // press the cancel label on Escape, and a challenge would be declined.
    QAbstractButton *leave = box->addButton(QString(), QMessageBox::RejectRole);
    leave->hide();
    box->setEscapeButton(leave);
    _open.insert(id, box);
    connect(box, &QMessageBox::buttonClicked, this, [this, id, buttons](QAbstractButton *button) {
        _open.remove(id);
        const qsizetype index = buttons.indexOf(button);
        if (index >= 0)
            Q_EMIT closedByButton(id, QString::number(index));
        else
            Q_EMIT cancelled(id);
    });
    connect(box, &QMessageBox::rejected, this, [this, id] {
        // Closed by the window manager rather than a button.
        if (_open.remove(id))
            Q_EMIT cancelled(id);
    });
    box->show();
    return true;
}

bool DesktopDialogs::close(const QString &id)
{
    if (QPointer<QMessageBox> box = _open.take(id))
        box->close();
    return true;
}
