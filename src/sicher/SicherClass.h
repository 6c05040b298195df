#pragma once

#include <QString>

// The request-field cipher shared with the game server: every character is shifted by a
// character of the key, and the shifted codes are written out in the server's Base64 form.
class SicherClass final
{
public:
    QString encrypt(const QString &text, const QString &key) const;
    QString encode(const QString &s) const;
};
