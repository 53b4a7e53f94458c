#pragma once
// The calendar tables, the choice of each new day's scenario, and the change of day.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "game/calendar/RandomEventSaveFile.h"

namespace game {

class DialogueManager;

class NextDayManager : public engine::Behaviour {
public:
    // Scene references, required by the layout.
    DialogueManager* dialogueManager = nullptr;
    engine::SceneObject* nextScenePanel = nullptr;
    engine::SceneObject* transitionFadeBox = nullptr;

    bool b_NextButtonClick = false;

    // Tables, loaded on first use and kept.
    std::optional<std::string> dateData;
    std::optional<std::string> dayEventData;
    std::optional<std::string> jyData, hnData, rlData;
    std::optional<std::vector<std::string>> repeatDataLine;
    RandomEventSaveFile randomEventSaveFile;
    std::string nextScene;

    static NextDayManager& GetInstance();

    // Calendar.
    void GetDateData();
    void GetDayEventData();
    // A table changed on disk: each is read again at its next use.
    void ForgetTables();
    std::string GetDateNumberText(int _day);
    std::string GetDateText(int _day);
    std::string GetYoilText(int _day);
    int GetDayInt(const std::string& _date);

    // Next-scenario selection.
    engine::Routine C_FindNextScene();
    bool GetHeroineScene(const std::string& _heroineName);
    bool GetWeekEndScene();
    bool GetRandomScene();
    void GetRepeatScene();
    void GetRandomEventJsonData();
    void InitLoveIndex();

    // Next-day flow.
    engine::Routine C_OutputNextButton(bool _open);
    void OnClickNextDayButton();
    engine::Routine C_OnClickNextDayButton();
    void(TEST)();  // parenthesised so a test framework's TEST macro cannot touch it
    // The panel's button while the panel is fully shown and waits for a tap, else null.
    engine::SceneObject* WaitingButton() const;
    // Whether the layout placed this one with its references; logs the fix when not.
    bool Placed() const;

    void OnCreate() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "NextDayManager"; }

private:
    // Field `field` of the date line of `_day`, or empty (logged) when the table lacks it.
    std::string DateField(int _day, size_t field);
    std::optional<std::string>& HeroineData(const std::string& code);
    int& HeroineLove(const std::string& code);
    bool WeekdayIsSaturday(int _day);
    // A route position or the last repeat event; nothing is stored while progress is being reset.
    void StoreProgress(const std::string& key, int value);
    const std::vector<std::string>& DateLines();

    std::vector<std::string> dateLines_;  // dateData split once
    std::set<int> reportedDays_;          // days whose date line was found wanting and logged
    bool newDayLoaded_ = false;           // the change of day reached its new scenario (or its panel)
};

}  // namespace game
