/*
 * Paints a whole mesh in one colour by overwriting the colour of its vertices. Enabling the
 * component paints black, and the three declared operations choose a colour and pass it to Paint.
 */
#include "presentation/addColor.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

namespace dalvony {

void addColor::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&addColor::DoBlack>("DoBlack");
    ops.Add<&addColor::DoWhite>("DoWhite");
    ops.Add<&addColor::DoDefault>("DoDefault");
}

void addColor::OnEnable() {
    DoBlack();
}

void addColor::DoBlack() {
    Paint(engine::Color::Black());
}

void addColor::DoWhite() {
    Paint(engine::Color::White());
}

void addColor::DoDefault() {
    Paint(kDefaultColour);
}

void addColor::Paint(engine::Color colour) {
    // The renderer's model name is remembered after the first lookup, so a later change of the
    // renderer's model is not followed.
    if (mesh.empty())
        if (const auto* renderer = GetComponent<engine::MeshRenderer>()) mesh = renderer->model;
    engine::Mesh* model = engine::Engine::Current().Resources().FindModelToEdit(mesh);
    if (!model) {
        engine::Log::Warning("addColor on \"" + gameObject().Name() + "\": no model \"" + mesh +
                             "\" to paint");
        return;
    }
    for (engine::Vertex& vertex : model->vertices) vertex.color = colour;
}

}  // namespace dalvony
