#pragma once
// The privacy consent prompt. Whether consent rules apply to the player is decided once at start
// (from the locale's territory, or by a start option); the answer is kept in the preferences, so the
// prompt comes once. The prompt itself is a panel of the scene: it shows while Active() and calls
// Answer. Analytics may record only where the rules do not apply or the player accepted.

#include <string>
#include <string_view>

namespace engine {

class PreferenceStore;

// Whether a locale name such as "de_DE.UTF-8" or "en_GB" has its territory in the European Economic
// Area or the United Kingdom.
bool ConsentRulesApplyIn(std::string_view localeName);
// The same for the process's locale (LC_ALL, else LC_MESSAGES, else LANG).
bool ConsentRulesApplyHere();

class ConsentPrompt {
public:
    // Preference key of the answer: "accepted" or "declined".
    static constexpr std::string_view kAnswerKey = "PrivacyConsent";

    ConsentPrompt(bool rulesApply, PreferenceStore* prefs) : rulesApply_(rulesApply), prefs_(prefs) {}

    bool RulesApply() const { return rulesApply_; }
    // The player has answered (a stored answer that is neither text counts as none).
    bool Completed() const;
    bool Accepted() const;
    bool MayRecord() const { return !rulesApply_ || Accepted(); }

    // At start, and from the privacy button of the settings (then with the answer given before).
    void ShowPrompt() { active_ = true; }
    bool Active() const { return active_; }
    void Answer(bool accepted);

    // "not required", "asking", "unanswered", "accepted" or "declined".
    std::string State() const;

private:
    std::string StoredAnswer() const;

    bool rulesApply_;
    PreferenceStore* prefs_;
    bool active_ = false;
};

}  // namespace engine
