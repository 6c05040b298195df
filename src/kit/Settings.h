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
    // A request not answered whole within this long from its post is ended and handled as a
    // transport failure, however slowly its bytes still come.
    int requestTimeoutMs = 60000;
    // A reply body larger than this is a transport failure, read no further: far above any real
    // reply (a menu of a few hundred matches is well below it).
    static constexpr qint64 maxReplyBytes = 512 * 1024;
    // Folder of the local stores; empty means the platform's application data folder.
    QString dataDir;

    static Settings fromBuild();
    QString storeFolder() const;
    // Game-server address of one script, "/QuibboES/" + script.
    QUrl gameScriptUrl(const QString &script) const;
};
