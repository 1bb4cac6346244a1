/*
 * Puts an inactive analytics object, a loader with two inactive child templates, and the consent
 * panel into the given scene. Text and image objects already there are found by path and handed to
 * the analytics component as fields, so those fields are filled before it is woken.
 */
#include "services/WireBoot.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/LoadingScene.h"
#include "services/ConsentPanel.h"
#include "services/CorvaneKitAnalytics.h"
#include "services/GameLoader.h"

namespace dalvony {
namespace {

template <class T>
T* Find(engine::Scene& scene, std::string_view path) {
    engine::GameObject* object = scene.Find(path);
    // A missing object and an object without a T end alike: one logged error and a null return,
    // and the boot goes on.
    T* found = object ? object->GetComponent<T>() : nullptr;
    if (!found) engine::Log::Error("loading scene: nothing at " + std::string(path));
    return found;
}

}  // namespace

void WireBoot(engine::Scene& scene, const LoadingSceneAssets& assets) {
    engine::GameObject& analyticsObject = scene.CreateObject("CorvaneKitAnalytics");
    // Deactivated before the component is added, so the component arrives on an inactive object.
    analyticsObject.SetActive(false);
    auto& analytics = analyticsObject.AddComponent<CorvaneKitAnalytics>();
    analytics.percentage = Find<engine::Text>(scene, "LoadingCanvas/ProgressBar/Percent");
    analytics.fillImage = Find<engine::Image>(scene, "LoadingCanvas/ProgressBar/FillImage");
    analytics.fetchTimeoutSeconds = assets.boot.fetchTimeoutSeconds;

    engine::GameObject& loaderObject = scene.CreateObject("GameLoader");
    auto& loader = loaderObject.AddComponent<GameLoader>();
    for (auto [name, slot] : {std::pair{"AttributionClient_Android", &GameLoader::attributionAndroidTemplate},
                              std::pair{"AttributionClient_iOS", &GameLoader::attributionIosTemplate}}) {
        engine::GameObject& attributionTemplate = scene.CreateObject(name, &loaderObject);
        attributionTemplate.SetActive(false);
        loader.*slot = &attributionTemplate;
    }
    // Captured by reference, so the analytics object must still exist when the event fires.
    loader.onGameReadyToStart.AddListener([&analyticsObject] { analyticsObject.SetActive(true); });

    ConsentPanel::AddTo(scene);
}

}  // namespace dalvony
