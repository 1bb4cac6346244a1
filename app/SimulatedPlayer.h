#pragma once
// A player of the economy simulator, acting on the game's own classes as their buttons and taps do.
//   idle:   only the first-run panel's guided taps;
//   casual: also, every few seconds, breeds, sends both wait areas on, empties the milk container and
//           orders a truck at each queue holding boxes;
//   greedy: also, every second, buys whatever it can afford (the next station first, else the upgrade
//           that improves its station the most for its price) and watches every video offered.

#include <optional>
#include <string_view>

#include "economy/IdleCurrency.h"

namespace engine {
class Scene;
}

namespace dalvony {

enum class PlayerKind { Idle, Casual, Greedy };

std::optional<PlayerKind> ParsePlayerKind(std::string_view name);
std::string_view PlayerKindName(PlayerKind kind);

class SimulatedPlayer {
public:
    // How often the player looks at the game, in frames of the fixed step.
    static constexpr int kGreedyEveryFrames = 60;
    static constexpr int kCasualEveryFrames = 300;

    explicit SimulatedPlayer(PlayerKind kind) : kind_(kind) {}

    // Called every frame with the frame's number; acts when it is the player's turn.
    void Frame(engine::Scene& scene, std::uint64_t frame);
    // Money the player has spent so far (purchases), so that earnings can be told from spending.
    const IdleCurrency& Spent() const { return spent_; }

private:
    void FollowFirstRunPanel(engine::Scene& scene);
    void TendTheFarm(engine::Scene& scene);
    // True when something was bought.
    bool BuyNextStation();
    bool BuyBestUpgrade();
    void WatchOfferedVideos();
    void Pay(const IdleCurrency& before);

    PlayerKind kind_;
    IdleCurrency spent_;
};

}  // namespace dalvony
