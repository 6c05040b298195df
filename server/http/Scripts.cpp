/*
 * Ties each request path to the function that answers it, in one table that is filled once and
 * then only read. A new script needs its declaration in the header and a row here; a handler
 * without a row cannot be found through this table.
 */
#include "http/Scripts.h"

#include "http/Call.h"

// The reference stays valid until the program ends, so callers may keep it.
const QHash<QString, ScriptHandler> &scripts()
{
    // Built on the first call; the language makes that safe when several worker threads arrive
    // together. Keys match exactly, capitals included, and one path begins with `/Quibbo/` instead
    // of `/QuibboES/`. The handler type has to hold both kinds of function, as openMatches returns
    // bytes and the others an object.
    static const QHash<QString, ScriptHandler> table = {
        {QStringLiteral("/QuibboES/setUser.php"), &setUser},
        {QStringLiteral("/QuibboES/setFBUser.php"), &setFBUser},
        {QStringLiteral("/QuibboES/login.php"), &login},
        {QStringLiteral("/QuibboES/addFB.php"), &addFB},
        {QStringLiteral("/QuibboES/managePush.php"), &managePush},
        {QStringLiteral("/QuibboES/getFBfriends.php"), &socialFriendsList},
        {QStringLiteral("/QuibboES/offenePartien.php"), &openMatches},
        {QStringLiteral("/QuibboES/acceptRequest.php"), &acceptRequest},
        {QStringLiteral("/QuibboES/declineRequest.php"), &declineRequest},
        {QStringLiteral("/QuibboES/getGame.php"), &getGame},
        {QStringLiteral("/QuibboES/updateGame.php"), &updateGame},
        {QStringLiteral("/QuibboES/spielAufgeben.php"), &giveUp},
        {QStringLiteral("/QuibboES/setCat.php"), &setCat},
        {QStringLiteral("/QuibboES/requestGame.php"), &requestGame},
        {QStringLiteral("/QuibboES/zufallSpiel.php"), &randomGame},
        {QStringLiteral("/QuibboES/getAnfragen.php"), &ownChallenges},
        {QStringLiteral("/QuibboES/deleteAnfrage.php"), &deleteChallenge},
        {QStringLiteral("/QuibboES/addFriend.php"), &addFriend},
        {QStringLiteral("/QuibboES/searchUser.php"), &searchUser},
        {QStringLiteral("/QuibboES/getFriends.php"), &friendsList},
        {QStringLiteral("/QuibboES/deleteFriend.php"), &deleteFriend},
        {QStringLiteral("/QuibboES/beendetePartien.php"), &finishedMatches},
        {QStringLiteral("/QuibboES/getStatistic.php"), &statistics},
        {QStringLiteral("/QuibboES/getHighscore.php"), &highscore},
        {QStringLiteral("/QuibboES/getHighscoreSpiele.php"), &matchesHighscore},
        {QStringLiteral("/QuibboES/getFriendHighscore.php"), &friendsHighscore},
        {QStringLiteral("/QuibboES/getFriendDetails.php"), &friendDetails},
        {QStringLiteral("/Quibbo/sendWordES.php"), &sendWord},
    };
    return table;
}
