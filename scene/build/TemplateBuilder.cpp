/*
 * Assembles the objects that are copied into play later and hands them to the resources as
 * templates, outside the scene. Each starts as a detached root owned by a unique_ptr, receives its
 * models, agent, animator and bars, and is then given away through Register under the root's own
 * name. After that the local pointer is empty, so all assembly has to come first. The six groups
 * only register and never look up one another's templates, so their order is free.
 */
#include "scene/build/TemplateBuilder.h"

#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/collision/Collider.h"
#include "platform/collision/Rigidbody.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scene/build/BuildHelpers.h"
#include "scene/models/FarmModels.h"
#include "scene/models/Palette.h"

namespace dalvony::build {

namespace {

using engine::GameObject;
using engine::Vec3;
namespace pal = palette;

// The names matter beyond this list: AddGrazingStates picks the states that get walking events by
// their text.
constexpr const char* kCowStates[] = {"BabyCrawlingAnim", "WalkAndEat", "WalkAndEat_1", "Eat",
                                      "Idle_1",           "Idle_2",     "Idle_3",       "Idle_4"};
constexpr const char* kHandStates[] = {"CowBoy_Walk", "CowBoy_Walk With Hay", "Cow Boy Hay Pickup"};

std::unique_ptr<GameObject> Root(std::string name) {
    return std::make_unique<GameObject>(std::move(name));
}

GameObject& Register(BuildContext& c, std::unique_ptr<GameObject> root) {
    // The name is copied out first because the order in which call arguments are evaluated is not
    // fixed: read inside the call, it could come after the root had been moved away.
    std::string name = root->Name();
    return c.resources.RegisterTemplate(std::move(name), std::move(root));
}

// "Canvas/FillBg/FillImage": the bar over a figure (milking, grass), hidden until it runs.
void AddFigureBar(BuildContext& c, GameObject& figure, float height) {
    GameObject& canvas = AddWorldCanvas(figure, "Canvas", {0, height, 0}, {160, 34}, c.facing);
    AddFillBar(canvas, {160, 30}, pal::kCharcoal, pal::kSky);
}

// Walk cycles pause for a bite: the events stop and restart the walker (AnimationCallbck).
void AddGrazingStates(engine::Animator& animator) {
    // Three of the eight states, WalkAndEat, WalkAndEat_1 and Eat, receive the events. The walker
    // stops at 0.5 and starts again at 1.3, which lies before the state's 1.6, so the restart
    // comes within the same cycle.
    for (const char* state : kCowStates) animator.AddState(state, 1.6f);
    for (auto& state : animator.states)
        if (state.name.starts_with("WalkAndEat") || state.name == "Eat")
            state.AddEvent(0.5f, "OnStopWalking").AddEvent(1.3f, "OnStartWalking");
}

// Whoever takes no part in the farm's economy (the hands, the figures, the supply trucks) walks as eye
// candy: the cows never see them, so they cannot change how the farm plays.
enum class Walker { Game, Cosmetic };

// Cosmetic is the default, and CowCharacter is the one caller that asks for Game. A new character
// that counts in the economy has to pass it too, or the cows will not notice it.
void AddAgent(GameObject& object, float speed, float radius, Walker walker = Walker::Cosmetic) {
    auto& agent = object.AddComponent<engine::NavMeshAgent>();
    agent.SetSpeed(speed);
    agent.SetRadius(radius);
    agent.SetCosmetic(walker == Walker::Cosmetic);
}

// These templates are only the look of a cow: model, animation and bar, with no agent, collider or
// tag, which belong to CowCharacter. Each is registered under its model's name, so the name from
// CowModelName finds both the mesh and the template.
void CowModels(BuildContext& c) {
    const std::string models[] = {
        CowModelName(kLowPolyModelSet, "Calf"),       CowModelName(kLowPolyModelSet, "Cow"),
        CowModelName(kLowPolyModelSet, "Calf_Brown"), CowModelName(kLowPolyModelSet, "Cow_Brown"),
        CowModelName(kDetailedModelSet, "Calf"),      CowModelName(kDetailedModelSet, "Cow")};
    for (const std::string& model : models) {
        auto root = Root(model);
        root->AddComponent<engine::MeshRenderer>(model);
        AddGrazingStates(root->AddComponent<engine::Animator>());
        AddFigureBar(c, *root, 2.4f);
        Register(c, std::move(root));
    }
}

void FarmFlow(BuildContext& c) {
    const FarmSettings& s = c.farm.settings;
    // Has no renderer of its own; this is the moving, solid part of a cow, separate from the looks
    // registered by CowModels. Its box is 1.6 high around y 0.8, so it rests on the ground.
    auto cow = Root("CowCharacter");
    cow->SetTag("Player");
    AddAgent(*cow, s.agentSpeed, 0.45f, Walker::Game);
    // Solid, not a trigger: the farm's triggers still meet it, and a crowded pen is not searched for
    // cow-to-cow contacts nobody listens to.
    cow->AddComponent<engine::BoxCollider>(Vec3{1.0f, 1.6f, 2.2f}, Vec3{0, 0.8f, 0}, /*isTrigger=*/false);
    Register(c, std::move(cow));

    // An empty object with nothing but its name; a model or component has to be added to the copy.
    Register(c, Root("ProductItem"));

    auto milker = Root("Milker");
    milker->AddComponent<engine::MeshRenderer>("Milker");
    AddAgent(*milker, s.agentSpeed, 0.3f);
    auto& milkerAnimator = milker->AddComponent<engine::Animator>();
    for (const char* state : kHandStates) milkerAnimator.AddState(state, 1.0f);
    Register(c, std::move(milker));

    // Here the root itself is the canvas. AddWorldCanvas needs a parent to create its canvas
    // under, so the same steps are repeated by hand, and a change to one should be made in the
    // other. At the scale of 0.02 the 320 by 90 canvas is 6.4 by 1.8 world units.
    auto earning = Root("EntryEarning");
    earning->SetLayer(engine::kUILayer);
    earning->transform().SetRotation(c.facing);
    earning->transform().SetLocalScale(Vec3::One() * kWorldCanvasScale);
    auto& canvas = earning->AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::WorldSpace;
    canvas.receivesRaycasts = false;
    earning->AddComponent<engine::RectTransform>().sizeDelta = {320, 90};
    AddText(AddUiChild(*earning, "Text", {320, 90}), "+0", 72, pal::kGold);
    Register(c, std::move(earning));

    auto dust = Root("dustParticle");
    auto& puff = dust->AddComponent<engine::ParticleSystem>();
    puff.duration = 0.4f;
    puff.startLifetime = 0.9f;
    puff.startSize = 1.2f;
    puff.startColor = pal::kCream;
    puff.maxParticles = 24;
    Register(c, std::move(dust));

    // The figures that stand in for the cows of the feeding and milking areas.
    const std::pair<const char*, std::string> figures[] = {
        {"KindergartenChild", CowModelName(kLowPolyModelSet, "Calf")},
        {"SchoolChild", CowModelName(kLowPolyModelSet, "Cow_Brown")}};
    // Unlike the cows, these figures have their look and their agent on one object, and no
    // collider. They share the grazing states and the bar height with the cow models, so code that
    // drives those finds the same names here.
    for (const auto& [name, model] : figures) {
        auto figure = Root(name);
        figure->SetTag("RandomMovement");
        figure->AddComponent<engine::MeshRenderer>(model);
        AddAgent(*figure, s.agentSpeed, 0.5f);
        AddGrazingStates(figure->AddComponent<engine::Animator>());
        AddFigureBar(c, *figure, 2.4f);
        Register(c, std::move(figure));
    }
}

// Puts the model and the animator on the root itself and nothing more; an agent, a bar or
// something to carry is the caller's part.
GameObject& AddHandFigure(GameObject& root, std::string_view model) {
    root.AddComponent<engine::MeshRenderer>(std::string(model));
    auto& animator = root.AddComponent<engine::Animator>();
    for (const char* state : kHandStates) animator.AddState(state, 1.0f);
    return root;
}

// The six workers get no agent here, while cowBoyPre does and walks at the cows' speed.
void Workers(BuildContext& c) {
    const char* names[] = {"worker_ForMeatAtMeatFactory", "worker_ForSkinAtMeatFactory",
                           "worker_ForMilkPackaging",     "worker_ForLeatherFactory",
                           "worker_ForCheeseFactory",     "worker_ForMilkShakeFactory"};
    for (const char* name : names) {
        auto worker = Root(name);
        AddHandFigure(*worker, "Worker");
        // The carried box hangs on the hips, so it follows them if they move. Its height is 0.95 +
        // 0.2 = 1.15, the same as that of the grass bundle below.
        GameObject& hips = worker->CreateChild("Cow Boy:Hips");
        hips.transform().SetLocalPosition({0, 0.95f, 0});
        GameObject& box = AddModel(hips, "Box", "CarriedBox", {0, 0.2f, 0.42f});
        // Hidden until the worker has something to carry; the grass bundle of cowBoyPre is visible
        // from the start.
        box.SetActive(false);
        Register(c, std::move(worker));
    }
    auto hand = Root("cowBoyPre");
    AddHandFigure(*hand, "GrassHand");
    AddAgent(*hand, c.farm.settings.agentSpeed, 0.3f);
    AddFigureBar(c, *hand, 2.6f);
    AddModel(*hand, "Grass", "GrassBundle", {0, 1.15f, 0.42f});
    Register(c, std::move(hand));
}

// The wheels are children of the body, so they move and hide with it.
void AddWheels(GameObject& body) {
    AddModel(body, "WheelFront", "WheelPair", {0, 0.45f, 1.55f});
    AddModel(body, "WheelBack", "WheelPair", {0, 0.45f, -1.6f});
}

// "Truck/Load": ten crates on the bed, two rows of four and two on top, shown as the load grows.
void AddLoadCrates(GameObject& body, std::string_view crate) {
    GameObject& load = body.CreateChild("Load");
    // The number in the name is the loading order: the lower eight come first, from the back of
    // the bed forward, and the two on top last.
    for (int i = 0; i < 10; ++i) {
        const bool top = i >= 8;
        // Even crates go left and odd ones right, and the whole-number division i / 2 gives a pair
        // the same z. Crate 5 stands at (0.47, 0.95, -0.4); crate 9 is on top at (0.47, 1.57,
        // -1.35). The lower pairs run from z -2.0 to 0.4 in steps of 0.8.
        const Vec3 at{(i % 2 == 0 ? -0.47f : 0.47f), 0.95f + (top ? 0.62f : 0.0f),
                      top ? -1.35f : -2.0f + 0.8f * float(i / 2)};
        AddModel(load, "Crate_" + std::to_string(i), crate, at).SetActive(false);
    }
}

// Twelve trucks: five tankers without crates and seven that carry them. They have no agent, unlike
// the supply trucks, so their movement has to come from elsewhere.
void RouteTrucks(BuildContext& c) {
    struct RouteTruck {
        const char* name;
        const char* model;
        const char* crate;  // none: the tank shows no crates
    };
    const RouteTruck trucks[] = {{"milkPackagingImportTruckPre", "Truck_MilkTanker", nullptr},
                                 {"CheesefactoryImportTruckPre", "Truck_MilkTanker", nullptr},
                                 {"IceCreamImportTruckPre", "Truck_MilkTanker", nullptr},
                                 {"milkShakeImportTruckPre", "Truck_MilkTanker", nullptr},
                                 {"ChocolateImportTruckPre", "Truck_MilkTanker", nullptr},
                                 {"LeatherTruckPre", "Truck_Skins", "Box_Skin"},
                                 {"meatExportTruckPre", "Truck_Box_Meat", "Box_Meat"},
                                 {"milkBoxExportTruckPre", "Truck_Box_Milk", "Box_Milk"},
                                 {"cheeseBoxExportTruckPre", "Truck_Box_Cheese", "Box_Cheese"},
                                 {"iceCreamBoxExportTruckPre", "Truck_Box_IceCream", "Box_IceCream"},
                                 {"milkShakeExportTruckPre", "Truck_Box_MilkShake", "Box_MilkShake"},
                                 {"chocolateExportTruckPre", "Truck_Box_Chocolate", "Box_Chocolate"}};
    for (const RouteTruck& route : trucks) {
        auto truck = Root(route.name);
        // Triggers on the children report to the truck's own components.
        truck->AddComponent<engine::Rigidbody>();
        GameObject& body = AddModel(*truck, "Truck", route.model);
        AddWheels(body);
        if (route.crate) AddLoadCrates(body, route.crate);
        // The bar sits under the body here, so its path from the root starts with Truck; on a
        // supply truck it is directly under the root.
        GameObject& canvas = AddWorldCanvas(body, "Canvas", {0, 4.2f, 0}, {220, 40}, c.facing);
        AddFillBar(canvas, {220, 36}, pal::kCharcoal, pal::kLeafLight);
        const std::pair<const char*, float> ends[] = {{"truckFrontCollider", 2.3f},
                                                      {"truckBackCollider", -2.3f}};
        for (const auto& [tag, z] : ends) {
            // The sign of z chooses the name. The trigger object stays at the truck's origin and
            // only its box is shifted: the front one covers z 2.05 to 2.55, so the object's
            // position does not tell where the end of the truck is.
            GameObject& end = truck->CreateChild(z > 0 ? "FrontTrigger" : "BackTrigger");
            end.SetTag(tag);
            end.AddComponent<engine::BoxCollider>(Vec3{1.6f, 1.5f, 0.5f}, Vec3{0, 0.9f, z},
                                                  /*isTrigger=*/true);
        }
        Register(c, std::move(truck));
    }
}

// These trucks drive by an agent on the root, with their own speed setting, and have no rigidbody,
// end triggers or crates.
void SupplyTrucks(BuildContext& c) {
    const std::pair<const char*, const char*> trucks[] = {{"milkTruckPre", "Truck_SupplyMilk"},
                                                          {"grassTruckPre", "Truck_Grass"}};
    for (const auto& [name, model] : trucks) {
        auto truck = Root(name);
        AddAgent(*truck, c.farm.settings.supplyTruckSpeed, 0.2f);
        GameObject& body = AddModel(*truck, "Truck", model);
        AddWheels(body);
        // Compared as text, because == on two const char pointers would compare addresses. Of the
        // two trucks only the milk one gets a bar.
        if (std::string_view(name) == "milkTruckPre") AddFigureBar(c, *truck, 4.2f);
        Register(c, std::move(truck));
    }
}

void FlyingButtons(BuildContext& c) {
    const std::pair<const char*, const char*> buttons[] = {{"moneyButtonPre", "FlyingMoney"},
                                                           {"dimondButtonPre", "FlyingGem"},
                                                           {"timeTravelButtonPre", "FlyingClock"}};
    for (const auto& [name, model] : buttons) {
        auto button = Root(name);
        button->AddComponent<engine::MeshRenderer>(model);
        // A sphere of one fixed size serves all three buttons, whatever the bounds of their
        // models.
        button->AddComponent<engine::SphereCollider>(1.4f);
        Register(c, std::move(button));
    }
}

}  // namespace

// Needs the camera's rotation in the context to be final, since the canvases are turned by it
// while the templates are built.
void RegisterTemplates(BuildContext& c) {
    CowModels(c);
    FarmFlow(c);
    Workers(c);
    RouteTrucks(c);
    SupplyTrucks(c);
    FlyingButtons(c);
}

}  // namespace dalvony::build
