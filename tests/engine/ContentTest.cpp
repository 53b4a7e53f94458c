// Resources confined to the content folder, clip lengths, layouts and templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/MediaInfo.h"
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
// Has fields of several kinds and a method that takes a number, so that one class can show
// references, plain values, lists and handlers being bound from a layout.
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
    // Notes whether the reference was already set when OnCreate ran. A check made after the load
    // could not tell the order of the two steps.
    void OnCreate() override { createdBound = panel != nullptr; }
    // The names given here are the keys a layout may use under "fields"; another key fails the
    // load. DumpFields shows the fields under the same names.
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

// A behaviour that cannot work without its panel, with handlers of each kind.
struct Needy : Behaviour {
    // Declared as Required, so a missing key and an empty path both fail the load, whereas Probe
    // can be built without its panel.
    SceneObject* panel = nullptr;
    void Ping() {}
    void Name(std::string) {}
    void Level(float) {}
    void Fields(FieldVisitor& v) override { v.Required("panel", panel); }
    const char* ClassName() const override { return "Needy"; }
};

// The three handlers take nothing, a string and a float. That lets the tests pair them with an
// argument too many, or with a slider, whose value fits Level but not Name.
void RegisterNeedy() {
    RegisterClass<Needy>("Needy").Method("Ping", &Needy::Ping).Method("Name", &Needy::Name).Method("Level", &Needy::Level);
}
}  // namespace

TEST(ResourceLoader, LoadsByPathWithoutExtension) {
    test::TestApp t;
    EXPECT_EQ(ResourceLoader::LoadText("Texts/hello").value_or(""), "안녕,하세요\n");  // BOM removed
    Sprite s = ResourceLoader::LoadSprite("Sprites/dot");
    ASSERT_TRUE(s);
    // The picture is not square, so swapped width and height would be noticed.
    EXPECT_EQ(s->width, 4);
    EXPECT_EQ(s->height, 2);
    EXPECT_FALSE(ResourceLoader::LoadSprite("Sprites/none"));
    Clip ogg = ResourceLoader::LoadClip("Sounds/half");
    Clip wav = ResourceLoader::LoadClip("Sounds/quarter");
    ASSERT_TRUE(ogg && wav);
    // The same lookup finds an Ogg and a WAV, since the path carries no extension. The lengths are
    // compared loosely, as a clip need not hit the round figure exactly.
    EXPECT_NEAR(ogg->length, 0.5, 0.01);
    EXPECT_NEAR(wav->length, 0.25, 0.01);
}

TEST(ResourceLoader, RefusesPathsThatLeaveTheContentFolder) {
    test::TestApp t;
    LogCapture log;
    // The explicit length of 12 keeps the null character inside the string; without it the text
    // would end after "Texts/hel". "Texts/../../x" enters one folder and leaves two, so it ends up
    // above the content folder. A backslash, a drive letter and an empty path are refused as well.
    for (std::string bad : std::vector<std::string>{"../secret", "Texts/../../x", "/etc/passwd", "Texts\\hello", std::string("Texts/hel\0lo", 12),
                            "C:/x", ""}) {
        // Cleared for each path, so the count below shows that every refusal logs one line of its
        // own.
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
    // 31 frames make 31/60, about 0.517 seconds, which is just past the clip's end.
    t.Step(2);
    EXPECT_FALSE(ch->IsPlaying());

    // A one-shot counts as playing and leaves the channel's clip alone.
    ch->PlayOneShot(ResourceLoader::LoadClip("Sounds/quarter"));
    EXPECT_TRUE(ch->IsPlaying());
    EXPECT_EQ(NameOf(ch->clip), "Sounds/half");
    // 15 frames would be exactly the 0.25 seconds of the clip, so 16 are used to get past its end.
    t.Step(16);
    EXPECT_FALSE(ch->IsPlaying());

    ch->SetLoop(true);
    ch->Play();
    // 100 frames are about 1.67 seconds, more than three times the clip, so without the loop it
    // would be silent by now.
    t.Step(100);
    EXPECT_TRUE(ch->IsPlaying());
    ch->Stop();
    EXPECT_FALSE(ch->IsPlaying());
}

TEST(Layout, BuildsObjectsWidgetsBehavioursAndHandlers) {
    // The class must be known before the layout that names it is loaded.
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
    // The markup is gone from the plain text and has become two runs, of which the first carries
    // the red colour.
    ASSERT_EQ(probe->label->Runs().size(), 2u);
    EXPECT_EQ(probe->label->Runs()[0].color, (Color{1, 0, 0, 1}));
    EXPECT_GT(probe->label->PreferredWidth(), 0);

    // Screen positions count from the top left with y downwards, while the layout counts y upwards
    // from the centre at (960, 540). So x is 960 + 700 = 1660 and y is 540 - 400 = 140.
    t.platform().QueueTap({1660, 140});  // the button at (700, 400) from the centre
    t.Step();
    EXPECT_EQ(probe->pokes, 3);

    auto dump = DumpFields(*probe);
    // A reference is dumped as the path of its object and a sprite as its resource name, so the
    // dump can be compared with the layout text.
    EXPECT_EQ(dump["panel"], "Canvas/Panel");
    EXPECT_EQ(dump["sprites"][0], "Sprites/dot");

    // Templates: "./" starts at the instance; each instance gets its own behaviour.
    auto* first = s.Instantiate("Item", *s.FindPath("Items"));
    // Two instances are made so that a reference bound to the template, or shared between the
    // copies, would show up in the checks below.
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
        // The count must be 1 before the first line is read below. It also shows that one fault
        // gives one message and not a chain of them.
        ASSERT_EQ(log.Lines().size(), 1u) << c.scene;
        EXPECT_NE(log.Lines()[0].find(std::string("layout Scenes/") + c.scene), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.fault), std::string::npos) << log.Lines()[0];
    }
}

TEST(Layout, SlipsAnywhereInALayoutFailTheLoadNamingTheObjectAndKey) {
    RegisterProbe();
    RegisterNeedy();
    // Each layout holds one slip; "Logic" carries a well-formed Needy where the slip is elsewhere.
    const std::string needy = R"({"name": "Logic", "behaviours": [{"class": "Needy", "fields": {"panel": "Logic"}}]})";
    // Wraps one handler entry in a sound layout, a Needy on "Logic" and a button "B", so the slip
    // can only be in the entry itself.
    auto button = [&](const std::string& call) {
        return R"({"objects": [)" + needy + R"(, {"name": "B", "button": {"onClick": [)" + call + "]}}]}";
    };
    struct Case {
        std::string layout;
        const char* fault;
    };
    // The misspelt keys are intended: each would otherwise be dropped without notice and leave a
    // default in its place. The expected text names the object by its path, as in "Canvas/Box",
    // and then the key, the field or the method at fault.
    const Case cases[] = {
        {R"({"objects": [{"name": "Logic", "behaviours": [{"class": "Probe", "fields": {"speeed": 1}}]}]})",
         "\"Logic\": Probe has no field \"speeed\""},
        {R"({"objects": [{"name": "Logic", "behaviours": [{"class": "Probe", "fields": {"speed": "fast"}}]}]})",
         "\"Logic\": field Probe.speed has the wrong type"},
        {R"({"objects": [{"name": "Canvas", "children": [{"name": "Box", "imgae": {}}]}]})",
         "\"Canvas/Box\": unknown key \"imgae\""},
        {R"({"objects": [{"name": "B", "button": {"onclick": []}}]})", "\"B\" button: unknown key \"onclick\""},
        {R"({"objects": [{"name": "A", "animator": {"states": [{"name": "s", "lenght": 1}]}}]})",
         "\"A\" animator state: unknown key \"lenght\""},
        {R"({"objects": [], "template": {}})", "the layout: unknown key \"template\""},
        {button(R"({"target": "Logic", "method": "Probe.Poke", "arg": "three"})"), "\"B\": Probe.Poke cannot take the arg \"three\""},
        {button(R"({"target": "Logic", "method": "Needy.Ping", "arg": 1})"), "\"B\": Needy.Ping takes no arg, given 1"},
        {button(R"({"target": "Logic", "method": "Needy.Ping", "args": 1})"), "\"B\" handler: unknown key \"args\""},
        {R"({"objects": [)" + needy + R"(, {"name": "S", "slider": {"onValueChanged": [{"target": "Logic", "method": "Needy.Name"}]}}]})",
         "\"S\": Needy.Name cannot take the slider's value"},
        {R"({"objects": [{"name": "Logic", "behaviours": [{"class": "Needy"}]}]})", "\"Logic\": Needy needs the field \"panel\" (an object path)"},
        {R"({"objects": [{"name": "Logic", "behaviours": [{"class": "Needy", "fields": {"panel": ""}}]}]})",
         "\"Logic\": Needy needs the field \"panel\" (an object path)"},
        // A template is checked with its layout, not first when an instance is made.
        {R"({"objects": [], "templates": {"T": {"name": "T", "behaviours": [{"class": "Probe", "fields": {"nope": 1}}]}}})",
         "\"template T\": Probe has no field \"nope\""},
    };
    for (const Case& c : cases) {
        test::TestApp t;
        LogCapture log;
        // The layout text is passed in directly, so no file has to exist; the path given is the
        // one the message names.
        EXPECT_FALSE(BuildSceneFromLayout("Slip", 0, "Scenes/Slip.json", c.layout)) << c.layout;
        ASSERT_EQ(log.Lines().size(), 1u) << c.layout;
        // The whole line is compared here, so the wording of these messages is part of what the
        // test fixes.
        EXPECT_EQ(log.Lines()[0], std::string("layout Scenes/Slip.json: ") + c.fault);
    }

    // The same layout without its slips loads, the required reference and the handlers bound.
    test::TestApp t;
    // Covers the accepted counterparts of the slips above: a string for Name, no argument for Ping
    // and the slider's number for Level.
    auto scene = BuildSceneFromLayout(
        "Good", 0, "Scenes/Good.json",
        R"({"objects": [)" + needy + R"(, {"name": "B", "button": {"onClick": [{"target": "Logic", "method": "Needy.Name", "arg": "x"},
            {"target": "Logic", "method": "Needy.Ping"}]}}, {"name": "S", "slider": {"onValueChanged": [{"target": "Logic", "method": "Needy.Level"}]}}]})");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->Root().FindPath("Logic")->GetComponent<Needy>()->panel, scene->Root().FindPath("Logic"));
}

namespace {
using Bytes = std::vector<uint8_t>;
// Writes the lowest byte first, the byte order of RIFF: 36 becomes 24 00 00 00 in hexadecimal.
void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters and no terminator, so the tag must be at least four long; "fmt "
// needs its trailing space.
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
// A RIFF WAVE header whose first chunk after "WAVE" is `chunk` with the given size.
Bytes Wav(const char* chunk, uint32_t size, size_t body) {
    Bytes b;
    PutTag(b, "RIFF");
    // The RIFF size stays 36 however much follows. The 0.25 seconds of GoodWav are found all the
    // same, so the length must not come from this field.
    Put32(b, 36);
    PutTag(b, "WAVE");
    PutTag(b, chunk);
    Put32(b, size);
    // The body is sized apart from the size written in the chunk, so a chunk can claim more bytes
    // than the buffer holds.
    b.resize(b.size() + body, 0);
    return b;
}
Bytes GoodWav() {
    Bytes b = Wav("fmt ", 16, 0);
    // Two of the words pack a pair of 16-bit fields, low half first: 0x00010001 is format 1 with 1
    // channel, and 0x00100002 is 2 bytes per sample frame with 16 bits per sample. The 4000 data
    // bytes at 16000 per second then last 0.25 seconds.
    for (uint32_t v : {0x00010001u, 8000u, 16000u, 0x00100002u}) Put32(b, v);  // pcm mono, 16000 bytes/s
    PutTag(b, "data");
    Put32(b, 4000);
    b.resize(b.size() + 4000, 0);
    return b;
}
}  // namespace

// Each buffer is exactly as long as its bytes, so a read past the end shows under the sanitizer.
TEST(MediaInfo, DamagedClipHeadersGiveUnknownWithoutHangingOrReadingPastTheEnd) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::optional<double> length;
    };
    // Starts like an Ogg page marked as the last one, and the 0xff filling makes its granule
    // position all ones, which in Ogg means that no position is given.
    Bytes granuleless = {'O', 'g', 'g', 'S', 0, 4};
    granuleless.resize(60, 0xff);
    // The large sizes aim at 32-bit overflow. A reader steps over a chunk by its size, 8 header
    // bytes and one padding byte when the size is odd: 0xFFFFFFF7 + 8 + 1 is 0x100000000, which is
    // 0 in 32 bits, and so is 0xFFFFFFF8 + 8. A step of 0 would read the same chunk for ever.
    std::vector<Case> cases = {
        {"a sound WAV", GoodWav(), 0.25},
        {"chunk size wrapping the step to 0", Wav("LIST", 0xFFFFFFF7u, 0), std::nullopt},
        {"chunk size wrapping to 0 with padding", Wav("LIST", 0xFFFFFFF8u, 0), std::nullopt},
        {"a huge chunk size", Wav("LIST", 0xFFFFFFFFu, 8), std::nullopt},
        {"fmt cut short", Wav("fmt ", 16, 3), std::nullopt},
        {"data before fmt", Wav("data", 8, 8), std::nullopt},
        {"only the RIFF tag", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, std::nullopt},
        {"Ogg without a Vorbis header", granuleless, std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes exact(c.bytes);  // no spare capacity
        auto length = ClipLengthOf(exact.data(), exact.size());
        // Must hold before the length is compared, because c.length is read without a further
        // check below.
        ASSERT_EQ(length.has_value(), c.length.has_value());
        if (length) {
            EXPECT_NEAR(*length, *c.length, 1e-9);
        }
    }
    // Any cut of a sound file is at worst unknown.
    Bytes good = GoodWav();
    // The headers take 44 bytes: 12 for RIFF and WAVE, 8 + 16 for the format chunk and 8 for the
    // data chunk. A shorter cut must give no length. From 44 on a length may come back, and this
    // test leaves its value open.
    for (size_t n = 0; n <= 60; ++n) {
        Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(ClipLengthOf(cut.data(), cut.size()) && n < 44) << n;
    }
}

TEST(ResourceLoader, RefusesDamagedImagesAndKeepsClipsOfUnknownLength) {
    std::string content = test::FreshFolder("media");
    std::filesystem::create_directories(content + "/Sprites");
    std::filesystem::create_directories(content + "/Sounds");
    auto write = [&](const std::string& name, const Bytes& bytes) {
        std::ofstream(content + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                    static_cast<std::streamsize>(bytes.size()));
    };
    // Builds the signature and an IHDR chunk, with width and height written highest byte first, as
    // PNG wants. 33 bytes are 8 for the signature and 4 + 4 + 13 + 4 for the chunk; no pixel data
    // follows.
    auto png = [](uint32_t w, uint32_t h) {
        Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        for (uint32_t v : {w, h})
            for (int i = 3; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        b.resize(33, 0);
        return b;
    };
    // The four sizes probe the limits: 8192 on a side is accepted, 8193 is one too many even at a
    // height of 1, and 0x80000000 would turn negative in a signed 32-bit int.
    write("Sprites/huge.png", png(100000, 100000));
    write("Sprites/wide.png", png(8193, 1));
    write("Sprites/negative.png", png(0x80000000u, 4));
    write("Sprites/edge.png", png(8192, 8192));
    write("Sounds/wrap.wav", Wav("LIST", 0xFFFFFFF7u, 0));
    // The app is started after the files are written, with the new folder as its content.
    test::TestApp t(content);
    LogCapture log;
    for (const char* refused : {"Sprites/huge", "Sprites/wide", "Sprites/negative"}) {
        log.Clear();
        EXPECT_FALSE(ResourceLoader::LoadSprite(refused)) << refused;
        EXPECT_EQ(log.Lines().size(), 1u) << refused;
    }
    EXPECT_TRUE(ResourceLoader::LoadSprite("Sprites/edge"));  // the header alone is read here

    log.Clear();
    // A damaged clip is treated differently from a damaged image: it is still returned, with
    // length 0 and a logged note, so callers must be ready for a clip without a length.
    Clip clip = ResourceLoader::LoadClip("Sounds/wrap");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->length, 0);
    EXPECT_TRUE(log.Contains("length unknown"));
    ResourceLoader::LoadClip("Sounds/wrap");  // cached: no second line
    EXPECT_EQ(log.Count("length unknown"), 1);
    std::filesystem::remove_all(content);
}

TEST(Layout, DeepNestingLoadsInLinearTimeUpToTheLimitAndIsRefusedBeyond) {
    // Each level once copied the whole subtree below it: thousands of levels took gigabytes.
    auto nested = [](int depth) {
        std::string text = R"({"objects": [)";
        for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
        for (int i = 0; i < depth; ++i) text += "]}";
        return text + "]}";
    };
    test::TestApp t;
    // Exactly at the limit the load must still succeed; the refusal further down is for text far
    // beyond it.
    auto scene = BuildSceneFromLayout("Deep", 0, "Scenes/Deep.json", nested(kMaxLayoutDepth));
    ASSERT_TRUE(scene);
    // Follows the first child in a loop, since each level has just one, and does not recurse. The
    // root is not counted, so the result is the number of objects in the layout.
    SceneObject* o = &scene->Root();
    int levels = 0;
    while (o->ChildCount() > 0) o = o->Child(0), ++levels;
    EXPECT_EQ(levels, kMaxLayoutDepth);
    LogCapture log;
    EXPECT_FALSE(BuildSceneFromLayout("Deep", 0, "Scenes/Deep.json", nested(20000)));
    EXPECT_TRUE(log.Contains("layout Scenes/Deep.json: objects nested deeper than 1000 levels"));
}

// The file reader reads only the head (and an Ogg's last page): it must give what the
// whole file gives, for real clips, for an Ogg longer than a page and for a WAV whose
// format chunk lies behind a chunk larger than the head.
TEST(MediaInfo, ReadingHeadAndTailGivesTheWholeFilesLength) {
    std::string folder = test::FreshFolder("cliplength");
    auto readAll = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    auto write = [&](const std::string& name, const Bytes& bytes) {
        std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    };
    std::vector<std::string> files;
    for (auto& entry : std::filesystem::recursive_directory_iterator(std::string(BOMNAL_TEST_FIXTURES) + "/sound")) {
        auto ext = entry.path().extension();
        if (ext == ".ogg" || ext == ".wav") files.push_back(entry.path().string());
    }
    // Without a fixture the comparison would cover just the two files made below, and no real
    // clip.
    ASSERT_FALSE(files.empty());
    // A real Ogg whose last page grew far longer than a page may be: its header is no
    // longer in the tail, so the whole file is searched.
    Bytes ogg = readAll(std::string(BOMNAL_TEST_FIXTURES) + "/sound/2_Bgm/a.ogg");
    Bytes padded = ogg;
    // The zeros go in four bytes before the end, inside the last page. An Ogg page is at most
    // 65307 bytes long, so 200000 push its header out of reach of a read sized for one page. The
    // min keeps the position valid for a file shorter than four bytes.
    padded.insert(padded.end() - static_cast<std::ptrdiff_t>(std::min<size_t>(ogg.size(), 4)), 200000, 0);
    files.push_back(write("long.ogg", padded));
    Bytes wav = Wav("LIST", 100000, 100000);
    Bytes good = GoodWav();
    // Skips the first 12 bytes of the good file, its RIFF and WAVE tags and the size, so that its
    // format chunk follows directly after the LIST chunk. The LIST size is even and needs no
    // padding byte.
    wav.insert(wav.end(), good.begin() + 12, good.end());
    files.push_back(write("late-fmt.wav", wav));
    for (const auto& path : files) {
        SCOPED_TRACE(path);
        Bytes all = readAll(path);
        auto whole = ClipLengthOf(all.data(), all.size());
        auto read = ReadClipLength(path);
        // The two readers must also agree on an unknown length, so this comes before the values
        // are compared.
        ASSERT_EQ(read.has_value(), whole.has_value());
        if (read) {
            EXPECT_DOUBLE_EQ(*read, *whole);
        }
    }
    // Checks the real figure as well, because the loop would also pass if both readers called this
    // file unknown. The -1 stands in for no length and fails the comparison.
    EXPECT_NEAR(ReadClipLength(folder + "/late-fmt.wav").value_or(-1), 0.25, 1e-9);
}
