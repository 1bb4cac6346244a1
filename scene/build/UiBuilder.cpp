/*
 * Turns a UiNode layout tree into engine objects, giving each a RectTransform and the components
 * its node asks for. Both entry points prepare a root object, let Fill set its rectangle and
 * components, then hand it to BuildChildren, which repeats this for the nodes below. One makes the
 * root a canvas in a scene; the other returns a detached tree that the caller owns.
 */
#include "scene/build/UiBuilder.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace dalvony::build {

namespace {

using engine::GameObject;

// Alignment casts a position in this list straight to engine::TextAnchor, so the order must follow
// the enum's values.
constexpr std::string_view kAlignments[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                            "LowerLeft",  "LowerCenter",  "LowerRight"};

engine::TextAnchor Alignment(std::string_view name) {
    const auto it = std::find(std::begin(kAlignments), std::end(kAlignments), name);
    // "LowerLeft" is at index 6 and becomes TextAnchor 6; an unknown name falls back to 4, the
    // place of "MiddleCenter".
    return engine::TextAnchor(it == std::end(kAlignments) ? 4 : int(it - std::begin(kAlignments)));
}

void Fill(GameObject& object, const UiNode& node) {
    // Dereferenced unchecked, so the object needs its RectTransform before Fill is called.
    auto& rect = *object.GetComponent<engine::RectTransform>();
    rect.anchorMin = node.anchorMin;
    rect.anchorMax = node.anchorMax;
    rect.pivot = node.pivot;
    rect.anchoredPosition = node.position;
    rect.sizeDelta = node.size;
    if (node.image) {
        auto& image = object.AddComponent<engine::Image>(node.image->sprite, node.image->color);
        image.raycastTarget = node.image->takesTaps;
        if (node.image->filled) {
            image.type = engine::ImageType::Filled;
            image.fillAmount = node.image->fill;
        }
    }
    if (node.text) {
        auto& text = object.AddComponent<engine::Text>(node.text->text, node.text->fontSize);
        text.color = node.text->color;
        text.alignment = Alignment(node.text->alignment);
        text.bold = node.text->bold;
        // Labels stay out of tap detection, so text lying over a button does not catch the tap.
        text.raycastTarget = false;
    }
    if (node.button) object.AddComponent<engine::Button>();
    if (node.canvasGroup) object.AddComponent<engine::CanvasGroup>();
    if (node.scrollbar) object.AddComponent<engine::Scrollbar>();
}

// Works depth first in layout order; a node without children ends the recursion.
void BuildChildren(GameObject& parent, const UiNode& node) {
    for (const UiNode& child : node.children) {
        GameObject& object = parent.CreateChild(child.name);
        object.SetLayer(engine::kUILayer);
        object.AddComponent<engine::RectTransform>();
        Fill(object, child);
        BuildChildren(object, child);
        // Set last, once the node's whole subtree exists; the descendants keep their own flags.
        if (!child.active) object.SetActive(false);
    }
}

}  // namespace

GameObject& BuildScreenUi(engine::Scene& scene, const UiNode& root, int sortingOrder) {
    GameObject& canvasObject = engine::CreateUIObject(scene, root.name, nullptr);
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    Fill(canvasObject, root);
    BuildChildren(canvasObject, root);
    return canvasObject;
}

std::unique_ptr<GameObject> BuildUiTemplate(const UiNode& root) {
    auto object = std::make_unique<GameObject>(root.name);
    object->SetLayer(engine::kUILayer);
    object->AddComponent<engine::RectTransform>();
    Fill(*object, root);
    BuildChildren(*object, root);
    if (!root.active) object->SetActive(false);
    return object;
}

}  // namespace dalvony::build
