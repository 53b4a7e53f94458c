#include "app/Runner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/BuildList.h"
#include "app/Commands.h"
#include "app/StateDump.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/app/SceneLoader.h"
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
#include "game/common/TextTable.h"
#include "game/play/ChoiceController.h"
#include "game/scenario/DialogueManager.h"
#include "game/screens/MenuController.h"
#include "game/screens/StartButton.h"
#include "game/state/DataManager.h"

#if __has_include("engine/render/Screenshot.h")
#include "engine/render/Screenshot.h"
#define BOMNAL_HAS_SCREENSHOT 1
#endif

#ifndef BOMNAL_DEFAULT_CONTENT
#define BOMNAL_DEFAULT_CONTENT "content"
#endif

namespace app {
namespace {
namespace fs = std::filesystem;

constexpr double kStuckSeconds = 120;
constexpr double kDefaultUntil = 60;
constexpr double kPhoneShown = 1;  // seconds the runner leaves the ability phone up
const engine::Vec2 kScreenCentre{960, 540};

std::optional<double> Number(const std::string& text) {
    std::string t = game::Trim(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (!end || *end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string OneLine(const std::string& message) {
    std::string out;
    for (char c : message) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

int SceneIndex(const std::string& value) {
    int index = engine::SceneLoader::IndexOf(value);
    if (index >= 0) return index;
    auto n = game::ParseInt(value);
    return n ? *n : -1;
}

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
        {"choose", "first|random|N", "with --autoplay, the choice box to tap: the first enabled (default), a seeded random one, or box N when enabled"},
        {"phone", "P", "with --autoplay, open and close the ability phone on a waiting line with chance P (default: 0)"},
    }};

std::optional<std::string> ParseRunOptions(const CommandLine& cl, RunOptions& out) {
    for (auto& e : cl.errors) return e;
    for (auto& [name, value] : cl.ordered)
        if (!kRunCommand.Find(name)) return "unknown option --" + name;
    out.content = cl.Get("content", BOMNAL_DEFAULT_CONTENT);
    out.data = cl.Get("data");
    out.scene = cl.Get("scene", "02_GameScene");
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
    if (cl.Has("max-seconds")) {
        auto s = Number(cl.Get("max-seconds"));
        if (!s || *s < 0) return "--max-seconds needs a number of seconds";
        out.maxSeconds = *s;
    }
    for (auto& [name, value] : cl.ordered) {
        if (name != "set-int" && name != "set-float" && name != "set-string") continue;
        auto eq = value.find('=');
        if (eq == std::string::npos || eq == 0) return "--" + name + " needs KEY=VALUE";
        PrefSetting p{name[4], value.substr(0, eq), value.substr(eq + 1)};
        if (p.type == 'i' && !game::ParseInt(p.value)) return "--set-int " + p.key + ": not a whole number";
        if (p.type == 'f' && !Number(p.value)) return "--set-float " + p.key + ": not a number";
        out.prefs.push_back(std::move(p));
    }
    if (cl.Has("days")) {
        auto days = cl.GetInt("days");
        if (!days || *days < 0 || *days > 1000000) return "--days needs a whole number of days";
        out.days = static_cast<int>(*days);
    }
    if (cl.Has("choose")) {
        out.choose = cl.Get("choose");
        auto n = game::ParseInt(out.choose);
        if (out.choose != "first" && out.choose != "random" && !(n && *n >= 0))
            return "--choose needs first, random or a box number";
    }
    if (cl.Has("phone")) {
        auto p = Number(cl.Get("phone"));
        if (!p || *p < 0 || *p > 1) return "--phone needs a chance from 0 to 1";
        out.phone = *p;
    }
    out.script = cl.Get("script");
    out.autoplay = cl.Has("autoplay");
    out.log = cl.Get("log");
    out.dump = cl.Get("dump");
    if (cl.Has("script") && out.script.empty()) return "--script needs a file";
    return std::nullopt;
}

std::optional<std::string> ParseScript(const std::string& text, std::vector<ScriptAction>& out) {
    auto lines = game::SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string content = lines[i].substr(0, lines[i].find('#'));
        auto words = Words(content);
        if (words.empty()) continue;
        ScriptAction a;
        a.line = static_cast<int>(i + 1);
        a.verb = words[0];
        std::string where = "line " + std::to_string(a.line) + ": ";
        auto number = [&](size_t k) { return k < words.size() ? Number(words[k]) : std::nullopt; };
        if (a.verb == "wait") {
            auto s = number(1);
            if (words.size() != 2 || !s || *s < 0) return where + "wait needs seconds";
            a.number = *s;
        } else if (a.verb == "press" || a.verb == "release" || a.verb == "tap" || a.verb == "quick-tap") {
            auto x = number(1), y = number(2);
            if (words.size() != 3 || !x || !y) return where + a.verb + " needs X Y";
            a.x = static_cast<float>(*x);
            a.y = static_cast<float>(*y);
        } else if (a.verb == "click") {
            if (words.size() != 2) return where + "click needs a NAME";
            a.text = words[1];
        } else if (a.verb == "click-on") {
            if (words.size() != 2 || words[1].find('.') == std::string::npos) return where + "click-on needs CLASS.METHOD";
            a.text = words[1];
        } else if (a.verb == "slide") {
            auto v = number(2);
            if (words.size() != 3 || !v) return where + "slide needs NAME V";
            a.text = words[1];
            a.number = *v;
        } else if (a.verb == "key") {
            if (words.size() != 2 || (words[1] != "back" && words[1] != "advance"))
                return where + "key knows back and advance";
            a.text = words[1];
        } else if (a.verb == "until") {
            // The text may hold spaces; a last word that is a number is the time limit.
            if (words.size() < 2) return where + "until needs a TEXT";
            size_t end = words.size();
            a.number = kDefaultUntil;
            if (words.size() >= 3 && Number(words.back())) {
                a.number = *Number(words.back());
                --end;
            }
            std::string t = game::Trim(content.substr(content.find("until") + 5));
            if (end < words.size()) t = game::Trim(t.substr(0, t.rfind(words.back())));
            a.text = t;
        } else if (a.verb == "until-ready") {
            a.number = kDefaultUntil;
            if (words.size() > 2) return where + "until-ready takes at most seconds";
            if (words.size() == 2) {
                auto s = number(1);
                if (!s) return where + "until-ready needs seconds";
                a.number = *s;
            }
        } else if (a.verb == "shot" || a.verb == "dump") {
            if (words.size() != 2) return where + a.verb + " needs a FILE";
            a.text = words[1];
        } else if (a.verb == "quit" || a.verb == "background") {
            if (words.size() != 1) return where + a.verb + " takes nothing";
        } else {
            return where + "unknown action " + a.verb;
        }
        out.push_back(std::move(a));
    }
    return std::nullopt;
}

Runner::Runner(RunOptions options) : options_(std::move(options)) {}

Runner::~Runner() {
    if (app_ || ownsLog_ || sink_) Finish();
}

void Runner::OnLog(const std::string& message) {
    history_.push_back(message);
    if (!log_) return;
    engine::Clock& clock = engine::CurrentClock();
    std::fprintf(log_, "%llu %.3f %s\n", static_cast<unsigned long long>(clock.Frame()), clock.Time(),
                 OneLine(message).c_str());
}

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
    sink_ = engine::AddLogSink([this](const std::string& m) { OnLog(m); });
    game::RegisterGameBehaviours();

    engine::AppOptions options;
    options.contentFolder = options_.content;
    options.dataFolder = data;
    options.fixedFrameTime = options_.dt;
    options.seed = options_.seed;
    options.buildList = GameBuildList();
    app_ = std::make_unique<engine::App>(platform_, options);
    engine::Random::Seed(options_.seed);  // 0 too: a run is always reproducible
    chooser_.seed(options_.seed);
    phoneRandom_.seed(options_.seed);
    for (auto& p : options_.prefs) {
        if (p.type == 'i') engine::PreferenceStore::SetInt(p.key, *game::ParseInt(p.value));
        else if (p.type == 'f') engine::PreferenceStore::SetFloat(p.key, static_cast<float>(*Number(p.value)));
        else engine::PreferenceStore::SetString(p.key, p.value);
    }
    int index = SceneIndex(options_.scene);
    if (index < 0 || index >= static_cast<int>(GameBuildList().size()) || !app_->StartScene(index)) {
        std::fprintf(stderr, "bomnal run: cannot load the scene %s\n", options_.scene.c_str());
        status_ = kRunBadArguments;
        return false;
    }
    WatchProgress();
    return true;
}

void Runner::End(int status) {
    if (!status_) status_ = status;
}

// A line played, a scenario loaded (the same one again too), a message logged or a scene
// change all count as progress.
void Runner::WatchProgress() {
    std::string signature = std::to_string(history_.size());
    if (engine::Scene* scene = app_->CurrentScene()) {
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

bool Runner::Frame() {
    if (Ended()) return false;
    if (app_->GetClock().Time() >= options_.maxSeconds - 1e-9) {
        End(kRunDone);
        return false;
    }
    if (options_.autoplay && !inputQueued_) {
        engine::Scene* scene = app_->CurrentScene();
        auto* dialogue = game::DialogueManager::Find(scene);
        auto* nextDay = engine::Manager<game::NextDayManager>::Existing();
        if (dialogue && dialogue->WaitingForPlayer()) {
            if (!OpenPhoneOnLine(*dialogue)) platform_.QueueTap(kScreenCentre);
        } else if (engine::SceneObject* box = ChoiceToTap()) {
            platform_.QueueTap(engine::CanvasCentre(*box));
        } else if (engine::SceneObject* button = nextDay ? nextDay->WaitingButton() : nullptr) {
            platform_.QueueTap(engine::CanvasCentre(*button));
        } else if (engine::SceneObject* start = StartToTap()) {
            platform_.QueueTap(engine::CanvasCentre(*start));
        } else {
            ClosePhoneWhenShown();
        }
        if (dialogue) playedGame_ = true;
    }
    inputQueued_ = false;
    if (Ended()) return false;
    if (!app_->Step()) {
        End(kRunDone);
        return false;
    }
    WatchProgress();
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

// Each waiting line is rolled for once; a hit opens the phone instead of the tap.
bool Runner::OpenPhoneOnLine(const game::DialogueManager& dialogue) {
    if (options_.phone <= 0) return false;
    std::string line = dialogue.nowScenario + "|" + std::to_string(dialogue.nowIndex) + "|" +
                       std::to_string(dialogue.LoadCount());
    if (line == phoneLine_) return false;
    phoneLine_ = line;
    if (std::uniform_real_distribution<double>(0, 1)(phoneRandom_) >= options_.phone) return false;
    auto* phone = game::AbilityCellphoneController::Find(app_->CurrentScene());
    if (!phone) return false;
    phone->OpenCellphone();
    if (!phone->IsOpen()) return false;
    phoneOpenedAt_ = app_->GetClock().Time();
    return true;
}

void Runner::ClosePhoneWhenShown() {
    if (phoneOpenedAt_ < 0 || app_->GetClock().Time() - phoneOpenedAt_ < kPhoneShown) return;
    phoneOpenedAt_ = -1;
    if (auto* phone = game::AbilityCellphoneController::Find(app_->CurrentScene())) phone->CloseCellphone();
}

// The day has come and the game waits: for the player's tap, or on the next-day panel.
bool Runner::DaysReached() {
    if (options_.days < 0) return false;
    engine::Scene* scene = app_->CurrentScene();
    auto* data = scene ? engine::Manager<game::DataManager>::Existing() : nullptr;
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
    if (!menu || !look || !look->startButton || menu->b_isLoadingGame || menu->b_isClickedExit) return nullptr;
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
    if (auto n = game::ParseInt(options_.choose); n && *n < static_cast<int>(boxes.size()))
        if (std::find(enabled.begin(), enabled.end(), boxes[static_cast<size_t>(*n)]) != enabled.end())
            return boxes[static_cast<size_t>(*n)];
    return enabled.front();
}

// A tap through the normal input path, so groups, covers and disabled buttons count as for a player.
bool Runner::ClickOn(const std::string& handler, int line) {
    engine::Scene* scene = app_->CurrentScene();
    engine::SceneObject* target = nullptr;
    if (scene)
        engine::Scene::Walk(scene->Root(), [&](engine::SceneObject& o) {
            if (target || !o.ActiveInHierarchy() || o.IsDestroyPending()) return;
            auto* button = o.GetComponent<engine::Button>();
            if (button && std::find(button->handlers.begin(), button->handlers.end(), handler) != button->handlers.end())
                target = &o;
        });
    if (!target) {
        std::fprintf(stderr, "bomnal run: script line %d: no active button calls %s\n", line, handler.c_str());
        return true;
    }
    engine::Vec2 centre = engine::CanvasCentre(*target);
    return Tap(centre.x, centre.y);
}

bool Runner::RunFor(double seconds) {
    double target = app_->GetClock().Time() + seconds;
    while (app_->GetClock().Time() < target - 1e-9)
        if (!Frame()) return false;
    return true;
}

bool Runner::Tap(float x, float y) {
    platform_.QueuePress({x, y});
    inputQueued_ = true;
    if (!Frame()) return false;
    platform_.QueueRelease({x, y});
    inputQueued_ = true;
    return Frame();
}

bool Runner::Do(const ScriptAction& a) {
    if (Ended()) return false;
    engine::Scene* scene = app_->CurrentScene();
    auto warn = [&](const std::string& what) {
        std::fprintf(stderr, "bomnal run: script line %d: %s\n", a.line, what.c_str());
    };
    if (a.verb == "wait") return RunFor(a.number);
    if (a.verb == "press" || a.verb == "release") {
        if (a.verb == "press") platform_.QueuePress({a.x, a.y});
        else platform_.QueueRelease({a.x, a.y});
        inputQueued_ = true;
        return Frame();
    }
    if (a.verb == "tap") return Tap(a.x, a.y);
    if (a.verb == "quick-tap") {
        // Down and up within one frame, as a fast mouse click often is.
        platform_.QueueTap({a.x, a.y});
        inputQueued_ = true;
        return Frame();
    }
    if (a.verb == "click") {
        engine::SceneObject* object = scene ? scene->Find(a.text) : nullptr;
        if (!object) {
            warn("no active object named " + a.text);
            return true;
        }
        engine::Vec2 centre = engine::CanvasCentre(*object);
        return Tap(centre.x, centre.y);
    }
    if (a.verb == "click-on") return ClickOn(a.text, a.line);
    if (a.verb == "slide") {
        // An active object first; a slider on a closed panel still takes the value.
        engine::SceneObject* object = scene ? scene->Find(a.text) : nullptr;
        if (!object && scene)
            engine::Scene::Walk(scene->Root(), [&](engine::SceneObject& o) {
                if (!object && o.Name() == a.text) object = &o;
            });
        auto* slider = object ? object->GetComponent<engine::Slider>() : nullptr;
        if (!slider) {
            warn("no active slider named " + a.text);
            return true;
        }
        float v = static_cast<float>(a.number);
        // The handler fires even when the slider already stands at the value.
        if (slider->Value() == v) slider->SetValueWithoutNotify(v == slider->minValue ? slider->maxValue : slider->minValue);
        slider->SetValue(v);
        return true;
    }
    if (a.verb == "key") {
        if (a.text == "advance") platform_.QueueAdvance();
        else platform_.QueueBack();
        inputQueued_ = true;
        return Frame();
    }
    if (a.verb == "until") {
        double deadline = app_->GetClock().Time() + a.number;
        while (true) {
            for (; untilCursor_ < history_.size(); ++untilCursor_) {
                if (history_[untilCursor_].find(a.text) != std::string::npos) {
                    ++untilCursor_;
                    return true;
                }
            }
            if (app_->GetClock().Time() >= deadline - 1e-9) {
                warn("until \"" + a.text + "\" failed");
                End(kRunUntilFailed);
                return false;
            }
            if (!Frame()) return false;
        }
    }
    if (a.verb == "until-ready") {
        double deadline = app_->GetClock().Time() + a.number;
        while (true) {
            auto* dialogue = game::DialogueManager::Find(app_->CurrentScene());
            if (dialogue && dialogue->WaitingForPlayer()) return true;
            if (app_->GetClock().Time() >= deadline - 1e-9) {
                warn("until-ready failed");
                End(kRunUntilFailed);
                return false;
            }
            if (!Frame()) return false;
        }
    }
    if (a.verb == "shot") {
#ifdef BOMNAL_HAS_SCREENSHOT
        if (!scene || !engine::SaveScreenshot(*scene, a.text)) warn("cannot write the screenshot " + a.text);
#else
        warn("screenshots are unavailable in this build; " + a.text + " not written");
#endif
        return true;
    }
    if (a.verb == "dump") {
        WriteStateDump(*app_, a.text);
        return true;
    }
    if (a.verb == "quit") {
        app_->Quit();
        End(kRunDone);
        return false;
    }
    if (a.verb == "background") {  // as a phone sends the app away: it saves, and may be killed there
        platform_.QueueBackground();
        return Frame();
    }
    warn("unknown action " + a.verb);
    return true;
}

int Runner::Finish() {
    if (app_) {
        app_->Quit();
        if (!options_.dump.empty()) WriteStateDump(*app_, options_.dump);
        else if (status_ == kRunStuck) std::fprintf(stderr, "%s\n", DumpState(*app_).dump(2).c_str());
        app_.reset();
    }
    if (sink_) engine::RemoveLogSink(sink_);
    sink_ = 0;
    if (log_) std::fflush(log_);
    if (ownsLog_) std::fclose(log_);
    ownsLog_ = false;
    log_ = nullptr;
    if (ownsData_) {
        std::error_code ec;
        fs::remove_all(engine::DataFolder(), ec);
        ownsData_ = false;
    }
    return status_.value_or(kRunDone);
}

int Runner::Run(const std::vector<ScriptAction>& script) {
    if (!Start()) return Finish();
    for (auto& action : script)
        if (!Do(action)) break;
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
