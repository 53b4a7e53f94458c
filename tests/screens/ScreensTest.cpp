// The logo, the title, the menu's panels and quit box, the settings panel and the album,
// on a small three-scene fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/app/App.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/audio/AudioChannel.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "engine/store/PreferenceStore.h"
#include "game/scenario/DialogueManager.h"
#include "game/screens/AlbumController.h"
#include "game/screens/Logo.h"
#include "game/screens/MenuController.h"
#include "game/screens/OnClickAlbum.h"
#include "game/screens/OnClickCancelButton.h"
#include "game/state/SettingController.h"
#include "tests/runner/Harness.h"

namespace {

std::string Fixture() { return std::string(BOMNAL_TEST_FIXTURES) + "/screens"; }

// Puts the fixture's --content ahead of the test's own arguments. It still comes after the
// harness's default, which it replaces.
std::vector<std::string> With(std::vector<std::string> args) {
    args.insert(args.begin(), {"--content", Fixture()});
    return args;
}

struct Screens : test::LiveRun {
    explicit Screens(std::vector<std::string> args) : LiveRun(With(std::move(args))) {}
    // Searches the scene that is current at the time of the call, so after a scene switch the same
    // path is looked up in the new scene.
    engine::SceneObject& At(const std::string& path) {
        engine::SceneObject* o = scene().FindPath(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* c = At(path).GetComponent<T>();
        EXPECT_TRUE(c) << path;
        return *c;
    }
    game::MenuController& Menu() { return *game::MenuController::Find(&scene()); }
    std::string SceneName() { return scene().Name(); }
    int QuitBoxes() {
        int n = 0;
        // A closed box can still be a child of the canvas until its destruction is carried out, so
        // boxes waiting for that are left out.
        for (auto& child : At("Canvas").Children())
            if (child->Name() == "PopWindowExit" && !child->IsDestroyPending()) ++n;
        return n;
    }
    // Runs frames until the condition holds; false after the time limit.
    template <class F>
    bool Until(F condition, double seconds = 10) {
        // The limit is in game time, not wall-clock time. The condition is tested before the
        // clock, so one that comes true right at the limit still counts. The wait is far shorter
        // than a frame, to test again as soon as possible, and a run that has ended also gives
        // false.
        double end = Time() + seconds;
        while (!condition())
            if (Time() >= end || !Do("wait 0.001")) return false;
        return true;
    }
};

// Tests compare a widget's sprite with one loaded here, which relies on two loads of the same path
// comparing equal.
engine::Sprite Art(const std::string& path) { return engine::ResourceLoader::LoadSprite(path); }

// The title scene with its one-second fade-in over.
struct Title : Screens {
    // The 1.1 seconds outlast the fade, whose black box would otherwise take the clicks meant for
    // the title's buttons.
    explicit Title(std::vector<std::string> args = {}) : Screens(Prepend(std::move(args))) { Do("wait 1.1"); }
    // Static because it runs while the base class's argument is being built, before there is an
    // object to call it on.
    static std::vector<std::string> Prepend(std::vector<std::string> args) {
        args.insert(args.begin(), {"--scene", "1"});
        return args;
    }
};

// The game scene waiting on its first line.
struct Game : Screens {
    // Waits until the dialogue accepts a tap, so tests start from a settled line instead of one
    // still being typed.
    explicit Game(std::vector<std::string> args = {}) : Screens(Prepend(std::move(args))) { Do("until-ready"); }
    static std::vector<std::string> Prepend(std::vector<std::string> args) {
        args.insert(args.begin(), {"--scene", "2"});
        return args;
    }
};

}  // namespace

// ---- logo and title

TEST(Logo, EachOfTheThreeIntroSoundsCanBePickedAndNoFourth) {
    // Collects the distinct picks over 24 fixed seeds. Comparing the whole set checks both ways at
    // once: 0, 1 and 2 each turned up, and no other number did. The fixed seeds give the same
    // picks on each run.
    std::set<int> picked;
    for (int seed = 1; seed <= 24; ++seed) {
        Screens run({"--scene", "0", "--seed", std::to_string(seed)});
        auto* logo = run.scene().FindComponent<game::Logo>();
        ASSERT_TRUE(logo);
        picked.insert(logo->PickedIntro());
        EXPECT_TRUE(run.Get<engine::AudioChannel>("IntroSpeaker").IsPlaying());
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));
}

TEST(Logo, TheTitleOpensOnlyOnceTheBlackFadeCoversTheLogo) {
    Screens run({"--scene", "0"});
    float logoAlpha = 0, black = 0;
    double switched = 0;
    while (run.SceneName() == "00_LogoScene" && run.Time() < 10) {
        // Both values are read before the frame is stepped. After the switch the canvas belongs to
        // the title, so what remains when the loop ends is the state of the logo's last frame. The
        // ten-second bound keeps a logo that never leaves from hanging the test.
        logoAlpha = run.Get<engine::Image>("Canvas/LogoImage").color.a;
        black = run.Get<engine::Image>("Canvas/FadeBox").color.a;
        run.Frames(1);
        switched = run.Time();
    }
    EXPECT_EQ(run.SceneName(), "01_TitleScene");
    EXPECT_FLOAT_EQ(logoAlpha, 1);  // faded in, never out
    EXPECT_FLOAT_EQ(black, 1);
    // The sum is 3.5 seconds, with six frames of 1/60 s allowed either way.
    EXPECT_NEAR(switched, 1.5 + 1 + 1, 0.1);
    // The logo asks for the full screen; the desktop window keeps the player's choice.
    auto& request = run.runner().App().GetPlatform().LastScreenRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->width, 1920);
    EXPECT_TRUE(request->fullscreen);
}

TEST(Title, TheStartButtonLooksNewOrContinuedBySavedScene) {
    struct Case {
        std::vector<std::string> args;
        const char* look;
        const char* pressed;
    };
    // StartScene is the scenario a new game begins with, so having it stored looks the same as
    // having nothing stored. The name of a later scenario gives the continue button.
    const std::vector<Case> cases = {
        {{}, "Sprites/start", "Sprites/start_p"},
        {{"--set-string", "NowScene=StartScene"}, "Sprites/start", "Sprites/start_p"},
        {{"--set-string", "NowScene=Saved"}, "Sprites/cont", "Sprites/cont_p"},
    };
    for (auto& c : cases) {
        Title run(c.args);
        EXPECT_EQ(run.Get<engine::Image>("Canvas/StartButton").sprite, Art(c.look)) << c.look;
        EXPECT_EQ(run.Get<engine::Button>("Canvas/StartButton").pressedSprite, Art(c.pressed)) << c.pressed;
    }
}

TEST(Title, MusicLoopsAtTheStoredVolumeAndAFirstStartIsNotSilent) {
    struct Case {
        std::vector<std::string> args;
        float volume;
    };
    // The title's own volume comes first, then the music setting, then the default. In the last
    // case both are stored and 0.2 wins over 0.3.
    const std::vector<Case> cases = {
        {{}, 0.45f},  // nothing stored: the music setting's default
        {{"--set-float", "BgmVolume=0.3"}, 0.3f},
        {{"--set-float", "BgmVolume=0.3", "--set-float", "TitleBgmVolume=0.2"}, 0.2f},
    };
    for (auto& c : cases) {
        Title run(c.args);
        auto& music = run.Get<engine::AudioChannel>("Canvas/SettingPanel/TitleBgm");
        EXPECT_FLOAT_EQ(music.Volume(), c.volume);
        EXPECT_TRUE(music.IsPlaying());
        EXPECT_TRUE(music.loop);
    }
}

TEST(Title, TheFadeBoxIsOffAfterItsSecondAndTapsThenReachTheTitle) {
    // Uses Screens directly, because Title's constructor would already have waited out the fade.
    // The waits of 0.5 and 0.6 seconds put one click before the one-second mark and one after it.
    Screens run({"--scene", "1"});
    run.Do("wait 0.5");
    EXPECT_TRUE(run.Get<engine::Image>("Canvas/FadeBox").enabled);
    run.Do("click StartButton");
    EXPECT_FALSE(run.Menu().b_isLoadingGame);  // the black box is still over the button
    run.Do("wait 0.6");
    EXPECT_FALSE(run.Get<engine::Image>("Canvas/FadeBox").enabled);
    run.Do("click StartButton");
    EXPECT_TRUE(run.Menu().b_isLoadingGame);
}

// ---- menu: quit box, loading, panels

TEST(Menu, BackTwiceInTheTitleShowsOneQuitBoxAndCancelLetsBackShowItAgain) {
    Title run;
    // The second press comes while the first box is up and must not add another.
    run.Do("key back\nkey back");
    EXPECT_EQ(run.QuitBoxes(), 1);
    EXPECT_TRUE(run.Menu().b_isClickedExit);
    EXPECT_EQ(run.At("Canvas/PopWindowExit").localPosition.x, 0);
    run.Do("click CancelButton\nwait 0.05");
    EXPECT_EQ(run.QuitBoxes(), 0);
    EXPECT_FALSE(run.Menu().b_isClickedExit);
    run.Do("key back");
    EXPECT_EQ(run.QuitBoxes(), 1);
}

TEST(Menu, BackDoesNothingOnceTheGameIsLoading) {
    Title run;
    // The click sets the loading flag at once, so the back key arrives while the one-second fade
    // is still running.
    run.Do("click StartButton\nkey back");
    EXPECT_EQ(run.QuitBoxes(), 0);
}

TEST(Menu, TheGameSceneRefusesBackAndTheSettingsPanelWhileTheStoryIsBusy) {
    struct Case {
        const char* what;
        bool readyToClick, commanding, optionMode;
    };
    // Each case sets just one flag to its refusing value and leaves the other two permissive, so a
    // check that is dropped for any of the three shows up under its own name.
    for (Case c : {Case{"typing", false, false, false}, {"a command runs", true, true, false},
                   {"a panel is open", true, false, true}}) {
        // A new game per case, since the flags are forced by hand and would carry over.
        Game run;
        auto& d = run.dialogue();
        d.b_readyToClick = c.readyToClick;
        d.b_commanding = c.commanding;
        d.b_optionMode = c.optionMode;
        run.Do("key back");
        EXPECT_EQ(run.QuitBoxes(), 0) << c.what;
        if (!c.commanding) continue;
        run.Menu().OpenSettingPanel();
        // Longer than the panel's one-second slide: a panel that had started to open would have
        // left -1920 by now.
        run.Do("wait 1.1");
        EXPECT_FALSE(d.b_optionMode) << c.what;
        EXPECT_EQ(run.At("SettingPanel").localPosition.x, -1920) << c.what;
    }
    Game run;
    run.Do("key back");
    EXPECT_EQ(run.QuitBoxes(), 1);
    // The open quit box holds the story through the same flag as the other panels.
    EXPECT_TRUE(run.dialogue().b_optionMode);
    // A tap under the quit box does not advance the story.
    int index = run.dialogue().nowIndex;
    run.Do("tap 400 700\nwait 0.5");
    EXPECT_EQ(run.dialogue().nowIndex, index);
}

TEST(Menu, CancelActsOnceSoALaterPanelKeepsTheStoryHeld) {
    Game run;
    run.Do("key back");
    auto& cancel = run.Get<game::OnClickCancelButton>("Canvas/PopWindowExit/CancelButton");
    // The handler is called directly, with no frame in between, so the box waiting for destruction
    // can still be reached for a second call. That call must not clear the flag, which by then
    // belongs to another panel.
    cancel.OnClickCancel();
    EXPECT_FALSE(run.dialogue().b_optionMode);
    run.dialogue().b_optionMode = true;  // the settings panel opened meanwhile
    cancel.OnClickCancel();
    EXPECT_TRUE(run.dialogue().b_optionMode);
    run.Do("wait 0.05");
    EXPECT_EQ(run.QuitBoxes(), 0);
}

TEST(Menu, QuitLeavesThroughTheQuitCallbacksSoProgressIsSaved) {
    auto r = test::RunGame(With({"--scene", "2"}), "until-ready\nkey back\nclick QuitButton\nwait 1\n");
    EXPECT_EQ(r.status, 0);
    // The message appears once, so the quit callbacks did not run twice. HP and NowScene in the
    // preferences show that they also saved.
    EXPECT_EQ(r.Count("Game is turned off"), 1);
    EXPECT_TRUE(r.dump["prefs"]["ints"].contains("HP"));
    EXPECT_EQ(r.dump["prefs"]["strings"]["NowScene"], "StartScene");
}

TEST(Menu, APanelSlidesOverTheDarkenedScreenAndRestsClosedOffScreen) {
    Title run;
    auto& panel = run.At("Canvas/SettingPanel");
    auto& group = run.Get<engine::Group>("Canvas/SettingPanel");
    auto& box = run.Get<engine::Image>("Canvas/FadeBox");
    run.Menu().OpenSettingPanel();
    run.Do("wait 0.5");
    // Halfway through the slide the panel must be strictly between its two resting places, which
    // rules out a jump. The next wait brings the total to 1.1 seconds, past the end.
    EXPECT_GT(panel.localPosition.x, -1920);
    EXPECT_LT(panel.localPosition.x, 0);
    run.Do("wait 0.6");
    EXPECT_FLOAT_EQ(panel.localPosition.x, 0);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    // The box that faded the scene in now serves as the dimmer behind the panel. It has to be
    // disabled again after closing, or it would keep covering the title's buttons.
    EXPECT_TRUE(box.enabled);
    EXPECT_FLOAT_EQ(box.color.a, 0.4f);
    run.Do("click ReturnButton\nwait 1.1");
    EXPECT_FLOAT_EQ(panel.localPosition.x, -1920);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    // A closed panel stays active; its position and zero alpha are what hide it.
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_FALSE(box.enabled);
}

TEST(Menu, ClosingTheSettingsInAutoModeAdvancesTwoSecondsAfterTheSlide) {
    struct Case {
        const char* textMode;
        bool advances;
    };
    // The second case is the control: without auto mode the same waits must leave the line where
    // it is.
    for (Case c : {Case{"TextMode=1", true}, {"TextMode=0", false}}) {
        Game run({"--set-int", c.textMode});
        run.Menu().OpenSettingPanel();
        run.Do("wait 6");  // the auto timer of the first line runs out under the panel
        const int index = run.dialogue().nowIndex;
        run.Menu().CloseSettingPanel();
        run.Do("wait 1.05");  // the slide
        EXPECT_FALSE(run.dialogue().b_optionMode);
        // Counted from the close call this reaches 2.95 seconds, just short of the one-second
        // slide plus two. The next 0.3 goes to 3.25, past the 3.0 at which the advance is due.
        run.Do("wait 1.9");
        EXPECT_EQ(run.dialogue().nowIndex, index) << c.textMode;
        run.Do("wait 0.3");
        EXPECT_EQ(run.dialogue().nowIndex != index, c.advances) << c.textMode;
    }
}

TEST(Menu, TheLoadingCircleTurnsOnAccumulatedTimeAtMostOneFramePerFrameAndWraps) {
    struct Case {
        const char* dt;
        int steps;  // in two seconds
    };
    // At 1/60 s the two seconds hold about 120 frames but 19 steps, so time has to add up over
    // several frames before the circle turns. At 0.25 s there are eight frames, and the circle
    // turns once in each, however much time has piled up.
    for (Case c : {Case{"0.0166666667", 19}, {"0.25", 8}}) {
        Title run({"--dt", c.dt});
        auto& menu = run.Menu();
        // Starts the routine by itself, without loading the game, so no scene switch cuts the two
        // seconds short.
        menu.StartRoutine(menu.C_LoadingCircle());
        int steps = 0, last = menu.LoadingFrame();
        bool wrapped = false;
        // Taking off 1e-6 keeps rounding in the summed clock from adding one more frame.
        for (double end = run.Time() + 2 - 1e-6; run.Time() < end;) {
            run.Frames(1);
            int now = menu.LoadingFrame();
            if (now == last) continue;
            // The circle has eight pictures, 0 to 7: after 7 comes (7 + 1) % 8 = 0. A skipped
            // picture fails here.
            EXPECT_EQ(now, (last + 1) % 8) << c.dt;
            wrapped |= last == 7 && now == 0;
            ++steps;
            last = now;
            EXPECT_EQ(run.Get<engine::Image>("Canvas/LoadingPanel/LoadingCircle").sprite,
                      Art("Sprites/loading_" + std::to_string(now)));
        }
        EXPECT_NEAR(steps, c.steps, 1) << c.dt;
        EXPECT_TRUE(wrapped) << c.dt;
    }
}

TEST(Menu, StartFadesTheIndicatorInThenSwitchesToTheLoadedGame) {
    Title run;
    run.Do("click StartButton");
    const double clicked = run.Time();
    EXPECT_TRUE(run.At("Canvas/LoadingPanel").ActiveSelf());
    // Checks frame by frame, so the time measured below is close to the actual switch: no earlier
    // than the one-second fade and soon after it.
    ASSERT_TRUE(run.Until([&] { return run.SceneName() == "02_GameScene"; }));
    EXPECT_GE(run.Time() - clicked, 1.0);
    EXPECT_LT(run.Time() - clicked, 1.2);
}

// ---- settings panel

TEST(SettingsPanel, SlidersStoreTheirValuesAndSetTheirChannels) {
    Game run;
    run.Do("slide TextSpeedSlider 0.5\nslide BgmVolumeSlider 0.7\nslide RuliVolumeSlider 0.2");
    // A reference to the store's static getter, used as a short name. The fallback of -1 is a
    // value these sliders do not store, so a missing key fails the comparison.
    auto& prefs = engine::PreferenceStore::GetFloat;
    EXPECT_FLOAT_EQ(prefs("TextSpeed", -1), 0.025f);
    // The typing speed and the slider's position are stored apart: position 0.5 gives a speed of
    // 0.025, and the panel needs the position to show the handle where it was left.
    EXPECT_FLOAT_EQ(prefs("TextSliderValue", -1), 0.5f);
    EXPECT_FLOAT_EQ(run.dialogue().typingSpeed, 0.025f);
    EXPECT_FLOAT_EQ(prefs("BgmVolume", -1), 0.7f);
    // The one music slider writes both volumes, so the title and the game stay equally loud after
    // a change.
    EXPECT_FLOAT_EQ(prefs("TitleBgmVolume", -1), 0.7f);
    EXPECT_FLOAT_EQ(run.Get<engine::AudioChannel>("SettingPanel/Bgm").Volume(), 0.7f);
    EXPECT_FLOAT_EQ(run.Get<engine::AudioChannel>("SettingPanel/TitleBgm").Volume(), 0.7f);
    EXPECT_FLOAT_EQ(prefs("RuliVolume", -1), 0.2f);
    EXPECT_FLOAT_EQ(run.Get<engine::AudioChannel>("SettingPanel/Ruli").Volume(), 0.2f);
}

TEST(SettingsPanel, TheTitleButtonIsRefusedInTheTitleAndSavesOnTheWayFromTheGame) {
    // The first wait outlasts the title's fade and the second the panel's slide, so both clicks
    // land on their buttons.
    auto title = test::RunGame(With({"--scene", "1"}), "wait 1.1\nclick SettingButton\nwait 1.1\nclick TitleButton\nwait 0.5\n");
    EXPECT_TRUE(title.Logged("현재 같은씬 입니다"));
    EXPECT_EQ(title.dump["scene"]["name"], "01_TitleScene");
    // HP is written when progress is saved; its absence shows that the refused button saved
    // nothing.
    EXPECT_FALSE(title.dump["prefs"]["ints"].contains("HP"));

    auto game = test::RunGame(With({"--scene", "2"}), "until-ready\nclick SettingButton\nwait 1.1\nclick TitleButton\nwait 0.5\n");
    EXPECT_FALSE(game.Logged("현재 같은씬 입니다"));
    EXPECT_EQ(game.dump["scene"]["name"], "01_TitleScene");
    EXPECT_TRUE(game.dump["prefs"]["ints"].contains("HP"));
}

TEST(SettingsPanel, TheExitWindowOpensClosesAndQuits) {
    Title run;
    run.Do("click SettingButton\nwait 1.1\nclick ExitButton");
    EXPECT_TRUE(run.At("Canvas/SettingPanel/ExitPopWindow").ActiveSelf());
    run.Do("click ExitCancelButton");
    EXPECT_FALSE(run.At("Canvas/SettingPanel/ExitPopWindow").ActiveSelf());
    run.Do("click ExitButton");
    // Do gives false once the run has ended, so the quit is seen as the script being cut short.
    EXPECT_FALSE(run.Do("click ExitConfirmButton\nwait 0.1"));  // the app quit
}

// ---- album

TEST(Album, PagesTurnWithinTheirThreeWithoutWrapping) {
    Title run;
    auto& album = *run.scene().FindComponent<game::AlbumController>();
    // One digit per page, 1 for an active one: "010" means that the second page alone shows. A
    // page left on by mistake would add another 1.
    auto shown = [&] {
        std::string s;
        for (auto* page : album.albumPanel) s += page->ActiveSelf() ? '1' : '0';
        return s;
    };
    album.OnClickPrevButton();
    EXPECT_EQ(album.index, 0);
    EXPECT_EQ(shown(), "100");
    album.OnClickNextButton();
    EXPECT_EQ(shown(), "010");
    album.OnClickNextButton();
    // The album is already on its last page, index 2, and this extra step must leave it there.
    album.OnClickNextButton();
    EXPECT_EQ(album.index, 2);
    EXPECT_EQ(shown(), "001");
    album.OnClickPrevButton();
    EXPECT_EQ(shown(), "010");
}

TEST(Album, OnlyUnlockedThumbnailsShowAndOpenTheirPicture) {
    // A picture is unlocked by an integer preference under its own name. The one called locked
    // gets none.
    Title run({"--set-int", "sd_pic=1", "--set-int", "Saved=1"});
    auto& view = run.At("Canvas/AlbumPanel/FullScreenShot");
    auto& viewImage = run.Get<engine::Image>("Canvas/AlbumPanel/FullScreenShot");
    EXPECT_TRUE(run.Get<engine::Image>("Canvas/AlbumPanel/Page1/sd_pic").enabled);
    auto& locked = run.Get<engine::Image>("Canvas/AlbumPanel/Page2/locked");
    EXPECT_FALSE(locked.enabled);
    // Calls the handler directly, so the refusal is shown to be in the handler and does not rest
    // on the disabled image missing its click.
    run.Get<game::OnClickAlbum>("Canvas/AlbumPanel/Page2/locked").OnClickAlbumImage();
    EXPECT_FALSE(view.ActiveSelf());  // a locked picture is not given away

    run.Do("click AlbumButton\nwait 1.1\nclick sd_pic");
    ASSERT_TRUE(view.ActiveSelf());
    EXPECT_EQ(viewImage.sprite, Art("Sprites/Album/sd_pic"));  // the full picture, not the thumbnail
    run.Do("click FullScreenShot");
    EXPECT_FALSE(view.ActiveSelf());
    // Closing also drops the sprite, so the view keeps no earlier picture.
    EXPECT_FALSE(viewImage.sprite);
    run.Do("click Saved");  // no picture of its own: the thumbnail fills the view
    EXPECT_EQ(viewImage.sprite, Art("Sprites/Album/Saved_thumb"));
}

TEST(Album, TheStoryUnlocksPicturesAsItShowsThem) {
    auto r = test::RunGame(With({"--scene", "2"}),
                           "until-ready\ntap 400 700\nuntil-ready\ntap 400 700\nuntil-ready\ntap 400 700\nuntil-ready\n");
    auto& ints = r.dump["prefs"]["ints"];
    EXPECT_EQ(ints["sd_pic"], 1);  // the SD illustration shown
    EXPECT_EQ(ints["Saved"], 1);   // the scenario reached
    EXPECT_FALSE(ints.contains("StartScene"));  // no album picture of that name
    EXPECT_EQ(r.dump["state"]["DialogueManager"]["nowScenario"], "Saved");
}

// ---- the whole start

TEST(Start, LogoTitleGameSettingsTitleAndContinueResumeTheSavedStory) {
    // The 4.7 seconds cover 3.5 for the logo and one for the title's fade, with 0.2 to spare. The
    // 1.2 after the title button leave room for the same fade before the second start.
    const std::string script =
        "wait 4.7\n"              // logo, then the title's fade-in
        "click StartButton\n"
        "until-ready\ntap 400 700\nuntil-ready\ntap 400 700\nuntil-ready\ntap 400 700\nuntil-ready\n"
        "click SettingButton\nwait 1.1\nclick TitleButton\nwait 1.2\n"
        "click StartButton\nwait 0.1\nuntil-ready\n";
    auto r = test::RunGame(With({"--scene", "0"}), script);
    EXPECT_EQ(r.status, 0);
    // The title logs the saved scene: a new game first, then the story to continue.
    EXPECT_EQ(r.Count("StartScene"), 1);
    // Together with the single StartScene above, this shows that the second visit to the title
    // found the later scenario stored.
    EXPECT_TRUE(r.Logged("Saved"));
    EXPECT_EQ(r.dump["scene"]["name"], "02_GameScene");
    EXPECT_EQ(r.dump["state"]["DialogueManager"]["nowScenario"], "Saved");
    // An index of 1 goes with the first line being on show: the story resumes at the start of the
    // saved scenario.
    EXPECT_EQ(r.dump["state"]["DialogueManager"]["nowIndex"], 1);
    EXPECT_EQ(test::Object(r.dump, "Canvas/DialogueBox/DialogueText")["text"], "저장된 이야기의 첫 줄");
}

TEST(Start, AGameSceneThatCannotBeBuiltGivesTheTitleBack) {
    namespace fs = std::filesystem;
    // Works on a copy, so damaging a scene does not touch the fixture that the other tests share.
    std::string content = test::TempFolder("broken-game");
    fs::copy(Fixture(), content, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Replaces the copied scene with JSON that breaks off inside its array. The temporary stream
    // closes at the end of the statement, so the text is on disk before the run starts.
    std::ofstream(content + "/Scenes/02_GameScene.json") << "{ \"objects\": [";
    test::LiveRun run({"--content", content, "--scene", "1"});
    // The last wait goes past the one-second loading fade, after which the switch to the game
    // would have happened.
    run.Do("wait 1.1\nclick StartButton\nwait 1.5");
    EXPECT_EQ(run.scene().Name(), "01_TitleScene");
    auto& menu = *game::MenuController::Find(&run.scene());
    // Flag and loading panel must both be reset: with the flag still set, the title would go on
    // ignoring the back key.
    EXPECT_FALSE(menu.b_isLoadingGame);
    EXPECT_FALSE(run.scene().FindPath("Canvas/LoadingPanel")->ActiveSelf());
    run.Do("key back");  // the title answers again
    EXPECT_TRUE(menu.b_isClickedExit);
    fs::remove_all(content);
}
