#pragma once

#include "platform/SocialNetwork.h"
#include "support/FakeRecorder.h"

#include <QHash>
#include <QSet>
#include <optional>

// The social network as the test scripts it. Sign-in and graph answers come from the event
// loop after the call, as the real network's do, never inside it.
class FakeSocialNetwork final : public SocialNetwork, public FakeRecorder
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeSocialNetwork)

public:
    explicit FakeSocialNetwork(CallLog *log = nullptr, QObject *parent = nullptr);

    bool isSupported() const override { return supported(); }
    bool initialize(const QString &applicationId) override;
    bool isSignedIn() const override { return _signedIn; }
    bool signIn(const QStringList &permissions) override;
    bool graphRequest(const QString &path) override;

    void setSignedIn(bool signedIn) { _signedIn = signedIn; }
    // How every later sign-in ends; without it a sign-in never ends (the player left it open).
    void scriptSignIn(SocialNetwork::SignInResult result) { _signInResult = result; }
    // The body every later request of `path` gets; a failure replaces it and the other way round.
    void scriptGraph(const QString &path, const QByteArray &body);
    void scriptGraphFailure(const QString &path);

    const QString &applicationId() const { return _applicationId; }
    const QStringList &permissions() const { return _permissions; }
    const QStringList &requestedPaths() const { return _requestedPaths; }

    void report(const QString &what);

private:
    void finishSignIn(SocialNetwork::SignInResult result);

    bool _signedIn = false;
    std::optional<SocialNetwork::SignInResult> _signInResult;
    QHash<QString, QByteArray> _graphBodies;
    QSet<QString> _graphFailures;
    QString _applicationId;
    QStringList _permissions;
    QStringList _requestedPaths;
};
