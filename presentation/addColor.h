#pragma once
// Vertex colouring of a cow's mesh: black when enabled, white or the default brown on request. The
// colours go into the shared model, so every object drawing that model changes with it.

#include <string>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace dalvony {

class addColor : public engine::Behaviour<addColor> {
public:
    static constexpr engine::Color kDefaultColour{0.5764706f, 0.40784314f, 0.24705882f, 1};

    static void DeclareOperations(engine::OperationTable& ops);

    void DoBlack();
    void DoWhite();
    void DoDefault();

    void OnEnable() override;

    // The model painted; empty means the model of the object's own mesh renderer.
    std::string mesh;

private:
    void Paint(engine::Color colour);
};

}  // namespace dalvony
