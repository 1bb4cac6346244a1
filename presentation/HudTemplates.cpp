/*
 * Builds four small UI trees in code and registers each under its template name. Every builder
 * starts from UiRoot, adds parts with UiChild where it needs them and writes text through Label.
 * RegisterHudTemplates hands each finished tree to the resources as a unique_ptr, so nothing here
 * keeps hold of one.
 */
#include "presentation/HudTemplates.h"

#include <memory>
#include <string>

#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/PopupInfo.h"

namespace dalvony {
namespace {

constexpr engine::Color kCard = engine::Color::Hex(0xFFF8EC);
constexpr engine::Color kInk = engine::Color::Hex(0x2E2E33);
constexpr engine::Color kGold = engine::Color::Hex(0xFFC93C);
constexpr engine::Color kGreen = engine::Color::Hex(0x3DBE5A);

// The caller owns the root. Root and children are each put on the UI layer explicitly, so a part
// added without UiChild has to set it itself.
std::unique_ptr<engine::GameObject> UiRoot(std::string name, engine::Vec2 size) {
    auto root = std::make_unique<engine::GameObject>(std::move(name));
    root->SetLayer(engine::kUILayer);
    root->AddComponent<engine::RectTransform>().sizeDelta = size;
    return root;
}

// Returns a reference into the parent's tree, not an owned object. `at` becomes the anchored
// position and is zero when left out.
engine::GameObject& UiChild(engine::GameObject& parent, std::string name, engine::Vec2 size,
                            engine::Vec2 at = {}) {
    engine::GameObject& child = parent.CreateChild(std::move(name));
    child.SetLayer(engine::kUILayer);
    auto& rect = child.AddComponent<engine::RectTransform>();
    rect.sizeDelta = size;
    rect.anchoredPosition = at;
    return child;
}

engine::Text& Label(engine::GameObject& object, std::string text, int size, engine::Color color, bool bold) {
    auto& label = object.AddComponent<engine::Text>(std::move(text), size);
    label.color = color;
    label.bold = bold;
    // Text takes no raycasts, so a label lying over a button, such as "OK", does not catch the tap
    // meant for the button.
    label.raycastTarget = false;
    return label;
}

std::unique_ptr<engine::GameObject> PopUpBox() {
    auto box = UiRoot(std::string(kPopUpBoxTemplate), {820, 520});
    box->AddComponent<engine::Image>("panel", kCard);
    auto& info = box->AddComponent<PopupInfo>();
    // PopupInfo points at parts of its own tree, and title and description start empty for whoever
    // shows the box to fill. With centred pivots the title covers 135 to 225 in height, the
    // description -90 to 130 and the button -235 to -125, so a taller part would overlap its
    // neighbour.
    info.title = &Label(UiChild(*box, "Title", {760, 90}, {0, 180}), "", 56, kInk, true);
    info.description = &Label(UiChild(*box, "Description", {760, 220}, {0, 20}), "", 40, kInk, false);
    engine::GameObject& ok = UiChild(*box, "OkButton", {260, 110}, {0, -180});
    ok.AddComponent<engine::Image>("button", kGreen);
    info.okButton = &ok.AddComponent<engine::Button>();
    Label(UiChild(ok, "Label", {240, 90}), "OK", 48, engine::Color::White(), true);
    return box;
}

std::unique_ptr<engine::GameObject> RisingText() {
    auto root = UiRoot(std::string(kRisingTextTemplate), {320, 90});
    engine::GameObject& canvas = UiChild(*root, "Canvas", {320, 90});
    // The group sits on the "Canvas" child and not on the root, unlike the tap mark's, so code
    // that fades this text must look for it there.
    canvas.AddComponent<engine::CanvasGroup>();
    Label(UiChild(canvas, "Text", {320, 90}), "+0", 56, kGold, true);
    return root;
}

std::unique_ptr<engine::GameObject> AutoClickEarning() {
    auto root = UiRoot(std::string(kAutoClickEarningTemplate), {320, 80});
    Label(UiChild(*root, "Text", {320, 80}), "+0", 52, kGold, true);
    return root;
}

// Anchored at the canvas's bottom-left corner, so that its position is the tap's point.
std::unique_ptr<engine::GameObject> TapMark() {
    auto root = UiRoot(std::string(kTapMarkTemplate), {120, 120});
    auto& rect = *root->GetComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    root->AddComponent<engine::CanvasGroup>().alpha = 1;
    auto& ring = root->AddComponent<engine::Image>("circle", engine::Color::Hex(0xFFFFFF, 0.55f));
    // Neither the ring nor the dot takes raycasts, so a mark still on show does not block the next
    // tap at the same place.
    ring.raycastTarget = false;
    engine::GameObject& dot = UiChild(*root, "Dot", {40, 40});
    dot.AddComponent<engine::Image>("circle", engine::Color::Hex(0xFFFFFF, 0.9f)).raycastTarget = false;
    return root;
}

}  // namespace

// The constant that registers a template also names its root object inside the builder, so the two
// names stay the same when one is changed.
void RegisterHudTemplates(engine::Resources& resources) {
    resources.RegisterTemplate(std::string(kPopUpBoxTemplate), PopUpBox());
    resources.RegisterTemplate(std::string(kRisingTextTemplate), RisingText());
    resources.RegisterTemplate(std::string(kAutoClickEarningTemplate), AutoClickEarning());
    resources.RegisterTemplate(std::string(kTapMarkTemplate), TapMark());
}

}  // namespace dalvony
