#include "app/StateLine.h"

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "economy/DataStructure.h"
#include "economy/IdleCurrencyRecord.h"
#include "economy/UpgradeDataFile.h"
#include "farm/CountData.h"
#include "farm/FarmReadings.h"
#include "logistics/ExportTruckHandler.h"
#include "platform/ads/LocalAdKit.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/persistence/JsonRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/DragCamera2D.h"
#include "presentation/PopUp.h"
#include "presentation/PopupInfo.h"
#include "progression/TimeTravel.h"
#include "progression/UpgradeHandler.h"
#include "scene/SceneReferences.h"

namespace dalvony {
namespace {

using Json = nlohmann::ordered_json;

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 (overlong forms,
// surrogates and code points past U+10FFFF are not well formed).
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

// A preference text may hold any bytes; JSON holds only UTF-8, so each byte that is not part of a
// well-formed sequence is shown as the four characters \xHH.
std::string ShownText(std::string_view text) {
    std::string shown;
    while (!text.empty()) {
        std::size_t length = Utf8SequenceLength(text);
        if (length > 0) {
            shown.append(text.substr(0, length));
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            const auto bad = static_cast<unsigned char>(text[0]);
            shown.append({'\\', 'x', kHex[bad >> 4], kHex[bad & 0xF]});
            length = 1;
        }
        text.remove_prefix(length);
    }
    return shown;
}

Json Preferences(engine::PreferenceStore& prefs) {
    Json all = Json::object();
    for (const auto& [key, value] : prefs.All()) {
        std::visit(
            [&, &k = key](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    all[ShownText(k)] = ShownText(v);
                else
                    all[ShownText(k)] = v;
            },
            value);
    }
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

// The trucks on the road, one entry per record in the fleet's list order.
Json Trucks(const AllTruckInfo& fleet) {
    Json trucks = Json::array();
    for (const TruckRecord& truck : fleet.truckList)
        trucks.push_back({{"route", int(truck->truckType)},
                          {"stage", int(truck->pathStage)},
                          {"segment", truck->currentPath},
                          {"load", truck->loadedQuantity},
                          {"loading", truck->isLoading}});
    return trucks;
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
    for (std::string_view group : {"Canvas/Hints", "Canvas/Tutorial", "Canvas/Panels",
                                   "Canvas/Panels/PopUpParent", "Canvas/Panels/RvPanels"}) {
        engine::GameObject* parent = scene.Find(group);
        if (!parent || !parent->ActiveInHierarchy()) continue;
        for (int i = 0; i < parent->ChildCount(); ++i) {
            engine::GameObject& child = parent->Child(i);
            bool holder = child.Name() == "PopUpParent" || child.Name() == "RvPanels";
            if (!holder && ShowsSomething(child)) names.push_back(child.Name());
        }
    }
    return names;
}

// The bars' buttons a player can see and press, by name.
Json HudButtons(const engine::Scene& scene) {
    Json names = Json::array();
    for (std::string_view bar : {"Canvas/TopHUD", "Canvas/BottomHUD"}) {
        const engine::GameObject* root = scene.Find(bar);
        if (!root) continue;
        std::vector<engine::Button*> buttons;
        root->GetComponentsInChildren(buttons);
        for (const engine::Button* button : buttons)
            if (ShowsSomething(button->gameObject())) names.push_back(button->gameObject().Name());
    }
    return names;
}

// Whether the upgrade sheet is up, and the page it shows ("" for none).
Json UpgradePanel(const UpgradeHandler& upgrades) {
    std::string page;
    for (const UpgradePage& p : upgrades.pages)
        if (p.panel && p.panel->ActiveSelf()) page = p.panel->Name();
    return {{"open", upgrades.IsOpen()}, {"page", page}};
}

// The time-travel panel's page in front ("MainBg", "TimeRunningBg", "RewardBg"), or "" with none open.
std::string TimeTravelPage(const engine::Scene& scene) {
    for (const TimeTravel* panel : scene.FindObjectsOfType<TimeTravel>(false))
        for (const engine::GameObject* page : {panel->rewardBg, panel->timeRunningBg, panel->mainBg})
            if (page && page->ActiveSelf()) return page->Name();
    return "";
}

// The message box on screen: its title and text, or null.
Json MessageBox() {
    const PopUp* popUp = PopUp::Instance();
    const engine::GameObject* box = popUp ? popUp->Box() : nullptr;
    const PopupInfo* info = box ? box->GetComponent<PopupInfo>() : nullptr;
    if (!info) return nullptr;
    return {{"title", info->title ? info->title->text : ""},
            {"text", info->description ? info->description->text : ""}};
}

}  // namespace

nlohmann::ordered_json BuildStateLine(GameSession& session) {
    const auto& time = session.Engine().Time();
    Json state;
    state["time"] = time.time;
    state["frame"] = time.frameCount;
    state["clock"] = engine::FormatDateTime(session.Clock().Now());
    if (session.Engine().HasScene()) state["scene"] = session.Engine().CurrentScene().Name();
    state["consent"] = session.Kits().consent.State();
    if (DataStructure* store = DataStructure::Instance()) {
        state["money"] = store->gameCurrency.GetStringForSave();
        state["gems"] = store->gems.GetStringForSave();
    }
    state["prefs"] = Preferences(session.Prefs());
    if (DataStructure* store = DataStructure::Instance())
        state["stations"] = Json::parse(UpgradeDataText(store->SavedRecords()));
    if (const CountData* counts = FarmCounts()) {
        state["counts"] = Json::parse(engine::ToJson(*counts));
        state["walking"] = WalkingByKind(*WalkingRecords());
        state["managerRequirementCount"] = ManagerRequirementCount();
    }
    if (ExportTruckHandler* fleet = ExportTruckHandler::Instance())
        state["trucks"] = Trucks(fleet->allTruckInfo);
    if (UpgradeHandler* upgrades = UpgradeHandler::Instance())
        state["upgradePanel"] = UpgradePanel(*upgrades);
    if (session.InMainScene()) {
        state["visible"] = Visible(session.Engine().CurrentScene());
        state["hudButtons"] = HudButtons(session.Engine().CurrentScene());
        state["timeTravel"] = TimeTravelPage(session.Engine().CurrentScene());
        state["popUp"] = MessageBox();
    }
    if (session.InMainScene()) {
        const engine::Camera* camera = engine::Camera::Main();
        const auto* rig = session.Engine().CurrentScene().FindObjectOfType<DragCamera2D>();
        if (camera && rig) {
            const engine::Vec3 at = rig->transform().Position();
            state["camera"] = {{"x", at.x}, {"z", at.z}, {"size", camera->orthographicSize}};
        }
    }
    if (const auto* ad = engine::LocalAdKit::Get().Showing())
        state["ad"] = {{"format", ad->format == engine::AdFormat::Rewarded ? "rewarded" : "interstitial"},
                       {"secondsLeft", ad->SecondsLeft()}};
    return state;
}

}  // namespace dalvony
