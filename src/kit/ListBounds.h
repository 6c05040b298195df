#pragma once

// The most rows each list family builds from one reply: far above any real list, yet cheap
// enough to lay out in a frame. What lies beyond is not read. (The readers of a reply's lists
// stop at ReplyList::maxEntries whatever the family.)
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

}
