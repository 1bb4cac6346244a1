#include "app/StateLine.h"

#include <map>
#include <string>
#include <variant>

#include "economy/DataStructure.h"
#include "economy/IdleCurrencyRecord.h"
#include "economy/UpgradeDataFile.h"
#include "farm/CharacterHandler.h"
#include "farm/CountData.h"
#include "platform/camera/Screen.h"
#include "platform/persistence/JsonRecord.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scene/SceneReferences.h"

namespace dalvony {
namespace {

using Json = nlohmann::ordered_json;

Json Preferences(engine::PreferenceStore& prefs) {
    Json all = Json::object();
    for (const auto& [key, value] : prefs.All())
        std::visit([&, &k = key](const auto& v) { all[k] = v; }, value);
    return all;
}

// Walking records per kind, keyed by the kind's number.
Json WalkingByKind(const WalkingCharacterData& walking) {
    std::map<int, int> counts;
    for (const auto& record : walking.walkingCharacterList)
        if (record) ++counts[int(record->characterType)];
    Json out = Json::object();
    for (const auto& [type, count] : counts) out[std::to_string(type)] = count;
    return out;
}

// An object that puts something on the screen: an image or text of its own or of a child, within the
// screen (panels wait off-screen until they slide in; empty parents show nothing).
bool ShowsSomething(const engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        auto area = rect->ScreenRect();
        if (area &&
            (area->x >= float(engine::Screen::Width()) || area->y >= float(engine::Screen::Height()) ||
             area->x + area->width <= 0 || area->y + area->height <= 0))
            return false;
    }
    if (auto* graphic = object.GetComponent<engine::Graphic>(); graphic && graphic->color.a > 0) return true;
    for (int i = 0; i < object.ChildCount(); ++i)
        if (ShowsSomething(object.Child(i))) return true;
    return false;
}

// What the player can see that prompts them: locks, tap-me pop-ups, hints, panels, the message box.
Json Visible(const engine::Scene& scene) {
    Json names = Json::array();
    for (const SceneReference& ref : MainSceneReferences()) {
        bool prompts = ref.kind == RefKind::Lock || ref.kind == RefKind::PopUp ||
                       ref.kind == RefKind::HintText || ref.kind == RefKind::HintPointer;
        if (!prompts) continue;
        if (engine::GameObject* object = scene.Find(ref.path); object && object->ActiveInHierarchy())
            names.push_back(ref.field);
    }
    for (std::string_view group :
         {"Canvas/Hints", "Canvas/Tutorial", "Canvas/Panels", "Canvas/Panels/PopUpParent"}) {
        engine::GameObject* parent = scene.Find(group);
        if (!parent || !parent->ActiveInHierarchy()) continue;
        for (int i = 0; i < parent->ChildCount(); ++i) {
            engine::GameObject& child = parent->Child(i);
            if (child.Name() != "PopUpParent" && ShowsSomething(child)) names.push_back(child.Name());
        }
    }
    return names;
}

}  // namespace

nlohmann::ordered_json BuildStateLine(GameSession& session) {
    const auto& time = session.Engine().Time();
    Json state;
    state["time"] = time.time;
    state["frame"] = time.frameCount;
    if (DataStructure* store = DataStructure::Instance()) {
        state["money"] = store->gameCurrency.GetStringForSave();
        state["gems"] = store->gems.GetStringForSave();
    }
    state["prefs"] = Preferences(session.Prefs());
    if (DataStructure* store = DataStructure::Instance())
        state["stations"] = Json::parse(UpgradeDataText(store->SavedRecords()));
    if (CharacterHandler* farm = CharacterHandler::Instance()) {
        state["counts"] = Json::parse(engine::ToJson(farm->countData));
        state["walking"] = WalkingByKind(farm->walkingCharacterData);
        state["managerRequirementCount"] = farm->managerRequirementCount;
    }
    if (session.InMainScene()) state["visible"] = Visible(session.Engine().CurrentScene());
    return state;
}

}  // namespace dalvony
