#pragma once

#include <QJsonObject>

class Call;

// One handler per script, named after it; each reads its fields and builds its reply.
// Accounts
QJsonObject setUser(const Call &call);
QJsonObject setFBUser(const Call &call);
QJsonObject login(const Call &call);
QJsonObject addFB(const Call &call);
QJsonObject managePush(const Call &call);
QJsonObject sendWord(const Call &call);
QJsonObject socialFriendsList(const Call &call);
// The menu and the match
QByteArray openMatches(const Call &call);
QJsonObject acceptRequest(const Call &call);
QJsonObject declineRequest(const Call &call);
QJsonObject getGame(const Call &call);
QJsonObject updateGame(const Call &call);
QJsonObject giveUp(const Call &call);
QJsonObject setCat(const Call &call);
// Opponents and challenges
QJsonObject requestGame(const Call &call);
QJsonObject randomGame(const Call &call);
QJsonObject ownChallenges(const Call &call);
QJsonObject deleteChallenge(const Call &call);
// Friends
QJsonObject addFriend(const Call &call);
QJsonObject searchUser(const Call &call);
QJsonObject friendsList(const Call &call);
QJsonObject deleteFriend(const Call &call);
// Finished matches and figures
QJsonObject finishedMatches(const Call &call);
QJsonObject statistics(const Call &call);
QJsonObject highscore(const Call &call);
QJsonObject matchesHighscore(const Call &call);
QJsonObject friendsHighscore(const Call &call);
QJsonObject friendDetails(const Call &call);
