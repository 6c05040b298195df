#pragma once

#include <QString>

// The game server's reading of an enciphered field: the Base64 text holds the 8-bit sums
// text[i] + key[(i - 1) mod length]. A text that is not Base64 (the cipher's output for codes
// whose sum passes a byte) gives the null string, so it never looks like a deciphered value.
QString decipher(const QString &enciphered, const QString &key);
