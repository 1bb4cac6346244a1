// The templates the game instantiates carry the children, tags and components it looks for, and
// every model the scene or a template draws is registered, well formed and cheap enough to draw.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/collision/Collider.h"
#include "platform/collision/Rigidbody.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/SceneReferences.h"
#include "scene/models/FarmModels.h"
#include "tests/scene/SceneFixture.h"

namespace dalvony::test {
namespace {

using engine::GameObject;

// The tests here use the same fixture, and so the same built scene, as those of the main scene.
// Templates are fetched by name from the engine's resources and inspected in place, without being
// instantiated; a missing one throws with its name. One group of tests checks the names, tags,
// components and animation states that game code looks up by string, where a typing error would
// show up only at run time. The other gathers renderers and canvases from the scene and the
// templates together, then checks the models behind them.
const GameObject& Template(std::string_view name) {
    const GameObject* t = engine::Engine::Current().Resources().FindTemplate(name);
    if (!t) throw std::runtime_error("no template " + std::string(name));
    return *t;
}

// The conditions run from left to right, so a missing object ends the check before it is
// dereferenced. The result is returned rather than expected here, which lets the caller put the
// template's name in the failure.
bool HasFillBar(const GameObject& o, std::string_view path) {
    const GameObject* fill = o.Find(path);
    return fill && fill->GetComponent<engine::Image>() && fill->Parent()->Name() == "FillBg";
}

TEST_F(MainSceneTest, EveryTemplateIsRegistered) {
    for (std::string_view name : MainSceneTemplates())
        EXPECT_NE(Engine().Resources().FindTemplate(name), nullptr) << name;
}

TEST_F(MainSceneTest, CowModelsComeInBothSetsWithTheirStatesAndBar) {
    // The brown variants exist in the low-poly set alone, so the list is written out instead of
    // being formed from all combinations.
    const std::vector<std::string> models = {
        CowModelName(kLowPolyModelSet, "Calf"),       CowModelName(kLowPolyModelSet, "Cow"),
        CowModelName(kLowPolyModelSet, "Calf_Brown"), CowModelName(kLowPolyModelSet, "Cow_Brown"),
        CowModelName(kDetailedModelSet, "Calf"),      CowModelName(kDetailedModelSet, "Cow")};
    for (const std::string& name : models) {
        ASSERT_NE(Engine().Resources().FindModel(name), nullptr) << name;
        const GameObject& model = Template(name);
        // One name is used for three things that must stay in step: the registered model, the
        // template, and the model its renderer draws.
        EXPECT_EQ(model.GetComponent<engine::MeshRenderer>()->model, name);
        const auto* animator = model.GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr) << name;
        for (const char* state : {"BabyCrawlingAnim", "WalkAndEat", "WalkAndEat_1", "Eat", "Idle_1", "Idle_2",
                                  "Idle_3", "Idle_4"})
            EXPECT_TRUE(animator->HasState(state)) << name << " " << state;
        EXPECT_TRUE(HasFillBar(model, "Canvas/FillBg/FillImage")) << name;
    }
}

TEST_F(MainSceneTest, TemplatesHaveWhatTheGameLooksFor) {
    const GameObject& cow = Template("CowCharacter");
    EXPECT_EQ(cow.Tag(), "Player");
    EXPECT_NE(cow.GetComponent<engine::NavMeshAgent>(), nullptr);
    EXPECT_NE(cow.GetComponent<engine::BoxCollider>(), nullptr);

    const GameObject& earning = Template("EntryEarning");
    // Fatal, because the next line reads the first child. The text is found by position, so
    // nothing may be inserted before it.
    ASSERT_GT(earning.ChildCount(), 0);
    EXPECT_NE(earning.Child(0).GetComponent<engine::Text>(), nullptr) << "its first child holds the text";

    for (const char* name :
         {"worker_ForMeatAtMeatFactory", "worker_ForSkinAtMeatFactory", "worker_ForMilkPackaging",
          "worker_ForLeatherFactory", "worker_ForCheeseFactory", "worker_ForMilkShakeFactory"}) {
        const GameObject& worker = Template(name);
        // Path steps are separated by slashes; the colon is part of the child's name, and the path
        // has to match it to the letter.
        EXPECT_NE(worker.Find("Cow Boy:Hips/Box"), nullptr) << name;
        EXPECT_TRUE(worker.GetComponent<engine::Animator>()->HasState("CowBoy_Walk With Hay")) << name;
    }

    const GameObject& hand = Template("cowBoyPre");
    EXPECT_TRUE(HasFillBar(hand, "Canvas/FillBg/FillImage"));
    EXPECT_NE(hand.Find("Grass"), nullptr);
    EXPECT_TRUE(hand.GetComponent<engine::Animator>()->HasState("Cow Boy Hay Pickup"));

    for (const char* name : {"KindergartenChild", "SchoolChild"}) {
        const GameObject& figure = Template(name);
        EXPECT_EQ(figure.Tag(), "RandomMovement") << name;
        // The figures carry the same bar path as the cows and the hand, so one helper covers them
        // all.
        EXPECT_TRUE(HasFillBar(figure, "Canvas/FillBg/FillImage")) << name;
        EXPECT_NE(figure.GetComponent<engine::NavMeshAgent>(), nullptr) << name;
    }

    for (const char* name : {"milkTruckPre", "grassTruckPre"}) {
        const GameObject& truck = Template(name);
        EXPECT_NE(truck.GetComponent<engine::NavMeshAgent>(), nullptr) << name;
        EXPECT_NE(truck.Find("Truck/WheelFront"), nullptr) << name;
        EXPECT_NE(truck.Find("Truck/WheelBack"), nullptr) << name;
    }
    // The bar is required of the milk truck alone; the grass truck is not checked for one.
    EXPECT_TRUE(HasFillBar(Template("milkTruckPre"), "Canvas/FillBg/FillImage"));
}

TEST_F(MainSceneTest, RouteTrucksHaveTheirBarAndTaggedEnds) {
    for (std::string_view name : MainSceneTemplates()) {
        // Route trucks are picked by the ending of their name, so a new template that ends in
        // TruckPre is tested without a change here. The two excluded trucks move by navigation
        // agent and are covered above.
        if (!name.ends_with("TruckPre") || name == "milkTruckPre" || name == "grassTruckPre") continue;
        const GameObject& truck = Template(name);
        EXPECT_TRUE(HasFillBar(truck, "Truck/Canvas/FillBg/FillImage")) << name;
        EXPECT_NE(truck.GetComponent<engine::Rigidbody>(), nullptr)
            << name << ": triggers report to the truck";
        int front = 0, back = 0;
        for (int i = 0; i < truck.ChildCount(); ++i) {
            const GameObject& child = truck.Child(i);
            const auto* box = child.GetComponent<engine::BoxCollider>();
            // The ends count only as direct children with a trigger box. A tagged child whose
            // collider is solid is passed over, and the totals below then come out as 0.
            if (!box || !box->isTrigger) continue;
            // CompareTag adds 1 or 0, so the totals catch a missing end as well as a doubled one.
            front += child.CompareTag("truckFrontCollider");
            back += child.CompareTag("truckBackCollider");
        }
        EXPECT_EQ(front, 1) << name;
        EXPECT_EQ(back, 1) << name;
    }
}

// Every renderer of the scene (shown or not) and of every template.
std::vector<const engine::MeshRenderer*> AllRenderers(const engine::Scene& scene,
                                                      const engine::Resources& resources) {
    // The component search fills a vector of non-const pointers and adds to it on each call; the
    // return statement then copies them into a vector of const ones. The pointers are borrowed and
    // hold only while the scene and the templates exist.
    std::vector<engine::MeshRenderer*> found;
    for (int i = 0; i < scene.RootCount(); ++i) scene.Root(i).GetComponentsInChildren(found, true);
    // Templates are not among the scene's roots, so they have to be searched separately.
    for (std::string_view name : MainSceneTemplates())
        resources.FindTemplate(name)->GetComponentsInChildren(found, true);
    return {found.begin(), found.end()};
}

TEST_F(MainSceneTest, WorldCanvasesNeverTakeTaps) {
    std::vector<engine::Canvas*> canvases;
    for (int i = 0; i < Scene().RootCount(); ++i) Scene().Root(i).GetComponentsInChildren(canvases, true);
    for (std::string_view name : MainSceneTemplates())
        Engine().Resources().FindTemplate(name)->GetComponentsInChildren(canvases, true);
    int world = 0;
    for (const engine::Canvas* canvas : canvases) {
        // Screen canvases are passed over, since buttons there may need taps. A world canvas that
        // took them could catch a tap meant for the object behind it.
        if (!canvas->IsWorldSpace()) continue;
        ++world;
        EXPECT_FALSE(canvas->receivesRaycasts) << canvas->gameObject().Name();
    }
    // Guards against an empty pass: if the search found hardly any world canvases, the loop above
    // would have proved nothing.
    EXPECT_GT(world, 30);
}

TEST_F(MainSceneTest, EveryDrawnModelIsRegistered) {
    const auto renderers = AllRenderers(Scene(), Engine().Resources());
    // As with the canvases, a low count would mean that the search failed, not that the models are
    // in order.
    EXPECT_GT(renderers.size(), 100u);
    for (const engine::MeshRenderer* r : renderers)
        EXPECT_NE(Engine().Resources().FindModel(r->model), nullptr)
            << r->gameObject().Name() << ": " << r->model;
}

TEST_F(MainSceneTest, ModelsAreWellFormedAndCheap) {
    // The software renderer of the test machines is bound by vertex work: keep every model small.
    constexpr std::size_t kMaxVertices = 600;
    // Goes through all registered models, including those that nothing in the scene draws.
    for (const auto& [name, mesh] : Engine().Resources().Models()) {
        EXPECT_LE(mesh.vertices.size(), kMaxVertices) << name;
        // An empty index list would slip through the next check, because 0 % 3 is 0.
        ASSERT_FALSE(mesh.indices.empty()) << name;
        EXPECT_EQ(mesh.indices.size() % 3, 0u) << name;
        // An index must be below the vertex count: with 600 vertices the highest valid one is 599.
        // The assertion is fatal, so a broken mesh is reported once instead of for each index.
        for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size()) << name;
        // Normals have to be of unit length within 0.001; a zero normal fails too.
        for (const auto& v : mesh.vertices) ASSERT_NEAR(v.normal.Length(), 1.0f, 1e-3f) << name;
        // The comparison is strict, so a model without any width along x fails, as does one whose
        // bounds were left equal.
        EXPECT_LT(mesh.boundsMin.x, mesh.boundsMax.x) << name;
    }
}

}  // namespace
}  // namespace dalvony::test
