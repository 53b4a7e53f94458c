/*
 * Moves the game from one day to the next: it advances the day, picks the scene to play, fades to
 * black, loads the scenario and saves once that is done. The choice runs from fixed events through
 * weekends and character routes to random and repeated events, and leaves its result in nextScene,
 * which the fade routine then loads. Text tables are read on first use and kept, route positions
 * live in the preferences, and the shuffled random events have a save file of their own. The steps
 * are coroutines that must run in order, because each relies on what the one before it stored.
 */
#include "game/calendar/NextDayManager.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/core/Manager.h"
#include "engine/core/Widgets.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/routine/TimedLoop.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveSet.h"
#include "game/calendar/DateController.h"
#include "game/common/TextTable.h"
#include "game/scenario/DialogueManager.h"
#include "game/sound/SoundManager.h"
#include "game/stage/SpriteManager.h"
#include "game/state/DataManager.h"

namespace game {

using engine::Log;
using engine::PreferenceStore;

NextDayManager& NextDayManager::GetInstance() { return engine::Manager<NextDayManager>::Get(); }

void NextDayManager::OnCreate() {
    engine::Manager<NextDayManager>::SetInstance(this);
    // Loaded on creation, so the random event pool and its index are in place before a scene is
    // picked.
    GetRandomEventJsonData();
}

void NextDayManager::Fields(engine::FieldVisitor& v) {
    // Placed checks these three again, since an instance not built from a layout has them null.
    v.Required("dialogueManager", dialogueManager);
    v.Required("nextScenePanel", nextScenePanel);
    v.Required("transitionFadeBox", transitionFadeBox);
    v.Field("b_NextButtonClick", b_NextButtonClick);
    v.Field("nextScene", nextScene);
    v.Field("savedRandomEvent", randomEventSaveFile.savedRandomEvent);
    v.Field("index", randomEventSaveFile.index);
}

// ---------------------------------------------------------------- calendar

namespace {
// Callers turn a failed load into an empty text. For the tables they keep, that also marks the
// table as loaded, so a missing file is not tried again until ForgetTables.
std::optional<std::string> LoadTable(const std::string& path) {
    auto text = engine::ResourceLoader::LoadText(path);
    if (!text) Log(path + " 데이터를 불러오지 못했습니다.");
    return text;
}
}  // namespace

// Makes the next reader load the tables from their files again. The shuffled random events stay,
// as they are saved progress and not a table.
void NextDayManager::ForgetTables() {
    for (auto* table : {&dateData, &dayEventData, &jyData, &hnData, &rlData}) table->reset();
    repeatDataLine.reset();
    // Has to go together with dateData: GetDateData refills the lines only when dateData is unset.
    dateLines_.clear();
}

void NextDayManager::GetDateData() {
    // Tests whether a value is set, not whether the text is empty, so an empty table counts as
    // loaded.
    if (dateData) return;
    dateData = LoadTable("NextDayData/DateData").value_or("");
    dateLines_ = SplitLines(*dateData);
}

const std::vector<std::string>& NextDayManager::DateLines() {
    GetDateData();
    return dateLines_;
}

void NextDayManager::GetDayEventData() {
    if (!dayEventData) dayEventData = LoadTable("NextDayData/DayEventData").value_or("");
}

// Line number _day of the table describes that day, counting from 0. The result is empty if the
// line is missing or has fewer than four fields; field itself is not checked and must be 0 to 3.
std::string NextDayManager::DateField(int _day, size_t field) {
    const auto& lines = DateLines();
    // Each reader asks for the same day several times a day: one message per day is enough.
    if (_day < 0 || static_cast<size_t>(_day) >= lines.size()) {
        // insert reports true only the first time a day is added, which limits the message to one
        // per day.
        if (reportedDays_.insert(_day).second) Log("날짜 데이터에 " + std::to_string(_day) + "일의 줄이 없습니다.");
        return {};
    }
    auto fields = SplitFields(lines[static_cast<size_t>(_day)]);
    if (fields.size() < 4) {
        if (reportedDays_.insert(_day).second)
            Log("날짜 데이터의 " + std::to_string(_day) + "일 줄에 필드가 모자랍니다.");
        return {};
    }
    return fields[field];
}

std::string NextDayManager::GetDateNumberText(int _day) { return DateField(_day, 1); }
std::string NextDayManager::GetDateText(int _day) { return DateField(_day, 2); }
std::string NextDayManager::GetYoilText(int _day) { return DateField(_day, 3); }

// Turns a date text into a day number: the first calendar line that contains the text anywhere
// supplies its field 0. A date that is not found gives 0, which as the end of a period shuts out
// every day after day 0.
int NextDayManager::GetDayInt(const std::string& _date) {
    std::string date = Trim(_date);
    for (auto& line : DateLines()) {
        if (line.find(date) == std::string::npos) continue;
        return ParseInt(FieldOf(line, 0)).value_or(0);
    }
    return 0;
}

// ---------------------------------------------------------------- selection

engine::Routine NextDayManager::C_FindNextScene() {
    // Cleared first, so that yesterday's scene cannot be played again if nothing is found today.
    nextScene = "";
    GetDayEventData();
    auto& data = DataManager::GetInstance();
    // The order of the checks is the priority: HP at zero wins over MP at zero, and both win over
    // whatever the calendar holds for the day.
    if (data.HP == 0) {
        nextScene = "Hpzero";
        co_return;
    }
    if (data.MP == 0) {
        nextScene = "Mpzero";
        co_return;
    }
    // A day missing from the calendar has no key; an empty key would match every line.
    std::string key = GetDateNumberText(data.day);
    if (!key.empty()) {
        for (auto& line : SplitLines(*dayEventData)) {
            if (line.find(key) != std::string::npos) {
                // The whole trimmed line becomes the scene name, so the day's key is part of that
                // name.
                nextScene = Trim(line);
                co_return;
            }
            // Looks at one line per frame, so a long table spreads over many frames and callers
            // must wait for the routine to finish.
            co_await engine::NextFrame{};
        }
    }
    // Comes before the routes, so a weekend neither plays nor advances one.
    if (GetWeekEndScene()) co_return;
    // When several routes are ready on the same day, the first in this list wins and the others
    // keep their position.
    for (const char* code : {"jy", "hn", "rl"}) {
        if (!GetHeroineScene(code)) continue;
        std::string key = std::string(code) + "Index";
        StoreProgress(key, PreferenceStore::GetInt(key, 0) + 1);
        co_return;
    }
    if (!GetRandomScene()) GetRepeatScene();
}

bool NextDayManager::GetWeekEndScene() {
    std::string w = Trim(GetYoilText(DataManager::GetInstance().day));
    if (w.find("토요일") != std::string::npos || w.find("일요일") != std::string::npos) {
        nextScene = "weekend_event_start";
        return true;
    }
    return false;
}

// Any code other than jy or hn ends up at rl, so callers must check the code first, as
// GetHeroineScene does.
std::optional<std::string>& NextDayManager::HeroineData(const std::string& code) {
    return code == "jy" ? jyData : code == "hn" ? hnData : rlData;
}

int& NextDayManager::HeroineLove(const std::string& code) {
    auto& data = DataManager::GetInstance();
    return code == "jy" ? data.jy_love : code == "hn" ? data.hn_love : data.rl_love;
}

// Tests the route's current line, made of scene, needed love, first day and last day. If it needs
// 10 and its dates map to days 5 to 8, love 12 on day 6 passes, while day 9 or love 9 fails. It
// leaves the position alone; the caller advances it.
bool NextDayManager::GetHeroineScene(const std::string& _heroineName) {
    if (_heroineName != "jy" && _heroineName != "hn" && _heroineName != "rl") return false;
    int position = PreferenceStore::GetInt(_heroineName + "Index", 0);
    auto& list = HeroineData(_heroineName);
    std::string path = "NextDayData/" + _heroineName + "Data";
    if (!list) list = LoadTable(path).value_or("");
    auto lines = SplitLines(*list);
    // A route that has run past its list has no more events.
    if (position < 0 || static_cast<size_t>(position) >= lines.size()) return false;
    auto fields = SplitFields(lines[static_cast<size_t>(position)]);
    if (fields.size() < 4) {
        if (!Trim(lines[static_cast<size_t>(position)]).empty())
            Log(path + "의 " + std::to_string(position) + "번째 줄에 필드가 모자라 건너뜁니다.");
        return false;
    }
    // A number that cannot be read counts as 0.
    int needed = ParseInt(fields[1]).value_or(0);
    if (HeroineLove(_heroineName) < needed) return false;
    int day = DataManager::GetInstance().day;
    // Both ends of the period are included.
    if (day < GetDayInt(fields[2]) || day > GetDayInt(fields[3])) return false;
    nextScene = Trim(fields[0]);
    return true;
}

bool NextDayManager::GetRandomScene() {
    // The range has to exclude its upper end, as the draws used as indexes below rely on. So 20 of
    // the 100 values, one in five, skip the random event and leave the day to a repeated one.
    if (engine::Random::Range(0, 100) < 20) return false;
    auto& pool = randomEventSaveFile.savedRandomEvent;
    if (pool.empty()) {
        auto lines = SplitLines(LoadTable("NextDayData/RandomEventData").value_or(""));
        int n = static_cast<int>(lines.size());
        // Shuffles by swapping random pairs, three times as many as there are lines: 10 lines get
        // 30 swaps. A pair may name the same line twice, which changes nothing.
        for (int i = 0; i < 3 * n; ++i) {
            int p = engine::Random::Range(0, n);
            int q = engine::Random::Range(0, n);
            std::swap(lines[static_cast<size_t>(p)], lines[static_cast<size_t>(q)]);
        }
        pool = std::move(lines);
        randomEventSaveFile.index = 0;
    }
    int& index = randomEventSaveFile.index;
    // A used-up pool ends here: with 10 entries and index 10 there is no random event, and since
    // the pool is not empty it is not shuffled again.
    if (index < 0 || index >= static_cast<int>(pool.size())) return false;
    nextScene = Trim(FieldOf(pool[static_cast<size_t>(index)], 0));
    // Changes the record in memory only; nothing is written to its file here.
    index += 1;
    return true;
}

void NextDayManager::GetRepeatScene() {
    if (!repeatDataLine) repeatDataLine = SplitLines(LoadTable("NextDayData/RepeatEventData").value_or(""));
    auto& lines = *repeatDataLine;
    int n = static_cast<int>(lines.size());
    if (n == 1) {
        // One line cannot differ from the last one: play it rather than draw forever.
        if (Trim(FieldOf(lines[0], 0)).empty()) {
            Log("반복 이벤트 데이터가 비어 있습니다.");
            nextScene = "";
            return;
        }
        nextScene = Trim(FieldOf(lines[0], 0));
        StoreProgress("LastRepeatIndex", 0);
        return;
    }
    int last = PreferenceStore::GetInt("LastRepeatIndex", 0);
    int a = last;
    while (a == last) a = engine::Random::Range(0, n);
    nextScene = Trim(FieldOf(lines[static_cast<size_t>(a)], 0));
    StoreProgress("LastRepeatIndex", a);
}

// Drops the value while progress is being reset, so a scene choice still running cannot put an old
// position back.
void NextDayManager::StoreProgress(const std::string& key, int value) {
    if (!DataManager::ProgressResetting()) PreferenceStore::SetInt(key, value);
}

void NextDayManager::GetRandomEventJsonData() {
    engine::EnsureFolder(RandomEventSaveFile::FolderPath());
    std::string path = RandomEventSaveFile::FilePath();
    if (!engine::FileExists(path)) {
        // A missing file is first written with an empty record and then read like any other, so
        // both cases share the checks below.
        RandomEventSaveFile fresh;
        RandomEventSaveFile::Write(fresh);
    }
    auto text = engine::SaveSet::Read(path);
    // A file that cannot be read and one that cannot be parsed both end without a record, and both
    // are treated as damaged.
    auto record = text ? engine::FromJson<RandomEventSaveFile>(*text) : std::nullopt;
    if (!record) {
        // Keep what may be recoverable instead of overwriting it at the next save.
        std::string aside = engine::MoveAside(path, ".damaged");
        if (aside.empty())
            Log("랜덤 이벤트 저장 파일이 손상되었지만 옮기지 못해 그 자리에 두었습니다: " + path);
        else
            Log("랜덤 이벤트 저장 파일이 손상되어 " + aside + " 로 옮겼습니다.");
        // The empty pool makes GetRandomScene shuffle a new one from the table.
        record = RandomEventSaveFile{};
    }
    // An index outside the pool (edited or damaged) would stop random events for good.
    int size = static_cast<int>(record->savedRandomEvent.size());
    // An index equal to the size is valid: it means every entry has been played.
    if (record->index < 0 || record->index > size) {
        Log("랜덤 이벤트 저장 파일의 index " + std::to_string(record->index) + "가 범위를 벗어나 고쳤습니다.");
        record->index = record->index < 0 ? 0 : size;
    }
    randomEventSaveFile = std::move(*record);
}

void NextDayManager::InitLoveIndex() {
    // Writes directly instead of through StoreProgress, so the zeros are also stored while a reset
    // is running.
    PreferenceStore::SetInt("jyIndex", 0);
    PreferenceStore::SetInt("hnIndex", 0);
    PreferenceStore::SetInt("rlIndex", 0);
}

// ---------------------------------------------------------------- next-day flow

bool NextDayManager::WeekdayIsSaturday(int _day) {
    return Trim(GetYoilText(_day)).find("토요일") != std::string::npos;
}

bool NextDayManager::Placed() const {
    if (dialogueManager && nextScenePanel && transitionFadeBox) return true;
    // The layout requires all three, so only an instance made on demand lacks them.
    Log("NextDayManager: the scene's layout has none; add one with its dialogueManager, nextScenePanel and transitionFadeBox");
    return false;
}

// With true it fades in the next-day panel; with false it goes to black, swaps the day's contents,
// loads nextScene and fades back. The false branch may call the true one, which never calls back,
// so the nesting ends there.
engine::Routine NextDayManager::C_OutputNextButton(bool _open) {
    if (!Placed()) co_return;
    // Held through the fades, which last a second each: the panel may be gone by then.
    engine::Weak<engine::Group> panelGroup = nextScenePanel->GetWeak<engine::Group>();
    if (_open) {
        dialogueManager->b_ClickedSkip = true;
        // While this is set, WaitingButton reports nothing, so the button is not offered during
        // the fade.
        dialogueManager->b_commanding = true;
        nextScenePanel->SetActive(true);
        BOMNAL_AWAIT(engine::C_TimedLoop(1.0f, [panelGroup](float f) {
            if (engine::Group* g = panelGroup.Get()) g->alpha = engine::Lerp(0, 1, f);
        }));
        dialogueManager->b_commanding = false;
        co_await engine::NextFrame{};
        co_return;
    }

    SoundManager::GetInstance().nowFileName = "";
    SpriteManager::GetInstance().nowBackground = "";
    dialogueManager->b_ClickedSkip = false;
    engine::Weak<engine::Image> fadeImage = transitionFadeBox->GetWeak<engine::Image>();
    transitionFadeBox->SetActive(true);
    if (engine::Image* image = fadeImage.Get()) image->enabled = true;
    // The inner function copies the weak handle and both ends of the fade. It runs on later frames
    // and must not refer to this helper's arguments.
    auto fade = [fadeImage](float from, float to) {
        return engine::C_TimedLoop(1.0f, [fadeImage, from, to](float f) {
            if (engine::Image* image = fadeImage.Get()) image->color = {0, 0, 0, engine::Lerp(from, to, f)};
        });
    };
    // The date, panel, background and characters change only after this has finished, hidden
    // behind black.
    BOMNAL_AWAIT(fade(0, 1));
    DateController::GetInstance().UpdateDate();
    if (engine::Group* g = panelGroup.Get()) g->alpha = 0;
    nextScenePanel->SetActive(false);
    auto& stage = SpriteManager::GetInstance();
    stage.StartRoutine(stage.C_RemoveBackground(0, 0));
    // Only the removal of the characters is waited for; the background's routine runs alongside.
    // The new scenario is loaded after the old characters are gone.
    co_await stage.StartRoutine(stage.C_DeleteAllCharancter());
    const int loadsBefore = dialogueManager->LoadCount();
    dialogueManager->GetDialogue(nextScene);
    // Success is read from the counter: if GetDialogue did not raise it, no scenario was loaded.
    const bool loaded = dialogueManager->LoadCount() != loadsBefore;
    BOMNAL_AWAIT(fade(1, 0));
    if (engine::Image* image = fadeImage.Get()) image->enabled = false;
    transitionFadeBox->SetActive(false);
    if (!loaded) {
        // No scenario for the day: offer the next day instead of a blank screen. Yesterday's
        // scenario is over, so a save keeps the day's stored name and continuing offers
        // this day's panel again rather than replaying yesterday under today's date.
        // The day stands as it is, so it is saved whole like a started one: on disk the
        // day and the stored name always agree.
        dialogueManager->nowScenario.clear();
        newDayLoaded_ = true;
        co_await dialogueManager->StartRoutine(C_OutputNextButton(true));
        co_return;
    }
    newDayLoaded_ = true;
    dialogueManager->b_optionMode = false;
    dialogueManager->b_readyToClick = true;
    // Started but not awaited, so the change of day can finish and save while the dialogue is
    // running.
    dialogueManager->StartRoutine(dialogueManager->C_Talk());
    co_await engine::NextFrame{};
}

void NextDayManager::OnClickNextDayButton() { StartRoutine(C_OnClickNextDayButton()); }

namespace {
// Holds the preference writes for the change of day; let go however the routine ends.
struct DayChangeHold {
    DayChangeHold() { PreferenceStore::HoldWrites(true); }
    // On the normal path Release has already been called before the save, so HoldWrites has to
    // accept a second false.
    ~DayChangeHold() { Release(); }
    void Release() { PreferenceStore::HoldWrites(false); }
};
}  // namespace

// Nothing of the new day (its date, route positions, scenario) reaches the disk before it
// is saved whole, once its scenario has started: a kill loses at most the day being played.
engine::Routine NextDayManager::C_OnClickNextDayButton() {
    // Ignores further clicks while a change of day is running; otherwise the day would advance
    // twice.
    if (b_NextButtonClick) co_return;
    b_NextButtonClick = true;
    DayChangeHold hold;
    newDayLoaded_ = false;
    auto& data = DataManager::GetInstance();
    // From a Saturday the step is 2, which passes over Sunday, so one weekend event stands for
    // both days.
    data.day = DataManager::AdvancedDay(data.day, WeekdayIsSaturday(data.day) ? 2 : 1);
    // Must finish before the next line, which loads the nextScene chosen here for the new day.
    co_await StartRoutine(C_FindNextScene());
    co_await StartRoutine(C_OutputNextButton(false));
    // Let go before SaveData, which would otherwise run with the preference writes still held.
    hold.Release();
    // Stays false when C_OutputNextButton stopped early for lack of its panel, and then nothing is
    // saved.
    if (newDayLoaded_) DataManager::GetInstance().SaveData();
    b_NextButtonClick = false;
}

void NextDayManager::TEST() { StartRoutine(C_OutputNextButton(true)); }

// Finds the button that can be pressed to go on to the next day, or null while the panel is
// hidden, fading or already clicked.
engine::SceneObject* NextDayManager::WaitingButton() const {
    // Quiet: the runner asks every frame, also in scenes without a panel.
    if (b_NextButtonClick || !nextScenePanel || !dialogueManager || !nextScenePanel->ActiveInHierarchy()) return nullptr;
    if (dialogueManager->b_commanding) return nullptr;  // still fading in
    auto* group = nextScenePanel->GetComponent<engine::Group>();
    // A panel without a Group has no fade to wait for and passes.
    if (group && group->alpha < 1) return nullptr;
    engine::SceneObject* found = nullptr;
    engine::Scene::Walk(*nextScenePanel, [&](engine::SceneObject& o) {
        // Keeps the first match in walking order; later objects are still visited but change
        // nothing.
        if (!found && o.ActiveInHierarchy() && o.GetComponent<engine::Button>()) found = &o;
    });
    return found;
}

}  // namespace game
