#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class SocialNetwork;

// The social-network chain run before a post that needs the player's network: sign in with
// "email" when needed, read "me", then "me/friends", then hand the profile and the friends'
// ids to the caller's final step. It acts only on the answer it waits for, and only once per
// run; a failure or a cancelled sign-in ends the run, silently unless the caller listens.
class FBFriendSync final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FBFriendSync)

public:
    struct Profile
    {
        QString id;
        QString name;
    };
    using FinalStep = std::function<void(const Profile &profile, const QStringList &friendIds)>;
    // What a caller may hear of a run on the way: the own profile read ("me" answered), and a
    // run that ended without its final step (a graph failure, no profile, a request refused).
    struct Listeners
    {
        std::function<void()> profileRead;
        std::function<void()> failed;
    };

    FBFriendSync(SocialNetwork &social, QObject *parent);

    // False when the platform offers no social network: nothing starts.
    bool start(FinalStep finalStep);
    // The caller knows the player is signed in: begin at "me".
    bool startSignedIn(FinalStep finalStep, Listeners listeners = {});
    // Ends the run, telling no listener.
    void abandon();
    bool isRunning() const { return _waitingFor != Waiting::Nothing; }

    const Profile &myProfile() const { return _myProfile; }
    const QStringList &friendsArr() const { return _friendsArr; }
    // `friends` as the server reads it: the JSON array text of the friends' ids.
    static QString friendsJson(const QStringList &friendIds);

private:
    enum class Waiting { Nothing, SignIn, Me, Friends };

    void attach();
    void detach();
    void requestMe();
    void fail();
    void onSignInFinished(int result);
    void onGraphResponse(const QString &path, const QByteArray &body);
    void onGraphFailed(const QString &path);

    SocialNetwork &_social;
    FinalStep _finalStep;
    Listeners _listeners;
    Waiting _waitingFor = Waiting::Nothing;
    Profile _myProfile;
    QStringList _friendsArr;
    QList<QMetaObject::Connection> _connections;
};
