#pragma once
// The steps of a scene's build, in the order the scene declares here. Each step is added under its
// name and runs at the place of that name in the list, whatever the order of the adds; adding a name
// again replaces its step, so that registering twice (another session in the same process) never
// runs a step twice. A name the list does not know (a test's own adjustment) runs after the listed
// steps, in the order added.

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dalvony {

// The main scene's steps. Each may rely on the components of the steps above it.
inline constexpr std::string_view kMainSceneSteps[] = {
    "economy",      // the data store, which every later component reads as it wakes
    "ads",          // the ad facade, before anything offers a video
    "farm",         // the farm controller and its scene references
    "cows",         // the cows', items' and milkers' templates, the workers, the box queues
    "hud",          // the HUD, the camera, and the farm's hints and camera points
    "trucks",       // the export fleet
    "living farm",  // supply trucks, ambient figures, milk stands (read the farm's templates)
    "upgrades",     // the upgrade sheet, over the HUD's button
    "offers",       // the flying offers and their panels
    "rewards",      // the level bar's claims and the offline panel (reach the HUD)
    "boosts",       // time travel and the store (reach the HUD's bottom bar)
    "consent",      // the privacy prompt, shown again from the settings
    "settings",     // the sound controller and the settings screen
    "motion",       // the small behaviours, last: they attach to what the steps above made
};

// The loading scene's steps.
inline constexpr std::string_view kLoadingSceneSteps[] = {
    "boot",  // the analytics kit, the loader and the consent prompt
};

template <class... Args>
class SetupSteps {
public:
    using Step = std::function<void(Args...)>;

    explicit SetupSteps(std::span<const std::string_view> order) : listed_(order.size()), order_(order) {}

    void Add(std::string_view name, Step step) {
        const auto at = std::find(order_.begin(), order_.end(), name);
        if (at != order_.end()) {
            listed_[std::size_t(at - order_.begin())] = std::move(step);
            return;
        }
        for (auto& [existing, own] : unlisted_)
            if (existing == name) {
                own = std::move(step);
                return;
            }
        unlisted_.emplace_back(std::string(name), std::move(step));
    }
    void Clear() {
        for (Step& step : listed_) step = nullptr;
        unlisted_.clear();
    }
    void Run(Args... args) const {
        for (const Step& step : listed_)
            if (step) step(args...);
        for (const auto& [name, step] : unlisted_) step(args...);
    }

private:
    std::vector<Step> listed_;  // by the place of its name in order_
    std::span<const std::string_view> order_;
    std::vector<std::pair<std::string, Step>> unlisted_;
};

}  // namespace dalvony
