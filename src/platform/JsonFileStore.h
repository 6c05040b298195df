#pragma once

#include <QJsonObject>
#include <QString>

// One store kept as one JSON object file. Writes go to memory; write() puts the whole object
// on disk atomically, so a kill at any instant leaves the old or the new file. A file that was
// read and is not an object is moved aside and the store starts empty. A file that is there but
// cannot be read is left as it is: the store runs on empty values in memory and writes nothing
// over the file for the rest of the run.
class JsonFileStore
{
public:
    JsonFileStore(const QString &folder, const QString &fileName);

    const QString &filePath() const { return _path; }
    // True when the last write reached the disk; a failed write is tried again next time.
    bool isWritten() const { return !_dirty; }

protected:
    QJsonObject _values;
    void markChanged() { _dirty = true; }
    bool write();

private:
    void load();
    void removeLeftoverSaves() const;
    QString _folder;
    QString _path;
    bool _dirty = false;
    bool _unread = false;
};
