#pragma once

#include <QString>

// What the game server reads from an enciphered field (the core's own decipher); a text that
// is not the cipher's Base64 gives the null string.
QString decipher(const QString &enciphered, const QString &key);
