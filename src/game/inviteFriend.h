#pragma once

class Screen;

// The invitation through the system's share sheet: a fixed subject and a message that ends with
// the player's own user name, so the invited person can find them. The friends' highscore
// writes the app's title with a small first letter.
enum class InviteWording { Standard, SmallTitle };
void inviteFriend(Screen &screen, InviteWording wording = InviteWording::Standard);
