#pragma once
// `bomnal run`: a scene played headless on the virtual clock, driven by a script of
// actions or by autoplay, with a frame-stamped debug log and JSON state dumps.
//
//   bomnal run [--content DIR] [--data DIR] [--scene NAME|INDEX] [--dt SECONDS] [--seed N]
//              [--set-int KEY=V] [--set-float KEY=V] [--set-string KEY=V] [--script FILE]
//              [--autoplay] [--max-seconds S] [--log FILE] [--dump FILE] [--days N]
//              [--choose first|random|N|love:CODE] [--phone P] [--skip-rate P] [--reach FILE]
//
// With --autoplay, a choice list that takes taps gets one on an enabled box: the first
// (default), a seeded random one, or box N when it is enabled (else the first enabled).
// With --autoplay and --phone P, a waiting line opens the ability phone with chance P and
// closes it a second later; with --skip-rate P, a waiting line presses the game screen's
// skip control with chance P instead of the tap.
//
// Script actions: wait S, press X Y, release X Y, tap X Y, quick-tap X Y, click NAME, click-on
// CLASS.METHOD (the first active object whose button calls that handler and is reachable at its
// centre, else the first such object), slide NAME V,
// key back|advance|history, until TEXT [S], until-ready [S], shot FILE, dump FILE, background, quit.
//
// Exit status: 0 script ended, quit or max-seconds passed; 1 an `until` failed;
// 2 bad arguments or unreadable files; 3 autoplay stuck (state dumped).
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/ReachRecord.h"
#include "engine/app/App.h"
#include "engine/app/Platform.h"
#include "engine/core/Weak.h"

namespace game {
class ChoiceBox;
class DialogueManager;
}

namespace app {

enum RunStatus { kRunDone = 0, kRunUntilFailed = 1, kRunBadArguments = 2, kRunStuck = 3 };

struct PrefSetting {
    char type;  // 'i', 'f' or 's'
    std::string key;
    std::string value;
};

// A chance rolled once per waiting line, from its own seeded source so the game's rolls
// stay those of the seed.
struct LineRoll {
    std::mt19937_64 random;
    std::string line;  // the waiting line last rolled for
    bool Hit(const game::DialogueManager& dialogue, double chance);
};

struct RunOptions {
    std::string content;
    std::string data;  // empty: a new temporary folder, removed at the end
    std::string scene = "02_GameScene";
    double dt = 1.0 / 60.0;
    unsigned long long seed = 1;
    std::vector<PrefSetting> prefs;
    std::string script;
    bool autoplay = false;
    double maxSeconds = 600;
    std::string log;   // empty: standard output
    std::string dump;  // empty: none
    int days = -1;     // end once `day` reaches this and the game waits (none when negative)
    std::string choose = "first";  // first, random, a box index or love:CODE
    double phone = 0;  // with autoplay, the chance per waiting line to open and close the ability phone
    double skipRate = 0;  // with autoplay, the chance per waiting line to press the skip control
    std::string reach;    // empty: no reach record
};

struct RunnerActions;

struct ScriptAction {
    int line = 0;
    std::string verb;  // wait press release tap quick-tap click click-on slide key (back, advance, history) until until-ready shot dump background quit
    std::string text;  // a name, a file, a log text or a key
    double number = 0;
    float x = 0, y = 0;
};

// The error of a bad command line, or none.
std::optional<std::string> ParseRunOptions(const CommandLine& cl, RunOptions& out);
// The error of a bad script ("line N: ..."), or none.
std::optional<std::string> ParseScript(const std::string& text, std::vector<ScriptAction>& out);

class Runner {
public:
    explicit Runner(RunOptions options);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Opens the log, makes the app, writes the preference settings, loads the scene.
    // False (with the reason on standard error) when the run cannot begin.
    bool Start();
    // Runs one action; false once the run has ended.
    bool Do(const ScriptAction& action);
    // Runs one frame with autoplay and the stuck watch; false once the run has ended.
    bool Frame();
    // Quits the app as the platform does, writes the final dump, cleans up; the exit status.
    int Finish();
    // The whole run: start, the script's actions, then until the run ends if there is
    // no script (autoplay or max-seconds).
    int Run(const std::vector<ScriptAction>& script);

    bool Ended() const { return status_.has_value(); }
    engine::App& App() { return *app_; }
    engine::HeadlessPlatform& Platform() { return platform_; }
    const std::vector<std::string>& LogLines() const { return history_; }
    const RunOptions& Options() const { return options_; }

private:
    friend struct RunnerActions;  // the script verbs, one table entry each (Runner.cpp)

    void End(int status);
    void Warn(const ScriptAction& action, const std::string& what);
    // Queues platform input, marks it queued (autoplay stands back) and runs a frame.
    bool Queue(const std::function<void()>& input);
    void OnLog(const std::string& message);
    bool RunFor(double seconds);
    bool Tap(float x, float y);
    void WatchProgress();
    bool DaysReached();
    // The box autoplay taps on a choice list that waits for one, or null.
    engine::SceneObject* ChoiceToTap();
    // The title's start button for autoplay, or null; ends the run back at the title.
    engine::SceneObject* StartToTap();
    bool ClickOn(const std::string& handler, int line);
    bool OpenPhoneOnLine(const game::DialogueManager& dialogue);
    bool PressSkipOnLine(const game::DialogueManager& dialogue);
    // The first active button whose handlers include `handler` ("Class.Method"), or null.
    engine::SceneObject* ButtonCalling(const std::string& handler);
    void ClosePhoneWhenShown();
    // Notes the branch a tapped box took.
    void TrackReach();
    void NoteTappedChoice(engine::SceneObject& box);

    RunOptions options_;
    engine::HeadlessPlatform platform_;
    std::unique_ptr<engine::App> app_;
    std::optional<int> status_;
    bool playedGame_ = false;  // autoplay has been in the game scene
    FILE* log_ = nullptr;
    bool ownsLog_ = false;
    int sink_ = 0;
    bool ownsData_ = false;
    bool inputQueued_ = false;
    std::vector<std::string> history_;
    size_t untilCursor_ = 0;
    // The stuck watch: what last changed, and when.
    std::string lastSignature_;
    double lastProgress_ = 0;
    std::mt19937_64 chooser_;  // its own source, so --choose leaves the game's rolls alone
    LineRoll phoneRoll_;
    LineRoll skipRoll_;
    double phoneOpenedAt_ = -1;    // when the runner opened the phone; negative once closed
    ReachRecord reached_;
    engine::Weak<game::ChoiceBox> tapped_;  // the box autoplay tapped, until its branch is taken
};

// Parses the command line and script, runs, returns the exit status.
int RunHeadless(const CommandLine& cl);

}  // namespace app
