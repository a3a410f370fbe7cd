#pragma once
// A scene that offers rewarded videos may be the first of the process (a
// level started on its own): the services a reward needs, as the main menu's
// first run would have wired them.

class Player;

namespace online {

// The save loaded, the shop that prices the rewards instantiated, and, for a
// player without a journal, the process's journal to record the grants and
// the ads service's save for the cooldowns. What is wired already stays.
void EnsureRewardServices(Player& player);

}  // namespace online
