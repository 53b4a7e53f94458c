// Stat changes: the game state takes the bounded value at once; the status bar counts
// from the number on screen over a second, tinted, with a rise or fall chime.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/audio/AudioChannel.h"
#include "engine/base/Log.h"
#include "engine/core/Manager.h"
#include "engine/core/Widgets.h"
#include "game/play/StatController.h"
#include "game/state/DataManager.h"
#include "game/state/SettingController.h"
#include "tests/runner/Harness.h"

using game::DataManager;

namespace {

// Calls StatChange on a live run and compares what the game state holds with what the screen
// shows. The two are set up separately, because the state changes inside the call while the label
// and bar start from the number on the label and move as frames pass. A test therefore checks the
// state, chime and tint straight after the call, then steps frames to check the count. Each case
// builds its own Stats, so no count or sound carries over from the one before.
std::string ChoicesContent() { return std::string(BOMNAL_TEST_FIXTURES) + "/choices/content"; }

// Members are initialised in the order they are declared, so run must stay first: the others look
// up objects that exist only once it has loaded the scene.
struct Stats {
    test::LiveRun run{{"--content", ChoicesContent(), "--set-string", "NowScene=A"}};
    game::StatController& stats = *game::StatController::Find();
    DataManager& data = *engine::Manager<DataManager>::Existing();
    engine::AudioChannel& effect = *run.scene().FindComponent<game::SettingController>()->effectSpeaker;
};

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kHpTint{1, 90 / 255.0f, 90 / 255.0f, 1};
const engine::Color kMpTint{140 / 255.0f, 180 / 255.0f, 1, 1};

// Compares the floats exactly, which is why the tints above are written as fractions of 255 and
// not as rounded decimals.
bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

TEST(Stats, ChangesAreBoundedAtOnceAndTheBarCountsFromTheNumberShown) {
    struct Case {
        const char* stat;
        int before, amount, after;  // in the game state
        const char* shownAfter;     // the label at the end; null when no label follows the stat
        float barAfter;             // the bar's x at the end, for HP and MP
        const char* sound;          // the chime, or "" for none
    };
    for (Case c : {Case{"체력", 95, 10, 100, "100", 0, "sound_effect_23"},
                   Case{"체력", 100, 10, 100, "100", 0, ""},
                   Case{"정신력", 20, -30, 0, "0", -300, "sound_effect_24"},
                   Case{"돈", 30, -50, 0, "0", 0, "sound_effect_24"},
                   Case{"돈", 30, 99970, 100000, "100000", 0, "sound_effect_23"},
                   Case{"지능", 3, -5, 0, nullptr, 0, ""},
                   Case{"지유호감도", 0, -3, -3, nullptr, 0, ""},
                   Case{"루리호감도", 7, 120, 127, nullptr, 0, ""}}) {
        SCOPED_TRACE(std::string(c.stat) + " " + std::to_string(c.before) + " " + std::to_string(c.amount));
        Stats s;
        const std::string name = c.stat;
        int* field = name == "체력" ? &s.data.HP : name == "정신력" ? &s.data.MP : name == "돈" ? &s.data.money
                   : name == "지능" ? &s.data.IQ : name == "지유호감도" ? &s.data.jy_love : &s.data.rl_love;
        engine::TextLabel* label = name == "체력" ? s.stats.hpText : name == "정신력" ? s.stats.mpText
                                 : name == "돈" ? s.stats.moneyText : nullptr;
        engine::SceneObject* bar = name == "체력" ? s.stats.hpBar : name == "정신력" ? s.stats.mpBar : nullptr;
        *field = c.before;
        if (label) label->SetText(" " + std::to_string(c.before) + " ");  // white space around is read past
        // The bar moves 3 units per point, from -300 at 0 to 0 at 100. The odd y and z let the end
        // show that y is kept and z becomes 0.
        if (bar) bar->localPosition = {game::StatController::BarX(c.before), 7, 5};
        // An effect that is still playing would silence the chime this case expects.
        s.effect.Stop();

        s.stats.StatChange(c.stat, c.amount);
        EXPECT_EQ(*field, c.after);
        EXPECT_EQ(s.effect.IsPlaying(), *c.sound != 0);
        if (*c.sound) { EXPECT_NE(engine::NameOf(s.effect.clip).find(c.sound), std::string::npos); }
        engine::Image* image = bar ? bar->GetComponent<engine::Image>() : nullptr;
        if (image) { EXPECT_TRUE(Same(image->color, name == "체력" ? kHpTint : kMpTint)); }

        // The step inside the call and these 29 make 30 of 60, so 정신력 going from 20 to 0 should
        // show about 10.
        s.run.Frames(29);  // half-way through the second (the first step ran inside the call)
        if (label) { EXPECT_NEAR(std::stoi(label->Text()), (c.before + c.after) / 2.0, 1); }
        // Now 59 steps have run, one short of the full second, so the tint must still be there;
        // four more frames pass the end.
        s.run.Frames(29);
        if (image) { EXPECT_FALSE(Same(image->color, kWhite)); }
        s.run.Frames(4);
        if (label) { EXPECT_EQ(label->Text(), c.shownAfter); }
        if (bar) {
            EXPECT_FLOAT_EQ(bar->localPosition.x, c.barAfter);
            EXPECT_EQ(bar->localPosition.y, 7);
            EXPECT_EQ(bar->localPosition.z, 0);
        }
        if (image) { EXPECT_TRUE(Same(image->color, kWhite)); }
    }
}

TEST(Stats, UnknownNamesAreLoggedAndChangeNothing) {
    // "체력 " has a trailing space: names must match exactly, although white space around a label's
    // number is accepted.
    for (const char* name : {"지유애정도", "체력 ", ""}) {
        Stats s;
        engine::LogCapture log;
        const int hp = s.data.HP, love = s.data.jy_love;
        s.stats.StatChange(name, 10);
        EXPECT_TRUE(log.Contains("해당 스텟은 존재하지 않습니다.")) << name;
        EXPECT_EQ(s.data.HP, hp);
        EXPECT_EQ(s.data.jy_love, love);
        EXPECT_FALSE(s.effect.IsPlaying());
    }
}

TEST(Stats, AnEffectAlreadyPlayingSilencesTheChimeAndALabelThatIsNoNumberCountsFromZero) {
    Stats s;
    // The label holds no number, so the count runs from 0 to 20 while the state goes from 50 to
    // 70. The bar follows the label: 3 * (20 - 100) = -240.
    s.stats.hpText->SetText("체력");
    s.data.HP = 50;
    s.effect.clip = engine::ResourceLoader::LoadClip("2_EffectSound/long");
    s.effect.Play();
    s.stats.StatChange("체력", 20);
    EXPECT_EQ(s.data.HP, 70);
    EXPECT_NE(engine::NameOf(s.effect.clip).find("long"), std::string::npos);
    s.run.Frames(62);
    EXPECT_EQ(s.stats.hpText->Text(), "20");
    EXPECT_FLOAT_EQ(s.stats.hpBar->localPosition.x, -240);
}
