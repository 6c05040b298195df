// The one place that knows every screen: each screen asks here for the next one.
#include "kit/Screens.h"

#include "Funktionen/ManageAnfragen.h"
#include "beendete/BeeOver.h"
#include "beendete/GameFinishedOverview.h"
#include "game/DasSpiel.h"
#include "game/GameOverview.h"
#include "game/ManageFBfriends.h"
#include "game/ManageFriends.h"
#include "game/StartGameClass.h"
#include "game/ZufallSpiel.h"
#include "game/menu.h"
#include "game/searchPlayer.h"
#include "login/CreateAccount.h"
#include "login/LoginClass.h"
#include "login/Register.h"
#include "settings/SendFrage.h"
#include "settings/SettingsClass.h"
#include "statistic/HighscoreList.h"
#include "statistic/StatisticClass.h"
#include "statistic/VergleichClass.h"

namespace Screens {

// The functions here build a new screen on the heap and hand it over as a unique_ptr, so the
// caller owns it, and two calls for the same screen give two separate objects.
std::unique_ptr<Screen> registerScreen() { return std::make_unique<Register>(); }
std::unique_ptr<Screen> loginClass() { return std::make_unique<LoginClass>(); }
std::unique_ptr<Screen> createAccount() { return std::make_unique<CreateAccount>(); }
// The leading :: is needed: inside this namespace the plain name menu finds this function, which
// hides the class of the same name.
std::unique_ptr<Screen> menu() { return std::make_unique<::menu>(); }
std::unique_ptr<Screen> gameOverview(const OpenGameRecord &record) { return std::make_unique<GameOverview>(record); }
// DasSpiel plays one word per object: while its round is unfinished it asks here for a fresh
// screen, with a record that carries the round's category and words.
std::unique_ptr<Screen> dasSpiel(const OpenGameRecord &record) { return std::make_unique<DasSpiel>(record); }
std::unique_ptr<Screen> startGameClass() { return std::make_unique<StartGameClass>(); }
std::unique_ptr<Screen> zufallSpiel() { return std::make_unique<ZufallSpiel>(); }
// As with menu, the :: reaches the class past the function of that name.
std::unique_ptr<Screen> searchPlayer() { return std::make_unique<::searchPlayer>(); }
std::unique_ptr<Screen> manageFriends() { return std::make_unique<ManageFriends>(); }
std::unique_ptr<Screen> manageFBfriends() { return std::make_unique<ManageFBfriends>(); }
// Takes no record: the screen fetches its list itself, under the player's name.
std::unique_ptr<Screen> manageAnfragen() { return std::make_unique<ManageAnfragen>(); }
std::unique_ptr<Screen> beeOver() { return std::make_unique<BeeOver>(); }
// The screen copies the record into its own member, so the caller's object need not outlive this
// call.
std::unique_ptr<Screen> gameFinishedOverview(const FinishedGameRecord &record) { return std::make_unique<GameFinishedOverview>(record); }
std::unique_ptr<Screen> statisticClass() { return std::make_unique<StatisticClass>(); }
std::unique_ptr<Screen> ewigeHighscore() { return std::make_unique<EwigeHighscore>(); }
std::unique_ptr<Screen> freundeHighscore() { return std::make_unique<FreundeHighscore>(); }
std::unique_ptr<Screen> spieleHighscore() { return std::make_unique<SpieleHighscore>(); }
std::unique_ptr<Screen> vergleichClass() { return std::make_unique<VergleichClass>(); }
std::unique_ptr<Screen> settingsClass() { return std::make_unique<SettingsClass>(); }
std::unique_ptr<Screen> sendFrage() { return std::make_unique<SendFrage>(); }

}
