#pragma once
// The real main scene for the boosts paid in gems or for a video (time travel, the store): a player
// past the opening whose farm earns a chosen amount a second, with the top bar's passive income
// stopped so that balances move only by what the boosts pay. The message box on screen is read back.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/ads/LocalAdKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/PopUp.h"
#include "presentation/PopupInfo.h"
#include "presentation/TopHUD.h"
#include "tests/support/RealGame.h"

namespace dalvony_test {

// Amounts equal but for the rounding of the amount type's arithmetic (51 - 50 gems leave 0.9999999...).
inline ::testing::AssertionResult SameAmount(const dalvony::IdleCurrency& actual, double expected) {
    const double got = actual.RealValue();
    if (std::abs(got - expected) <= 1e-6 * std::max(1.0, std::abs(expected)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the amount is " << got << ", not " << expected;
}

class BoostGame {
public:
    ~BoostGame() { engine::LocalAdKit::Get().SetOutcome(engine::AdOutcome::FromSettings); }

    bool Booted() const { return game.Booted(); }
    // Ten calves bred, earning `perSecond` together.
    void EarnPerSecond(double perSecond) {
        game.Farm().CowCreatedFromBreeding.Set(10);
        game.Store().BreedingInfo.earningPerSecValue = dalvony::IdleCurrency(perSecond / 10);
    }
    void SetGems(double gems) {
        game.Store().UpdateGems(game.Store().gems, true);
        game.Store().UpdateGems(dalvony::IdleCurrency(gems), false);
    }
    std::string TextAt(const std::string& path) { return game.Find(path).GetComponent<engine::Text>()->text; }
    void Press(const std::string& path) { game.Tap(game.ScreenPointOfUi(path)); }
    // The title and text of the message box on screen, or two empty texts.
    std::pair<std::string, std::string> Message() {
        engine::GameObject* box = dalvony::PopUp::Instance()->Box();
        if (!box || !box->ActiveInHierarchy()) return {};
        auto* info = box->GetComponent<dalvony::PopupInfo>();
        return {info->title->text, info->description->text};
    }
    void CloseMessage() { dalvony::PopUp::Instance()->CloseBox(); }
    void RunVideo() { game.RunSeconds(engine::LocalAdKit::Get().Settings().videoLength + 0.2f); }

    RealGame game{{.progress = {.firstRunClosed = true,
                                .openingOver = true,
                                .secondaryButtonsShown = true,
                                .passiveIncome = false}}};
};

}  // namespace dalvony_test
