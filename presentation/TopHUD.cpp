/*
 * Does two separate jobs: a repeating one-second call adds the per-second earning to the balance,
 * and Update compares the current figures with those last shown and rewrites only the labels that
 * differ. Both work on the DataStructure instance and do nothing while there is none.
 */
#include "presentation/TopHUD.h"

#include <limits>

#include "economy/DataStructure.h"
#include "farm/FarmReadings.h"
#include "platform/core/Engine.h"
#include "platform/persistence/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace dalvony {
namespace {

constexpr float kIncomePeriod = 1;

}  // namespace

void TopHUD::DeclareOperations(engine::OperationTable& ops) {
    // Start schedules the operation by this same string, so the two must change together.
    ops.Add<&TopHUD::UpdateScoreEverySec>("UpdateScoreEverySec");
}

void TopHUD::Start() {
    // The first payment comes after a full second, not at once.
    InvokeRepeating("UpdateScoreEverySec", kIncomePeriod, kIncomePeriod);
}

void TopHUD::UpdateScoreEverySec() {
    if (DataStructure* store = DataStructure::Instance())
        store->UpdateGameCurrency(store->GetPerSecondEarning(), false);
}

void TopHUD::Update() {
    DataStructure* store = DataStructure::Instance();
    if (!store) return;
    // A new notation rewrites every amount.
    if (const NumberNotation notation = CurrentNotation(); notation != shown_.notation) {
        // The reset puts each amount back to -1, which differs from any balance of zero or more,
        // so all are rewritten below. It also resets the notation, which is why that is assigned
        // afterwards.
        shown_ = {};
        shown_.notation = notation;
    }
    ShowAmount(gameCurrencyText, shown_.money, store->gameCurrency, "");
    ShowAmount(dimondText, shown_.gems, store->gems, "");
    ShowAmount(perSecondGameCurrencyText, shown_.perSecond, store->GetPerSecondEarning(), "/sec");
    ShowCalves(CalvesBred(), LevelTarget());
}

void TopHUD::ShowAmount(engine::Text* label, IdleCurrency& shown, const IdleCurrency& amount,
                        std::string_view suffix) {
    // Value and exponent are compared as stored, so the text is built only when one of them moves.
    if (!label || (shown.Value == amount.Value && shown.Exp == amount.Exp)) return;
    shown = amount;
    label->text = AmountText(amount, shown_.notation);
    label->text += suffix;
}

void TopHUD::ShowCalves(int calves, int levelTarget) {
    // Both labels share this check, as either number alone changes the "count/target" text.
    if (calves == shown_.calves && levelTarget == shown_.levelTarget) return;
    shown_.calves = calves;
    shown_.levelTarget = levelTarget;
    const std::string count = std::to_string(calves);
    if (fillText) fillText->text = count + "/" + std::to_string(levelTarget);
    if (cowCountInBreedingUpgrade) cowCountInBreedingUpgrade->text = count;
}

int TopHUD::LevelTarget() const {
    // One look-up a frame: a level never stored reads as the sentinel.
    constexpr int kNoLevel = std::numeric_limits<int>::min();
    const int level = engine::Engine::Current().Prefs().GetInt(kLevelKey, kNoLevel);
    // With no level stored the target is 50, the same as for level 1; level 3 gives 150.
    return level == kNoLevel ? kCalvesPerLevel : kCalvesPerLevel * level;
}

}  // namespace dalvony
