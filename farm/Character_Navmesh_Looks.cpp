// The cow agent's looks: its model for each kind, its parent, the animations, the milking bar with its
// milker, and the "+amount" pop-up of an entry earning.

#include "farm/CharacterHandler.h"
#include "farm/Character_Navmesh.h"
#include "logistics/AnimationCallbck.h"
#include "logistics/CowBoyCharacter.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace dalvony {
namespace {

using Type = CharacterType;

// Swaps the cow's model and plays its clips, keeping anim and fillImage pointed at the current
// model. EnableDisableCharacter discards the old model and has SetCurrentCharacter build the new
// one, so animation calls must come after it. At a stand, PlayIdleAnimation calls a milker whose
// callback starts the milking bar, and the bar's end, natural or forced, sends him home through
// milkMen.
constexpr float kPopUpRise = 10;
constexpr float kPopUpSeconds = 3;

engine::GameObject* ParentFor(const CharacterHandler& handler, CharacterType type) {
    switch (type) {
        case Type::CowAtFeeding_InQueue:
            return handler.feedingQueue_characterParent;
        case Type::CowAtMilking_InQueue:
            return handler.milkingQueue_characterParent;
        default:
            return handler.characterParent;
    }
}

}  // namespace

engine::GameObject* Character_Navmesh::Model() const {
    // A destroyed child can still be listed for a while, so without this test the old model could
    // be returned just after a swap.
    for (int i = 0; i < gameObject().ChildCount(); ++i) {
        engine::GameObject& child = gameObject().Child(i);
        if (!child.IsPendingDestroy()) return &child;
    }
    return nullptr;
}

void Character_Navmesh::EnableDisableCharacter(CharacterType type) {
    // The old model goes; a milking bar still running is finished, so its milker is sent home.
    milkingBar_.Kill(true);
    // The old models are hidden at once because their destruction may come later. The bar's tween
    // had to end first, as it writes to an image inside one of them.
    for (int i = 0; i < gameObject().ChildCount(); ++i) {
        engine::GameObject& child = gameObject().Child(i);
        child.SetActive(false);
        scene().Destroy(child);
    }
    // Both pointed into the old model. They stay null if no template is found, so their users test
    // them.
    anim = nullptr;
    fillImage = nullptr;
    if (!IsCowKind(type)) return;
    CharacterHandler& handler = Handler();
    const std::string model = handler.GetCowModel(type, characterInfo->_color);
    if (!model.empty())
        if (const engine::GameObject* original = engine::Engine::Current().Resources().FindTemplate(model))
            SetCurrentCharacter(*original);
    gameObject().SetParent(ParentFor(handler, type));
}

// The model is built anew, not just shown again, so pointers into the earlier one must not be
// kept. A running milking bar is finished on the way.
void Character_Navmesh::EnableCharacter() {
    if (agent) agent->SetEnabled(true);
    EnableDisableCharacter(thisCharacterType);
}

void Character_Navmesh::DisableCharacter() {
    if (agent) agent->SetEnabled(false);
    // Only the model is hidden; the cow object stays active, so its Update and stay go on.
    if (engine::GameObject* model = Model()) model->SetActive(false);
}

void Character_Navmesh::SetCurrentCharacter(const engine::GameObject& model) {
    engine::GameObject& shown = scene().Instantiate(model, &gameObject());
    shown.transform().SetLocalPosition({});
    shown.transform().SetLocalEulerAngles({});
    anim = shown.GetComponent<engine::Animator>();
    // The path must match the template's child names. Without a bar, StartFillingAnim just sends
    // the milker home.
    engine::GameObject* bar = shown.Find("Canvas/FillBg/FillImage");
    fillImage = bar ? bar->GetComponent<engine::Image>() : nullptr;
}

void Character_Navmesh::PlayWalkAnimation() {
    // Clearing the mark lets the next PlayWalkAndEatAnimation choose a clip again.
    if (engine::GameObject* model = Model())
        if (auto* callback = model->GetComponent<AnimationCallbck>()) callback->isStartedAnim = false;
    if (agent) agent->SetSpeed(_speed);
    if (!anim) return;
    anim->speed = 1;
    anim->Play("BabyCrawlingAnim");
}

void Character_Navmesh::PlayWalkAndEatAnimation() {
    engine::GameObject* model = Model();
    auto* callback = model ? model->GetComponent<AnimationCallbck>() : nullptr;
    // A clip already marked as started is left to run, and no random number is drawn.
    if (callback && callback->isStartedAnim) return;
    if (agent) agent->SetSpeed(_speed);
    // The grazing clip stops the walk for a while, so it is drawn from the game's own numbers.
    engine::Random& random = engine::Engine::Current().Rand();
    const char* clip = "WalkAndEat";
    // An even first draw, half of them, keeps WalkAndEat. After an odd one, 0, 3, 6 or 9 gives
    // Eat, so Eat comes up in 20% of cases and WalkAndEat_1 in 30%. Draws of 7 and then 6 give
    // Eat.
    if (random.Range(0, 10) % 2 != 0) clip = random.Range(0, 10) % 3 == 0 ? "Eat" : "WalkAndEat_1";
    if (anim) {
        anim->speed = 1;
        anim->Play(clip);
    }
    if (callback) callback->isStartedAnim = true;
}

void Character_Navmesh::RandomIdleAnimation() {
    // Looks draw from their own generator and leave the game's sequence unchanged. Each clip has a
    // quarter of the range: 60 gives Idle_3.
    const int r = engine::Engine::Current().CosmeticRand().Range(0, 100);
    const char* idle = r < 25 ? "Idle_1" : r < 50 ? "Idle_2" : r < 75 ? "Idle_3" : "Idle_4";
    if (anim) anim->Play(idle);
}

void Character_Navmesh::PlayIdleAnimation() {
    CowBoyCharacter* milker =
        Handler().InstantiateCowBoy(nullptr, nullptr, false, characterInfo->milkStandIndex);
    if (milker) {
        // The milker and the cow know each other by id, since either may be gone when the other
        // needs it; a callback for a vanished cow then does nothing.
        milkMen = milker->gameObject().Id();
        engine::Scene* cowScene = &scene();
        const engine::ObjectId cow = gameObject().Id();
        milker->callBack = [cowScene, cow](engine::GameObject& g) {
            if (engine::GameObject* object = cowScene->Resolve(cow))
                if (auto* agentOfCow = object->GetComponent<Character_Navmesh>())
                    agentOfCow->StartFillingAnim(&g);
        };
    }
    RandomIdleAnimation();
}

void Character_Navmesh::StartFillingAnim(engine::GameObject* /*g*/) {
    // A milker who comes after his cow has left its stand only turns back.
    if (!characterInfo->isGoingToMilkStand || !fillImage) {
        SendMilkerHome();
        return;
    }
    engine::GameObject& fill = fillImage->gameObject();
    engine::GameObject* bar = fill.Parent();
    fillImage->fillAmount = 0;
    if (bar) bar->SetActive(true);
    // With a stay of 20 seconds and 5 left, the bar starts at (20 - 5) / 20 = 0.75 and fills in 5
    // seconds, ending with the stay. A stay of zero shows it full and avoids the division.
    const float t = float(Handler().StayTimeAt(FarmStation::Milking));
    const float r = characterInfo->remainTimeToStay;
    fillImage->fillAmount = t > 0 ? (t - r) / t : 1;
    milkingBar_ = scene()
                      .Tweens()
                      .Float(fill, &fillImage->fillAmount, 1, r)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([this, bar] {
                          // This also runs when EnableDisableCharacter kills the tween, which it
                          // does before destroying the model that holds the bar.
                          if (bar) bar->SetActive(false);
                          SendMilkerHome();
                      });
}

void Character_Navmesh::SendMilkerHome() {
    engine::GameObject* milker = milkMen ? scene().Resolve(milkMen) : nullptr;
    // Clearing the id makes a second call harmless, as when the bar's end and ReturnMilkStand both
    // send him home.
    milkMen = 0;
    if (auto* boy = milker ? milker->GetComponent<CowBoyCharacter>() : nullptr) boy->ReturnToHome();
}

void Character_Navmesh::InstantiateEntryEnrningPre(const std::string& str) {
    if (!entryEarningPre) return;
    engine::Scene& here = scene();
    // It is made under the cow only to take its position. At the meat factory the cow is destroyed
    // right after paying.
    engine::GameObject& popUp = here.Instantiate(*entryEarningPre, &gameObject());
    popUp.transform().SetLocalPosition({});
    // It rises on its own, so that it outlives the cow.
    popUp.SetParent(Handler().characterParent);
    if (popUp.ChildCount() > 0)
        if (auto* text = popUp.Child(0).GetComponentInChildren<engine::Text>()) text->text = "+" + str;
    // Read after the change of parent, because the tween works in the new parent's space: from
    // height 2 it rises to 12.
    const engine::Vec3 from = popUp.transform().LocalPosition();
    const engine::ObjectId id = popUp.Id();
    here.Tweens()
        .MoveLocal(popUp, from + engine::Vec3{0, kPopUpRise, 0}, kPopUpSeconds)
        .OnComplete([&here, id] {
            if (engine::GameObject* done = here.Resolve(id)) here.Destroy(*done);
        });
}

}  // namespace dalvony
