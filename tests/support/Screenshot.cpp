#include "support/Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>

namespace Screenshot {

QString folder()
{
    return QString::fromUtf8(QUIBBO_SCREENSHOT_DIR);
}

QString save(QWidget *view, const QString &name)
{
    if (!view || !QDir().mkpath(folder()))
        return QString();
    // Test and row names may hold spaces and slashes; the file name may not.
    QString fileName = name;
    fileName.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    const QString path = QDir(folder()).filePath(fileName + QStringLiteral(".png"));
    return view->grab().save(path, "PNG") ? path : QString();
}

}
