#pragma once

#include <QtGlobal>

// The bounds of what one reply hands to the screens, all in one place: the most rows each list
// family builds from one reply, far above any real list, yet cheap enough to lay out in a
// frame (what lies beyond is not read; the readers of a reply's lists stop at
// ReplyList::maxEntries whatever the family), and the lengths of its texts, below.
namespace ListBounds {

// The menu's running matches, and the challenge dialogs one reply opens (the other
// challengers come with the next list).
inline constexpr int menuRows = 500;
inline constexpr int menuChallenges = 20;
// The friends list and the social-network friends list.
inline constexpr int friendRows = 500;
inline constexpr int pendingChallengeRows = 500;
inline constexpr int finishedRows = 500;
// Each of the three highscore lists.
inline constexpr int highscoreRows = 500;
inline constexpr int comparisonRows = 500;

// The texts a reply hands to a screen, bounded where the reply is read (ServerReply's readers,
// ReplyList's rows, the match records), never in a screen, so that no value drawn costs more
// than a frame's work and none goes on into a store key or a later request.
// A user name: what the account screens let a player type. A row, a match or a reply naming a
// longer user is nobody's: it is not made and matches no case.
inline constexpr qsizetype nameCharacters = 15;
// A count or a number shown (points, figures, the badge): a text that reads as a number, as
// the server's numbers are read, of at most this many characters. Any other value reads as
// absent, and the rest of the reply is used as usual.
inline constexpr qsizetype countCharacters = 20;
// Any other text a screen draws or sends on (a display name of the social network, a match id,
// a record's field): far longer than any real one. A longer one reads as "".
inline constexpr qsizetype textCharacters = 200;

}
