#pragma once

#include <QString>

// A name as shown: first character upper case, every following one lower case.
QString upperCase(const QString &text);
