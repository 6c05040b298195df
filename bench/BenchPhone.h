#pragma once

// The phone both screen benchmarks drive: the app's home view at 1080 x 1920 on the test
// platform, its replies served inside the process or by the fake game server over loopback.
#include "kit/FittedText.h"
#include "kit/PictureThreads.h"
#include "kit/Stage.h"
#include "platform/Platform.h"
#include "support/FakeGameServer.h"
#include "support/ReadyReply.h"
#include "support/ScreenDriver.h"
#include "support/TestPlatform.h"
#include "views/QuibboHomeView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <functional>
#include <memory>

namespace bench {

// Runs the event loop until `ready` or `mostMs`, checking after every event: a timing that
// ends when `ready` holds ends when it comes true.
inline bool runUntil(const std::function<bool()> &ready, int mostMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!ready()) {
        if (clock.hasExpired(mostMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Runs the event loop for `ms`.
inline void runFor(int ms)
{
    runUntil([] { return false; }, ms);
}

// The game server answered inside the process, so that what a list screen is timed for is its
// own work (reading the reply, laying its rows, painting), not the loopback's.
class CannedNetwork final : public QNetworkAccessManager
{
public:
    void reply(const QString &script, const QByteArray &body) { _bodies.insert(script, body); }

protected:
    QNetworkReply *createRequest(Operation, const QNetworkRequest &request, QIODevice *outgoing) override
    {
        if (outgoing)
            outgoing->readAll();
        return new ReadyReply(request, _bodies.value(request.url().path().section(QLatin1Char('/'), -1)), ReadyReply::Ending{false, false}, this);
    }

private:
    QHash<QString, QByteArray> _bodies;
};

struct Phone
{
    FakeGameServer server{Settings::fromBuild().cipherKey};
    CannedNetwork *network = nullptr;
    std::unique_ptr<TestPlatform> test;
    std::unique_ptr<QuibboHomeView> view;
    std::unique_ptr<ScreenDriver> driver;
    bool shown = false;

    // Replies answered inside the process, or by the fake game server over real loopback HTTP.
    enum class Replies { InProcess, Loopback };
    // Shown until its first frame; `settled`, the app stood up and what it prepares done. The
    // stores live in `dataDir`, or in a temporary folder of the phone's own.
    explicit Phone(Replies replies = Replies::InProcess, bool settled = true, const QString &dataDir = QString())
    {
        const auto phoneScreen = [](Settings &settings) { settings.windowSize = QSize(1080, 1920); };
        if (replies == Replies::Loopback) {
            if (!server.listen())
                return;
            test = std::make_unique<TestPlatform>(server, phoneScreen, dataDir);
        } else {
            auto canned = std::make_unique<CannedNetwork>();
            network = canned.get();
            test = std::make_unique<TestPlatform>(server, phoneScreen, std::move(canned), dataDir);
        }
        test->platform().stores().registered.setField(QStringLiteral("username"), QStringLiteral("pepe"));
        view = std::make_unique<QuibboHomeView>(test->platform());
        driver = std::make_unique<ScreenDriver>(*view);
        shown = ScreenDriver::showAndExpose(*view);
        if (!settled)
            return;
        // A player's first tap comes well after the app stands: what it prepares once shown
        // is ready by then.
        view->viewport()->repaint();
        runUntil([this] { return view->isStanding() && FittedText::sizesPrepared(); });
        PictureThreads::waitUntilPrepared();
        QCoreApplication::processEvents();
    }

    Stage &stage() const { return *view->stage(); }
    void show(Screen *screen) const { stage().showScreen(screen); }
    void paint() const { view->viewport()->repaint(); }
};

}
