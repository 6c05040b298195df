#include "platform/Platform.h"

#include "kit/ServerRequest.h"

#include <QRandomGenerator>

Platform::Platform(const Settings &settings, Services services)
    : _settings(settings)
    , _services(std::move(services))
    , _stores(std::make_unique<Stores>(settings.storeFolder()))
    , _network(_services.network ? std::move(_services.network) : std::make_unique<QNetworkAccessManager>())
    , _requests(std::make_unique<QObject>())
    , _random([] { return QRandomGenerator::global()->generateDouble(); })
{
}

Platform::~Platform() = default;

QObject *Platform::loadClick(QObject *owner)
{
    return _services.sounds->load(QStringLiteral("click"), owner);
}

void Platform::playClick(QObject *click)
{
    if (auto *sound = qobject_cast<Sound *>(click))
        sound->play();
}

bool Platform::soundOn() const
{
    return _stores->properties.text(QStringLiteral("soundCheck")) == QStringLiteral("true");
}

QString Platform::ownUserName() const
{
    return _stores->registered.text(QStringLiteral("username"));
}

ServerRequest *Platform::gameRequest(const QString &script)
{
    return new ServerRequest(*_network, _settings.gameScriptUrl(script), _settings.cipherKey, _settings.requestTimeoutMs, _requests.get());
}

ServerRequest *Platform::wordRequest(const QString &path)
{
    QUrl url = _settings.wordServerUrl;
    // An address that does not parse stays refused, whatever path it is given.
    if (url.isValid())
        url.setPath(path);
    return new ServerRequest(*_network, url, _settings.cipherKey, _settings.requestTimeoutMs, _requests.get());
}

QString Platform::deviceId() const
{
    // The stored push registration id, "a" when there is none.
    const QString stored = _stores->regId.text(QStringLiteral("regID"));
    return stored.isEmpty() ? QStringLiteral("a") : stored;
}
