#pragma once
// The store screen: six exchange packs that turn gems into money (five pay a number of seconds of the
// farm's earning per second, refreshed by Init; the last pays at the fifth's rate per gem) and two
// rewarded-video buttons that pay 10 gems each. The pack amounts live in Constants, so that the store keeps
// no state of its own; they are refreshed each time the store is shown (and by the HUD's periodic refresh),
// and between refreshes the store shows and pays the amounts of the last one.

#include <array>
#include <string>
#include <utility>

#include "economy/IdleCurrency.h"
#include "platform/core/Component.h"
#include "platform/core/Singleton.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine

namespace dalvony {

class StoreHandler : public engine::Behaviour<StoreHandler>, public engine::Singleton<StoreHandler> {
public:
    static constexpr int kPackCount = 6;
    // Packs 1 to 5 pay their multiplier × the earning per second; pack 6 as many gems' worth at pack 5's
    // rate.
    static constexpr int kEarningPacks = 5;
    // Either video button pays this many gems.
    static constexpr int kVideoGems = 10;
    // The effect after the money video shows this long.
    static constexpr float kParticleTime = 1.3f;

    static void DeclareOperations(engine::OperationTable& ops);

    // Gem price and money of pack `id` (0 to 5); the money is that of the last refresh.
    static int PackPrice(int id);
    static IdleCurrency& PackMoney(int id);

    // Shown by either video button when no video is ready (the farm's own message lies under the store).
    engine::GameObject* videoNotAvailableText = nullptr;
    engine::GameObject* particleObject = nullptr;
    engine::ParticleSystem* particle = nullptr;
    // "+" and the money of each pack.
    engine::Text *gameCurrencyPack1Value = nullptr, *gameCurrencyPack2Value = nullptr,
                 *gameCurrencyPack3Value = nullptr, *gameCurrencyPack4Value = nullptr,
                 *gameCurrencyPack5Value = nullptr, *gameCurrencyPack6Value = nullptr;
    // The gem price of each pack.
    engine::Text *gameCurrencyPack1Amount = nullptr, *gameCurrencyPack2Amount = nullptr,
                 *gameCurrencyPack3Amount = nullptr, *gameCurrencyPack4Amount = nullptr,
                 *gameCurrencyPack5Amount = nullptr, *gameCurrencyPack6Amount = nullptr;
    // The player's gems, shown in the store's header (the top bar lies under the store).
    engine::Text* gemsText = nullptr;
    engine::GameObject* moreMoneyContent = nullptr;  // the exchange section
    engine::GameObject* wholeContent = nullptr;      // the scrolling content

    // Once, at the start of the game: the exchange section placed in the content, then Init.
    void InitStore();
    // The packs' money from the current earning per second, and every pack's texts.
    void Init();
    void OnClickPurchaceMoney(int id);
    void OnClickWatchVideoForMoney();
    void OnClick_2x_Callback();
    void OnClickWatchVideoForDimond();
    void WatchVideoCallBack();
    void DisableParticle();
    // The store screen is shown: Init.
    void OnEnable() override;

    // The value and price texts of pack `id` (0 to 5), in pack order.
    using PackText = engine::Text* StoreHandler::*;
    static constexpr std::array<std::pair<PackText, PackText>, kPackCount> kPackTexts{{
        {&StoreHandler::gameCurrencyPack1Value, &StoreHandler::gameCurrencyPack1Amount},
        {&StoreHandler::gameCurrencyPack2Value, &StoreHandler::gameCurrencyPack2Amount},
        {&StoreHandler::gameCurrencyPack3Value, &StoreHandler::gameCurrencyPack3Amount},
        {&StoreHandler::gameCurrencyPack4Value, &StoreHandler::gameCurrencyPack4Amount},
        {&StoreHandler::gameCurrencyPack5Value, &StoreHandler::gameCurrencyPack5Amount},
        {&StoreHandler::gameCurrencyPack6Value, &StoreHandler::gameCurrencyPack6Amount},
    }};

private:
    void ShowGems();
};

}  // namespace dalvony
