/*
 * Builds the small object trees that the scene's builders are put together from: models, tap
 * boxes, canvases and bars. EnsurePath reuses whatever already stands on its path, while the Add
 * functions make a new object or component on each call, so repeating one leaves duplicates. For
 * UI the order is a world canvas, then UI children under it, then an image or text on such a
 * child. Sizes below a world canvas are in canvas units, which kWorldCanvasScale turns into world
 * units.
 */
#include "scene/build/BuildHelpers.h"

#include <algorithm>
#include <cmath>

#include "platform/collision/Collider.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace dalvony::build {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Walks the path name by name: the first is looked up in the scene, the later ones under the
// object found before. The loop runs at least once, so there is an object to return even for an
// empty path, whose single name is empty; a trailing slash likewise leads to a nameless last
// child.
GameObject& EnsurePath(engine::Scene& scene, std::string_view path) {
    GameObject* current = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, slash - start);
        GameObject* next = current ? current->Find(name) : scene.Find(name);
        current = next ? next : &scene.CreateObject(std::string(name), current);
        start = slash + 1;
    }
    return *current;
}

GameObject& AddModel(GameObject& parent, std::string name, std::string_view model, Vec3 localPosition,
                     float yawDegrees, float scale) {
    GameObject& object = parent.CreateChild(std::move(name));
    object.transform().SetLocalPosition(localPosition);
    object.transform().SetLocalEulerAngles({0, yawDegrees, 0});
    object.transform().SetLocalScale(Vec3::One() * scale);
    object.AddComponent<engine::MeshRenderer>(std::string(model));
    return object;
}

// Without a mesh the box falls back to a unit cube standing on the origin: at scale 2 that is size
// (2, 2, 2) around (0, 1, 0). The scale given here comes on top of the object's own.
engine::BoxCollider& AddModelCollider(GameObject& object, const engine::Resources& resources,
                                      std::string_view model, float scale) {
    const engine::Mesh* mesh = resources.FindModel(model);
    const Vec3 min = mesh ? mesh->boundsMin : Vec3{-0.5f, 0, -0.5f};
    const Vec3 max = mesh ? mesh->boundsMax : Vec3{0.5f, 1, 0.5f};
    return object.AddComponent<engine::BoxCollider>((max - min) * scale, (max + min) * 0.5f * scale);
}

void GrowToAtLeast(engine::BoxCollider& box, Vec3 worldSize) {
    const Vec3 scale = box.AsComponent().transform().LossyScale();
    // The wanted world size becomes a local one: 2 m on an axis scaled by 0.5 needs 4. An axis of
    // scale 0 keeps its size, which avoids dividing by zero.
    auto grown = [](float size, float least, float s) { return s > 0 ? std::max(size, least / s) : size; };
    const float base = box.center.y - box.size.y * 0.5f;
    box.size = {grown(box.size.x, worldSize.x, std::abs(scale.x)),
                grown(box.size.y, worldSize.y, std::abs(scale.y)),
                grown(box.size.z, worldSize.z, std::abs(scale.z))};
    // A box 1 high around y 0.5 that grows to 4 gets its centre at 2, so it still starts at 0.
    box.center.y = base + box.size.y * 0.5f;
}

GameObject& AddWorldCanvas(GameObject& parent, std::string name, Vec3 localPosition, Vec2 size,
                           engine::Quat facing) {
    GameObject& object = parent.CreateChild(std::move(name));
    object.SetLayer(engine::kUILayer);
    object.transform().SetLocalPosition(localPosition);
    // The world rotation is set, so a turned parent does not turn the canvas away; the parent
    // needs its final rotation before this call.
    object.transform().SetRotation(facing);
    object.transform().SetLocalScale(Vec3::One() * kWorldCanvasScale);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::WorldSpace;
    // Labels and bars over the farm must not swallow the taps meant for what they float over.
    canvas.receivesRaycasts = false;
    object.AddComponent<engine::RectTransform>().sizeDelta = size;
    return object;
}

GameObject& AddUiChild(GameObject& parent, std::string name, Vec2 size, Vec2 anchoredPosition) {
    GameObject& object = parent.CreateChild(std::move(name));
    object.SetLayer(engine::kUILayer);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.sizeDelta = size;
    rect.anchoredPosition = anchoredPosition;
    return object;
}

engine::Image& AddImage(GameObject& object, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Image& AddFillImage(GameObject& object, engine::Color color) {
    auto& image = AddImage(object, color);
    image.type = engine::ImageType::Filled;
    image.fillMethod = engine::FillMethod::Horizontal;
    image.fillAmount = 0;
    return image;
}

engine::Text& AddText(GameObject& object, std::string text, int fontSize, engine::Color color) {
    auto& label = object.AddComponent<engine::Text>(std::move(text), fontSize);
    label.color = color;
    label.bold = true;
    label.raycastTarget = false;
    return label;
}

GameObject& AddFillBar(GameObject& canvas, Vec2 size, engine::Color back, engine::Color fill) {
    GameObject& background = AddUiChild(canvas, "FillBg", size);
    AddImage(background, back);
    GameObject& image = AddUiChild(background, "FillImage", size - Vec2{8, 8});
    AddFillImage(image, fill);
    // Hides the image with it. Callers who need the background reach it as the parent of the
    // returned image.
    background.SetActive(false);
    return image;
}

engine::Quat LookAlong(Vec3 direction) {
    return engine::Quat::LookRotation(engine::Normalized(direction));
}

}  // namespace dalvony::build
