#pragma once

#include <memory>

class FinishedGameRecord;
class OpenGameRecord;
class Screen;

// Every screen one screen can switch to, by name. The app makes them (app/Screens.cpp, the one
// file that includes every screen), so a screen asks here for the next one and no screen
// folder includes another's screens:
//   screenSwitch(Screens::menu(), true);
namespace Screens {

std::unique_ptr<Screen> registerScreen();
std::unique_ptr<Screen> loginClass();
std::unique_ptr<Screen> createAccount();
std::unique_ptr<Screen> menu();
std::unique_ptr<Screen> gameOverview(const OpenGameRecord &record);
std::unique_ptr<Screen> dasSpiel(const OpenGameRecord &record);
std::unique_ptr<Screen> startGameClass();
std::unique_ptr<Screen> zufallSpiel();
std::unique_ptr<Screen> searchPlayer();
std::unique_ptr<Screen> manageFriends();
std::unique_ptr<Screen> manageFBfriends();
std::unique_ptr<Screen> manageAnfragen();
std::unique_ptr<Screen> beeOver();
std::unique_ptr<Screen> gameFinishedOverview(const FinishedGameRecord &record);
std::unique_ptr<Screen> statisticClass();
std::unique_ptr<Screen> ewigeHighscore();
std::unique_ptr<Screen> freundeHighscore();
std::unique_ptr<Screen> spieleHighscore();
std::unique_ptr<Screen> vergleichClass();
std::unique_ptr<Screen> settingsClass();
std::unique_ptr<Screen> sendFrage();

}
