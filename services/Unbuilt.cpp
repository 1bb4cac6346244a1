/*
 * Keeps a registry of the living slots, so that they can be listed or emptied together.
 */
#include "services/Unbuilt.h"

#include <vector>

#include "platform/core/Log.h"

namespace dalvony::unbuilt {
namespace {

std::vector<SlotBase*>& Registry() {
    // Built on first use, so a slot with static lifetime in another source file can register
    // whatever the initialisation order.
    static std::vector<SlotBase*> slots;
    return slots;
}

}  // namespace

// Name() reads group_ and operation_, which are declared before notBuilt_ and so already set.
SlotBase::SlotBase(std::string_view group, std::string_view operation)
    : group_(group), operation_(operation), notBuilt_(Name() + " is not built yet") {
    Registry().push_back(this);
}

SlotBase::~SlotBase() {
    std::erase(Registry(), this);
}

std::string SlotBase::Name() const {
    return std::string(group_) + "." + std::string(operation_);
}

void SlotBase::SayNotBuilt() const {
    // Emptying a slot does not reset this: it warns once in its life.
    if (said_) return;
    said_ = true;
    engine::Log::Warning(notBuilt_);
}

std::span<SlotBase* const> AllSlots() {
    return Registry();
}

void EmptyAll() {
    for (SlotBase* slot : Registry()) slot->Empty();
}

}  // namespace dalvony::unbuilt
