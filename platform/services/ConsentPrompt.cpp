/*
 * Works out from the locale whether consent rules apply, and keeps the player's answer in the
 * preferences. Completed, Accepted and State read the answer through StoredAnswer each time
 * instead of caching it, so a change in the store shows at once.
 */
#include "platform/services/ConsentPrompt.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/persistence/PreferenceStore.h"

namespace engine {
namespace {

// The European Union, Iceland, Liechtenstein, Norway and the United Kingdom (ISO 3166 codes).
constexpr std::array<std::string_view, 31> kConsentTerritories = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
    "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "GB"};

constexpr std::string_view kAccepted = "accepted";
constexpr std::string_view kDeclined = "declined";

}  // namespace

bool ConsentRulesApplyIn(std::string_view localeName) {
    // language[_TERRITORY][.codeset][@modifier]
    localeName = localeName.substr(0, localeName.find_first_of(".@"));
    // By now "de_DE.UTF-8" is cut to "de_DE", which leaves "DE" to look up. A name without a
    // territory, such as "C" or "de", means the rules do not apply.
    const auto underscore = localeName.find('_');
    if (underscore == std::string_view::npos) return false;
    const std::string_view territory = localeName.substr(underscore + 1);
    return std::find(kConsentTerritories.begin(), kConsentTerritories.end(), territory) !=
           kConsentTerritories.end();
}

bool ConsentRulesApplyHere() {
    // The first variable that is set and not empty decides alone: with LC_ALL as "C", a LANG of
    // "de_DE" is not looked at.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return ConsentRulesApplyIn(value);
    return false;
}

std::string ConsentPrompt::StoredAnswer() const {
    // Without a store there is no answer, so where the rules apply nothing may be recorded.
    if (!prefs_ || !prefs_->HasKey(kAnswerKey)) return {};
    std::string answer = prefs_->GetString(kAnswerKey);
    if (answer == kAccepted || answer == kDeclined) return answer;
    Log::Warning("consent: the stored answer is not \"accepted\" or \"declined\"; the player is asked again");
    return {};
}

bool ConsentPrompt::Completed() const {
    return !StoredAnswer().empty();
}

bool ConsentPrompt::Accepted() const {
    return StoredAnswer() == kAccepted;
}

void ConsentPrompt::Answer(bool accepted) {
    active_ = false;
    if (prefs_) prefs_->SetString(kAnswerKey, accepted ? kAccepted : kDeclined);
    Log::Info(std::string("consent: the player ") + (accepted ? "accepted" : "declined"));
}

std::string ConsentPrompt::State() const {
    // An open prompt comes first, because it can be shown again after an answer was stored.
    if (active_) return "asking";
    if (!rulesApply_) return "not required";
    std::string answer = StoredAnswer();
    return answer.empty() ? "unanswered" : answer;
}

}  // namespace engine
