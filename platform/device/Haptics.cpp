/*
 * Counts each requested kind, then passes it to the attached device, if there is one.
 */
#include "platform/device/Haptics.h"

#include <numeric>

#include "platform/runtime/Runtime.h"

namespace engine {

Haptics& Haptics::Get() {
    return RuntimeSystem<Haptics>(Engine::Current());
}

void Haptics::Play(HapticKind kind) {
    const auto index = std::size_t(kind);
    // A value outside the enum is neither counted nor played.
    if (index >= counts_.size()) return;
    ++counts_[index];
    if (device_) device_->Play(kind);
}

int Haptics::TotalCount() const {
    return std::accumulate(counts_.begin(), counts_.end(), 0);
}

}  // namespace engine
