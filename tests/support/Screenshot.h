#pragma once

#include <QString>

class QWidget;

// Pictures of the view for looking at a screen after a run.
namespace Screenshot {

// The folder the pictures go to (the build's screenshots folder).
QString folder();
// Writes what `view` shows to <folder>/<name>.png and returns the file's path; empty on failure.
QString save(QWidget *view, const QString &name);

}
