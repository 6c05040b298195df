#pragma once

#include <QByteArray>
#include <QNetworkReply>

// A reply made whole in the process: status 200, the body with its length, over at once, either
// inside the post that asked for it (before anyone listens) or on the next turn of the event
// loop; told finished a second time when asked, as a network that reports an end twice would.
class ReadyReply final : public QNetworkReply
{
    Q_DISABLE_COPY_MOVE(ReadyReply)

public:
    struct Ending
    {
        bool insideThePost = true;
        bool twice = false;
    };

    ReadyReply(const QNetworkRequest &request, const QByteArray &body, Ending ending, QObject *parent);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    void abort() override {}

protected:
    qint64 readData(char *data, qint64 most) override;

private:
    void end();

    QByteArray _body;
    qint64 _read = 0;
};
