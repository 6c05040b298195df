/*
 * Fills the settings from the constants of the build and derives two things from them: the folder
 * of the local stores and the address of one game script. Only fields with a build constant are
 * set, so the time-out and the data folder keep the struct's own defaults.
 */
#include "kit/Settings.h"

#include "QuibboBuildSettings.h"

#include <QStandardPaths>

Settings Settings::fromBuild()
{
    Settings settings;
    settings.gameServerUrl = QUrl(QString::fromUtf8(QuibboBuild::gameServerUrl));
    settings.wordServerUrl = QUrl(QString::fromUtf8(QuibboBuild::wordServerUrl));
    settings.cipherKey = QString::fromLatin1(QuibboBuild::cipherKey);
    settings.pushSenderId = QString::fromUtf8(QuibboBuild::pushSenderId);
    settings.socialAppId = QString::fromUtf8(QuibboBuild::socialAppId);
    settings.storeId = QString::fromUtf8(QuibboBuild::storeId);
    settings.socialPageUrl = QUrl(QString::fromUtf8(QuibboBuild::socialPageUrl));
    settings.webSearchUrl = QUrl(QString::fromUtf8(QuibboBuild::webSearchUrl));
    settings.windowSize = QSize(QuibboBuild::windowWidth, QuibboBuild::windowHeight);
    return settings;
}

QString Settings::storeFolder() const
{
    if (!dataDir.isEmpty())
        return dataDir;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QUrl Settings::gameScriptUrl(const QString &script) const
{
    // Setting a path would clear the parse error and quietly drop a bad port or host.
    if (!gameServerUrl.isValid())
        return QUrl();
    QUrl url = gameServerUrl;
    QString path = url.path();
    // Trailing slashes are cut so the join has a single one: a server path "/api//" and the script
    // "login.php" give "/api/QuibboES/login.php".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/QuibboES/") + script);
    return url;
}
