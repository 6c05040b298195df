#pragma once

#include "kit/ListBounds.h"

#include <QString>

// What a player's name may be: the account screens let a player type at most 15 characters,
// ASCII letters and digits. A reply naming a longer user is nobody's and matches no case: its
// readers (ServerReply::name) hold the same bound.
namespace PlayerName {

inline constexpr int longest = int(ListBounds::nameCharacters);

inline bool isTypeableLength(const QString &name)
{
    return name.size() <= longest;
}

inline bool isAscii(const QString &name)
{
    for (const QChar character : name) {
        const char16_t unit = character.unicode();
        const bool letter = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
        const bool digit = unit >= u'0' && unit <= u'9';
        if (!letter && !digit)
            return false;
    }
    return true;
}

}
