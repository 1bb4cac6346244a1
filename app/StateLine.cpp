#include "app/StateLine.h"

#include <map>
#include <string>
#include <variant>

#include "economy/DataStructure.h"
#include "economy/IdleCurrencyRecord.h"
#include "economy/UpgradeDataFile.h"
#include "farm/CharacterHandler.h"
#include "farm/CountData.h"
#include "platform/persistence/JsonRecord.h"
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

// What the player can see that prompts them: locks, tap-me pop-ups, hints, panels, the message box.
Json Visible(const engine::Scene& scene) {
    Json names = Json::array();
    for (const SceneReference& ref : MainSceneReferences()) {
        bool prompts = ref.kind == RefKind::Lock || ref.kind == RefKind::PopUp || ref.kind == RefKind::HintText ||
                       ref.kind == RefKind::HintPointer;
        if (!prompts) continue;
        if (engine::GameObject* object = scene.Find(ref.path); object && object->ActiveInHierarchy())
            names.push_back(ref.field);
    }
    for (std::string_view group : {"Canvas/Hints", "Canvas/Tutorial", "Canvas/Panels", "Canvas/Panels/PopUpParent"}) {
        engine::GameObject* parent = scene.Find(group);
        if (!parent || !parent->ActiveInHierarchy()) continue;
        for (int i = 0; i < parent->ChildCount(); ++i) {
            engine::GameObject& child = parent->Child(i);
            if (child.ActiveInHierarchy() && child.Name() != "PopUpParent") names.push_back(child.Name());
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
