/*
 * Turns a frame number into the actions of one of three player kinds, reaching the game through
 * its singletons and through objects looked up in the current scene. Frame drives it all: it picks
 * by modulo which helpers run, and keeps no timer of its own. The tables and small functions at
 * the top feed the purchases, and the balance is compared before and after a purchase so that
 * spent_ grows by what was really charged. Besides spent_, videoAskedAt_ is carried from frame to
 * frame, which lets ClaimLevel wait for a video over many calls.
 */
#include "app/SimulatedPlayer.h"

#include <cmath>
#include <cstdlib>

#include "economy/DataStructure.h"
#include "economy/Purchase.h"
#include "farm/CharacterHandler.h"
#include "farm/FarmReadings.h"
#include "farm/TutorialPanel.h"
#include "logistics/ExportTruckHandler.h"
#include "platform/ads/LocalAdKit.h"
#include "platform/core/Scene.h"
#include "progression/BottomHUD.h"
#include "progression/LevelUpScript.h"
#include "progression/OffLinePanel.h"
#include "progression/RV_DimondRewardPanel.h"
#include "progression/RV_MoneyRewardPanel.h"
#include "progression/RV_TimeTravelRewardPanel.h"
#include "progression/RandomFlyingButton.h"
#include "progression/RvHandler.h"
#include "progression/UpgradeHandler.h"
#include "progression/UpgradeStations.h"

namespace dalvony {
namespace {

using H = CharacterHandler;

// An unlock is stored as the number 1; any other value counts as not bought.
bool Bought(const StoredInt& flag) {
    return flag.Get() == 1;
}

// The stations bought with money, in the order of their chain.
struct StationPurchase {
    // CanUnlock is asked about the station and the method buys it, so both members of a row must
    // mean the same station.
    FarmStation station;
    void (H::*unlock)();
};
// BuyNextStation walks this from the top and stops at the first station not yet bought, so the
// order of the rows decides the order of buying.
constexpr StationPurchase kStationPurchases[] = {
    {FarmStation::Milking, &H::UnlockMilking},
    {FarmStation::MeatFactory, &H::UnlockMeatFactory},
    {FarmStation::MilkPackaging, &H::UnlockMilkPackaging},
    {FarmStation::LeatherFactory, &H::UnlockLeatherFactory},
    {FarmStation::CheeseFactory, &H::UnlockCheeseFactory},
    {FarmStation::MilkShakeFactory, &H::UnlockMilkShakeFactory},
};

// The flag that must be set before a station's page can be opened; null for the two open from the start.
StoredInt H::*OpenedBy(UpgradeType type) {
    // The result is a pointer to a member, to be applied to the CharacterHandler. The milk
    // container shares the flag of milking. A type not listed falls to the default and counts as
    // open, so a new one that needs unlocking must get a case here.
    switch (type) {
        case UpgradeType::Milking:
        case UpgradeType::MilkContainer:
            return &H::IsMilkingUnlock;
        case UpgradeType::MeatFactory:
            return &H::IsMeatFactoryUnlock;
        case UpgradeType::MilkPackaging:
            return &H::IsMilkPackagingUnlock;
        case UpgradeType::LeatherFactory:
            return &H::IsLeatherFactoryUnlock;
        case UpgradeType::CheeseFactory:
            return &H::IsCheeseFactoryUnlock;
        case UpgradeType::MilkShakeFactory:
            return &H::IsMilkShakeFactoryUnlock;
        case UpgradeType::IceCreamFactory:
            return &H::IsIceCreamFactoryUnlock;
        case UpgradeType::ChocolateFactory:
            return &H::IsChocolateFactoryUnlock;
        default:
            return nullptr;
    }
}

// A whole of zero or less gives 0 instead of a division by zero, so that figure adds nothing to
// the sum in Improvement.
double Ratio(const IdleCurrency& part, const IdleCurrency& whole) {
    const double w = whole.RealValue();
    return w > 0 ? part.RealValue() / w : 0;
}

// What the next level adds, as fractions of what the station has now: earning, capacity, and time saved.
double Improvement(const StationFigures& f) {
    // The sign of timeGain is dropped, so a change of time counts as a gain either way. Earning
    // 100 with a gain of 20, capacity 10 with a gain of 1 and time 4 with a gain of -0.2 give 0.2
    // + 0.1 + 0.05 = 0.35.
    const double time = f.time > 0 ? std::abs(double(f.timeGain)) / double(f.time) : 0;
    return Ratio(f.entryEarningGain, f.entryEarning) + Ratio(f.capacityGain, f.capacity) + time;
}

// The queues a player empties by tapping them: what is waiting in each, and the truck the tap orders.
struct QueueTap {
    // TendTheFarm applies the first pointer to farm->countData and the second to the truck
    // handler. A row must pair the count and the order of the same goods.
    std::int32_t CountData::*waiting;
    void (ExportTruckHandler::*order)();
};
constexpr QueueTap kQueueTaps[] = {
    {&CountData::meatBoxIn_MeatFactoryQueue, &ExportTruckHandler::CreateMeatExportTruck},
    {&CountData::skinIn_MeatFactoryQueue, &ExportTruckHandler::CreateSkinExportTruck},
    {&CountData::milkBoxIn_PackagingQueue, &ExportTruckHandler::CreateMilkExportTruck},
    {&CountData::leatherBoxIn_LeatherFactoryQueue, &ExportTruckHandler::CreateLeatherExportTruck},
    {&CountData::cheeseBoxIn_Queue, &ExportTruckHandler::CreateCheeseBoxExportTruck},
    {&CountData::milkShakeBoxIn_Queue, &ExportTruckHandler::CreateMilkShakeBoxExportTruck},
};

}  // namespace

// Compares with what PlayerKindName gives, so the spellings live in one place. The match is exact,
// case included. A new kind must join this list too, or its name is not recognised.
std::optional<PlayerKind> ParsePlayerKind(std::string_view name) {
    for (PlayerKind kind : {PlayerKind::Idle, PlayerKind::Casual, PlayerKind::Greedy})
        if (PlayerKindName(kind) == name) return kind;
    return std::nullopt;
}

std::string_view PlayerKindName(PlayerKind kind) {
    switch (kind) {
        case PlayerKind::Idle:
            return "idle";
        case PlayerKind::Casual:
            return "casual";
        case PlayerKind::Greedy:
            return "greedy";
    }
    return "";
}

// The intervals divide one another, 60 into 300 and 300 into 36000, so on frame 300 a greedy
// player buys first and then tends the farm. Frame 0 would count as a turn for all of them;
// Simulation starts at 1.
void SimulatedPlayer::Frame(GameSession& session, std::uint64_t frame) {
    engine::Scene& scene = session.Engine().CurrentScene();
    if (kind_ == PlayerKind::Greedy && frame % kGreedyEveryFrames == 0) {
        // One purchase a look: the game's own cooldowns and the effects of each settle in between.
        if (!BuyNextStation()) BuyBestUpgrade();
        WatchOfferedVideos();
        ClaimLevel(scene, frame);
    }
    // Frame 36000 is also a multiple of 300, so after Leave the same call goes on to
    // CollectOffline, which then looks again every 300 frames.
    if (kind_ == PlayerKind::Idle && frame % kIdleVisitFrames == 0) Leave(session);
    if (frame % kCasualEveryFrames != 0) return;
    FollowFirstRunPanel(scene);
    if (kind_ == PlayerKind::Idle) return CollectOffline(scene);
    TendTheFarm(scene);
    // The greedy player has already looked at the level panel above, at its faster pace.
    if (kind_ == PlayerKind::Casual) ClaimLevel(scene, frame);
}

void SimulatedPlayer::Leave(GameSession& session) {
    // The game goes to the background, the device's clock moves on, and the game comes back.
    session.Engine().Pause(true);
    // The clock must move between the two Pause calls, so that the 7200 seconds pass while the
    // game is paused. No frames are stepped for them here.
    session.Clock().Advance(kIdleAwaySeconds);
    session.Engine().Pause(false);
}

void SimulatedPlayer::CollectOffline(engine::Scene& scene) {
    // A panel still there after it was collected is left alone on later looks.
    if (auto* panel = offlinePanel_.Find(scene); panel && !panel->Collected()) panel->OnClickCollect();
}

void SimulatedPlayer::ClaimLevel(engine::Scene& scene, std::uint64_t frame) {
    auto* level = levelScript_.Find(scene);
    // With no open panel, or one that is closing, the request is forgotten, so that the next level
    // begins with a fresh one.
    if (!level || !level->isLevelUpPanelOpen || level->Closing()) {
        videoAskedAt_.reset();
        return;
    }
    // On the first look at an open panel the greedy player asks for the video and notes the frame;
    // later looks skip this branch and wait. Asked at frame 600, it is given up after more than
    // 1200 frames, which with looks 60 frames apart means frame 1860.
    if (kind_ == PlayerKind::Greedy && !videoAskedAt_) {
        videoAskedAt_ = frame;
        return level->OnClickWatchVideo();
    }
    // A video that never came (or the casual player's choice): the reward without it, once its button
    // shows.
    const bool videoGaveUp = !videoAskedAt_ || frame - *videoAskedAt_ > kVideoPatienceFrames;
    // The casual player leaves videoAskedAt_ empty, so videoGaveUp is true for it at once and it
    // waits only for the button and for a showing video to end.
    const bool noThanksShown = level->noThanksButton && level->noThanksButton->ActiveInHierarchy();
    if (videoGaveUp && noThanksShown && !engine::LocalAdKit::Get().Showing()) level->OnClickNoThanks();
}

void SimulatedPlayer::FollowFirstRunPanel(engine::Scene& scene) {
    if (auto* panel = firstRunPanel_.Find(scene)) panel->OnClickTutorialHand();
}

// Runs for the casual and the greedy player. Breeding and the trucks are checked first; the other
// taps are made whether or not anything is waiting.
void SimulatedPlayer::TendTheFarm(engine::Scene& scene) {
    CharacterHandler* farm = CharacterHandler::Instance();
    if (!farm) return;
    if (farm->ChechIfCowCanGenerateFromBreeding())
        if (auto* bar = bottomBar_.Find(scene)) bar->OnClickBlackCowButton();
    farm->SendAllCowToMilking();
    farm->SendAllCowToMeatFactory();
    farm->OnTapMilkContainer();
    if (ExportTruckHandler* fleet = ExportTruckHandler::Instance())
        for (const QueueTap& queue : kQueueTaps)
            if (farm->countData.*queue.waiting > 0) (fleet->*queue.order)();
}

// Adds the drop in the balance since `before`: 500 then and 380 now adds 120. Call it right after
// the purchase, before a step of the game can mix income into the difference.
void SimulatedPlayer::Pay(const IdleCurrency& before) {
    if (DataStructure* store = DataStructure::Instance()) spent_ = spent_ + (before - store->gameCurrency);
}

bool SimulatedPlayer::BuyNextStation() {
    CharacterHandler* farm = CharacterHandler::Instance();
    DataStructure* store = DataStructure::Instance();
    if (!farm || !store) return false;
    for (const StationPurchase& next : kStationPurchases) {
        const PurchaseRefusal refusal = farm->CanUnlock(next.station);
        if (refusal == PurchaseRefusal::AlreadyBought) continue;
        // The next station in the chain cannot be had yet, so later ones are not tried. Frame then
        // turns to the upgrades, which means the player does not save up for the station.
        if (refusal != PurchaseRefusal::None) return false;
        const IdleCurrency before = store->gameCurrency;
        (farm->*next.unlock)();
        Pay(before);
        return true;
    }
    return false;
}

bool SimulatedPlayer::BuyBestUpgrade() {
    UpgradeHandler* upgrades = UpgradeHandler::Instance();
    CharacterHandler* farm = CharacterHandler::Instance();
    DataStructure* store = DataStructure::Instance();
    // The upgrade panel opens only once enough calves have been bred.
    if (!upgrades || !farm || !store || CalvesBred() < UpgradeHandler::kCalvesBeforePanel) return false;
    const UpgradeStation* best = nullptr;
    double bestValue = 0;
    // Looks for the greatest improvement per price among the stations that are open and can be
    // bought. An improvement of 0.35 at price 70 is worth 0.005 and beats 0.5 at price 200, worth
    // 0.0025.
    for (const UpgradeStation& station : UpgradeStations()) {
        StoredInt H::*openedBy = OpenedBy(station.type);
        if (openedBy && !Bought(farm->*openedBy)) continue;
        if (upgrades->CanBuyUpgrade(station.type) != PurchaseRefusal::None) continue;
        const StationFigures figures = station.figures(*store);
        const double price = figures.price.RealValue();
        const double value = price > 0 ? Improvement(figures) / price : 0;
        // The test of `best` lets a station worth 0 be chosen when it comes first. On a tie the
        // earlier station stays.
        if (!best || value > bestValue) best = &station, bestValue = value;
    }
    if (!best) return false;
    const IdleCurrency before = store->gameCurrency;
    upgrades->OnClickStationUpgrade(best->type);
    Pay(before);
    return true;
}

void SimulatedPlayer::WatchOfferedVideos() {
    RvHandler* offers = RvHandler::Instance();
    // While a video is showing, neither the offers nor the panels are clicked.
    if (!offers || engine::LocalAdKit::Get().Showing()) return;
    // The flying offers and their panels each live under their own parent.
    if (engine::GameObject* buttons = offers->rvButtonparent)
        for (int i = 0; i < buttons->ChildCount(); ++i)
            if (auto* offer = buttons->Child(i).GetComponent<RandomFlyingButton>();
                offer && offer->IsActiveAndEnabled())
                offer->OnPointerClick();
    engine::GameObject* panels = offers->allPanelParent;
    // One video at a time: the first panel open is watched.
    for (int i = 0; panels && i < panels->ChildCount(); ++i) {
        // An open panel with none of the three components below is passed over, and the search
        // goes on to the next child.
        engine::GameObject& panel = panels->Child(i);
        if (!panel.ActiveInHierarchy()) continue;
        if (auto* gems = panel.GetComponent<RV_DimondRewardPanel>()) return gems->OnClickWatchVideo();
        if (auto* travel = panel.GetComponent<RV_TimeTravelRewardPanel>()) return travel->OnClickWatchVideo();
        if (auto* money = panel.GetComponent<RV_MoneyRewardPanel>()) return money->OnClickWatchVideo();
    }
}

}  // namespace dalvony
