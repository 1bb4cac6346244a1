/*
 * Sells money for gems and pays gems for videos. Init recomputes the six pack amounts from the
 * farm's current earning, writes them into Constants and redraws the texts; a purchase then reads
 * the same stored amounts, not a new calculation. The video buttons hand WatchVideo a reward
 * function that looks up the live StoreHandler when it runs. Purchases and video rewards both
 * redraw the gem balance afterwards.
 */
#include "progression/StoreHandler.h"

#include <string>

#include "economy/Constants.h"
#include "economy/DataStructure.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/NumberNotation.h"
#include "presentation/PopUp.h"
#include "presentation/TapFeedback.h"
#include "presentation/UiTweens.h"
#include "progression/GemPrice.h"
#include "progression/RvRewardPanel.h"

namespace dalvony {
namespace {

// Where the exchange section sits in the scrolling content, and the content's height.
constexpr engine::Vec2 kMoreMoneyContentAt{0, -2320};
constexpr float kWholeContentHeight = 3750;

// The index is the pack id; kPackMoney and kPackTexts use the same order, so a change of order in
// one table must be made in all three.
constexpr std::array<int, StoreHandler::kPackCount> kPackPrices{
    Constants::GAMECURRENCY_PACK_1_AMOUNT, Constants::GAMECURRENCY_PACK_2_AMOUNT,
    Constants::GAMECURRENCY_PACK_3_AMOUNT, Constants::GAMECURRENCY_PACK_4_AMOUNT,
    Constants::GAMECURRENCY_PACK_5_AMOUNT, Constants::GAMECURRENCY_PACK_6_AMOUNT,
};

// Pointers and not copies: Init writes through them, so the amounts outlive a StoreHandler object.
constexpr std::array<IdleCurrency*, StoreHandler::kPackCount> kPackMoney{
    &Constants::GAMECURRENCY_PACK_1_COINS, &Constants::GAMECURRENCY_PACK_2_COINS,
    &Constants::GAMECURRENCY_PACK_3_COINS, &Constants::GAMECURRENCY_PACK_4_COINS,
    &Constants::GAMECURRENCY_PACK_5_COINS, &Constants::GAMECURRENCY_PACK_6_COINS,
};

bool IsPack(int id) {
    return id >= 0 && id < StoreHandler::kPackCount;
}

void Show(engine::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

void Message(const std::string& title, const std::string& description) {
    if (PopUp* popUp = PopUp::Instance()) popUp->DisplayPopup(title, description, true);
}

// The video's reward reaches the store of the scene it was started in, if it is still there.
template <void (StoreHandler::*Reward)()>
void RewardStore() {
    if (StoreHandler* store = StoreHandler::Instance()) (store->*Reward)();
}

}  // namespace

void StoreHandler::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&StoreHandler::InitStore>("InitStore");
    ops.Add<&StoreHandler::Init>("Init");
    ops.Add<&StoreHandler::OnClickPurchaceMoney>("OnClickPurchaceMoney");
    ops.Add<&StoreHandler::OnClickWatchVideoForMoney>("OnClickWatchVideoForMoney");
    ops.Add<&StoreHandler::OnClick_2x_Callback>("OnClick_2x_Callback");
    ops.Add<&StoreHandler::OnClickWatchVideoForDimond>("OnClickWatchVideoForDimond");
    ops.Add<&StoreHandler::WatchVideoCallBack>("WatchVideoCallBack");
    ops.Add<&StoreHandler::DisableParticle>("DisableParticle");
}

// An id outside 0 to 5 throws std::out_of_range; -1 turns into a huge size_t and is caught by the
// same check.
int StoreHandler::PackPrice(int id) {
    return kPackPrices.at(std::size_t(id));
}

IdleCurrency& StoreHandler::PackMoney(int id) {
    return *kPackMoney.at(std::size_t(id));
}

void StoreHandler::InitStore() {
    if (moreMoneyContent) SetAnchoredPosition(*moreMoneyContent, kMoreMoneyContentAt);
    if (auto* rect = wholeContent ? wholeContent->GetComponent<engine::RectTransform>() : nullptr)
        rect->sizeDelta.y = kWholeContentHeight;
    Init();
}

void StoreHandler::Init() {
    const DataStructure* store = DataStructure::Instance();
    const IdleCurrency perSecond = store ? store->GetPerSecondEarning() : IdleCurrency();
    const auto& multipliers = Constants::CELLPACKDATA.PACK_MULTIPLIER;
    // Bounded by the multiplier table as well: earning packs beyond its end keep their earlier
    // amount. With a multiplier of 600 and 20 money per second, a pack holds 12,000.
    for (int id = 0; id < kEarningPacks && std::size_t(id) < multipliers.size(); ++id)
        PackMoney(id) = IdleCurrency(multipliers[std::size_t(id)]) * perSecond;
    // The dearest pack pays for its gems at the rate of the pack below it: a fixed amount would buy
    // less with 2,500 gems than the cheapest pack does with 50 as soon as the farm earns anything.
    constexpr int kDearest = kPackCount - 1;
    // Must follow the loop, since it builds on the new pack 5 amount. The casts keep the fraction:
    // prices of 2,500 and 1,000 would give a factor of 2.5, where int division would give 2.
    PackMoney(kDearest) =
        PackMoney(kDearest - 1) * (double(PackPrice(kDearest)) / double(PackPrice(kDearest - 1)));
    ShowGems();
    for (int id = 0; id < kPackCount; ++id) {
        const auto& [value, price] = kPackTexts[std::size_t(id)];
        Show(this->*value, "+" + AmountText(PackMoney(id)));
        Show(this->*price, std::to_string(PackPrice(id)));
    }
}

void StoreHandler::OnClickPurchaceMoney(int id) {
    TapFeedback(HapticTouch::First);
    DataStructure* store = DataStructure::Instance();
    // The id is checked before PackPrice, which would throw on a bad one, and money is credited
    // only once PayGems has succeeded.
    if (!IsPack(id) || !store) return;
    if (!PayGems(*store, PackPrice(id))) return Message("Not Enough", std::string(kNotEnoughGems));
    // PackMoney returns a reference to the shared amount; this copy keeps the credit and the
    // message the same even if the packs are refreshed in between.
    const IdleCurrency money = PackMoney(id);
    store->UpdateGameCurrency(money, false);
    ShowGems();
    Message("Purchased", "You got " + AmountText(money) + " money");
}

void StoreHandler::OnClickWatchVideoForMoney() {
    TapFeedback(HapticTouch::First);
    engine::Log::Info("Money Watch video clicked");
    offer_panel::WatchVideo(RewardStore<&StoreHandler::OnClick_2x_Callback>, videoNotAvailableText);
}

// Pays gems, as the other video button does; the two differ in placement name and in showing
// particles instead of a popup.
void StoreHandler::OnClick_2x_Callback() {
    offer_panel::LogRewardedVideo("store_money");
    if (DataStructure* store = DataStructure::Instance()) store->UpdateGems(IdleCurrency(kVideoGems), false);
    ShowGems();
    if (particleObject) particleObject->SetActive(true);
    if (particle) particle->Play();
    // The string must match the name registered in DeclareOperations.
    Invoke("DisableParticle", kParticleTime);
}

void StoreHandler::OnClickWatchVideoForDimond() {
    TapFeedback(HapticTouch::First);
    engine::Log::Info("Dimond Watch video clicked");
    offer_panel::WatchVideo(RewardStore<&StoreHandler::WatchVideoCallBack>, videoNotAvailableText);
}

void StoreHandler::WatchVideoCallBack() {
    offer_panel::LogRewardedVideo("store_gems");
    if (DataStructure* store = DataStructure::Instance()) store->UpdateGems(IdleCurrency(kVideoGems), false);
    ShowGems();
    Message("Store", "\nYou got " + std::to_string(kVideoGems) + " gems successfully.\n");
}

// The packs follow the earning of the moment the store is shown: the HUD's periodic refresh runs only
// for a returning player, so on a first session the packs would pay the first calf's earning all along.
void StoreHandler::OnEnable() {
    Init();
}

void StoreHandler::ShowGems() {
    if (const DataStructure* store = DataStructure::Instance()) Show(gemsText, AmountText(store->gems));
}

void StoreHandler::DisableParticle() {
    if (particleObject) particleObject->SetActive(false);
}

}  // namespace dalvony
