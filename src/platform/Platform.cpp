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

void Platform::shareInvitation(InviteWording wording)
{
    // The share sheet comes with the social network: without the network there is no sheet.
    if (!social().isSupported() || !share().isAvailable())
        return;
    // Read at the tap, exactly as stored; the full stop follows it at once.
    const QString name = ownUserName();
    const QString title = wording == InviteWording::SmallTitle ? QStringLiteral("El tramoyo") : QStringLiteral("El Tramoyo");
    share().share(QStringLiteral("¡Rétame en el juego del ahorcado!"),
        QStringLiteral("¡Ey! ¿Te va un duelo? La app se llama ") + title + QStringLiteral(" y me puedes encontrar por mi nombre de usuario: ") + name
            + QStringLiteral("."));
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
