#pragma once

#include <QObject>
#include <QTimer>

struct ServerContext;

// Makes the robot's moves once they are due. Every server process may run one: a move is
// claimed in the database before it is made, so each is made once.
class RobotTurns final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RobotTurns)

public:
    explicit RobotTurns(ServerContext &context, QObject *parent = nullptr);
    // Makes every move due now; returns how many matches moved.
    int playDue();

private:
    ServerContext &_context;
    QTimer _timer;
};

// The robot's account, made when missing: a normal player that nobody can log into.
void ensureRobotAccount(ServerContext &context);
