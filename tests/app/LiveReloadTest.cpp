// Live reload: a changed scenario restarts its line in a running headless app, with the
// watch fed by the test; the inotify watch reports a written file.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/app/ContentWatch.h"
#include "engine/assets/ResourceLoader.h"
#include "game/content/LiveReload.h"
#include "tests/runner/Harness.h"

using namespace test;
namespace fs = std::filesystem;

namespace {

// Replaces the whole file. The stream closes when the function returns, so the full text is
// written before a test goes on to queue the change.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// A copy of the backlog fixture that the test may change.
std::string ContentCopy(const std::string& tag) {
    std::string folder = TempFolder(tag);
    // Files already in the folder are replaced; without overwrite_existing the copy would throw on
    // the first one.
    fs::copy(std::string(BOMNAL_TEST_FIXTURES) + "/backlog", folder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return folder;
}

}  // namespace

// Each case stands on the second of three lines when the file changes. With three lines in the new
// text, index 1 is shown again; with a single line, index 1 no longer exists and the last one,
// index 0, is shown.
TEST(LiveReload, AChangedScenarioPlaysItsCurrentLineAgainOrItsLastWhenShorter) {
    struct Case {
        const char* what;
        const char* text;
        int index;            // the line shown again
        const char* shown;
    };
    for (Case c : {Case{"same length", "최범,첫째 줄\n최범,바뀐 둘째 줄\n최범,셋째 줄\n", 1, "바뀐 둘째 줄"},
                   Case{"shorter", "최범,하나뿐인 줄\n", 0, "하나뿐인 줄"}}) {
        SCOPED_TRACE(c.what);
        const std::string content = ContentCopy("reload");
        LiveRun run({"--content", content, "--set-string", "NowScene=Reload"});
        engine::QueuedContentWatch watch;
        run.runner().App().WatchContent(&watch, game::ReloadContent);
        // The first until-ready waits out line one, the tap moves on, and the second waits out
        // line two, the line that the reload has to find again.
        ASSERT_TRUE(run.Do("until-ready 5\ntap 960 540\nuntil-ready 5"));
        auto& dialogue = run.dialogue();
        ASSERT_EQ(dialogue.dialogueText->Text(), "둘째 줄");

        // Written before it is queued, so whichever frame takes the change already reads the new
        // text.
        Write(fs::path(content) / "4_Scenario/Reload.txt", c.text);
        watch.Queue("4_Scenario/Reload.txt");
        watch.Queue("4_Scenario/Reload.txt");  // an editor's two writes reload once
        // The short wait gives the app frames to take the queue. Without it, until-ready could be
        // met by the old line, which already stands finished.
        ASSERT_TRUE(run.Do("wait 0.1\nuntil-ready 5"));
        EXPECT_EQ(dialogue.dialogueText->Text(), c.shown);
        // `nowIndex` points one past the line on screen: 2 for the line at index 1, 1 for the line
        // at index 0.
        EXPECT_EQ(dialogue.nowIndex, c.index + 1);

        // Another scenario's file changes nothing on screen.
        watch.Queue("4_Scenario/After.txt");
        ASSERT_TRUE(run.Do("wait 0.5"));
        EXPECT_EQ(dialogue.dialogueText->Text(), c.shown);
        // The app holds a pointer to `watch`, which is destroyed before `run`, so it is detached
        // first.
        run.runner().App().WatchContent(nullptr, {});
        fs::remove_all(content);
    }
}

// Nothing on disk changes here: the queued name alone has to make the loader drop its kept sprite,
// so the fixture can be used without a copy.
TEST(LiveReload, AChangedPictureIsLoadedAgainAtItsNextUse) {
    LiveRun run({"--content", std::string(BOMNAL_TEST_FIXTURES) + "/backlog", "--set-string", "NowScene=Reload"});
    engine::QueuedContentWatch watch;
    run.runner().App().WatchContent(&watch, game::ReloadContent);
    engine::Sprite before = engine::ResourceLoader::LoadSprite("Sprites/box");
    ASSERT_TRUE(before);
    EXPECT_EQ(engine::ResourceLoader::LoadSprite("Sprites/box"), before) << "kept while unchanged";
    watch.Queue("Sprites/box.png");
    run.Frames(1);
    EXPECT_NE(engine::ResourceLoader::LoadSprite("Sprites/box"), before);
    run.runner().App().WatchContent(nullptr, {});
}

TEST(LiveReload, TheInotifyWatchReportsAFileWrittenInASubfolder) {
    const std::string root = TempFolder("watch");
    fs::create_directories(fs::path(root) / "4_Scenario");
    // The callback uses these three by reference and may run on another thread. They are declared
    // before `watch` so that they outlive it.
    std::mutex m;
    std::condition_variable woke;
    bool changed = false;
    engine::InotifyContentWatch watch;
    ASSERT_TRUE(watch.Open(root, [&] {
        std::lock_guard<std::mutex> lock(m);
        changed = true;
        woke.notify_all();
    }));
    EXPECT_TRUE(watch.TakeChanged().empty());
    Write(fs::path(root) / "4_Scenario/Day.txt", "최범,안녕\n");
    {
        std::unique_lock<std::mutex> lock(m);
        // The predicate covers a change reported before the wait began as well as spurious
        // wakeups. Ten seconds is only the limit; the wait ends as soon as `changed` is set.
        ASSERT_TRUE(woke.wait_for(lock, std::chrono::seconds(10), [&] { return changed; }));
    }
    // Creating, filling and closing one file can raise several inotify events, yet the path must
    // come out once. Taking the list also empties it, as the next check shows.
    EXPECT_EQ(watch.TakeChanged(), std::vector<std::string>{"4_Scenario/Day.txt"});
    EXPECT_TRUE(watch.TakeChanged().empty());
    fs::remove_all(root);
}
