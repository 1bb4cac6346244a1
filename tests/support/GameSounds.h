#pragma once
// The sound controller's sources in a scene built by hand: one object per source under
// "SoundController", as the main scene has them, put where the controller keeps them (as its Awake
// would, but without the controller, so that only the game's own calls play them). Their clips have
// their lengths, so that a sound plays for a while. The controller's places are emptied when this goes.

#include <array>
#include <string>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Scene.h"
#include "presentation/SoundController.h"

namespace dalvony_test {

class GameSounds {
public:
    // `scene` is being built, on the current engine.
    explicit GameSounds(engine::Scene& scene) {
        engine::RegisterClipLengths(engine::AudioSystem::Get());
        engine::GameObject& controller = scene.CreateObject("SoundController", nullptr);
        for (const auto& [name, place] : Places()) {
            const bool music = std::string(name) == "bgMusic";
            *place = &controller.CreateChild(name).AddComponent<engine::AudioSource>(name, music);
        }
    }
    ~GameSounds() {
        for (const auto& place : Places()) *place.second = nullptr;
    }
    GameSounds(const GameSounds&) = delete;
    GameSounds& operator=(const GameSounds&) = delete;

private:
    using S = dalvony::SoundController;
    static std::array<std::pair<const char*, engine::AudioSource**>, 9> Places() {
        return {{{"bgMusic", &S::BgPlay},
                 {"TapSound", &S::TapSound},
                 {"cow0", &S::cow0},
                 {"cow1", &S::cow1},
                 {"cow2", &S::cow2},
                 {"cow3", &S::cow3},
                 {"cow4", &S::cow4},
                 {"levelUp", &S::levelUp},
                 {"confettie", &S::confettie}}};
    }
};

}  // namespace dalvony_test
