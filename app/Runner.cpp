/*
 * Plays the game without a window: command-line options and a small script language, one action
 * per line, become queued input, and the app is stepped on a fixed frame time. RunHeadless checks
 * options and script before anything is opened; Runner::Run then calls Start, performs the actions
 * in order and calls Finish. Time moves through Runner::Frame, which adds autoplay input, steps
 * the app, notes progress and tests whether the run is over. End keeps the first status it is
 * given, and a false result from Frame or an action stops the script. The message history filled
 * by OnLog serves both the until verb and the stuck test.
 */
#include "app/Runner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>

#include "app/BuildList.h"
#include "app/Commands.h"
#include "app/StateDump.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/app/SceneLoader.h"
#include "engine/app/UiDispatch.h"
#include "engine/core/Geometry.h"
#include "engine/core/Manager.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataPaths.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameRegistry.h"
#include "game/calendar/NextDayManager.h"
#include "game/play/AbilityCellphoneController.h"
#include "game/common/Heroines.h"
#include "game/common/StatUnits.h"
#include "game/common/TextTable.h"
#include "game/play/ChoiceBox.h"
#include "game/play/ChoiceController.h"
#include "game/scenario/DialogueManager.h"
#include "game/screens/MenuController.h"
#include "game/screens/StartButton.h"
#include "game/state/DataManager.h"

#if __has_include("engine/render/Screenshot.h")
#include "engine/render/Screenshot.h"
// Without the renderer's header the shot verb compiles to a warning, so a script that uses it
// still runs to its end.
#define BOMNAL_HAS_SCREENSHOT 1
#endif

#ifndef BOMNAL_DEFAULT_CONTENT
// A relative path, so it is looked up from the working directory unless the build defines another.
#define BOMNAL_DEFAULT_CONTENT "content"
#endif

namespace app {
namespace {
namespace fs = std::filesystem;

// Virtual seconds since the last change WatchProgress saw, not real ones. Script runs without
// autoplay are not ended by it.
constexpr double kStuckSeconds = 120;
// The time limit, in virtual seconds, of until and until-ready when the script line names none.
constexpr double kDefaultUntil = 60;
constexpr double kPhoneShown = 1;  // seconds the runner leaves the ability phone up
const engine::Vec2 kScreenCentre{960, 540};

// The whole trimmed text must be a finite number. "1.5" gives 1.5, "1.5s" stops at the s and gives
// none, and "nan" or an overflowing "1e999" is refused by the finite test.
std::optional<double> Number(const std::string& text) {
    std::string t = game::Trim(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (!end || *end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Runs of spaces and tabs count as one gap, and a blank line gives an empty list, which
// ParseScript takes as nothing to do.
std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Keeps one message on one line of the log, so the frame and time in front of each line stay easy
// to read by program.
std::string OneLine(const std::string& message) {
    std::string out;
    for (char c : message) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

// A name wins over a number. Text that is neither gives -1, and a number is passed on unchecked,
// so the caller must test its range.
int SceneIndex(const std::string& value) {
    int index = engine::SceneLoader::IndexOf(value);
    if (index >= 0) return index;
    auto n = game::ParseInt(value);
    return n ? *n : -1;
}

// The heroine of "love:CODE", or null.
const game::Heroine* LovedHeroine(const std::string& choose) {
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test:
    // "love:jy" leaves "jy" to compare with the codes, while "xlove:jy" gives null.
    const std::string prefix = "love:";
    if (choose.rfind(prefix, 0) != 0) return nullptr;
    for (const game::Heroine& h : game::kHeroines)
        if (h.code == choose.substr(prefix.size())) return &h;
    return nullptr;
}

// The most love one of a box's branches gives the heroine.
int LoveOf(const game::ChoiceBox& box, const game::Heroine& heroine) {
    // The stat is named by the heroine's stage name with the Korean word for affection joined on,
    // and the comparison below is exact.
    const std::string stat = std::string(heroine.stageName) + "호감도";
    // Starting at 0 means a box that merely lowers her love scores the same as one that does not
    // touch it. Branches giving +2 and -5 score 2; units within one branch are summed, and a unit
    // without an amount adds 0.
    int best = 0;
    for (auto& part : box.stat_changed) {
        int love = 0;
        for (auto& unit : game::SplitStatUnits(part))
            if (unit.stat == stat) love += unit.amount.value_or(0);
        best = std::max(best, love);
    }
    return best;
}

// mkdtemp writes the final name over the X's, so it needs a writable buffer ending in a zero byte
// rather than the string itself. An empty result means the folder could not be made.
std::string NewTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "bomnal-run-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) return {};
    return buffer.data();
}
}  // namespace

// One entry per option: `bomnal run --help` prints this table, and nothing else is accepted.
const CommandSpec kRunCommand = {
    "run",
    "play a scene headless on the virtual clock, scripted or on autoplay, with a log and state dumps",
    {
        {"content", "DIR", "the content folder (default: the bundled game)"},
        {"data", "DIR", "the data folder for saves (default: a new temporary folder, removed at the end)"},
        {"scene", "NAME|INDEX", "the scene to start (default: 02_GameScene)"},
        {"dt", "SECONDS", "the fixed frame time (default: 1/60)"},
        {"seed", "N", "the seed of every random roll (default: 1)"},
        {"set-int", "KEY=V", "store an integer preference before the start (repeatable)"},
        {"set-float", "KEY=V", "store a float preference before the start (repeatable)"},
        {"set-string", "KEY=V", "store a string preference before the start (repeatable)"},
        {"script", "FILE", "run the actions of a script file, one per line"},
        {"autoplay", "", "tap through lines, press the next-day button and start from the title"},
        {"max-seconds", "S", "end after this many virtual seconds (default: 600)"},
        {"log", "FILE", "write the frame-stamped debug log here (default: standard output)"},
        {"dump", "FILE", "write the final state dump here"},
        {"days", "N", "end once the day reaches N and the game waits"},
        {"choose", "first|random|N|love:CODE", "with --autoplay, the choice box to tap: the first enabled (default), a seeded random one, box N when enabled, or the one giving heroine CODE (jy, hn, rl) the most love"},
        {"phone", "P", "with --autoplay, open and close the ability phone on a waiting line with chance P (default: 0)"},
        {"skip-rate", "P", "with --autoplay, press the skip control on a waiting line with chance P (default: 0)"},
        {"reach", "FILE", "write the scenarios loaded, choices tapped and branches taken here at the end"},
    }};

// Returns the first fault as a message, or none. Options before the fault are already stored in
// out by then, so a caller must not use out after a fault.
std::optional<std::string> ParseRunOptions(const CommandLine& cl, RunOptions& out) {
    for (auto& e : cl.errors) return e;
    for (auto& [name, value] : cl.ordered)
        if (!kRunCommand.Find(name)) return "unknown option --" + name;
    out.content = cl.Get("content", BOMNAL_DEFAULT_CONTENT);
    out.data = cl.Get("data");
    out.scene = cl.Get("scene", "02_GameScene");
    // Zero is refused because the waiting loops here end when the clock grows past a target.
    if (cl.Has("dt")) {
        auto dt = Number(cl.Get("dt"));
        if (!dt || *dt <= 0) return "--dt needs a positive number of seconds";
        out.dt = *dt;
    }
    if (cl.Has("seed")) {
        auto seed = cl.GetInt("seed");
        if (!seed || *seed < 0) return "--seed needs a whole number";
        out.seed = static_cast<unsigned long long>(*seed);
    }
    // Zero is allowed: Frame then ends the run before its first step.
    if (cl.Has("max-seconds")) {
        auto s = Number(cl.Get("max-seconds"));
        if (!s || *s < 0) return "--max-seconds needs a number of seconds";
        out.maxSeconds = *s;
    }
    // Goes through the options in the order given rather than asking for one by name, because
    // these may repeat. Start applies them in the same order, so the later of two settings for one
    // key wins.
    for (auto& [name, value] : cl.ordered) {
        if (name != "set-int" && name != "set-float" && name != "set-string") continue;
        // The first equals sign splits, so "name=a=b" stores "a=b" under "name". An empty key is
        // refused, while an empty value is fine for a string.
        auto eq = value.find('=');
        if (eq == std::string::npos || eq == 0) return "--" + name + " needs KEY=VALUE";
        // The fifth letter of the option name tells the type: i for set-int, f for set-float, s
        // for set-string.
        PrefSetting p{name[4], value.substr(0, eq), value.substr(eq + 1)};
        // Start reads these values back without testing them, so a bad number has to be stopped
        // here.
        if (p.type == 'i' && !game::ParseInt(p.value)) return "--set-int " + p.key + ": not a whole number";
        if (p.type == 'f' && !Number(p.value)) return "--set-float " + p.key + ": not a number";
        out.prefs.push_back(std::move(p));
    }
    // The upper bound keeps the cast to int in range, and negatives are refused because
    // DaysReached reads them as no day limit.
    if (cl.Has("days")) {
        auto days = cl.GetInt("days");
        if (!days || *days < 0 || *days > 1000000) return "--days needs a whole number of days";
        out.days = static_cast<int>(*days);
    }
    if (cl.Has("choose")) {
        out.choose = cl.Get("choose");
        // A box number is checked for its sign alone, since how many boxes there will be is
        // unknown here; ChoiceToTap falls back to the first enabled box when the number does not
        // fit.
        auto n = game::ParseInt(out.choose);
        if (out.choose != "first" && out.choose != "random" && !(n && *n >= 0) && !LovedHeroine(out.choose))
            return "--choose needs first, random, a box number or love:CODE (jy, hn, rl)";
    }
    // Pairs each name with the field it fills, so both chances share one range check.
    for (auto [name, chance] : {std::pair{"phone", &out.phone}, std::pair{"skip-rate", &out.skipRate}}) {
        if (!cl.Has(name)) continue;
        auto p = Number(cl.Get(name));
        if (!p || *p < 0 || *p > 1) return std::string("--") + name + " needs a chance from 0 to 1";
        *chance = *p;
    }
    out.script = cl.Get("script");
    out.autoplay = cl.Has("autoplay");
    out.log = cl.Get("log");
    out.dump = cl.Get("dump");
    out.reach = cl.Get("reach");
    // Elsewhere an empty name means the option was not given, so "--script" with an empty value
    // would otherwise run as if there were no script.
    if (cl.Has("script") && out.script.empty()) return "--script needs a file";
    if (cl.Has("reach") && out.reach.empty()) return "--reach needs a file";
    return std::nullopt;
}

// ---------------------------------------------------------------- script verbs

// The runner's side of the verbs, with the access an action needs.
struct RunnerActions {
    static bool Wait(Runner& r, const ScriptAction& a) { return r.RunFor(a.number); }
    // Press and release take a frame each, so a script can hold a press by putting a wait between
    // them.
    static bool Press(Runner& r, const ScriptAction& a) { return r.Queue([&] { r.platform_.QueuePress({a.x, a.y}); }); }
    static bool Release(Runner& r, const ScriptAction& a) { return r.Queue([&] { r.platform_.QueueRelease({a.x, a.y}); }); }
    static bool Tap(Runner& r, const ScriptAction& a) { return r.Tap(a.x, a.y); }
    // Down and up within one frame, as a fast mouse click often is.
    static bool QuickTap(Runner& r, const ScriptAction& a) { return r.Queue([&] { r.platform_.QueueTap({a.x, a.y}); }); }
    static bool Click(Runner& r, const ScriptAction& a);
    static bool ClickOn(Runner& r, const ScriptAction& a) { return r.ClickOn(a.text, a.line); }
    static bool Slide(Runner& r, const ScriptAction& a);
    static bool Key(Runner& r, const ScriptAction& a) {
        // The last branch can stand for back without a test because ParseKey lets just three words
        // through.
        return r.Queue([&] {
            if (a.text == "advance") r.platform_.QueueAdvance();
            else if (a.text == "history") r.platform_.QueueHistory();
            else r.platform_.QueueBack();
        });
    }
    static bool Until(Runner& r, const ScriptAction& a);
    static bool UntilReady(Runner& r, const ScriptAction& a);
    static bool Shot(Runner& r, const ScriptAction& a);
    static bool Dump(Runner& r, const ScriptAction& a);
    static bool Quit(Runner& r, const ScriptAction& a);
    // As a phone sends the app away: it saves, and may be killed there.
    static bool Background(Runner& r, const ScriptAction&) {
        // Does not go through Queue, so inputQueued_ stays unset and autoplay may still add its
        // own input to this frame.
        r.platform_.QueueBackground();
        return r.Frame();
    }
};

namespace {

using Words = std::vector<std::string>;
// Reads an action's words (the verb first) and the line's text into the action; the
// fault without the "line N: " in front, or none.
using ParseVerb = std::optional<std::string> (*)(const Words& words, const std::string& line, ScriptAction& a);
using ActVerb = bool (*)(Runner& r, const ScriptAction& a);

// Gives none both for a missing word and for one that is not a number, so the parsers can call it
// before they check the word count.
std::optional<double> NumberAt(const Words& words, size_t k) { return k < words.size() ? Number(words[k]) : std::nullopt; }

// The message can name wait outright, as no other verb uses this parser. Zero passes, and RunFor
// then returns without a frame.
std::optional<std::string> ParseSeconds(const Words& w, const std::string&, ScriptAction& a) {
    auto s = NumberAt(w, 1);
    if (w.size() != 2 || !s || *s < 0) return "wait needs seconds";
    a.number = *s;
    return std::nullopt;
}

// The numbers are in the same canvas units that CanvasCentre returns, since both end up in
// Runner::Tap.
std::optional<std::string> ParsePoint(const Words& w, const std::string&, ScriptAction& a) {
    auto x = NumberAt(w, 1), y = NumberAt(w, 2);
    if (w.size() != 3 || !x || !y) return a.verb + " needs X Y";
    a.x = static_cast<float>(*x);
    a.y = static_cast<float>(*y);
    return std::nullopt;
}

// The exact count of two means an object whose name holds a space cannot be given here.
std::optional<std::string> ParseName(const Words& w, const std::string&, ScriptAction& a) {
    if (w.size() != 2) return a.verb + " needs a NAME";
    a.text = w[1];
    return std::nullopt;
}

std::optional<std::string> ParseNameValue(const Words& w, const std::string&, ScriptAction& a) {
    auto v = NumberAt(w, 2);
    if (w.size() != 3 || !v) return a.verb + " needs NAME V";
    a.text = w[1];
    a.number = *v;
    return std::nullopt;
}

// Tests just for a dot. Whether a button calls the handler depends on the scene at that moment, so
// ButtonCalling finds that out when the action runs.
std::optional<std::string> ParseHandler(const Words& w, const std::string&, ScriptAction& a) {
    if (w.size() != 2 || w[1].find('.') == std::string::npos) return a.verb + " needs CLASS.METHOD";
    a.text = w[1];
    return std::nullopt;
}

// Refusing other words here is what lets RunnerActions::Key treat anything left over as back.
std::optional<std::string> ParseKey(const Words& w, const std::string&, ScriptAction& a) {
    if (w.size() != 2 || (w[1] != "back" && w[1] != "advance" && w[1] != "history"))
        return "key knows back, advance and history";
    a.text = w[1];
    return std::nullopt;
}

// The text may hold spaces; a last word that is a number is the time limit.
std::optional<std::string> ParseUntilText(const Words& w, const std::string& line, ScriptAction& a) {
    if (w.size() < 2) return "until needs a TEXT";
    size_t end = w.size();
    a.number = kDefaultUntil;
    // "until Day 2 begins 30" waits up to 30 seconds for "Day 2 begins". Three words are required
    // so that "until 30" looks for the text "30" with the default limit.
    if (w.size() >= 3 && Number(w.back())) {
        a.number = *Number(w.back());
        --end;
    }
    // Cuts from the raw line instead of joining the words, so double spaces inside the text
    // survive and still match the log.
    std::string t = game::Trim(line.substr(line.find("until") + 5));
    // The limit is the last word, so its last occurrence is the one to cut: "5 of 5 5" becomes "5
    // of 5".
    if (end < w.size()) t = game::Trim(t.substr(0, t.rfind(w.back())));
    a.text = t;
    return std::nullopt;
}

// The sign is not tested: a limit of 0 or less checks the present state once and fails without
// playing a frame.
std::optional<std::string> ParseUntilReady(const Words& w, const std::string&, ScriptAction& a) {
    a.number = kDefaultUntil;
    if (w.size() > 2) return "until-ready takes at most seconds";
    if (w.size() == 2) {
        auto s = NumberAt(w, 1);
        if (!s) return "until-ready needs seconds";
        a.number = *s;
    }
    return std::nullopt;
}

std::optional<std::string> ParseFile(const Words& w, const std::string&, ScriptAction& a) {
    if (w.size() != 2) return a.verb + " needs a FILE";
    a.text = w[1];
    return std::nullopt;
}

std::optional<std::string> ParseNothing(const Words& w, const std::string&, ScriptAction& a) {
    if (w.size() != 1) return a.verb + " takes nothing";
    return std::nullopt;
}

// One entry per verb: adding a verb is one entry (and its action).
struct VerbEntry {
    const char* verb;
    // Runs for the whole script before the runner exists. The action relies on what this accepted
    // and does not check it again.
    ParseVerb parse;
    // False stops the script. An action that merely could not do its work, such as a click on an
    // absent object, warns and returns true.
    ActVerb act;
};

// Verbs are compared whole, so "until" and "until-ready" cannot be mixed up and the order of
// entries is free.
constexpr VerbEntry kVerbs[] = {
    {"wait", ParseSeconds, RunnerActions::Wait},
    {"press", ParsePoint, RunnerActions::Press},
    {"release", ParsePoint, RunnerActions::Release},
    {"tap", ParsePoint, RunnerActions::Tap},
    {"quick-tap", ParsePoint, RunnerActions::QuickTap},
    {"click", ParseName, RunnerActions::Click},
    {"click-on", ParseHandler, RunnerActions::ClickOn},
    {"slide", ParseNameValue, RunnerActions::Slide},
    {"key", ParseKey, RunnerActions::Key},
    {"until", ParseUntilText, RunnerActions::Until},
    {"until-ready", ParseUntilReady, RunnerActions::UntilReady},
    {"shot", ParseFile, RunnerActions::Shot},
    {"dump", ParseFile, RunnerActions::Dump},
    {"quit", ParseNothing, RunnerActions::Quit},
    {"background", ParseNothing, RunnerActions::Background},
};

// Null for an unknown verb, which is a fault to ParseScript and a warning to Runner::Do.
const VerbEntry* FindVerb(const std::string& verb) {
    for (const VerbEntry& e : kVerbs)
        if (verb == e.verb) return &e;
    return nullptr;
}

}  // namespace

// Stops at the first fault and returns it with its line number; out then still holds the actions
// read before it.
std::optional<std::string> ParseScript(const std::string& text, std::vector<ScriptAction>& out) {
    auto lines = game::SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        // A # starts a comment anywhere in the line, so an until text or a file name cannot
        // contain one. Without a # the whole line is kept.
        std::string content = lines[i].substr(0, lines[i].find('#'));
        auto words = SplitWords(content);
        if (words.empty()) continue;
        ScriptAction a;
        // Counted from 1 with blank and comment lines included, so it agrees with the line an
        // editor shows.
        a.line = static_cast<int>(i + 1);
        a.verb = words[0];
        std::string where = "line " + std::to_string(a.line) + ": ";
        const VerbEntry* entry = FindVerb(a.verb);
        if (!entry) return where + "unknown action " + a.verb;
        if (auto fault = entry->parse(words, content, a)) return where + *fault;
        out.push_back(std::move(a));
    }
    return std::nullopt;
}

Runner::Runner(RunOptions options) : options_(std::move(options)) {}

Runner::~Runner() {
    // Covers a runner dropped before Finish. After Finish these three are cleared, so the work is
    // not done twice.
    if (app_ || ownsLog_ || sink_) Finish();
}

// The history keeps the message as it came, before the log is considered, because until searches
// it and WatchProgress counts it. The log gets the escaped form behind frame and virtual time, as
// in "120 2.000 message".
void Runner::OnLog(const std::string& message) {
    history_.push_back(message);
    if (!log_) return;
    engine::Clock& clock = engine::CurrentClock();
    std::fprintf(log_, "%llu %.3f %s\n", static_cast<unsigned long long>(clock.Frame()), clock.Time(),
                 OneLine(message).c_str());
}

// On failure the status is already set and whatever was opened stays open: the caller must still
// call Finish to release it, as Run does.
bool Runner::Start() {
    if (options_.log.empty()) {
        log_ = stdout;
    } else {
        log_ = std::fopen(options_.log.c_str(), "w");
        if (!log_) {
            std::fprintf(stderr, "bomnal run: cannot write the log %s\n", options_.log.c_str());
            status_ = kRunBadArguments;
            return false;
        }
        // Set for a file opened here and not for standard output, which Finish must leave open.
        ownsLog_ = true;
    }
    if (auto missing = MissingContentFolder(options_.content)) {
        std::fprintf(stderr, "bomnal run: %s\n", missing->c_str());
        status_ = kRunBadArguments;
        return false;
    }
    std::string data = options_.data;
    if (data.empty()) {
        data = NewTemporaryFolder();
        // Finish deletes the folder when this is set, so it must stay false for a folder the user
        // named with --data.
        ownsData_ = !data.empty();
        if (data.empty()) {
            std::fprintf(stderr, "bomnal run: cannot make a temporary data folder\n");
            status_ = kRunBadArguments;
            return false;
        }
    } else if (!engine::EnsureFolder(data)) {
        std::fprintf(stderr, "bomnal run: cannot use the data folder %s\n", data.c_str());
        status_ = kRunBadArguments;
        return false;
    }
    // In place before the app is built, so messages from its construction and from the first scene
    // reach the history too.
    sink_ = engine::AddLogSink([this](const std::string& m) { OnLog(m); });
    game::RegisterGameBehaviours();

    engine::AppOptions options;
    options.contentFolder = options_.content;
    options.dataFolder = data;
    options.fixedFrameTime = options_.dt;
    options.seed = options_.seed;
    options.buildList = GameBuildList();
    // The hook is static and captures this runner, so Finish has to clear it before the runner
    // goes away.
    if (!options_.reach.empty())
        game::DialogueManager::scenarioLoaded = [this](const std::string& name) { reached_.Add("scenario", name); };
    app_ = std::make_unique<engine::App>(platform_, options);
    engine::Random::Seed(options_.seed);  // 0 too: a run is always reproducible
    // Autoplay has generators of its own beside engine::Random. Drawing for the phone therefore
    // shifts neither the choices picked nor the game's own rolls.
    chooser_.seed(options_.seed);
    phoneRoll_.random.seed(options_.seed);
    skipRoll_.random.seed(options_.seed);
    // After the app is built with its data folder and before the scene starts, so the scene's
    // first reads see these values.
    for (auto& p : options_.prefs) {
        if (p.type == 'i') engine::PreferenceStore::SetInt(p.key, *game::ParseInt(p.value));
        else if (p.type == 'f') engine::PreferenceStore::SetFloat(p.key, static_cast<float>(*Number(p.value)));
        else engine::PreferenceStore::SetString(p.key, p.value);
    }
    // The index may come straight from a number the user typed, so it is held against the build
    // list before the app gets it.
    int index = SceneIndex(options_.scene);
    if (index < 0 || index >= static_cast<int>(GameBuildList().size()) || !app_->StartScene(index)) {
        std::fprintf(stderr, "bomnal run: cannot load the scene %s\n", options_.scene.c_str());
        status_ = kRunBadArguments;
        return false;
    }
    // Takes the first signature, so the stuck time counts from the start of the scene.
    WatchProgress();
    return true;
}

// The first status stays, so a failed until is not overwritten by a later end. The test is whether
// one is set, not whether it is zero.
void Runner::End(int status) {
    if (!status_) status_ = status;
}

// A line played, a scenario loaded (the same one again too), a message logged or a scene
// change all count as progress.
void Runner::WatchProgress() {
    // The history only grows, so one new message is enough to change the signature even when
    // nothing else moved.
    std::string signature = std::to_string(history_.size());
    if (engine::Scene* scene = app_->CurrentScene()) {
        // The address is there to tell a newly loaded scene from the one before it when both have
        // the same name.
        signature += "|" + scene->Name() + "|" + std::to_string(reinterpret_cast<uintptr_t>(scene));
        if (auto* dialogue = game::DialogueManager::Find(scene))
            signature += "|" + dialogue->nowScenario + "|" + std::to_string(dialogue->nowIndex) + "|" +
                         std::to_string(dialogue->LoadCount());
        if (auto* data = engine::Manager<game::DataManager>::Existing()) signature += "|" + std::to_string(data->day);
    }
    if (signature != lastSignature_) {
        lastSignature_ = signature;
        lastProgress_ = app_->GetClock().Time();
    }
}

// Plays one frame and returns true when the run goes on. Input is queued before the step, while
// progress, reach and the day limit are read after it, so they see what that input caused.
bool Runner::Frame() {
    if (Ended()) return false;
    // Adding 1/60 again and again can land a hair under the limit; the small slack keeps that from
    // costing an extra frame.
    if (app_->GetClock().Time() >= options_.maxSeconds - 1e-9) {
        End(kRunDone);
        return false;
    }
    // Input from a script action has the frame to itself, so autoplay does not tap on top of it.
    if (options_.autoplay && !inputQueued_) {
        engine::Scene* scene = app_->CurrentScene();
        auto* dialogue = game::DialogueManager::Find(scene);
        auto* nextDay = engine::Manager<game::NextDayManager>::Existing();
        // At most one of these acts in a frame, and the order is the priority: a waiting line, a
        // choice, the next-day button, the title, and last the open phone.
        if (dialogue && dialogue->WaitingForPlayer()) {
            if (!OpenPhoneOnLine(*dialogue) && !PressSkipOnLine(*dialogue)) platform_.QueueTap(kScreenCentre);
        } else if (engine::SceneObject* box = ChoiceToTap()) {
            // Has to come before the step, because it resets the box's taken branch and TrackReach
            // reads the new one after the step.
            NoteTappedChoice(*box);
            platform_.QueueTap(engine::CanvasCentre(*box));
        } else if (engine::SceneObject* button = nextDay ? nextDay->WaitingButton() : nullptr) {
            platform_.QueueTap(engine::CanvasCentre(*button));
        } else if (engine::SceneObject* start = StartToTap()) {
            platform_.QueueTap(engine::CanvasCentre(*start));
        } else {
            ClosePhoneWhenShown();
        }
        // Set after the tests above, so StartToTap can tell the first title screen, before any
        // dialogue, from a return to it.
        if (dialogue) playedGame_ = true;
    }
    inputQueued_ = false;
    // Asked a second time because StartToTap can end the run while looking for a button.
    if (Ended()) return false;
    if (!app_->Step()) {
        End(kRunDone);
        return false;
    }
    WatchProgress();
    TrackReach();
    if (DaysReached()) {
        End(kRunDone);
        return false;
    }
    if (options_.autoplay && app_->GetClock().Time() - lastProgress_ >= kStuckSeconds) {
        std::fprintf(stderr, "bomnal run: autoplay stuck for %.0f s at %.3f\n", kStuckSeconds, app_->GetClock().Time());
        End(kRunStuck);
        return false;
    }
    return true;
}

// Rolls once for each waiting line. Autoplay asks again on later frames of the same line, and
// without the stored line a chance of 0.1 would become about 0.96 over 30 frames. The load count
// makes a reloaded scenario roll anew.
bool LineRoll::Hit(const game::DialogueManager& dialogue, double chance) {
    if (chance <= 0) return false;
    std::string waiting = dialogue.nowScenario + "|" + std::to_string(dialogue.nowIndex) + "|" +
                          std::to_string(dialogue.LoadCount());
    if (waiting == line) return false;
    line = waiting;
    return std::uniform_real_distribution<double>(0, 1)(random) < chance;
}

// A hit opens the phone instead of the tap.
bool Runner::OpenPhoneOnLine(const game::DialogueManager& dialogue) {
    // The roll is spent even when there is no phone to open; the false result then lets autoplay
    // go on to the skip roll or the normal tap.
    if (!phoneRoll_.Hit(dialogue, options_.phone)) return false;
    auto* phone = game::AbilityCellphoneController::Find(app_->CurrentScene());
    if (!phone) return false;
    phone->OpenCellphone();
    // The phone may not have opened, and counting it as open would lose this frame's tap.
    if (!phone->IsOpen()) return false;
    phoneOpenedAt_ = app_->GetClock().Time();
    return true;
}

// A hit taps the skip control, as a player would, instead of the stage.
bool Runner::PressSkipOnLine(const game::DialogueManager& dialogue) {
    if (!skipRoll_.Hit(dialogue, options_.skipRate)) return false;
    engine::SceneObject* skip = ButtonCalling("DialogueManager.Skip");
    if (!skip) return false;
    platform_.QueueTap(engine::CanvasCentre(*skip));
    return true;
}

// Reached when autoplay finds nothing to tap. A negative phoneOpenedAt_ means the runner has no
// phone of its own to close.
void Runner::ClosePhoneWhenShown() {
    if (phoneOpenedAt_ < 0 || app_->GetClock().Time() - phoneOpenedAt_ < kPhoneShown) return;
    // Cleared before the search, so a phone that went away with its scene is not looked for again.
    phoneOpenedAt_ = -1;
    if (auto* phone = game::AbilityCellphoneController::Find(app_->CurrentScene())) phone->CloseCellphone();
}

// The day has come and the game waits: for the player's tap, or on the next-day panel.
bool Runner::DaysReached() {
    if (options_.days < 0) return false;
    engine::Scene* scene = app_->CurrentScene();
    auto* data = scene ? engine::Manager<game::DataManager>::Existing() : nullptr;
    // Less-than rather than equality, so a game that jumps from day 4 to day 6 still ends with
    // --days 5.
    if (!data || data->day < options_.days) return false;
    auto* dialogue = game::DialogueManager::Find(scene);
    auto* nextDay = engine::Manager<game::NextDayManager>::Existing();
    return (dialogue && dialogue->WaitingForPlayer()) || (nextDay && nextDay->WaitingButton());
}

// The title's start button while the title waits for the player (taps during its fade-in
// land on the fade box and are lost, as a player's would be). Back at the title after
// playing, the story is over and so is the run.
engine::SceneObject* Runner::StartToTap() {
    engine::Scene* scene = app_->CurrentScene();
    auto* menu = game::MenuController::Find(scene);
    auto* look = scene ? scene->FindComponent<game::StartButton>() : nullptr;
    // Once loading has begun or exit was clicked the menu has had its input, so no second tap is
    // sent.
    if (!menu || !look || !look->startButton || menu->b_isLoadingGame || menu->b_isClickedExit) return nullptr;
    // Ends the run from inside a lookup, which is why Frame checks Ended again before it steps.
    if (playedGame_) {
        End(kRunDone);
        return nullptr;
    }
    return look->startButton->ActiveInHierarchy() ? look->startButton : nullptr;
}

engine::SceneObject* Runner::ChoiceToTap() {
    auto* choices = game::ChoiceController::Find();
    if (!choices || !choices->WaitingForTap()) return nullptr;
    engine::Scene* scene = app_->CurrentScene();
    engine::SceneObject* container = scene ? scene->Find("Choices") : nullptr;
    if (!container) return nullptr;
    // Boxes holds each child so that --choose N keeps its meaning when some are disabled. With A,
    // B and C and B disabled, 2 taps C, while 1 falls back to A. N counts from 0.
    std::vector<engine::SceneObject*> boxes, enabled;
    for (auto& child : container->Children()) {
        boxes.push_back(child.get());
        auto* button = child->GetComponent<engine::Button>();
        if (child->ActiveSelf() && !child->IsDestroyPending() && button && button->interactable)
            enabled.push_back(child.get());
    }
    if (enabled.empty()) return nullptr;
    if (options_.choose == "random")
        return enabled[std::uniform_int_distribution<size_t>(0, enabled.size() - 1)(chooser_)];
    if (const game::Heroine* heroine = LovedHeroine(options_.choose)) {
        engine::SceneObject* best = enabled.front();
        // Below any score LoveOf can give, so the first choice box is taken even at 0. The strict
        // comparison keeps the earlier box on a tie: scores 0, 3, 3 pick the second.
        int most = std::numeric_limits<int>::min();
        for (engine::SceneObject* box : enabled)
            if (auto* choice = box->GetComponent<game::ChoiceBox>(); choice && LoveOf(*choice, *heroine) > most) {
                most = LoveOf(*choice, *heroine);
                best = box;
            }
        return best;
    }
    // "first" is not a number and falls through to the last line. ParseRunOptions has refused
    // negative numbers, which the cast to an unsigned index depends on.
    if (auto n = game::ParseInt(options_.choose); n && *n < static_cast<int>(boxes.size()))
        if (std::find(enabled.begin(), enabled.end(), boxes[static_cast<size_t>(*n)]) != enabled.end())
            return boxes[static_cast<size_t>(*n)];
    return enabled.front();
}

// A tapped box counts as reached when tapped, its branch once the tap has tried them.
void Runner::NoteTappedChoice(engine::SceneObject& box) {
    if (options_.reach.empty()) return;
    auto* choice = box.GetComponent<game::ChoiceBox>();
    if (!choice) return;
    // Cleared so that TrackReach cannot mistake a branch from an earlier tap for the result of
    // this one.
    choice->takenBranch = -1;
    reached_.Add("choice", ChoiceItem(choice->choiceFile, choice->choiceIndex));
    // Held weakly because the scene owns the box and may destroy it before its branch is read.
    tapped_ = box.GetWeak<game::ChoiceBox>();
}

// Scenarios are noted as they load (scenarioLoaded), branches here once taken.
void Runner::TrackReach() {
    if (options_.reach.empty()) return;
    // The branch may be set some frames after the tap, so the box is kept until then. Resetting it
    // afterwards records the branch once.
    if (game::ChoiceBox* box = tapped_.Get(); box && box->takenBranch >= 0) {
        reached_.Add("branch", BranchItem(box->choiceFile, box->choiceIndex, box->takenBranch));
        tapped_.Reset();
    }
}

// A tap through the normal input path, so groups, covers and disabled buttons count as for a player.
engine::SceneObject* Runner::ButtonCalling(const std::string& handler) {
    engine::Scene* scene = app_->CurrentScene();
    engine::SceneObject* first = nullptr;
    engine::SceneObject* reachable = nullptr;
    if (scene)
        engine::Scene::Walk(scene->Root(), [&](engine::SceneObject& o) {
            // The walk is not cut short, so after a reachable button is found the remaining
            // objects fall out here.
            if (reachable || !o.ActiveInHierarchy() || o.IsDestroyPending()) return;
            auto* button = o.GetComponent<engine::Button>();
            if (!button || std::find(button->handlers.begin(), button->handlers.end(), handler) == button->handlers.end())
                return;
            // Kept as a fallback in case no matching button is reached at its own centre. The hit
            // may be a child such as a label, so the loop below climbs its parents to look for the
            // button.
            if (!first) first = &o;
            // A full-screen surround calls the same handler as its panel's close button, but
            // a tap at its centre lands on the panel: prefer a button its own centre reaches.
            for (engine::SceneObject* hit = engine::UiDispatch::HitTest(*scene, engine::CanvasCentre(o)); hit;
                 hit = hit->Parent())
                if (hit == &o) reachable = &o;
        });
    // When just a covered button was found, a tap at its centre lands on whatever covers it, as a
    // player's would.
    return reachable ? reachable : first;
}

// A missing button is a warning and not a failure, so the script goes on with its next line.
bool Runner::ClickOn(const std::string& handler, int line) {
    engine::SceneObject* target = ButtonCalling(handler);
    if (!target) {
        std::fprintf(stderr, "bomnal run: script line %d: no active button calls %s\n", line, handler.c_str());
        return true;
    }
    engine::Vec2 centre = engine::CanvasCentre(*target);
    return Tap(centre.x, centre.y);
}

// With a frame time of 1/60, one second is 60 frames; the slack stops rounding from adding one
// more. Zero seconds plays none.
bool Runner::RunFor(double seconds) {
    double target = app_->GetClock().Time() + seconds;
    while (app_->GetClock().Time() < target - 1e-9)
        if (!Frame()) return false;
    return true;
}

// Two frames, down and then up, both at the point worked out beforehand, even if the target moves
// between them.
bool Runner::Tap(float x, float y) {
    platform_.QueuePress({x, y});
    inputQueued_ = true;
    if (!Frame()) return false;
    platform_.QueueRelease({x, y});
    // Frame cleared the flag, so it must be set again to keep autoplay out of the release frame.
    inputQueued_ = true;
    return Frame();
}

// Calls the input at once, before returning, so the verbs may capture their arguments by
// reference.
bool Runner::Queue(const std::function<void()>& input) {
    input();
    inputQueued_ = true;
    return Frame();
}

// Goes to standard error and not through the engine's log, so an until cannot match it and it does
// not count as progress.
void Runner::Warn(const ScriptAction& a, const std::string& what) {
    std::fprintf(stderr, "bomnal run: script line %d: %s\n", a.line, what.c_str());
}

bool Runner::Do(const ScriptAction& a) {
    if (Ended()) return false;
    if (const VerbEntry* entry = FindVerb(a.verb)) return entry->act(*this, a);
    // Actions from ParseScript have a known verb, so this concerns lists of actions built by other
    // callers.
    Warn(a, "unknown action " + a.verb);
    return true;
}

bool RunnerActions::Click(Runner& r, const ScriptAction& a) {
    engine::Scene* scene = r.app_->CurrentScene();
    engine::SceneObject* object = scene ? scene->Find(a.text) : nullptr;
    if (!object) {
        r.Warn(a, "no active object named " + a.text);
        return true;
    }
    // The tap goes to the object's centre as ordinary input, so it reaches whatever lies on top
    // there.
    engine::Vec2 centre = engine::CanvasCentre(*object);
    return r.Tap(centre.x, centre.y);
}

bool RunnerActions::Slide(Runner& r, const ScriptAction& a) {
    // An active object first; a slider on a closed panel still takes the value.
    engine::Scene* scene = r.app_->CurrentScene();
    engine::SceneObject* object = scene ? scene->Find(a.text) : nullptr;
    if (!object && scene)
        engine::Scene::Walk(scene->Root(), [&](engine::SceneObject& o) {
            if (!object && o.Name() == a.text) object = &o;
        });
    auto* slider = object ? object->GetComponent<engine::Slider>() : nullptr;
    if (!slider) {
        r.Warn(a, "no active slider named " + a.text);
        return true;
    }
    float v = static_cast<float>(a.number);
    // The handler fires even when the slider already stands at the value.
    if (slider->Value() == v) slider->SetValueWithoutNotify(v == slider->minValue ? slider->maxValue : slider->minValue);
    // Sets the slider directly, without input or a frame. On a slider from 0 to 1 that already
    // stood at 1, the line above has quietly moved it to 0, so setting 1 is a real change.
    slider->SetValue(v);
    return true;
}

bool RunnerActions::Until(Runner& r, const ScriptAction& a) {
    double deadline = r.app_->GetClock().Time() + a.number;
    while (true) {
        // The cursor carries over between until actions. Messages logged since the last match
        // still count, and those already passed do not: two equal until lines need two matching
        // messages.
        for (; r.untilCursor_ < r.history_.size(); ++r.untilCursor_) {
            if (r.history_[r.untilCursor_].find(a.text) != std::string::npos) {
                ++r.untilCursor_;
                return true;
            }
        }
        // Tested after the search, so a message from the last frame still counts and a limit of 0
        // can match what is already logged.
        if (r.app_->GetClock().Time() >= deadline - 1e-9) {
            r.Warn(a, "until \"" + a.text + "\" failed");
            // Unlike a missed click, this ends the whole run, and its status tells the caller why.
            r.End(kRunUntilFailed);
            return false;
        }
        if (!r.Frame()) return false;
    }
}

// Returns without playing a frame when a line is already waiting, and fails like until when the
// limit passes first.
bool RunnerActions::UntilReady(Runner& r, const ScriptAction& a) {
    double deadline = r.app_->GetClock().Time() + a.number;
    while (true) {
        auto* dialogue = game::DialogueManager::Find(r.app_->CurrentScene());
        if (dialogue && dialogue->WaitingForPlayer()) return true;
        if (r.app_->GetClock().Time() >= deadline - 1e-9) {
            r.Warn(a, "until-ready failed");
            r.End(kRunUntilFailed);
            return false;
        }
        if (!r.Frame()) return false;
    }
}

bool RunnerActions::Shot(Runner& r, const ScriptAction& a) {
#ifdef BOMNAL_HAS_SCREENSHOT
    engine::Scene* scene = r.app_->CurrentScene();
    if (!scene || !engine::SaveScreenshot(*scene, a.text)) r.Warn(a, "cannot write the screenshot " + a.text);
#else
    r.Warn(a, "screenshots are unavailable in this build; " + a.text + " not written");
#endif
    return true;
}

bool RunnerActions::Dump(Runner& r, const ScriptAction& a) {
    // Writes the state as it stands between two frames and lets no time pass. Finish uses the same
    // writer for --dump.
    WriteStateDump(*r.app_, a.text);
    return true;
}

bool RunnerActions::Quit(Runner& r, const ScriptAction&) {
    r.app_->Quit();
    r.End(kRunDone);
    // False makes Run leave its loop, so later script lines are not performed and Finish follows.
    return false;
}

// Ends what Start began, also after a start that failed halfway. Each part is cleared once
// released, so a second call, such as from the destructor, finds nothing left to do.
int Runner::Finish() {
    if (app_) {
        app_->Quit();
        // Cleared while this runner still exists, since the hook holds a pointer to it.
        game::DialogueManager::scenarioLoaded = nullptr;
        if (!options_.reach.empty() && !reached_.Write(options_.reach))
            std::fprintf(stderr, "bomnal run: cannot write the reach record %s\n", options_.reach.c_str());
        // The dump reads the app, so it must come before the app is destroyed. A stuck run without
        // a dump file prints its state to standard error instead.
        if (!options_.dump.empty()) WriteStateDump(*app_, options_.dump);
        else if (status_ == kRunStuck) std::fprintf(stderr, "%s\n", DumpState(*app_).dump(2).c_str());
        app_.reset();
    }
    // Removed before the log is closed, because OnLog writes to it.
    if (sink_) engine::RemoveLogSink(sink_);
    sink_ = 0;
    if (log_) std::fflush(log_);
    if (ownsLog_) std::fclose(log_);
    ownsLog_ = false;
    log_ = nullptr;
    if (ownsData_) {
        std::error_code ec;
        // Comes after the app is gone, so its shutdown cannot find the folder missing. The error
        // code form does not throw for file errors, which matters because the destructor may be
        // the caller.
        fs::remove_all(engine::DataFolder(), ec);
        ownsData_ = false;
    }
    // A script that ran through without ending the run has set no status and counts as done.
    return status_.value_or(kRunDone);
}

int Runner::Run(const std::vector<ScriptAction>& script) {
    if (!Start()) return Finish();
    for (auto& action : script)
        if (!Do(action)) break;
    // Both tests are needed: a script file holding just comments also gives an empty list, and it
    // ends at once instead of playing until the time limit.
    if (script.empty() && options_.script.empty())
        while (Frame()) {
        }
    return Finish();
}

int RunHeadless(const CommandLine& cl) {
    RunOptions options;
    if (auto error = ParseRunOptions(cl, options)) {
        std::fprintf(stderr, "bomnal run: %s\n", error->c_str());
        return kRunBadArguments;
    }
    // Read and parsed before the runner exists, so a fault in the script leaves no log file or
    // temporary folder behind.
    std::vector<ScriptAction> script;
    if (!options.script.empty()) {
        auto text = engine::ReadWholeFile(options.script);
        if (!text) {
            std::fprintf(stderr, "bomnal run: cannot read the script %s\n", options.script.c_str());
            return kRunBadArguments;
        }
        if (auto error = ParseScript(*text, script)) {
            std::fprintf(stderr, "bomnal run: %s: %s\n", options.script.c_str(), error->c_str());
            return kRunBadArguments;
        }
    }
    Runner runner(std::move(options));
    return runner.Run(script);
}

}  // namespace app
