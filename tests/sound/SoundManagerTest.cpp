// Music fades, effects and voices on the virtual clock with virtual audio.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/audio/AudioChannel.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameRegistry.h"
#include "game/sound/SoundManager.h"
#include "game/state/SettingController.h"
#include "tests/support/TestApp.h"

using namespace engine;
using game::SoundManager;

namespace {

// Drives SoundManager over a loaded "Sound" scene and checks music fades, effects and voices frame
// by frame. StartRoutine runs a routine up to its first wait at once, so the tests check the state
// right after a call and only then step frames. RunToEnd counts those frames, and 60 of them make
// one second. The channels hang on the SettingController, while the SoundManager keeps the last
// music name and the stopping flag that later calls depend on.
struct SoundStage {
    test::TestApp t{std::string(BOMNAL_TEST_FIXTURES) + "/sound"};
    SoundManager* sound = nullptr;
    game::SettingController* settings = nullptr;

    // A negative volume stores nothing, which leaves the fade on its default. The behaviours are
    // registered and the preference written before Load, so both are in place when the scene's
    // components come up. The two pointers are looked up only after it.
    explicit SoundStage(float storedBgmVolume = -1) {
        game::RegisterGameBehaviours();
        if (storedBgmVolume >= 0) PreferenceStore::SetFloat("BgmVolume", storedBgmVolume);
        EXPECT_TRUE(t.Load("Sound"));
        sound = &SoundManager::GetInstance();
        settings = t.scene().FindComponent<game::SettingController>();
    }
    AudioChannel& bgm() { return *settings->bgmSpeaker; }
    // Runs frames until the routine ends; the frames it took.
    int RunToEnd(const RoutineHandle& h, int limit = 1000) {
        // A handle that has already finished gives 0. The limit keeps a routine that never ends
        // from hanging the test; the count then equals the limit and the timing checks fail.
        int frames = 0;
        while (!h.Finished() && frames < limit) {
            t.Step();
            ++frames;
        }
        return frames;
    }
};

}  // namespace

TEST(SoundManager, MusicFadesInToTheStoredVolumeAndARepeatChangesNothing) {
    for (float stored : {-1.0f, 0.8f}) {
        SoundStage s(stored);
        const float target = stored < 0 ? 0.5f : stored;  // the fade's own default when nothing is stored
        ASSERT_EQ(s.sound->settingController, s.settings);
        auto h = s.sound->Object().StartRoutine(s.sound->C_PlayBgm("a"));
        EXPECT_EQ(NameOf(s.bgm().clip), "2_Bgm/a");
        EXPECT_TRUE(s.bgm().IsPlaying());
        EXPECT_LT(s.bgm().Volume(), 0.1f);
        // Thirty frames are half of the one-second fade, so a stored 0.8 should read about 0.4
        // here.
        s.t.Step(30);
        EXPECT_NEAR(s.bgm().Volume(), target * 0.5f, 0.03f);

        // Asked again mid-fade: ends at once and the fade goes on untouched.
        auto again = s.sound->Object().StartRoutine(s.sound->C_PlayBgm("a"));
        EXPECT_TRUE(again.Finished());
        s.RunToEnd(h);
        EXPECT_EQ(s.bgm().Volume(), target);
        // The clock reads 30 frames from before the repeat and about 30 after it. A repeat that
        // restarted the fade would push this to about 1.5 seconds.
        EXPECT_NEAR(s.t.Time(), 1.0, 0.05);
        EXPECT_EQ(s.sound->nowFileName, "a");
    }
}

TEST(SoundManager, AnotherMusicCutsThePlayingOneButWaitsForARunningStop) {
    SoundStage s;
    s.RunToEnd(s.sound->Object().StartRoutine(s.sound->C_PlayBgm("a")));

    // While A plays: B replaces it at once and fades in from 0.
    auto b = s.sound->Object().StartRoutine(s.sound->C_PlayBgm("b"));
    // Checked with no frame stepped, so the swap has to happen inside the first run of the
    // routine.
    EXPECT_EQ(NameOf(s.bgm().clip), "2_Bgm/b");
    EXPECT_LT(s.bgm().Volume(), 0.1f);
    s.RunToEnd(b);

    // During a stop's fade-out: A is taken only once the channel has stopped.
    auto stop = s.sound->Object().StartRoutine(s.sound->C_StopBgm());
    EXPECT_TRUE(s.sound->b_stopping);
    s.t.Step(10);
    auto a = s.sound->Object().StartRoutine(s.sound->C_PlayBgm("a"));
    // The clip is checked before each step, not after, because the waiting routine may take the
    // channel in the same frame in which the stop ends.
    while (!stop.Finished()) {
        EXPECT_EQ(NameOf(s.bgm().clip), "2_Bgm/b");
        s.t.Step();
    }
    EXPECT_FALSE(s.sound->b_stopping);
    s.RunToEnd(a);
    EXPECT_EQ(NameOf(s.bgm().clip), "2_Bgm/a");
    EXPECT_TRUE(s.bgm().IsPlaying());
    EXPECT_EQ(s.bgm().Volume(), 0.5f);
}

TEST(SoundManager, StopFadesFromTheSettingToZeroAndTheSameNameStaysSilentUntilCleared) {
    SoundStage s(0.6f);
    s.RunToEnd(s.sound->Object().StartRoutine(s.sound->C_PlayBgm("a")));
    auto stop = s.sound->Object().StartRoutine(s.sound->C_StopBgm());
    int frames = s.RunToEnd(stop);
    EXPECT_NEAR(frames / 60.0, 1.0, 0.05);
    // Exact, not near: the fade has to land on zero before the channel is stopped.
    EXPECT_EQ(s.bgm().Volume(), 0.0f);
    EXPECT_FALSE(s.bgm().IsPlaying());

    // The stop does not clear nowFileName. It still says "a", so this request counts as a repeat
    // and ends at once although the channel is silent.
    EXPECT_TRUE(s.sound->Object().StartRoutine(s.sound->C_PlayBgm("a")).Finished());
    EXPECT_FALSE(s.bgm().IsPlaying());
    s.sound->nowFileName = "";  // what the next day does
    s.sound->Object().StartRoutine(s.sound->C_PlayBgm("a"));
    EXPECT_TRUE(s.bgm().IsPlaying());

    // The three-second fade-out leaves the stop flag alone.
    auto next = s.sound->Object().StartRoutine(s.sound->C_NextBgmFadeOut());
    EXPECT_FALSE(s.sound->b_stopping);
    // Three seconds are about 180 frames, against 60 for C_StopBgm.
    EXPECT_NEAR(s.RunToEnd(next) / 60.0, 3.0, 0.05);
    EXPECT_FALSE(s.bgm().IsPlaying());
}

TEST(SoundManager, MissingMusicIsLoggedAndTheCurrentMusicGoesOn) {
    SoundStage s;
    s.RunToEnd(s.sound->Object().StartRoutine(s.sound->C_PlayBgm("a")));
    LogCapture log;
    EXPECT_TRUE(s.sound->Object().StartRoutine(s.sound->C_PlayBgm("none")).Finished());
    EXPECT_TRUE(log.Contains("BGM사운드 파일을 찾을 수 없습니다."));
    EXPECT_EQ(NameOf(s.bgm().clip), "2_Bgm/a");
    EXPECT_TRUE(s.bgm().IsPlaying());
    // The name is taken over even though the lookup failed. nowFileName therefore tells the last
    // request, not the clip that is heard.
    EXPECT_EQ(s.sound->nowFileName, "none");
}

TEST(SoundManager, AStoppedFadeOutDoesNotHoldLaterMusic) {
    SoundStage s;
    s.RunToEnd(s.sound->Object().StartRoutine(s.sound->C_PlayBgm("a")));
    // The stop runs on an object of its own, so that StopAllRoutines can abandon it in mid-fade
    // without touching routines that the SoundManager's object runs.
    auto* holder = s.t.scene().Root().AddChild("holder");
    holder->StartRoutine(s.sound->C_StopBgm());
    s.t.Step(5);
    holder->StopAllRoutines();
    // No frame passes between the abandoning and this check, so the flag must fall when the
    // routine is dropped, not when it reaches its end. If it stayed set, the next music would wait
    // for a stop that never finishes.
    EXPECT_FALSE(s.sound->b_stopping);
    s.sound->Object().StartRoutine(s.sound->C_PlayBgm("b"));
    EXPECT_EQ(NameOf(s.bgm().clip), "2_Bgm/b");
}

TEST(SoundManager, EffectsLoopOrPlayOnceAndCutEachOther) {
    SoundStage s;
    AudioChannel& fx = *s.settings->effectSpeaker;
    s.sound->PlayEffect("se", true);
    EXPECT_TRUE(fx.loop);
    s.t.Step(60);  // well past the quarter-second clip
    EXPECT_TRUE(fx.IsPlaying());
    s.sound->PlayEffect("long", false);  // cuts the loop
    EXPECT_EQ(NameOf(fx.clip), "2_EffectSound/long");
    EXPECT_FALSE(fx.loop);
    // Forty frames are about 0.67 seconds, enough for this clip to run out by itself because the
    // loop flag was reset.
    s.t.Step(40);
    EXPECT_FALSE(fx.IsPlaying());

    s.sound->PlayEffect("se", true);
    s.sound->StopEffect();
    EXPECT_FALSE(fx.IsPlaying());

    LogCapture log;
    s.sound->PlayEffect("none", false);
    EXPECT_TRUE(log.Contains("이펙트사운드 파일을 찾을 수 없습니다."));
    // Neither StopEffect nor the failed lookup clears the clip, so the channel still names the
    // last effect that was found.
    EXPECT_EQ(NameOf(fx.clip), "2_EffectSound/se");
}

TEST(SoundManager, OneVoiceAtATimeAndAMissingOneStillSilencesAll) {
    SoundStage s;
    AudioChannel& jy = *s.settings->jiyooSpeaker;
    AudioChannel& hn = *s.settings->hannahSpeaker;
    AudioChannel& rl = *s.settings->ruliSpeaker;

    s.sound->PlayJiyooVoice("jy_001");
    EXPECT_TRUE(jy.IsPlaying());
    EXPECT_FALSE(jy.clip);  // a one-shot over the channel
    s.t.Step(20);
    s.sound->PlayRuliVoice("rl_001");
    // No frame has passed since the other voice began, so this silence comes from the cut and not
    // from the clip running out.
    EXPECT_FALSE(jy.IsPlaying());
    EXPECT_TRUE(rl.IsPlaying());
    // 31 frames are about 0.52 seconds, just past the clip's end.
    s.t.Step(31);  // the half-second clip has ended
    EXPECT_FALSE(rl.IsPlaying());

    // Pairs each voice method with the message it logs for a missing file, so one loop can cover
    // all three.
    struct Case {
        void (SoundManager::*play)(const std::string&);
        const char* message;
    };
    for (Case c : {Case{&SoundManager::PlayJiyooVoice, "지유보이스 파일을 찾을 수 없습니다."},
                   Case{&SoundManager::PlayHannahVoice, "한나보이스 파일을 찾을 수 없습니다."},
                   Case{&SoundManager::PlayRuliVoice, "루리 보이스 파일을 찾을 수 없습니다."}}) {
        // Hannah speaks before each case. The missing file then has to silence another heroine's
        // channel in two cases and the method's own channel in one.
        s.sound->PlayHannahVoice("hn_001");
        ASSERT_TRUE(hn.IsPlaying());
        // A new capture for each case keeps a message from an earlier voice from satisfying this
        // one.
        LogCapture log;
        (s.sound->*c.play)("none");
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        EXPECT_FALSE(jy.IsPlaying() || hn.IsPlaying() || rl.IsPlaying()) << c.message;
    }

    s.sound->PlayJiyooVoice("jy_001");
    s.sound->StopAllVoice();
    EXPECT_FALSE(jy.IsPlaying());
}
