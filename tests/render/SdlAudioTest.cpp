// The device backend on SDL's dummy audio driver: channel states as the game sees them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/ResourceLoader.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/SdlAudio.h"
#include "tests/support/TestApp.h"

using namespace engine;

namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(audio.Open());
        SetCurrentAudio(&audio);
        app = std::make_unique<test::TestApp>();
    }
    void TearDown() override {
        app.reset();  // channels close before the device
        SetCurrentAudio(nullptr);
        audio.Close();
    }
    AudioChannel* Channel(const char* clip, bool loop) {
        auto* ch = app->scene().Root().AddChild("speaker")->AddComponent<AudioChannel>();
        ch->clip = ResourceLoader::LoadClip(clip);
        ch->SetLoop(loop);
        return ch;
    }
    // The mixer plays on its own clock; this waits (bounded) for a channel to fall silent.
    static bool FallsSilent(const AudioChannel& ch) {
        for (int i = 0; i < 300 && ch.IsPlaying(); ++i) SDL_Delay(10);
        return !ch.IsPlaying();
    }
    SdlAudio audio;
    std::unique_ptr<test::TestApp> app;
};

}  // namespace

TEST_F(SdlAudioTest, PlayOneShotStopAndVolume) {
    auto* ch = Channel("Sounds/half", false);
    EXPECT_FALSE(ch->IsPlaying());
    ch->Play();
    EXPECT_TRUE(ch->IsPlaying());
    ch->Stop();
    EXPECT_FALSE(ch->IsPlaying());

    // A one-shot alone counts as playing and leaves the channel's clip in place.
    ch->PlayOneShot(ResourceLoader::LoadClip("Sounds/quarter"));
    EXPECT_TRUE(ch->IsPlaying());
    EXPECT_EQ(NameOf(ch->clip), "Sounds/half");
    ch->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(ch->Volume(), 0.25f);
    ch->Stop();  // stops the one-shots too
    EXPECT_FALSE(ch->IsPlaying());

    // Channels do not hear each other.
    auto* other = Channel("Sounds/quarter", false);
    other->Play();
    EXPECT_TRUE(other->IsPlaying());
    EXPECT_FALSE(ch->IsPlaying());

    // No clip or a missing clip: silence, not a crash.
    ch->clip = nullptr;
    ch->Play();
    EXPECT_FALSE(ch->IsPlaying());
    ch->PlayOneShot(nullptr);
    EXPECT_FALSE(ch->IsPlaying());
}

// While nothing sounds for a while the device sleeps (its thread stops waking); any sound,
// a clip or a one-shot, wakes it and plays.
TEST_F(SdlAudioTest, TheDeviceSleepsInSilenceAndTheNextSoundWakesIt) {
    audio.SetSleepAfter(0);
    auto* ch = Channel("Sounds/half", false);
    ch->Play();
    audio.EachFrame();
    audio.EachFrame();
    EXPECT_FALSE(audio.Asleep()) << "not while something sounds";
    for (bool oneShot : {false, true}) {
        ch->Stop();
        audio.EachFrame();  // the silence begins
        audio.EachFrame();
        ASSERT_TRUE(audio.Asleep()) << oneShot;
        if (oneShot) ch->PlayOneShot(ResourceLoader::LoadClip("Sounds/quarter"));
        else ch->Play();
        EXPECT_FALSE(audio.Asleep()) << oneShot;
        EXPECT_TRUE(ch->IsPlaying()) << oneShot;
    }
    EXPECT_TRUE(FallsSilent(*ch)) << "it plays to its end on the woken device";
}

TEST_F(SdlAudioTest, OnceEndsLoopGoesOnUntilSwitchedOff) {
    auto* once = Channel("Sounds/quarter", false);
    auto* looped = Channel("Sounds/quarter", true);
    once->Play();
    looped->Play();
    EXPECT_TRUE(FallsSilent(*once));
    EXPECT_TRUE(looped->IsPlaying());
    // Switched off, the loop ends with the pass under way.
    looped->SetLoop(false);
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_TRUE(FallsSilent(*looped));

    // A one-shot over a channel ends by itself too.
    once->PlayOneShot(ResourceLoader::LoadClip("Sounds/quarter"));
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_TRUE(FallsSilent(*once));
}

TEST_F(SdlAudioTest, ClipsAreDecodedOncePerLoad) {
    auto* a = Channel("Sounds/half", false);
    auto* b = Channel("Sounds/quarter", false);
    for (int i = 0; i < 3; ++i) {
        a->Play();
        b->PlayOneShot(a->clip);
        b->Play();
    }
    EXPECT_EQ(audio.Decodes(), 2);
    // Over budget, clips that are not sounding are freed and decoded again when needed.
    a->Stop();
    b->Stop();
    audio.SetCacheBudget(1);
    a->Play();
    b->Play();
    EXPECT_TRUE(a->IsPlaying() && b->IsPlaying());
    EXPECT_EQ(audio.Decodes(), 3);
}

// A backend whose device could not open keeps every channel silent.
TEST(SdlAudioClosed, ChannelsStaySilent) {
    SdlAudio audio;
    EXPECT_FALSE(audio.IsOpen());
    SetCurrentAudio(&audio);
    {
        test::TestApp app;
        auto* ch = app.scene().Root().AddChild("speaker")->AddComponent<AudioChannel>();
        ch->clip = ResourceLoader::LoadClip("Sounds/half");
        ch->SetLoop(true);
        ch->Play();
        ch->PlayOneShot(ch->clip);
        ch->SetVolume(0.5f);
        ch->SetLoop(false);
        EXPECT_FALSE(ch->IsPlaying());
        ch->Stop();
    }
    SetCurrentAudio(nullptr);
    audio.Close();
}
