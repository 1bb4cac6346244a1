#pragma once
// A player of the economy simulator, acting on the game's own classes as their buttons and taps do.
//   idle:   the first-run panel's guided taps; then it is away two hours out of every ten minutes of
//           play and collects the offline panel when it comes back;
//   casual: the guided taps and, every few seconds, breeds, sends both wait areas on, empties the milk
//           container, orders a truck at each queue holding boxes and collects a level's reward;
//   greedy: also, every second, buys whatever it can afford (the next station first, else the upgrade
//           that improves its station the most for its price) and watches every video offered, the
//           level rewards' included.

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/OnlyOfType.h"
#include "economy/IdleCurrency.h"
#include "services/GameSession.h"

namespace dalvony {

class BottomHUD;
class LevelUpScript;
class OffLinePanel;
class TutorialPanel;

enum class PlayerKind { Idle, Casual, Greedy };

std::optional<PlayerKind> ParsePlayerKind(std::string_view name);
std::string_view PlayerKindName(PlayerKind kind);

class SimulatedPlayer {
public:
    // How often the player looks at the game, in frames of the fixed step.
    static constexpr int kGreedyEveryFrames = 60;
    static constexpr int kCasualEveryFrames = 300;
    static constexpr std::uint64_t kIdleVisitFrames = 10 * 60 * 60;
    // Two hours: all the offline panel pays for.
    static constexpr double kIdleAwaySeconds = 2 * 3600;
    // A video asked for and not paid by then is given up.
    static constexpr std::uint64_t kVideoPatienceFrames = 20 * 60;

    explicit SimulatedPlayer(PlayerKind kind) : kind_(kind) {}

    // Called every frame with the frame's number; acts when it is the player's turn.
    void Frame(GameSession& session, std::uint64_t frame);
    // Money the player has spent so far (purchases), so that earnings can be told from spending.
    const IdleCurrency& Spent() const { return spent_; }

private:
    void FollowFirstRunPanel(engine::Scene& scene);
    void TendTheFarm(engine::Scene& scene);
    // True when something was bought.
    bool BuyNextStation();
    bool BuyBestUpgrade();
    void WatchOfferedVideos();
    void ClaimLevel(engine::Scene& scene, std::uint64_t frame);
    void Leave(GameSession& session);
    void CollectOffline(engine::Scene& scene);
    void Pay(const IdleCurrency& before);

    PlayerKind kind_;
    IdleCurrency spent_;
    std::optional<std::uint64_t> videoAskedAt_;  // of the level reward open now
    OnlyOfType<LevelUpScript> levelScript_;
    OnlyOfType<TutorialPanel> firstRunPanel_;
    OnlyOfType<BottomHUD> bottomBar_;
    OnlyOfType<OffLinePanel> offlinePanel_;
};

}  // namespace dalvony
