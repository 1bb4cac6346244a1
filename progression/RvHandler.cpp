/*
 * Runs the flying bonus buttons of three kinds, which share one set of code driven by a Kind
 * record each. A kind goes round in a loop: Schedule sets a timer, the timer calls Spawn, and
 * Spawn either schedules again or starts a flight whose end schedules the next one. The kinds
 * share the path lists, so two flights out at once don't use the same path. A tap on a button
 * opens its offer panel with a reward set or worked out at that moment. The path lists have to be
 * filled before a spawn can find a path.
 */
#include "progression/RvHandler.h"

#include <algorithm>
#include <string>

#include "economy/DataStructure.h"
#include "platform/ads/AdKit.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "progression/RV_DimondRewardPanel.h"
#include "progression/RV_MoneyRewardPanel.h"
#include "progression/RV_TimeTravelRewardPanel.h"
#include "progression/RandomFlyingButton.h"

namespace dalvony {

// Each record holds pointers to members, so the template and the wait are read from the handler
// when needed, not copied here. The spawn name has to match the one registered in
// DeclareOperations, odd spelling included, since the timer is given the name and not the method.
const RvHandler::Kind RvHandler::kMoney{&RvHandler::moneyButtonPre, &RvHandler::moneyFlyingButton_Frequency,
                                        "InstantiateMoneyFlyingButton", &RvHandler::InvokeMoneyFlyingButton,
                                        &RvHandler::OpenMoneyRewardPanel};
const RvHandler::Kind RvHandler::kDimond{
    &RvHandler::dimondButtonPre, &RvHandler::dimondFlyingButtin_Frequency, "InstantiateDimondFlyingButton",
    &RvHandler::InvokeDimondFlyingButton, &RvHandler::OpenDimondRewardPanel};
const RvHandler::Kind RvHandler::kTimeTravel{
    &RvHandler::timeTravelButtonPre, &RvHandler::timeTravelFlyingButtin_Frequency,
    "InstantiatTimeTravelFlyingButton", &RvHandler::InvokeTimeTravelFlyingButton,
    &RvHandler::OpenTimeTravelRewardPanel};

void RvHandler::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&RvHandler::Init>("Init");
    ops.Add<&RvHandler::InvokeMoneyFlyingButton>("InvokeMoneyFlyingButton");
    ops.Add<&RvHandler::InvokeDimondFlyingButton>("InvokeDimondFlyingButton");
    ops.Add<&RvHandler::InvokeTimeTravelFlyingButton>("InvokeTimeTravelFlyingButton");
    ops.Add<&RvHandler::InstantiateMoneyFlyingButton>("InstantiateMoneyFlyingButton");
    ops.Add<&RvHandler::InstantiateDimondFlyingButton>("InstantiateDimondFlyingButton");
    ops.Add<&RvHandler::InstantiatTimeTravelFlyingButton>("InstantiatTimeTravelFlyingButton");
    ops.Add<&RvHandler::OpenMoneyRewardPanel>("OpenMoneyRewardPanel");
    ops.Add<&RvHandler::OpenDimondRewardPanel>("OpenDimondRewardPanel");
    ops.Add<&RvHandler::OpenTimeTravelRewardPanel>("OpenTimeTravelRewardPanel");
    ops.Add<&RvHandler::OnCompleteFlying>("OnCompleteFlying");
}

void RvHandler::Init() {
    InvokeDimondFlyingButton();
    InvokeTimeTravelFlyingButton();
    InitializaPathList();
}

void RvHandler::InitializaPathList() {
    const int paths = pathParent ? pathParent->ChildCount() : 0;
    for (int i = 0; i < paths; ++i) {
        pathList.push_back(i);
        unusedPath.push_back(i);
    }
}

engine::GameObject* RvHandler::GetPath() {
    if (unusedPath.empty() || !pathParent) return nullptr;
    // The upper bound is left out of the draw, so k is a valid position. With unused paths 0, 1, 2
    // and k = 1, path 1 moves to the used list and 0, 2 remain.
    const int k = engine::Engine::Current().Rand().Range(0, int(unusedPath.size()));
    const int index = unusedPath[std::size_t(k)];
    unusedPath.erase(unusedPath.begin() + k);
    usedPath.push_back(index);
    return &pathParent->Child(index);
}

void RvHandler::OnCompleteFlying(int ind) {
    auto it = std::find(usedPath.begin(), usedPath.end(), ind);
    // An index not in use is ignored, so a second report of the same flight can't put its path
    // into the unused list twice.
    if (it == usedPath.end()) return;
    unusedPath.push_back(ind);
    usedPath.erase(it);
}

void RvHandler::Schedule(const Kind& kind) {
    Invoke(kind.spawn, this->*kind.frequency);
}

void RvHandler::InvokeMoneyFlyingButton() {
    Schedule(kMoney);
}
void RvHandler::InvokeDimondFlyingButton() {
    Schedule(kDimond);
}
void RvHandler::InvokeTimeTravelFlyingButton() {
    Schedule(kTimeTravel);
}

void RvHandler::InstantiateMoneyFlyingButton() {
    Spawn(kMoney);
}
void RvHandler::InstantiateDimondFlyingButton() {
    Spawn(kDimond);
}
void RvHandler::InstantiatTimeTravelFlyingButton() {
    Spawn(kTimeTravel);
}

void RvHandler::Spawn(const Kind& kind) {
    // Not before the kit lets a video follow the start; and a spawn with every path in use waits for
    // the next spawn time.
    const bool tooEarly =
        !(engine::Time().time > double(engine::AdKit::Get().RewardedAfterInterstitialSeconds()));
    const engine::GameObject* buttonPre = this->*kind.button;
    // GetPath runs last because it takes the path out of the unused list; a spawn that is too
    // early or has no template must not use one up.
    engine::GameObject* path = tooEarly || !buttonPre ? nullptr : GetPath();
    if (!path) {
        (this->*kind.schedule)();
        return;
    }
    engine::GameObject& object = scene().Instantiate(*buttonPre, rvButtonparent);
    auto* button = object.GetComponent<RandomFlyingButton>();
    if (!button) {
        engine::Log::Error("flying button template without its RandomFlyingButton");
        scene().Destroy(object);
        (this->*kind.schedule)();
        return;
    }
    button->onClick = [this, open = kind.open] { (this->*open)(); };
    // The next wait starts when this flight ends, not when it begins, so the time between two
    // buttons of a kind is the flight plus the frequency.
    button->OnCompletePath = [this, schedule = kind.schedule] { (this->*schedule)(); };
    button->currentPath = path;
    button->isClicked = false;
    button->_speed = 2;
    // Fly counts on from currentTime, so it has to be zero before the flight starts or the first
    // segment would begin partway.
    button->currentTime = 0;
    button->StartFlight();
}

template <class Panel>
void RvHandler::OpenPanel(std::string_view name, const engine::GameObject* panelPre,
                          const IdleCurrency& reward) {
    engine::Log::Info(name);
    if (!panelPre) return;
    Panel* panel = scene().Instantiate(*panelPre, allPanelParent).GetComponent<Panel>();
    if (!panel) return;
    // The reward goes in before Init, so that the panel has its amount when it sets itself up.
    panel->rewardValue = reward;
    panel->Init();
}

void RvHandler::OpenMoneyRewardPanel() {
    OpenPanel<RV_MoneyRewardPanel>("OpenMoneyRewardPanel", moneyRewardPanelPre, rewardMoney);
}

void RvHandler::OpenDimondRewardPanel() {
    // The draw gives 0 to 9, five odd and five even numbers, so both gem amounts are equally
    // likely. It is made anew at each opening.
    const int r = engine::Engine::Current().Rand().Range(0, 10);
    rewardDimond = r % 2 == 1 ? kGemsOdd : kGemsEven;
    OpenPanel<RV_DimondRewardPanel>("OpenDimondRewardPanel", dimondRewardPanelPre, rewardDimond);
}

void RvHandler::OpenTimeTravelRewardPanel() {
    const int r = engine::Engine::Current().Rand().Range(0, 10);
    const IdleCurrency seconds = r % 2 == 1 ? kTimeTravelSecondsOdd : kTimeTravelSecondsEven;
    const DataStructure* store = DataStructure::Instance();
    // The reward follows the earnings at the moment of opening: 300 seconds at 4 a second would
    // give 1200. Without a store it is the default amount, and the panel still opens.
    rewardTimeTravel = store ? seconds * store->GetPerSecondEarning() : IdleCurrency{};
    OpenPanel<RV_TimeTravelRewardPanel>("OpenTimeTravelRewardPanel", timeTravelRewardPanelPre,
                                        rewardTimeTravel);
}

}  // namespace dalvony
