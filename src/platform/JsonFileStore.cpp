#include "platform/JsonFileStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QDirIterator>
#include <QSaveFile>

#include <unistd.h>

#include <algorithm>

JsonFileStore::JsonFileStore(const QString &folder, const QString &fileName)
    : _folder(folder)
    , _path(QDir(folder).filePath(fileName))
{
    load();
}

void JsonFileStore::load()
{
    removeLeftoverSaves();
    QFile file(_path);
    if (!file.exists())
        return;
    // Not read is not broken (a permission, a read error that may pass): the file may hold the
    // player's account, so it is neither moved nor replaced by what this run writes.
    if (!file.open(QIODevice::ReadOnly)) {
        _unread = true;
        return;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        _unread = true;
        return;
    }
    file.close();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (error.error == QJsonParseError::NoError && document.isObject()) {
        _values = document.object();
        return;
    }
    // Keep the broken file for inspection and start afresh; the next write replaces it.
    const QString aside = _path + QStringLiteral(".broken-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    if (!QFile::rename(_path, aside))
        QFile::remove(_path);
}

void JsonFileStore::removeLeftoverSaves() const
{
    // A save cut off between writing and renaming leaves QSaveFile's temporary file beside the
    // store: in Qt 6.4 "<file>." and six random letters. Only this store's own are removed. The
    // names are checked by hand: a name filter or a pattern is compiled afresh for every store,
    // which cost more than the rest of opening the stores at start.
    const QString prefix = QFileInfo(_path).fileName() + QLatin1Char('.');
    const auto isLetter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    QStringList leftovers;
    QDirIterator entries(_folder, QDir::Files | QDir::Hidden);
    while (entries.hasNext()) {
        const QString name = entries.nextFileInfo().fileName();
        if (name.size() == prefix.size() + 6 && name.startsWith(prefix)
            && std::all_of(name.cbegin() + prefix.size(), name.cend(), isLetter))
            leftovers.append(name);
    }
    QDir folder(_folder);
    for (const QString &leftover : std::as_const(leftovers))
        folder.remove(leftover);
}

bool JsonFileStore::write()
{
    if (_unread) {
        _dirty = true;
        return false;
    }
    if (!QDir().mkpath(_folder)) {
        _dirty = true;
        return false;
    }
    QSaveFile file(_path);
    if (!file.open(QIODevice::WriteOnly)) {
        _dirty = true;
        return false;
    }
    // QSaveFile (Qt 6.4) commits a file whose buffered bytes never reached the disk, and one
    // written short: on a full disk the store would be replaced by an empty or torn file. So
    // the whole content must be written, flushed and synced before the rename, or the old file
    // stays as it is.
    const QByteArray content = QJsonDocument(_values).toJson(QJsonDocument::Indented);
    if (file.write(content) != content.size() || !file.flush() || ::fsync(file.handle()) != 0)
        file.cancelWriting();
    _dirty = !file.commit();
    return !_dirty;
}
