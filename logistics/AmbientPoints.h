#pragma once
// Where the ambient figures go: the farm controller's own point sets, drawn from the cosmetic random
// numbers so that a figure never changes what the game's own draws give, and the milk stands only
// looked at, never taken from the pool the cows take them from.

#include "farm/CharacterType.h"

namespace engine {
class Transform;
}

namespace dalvony {

// A random point where an item of this kind goes when it leaves its place (as GetTargetTransform).
engine::Transform* AmbientTargetPoint(CharacterType type);
// A random point inside the area of this kind (as GetLocalTargetTransform).
engine::Transform* AmbientLocalPoint(CharacterType type);
// A milk stand that no cow holds, chosen at random; null when every stand is held.
engine::Transform* FreeMilkStand();

}  // namespace dalvony
