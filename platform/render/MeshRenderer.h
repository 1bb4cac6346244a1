#pragma once
// Draws a model from the resources at its object's transform. Headless it only keeps state.

#include <string>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshRenderer : public Behaviour<MeshRenderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::string model, Color tint = Color::White())
        : model(std::move(model)), tint(tint) {}

    std::string model;            // name in Resources
    Color tint = Color::White();  // multiplies the vertex colours
    bool castShadow = true;       // a soft blob under the object
};

}  // namespace engine
