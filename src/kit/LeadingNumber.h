#pragma once

#include <QString>

#include <optional>

// A text read as a whole number from its start, as the server's numbers are read: blanks
// skipped, an optional sign, then the digits up to the first other character. Nothing when no
// digit follows. Numbers beyond the 64-bit range stop at its ends.
std::optional<qint64> leadingNumber(const QString &text);
