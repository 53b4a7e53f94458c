// The script commands: one table entry per keyword, each pointing at a small routine.
// Adding a keyword is one entry and one handler; a keyword without an entry is logged
// and ends like any other command, so a scenario is never held.
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "engine/routine/Guards.h"
#include "engine/routine/Routine.h"
#include "game/calendar/DateController.h"
#include "game/play/ChoiceController.h"
#include "game/play/GatchaController.h"
#include "game/scenario/DialogueManager.h"
#include "game/scenario/ScriptCommand.h"
#include "game/sound/SoundManager.h"
#include "game/stage/CameraShakeController.h"
#include "game/stage/DialogueCellphoneController.h"
#include "game/stage/EmoticonController.h"
#include "game/stage/SpriteManager.h"
#include "game/state/DataManager.h"

namespace game {
namespace {

using K = CommandKeyword;
using engine::Routine;

constexpr float kSettingDelay = 0.1f;
constexpr float kBackgroundTime = 1;
constexpr float kRemoveTime = 0.75f;
constexpr float kDarkenTime = 0.35f;
constexpr float kDeleteTime = 0.75f;
constexpr float kMoveSpeed = 200;
constexpr float kDemoRemoveTime = 2;
constexpr float kDemoPause = 1.5f;
constexpr float kSDTime = 0.5f;

// A controller the commands find by its scene object's name; a scene without it is a
// content error, logged so the line goes on without the effect.
template <class T>
T* SceneController(const engine::SceneObject& self, const char* name) {
    engine::Scene* scene = self.GetScene();
    engine::SceneObject* o = scene ? scene->Find(name) : nullptr;
    T* controller = o ? o->GetComponent<T>() : nullptr;
    if (!controller) engine::Log(std::string(name) + " 오브젝트를 찾을 수 없습니다");
    return controller;
}


void Empty(engine::TextLabel* label) {
    if (label) label->SetText("");
}

SpriteManager& Stage() { return SpriteManager::GetInstance(); }
SoundManager& Sound() { return SoundManager::GetInstance(); }

// How a command lets the engine go once its handler is done.
enum class CommandEnd {
    NextFrame,  // most: free again, after one more frame
    AtOnce,     // a jump hands over to the new scenario at once
    Held,       // a part that took over (a choice list up, a draw) lets go itself
};

// Each handler gets the engine and the parsed command, whose argument count has been
// checked against ArgumentsRead. Parameters by value: a routine outlives its caller's
// temporaries.

Routine C_OnScenario(DialogueManager& d, ScriptCommand c, CommandEnd& end) {
    d.JumpTo(c.args[0]);
    end = CommandEnd::AtOnce;  // the new scenario's first line may start in this frame
    co_return;
}

Routine C_OnDrawBackground(DialogueManager& d, ScriptCommand c, CommandEnd&) {
    const auto& a = c.args;
    if (a.size() == 1) co_await d.StartRoutine(Stage().C_DrawBackground(a[0], kBackgroundTime));
    else if (a.size() == 2) co_await d.StartRoutine(Stage().C_DrawBackground(a[0], CommandFloat(a[1])));
}

Routine C_OnRemoveBackground(DialogueManager& d, ScriptCommand c, CommandEnd&) {
    const auto& a = c.args;
    if (a.size() == 1 && a[0].empty()) co_await d.StartRoutine(Stage().C_RemoveBackground(kRemoveTime, 0));
    else if (a.size() == 1) co_await d.StartRoutine(Stage().C_RemoveBackground(CommandFloat(a[0]), 0));
    else if (a.size() == 2) co_await d.StartRoutine(Stage().C_RemoveBackground(CommandFloat(a[0]), CommandFloat(a[1])));
}

Routine C_OnFadeBackground(DialogueManager& d, ScriptCommand, CommandEnd&) { co_await d.StartRoutine(Stage().C_FadeBackground(kDarkenTime)); }

Routine C_OnUndoBackground(DialogueManager& d, ScriptCommand, CommandEnd&) { co_await d.StartRoutine(Stage().C_UndoBackground(kDarkenTime)); }

Routine C_OnDrawSD(DialogueManager& d, ScriptCommand c, CommandEnd&) { co_await d.StartRoutine(Stage().C_DrawSD(c.args[0], kSDTime)); }

Routine C_OnRemoveSD(DialogueManager& d, ScriptCommand, CommandEnd&) { co_await d.StartRoutine(Stage().C_RemoveSD(kSDTime)); }

Routine C_OnTransition(DialogueManager& d, ScriptCommand c, CommandEnd&) {
    int speed = CommandInt(c.args[1]);
    int direction = CommandInt(c.args[2]);
    if (direction == 3 || direction == 4)
        co_await d.StartRoutine(Stage().C_Transition_Vertical(c.args[0], speed, direction));
    else if (direction == 1 || direction == 2)
        co_await d.StartRoutine(Stage().C_Transition_horizontal(c.args[0], speed, direction));
    else
        engine::Log(std::to_string(direction) + "을 잘못 입력했습니다");
}

Routine C_OnDrawCharacter(DialogueManager& d, ScriptCommand c, CommandEnd&) {
    const auto& a = c.args;
    if (a.size() == 3) co_await d.StartRoutine(Stage().C_DrawCharacter(a[0], CommandInt(a[1]), CommandInt(a[2])));
    else engine::Log("캐릭터출력 명령어에 제대로 입력되지 않았습니다.");
}

Routine C_OnDrawExtra(DialogueManager& d, ScriptCommand c, CommandEnd&) { co_await d.StartRoutine(Stage().C_DrawExtra(c.args[0])); }

Routine C_OnDeleteCharacter(DialogueManager& d, ScriptCommand c, CommandEnd&) {
    const auto& a = c.args;
    if (a.size() == 1) co_await d.StartRoutine(Stage().C_DeleteCharacter(a[0], kDeleteTime));
    else if (a.size() == 2) co_await d.StartRoutine(Stage().C_DeleteCharacter(a[0], CommandFloat(a[1])));
}

// The drawing settings take effect at once and hold the line for a tenth of a second.
Routine C_OnDistance(DialogueManager&, ScriptCommand c, CommandEnd&) {
    Stage().distance = CommandInt(c.args[0]);
    co_await engine::Seconds{kSettingDelay};
}

Routine C_OnPosition(DialogueManager&, ScriptCommand c, CommandEnd&) {
    Stage().posX = CommandFloat(c.args[0]);
    co_await engine::Seconds{kSettingDelay};
}

Routine C_OnDrawingTime(DialogueManager&, ScriptCommand c, CommandEnd&) {
    Stage().drawingTime = CommandFloat(c.args[0]);
    co_await engine::Seconds{kSettingDelay};
}

Routine C_OnMoveCharacter(DialogueManager& d, ScriptCommand c, CommandEnd&) {
    const auto& a = c.args;
    if (a.size() == 2) co_await d.StartRoutine(Stage().C_MoveCharacter(a[0], CommandFloat(a[1]), kMoveSpeed));
    else if (a.size() == 3) co_await d.StartRoutine(Stage().C_MoveCharacter(a[0], CommandFloat(a[1]), CommandFloat(a[2])));
}

Routine C_OnOpenPhone(DialogueManager& d, ScriptCommand c, CommandEnd&) {
    co_await d.StartRoutine(DialogueCellphoneController::GetInstace().C_OpenMessage(true, c.args[0]));
}

Routine C_OnClosePhone(DialogueManager& d, ScriptCommand c, CommandEnd&) {
    co_await d.StartRoutine(DialogueCellphoneController::GetInstace().C_OpenMessage(false, c.args[0]));
}

Routine C_OnPhoneMessage(DialogueManager& d, ScriptCommand c, CommandEnd&) {
    co_await d.StartRoutine(DialogueCellphoneController::GetInstace().C_GenerateMessageBox(c.args[0], c.args[1]));
}

// Sound commands start their routine and do not wait for it.
Routine C_OnPlayBgm(DialogueManager& d, ScriptCommand c, CommandEnd&) {
    d.StartRoutine(Sound().C_PlayBgm(c.args[0]));
    co_return;
}

Routine C_OnStopBgm(DialogueManager& d, ScriptCommand, CommandEnd&) {
    d.StartRoutine(Sound().C_StopBgm());
    co_return;
}

Routine C_OnPlayEffect(DialogueManager&, ScriptCommand c, CommandEnd&) {
    Sound().PlayEffect(c.args[0], c.args.size() >= 2 && c.args[1] != "0");
    co_return;
}

Routine C_OnStopEffect(DialogueManager&, ScriptCommand, CommandEnd&) {
    Sound().StopEffect();
    co_return;
}

Routine C_OnJiyooVoice(DialogueManager&, ScriptCommand c, CommandEnd&) {
    Sound().PlayJiyooVoice(c.args[0]);
    co_return;
}

Routine C_OnHannahVoice(DialogueManager&, ScriptCommand c, CommandEnd&) {
    Sound().PlayHannahVoice(c.args[0]);
    co_return;
}

Routine C_OnRuliVoice(DialogueManager&, ScriptCommand c, CommandEnd&) {
    Sound().PlayRuliVoice(c.args[0]);
    co_return;
}

engine::Routine ShakeOf(CameraShakeController& shake, bool vertical, const std::vector<std::string>& a) {
    float intensity = CommandFloat(a[0]), duration = CommandFloat(a[1]), cycle = CommandFloat(a[2]);
    return vertical ? shake.C_CamerShake_Ver(intensity, duration, cycle) : shake.C_CamerShake_Hor(intensity, duration, cycle);
}

Routine C_Shake(DialogueManager& d, ScriptCommand c, bool vertical) {
    if (auto* shake = SceneController<CameraShakeController>(d.Object(), "CameraShakeController"))
        BOMNAL_AWAIT(ShakeOf(*shake, vertical, c.args));
}

Routine C_OnShakeHorizontal(DialogueManager& d, ScriptCommand c, CommandEnd&) { return C_Shake(d, std::move(c), false); }

Routine C_OnShakeVertical(DialogueManager& d, ScriptCommand c, CommandEnd&) { return C_Shake(d, std::move(c), true); }

// The emoticon plays on while the line goes on.
Routine C_OnEmoticon(DialogueManager& d, ScriptCommand c, CommandEnd&) {
    if (auto* emoticon = SceneController<EmoticonController>(d.Object(), "EmoticonController"))
        d.StartRoutine(emoticon->C_EmoticonPlay(c.args[0], c.args[1]));
    co_return;
}

// The draw's end clears the engine's flag, not the command.
Routine C_OnGatcha(DialogueManager& d, ScriptCommand, CommandEnd& end) {
    auto* gatcha = SceneController<GatchaController>(d.Object(), "GatchaController");
    if (!gatcha) co_return;
    d.b_readyToClick = true;
    co_await d.StartRoutine(gatcha->C_RunGatcha());
    end = CommandEnd::Held;
}

Routine C_OnShowDate(DialogueManager&, ScriptCommand, CommandEnd&) {
    DateController::GetInstance().UpdateDate();
    co_return;
}

Routine C_OnHideDate(DialogueManager&, ScriptCommand, CommandEnd&) {
    DateController::GetInstance().ShowQuestionMarks();
    co_return;
}

// While the list is up the command keeps the engine held and the clean-up lets go. A list
// that cannot be put up (no controller, no file, nothing to answer) leaves the engine
// free, so the line passes instead of holding the scenario.
Routine C_OnChoice(DialogueManager& d, ScriptCommand c, CommandEnd& end) {
    ChoiceController* choices = SceneController<ChoiceController>(d.Object(), "ChoiceController");
    if (!choices) co_return;
    choices->SetChoiceData(c.args[0]);
    if (!choices->FileFound()) co_return;
    engine::Weak<ChoiceController> weak = choices->Object().GetWeak<ChoiceController>();
    co_await d.StartRoutine(choices->C_OutputChoiceData());
    if (ChoiceController* shown = weak.Get(); shown && shown->ListShown()) end = CommandEnd::Held;
}

Routine C_OnDemoEnd(DialogueManager& d, ScriptCommand, CommandEnd&) {
    co_await d.StartRoutine(Stage().C_RemoveBackground(kDemoRemoveTime, 0));
    co_await engine::Seconds{kDemoPause};
    DataManager& data = DataManager::GetInstance();
    data.StartRoutine(data.C_DeleteAllData());
}

// The mode switches take only "0" or "1"; anything else leaves the mode as it is.
Routine C_OnConnectMode(DialogueManager& d, ScriptCommand c, CommandEnd&) {
    if (c.args[0] == "0") d.SetConnectMode(false);
    else if (c.args[0] == "1") d.SetConnectMode(true);
    co_return;
}

Routine C_OnCinematicMode(DialogueManager& d, ScriptCommand c, CommandEnd&) {
    if (c.args[0] == "1") {
        d.SetCinematicMode(true);
        Empty(d.dialogueText);
        engine::SetGroupAlpha(d.dialogueBox, 0);
        co_await d.StartRoutine(Stage().C_FadeBackground(kDarkenTime));
    } else if (c.args[0] == "0") {
        d.SetCinematicMode(false);
        Empty(d.cinematicText);
        engine::SetGroupAlpha(d.dialogueBox, 1);
        co_await d.StartRoutine(Stage().C_UndoBackground(kDarkenTime));
    }
}

using CommandHandler = Routine (*)(DialogueManager&, ScriptCommand, CommandEnd&);

struct CommandEntry {
    CommandKeyword id;
    CommandHandler run;
};

constexpr CommandEntry kCommands[] = {
    {K::Scenario, C_OnScenario},
    {K::DrawBackground, C_OnDrawBackground},
    {K::RemoveBackground, C_OnRemoveBackground},
    {K::FadeBackground, C_OnFadeBackground},
    {K::UndoBackground, C_OnUndoBackground},
    {K::DrawSD, C_OnDrawSD},
    {K::RemoveSD, C_OnRemoveSD},
    {K::Transition, C_OnTransition},
    {K::DrawCharacter, C_OnDrawCharacter},
    {K::DrawExtra, C_OnDrawExtra},
    {K::DeleteCharacter, C_OnDeleteCharacter},
    {K::Distance, C_OnDistance},
    {K::Position, C_OnPosition},
    {K::DrawingTime, C_OnDrawingTime},
    {K::MoveCharacter, C_OnMoveCharacter},
    {K::OpenPhone, C_OnOpenPhone},
    {K::ClosePhone, C_OnClosePhone},
    {K::PhoneMessage, C_OnPhoneMessage},
    {K::PlayBgm, C_OnPlayBgm},
    {K::StopBgm, C_OnStopBgm},
    {K::PlayEffect, C_OnPlayEffect},
    {K::StopEffect, C_OnStopEffect},
    {K::JiyooVoice, C_OnJiyooVoice},
    {K::HannahVoice, C_OnHannahVoice},
    {K::RuliVoice, C_OnRuliVoice},
    {K::ShakeHorizontal, C_OnShakeHorizontal},
    {K::ShakeVertical, C_OnShakeVertical},
    {K::Emoticon, C_OnEmoticon},
    {K::ShowDate, C_OnShowDate},
    {K::HideDate, C_OnHideDate},
    {K::Choice, C_OnChoice},
    {K::Gatcha, C_OnGatcha},
    {K::DemoEnd, C_OnDemoEnd},
    {K::ConnectMode, C_OnConnectMode},
    {K::CinematicMode, C_OnCinematicMode},
};

const CommandEntry* FindEntry(CommandKeyword id) {
    for (const CommandEntry& e : kCommands)
        if (e.id == id) return &e;
    return nullptr;
}

}  // namespace

engine::Routine DialogueManager::C_Command(std::string _command) {
    while (b_commanding) co_await engine::NextFrame{};
    b_commanding = true;
    // Cleared however the command ends, so a stopped one never holds the engine.
    engine::FlagGuard commanding{b_commanding};

    const ScriptCommand c = ParseScriptCommand(_command);
    const CommandEntry* entry = FindEntry(c.id);
    if (!c.hasParenthesis) {
        engine::Log("명령어에 괄호가 없습니다: " + _command);
    } else if (c.id != K::Unknown && c.args.size() < static_cast<size_t>(ArgumentsRead(c.id))) {
        engine::Log("명령어의 인자가 부족합니다: " + _command);
    } else if (!entry && c.id != K::Unknown) {
        engine::Log("아직 준비되지 않은 명령어입니다: " + _command);
    } else if (entry) {  // an unknown keyword does nothing, without a message
        CommandEnd end = CommandEnd::NextFrame;
        co_await StartRoutine(entry->run(*this, c, end));
        if (end == CommandEnd::Held) commanding.Keep();
        if (end != CommandEnd::NextFrame) co_return;
    }

    commanding.Clear();
    co_await engine::NextFrame{};
}

}  // namespace game
