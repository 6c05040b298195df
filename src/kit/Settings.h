#pragma once

#include <QSize>
#include <QString>
#include <QUrl>

// What the build fixes for one installation of the app: the two servers, the cipher key,
// the identifiers of the platform services, the outside links and the desktop window.
// The app takes them from the build; tests hand in their own (a loopback server, a data folder).
struct Settings
{
    QUrl gameServerUrl;
    QUrl wordServerUrl;
    QString cipherKey;
    QString pushSenderId;
    QString socialAppId;
    QString storeId;
    QUrl socialPageUrl;
    QUrl webSearchUrl;
    QSize windowSize;
    // A request with no answer for this long is ended and handled as a transport failure.
    int requestTimeoutMs = 60000;
    // Folder of the local stores; empty means the platform's application data folder.
    QString dataDir;

    static Settings fromBuild();
    QString storeFolder() const;
    // Game-server address of one script, "/QuibboES/" + script.
    QUrl gameScriptUrl(const QString &script) const;
};
