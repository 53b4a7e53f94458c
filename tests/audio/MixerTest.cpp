// The mixer's sums and clocks, run by calling Mix on a buffer without a device, and the
// decoding of clips into its format.
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A clip of `frames` stereo frames, every sample `value`.
SoundClip Flat(size_t frames, int16_t value) {
    SoundClip c;
    c.samples.assign(frames * kMixChannels, value);
    return c;
}

// A clip whose left sample at frame i is i, so positions can be read back from the output.
SoundClip Ramp(size_t frames) {
    SoundClip c;
    for (size_t i = 0; i < frames; ++i) c.samples.insert(c.samples.end(), {static_cast<int16_t>(i), 0});
    return c;
}

std::vector<int16_t> MixFrames(Mixer& m, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * kMixChannels, 7);
    m.Mix(out.data(), frames);
    return out;
}

std::string Fixture(const char* name) { return std::string(BOMNAL_TEST_FIXTURES) + "/" + name; }

}  // namespace

TEST(Mixer, ChannelsAreSummedWithTheirVolumesAndClamped) {
    struct Case {
        int16_t a, b;
        int volumeA, volumeB;
        int16_t expected;
    };
    for (auto c : {Case{1000, 2000, 128, 128, 3000}, Case{1000, 2000, 64, 32, 1000},
                   Case{30000, 30000, 128, 128, INT16_MAX}, Case{-30000, -30000, 128, 128, INT16_MIN},
                   Case{30000, -30000, 128, 0, 30000}}) {
        SoundClip a = Flat(100, c.a), b = Flat(100, c.b);
        Mixer m;
        ASSERT_EQ(m.AllocateChannels(2), 2);
        m.SetVolume(0, c.volumeA);
        m.SetVolume(1, c.volumeB);
        ASSERT_TRUE(m.Play(0, &a, 0));
        ASSERT_TRUE(m.Play(1, &b, 0));
        auto out = MixFrames(m, 10);
        for (int16_t s : out) ASSERT_EQ(s, c.expected) << c.a << " + " << c.b;
    }
    // Nothing sounding: silence, whatever the buffer held.
    Mixer idle;
    idle.AllocateChannels(1);
    for (int16_t s : MixFrames(idle, 4)) EXPECT_EQ(s, 0);
}

TEST(Mixer, OnceEndsLoopsWrapToTheStart) {
    SoundClip clip = Ramp(5);
    Mixer m;
    m.AllocateChannels(3);
    m.Play(0, &clip, 0);
    auto out = MixFrames(m, 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i * 2], i < 5 ? i : 0) << i;
    EXPECT_FALSE(m.Playing(0));
    EXPECT_EQ(m.ClipOn(0), nullptr);

    // Two more passes, then silence; for ever keeps going across buffers.
    m.Play(1, &clip, 2);
    out = MixFrames(m, 17);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(out[i * 2], i < 15 ? i % 5 : 0) << i;
    EXPECT_FALSE(m.Playing(1));

    m.Play(2, &clip, Mixer::kForever);
    for (int round = 0; round < 3; ++round) out = MixFrames(m, 3);
    EXPECT_EQ(out[0], 6 % 5);  // the seventh frame
    EXPECT_TRUE(m.Playing(2));
    EXPECT_EQ(m.ClipOn(2), &clip);
    m.Halt(-1);
    EXPECT_FALSE(m.Playing(2));

    // No clip, an empty clip, a channel that does not exist: nothing sounds.
    SoundClip empty;
    EXPECT_FALSE(m.Play(0, nullptr, 0));
    EXPECT_FALSE(m.Play(9, &clip, 0));
    EXPECT_TRUE(m.Play(0, &empty, Mixer::kForever));
    EXPECT_FALSE(m.Playing(0));
    MixFrames(m, 4);
}

TEST(Mixer, ExpireStopsAfterTheGivenTime) {
    SoundClip clip = Flat(kMixRate, 100);  // a second
    Mixer m;
    m.AllocateChannels(2);
    m.Play(0, &clip, Mixer::kForever);
    MixFrames(m, 100);
    m.Expire(0, 10);  // 441 frames from here, across a loop's end or not
    auto out = MixFrames(m, 600);
    for (int i = 0; i < 600; ++i) ASSERT_EQ(out[i * 2], i < 441 ? 100 : 0) << i;
    EXPECT_FALSE(m.Playing(0));

    // A new play forgets an earlier expiry; forgetting a clip halts what sounds it.
    m.Expire(0, 10);
    m.Play(0, &clip, 0);
    MixFrames(m, 1000);
    EXPECT_TRUE(m.Playing(0));
    m.Play(1, &clip, 0);
    m.Forget(&clip);
    EXPECT_FALSE(m.Playing(0) || m.Playing(1));
}

TEST(SoundClip, OtherRatesAndMonoConvertToStereoAtTheMixingRate) {
    struct Case {
        const char* file;
        size_t frames;  // the clip's length at the mixing rate
    };
    // half.ogg: mono 22050 Hz, 0.5 s; quarter.wav: mono 8000 Hz, 0.25 s.
    for (auto c : {Case{"content/Sounds/half.ogg", kMixRate / 2}, Case{"content/Sounds/quarter.wav", kMixRate / 4}}) {
        std::string error;
        auto clip = LoadSoundClip(Fixture(c.file), error);
        ASSERT_TRUE(clip) << c.file << ": " << error;
        EXPECT_NEAR(static_cast<double>(clip->Frames()), static_cast<double>(c.frames), c.frames * 0.01) << c.file;
        bool heard = false;
        for (size_t i = 0; i < clip->Frames(); ++i) {
            ASSERT_EQ(clip->samples[i * 2], clip->samples[i * 2 + 1]) << c.file << " frame " << i;
            heard = heard || clip->samples[i * 2] != 0;
        }
        EXPECT_TRUE(heard) << c.file;
    }
}

TEST(SoundClip, UnreadableFilesSayWhy) {
    std::string dir = ::testing::TempDir();
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const auto& c : {Case{"text.ogg", "not a sound at all"}, Case{"short.wav", "RI"},
                          Case{"cut.ogg", std::string("OggS\0\0\0\0garbage", 15)},
                          Case{"cut.wav", "RIFF\x10\0\0\0WAVEfmt "}}) {
        std::string path = dir + "/bomnal-mixer-" + c.name;
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::string error;
        EXPECT_FALSE(LoadSoundClip(path, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        std::remove(path.c_str());
    }
    std::string error;
    EXPECT_FALSE(LoadSoundClip(dir + "/bomnal-no-such-clip.ogg", error));
    EXPECT_FALSE(error.empty());
}
