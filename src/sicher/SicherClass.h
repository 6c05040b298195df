#pragma once

#include <QString>

// The request-field cipher shared with the game server: every character is shifted by a
// character of the key, and the shifted codes are written out in the server's Base64 form.
class SicherClass final
{
public:
    QString encrypt(const QString &text, const QString &key) const;
    QString encode(const QString &s) const;
    // The game server's reading of an enciphered field: the Base64 text holds the 8-bit sums
    // text[i] + key[(i - 1) mod length]. A text that is not Base64 (what the cipher gives for
    // a character whose sum passes a byte) reads as the null string, never as a value.
    QString decrypt(const QString &enciphered, const QString &key) const;
};
