#include "platform/JsonFileStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

JsonFileStore::JsonFileStore(const QString &folder, const QString &fileName)
    : _folder(folder)
    , _path(QDir(folder).filePath(fileName))
{
    load();
}

void JsonFileStore::load()
{
    QFile file(_path);
    if (!file.exists())
        return;
    if (file.open(QIODevice::ReadOnly)) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        file.close();
        if (error.error == QJsonParseError::NoError && document.isObject()) {
            _values = document.object();
            return;
        }
    }
    // Keep the unreadable file for inspection and start afresh; the next write replaces it.
    const QString aside = _path + QStringLiteral(".broken-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    if (!QFile::rename(_path, aside))
        QFile::remove(_path);
}

bool JsonFileStore::write()
{
    if (!QDir().mkpath(_folder)) {
        _dirty = true;
        return false;
    }
    QSaveFile file(_path);
    if (!file.open(QIODevice::WriteOnly)) {
        _dirty = true;
        return false;
    }
    file.write(QJsonDocument(_values).toJson(QJsonDocument::Indented));
    _dirty = !file.commit();
    return !_dirty;
}
