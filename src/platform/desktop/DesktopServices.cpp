#include "platform/Platform.h"
#include "platform/desktop/DesktopDialogs.h"
#include "platform/desktop/DesktopSystem.h"
#include "platform/desktop/QtSoundPlayer.h"
#include "platform/desktop/StoredRatingPrompt.h"
#include "platform/desktop/UnsupportedServices.h"

Platform::Services desktopServices(const Settings &settings)
{
    Platform::Services services;
    services.push = std::make_unique<NoPushService>();
    services.social = std::make_unique<NoSocialNetwork>();
    services.dialogs = std::make_unique<DesktopDialogs>();
    services.system = std::make_unique<DesktopSystem>();
    // Holds on to the dialogs and system objects, so both must exist by now; moving the
    // unique_ptrs later leaves the objects where they are.
    services.rating = std::make_unique<StoredRatingPrompt>(*services.dialogs, *services.system, settings.storeFolder());
    services.notifications = std::make_unique<NoLocalNotifications>();
    services.share = std::make_unique<NoShareSheet>();
    services.sounds = std::make_unique<QtSoundPlayer>();
    return services;
}
