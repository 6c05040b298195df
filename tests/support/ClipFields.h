#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

// Every clip and its text fields, and a spread of texts to fit into them: for the asset and
// fitting tests and the fitting benchmark.
struct ClipField
{
    QString clip;
    QString name;
    QSizeF size;
};

// The names of every clip under assets/clips, sorted.
QStringList allClipNames();
// Every text field of every clip, in the clip's own units.
QList<ClipField> allClipFields();
// Short and long, one word and many: a digit, names, labels, a long and a wide word, and
// messages of one to four lines.
QStringList fittingTexts();
