#pragma once
// A particle effect's object that goes once the effect has played out (its children's effects too),
// checked every 0.1 seconds.

#include "platform/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace dalvony {

class ParticleAutoDestroy : public engine::Behaviour<ParticleAutoDestroy> {
public:
    static constexpr float kCheckPeriod = 0.1f;

    static void DeclareOperations(engine::OperationTable& ops);

    void OnEnable() override;
    void CheckIfAlive();

    engine::ParticleSystem* particles = nullptr;
};

}  // namespace dalvony
