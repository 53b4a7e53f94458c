#pragma once
// The choice list: reads a choice file, builds one box per choice under the container
// "Choices" with its conditions in green or red (a box whose conditions fail is
// disabled), hands each box its branches and fades the panel in; the clean-up fades it
// out and gives the scenario engine its taps back. Found as the scene object
// "ChoiceController"; the command "선택지출력" drives it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "game/play/ChoiceData.h"

namespace game {

class DialogueManager;

class ChoiceController : public engine::Behaviour {
public:
    DialogueManager* dialogueManager = nullptr;
    engine::SceneObject* choicePanel = nullptr;       // a group and a backdrop image
    engine::SceneObject* choicesTransform = nullptr;  // the container "Choices"
    std::string choiceBox;                            // the box template
    bool b_choiceClicked = false;
    ChoiceData choiceData;

    // The controller of the active scene: its object named "ChoiceController".
    static ChoiceController* Find();

    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "ChoiceController"; }

    void SetChoiceData(std::string _path);
    engine::Routine C_OutputChoiceData();
    engine::Routine C_CleanChoiceData();
    // Authoring aid: choiceData as indented JSON into the data folder.
    void WritingChoiceData();
    void TestSetChoiceData();
    void TestOutputChoiceData();

    // The last SetChoiceData found its file.
    bool FileFound() const { return found_; }
    // The last output put up a list the player can answer; when it could not, the panel
    // is hidden again and the engine's flags are as they were.
    bool ListShown() const { return shown_; }
    // The file of the list on screen, for messages.
    const std::string& ChoiceFile() const { return file_; }
    // The list is up, faded in and not yet answered.
    bool WaitingForTap() const;

    // Entry k of one of choiceData's arrays; an array that is non-empty but too short
    // reads as empty, with a message naming the file and the entry.
    std::string Entry(const std::vector<std::string>& array, const char* key, size_t k) const;

private:
    engine::SceneObject* Container() const;
    // The panel goes away at once and the engine is handed back (a list that cannot be shown).
    void Withdraw();

    bool found_ = false;
    bool hasRecord_ = true;  // the empty record before any read counts as one
    bool shown_ = false;
    bool optionModeBefore_ = false;  // the engine's flags when the output began, for Withdraw
    bool readyBefore_ = false;
    std::string file_;
};

}  // namespace game
