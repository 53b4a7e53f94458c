#pragma once
#include <cstdint>
// The scenario engine: loads a scenario file, splits it into lines and plays them one
// at a time (command first, then the speaker's name tag, then the typed sentence),
// advancing on a tap in touch mode or on a timer in auto mode.
//
// Its public flags are the one protocol by which overlays hold the engine:
//   b_readyToClick  between lines, the next one may play
//   b_commanding    a script command (or another subsystem) holds the engine
//   b_optionMode    something else owns the screen; taps and timers do not advance
//   b_ClickedSkip   a fast skip runs, or the next-day button is up
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/base/Vec.h"
#include "engine/core/Widgets.h"
#include "engine/routine/Routine.h"
#include "game/screens/Backlog.h"

namespace engine {
class AudioChannel;
class Scene;
}

namespace game {

class SettingController;

class DialogueManager : public engine::Behaviour {
public:
    engine::TextLabel* nameText = nullptr;
    engine::TextLabel* dialogueText = nullptr;
    engine::TextLabel* cinematicText = nullptr;
    engine::Image* nameTagImage = nullptr;
    std::vector<engine::Sprite> nameTagSprite;
    engine::SceneObject* dialogueBox = nullptr;
    engine::SceneObject* dialogueTail = nullptr;
    engine::SceneObject* upperBox = nullptr;
    engine::SceneObject* sideBox = nullptr;
    std::string nowScenario;
    int nowIndex = 0;
    float typingSpeed = 0;
    bool b_commanding = false;
    bool b_readyToClick = true;
    bool b_optionMode = false;
    bool b_dialogueBoxOff = false;
    SettingController* settingController = nullptr;
    bool b_ClickedSkip = false;

    // The engine of a scene: its object named "DialogueManager" (the active scene by default).
    static DialogueManager* Find(engine::Scene* scene = nullptr);
    // Told the name of every scenario loaded, by any dialogue (tools that watch a run).
    static inline std::function<void(const std::string&)> scenarioLoaded;

    void OnCreate() override;
    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "DialogueManager"; }

    void GetDialogue(std::string _path);
    // The "시나리오" command: like GetDialogue, but a jump back to a scenario entered since
    // the player last saw a line is cut (logged, nothing loaded), as it would go round for ever.
    void JumpTo(std::string _path);
    void LoadDialogue(std::string _path, int _index);
    void Talk();
    void RemoveDialogueBox(bool _remove);
    // An overlay that ended without a jump (a choice that led nowhere) lets the scenario
    // go on with the line after the one that opened it.
    void GoOnToNextLine();
    // The scenario file changed on disk: its lines are read again and the line on screen
    // plays again with its new text (the last line when the file became shorter). While
    // something holds the engine, only the lines change, from the next line on.
    void ReloadScenario();

    engine::Routine C_Talk();
    engine::Routine C_Talker(std::string _charName);
    // The name and name tag of a speaker, at once.
    void ShowTalker(const std::string& _charName);
    engine::Routine C_Typing(std::string _sentence);
    // After `_time` seconds, plays the next line if the engine is free; dropped while another
    // automatic advance is pending.
    engine::Routine C_AutoMode(float _time);
    engine::Routine C_MouseButtonUp();
    // Space, Enter or the wheel: a tap on the stage, wherever the pointer is.
    engine::Routine C_KeyAdvance(bool _available);
    // The script command of a line; its body lives with the command language.
    engine::Routine C_Command(std::string _command);
    // Fast skip to the scenario's last line with the stage rebuilt (DialogueSkip.cpp).
    void Skip();
    engine::Routine C_NewSkip();

    // The modes that script commands switch.
    bool CinematicMode() const { return b_cinematicMode; }
    void SetCinematicMode(bool on) { b_cinematicMode = on; }
    bool ConnectMode() const { return b_connectMode; }
    void SetConnectMode(bool on) { b_connectMode = on; }
    const std::vector<std::string>& Lines() const { return line; }

    // True while the engine waits for the player: a scenario is loaded, it is between
    // lines, nothing holds it and no tap is still being looked at.
    bool WaitingForPlayer() const;
    // Scenarios loaded so far: callers compare it around GetDialogue to see whether a load succeeded.
    int LoadCount() const { return loads_; }

private:
    bool TouchMode() const;
    void SetTail(bool on);
    // Passes over a line that cannot be played, with a message naming the scenario and line.
    void SkipLine(const char* why);
    // Loads a scenario and starts its first line; a missing one is logged and changes nothing.
    void Load(const std::string& _path);
    // What follows a command-only line; true when C_Talk plays the next line at once, false
    // when the player or the part that took over moves on.
    bool AfterCommandLine(const std::string& command, int loadsBefore);
    // Whether a command is a heroine's voice line, and the channel its clip plays on.
    // The one pending automatic advance: first the voice (if any) ends, then `_time` passes.
    // A line's own advance (`_lineOwn`) replaces any pending one.
    engine::Routine C_AutoAdvance(float _time, engine::AudioChannel* _voice, bool _lineOwn);
    bool VoiceOf(const std::string& command, engine::AudioChannel*& channel) const;

    std::vector<std::string> line;
    bool b_cinematicMode = false;
    bool b_connectMode = false;
    engine::Vec2 mouse_Pos_1;
    engine::Vec2 mouse_Pos_2;
    bool b_ClickAvailiable = true;  // spelling kept: the state dump shows it by this name

    BacklogVoice lineVoice_;  // the voice of the line being played, for the backlog
    std::vector<std::string> jumpChain_;  // scenarios entered since a line was last shown
    int autoTicket_ = 0;          // changes whenever the pending automatic advance is replaced or spent
    bool autoPending_ = false;    // an automatic advance is waiting
    int loads_ = 0;           // scenarios loaded so far, to tell whether a jump succeeded
    int pendingTaps_ = 0;     // C_MouseButtonUp routines still waiting
    uint64_t boxHiddenFrame_ = UINT64_MAX;  // the frame the hide button last hid the box
};

}  // namespace game
