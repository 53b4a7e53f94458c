// Resources confined to the content folder, clip lengths, layouts and templates.
#include <gtest/gtest.h>

#include "engine/assets/ResourceLoader.h"
#include "engine/audio/AudioChannel.h"
#include "engine/core/Widgets.h"
#include "engine/layout/BehaviourRegistry.h"
#include "engine/layout/FieldDump.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/layout/Layout.h"
#include "tests/support/TestApp.h"

using namespace engine;

namespace {
struct Probe : Behaviour {
    SceneObject* panel = nullptr;
    TextLabel* label = nullptr;
    SceneObject* items = nullptr;
    float speed = 0;
    std::string title;
    std::vector<Sprite> sprites;
    int pokes = 0;
    bool createdBound = false;
    void Poke(int n) { pokes += n; }
    void OnCreate() override { createdBound = panel != nullptr; }
    void Fields(FieldVisitor& v) override {
        v.Ref("panel", panel);
        v.Ref("label", label);
        v.Ref("items", items);
        v.Field("speed", speed);
        v.Field("title", title);
        v.Field("sprites", sprites);
    }
    const char* ClassName() const override { return "Probe"; }
};

void RegisterProbe() { RegisterClass<Probe>("Probe").Method("Poke", &Probe::Poke); }
}  // namespace

TEST(ResourceLoader, LoadsByPathWithoutExtension) {
    test::TestApp t;
    EXPECT_EQ(ResourceLoader::LoadText("Texts/hello").value_or(""), "안녕,하세요\n");  // BOM removed
    Sprite s = ResourceLoader::LoadSprite("Sprites/dot");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width, 4);
    EXPECT_EQ(s->height, 2);
    EXPECT_FALSE(ResourceLoader::LoadSprite("Sprites/none"));
    Clip ogg = ResourceLoader::LoadClip("Sounds/half");
    Clip wav = ResourceLoader::LoadClip("Sounds/quarter");
    ASSERT_TRUE(ogg && wav);
    EXPECT_NEAR(ogg->length, 0.5, 0.01);
    EXPECT_NEAR(wav->length, 0.25, 0.01);
}

TEST(ResourceLoader, RefusesPathsThatLeaveTheContentFolder) {
    test::TestApp t;
    LogCapture log;
    for (std::string bad : std::vector<std::string>{"../secret", "Texts/../../x", "/etc/passwd", "Texts\\hello", std::string("Texts/hel\0lo", 12),
                            "C:/x", ""}) {
        log.Clear();
        EXPECT_FALSE(ResourceLoader::LoadText(bad)) << bad;
        EXPECT_EQ(log.Lines().size(), 1u) << bad;
    }
}

TEST(AudioChannel, PlayingFollowsTheClipLengthOnTheVirtualClock) {
    test::TestApp t;
    auto* o = t.scene().Root().AddChild("voice");
    auto* ch = o->AddComponent<AudioChannel>();
    ch->clip = ResourceLoader::LoadClip("Sounds/half");
    ch->Play();
    EXPECT_TRUE(ch->IsPlaying());
    t.Step(29);  // 29/60 s < 0.5 s
    EXPECT_TRUE(ch->IsPlaying());
    t.Step(2);
    EXPECT_FALSE(ch->IsPlaying());

    // A one-shot counts as playing and leaves the channel's clip alone.
    ch->PlayOneShot(ResourceLoader::LoadClip("Sounds/quarter"));
    EXPECT_TRUE(ch->IsPlaying());
    EXPECT_EQ(NameOf(ch->clip), "Sounds/half");
    t.Step(16);
    EXPECT_FALSE(ch->IsPlaying());

    ch->SetLoop(true);
    ch->Play();
    t.Step(100);
    EXPECT_TRUE(ch->IsPlaying());
    ch->Stop();
    EXPECT_FALSE(ch->IsPlaying());
}

TEST(Layout, BuildsObjectsWidgetsBehavioursAndHandlers) {
    RegisterProbe();
    test::TestApp t;
    ASSERT_TRUE(t.Load("Layout"));
    Scene& s = t.scene();
    auto* probe = s.FindPath("Logic")->GetComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->createdBound);  // references are bound before OnCreate
    EXPECT_EQ(probe->panel, s.FindPath("Canvas/Panel"));
    EXPECT_EQ(probe->label, s.FindPath("Canvas/Panel/Label")->GetComponent<TextLabel>());
    EXPECT_FLOAT_EQ(probe->speed, 0.5f);
    EXPECT_EQ(probe->title, "제목");
    EXPECT_EQ(probe->sprites.size(), 2u);
    EXPECT_EQ(probe->label->PlainText(), "빨강 글자");
    ASSERT_EQ(probe->label->Runs().size(), 2u);
    EXPECT_EQ(probe->label->Runs()[0].color, (Color{1, 0, 0, 1}));
    EXPECT_GT(probe->label->PreferredWidth(), 0);

    t.platform().QueueTap({1660, 140});  // the button at (700, 400) from the centre
    t.Step();
    EXPECT_EQ(probe->pokes, 3);

    auto dump = DumpFields(*probe);
    EXPECT_EQ(dump["panel"], "Canvas/Panel");
    EXPECT_EQ(dump["sprites"][0], "Sprites/dot");

    // Templates: "./" starts at the instance; each instance gets its own behaviour.
    auto* first = s.Instantiate("Item", *s.FindPath("Items"));
    auto* second = s.Instantiate("Item", *s.FindPath("Items"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(s.FindPath("Items")->ChildCount(), 2);
    EXPECT_EQ(first->GetComponent<Probe>()->panel, first->FindChild("Face"));
    EXPECT_EQ(second->GetComponent<Probe>()->panel, second->FindChild("Face"));
}

TEST(Layout, FaultsFailTheLoadNamingFileAndFault) {
    RegisterProbe();
    struct Case {
        const char* scene;
        const char* fault;
    };
    for (Case c : {Case{"BadClass", "unknown behaviour class \"NoSuchClass\""},
                   Case{"Dangling", "\"Canvas/Nowhere\""}, Case{"Malformed", "malformed JSON"},
                   Case{"Missing", "file not found"}}) {
        test::TestApp t;
        LogCapture log;
        EXPECT_FALSE(t.Load(c.scene)) << c.scene;
        ASSERT_EQ(log.Lines().size(), 1u) << c.scene;
        EXPECT_NE(log.Lines()[0].find(std::string("layout Scenes/") + c.scene), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.fault), std::string::npos) << log.Lines()[0];
    }
}
