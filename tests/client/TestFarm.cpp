/*
 * Builds the meshes, scene and HUD that the client's tests draw and click. BuildTestFarm registers
 * the models by name first, then places objects that refer to those names, adds the camera and
 * hands over to BuildHud. Pointers to the camera, button and bar are left in the caller's
 * TestFarm, which also counts clicks.
 */
#include "tests/client/TestFarm.h"

#include "platform/camera/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace dalvony_test {

using namespace engine;

Mesh BoxMesh(Vec3 size, Color color) {
    Mesh mesh;
    // Only x and z are halved; h.y is the full height, because the base sits at y = 0.
    const Vec3 h{size.x / 2, size.y, size.z / 2};
    // Six faces, four corners each, so every face keeps its own normal.
    const Vec3 faces[6][4] = {
        {{-h.x, 0, -h.z}, {h.x, 0, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}},
        {{h.x, 0, h.z}, {-h.x, 0, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}},
        {{-h.x, 0, h.z}, {-h.x, 0, -h.z}, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}},
        {{h.x, 0, -h.z}, {h.x, 0, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}},
        {{-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}},
        {{-h.x, 0, h.z}, {h.x, 0, h.z}, {h.x, 0, -h.z}, {-h.x, 0, -h.z}},
    };
    for (const auto& face : faces) {
        auto base = std::uint32_t(mesh.vertices.size());
        // Outward: from the box's middle through the face's middle.
        Vec3 normal = Normalized((face[0] + face[2]) * 0.5f - Vec3{0, h.y / 2, 0});
        // The corners are listed so that the cross product of a triangle's first two edges points
        // into the box on all six faces. The normal is worked out from position instead, so a new
        // face must keep the same turning order.
        for (const Vec3& corner : face) mesh.vertices.push_back({corner, normal, color});
        // Two triangles share the diagonal from corner 0 to corner 2. For the second face base is
        // 4, giving 4, 5, 6 and 4, 6, 7.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
    }
    mesh.RecomputeBounds();
    return mesh;
}

// The object takes the model's name, so several of one model share it. The name is not checked
// here, and an unregistered one still gives an object.
GameObject& AddModel(Scene& scene, const std::string& model, Vec3 position, Color tint) {
    GameObject& object = scene.CreateObject(model);
    object.transform().SetLocalPosition(position);
    object.AddComponent<MeshRenderer>(model, tint);
    return object;
}

namespace {

// A four-legged figure facing +z: body, head in front, legs below.
Mesh FigureMesh() {
    Mesh figure;
    auto append = [&figure](Mesh part, Vec3 offset) {
        // Taken before the part's vertices go in, so its indices can be moved past those already
        // there: the second box starts at 24.
        auto base = std::uint32_t(figure.vertices.size());
        for (Vertex v : part.vertices) {
            v.position += offset;
            figure.vertices.push_back(v);
        }
        for (auto i : part.indices) figure.indices.push_back(base + i);
    };
    Color white = Color::Hex(0xFFFFFF);
    // The legs are 0.7 high, so the body rests on them at that height. The head starts at z =
    // 0.85, inside the body's front at z = 1, which leaves no gap.
    append(BoxMesh({1.0f, 0.8f, 2.0f}, white), {0, 0.7f, 0});
    append(BoxMesh({0.7f, 0.7f, 0.7f}, Color::Hex(0x333333)), {0, 1.1f, 1.2f});
    for (float x : {-0.35f, 0.35f})
        for (float z : {-0.75f, 0.75f}) append(BoxMesh({0.25f, 0.7f, 0.25f}, white), {x, 0, z});
    figure.RecomputeBounds();
    return figure;
}

void BuildHud(Scene& scene, TestFarm& farm) {
    GameObject& canvasObject = CreateUIObject(scene, "Canvas", nullptr);
    canvasObject.AddComponent<Canvas>();

    GameObject& buttonObject = CreateUIObject(scene, "BreedButton", &canvasObject);
    auto* rect = buttonObject.GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->anchoredPosition = {0, 200};
    rect->sizeDelta = {400, 200};
    buttonObject.AddComponent<Image>("button_orange", kButtonColor);
    farm.button = &buttonObject.AddComponent<Button>();
    // The listener keeps a reference to farm, so the TestFarm must outlive the button.
    farm.button->onClick.AddListener([&farm] { ++farm.clicks; });
    GameObject& label = CreateUIObject(scene, "Label", &buttonObject);
    label.GetComponent<RectTransform>()->StretchToParent();
    label.AddComponent<Text>("BREED", 70).bold = true;

    GameObject& barObject = CreateUIObject(scene, "Bar", &canvasObject);
    auto* barRect = barObject.GetComponent<RectTransform>();
    barRect->anchorMin = barRect->anchorMax = {0.5f, 1};
    // Anchored to the top edge, so a negative y moves the bar down into the screen.
    barRect->anchoredPosition = {0, -150};
    barRect->sizeDelta = {800, 80};
    farm.bar = &barObject.AddComponent<Image>("", kBlue);
    farm.bar->type = ImageType::Filled;
    farm.bar->fillAmount = 0.5f;
}

}  // namespace

void BuildTestFarm(Engine& engine, TestFarm& farm) {
    engine.Resources().RegisterModel("TestGround", BoxMesh({80, 0.1f, 80}, kGroundColor));
    // White vertices let one model serve for the red and blue boxes, which differ only in tint.
    engine.Resources().RegisterModel("TestBox", BoxMesh({2, 2, 2}, Color::White()));
    engine.Resources().RegisterModel("TestFigure", FigureMesh());
    Scene& scene = engine.CurrentScene();

    // The slab is 0.1 thick with its base at its own origin, so lowering it by 0.1 puts the top at
    // y = 0, where the boxes stand.
    AddModel(scene, "TestGround", {0, -0.1f, 0}).GetComponent<MeshRenderer>()->castShadow = false;
    AddModel(scene, "TestBox", {0, 0, 0}, kRed);
    AddModel(scene, "TestBox", {-6, 0, 4}, kBlue);

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    cameraObject.transform().SetPosition({85, 65, 15});
    // The direction depends on where the camera is, so this has to follow SetPosition.
    cameraObject.transform().LookAt({0, 0, 0});
    farm.camera = &cameraObject.AddComponent<Camera>();
    // Half the view's height: 24 units are visible from top to bottom, and 13.5 across in a 540 by
    // 960 window.
    farm.camera->orthographicSize = 12;
    farm.camera->farClipPlane = 400;

    BuildHud(scene, farm);
}

}  // namespace dalvony_test
