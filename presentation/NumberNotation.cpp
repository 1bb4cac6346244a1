/*
 * Formats amounts in the player's chosen notation and keeps that choice. NotationSetting caches
 * the preference for the current engine, SetNotation writes both the preference and the cache, and
 * AmountText picks the currency's formatter by the cached notation or by one passed in.
 */
#include "presentation/NumberNotation.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/persistence/PreferenceStore.h"
#include "platform/runtime/Runtime.h"

namespace dalvony {
namespace {

NumberNotation Stored() {
    const int value = engine::Engine::Current().Prefs().GetInt(kNumberNotationKey, 0);
    // Checked before the cast, so that a stored 3 or -1 gives a warning and the short form, not a
    // value the enum lacks.
    if (value >= 0 && value < kNumberNotations) return NumberNotation(value);
    engine::Log::Warning("\"NumberNotation\" holds " + std::to_string(value) + "; the short form is used");
    return NumberNotation::Short;
}

// The choice of the current engine, read from the preferences when a scene loads, so that the labels'
// per-frame checks cost no look-up.
class NotationSetting : public engine::EngineSystem {
public:
    void OnSceneLoaded(engine::Scene&) override { notation = Stored(); }
    NumberNotation notation = Stored();
};

NotationSetting& Setting() {
    return engine::RuntimeSystem<NotationSetting>(engine::Engine::Current());
}

}  // namespace

NumberNotation CurrentNotation() {
    return Setting().notation;
}

void SetNotation(NumberNotation notation) {
    engine::Engine::Current().Prefs().SetInt(kNumberNotationKey, int(notation));
    // Without this the labels would keep the old notation until the next scene load.
    Setting().notation = notation;
}

NumberNotation NextNotation(NumberNotation notation) {
    // Long wraps to Short, (2 + 1) % 3 = 0, so the enum's values must run from 0 without gaps and
    // kNumberNotations must match their count.
    return NumberNotation((int(notation) + 1) % kNumberNotations);
}

std::string_view NotationName(NumberNotation notation) {
    switch (notation) {
        case NumberNotation::Scientific:
            return "1.23e3";
        case NumberNotation::Long:
            return "1.23 Thousand";
        case NumberNotation::Short:
            break;
    }
    return "1.23K";
}

std::string AmountText(IdleCurrency amount, std::string_view shortPattern) {
    return AmountText(amount, CurrentNotation(), shortPattern);
}

std::string AmountText(IdleCurrency amount, NumberNotation notation, std::string_view shortPattern) {
    switch (notation) {
        case NumberNotation::Scientific:
            return amount.ToScientificString();
        case NumberNotation::Long:
            return amount.ToLongString();
        case NumberNotation::Short:
            break;
    }
    return amount.ToShortString(shortPattern);
}

}  // namespace dalvony
