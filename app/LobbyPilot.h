#pragma once

#include <optional>

namespace App {

class GameSetup;

// The end-of-battle rewards as the lobby's screen shows them.
struct ShownReward {
    int Exp = 0;
    int Money = 0;
};

// Works the lobby the way a player would: reads its screens and presses its buttons. Each
// operation is one press (or none when the control is not there or not usable right now); the
// caller lets the game run between presses so the lobby's animations play out.
class LobbyPilot {
public:
    explicit LobbyPilot(GameSetup& game) : _game(game) {}

    // True once the menu's lobby has set itself up.
    bool LobbyReady() const;
    // The rewards on the end-of-battle screen, while it is open.
    std::optional<ShownReward> EndScreenReward() const;
    bool ClaimEndScreenReward();
    // The daily screen opens by itself when the gift is ready.
    bool DailyScreenOpen() const;
    bool ClaimDailyGift();
    // Whether the money shown covers the unlock price shown.
    bool CanAffordBaby() const;
    // Picks the offered baby (the branch toggle with its lock); its egg and the unlock button
    // then fade in.
    bool ShowOfferedBaby();
    // Presses the unlock button when it offers a baby for money the player has.
    bool UnlockAffordableBaby();
    // Opens the map selector and picks the highest open map; the map's number, if any.
    std::optional<int> StartBattleOnHighestMap();
    bool StartBattleOnMap(int map);

private:
    GameSetup& _game;
};

} // namespace App
