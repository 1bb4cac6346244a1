// The consent prompt through the runner: never outside a consent region; inside one it shows once, on
// the loading screen, and the answer is kept for every later start.

#include <gtest/gtest.h>

#include <string>

#include "platform/services/ConsentPrompt.h"
#include "tests/scenarios/ScriptRun.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

// Plays short scripts through the runner on a temporary data folder and reads the printed states
// to check when consent is asked, what is stored and how long the answer holds. The region is not
// taken from the machine here: a run is inside one only when it is given the options below. Each
// `state` command in a script adds one entry to the run's states, so the indexes in the checks
// follow the order of those commands. The last test leaves the runner out and puts locale names
// straight to the rule.
constexpr const char* kMainScene = "Dalvony New";
constexpr const char* kLoadingScene = "Loading";
const engine::ServiceKitOptions kConsentRegion{.remoteConfigSource = {}, .consentRulesApply = true};

TEST(ConsentTest, OutsideAConsentRegionTheFarmStartsWithoutAPrompt) {
    TempFolder data;
    ScriptRun run = PlayScript(data.Path(), "state\n");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.states[0]["scene"], kMainScene);
    EXPECT_EQ(run.states[0]["consent"], "not required");
    // Where no consent is needed nothing may be stored, as a stored value would stand for an
    // answer the player never gave.
    EXPECT_FALSE(run.states[0]["prefs"].contains(engine::ConsentPrompt::kAnswerKey));
}

TEST(ConsentTest, InsideOneThePromptShowsOnceAndItsAnswerIsKept) {
    struct Case {
        const char* button;
        const char* answer;
    };
    // Each button gets its own folder, otherwise the answer kept from the first case would stop
    // the prompt in the second.
    for (const Case c : {Case{"AcceptButton", "accepted"}, Case{"DeclineButton", "declined"}}) {
        TempFolder data;
        const std::string script = std::string("state\n") +  // 0: the prompt waits
                                   "press ConsentCanvas/ConsentPanel/Card/" + c.button + "\n" +
                                   "advance 1\n"
                                   "state\n"  // 1: the farm
                                   "restart\n"
                                   "state\n";  // 2: straight to the farm
        ScriptRun run = PlayScript(data.Path(), script, 1, kConsentRegion);
        ASSERT_EQ(run.exitCode, 0) << c.button;
        // The checks below index up to state 2, so a shorter run has to end the test here.
        ASSERT_EQ(run.states.size(), 3u);
        EXPECT_EQ(run.states[0]["scene"], kLoadingScene) << c.button;
        EXPECT_EQ(run.states[0]["consent"], "asking") << c.button;
        EXPECT_EQ(run.states[1]["scene"], kMainScene) << c.button;
        EXPECT_EQ(run.states[1]["consent"], c.answer) << c.button;
        EXPECT_EQ(run.states[1]["prefs"][engine::ConsentPrompt::kAnswerKey], c.answer) << c.button;
        EXPECT_EQ(run.states[2]["scene"], kMainScene) << c.button << ": asked once";
        EXPECT_EQ(run.states[2]["consent"], c.answer) << c.button;

        // A new process on the same data asks no more either.
        ScriptRun later = PlayScript(data.Path(), "state\n", 1, kConsentRegion);
        EXPECT_EQ(later.states.at(0)["scene"], kMainScene) << c.button;
    }
}

TEST(ConsentTest, ThePrivacySettingsAskAgainAndTheNewAnswerHolds) {
    TempFolder data;
    // Declining first means that the final "accepted" can only come from the second prompt. The
    // first state shows the prompt open again over the farm, not back on the loading scene.
    ScriptRun run = PlayScript(data.Path(),
                               "press ConsentCanvas/ConsentPanel/Card/DeclineButton\n"
                               "advance 1\n"
                               "call ConsentPanel.ShowPrivacySettings\n"
                               "frames 1\n"
                               "state\n"
                               "press ConsentCanvas/ConsentPanel/Card/AcceptButton\n"
                               "state\n",
                               1, kConsentRegion);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.states.at(0)["scene"], kMainScene);
    EXPECT_EQ(run.states.at(0)["consent"], "asking");
    EXPECT_EQ(run.states.at(1)["consent"], "accepted");
}

TEST(ConsentTest, AnOddStoredAnswerAsksAgain) {
    TempFolder data;
    // This run is outside a consent region, so it can plant the odd value without a prompt getting
    // in the way; the next run reads it inside one.
    PlayScript(data.Path(), "pref text PrivacyConsent maybe\n");
    ScriptRun run = PlayScript(data.Path(), "state\n", 1, kConsentRegion);
    EXPECT_EQ(run.states.at(0)["consent"], "asking");
}

TEST(ConsentTest, TheLocaleTerritoryDecidesWhereTheRulesApply) {
    struct Case {
        const char* locale;
        bool applies;
    };
    // Only the territory counts, not the language: "fr_CH" is out while "en_GB" is in. An encoding
    // or an "@euro" suffix changes nothing, and "de" names no territory, so it is out although
    // "de_DE.UTF-8" is in.
    const Case cases[] = {{"de_DE.UTF-8", true}, {"en_GB", true},    {"nb_NO.UTF-8", true},
                          {"el_GR@euro", true},  {"is_IS", true},    {"en_US.UTF-8", false},
                          {"fr_CH", false},      {"C.UTF-8", false}, {"C", false},
                          {"POSIX", false},      {"", false},        {"de", false}};
    for (const Case& c : cases) EXPECT_EQ(engine::ConsentRulesApplyIn(c.locale), c.applies) << c.locale;
}

}  // namespace
}  // namespace dalvony_test
