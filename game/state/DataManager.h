#pragma once
// The player's progress while the game scene runs: scenario, stats, love indices, day
// and owned abilities. Loads them before the first frame, puts the status bar at the
// loaded values, starts the saved scenario, and saves when the app quits.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Widgets.h"
#include "engine/routine/Routine.h"

namespace game {

class DialogueManager;

class DataManager : public engine::Behaviour {
public:
    // Copies of the stage's enumerations; nothing here uses them.
    enum EXTRA : int {
        BOY_1 = 0, BOY_2 = 1, CHANEUN = 2, CLASSLEADER = 3, GIRL_1 = 4, GIRL_2 = 5,
        HWANJUN = 6, MAN = 7, MOONKYU = 8, OLDMAN = 9, OLDWOMAN = 10, WOMAN = 11
    };
    enum POSE : int { FRONT = 0, SIDE = 1 };
    enum DISTANCE : int { CLOSE = 0, NORMAL = 1, FAR = 2 };

    static constexpr const char* kAbilityFile = "/PlayerData/AbilityJsonFile.json";
    // The last day the counter reaches; advancing stops there instead of overflowing.
    static constexpr int kMaxDay = 2147483647 - 2;
    // `from` advanced by `step` days, saturating at kMaxDay.
    static int AdvancedDay(int from, int step);

    DialogueManager* dialogueManager = nullptr;
    engine::SceneObject* hpBar = nullptr;
    engine::SceneObject* mpBar = nullptr;
    engine::TextLabel* hpText = nullptr;
    engine::TextLabel* mpText = nullptr;
    engine::TextLabel* moneyText = nullptr;
    std::string nowScene;
    int HP = 0;
    int MP = 0;
    int IQ = 0;
    int money = 0;
    int jy_love = 0;
    int hn_love = 0;
    int rl_love = 0;
    int day = 0;
    std::vector<std::string> ability;

    static DataManager& GetInstance();
    // True from the start of the progress reset until the title scene replaces this one:
    // nothing may store progress then, or the next start would mix it with the reset.
    static bool ProgressResetting();
    // The storage root: the per-user data folder on every platform.
    static std::string StorageRoot();

    void OnCreate() override;
    void OnStart() override;
    void OnQuit() override;
    void OnPause() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "DataManager"; }

    int GetStatAmount(std::string _stat) const;
    void SaveData();
    void LoadData();
    void OutputLoadData();
    void DeleteAllData();
    engine::Routine C_DeleteAllData();
    engine::Routine C_Start();

private:
    void ReadAbilityFile();
    void ClampStats();

    std::string rootPath;
    std::string dataPath;
    bool loaded_ = false;  // progress has been read this scene
    bool reset_ = false;   // the progress reset ran; nothing may be saved over it
};

}  // namespace game
