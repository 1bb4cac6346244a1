#pragma once
// The flying offers: once started (after the upgrade tutorial), a gem button and a time-travel button
// each fly along a free flight path, one of each kind at a time, the kind's frequency in seconds after
// the previous one ended. Tapping one opens its offer panel: a video for gems or for minutes of the
// farm's earnings. A money button exists as well; nothing starts its timer at start-up.

#include <string_view>
#include <vector>

#include "economy/IdleCurrency.h"
#include "platform/core/Component.h"
#include "platform/core/Singleton.h"
#include "scene/SceneBinding.h"

namespace dalvony {

class RvHandler : public engine::Behaviour<RvHandler>, public engine::Singleton<RvHandler> {
public:
    // Seconds of the time-travel offer: the farm's earnings over this long, even or odd draw.
    static constexpr int kTimeTravelSecondsEven = 250;
    static constexpr int kTimeTravelSecondsOdd = 300;
    static constexpr int kGemsEven = 5;
    static constexpr int kGemsOdd = 8;

    static void DeclareOperations(engine::OperationTable& ops);

    engine::GameObject* rvButtonparent = nullptr;
    engine::GameObject* allPanelParent = nullptr;
    const engine::GameObject* moneyButtonPre = nullptr;
    const engine::GameObject* dimondButtonPre = nullptr;
    const engine::GameObject* timeTravelButtonPre = nullptr;
    const engine::GameObject* moneyRewardPanelPre = nullptr;
    const engine::GameObject* dimondRewardPanelPre = nullptr;
    const engine::GameObject* timeTravelRewardPanelPre = nullptr;
    float moneyFlyingButton_Frequency = 5;
    float dimondFlyingButtin_Frequency = 6;
    float timeTravelFlyingButtin_Frequency = 7;
    // The money offer (set in the scene).
    IdleCurrency rewardMoney;
    // The current gem and time-travel offers.
    IdleCurrency rewardDimond;
    IdleCurrency rewardTimeTravel;
    // Its children are the flight paths.
    engine::GameObject* pathParent = nullptr;

    // What the binder fills, by the reference table's names (scene/SceneBinder.h).
    static constexpr auto kSceneReferences = std::tuple{
        Ref("rvButtonparent", &RvHandler::rvButtonparent),
        Ref("allPanelParent", &RvHandler::allPanelParent),
        Ref("pathParent", &RvHandler::pathParent),
        Ref("moneyButtonPre", &RvHandler::moneyButtonPre),
        Ref("dimondButtonPre", &RvHandler::dimondButtonPre),
        Ref("timeTravelButtonPre", &RvHandler::timeTravelButtonPre),
        Ref("moneyRewardPanelPre", &RvHandler::moneyRewardPanelPre),
        Ref("dimondRewardPanelPre", &RvHandler::dimondRewardPanelPre),
        Ref("timeTravelRewardPanelPre", &RvHandler::timeTravelRewardPanelPre),
    };
    std::vector<int> pathList;
    std::vector<int> unusedPath;
    std::vector<int> usedPath;

    // Starts the gem and time-travel timers, then lists the paths.
    void Init();
    void InvokeMoneyFlyingButton();
    void InvokeDimondFlyingButton();
    void InvokeTimeTravelFlyingButton();
    void InstantiateMoneyFlyingButton();
    void InstantiateDimondFlyingButton();
    void InstantiatTimeTravelFlyingButton();
    void OpenMoneyRewardPanel();
    void OpenDimondRewardPanel();
    void OpenTimeTravelRewardPanel();
    // A free path picked at random (now in use), or null when every path is in use.
    engine::GameObject* GetPath();
    // Path `ind` is free again.
    void OnCompleteFlying(int ind);

private:
    struct Kind {
        const engine::GameObject* RvHandler::*button;
        float RvHandler::*frequency;
        std::string_view spawn;
        void (RvHandler::*schedule)();
        void (RvHandler::*open)();
    };
    static const Kind kMoney, kDimond, kTimeTravel;

    void InitializaPathList();
    void Schedule(const Kind& kind);
    void Spawn(const Kind& kind);
    // The panel from its template under allPanelParent, with its reward, initialised.
    template <class Panel>
    void OpenPanel(std::string_view name, const engine::GameObject* panelPre, const IdleCurrency& reward);
};

}  // namespace dalvony
