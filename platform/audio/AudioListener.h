#pragma once
// The ears of the scene, usually on the main camera. With no enabled listener nothing is heard; the
// master volume scales every source.

#include <vector>

#include "platform/core/Component.h"

namespace engine {

class AudioListener : public Behaviour<AudioListener> {
public:
    // 0…1 over every source (out-of-range and non-finite values are clamped; NaN reads 0).
    static float Volume();
    static void SetVolume(float volume);
    // Whether an enabled listener on an active object exists.
    static bool AnyListening();

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline float volume_ = 1;
    static inline std::vector<AudioListener*> listening_;
};

}  // namespace engine
