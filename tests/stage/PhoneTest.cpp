// The phone message view: opening and closing, message boxes, senders and profile steps.
#include "engine/base/Log.h"
#include "game/stage/DialogueCellphoneController.h"
#include "game/state/DataManager.h"
#include "tests/stage/StageFixture.h"

using namespace engine;
using game::DataManager;
using game::DialogueCellphoneController;
using test::StageFixture;

namespace {
// The StageFixture base is constructed first, so the Stage scene is already loaded when
// GetInstace() fills the reference.
struct PhoneFixture : StageFixture {
    DialogueCellphoneController& phone = DialogueCellphoneController::GetInstace();
    SceneObject* list() { return phone.dialogueCellphoneScreen; }
    int Message(const std::string& from, const std::string& text) {
        return RunToEnd(Start(phone.C_GenerateMessageBox(from, text)));
    }
    // The bubble's index depends on the box: 2 in OtherMessage, after the name label and the
    // profile picture, and 0 in MyMessage, where neither comes before it.
    static std::string Text(SceneObject* box, int bubble) { return box->Child(bubble)->Child(0)->GetComponent<TextLabel>()->Text(); }
    static std::string Label(SceneObject* box) { return box->Child(0)->GetComponent<TextLabel>()->Text(); }
};
}  // namespace

TEST(Phone, LoveStepsChooseTheHeroinesProfilePicture) {
    struct Case {
        int love, step;
    };
    // The pairs sit on both sides of each boundary: 80 is still step 3 and 81 is step 4, while the
    // values tried from 20 down, the negative one included, give step 0.
    for (Case c : {Case{81, 4}, {80, 3}, {61, 3}, {60, 2}, {41, 2}, {40, 1}, {21, 1}, {20, 0}, {0, 0}, {-7, 0}})
        EXPECT_EQ(DialogueCellphoneController::LoveStep(c.love), c.step) << c.love;

    PhoneFixture s;
    DataManager& data = DataManager::GetInstance();
    s.t.Step();  // the stored progress is loaded before the first frame
    // 81, 20 and 45 fall in steps 4, 0 and 2, the digits that end the profile names below; three
    // different steps would expose one heroine's value being read for another.
    data.jy_love = 81;
    data.hn_love = 20;
    data.rl_love = 45;
    struct Sender {
        const char* name;
        const char* label;
        const char* profile;
    };
    // Only a heroine's short name selects her picture and is lengthened in the label; the full
    // name 김지유, like 반장, is shown as given with the unknown profile.
    for (Sender c : {Sender{"지유", "김지유", "Sprites/profile_jy_4"}, {"한나", "강한나", "Sprites/profile_hn_0"},
                     {"루리", "이루리", "Sprites/profile_rl_2"}, {"김지유", "김지유", "Sprites/profile_unknown"},
                     {"반장", "반장", "Sprites/profile_unknown"}}) {
        s.Message(c.name, "안녕");
        SceneObject* box = s.list()->Child(s.list()->ChildCount() - 1);
        EXPECT_EQ(box->Name(), "OtherMessage") << c.name;
        EXPECT_EQ(PhoneFixture::Label(box), c.label);
        EXPECT_EQ(StageFixture::Sprite(box->Child(1)), c.profile) << c.name;
        EXPECT_EQ(StageFixture::Alpha(box), 1.0f);
        EXPECT_EQ(PhoneFixture::Text(box, 2), "안녕");
    }
    s.Message("최범", "응");
    SceneObject* mine = s.list()->Child(s.list()->ChildCount() - 1);
    EXPECT_EQ(mine->Name(), "MyMessage");
    EXPECT_EQ(PhoneFixture::Text(mine, 0), "응");
}

TEST(Phone, UnderscoresBreakTheBubbleIntoLinesShownAFrameApart) {
    PhoneFixture s;
    auto h = s.Start(s.phone.C_GenerateMessageBox("최범", "a_b_c"));
    SceneObject* box = s.list()->Child(0);
    TextLabel* text = box->Child(0)->Child(0)->GetComponent<TextLabel>();
    // Start runs the routine to its first wait, so the first piece shows before any frame is
    // stepped; each piece but the last keeps a line break after it.
    EXPECT_EQ(text->Text(), "a\n");
    s.t.Step();
    EXPECT_EQ(text->Text(), "a\nb\n");
    s.t.Step();
    EXPECT_EQ(text->Text(), "a\nb\nc");
    int rest = s.RunToEnd(h);
    EXPECT_NEAR(rest / 60.0, 1 / 60.0 + 0.5, 0.02);
    float width = text->PreferredWidth();
    EXPECT_GT(width, 0.0f);
    // The bubble is 50 wider than its text; an empty text has width 0, which gives the 50 expected
    // below.
    EXPECT_EQ(box->Child(0)->size, (Vec2{width + 50, 100}));
    EXPECT_EQ(text->Object().size, (Vec2{width, 100}));

    // An empty text: an empty bubble of the least size.
    s.Message("지유", "");
    SceneObject* empty = s.list()->Child(1);
    EXPECT_EQ(PhoneFixture::Text(empty, 2), "");
    EXPECT_EQ(empty->Child(2)->size, (Vec2{50, 100}));
}

TEST(Phone, TheListGrowsFromTheFifthMessageAndClosingEmptiesAndRestoresIt) {
    PhoneFixture s;
    const float home = 683.7f;
    struct Step {
        int message;
        float height;
    };
    // The fifth message adds 30 and each later one 140: the sixth gives 30 + 140 = 170, the
    // seventh 30 + 2 * 140 = 310.
    for (Step c : {Step{1, home}, {4, home}, {5, home + 30}, {6, home + 170}, {7, home + 310}}) {
        while (s.list()->ChildCount() < c.message) s.Message(s.list()->ChildCount() % 2 ? "최범" : "한나", "메시지");
        EXPECT_FLOAT_EQ(s.list()->size.y, c.height) << c.message;
        EXPECT_EQ(s.list()->size.x, 645.0f);
    }

    s.RunToEnd(s.Start(s.phone.C_OpenMessage(true, "강한나")));
    auto h = s.Start(s.phone.C_OpenMessage(false, "강한나"));
    int frames = 0;
    // Ends when the first box goes: 0.5 s and 0.35 s are 30 and 21 frames, so after about 51; the
    // cap of 200 stops a wait that would never end.
    while (s.list()->ChildCount() == 7 && frames < 200) {
        s.t.Step();
        ++frames;
    }
    // Slide down and brighten the background before the boxes go, one per frame.
    EXPECT_NEAR(frames / 60.0, 0.5 + 0.35, 0.05);
    EXPECT_EQ(s.list()->ChildCount(), 6);
    for (int left = 5; left >= 0; --left) {
        s.t.Step();
        EXPECT_EQ(s.list()->ChildCount(), left);
    }
    EXPECT_NEAR(s.RunToEnd(h) / 60.0, 0.2, 0.04);
    EXPECT_EQ(s.list()->size, (Vec2{645, 683.7f}));
    // One message after closing shows that the growth starts over from an empty list and not from
    // the seven earlier boxes.
    s.Message("루리", "다시");
    EXPECT_EQ(s.list()->ChildCount(), 1);
    EXPECT_FLOAT_EQ(s.list()->size.y, home);
}

TEST(Phone, OpeningHidesTheStageAndSlidesThePhoneUpClosingPutsItBack) {
    PhoneFixture s;
    s.sm->SkipCharacterOuput({"지유", 0, 0, 1, 0});
    // A line is put in the box first so that the empty text checked after opening proves it was
    // cleared.
    s.dm->dialogueText->SetText("대사");
    SceneObject* phone = s.phone.dialogueCellphone;
    auto h = s.Start(s.phone.C_OpenMessage(true, "김지유"));
    EXPECT_TRUE(s.phone.OpenCellphone());
    EXPECT_EQ(s.phone.cellphoneCharName->Text(), "김지유");
    // Checked before any frame is stepped: the hiding happens at once, and only the dimming and
    // the slide take time.
    EXPECT_EQ(StageFixture::Alpha(s.phone.dialogueBox), 0.0f);
    EXPECT_EQ(StageFixture::Alpha(s.sm->characters), 0.0f);
    EXPECT_EQ(StageFixture::Alpha(s.sm->extras), 0.0f);
    EXPECT_EQ(s.dm->dialogueText->Text(), "");
    int frames = s.RunToEnd(h);
    EXPECT_NEAR(frames / 60.0, 0.35 + 0.5, 0.05);
    EXPECT_EQ(phone->localPosition, (Vec3{0, 0, 0}));
    EXPECT_NEAR(s.bg->color.a, 0.4f, 1e-4f);

    s.RunToEnd(s.Start(s.phone.C_OpenMessage(false, "김지유")));
    EXPECT_FALSE(s.phone.OpenCellphone());
    EXPECT_EQ(s.phone.cellphoneCharName->Text(), "");
    EXPECT_EQ(phone->localPosition, (Vec3{0, -1080, 0}));
    EXPECT_EQ(s.bg->color.a, 1.0f);
    for (SceneObject* o : {s.phone.dialogueBox, s.sm->characters, s.sm->extras}) EXPECT_EQ(StageFixture::Alpha(o), 1.0f);
}
