/*
 * Times a press that begins on this object and grants money when it was long enough. Update feeds
 * the press and release handlers, and pressed_ ties a release to a press that began here.
 */
#include "presentation/Cheat.h"

#include "economy/DataStructure.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace dalvony {
namespace {

// Whether the topmost UI object under the pointer is this object or inside it.
bool PointerOn(const engine::GameObject& object) {
    const std::vector<engine::GameObject*> hits =
        engine::EventSystem::Get().RaycastAll(engine::Input::Get().PointerPosition());
    for (const engine::GameObject* hit = hits.empty() ? nullptr : hits.front(); hit; hit = hit->Parent())
        if (hit == &object) return true;
    return false;
}

}  // namespace

void Cheat::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&Cheat::OnClickAdd_10M_Cells>("OnClickAdd_10M_Cells");
}

void Cheat::Update() {
    if (!enabledByCommandLine) return;
    const engine::Input& input = engine::Input::Get();
    if (input.PointerDown() && PointerOn(gameObject())) OnPointerDown();
    // The release may happen anywhere; only the press has to be on the object.
    if (input.PointerUp() && pressed_) OnPointerUp();
}

void Cheat::OnPointerDown() {
    pressed_ = true;
    startTime = engine::Engine::Current().Clock().Now();
}

void Cheat::OnPointerUp() {
    pressed_ = false;
    endTime = engine::Engine::Current().Clock().Now();
    // Strictly more: a hold that reads 10 seconds gives nothing, one that reads 11 does.
    if ((endTime - startTime).Seconds() > kHoldSeconds) OnClickAdd_10M_Cells();
}

void Cheat::OnClickAdd_10M_Cells() {
    // Tested again because this operation can also be reached by name, without passing through
    // Update.
    if (!enabledByCommandLine) return;
    if (DataStructure* store = DataStructure::Instance())
        store->UpdateGameCurrency(IdleCurrency(10, 15), false);
}

}  // namespace dalvony
