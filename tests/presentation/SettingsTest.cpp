// The settings screen and what it switches: sound effects, the music with the cows, vibration, the
// privacy page; each as the player sees it on the real game, and kept over a restart.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Haptics.h"
#include "platform/device/NetworkReachability.h"
#include "platform/device/SystemBrowser.h"
#include "platform/input/Input.h"
#include "platform/services/ServiceKits.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/HapticTouchManager.h"
#include "presentation/PopUp.h"
#include "presentation/PopupInfo.h"
#include "presentation/SettingPanel.h"
#include "presentation/SoundController.h"
#include "tests/presentation/SettingsGameTest.h"

namespace dalvony_test {
namespace {

using dalvony::SoundController;

// Works the settings screen as a player does and checks both sides of each switch: the icons on
// the screen, and the sounds, mutes, haptics or pages behind it. OpenSettings() comes before
// Press() or Look(), since these address parts of the open screen. Some tests set a value through
// Hud() instead, to begin from a stored state without the screen. The fixture's Boot() starts the
// game again on the same folder where a setting has to outlive it.
constexpr std::string_view kScreen = "Canvas/Panels/SettingScreenParent/SettingScreen";

// What the player sees of one toggle: its icon and its switch.
struct ToggleLook {
    // Both are sprite names, so a row is judged by the pictures it shows and not by the value
    // behind them.
    std::string icon, track;
    bool operator==(const ToggleLook&) const = default;
};

class SettingsTest : public SettingsGameTest {
protected:
    dalvony::SettingPanel& Panel() { return *game->Find(kScreen).GetComponent<dalvony::SettingPanel>(); }
    // The wait lets the screen finish opening before a test reads its rows or taps its buttons.
    void OpenSettings() {
        game->Hud().OnClickSettings();
        game->RunSeconds(0.4f);
    }
    // Takes the row's name under the screen, such as "SoundRow", and reads the sprites of its two
    // children, Icon and Toggle.
    ToggleLook Look(std::string_view row) {
        engine::GameObject& r = game->Find(std::string(kScreen) + "/" + std::string(row));
        return {r.Find("Icon")->GetComponent<engine::Image>()->sprite,
                r.Find("Toggle")->GetComponent<engine::Image>()->sprite};
    }
    // A press on one of the screen's buttons where the player sees it.
    void Press(std::string_view part) {
        game->Tap(game->ScreenPointOfUi(std::string(kScreen) + "/" + std::string(part)));
    }
    // Identifies the tap sound's latest voice. The tests take an unchanged id as silence and a
    // larger one as a new click.
    static engine::VoiceId Taps() { return SoundController::TapSound->Voice(); }
    // True only if the music and every cow sound have exactly the given mute state. The two calls
    // are not opposites: with the music muted and one cow heard, both MusicAndCowsMuted(true) and
    // MusicAndCowsMuted(false) are false.
    static bool MusicAndCowsMuted(bool muted) {
        bool all = SoundController::BgPlay->mute == muted;
        for (int n = 0; n < SoundController::kCowSounds; ++n)
            all = all && SoundController::CowSound(n)->mute == muted;
        return all;
    }
};

// The temporary folder is new for each test, so these are the values a game has with nothing
// stored.
TEST_F(SettingsTest, AFreshInstallHasEverythingOnAndTheMusicPlaying) {
    EXPECT_EQ(game->Hud().Sound(), 1);
    EXPECT_EQ(game->Hud().Music(), 1);
    EXPECT_EQ(game->Hud().Haptic(), 1);
    ASSERT_NE(SoundController::BgPlay, nullptr);
    EXPECT_TRUE(SoundController::isplaying(SoundController::BgPlay));
    EXPECT_TRUE(MusicAndCowsMuted(false));
    OpenSettings();
    EXPECT_EQ(Look("SoundRow"), (ToggleLook{"sound_on", "switch_on"}));
    EXPECT_EQ(Look("MusicRow"), (ToggleLook{"music_on", "switch_on"}));
    EXPECT_EQ(Look("HapticRow"), (ToggleLook{"haptic_on", "switch_on"}));
}

TEST_F(SettingsTest, SwitchingSoundOffIsSilentAndSwitchingItOnClicks) {
    OpenSettings();
    // Read after the screen has opened, so that a click made by opening it is not counted.
    engine::VoiceId before = Taps();
    Press("SoundRow/Toggle");
    EXPECT_EQ(game->Hud().Sound(), 0);
    EXPECT_EQ(Taps(), before) << "the switch to off makes no sound";
    EXPECT_EQ(Look("SoundRow"), (ToggleLook{"sound_off", "switch_off"}));

    // Sound off: every button and every sound effect is silent.
    game->Hud().OnClickStore();
    game->Hud().OnClickCloseStore();
    Press("SupportButton");
    // The confetti has a source of its own, which the tap sound's id says nothing about; hence the
    // separate check that it is not playing.
    SoundController::PlayCowSound_WithoutTap(SoundController::confettie);
    EXPECT_EQ(Taps(), before);
    EXPECT_FALSE(SoundController::isplaying(SoundController::confettie));

    // The setting is already on when the click is due, so the switch is heard in this direction
    // only.
    Press("SoundRow/Toggle");
    EXPECT_EQ(game->Hud().Sound(), 1);
    EXPECT_GT(Taps(), before) << "the switch to on clicks";
    before = Taps();
    game->Hud().OnClickStore();
    EXPECT_GT(Taps(), before) << "and so does every button";
}

TEST_F(SettingsTest, MusicOffMutesTheMusicAndTheCowsAndSurvivesARestart) {
    OpenSettings();
    Press("MusicRow/Toggle");
    EXPECT_EQ(game->Hud().Music(), 0);
    EXPECT_TRUE(MusicAndCowsMuted(true));

    Boot();
    EXPECT_TRUE(MusicAndCowsMuted(true)) << "muted from the start";
    // Off means muted, not stopped: the music keeps running, and switching it on only has to lift
    // the mute.
    EXPECT_TRUE(SoundController::isplaying(SoundController::BgPlay)) << "playing, muted";
    OpenSettings();
    EXPECT_EQ(Look("MusicRow"), (ToggleLook{"music_off", "switch_off"}));

    // One press after the restart turns the music on, so the switch starts from the stored state
    // and not from a default.
    Press("MusicRow/Toggle");
    EXPECT_TRUE(MusicAndCowsMuted(false));
}

// Both settings are tried, because the restore must not simply unmute everything: with music 1 the
// sources are heard again, with music 0 they stay muted although the listener is back.
TEST_F(SettingsTest, AnAdsMuteAndRestoreKeepTheMusicOffWhenItWasOff) {
    for (int music : {1, 0}) {
        game->Hud().SetMusic(music);
        // The setting is changed without the screen's switch here, so it is applied to the sources
        // by hand.
        SoundController::ApplyMusicSetting();
        SoundController::DisableAudioListner();
        EXPECT_FALSE(engine::AudioListener::AnyListening());
        EXPECT_TRUE(MusicAndCowsMuted(true));
        SoundController::EnableAudioListner();
        EXPECT_TRUE(engine::AudioListener::AnyListening());
        EXPECT_TRUE(MusicAndCowsMuted(music == 0)) << "music " << music;
    }
}

TEST_F(SettingsTest, HapticsFollowTheVibrationSetting) {
    using M = dalvony::HapticTouchManager;
    using engine::HapticKind;
    // Pairs each of the seven touch functions with the one kind of haptic it must give.
    const std::pair<void (*)(), HapticKind> strengths[] = {
        {&M::FirstHapticTouch, HapticKind::Selection},    {&M::SecondHapticTouch, HapticKind::LightImpact},
        {&M::ThirdHapticTouch, HapticKind::MediumImpact}, {&M::ForthHapticTouch, HapticKind::HeavyImpact},
        {&M::FifthHapticTouch, HapticKind::Success},      {&M::SixthHapticTouch, HapticKind::Warning},
        {&M::SeventhHapticTouch, HapticKind::Failure},
    };
    engine::Haptics& haptics = engine::Haptics::Get();
    OpenSettings();
    Press("HapticRow/Toggle");
    EXPECT_EQ(game->Hud().Haptic(), 0);
    EXPECT_EQ(Look("HapticRow"), (ToggleLook{"haptic_off", "switch_off"}));
    // Taken after the switch was pressed, and over all kinds together, so a haptic of the wrong
    // kind would also be noticed.
    const int before = haptics.TotalCount();
    for (const auto& [touch, kind] : strengths) touch();
    game->Hud().OnClickStore();
    EXPECT_EQ(haptics.TotalCount(), before) << "vibration off: nothing at all";

    game->Hud().SetHaptic(1);
    for (const auto& [touch, kind] : strengths) {
        // Counted per kind and read anew for each touch: the count must rise by exactly one, which
        // rules out a wrong kind and a double call.
        const int count = haptics.Count(kind);
        touch();
        EXPECT_EQ(haptics.Count(kind), count + 1) << int(kind);
    }
    // The store's button gives the heavy one.
    const int heavy = haptics.Count(HapticKind::HeavyImpact);
    game->Hud().OnClickStore();
    EXPECT_EQ(haptics.Count(HapticKind::HeavyImpact), heavy + 1);
}

// The values differ between the rows (0, 1, 0), so a screen that drew all three from one setting
// would fail. They are set before it opens, with no switch pressed.
TEST_F(SettingsTest, TheScreenShowsTheStoredStateWhenItOpens) {
    game->Hud().SetSound(0);
    game->Hud().SetMusic(1);
    game->Hud().SetHaptic(0);
    OpenSettings();
    EXPECT_EQ(Look("SoundRow"), (ToggleLook{"sound_off", "switch_off"}));
    EXPECT_EQ(Look("MusicRow"), (ToggleLook{"music_on", "switch_on"}));
    EXPECT_EQ(Look("HapticRow"), (ToggleLook{"haptic_off", "switch_off"}));
}

TEST_F(SettingsTest, TheCloseButtonAndTheBackKeyBothCloseTheScreen) {
    // The close button has the first turn and the back key the second, which also shows that the
    // screen can be opened again after it was closed.
    for (bool backKey : {false, true}) {
        OpenSettings();
        ASSERT_TRUE(game->Shown(kScreen));
        if (backKey) {
            engine::Input::Get().InjectBack();
            // An injected key is only acted on when the game runs a step.
            game->Step();
        } else {
            Press("CloseButton");
        }
        // The flag falls at once, while the screen and its parent are given 0.4 seconds to
        // disappear.
        EXPECT_FALSE(game->Hud().isSettingScreenOpen);
        game->RunSeconds(0.4f);
        EXPECT_FALSE(game->Shown(kScreen)) << (backKey ? "back key" : "close button");
        EXPECT_FALSE(game->Shown("Canvas/Panels/SettingScreenParent"));
    }
}

TEST_F(SettingsTest, PrivacyOpensThePageOnlineAndSaysSoOffline) {
    OpenSettings();
    engine::SystemBrowser& browser = engine::SystemBrowser::Get();
    // The override decides what the game believes about the network, so the test does not depend
    // on the machine's own connection.
    engine::NetworkReachability::Get().SetOverride(false);
    Press("PrivacyButton");
    EXPECT_EQ(browser.OpenedCount(), 0);
    engine::GameObject* box = game->Scene().Find("Canvas/Panels/PopUpParent")->ChildCount() > 0
                                  ? &game->Scene().Find("Canvas/Panels/PopUpParent")->Child(0)
                                  : nullptr;
    ASSERT_NE(box, nullptr);
    std::vector<engine::Text*> texts;
    box->GetComponentsInChildren(texts, true);
    bool saysOffline = false;
    // All texts of the box are searched, so the message may stand in any of them.
    for (const engine::Text* t : texts) saysOffline = saysOffline || t->text == "No Internet Connection";
    EXPECT_TRUE(saysOffline);
    // The box has to go before the next press, since a tap around an open box closes the box
    // instead of reaching the button.
    box->GetComponent<dalvony::PopupInfo>()->OnClickOk();
    game->RunSeconds(0.3f);

    engine::NetworkReachability::Get().SetOverride(true);
    Press("PrivacyButton");
    EXPECT_EQ(browser.OpenedCount(), 1);
    // Only the scheme is checked, so the page can move without breaking the test.
    EXPECT_TRUE(browser.LastOpened().starts_with("https://"));
    ASSERT_NE(engine::FindKits(), nullptr);
    EXPECT_TRUE(engine::FindKits()->consent.Active()) << "the consent screen, to change the answer";
}

// None of the three buttons may open a page or close the screen; the click is all that the player
// notices.
TEST_F(SettingsTest, SupportRateAndShareOnlyClick) {
    OpenSettings();
    for (std::string_view button : {"SupportButton", "RateButton", "ShareButton"}) {
        const engine::VoiceId before = Taps();
        Press(button);
        EXPECT_GT(Taps(), before) << button;
        EXPECT_TRUE(game->Hud().isSettingScreenOpen) << button;
    }
    EXPECT_EQ(engine::SystemBrowser::Get().OpenedCount(), 0);
}

}  // namespace
}  // namespace dalvony_test
