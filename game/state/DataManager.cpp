#include "game/state/DataManager.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/base/Log.h"
#include "engine/app/SceneLoader.h"
#include "engine/core/Manager.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataPaths.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveSet.h"
#include "game/calendar/DateController.h"
#include "game/calendar/NextDayManager.h"
#include "game/calendar/RandomEventSaveFile.h"
#include "game/scenario/DialogueManager.h"
#include "game/state/AbilityJsonFile.h"

namespace game {
namespace {
using engine::PreferenceStore;

void PlaceBar(engine::SceneObject* bar, int value) {
    if (!bar) return;
    bar->localPosition.x = engine::Lerp(-300, 0, static_cast<float>(value) / 100.0f);
    bar->localPosition.z = 0;
}

void Show(engine::TextLabel* label, int value) {
    if (label) label->SetText(std::to_string(value));
}

// Failures are logged once per kind by the store and shown to the player by the notice.
bool WriteRecord(const std::string& path, const std::string& json) { return engine::WriteFileAtomic(path, json); }

int Clamp(int value, int lo, int hi) { return value < lo ? lo : value > hi ? hi : value; }
constexpr int kMaxInt = std::numeric_limits<int>::max();


// The ability list, or none when the text is not a list of names.
std::optional<std::vector<std::string>> ParseAbilities(const std::string& text) {
    auto json = engine::ParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    auto it = json->find("ability");
    if (it == json->end() || !it->is_array()) return std::nullopt;
    std::vector<std::string> names;
    for (auto& name : *it) {
        if (!name.is_string()) return std::nullopt;
        names.push_back(name.get<std::string>());
    }
    return names;
}
}  // namespace

DataManager& DataManager::GetInstance() { return engine::Manager<DataManager>::Get(); }

bool DataManager::ProgressResetting() {
    const DataManager* data = engine::Manager<DataManager>::Existing();
    return data && data->reset_;
}

// "The app's data folder" of a desktop is often read-only; every platform keeps its
// progress in the per-user data folder instead.
std::string DataManager::StorageRoot() { return engine::DataFolder(); }

void DataManager::Fields(engine::FieldVisitor& v) {
    v.Ref("dialogueManager", dialogueManager);
    v.Ref("hpBar", hpBar);
    v.Ref("mpBar", mpBar);
    v.Ref("hpText", hpText);
    v.Ref("mpText", mpText);
    v.Ref("moneyText", moneyText);
    v.Field("nowScene", nowScene);
    v.Field("HP", HP);
    v.Field("MP", MP);
    v.Field("IQ", IQ);
    v.Field("money", money);
    v.Field("jy_love", jy_love);
    v.Field("hn_love", hn_love);
    v.Field("rl_love", rl_love);
    v.Field("day", day);
    v.Field("ability", ability);
    v.Field("rootPath", rootPath);
    v.Field("dataPath", dataPath);
}

void DataManager::OnCreate() { engine::Manager<DataManager>::SetInstance(this); }

void DataManager::OnStart() { StartRoutine(C_Start()); }

void DataManager::OnQuit() { SaveData(); }

// A phone may end a backgrounded app without a quit.
void DataManager::OnPause() { SaveData(); }

int DataManager::GetStatAmount(std::string _stat) const {
    if (_stat == "체력") return HP;
    if (_stat == "정신력") return MP;
    if (_stat == "지능") return IQ;
    if (_stat == "돈") return money;
    if (_stat == "지유애정도") return jy_love;
    if (_stat == "한나애정도") return hn_love;
    if (_stat == "루리애정도") return rl_love;
    engine::Log("스탯을 잘못 기입했습니다");
    return 0;
}

engine::Routine DataManager::C_Start() {
    rootPath = StorageRoot();
    dataPath = rootPath + kAbilityFile;
    if (!engine::FileExists(rootPath + "/PlayerData")) engine::EnsureFolder(rootPath + "/PlayerData");
    if (!engine::FileExists(dataPath)) {
        AbilityJsonFile empty;
        WriteRecord(dataPath, engine::ToJson(empty, engine::JsonStyle::Compact));
    }
    LoadData();
    co_await engine::NextFrame{};
}

void DataManager::LoadData() {
    nowScene = PreferenceStore::GetString("NowScene", "StartScene");
    HP = PreferenceStore::GetInt("HP", 80);
    MP = PreferenceStore::GetInt("MP", 80);
    IQ = PreferenceStore::GetInt("IQ", 0);
    money = PreferenceStore::GetInt("Money", 5000);
    jy_love = PreferenceStore::GetInt("JiyooLove", 0);
    hn_love = PreferenceStore::GetInt("HannahLove", 0);
    rl_love = PreferenceStore::GetInt("RuliLove", 0);
    day = PreferenceStore::GetInt("Day", 0);
    ClampStats();
    ReadAbilityFile();
    loaded_ = true;
    DateController::GetInstance().UpdateDate();
    OutputLoadData();
}

// A stored value outside what play can reach (edited or damaged) is brought back into range.
void DataManager::ClampStats() {
    const int before[] = {HP, MP, IQ, money, day};
    HP = Clamp(HP, 0, 100);
    MP = Clamp(MP, 0, 100);
    IQ = Clamp(IQ, 0, kMaxInt);
    money = Clamp(money, 0, kMaxInt);
    day = Clamp(day, 0, kMaxDay);
    const int after[] = {HP, MP, IQ, money, day};
    if (!std::equal(std::begin(before), std::end(before), std::begin(after)))
        engine::Log("저장된 능력치가 범위를 벗어나 고쳤습니다.");
}

int DataManager::AdvancedDay(int from, int step) {
    if (from < 0) from = 0;
    return from > kMaxDay - step ? kMaxDay : from + step;
}

// A file that cannot be read as a list of names gives no abilities; it is moved aside so
// that the next save does not overwrite what might still be recovered by hand.
void DataManager::ReadAbilityFile() {
    auto text = engine::SaveSet::Read(dataPath);
    auto names = text ? ParseAbilities(*text) : std::nullopt;
    if (names) {
        ability.insert(ability.end(), names->begin(), names->end());
        return;
    }
    if (!engine::FileExists(dataPath)) {
        engine::Log("능력 파일이 없습니다: " + dataPath);
        return;
    }
    std::string aside = engine::MoveAside(dataPath, ".damaged");
    if (aside.empty())
        engine::Log("능력 파일이 손상되어 빈 목록으로 시작합니다. 파일을 옮기지 못해 그 자리에 두었습니다: " + dataPath);
    else
        engine::Log("능력 파일이 손상되어 빈 목록으로 시작합니다. 원래 파일: " + aside);
}

void DataManager::OutputLoadData() {
    if (nowScene != "StartScene") {
        PlaceBar(hpBar, HP);
        PlaceBar(mpBar, MP);
        Show(hpText, HP);
        Show(mpText, MP);
        Show(moneyText, money);
    }
    if (!dialogueManager) {
        engine::Log("DataManager: dialogueManager is not set; no scenario starts");
        return;
    }
    const int loadsBefore = dialogueManager->LoadCount();
    dialogueManager->GetDialogue(nowScene);
    // Content changed since the save: rather than a blank screen for ever, go on with the next day.
    if (dialogueManager->LoadCount() == loadsBefore) {
        engine::Log("저장된 시나리오가 없어 다음 날 버튼을 띄웁니다.");
        // Held as at the end of a scenario, so a tap on the stage cannot start the panel again.
        dialogueManager->b_optionMode = true;
        auto& nextDay = NextDayManager::GetInstance();
        dialogueManager->StartRoutine(nextDay.C_OutputNextButton(true));
    }
}

void DataManager::SaveData() {
    // Saving before the load, or after the progress reset, would write over the saved
    // progress with values that are not the player's. During a change of day the new day
    // is half made (day advanced, scenario not yet loaded): the last save stands.
    if (!loaded_ || reset_ || PreferenceStore::WritesHeld()) return;
    // Nothing loaded yet (the saved scenario was missing): keep the stored name.
    if (dialogueManager && !dialogueManager->nowScenario.empty())
        PreferenceStore::SetString("NowScene", dialogueManager->nowScenario);
    PreferenceStore::SetInt("HP", HP);
    PreferenceStore::SetInt("MP", MP);
    PreferenceStore::SetInt("IQ", IQ);
    PreferenceStore::SetInt("Money", money);
    PreferenceStore::SetInt("JiyooLove", jy_love);
    PreferenceStore::SetInt("HannahLove", hn_love);
    PreferenceStore::SetInt("RuliLove", rl_love);
    PreferenceStore::SetInt("Day", day);

    AbilityJsonFile file;
    file.ability = ability;
    // The three files of a save move together: a kill leaves all of them old or all new.
    engine::PreferenceStore::CommitWith({
        {dataPath, engine::ToJson(file, engine::JsonStyle::Indented)},
        {RandomEventSaveFile::FilePath(), engine::ToJson(NextDayManager::GetInstance().randomEventSaveFile)},
    });
}

void DataManager::DeleteAllData() { StartRoutine(C_DeleteAllData()); }

// The reset keeps its frames, but its three writes are one save set: a kill part-way must
// not pair a fresh random pool with the old day.
engine::Routine DataManager::C_DeleteAllData() {
    reset_ = true;
    const std::string root = StorageRoot();
    RandomEventSaveFile fresh;
    co_await engine::NextFrame{};

    AbilityJsonFile abilities;
    engine::EnsureFolder(root + "/PlayerData");
    co_await engine::NextFrame{};

    for (const char* key : {"NowScene", "HP", "MP", "IQ", "Money", "JiyooLove", "HannahLove", "RuliLove", "Day",
                            "jyIndex", "hnIndex", "rlIndex", "LastRepeatIndex"})
        PreferenceStore::DeleteKey(key);
    engine::EnsureFolder(RandomEventSaveFile::FolderPath());
    PreferenceStore::CommitWith({
        {RandomEventSaveFile::FilePath(), engine::ToJson(fresh)},
        {root + kAbilityFile, engine::ToJson(abilities, engine::JsonStyle::Indented)},
    });
    co_await engine::Seconds{1};
    engine::SceneLoader::LoadScene(1);
}

}  // namespace game
