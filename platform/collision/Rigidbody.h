#pragma once
// Groups the colliders of an object and its children into one body: trigger callbacks of any of them
// reach the components of the body's object (as well as those of the collider's own object), and two
// colliders of the same body never touch each other. There is no physical simulation: bodies move
// only by their transforms. A collider without a Rigidbody above it is a body of its own.

#include "platform/core/Component.h"

namespace engine {

class Rigidbody : public Behaviour<Rigidbody> {
public:
    bool isKinematic = true;  // kept for scene data; every body is kinematic here
};

}  // namespace engine
