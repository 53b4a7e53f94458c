// Player settings restored at creation and the four mode buttons.
#include <gtest/gtest.h>

#include "engine/assets/ResourceLoader.h"
#include "engine/store/PreferenceStore.h"
#include "game/state/SettingController.h"
#include "tests/runner/Harness.h"

using test::Object;
using test::RunGame;

namespace {
// Plays the game with chosen stored preferences and checks what the settings controller makes of
// them: slider values, channel volumes, button sprites and the click mode. Some tests let RunGame
// finish and read the JSON dump it leaves, where this helper picks out a side button's picture.
// Others keep a LiveRun going and read the live controller and the preference store between
// clicks. The text mode and the effect mode are separate pairs of buttons, so a change to one pair
// must leave the other as it was.
std::string Sprite(const nlohmann::json& dump, const std::string& button) {
    return Object(dump, "Canvas/SideBox/" + button)["image"]["sprite"];
}
}  // namespace

TEST(Settings, AnEmptyStoreRestoresTheDefaults) {
    auto r = RunGame({"--max-seconds", "0.1"});
    ASSERT_EQ(r.status, 0);
    auto& s = r.dump["state"]["SettingController"];
    EXPECT_FLOAT_EQ(s["textSpeed"].get<float>(), 0.01f);
    EXPECT_EQ(s["b_ClickMode"], true);
    struct Case {
        const char* slider;
        float value;
    };
    for (Case c : {Case{"TextSpeedSlider", 0.5f}, {"BgmVolumeSlider", 0.45f}, {"EffectVolumeSlider", 0.45f},
                   {"JiyooVolumeSlider", 1}, {"HannahVolumeSlider", 1}, {"RuliVolumeSlider", 1}})
        EXPECT_FLOAT_EQ(Object(r.dump, std::string("SettingPanel/") + c.slider)["value"].get<float>(), c.value) << c.slider;
    // The channels take the restored volumes.
    EXPECT_FLOAT_EQ(Object(r.dump, "SettingPanel/Bgm")["audio"]["volume"].get<float>(), 0.45f);
    EXPECT_FLOAT_EQ(Object(r.dump, "SettingPanel/TitleBgm")["audio"]["volume"].get<float>(), 0.45f);
    EXPECT_FLOAT_EQ(Object(r.dump, "SettingPanel/Ruli")["audio"]["volume"].get<float>(), 1);
    // The suffix 1 marks the chosen button of a pair and 0 the other. Effect mode 0 means effects
    // are on, so the on button is the lit one.
    EXPECT_EQ(Sprite(r.dump, "TouchButton"), "Sprites/touch_1");
    EXPECT_EQ(Sprite(r.dump, "AutoButton"), "Sprites/auto_0");
    EXPECT_EQ(Sprite(r.dump, "EffectOnButton"), "Sprites/eon_1");
    EXPECT_EQ(Sprite(r.dump, "EffectOffButton"), "Sprites/eoff_0");
    // A missing key would read as null, which does not equal 0, so this also shows that the dump
    // holds the mode.
    EXPECT_EQ(r.dump["prefs"]["ints"]["TextMode"], 0);
    EXPECT_EQ(r.dump["prefs"]["ints"]["EffectMode"], 0);
    // Restoring does not store the slider positions.
    EXPECT_FALSE(r.dump["prefs"]["floats"].contains("TextSliderValue"));
}

TEST(Settings, StoredModesSelectTheirButtons) {
    struct Case {
        std::vector<std::string> args;
        const char* touch;
        const char* autoLook;
        const char* on;
        const char* off;
        bool clickMode;
    };
    const std::vector<Case> cases = {
        {{"--set-int", "TextMode=1"}, "Sprites/touch_0", "Sprites/auto_1", "Sprites/eon_1", "Sprites/eoff_0", false},
        {{"--set-int", "EffectMode=1"}, "Sprites/touch_1", "Sprites/auto_0", "Sprites/eon_0", "Sprites/eoff_1", true},
        // Values outside the modes leave the layout's looks and the mode alone.
        {{"--set-int", "TextMode=7", "--set-int", "EffectMode=-1"}, "", "", "", "", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        // The cases are const, so the time limit is added to a copy.
        auto args = c.args;
        args.insert(args.end(), {"--max-seconds", "0.1"});
        auto r = RunGame(args);
        EXPECT_EQ(Sprite(r.dump, "TouchButton"), c.touch);
        EXPECT_EQ(Sprite(r.dump, "AutoButton"), c.autoLook);
        EXPECT_EQ(Sprite(r.dump, "EffectOnButton"), c.on);
        EXPECT_EQ(Sprite(r.dump, "EffectOffButton"), c.off);
        EXPECT_EQ(r.dump["state"]["SettingController"]["b_ClickMode"], c.clickMode);
    }
}

TEST(Settings, StoredAutoModeStartsTheAutoAdvanceTimer) {
    // No tap is sent, so the second line has to come from the timer. The 1.7 seconds must also
    // cover its typing, because the label is compared with the whole line.
    auto r = RunGame({"--set-int", "TextMode=1", "--max-seconds", "1.7"});
    // The first line is typed by then, and the timer of 1.5 seconds plays the second.
    EXPECT_EQ(Object(r.dump, "Canvas/DialogueBox/DialogueText")["text"], "둘째 줄");
}

TEST(Settings, ModeButtonsSwapLooksAndStoreTheMode) {
    test::LiveRun run;
    ASSERT_TRUE(run.Do("until-ready 5\nclick AutoButton"));
    auto* settings = run.dialogue().settingController;
    // Reads the picture from the live button, so a change shows straight after the click without a
    // dump.
    auto look = [&](engine::Button* b) { return engine::NameOf(b->Object().GetComponent<engine::Image>()->sprite); };
    EXPECT_FALSE(settings->b_ClickMode);
    EXPECT_EQ(look(settings->touchButton), "Sprites/touch_0");
    EXPECT_EQ(look(settings->autoButton), "Sprites/auto_1");
    // The fallback of -1 is neither mode, so a key that was never stored fails the check.
    EXPECT_EQ(engine::PreferenceStore::GetInt("TextMode", -1), 1);
    run.Do("click TouchButton\nclick EffectOffButton");
    EXPECT_TRUE(settings->b_ClickMode);
    EXPECT_EQ(look(settings->touchButton), "Sprites/touch_1");
    EXPECT_EQ(look(settings->autoButton), "Sprites/auto_0");
    EXPECT_EQ(engine::PreferenceStore::GetInt("TextMode", -1), 0);
    EXPECT_EQ(look(settings->effectOffButton), "Sprites/eoff_1");
    EXPECT_EQ(look(settings->effectOnButton), "Sprites/eon_0");
    EXPECT_EQ(engine::PreferenceStore::GetInt("EffectMode", -1), 1);
}

TEST(Settings, StopAllSpeakerStopsOnlyTheVoices) {
    test::LiveRun run;
    run.Frames(1);
    auto* s = run.dialogue().settingController;
    auto clip = engine::ResourceLoader::LoadClip("2_Voice/Jiyoo/v");
    for (auto* ch : {s->ruliSpeaker, s->bgmSpeaker, s->effectSpeaker}) {
        ch->clip = clip;
        ch->Play();
    }
    // No frame runs between Play and this call, so a channel found silent was stopped here and did
    // not reach the end of its clip.
    s->StopAllSpeaker();
    EXPECT_FALSE(s->ruliSpeaker->IsPlaying());
    EXPECT_TRUE(s->bgmSpeaker->IsPlaying());
    EXPECT_TRUE(s->effectSpeaker->IsPlaying());
}

TEST(Settings, OutsideTheGameSceneAutoModeIsStoredAndShownOnly) {
    // TouchButton takes the mode to 0 first, so the final 1 must come from the AutoButton click
    // and not from the stored start. The wait of 2 seconds outlasts the 1.5 second auto timer.
    auto r = RunGame({"--scene", "01_TitleScene", "--set-int", "TextMode=1"}, "click TouchButton\nclick AutoButton\nwait 2\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.dump["scene"]["index"], 1);
    // In the game scene the same stored mode would make this false.
    EXPECT_EQ(r.dump["state"]["SettingController"]["b_ClickMode"], true);
    EXPECT_EQ(r.dump["prefs"]["ints"]["TextMode"], 1);
    // The title scene has no Canvas/SideBox above its buttons, so Sprite cannot find them.
    EXPECT_EQ(Object(r.dump, "AutoButton")["image"]["sprite"], "Sprites/auto_1");
    EXPECT_EQ(Object(r.dump, "TouchButton")["image"]["sprite"], "Sprites/touch_0");
}
