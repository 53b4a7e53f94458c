// The script commands: one table entry per keyword, each pointing at a small routine.
// Adding a keyword is one entry and one handler; a keyword without an entry reaches the
// seam that logs "아직 준비되지 않은 명령어입니다" and ends, so a scenario is never held.
#include "engine/base/Log.h"
#include "engine/core/Widgets.h"
#include "engine/routine/Guards.h"
#include "engine/routine/Routine.h"
#include "game/calendar/DateController.h"
#include "game/scenario/DialogueManager.h"
#include "game/scenario/ScriptCommand.h"
#include "game/sound/SoundManager.h"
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

void SetGroupAlpha(engine::SceneObject* o, float alpha) {
    if (auto* g = o ? o->GetComponent<engine::Group>() : nullptr) g->alpha = alpha;
}

void Empty(engine::TextLabel* label) {
    if (label) label->SetText("");
}

SpriteManager& Stage() { return SpriteManager::GetInstance(); }
SoundManager& Sound() { return SoundManager::GetInstance(); }

// Each handler gets the engine and the parsed command, whose argument count has been
// checked against ArgumentsRead. Parameters by value: a routine outlives its caller's
// temporaries.

Routine C_OnScenario(DialogueManager& d, ScriptCommand c) {
    d.GetDialogue(c.args[0]);
    co_return;
}

Routine C_OnDrawBackground(DialogueManager& d, ScriptCommand c) {
    const auto& a = c.args;
    if (a.size() == 1) co_await d.StartRoutine(Stage().C_DrawBackground(a[0], kBackgroundTime));
    else if (a.size() == 2) co_await d.StartRoutine(Stage().C_DrawBackground(a[0], CommandFloat(a[1])));
}

Routine C_OnRemoveBackground(DialogueManager& d, ScriptCommand c) {
    const auto& a = c.args;
    if (a.size() == 1 && a[0].empty()) co_await d.StartRoutine(Stage().C_RemoveBackground(kRemoveTime, 0));
    else if (a.size() == 1) co_await d.StartRoutine(Stage().C_RemoveBackground(CommandFloat(a[0]), 0));
    else if (a.size() == 2) co_await d.StartRoutine(Stage().C_RemoveBackground(CommandFloat(a[0]), CommandFloat(a[1])));
}

Routine C_OnFadeBackground(DialogueManager& d, ScriptCommand) { co_await d.StartRoutine(Stage().C_FadeBackground(kDarkenTime)); }

Routine C_OnUndoBackground(DialogueManager& d, ScriptCommand) { co_await d.StartRoutine(Stage().C_UndoBackground(kDarkenTime)); }

Routine C_OnTransition(DialogueManager& d, ScriptCommand c) {
    int speed = CommandInt(c.args[1]);
    int direction = CommandInt(c.args[2]);
    if (direction == 3 || direction == 4)
        co_await d.StartRoutine(Stage().C_Transition_Vertical(c.args[0], speed, direction));
    else if (direction == 1 || direction == 2)
        co_await d.StartRoutine(Stage().C_Transition_horizontal(c.args[0], speed, direction));
    else
        engine::Log(std::to_string(direction) + "을 잘못 입력했습니다");
}

Routine C_OnDrawCharacter(DialogueManager& d, ScriptCommand c) {
    const auto& a = c.args;
    if (a.size() == 3) co_await d.StartRoutine(Stage().C_DrawCharacter(a[0], CommandInt(a[1]), CommandInt(a[2])));
    else engine::Log("캐릭터출력 명령어에 제대로 입력되지 않았습니다.");
}

Routine C_OnDeleteCharacter(DialogueManager& d, ScriptCommand c) {
    const auto& a = c.args;
    if (a.size() == 1) co_await d.StartRoutine(Stage().C_DeleteCharacter(a[0], kDeleteTime));
    else if (a.size() == 2) co_await d.StartRoutine(Stage().C_DeleteCharacter(a[0], CommandFloat(a[1])));
}

// The drawing settings take effect at once and hold the line for a tenth of a second.
Routine C_OnDistance(DialogueManager&, ScriptCommand c) {
    Stage().distance = CommandInt(c.args[0]);
    co_await engine::Seconds{kSettingDelay};
}

Routine C_OnPosition(DialogueManager&, ScriptCommand c) {
    Stage().posX = CommandFloat(c.args[0]);
    co_await engine::Seconds{kSettingDelay};
}

Routine C_OnDrawingTime(DialogueManager&, ScriptCommand c) {
    Stage().drawingTime = CommandFloat(c.args[0]);
    co_await engine::Seconds{kSettingDelay};
}

Routine C_OnMoveCharacter(DialogueManager& d, ScriptCommand c) {
    const auto& a = c.args;
    if (a.size() == 2) co_await d.StartRoutine(Stage().C_MoveCharacter(a[0], CommandFloat(a[1]), kMoveSpeed));
    else if (a.size() == 3) co_await d.StartRoutine(Stage().C_MoveCharacter(a[0], CommandFloat(a[1]), CommandFloat(a[2])));
}

// Sound commands start their routine and do not wait for it.
Routine C_OnPlayBgm(DialogueManager& d, ScriptCommand c) {
    d.StartRoutine(Sound().C_PlayBgm(c.args[0]));
    co_return;
}

Routine C_OnStopBgm(DialogueManager& d, ScriptCommand) {
    d.StartRoutine(Sound().C_StopBgm());
    co_return;
}

Routine C_OnPlayEffect(DialogueManager&, ScriptCommand c) {
    Sound().PlayEffect(c.args[0], c.args.size() >= 2 && c.args[1] != "0");
    co_return;
}

Routine C_OnStopEffect(DialogueManager&, ScriptCommand) {
    Sound().StopEffect();
    co_return;
}

Routine C_OnJiyooVoice(DialogueManager&, ScriptCommand c) {
    Sound().PlayJiyooVoice(c.args[0]);
    co_return;
}

Routine C_OnHannahVoice(DialogueManager&, ScriptCommand c) {
    Sound().PlayHannahVoice(c.args[0]);
    co_return;
}

Routine C_OnRuliVoice(DialogueManager&, ScriptCommand c) {
    Sound().PlayRuliVoice(c.args[0]);
    co_return;
}

Routine C_OnShowDate(DialogueManager&, ScriptCommand) {
    DateController::GetInstance().UpdateDate();
    co_return;
}

Routine C_OnHideDate(DialogueManager&, ScriptCommand) {
    DateController::GetInstance().ShowQuestionMarks();
    co_return;
}

Routine C_OnDemoEnd(DialogueManager& d, ScriptCommand) {
    co_await d.StartRoutine(Stage().C_RemoveBackground(kDemoRemoveTime, 0));
    co_await engine::Seconds{kDemoPause};
    DataManager& data = DataManager::GetInstance();
    data.StartRoutine(data.C_DeleteAllData());
}

// The mode switches take only "0" or "1"; anything else leaves the mode as it is.
Routine C_OnConnectMode(DialogueManager& d, ScriptCommand c) {
    if (c.args[0] == "0") d.SetConnectMode(false);
    else if (c.args[0] == "1") d.SetConnectMode(true);
    co_return;
}

Routine C_OnCinematicMode(DialogueManager& d, ScriptCommand c) {
    if (c.args[0] == "1") {
        d.SetCinematicMode(true);
        Empty(d.dialogueText);
        SetGroupAlpha(d.dialogueBox, 0);
        co_await d.StartRoutine(Stage().C_FadeBackground(kDarkenTime));
    } else if (c.args[0] == "0") {
        d.SetCinematicMode(false);
        Empty(d.cinematicText);
        SetGroupAlpha(d.dialogueBox, 1);
        co_await d.StartRoutine(Stage().C_UndoBackground(kDarkenTime));
    }
}

using CommandHandler = Routine (*)(DialogueManager&, ScriptCommand);

struct CommandEntry {
    CommandKeyword id;
    CommandHandler run;
    // Most commands hold the engine one frame after their work; a jump hands over at once.
    bool tailFrame = true;
};

constexpr CommandEntry kCommands[] = {
    {K::Scenario, C_OnScenario, false},
    {K::DrawBackground, C_OnDrawBackground},
    {K::RemoveBackground, C_OnRemoveBackground},
    {K::FadeBackground, C_OnFadeBackground},
    {K::UndoBackground, C_OnUndoBackground},
    {K::Transition, C_OnTransition},
    {K::DrawCharacter, C_OnDrawCharacter},
    {K::DeleteCharacter, C_OnDeleteCharacter},
    {K::Distance, C_OnDistance},
    {K::Position, C_OnPosition},
    {K::DrawingTime, C_OnDrawingTime},
    {K::MoveCharacter, C_OnMoveCharacter},
    {K::PlayBgm, C_OnPlayBgm},
    {K::StopBgm, C_OnStopBgm},
    {K::PlayEffect, C_OnPlayEffect},
    {K::StopEffect, C_OnStopEffect},
    {K::JiyooVoice, C_OnJiyooVoice},
    {K::HannahVoice, C_OnHannahVoice},
    {K::RuliVoice, C_OnRuliVoice},
    {K::ShowDate, C_OnShowDate},
    {K::HideDate, C_OnHideDate},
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

bool CommandTargetBuilt(CommandKeyword id) { return id == K::Unknown || FindEntry(id); }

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
    } else if (!CommandTargetBuilt(c.id)) {
        engine::Log("아직 준비되지 않은 명령어입니다: " + _command);
    } else if (entry) {  // a keyword outside the table does nothing, without a message
        co_await StartRoutine(entry->run(*this, c));
        if (!entry->tailFrame) co_return;
    }

    commanding.Clear();
    co_await engine::NextFrame{};
}

}  // namespace game
