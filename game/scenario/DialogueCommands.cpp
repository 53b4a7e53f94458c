#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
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

constexpr float kSettingDelay = 0.1f;
constexpr float kBackgroundTime = 1;
constexpr float kRemoveTime = 0.75f;
constexpr float kDarkenTime = 0.35f;
constexpr float kDeleteTime = 0.75f;
constexpr float kMoveSpeed = 200;
constexpr float kDemoRemoveTime = 2;
constexpr float kDemoPause = 1.5f;
constexpr float kSDTime = 0.5f;

// Commands whose part of the game is not in place yet: logged, and they end like any
// other command so the scenario is never held.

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

engine::Routine ShakeOf(CameraShakeController& shake, bool vertical, const std::vector<std::string>& a) {
    float intensity = CommandFloat(a[0]), duration = CommandFloat(a[1]), cycle = CommandFloat(a[2]);
    return vertical ? shake.C_CamerShake_Ver(intensity, duration, cycle) : shake.C_CamerShake_Hor(intensity, duration, cycle);
}

void SetGroupAlpha(engine::SceneObject* o, float alpha) {
    if (auto* g = o ? o->GetComponent<engine::Group>() : nullptr) g->alpha = alpha;
}

void Empty(engine::TextLabel* label) {
    if (label) label->SetText("");
}

}  // namespace

engine::Routine DialogueManager::C_Command(std::string _command) {
    while (b_commanding) co_await engine::NextFrame{};
    b_commanding = true;

    const ScriptCommand c = ParseScriptCommand(_command);
    const std::vector<std::string>& a = c.args;
    const size_t n = a.size();
    if (!c.hasParenthesis) {
        engine::Log("명령어에 괄호가 없습니다: " + _command);
    } else if (c.id != K::Unknown && n < static_cast<size_t>(ArgumentsRead(c.id))) {
        engine::Log("명령어의 인자가 부족합니다: " + _command);
    } else {
        switch (c.id) {
            case K::Scenario:
                JumpTo(a[0]);
                b_commanding = false;
                co_return;
            case K::DrawBackground:
                if (n == 1) co_await StartRoutine(SpriteManager::GetInstance().C_DrawBackground(a[0], kBackgroundTime));
                else if (n == 2) co_await StartRoutine(SpriteManager::GetInstance().C_DrawBackground(a[0], CommandFloat(a[1])));
                break;
            case K::RemoveBackground:
                if (n == 1 && a[0].empty()) co_await StartRoutine(SpriteManager::GetInstance().C_RemoveBackground(kRemoveTime, 0));
                else if (n == 1) co_await StartRoutine(SpriteManager::GetInstance().C_RemoveBackground(CommandFloat(a[0]), 0));
                else if (n == 2)
                    co_await StartRoutine(SpriteManager::GetInstance().C_RemoveBackground(CommandFloat(a[0]), CommandFloat(a[1])));
                break;
            case K::FadeBackground: co_await StartRoutine(SpriteManager::GetInstance().C_FadeBackground(kDarkenTime)); break;
            case K::UndoBackground: co_await StartRoutine(SpriteManager::GetInstance().C_UndoBackground(kDarkenTime)); break;
            case K::DrawSD: co_await StartRoutine(SpriteManager::GetInstance().C_DrawSD(a[0], kSDTime)); break;
            case K::RemoveSD: co_await StartRoutine(SpriteManager::GetInstance().C_RemoveSD(kSDTime)); break;
            case K::Transition: {
                int speed = CommandInt(a[1]);
                int direction = CommandInt(a[2]);
                if (direction == 3 || direction == 4)
                    co_await StartRoutine(SpriteManager::GetInstance().C_Transition_Vertical(a[0], speed, direction));
                else if (direction == 1 || direction == 2)
                    co_await StartRoutine(SpriteManager::GetInstance().C_Transition_horizontal(a[0], speed, direction));
                else
                    engine::Log(std::to_string(direction) + "을 잘못 입력했습니다");
                break;
            }
            case K::DrawCharacter:
                if (n == 3)
                    co_await StartRoutine(
                        SpriteManager::GetInstance().C_DrawCharacter(a[0], CommandInt(a[1]), CommandInt(a[2])));
                else
                    engine::Log("캐릭터출력 명령어에 제대로 입력되지 않았습니다.");
                break;
            case K::DrawExtra: co_await StartRoutine(SpriteManager::GetInstance().C_DrawExtra(a[0])); break;
            case K::DeleteCharacter:
                if (n == 1) co_await StartRoutine(SpriteManager::GetInstance().C_DeleteCharacter(a[0], kDeleteTime));
                else if (n == 2) co_await StartRoutine(SpriteManager::GetInstance().C_DeleteCharacter(a[0], CommandFloat(a[1])));
                break;
            case K::Distance:
                SpriteManager::GetInstance().distance = CommandInt(a[0]);
                co_await engine::Seconds{kSettingDelay};
                break;
            case K::Position:
                SpriteManager::GetInstance().posX = CommandFloat(a[0]);
                co_await engine::Seconds{kSettingDelay};
                break;
            case K::DrawingTime:
                SpriteManager::GetInstance().drawingTime = CommandFloat(a[0]);
                co_await engine::Seconds{kSettingDelay};
                break;
            case K::MoveCharacter:
                if (n == 2)
                    co_await StartRoutine(SpriteManager::GetInstance().C_MoveCharacter(a[0], CommandFloat(a[1]), kMoveSpeed));
                else if (n == 3)
                    co_await StartRoutine(
                        SpriteManager::GetInstance().C_MoveCharacter(a[0], CommandFloat(a[1]), CommandFloat(a[2])));
                break;
            case K::OpenPhone:
                co_await StartRoutine(DialogueCellphoneController::GetInstace().C_OpenMessage(true, a[0]));
                break;
            case K::ClosePhone:
                co_await StartRoutine(DialogueCellphoneController::GetInstace().C_OpenMessage(false, a[0]));
                break;
            case K::PhoneMessage:
                co_await StartRoutine(DialogueCellphoneController::GetInstace().C_GenerateMessageBox(a[0], a[1]));
                break;
            case K::PlayBgm: StartRoutine(SoundManager::GetInstance().C_PlayBgm(a[0])); break;
            case K::StopBgm: StartRoutine(SoundManager::GetInstance().C_StopBgm()); break;
            case K::PlayEffect: SoundManager::GetInstance().PlayEffect(a[0], n >= 2 && a[1] != "0"); break;
            case K::StopEffect: SoundManager::GetInstance().StopEffect(); break;
            case K::JiyooVoice: SoundManager::GetInstance().PlayJiyooVoice(a[0]); break;
            case K::HannahVoice: SoundManager::GetInstance().PlayHannahVoice(a[0]); break;
            case K::RuliVoice: SoundManager::GetInstance().PlayRuliVoice(a[0]); break;
            case K::ShakeHorizontal:
            case K::ShakeVertical:
                if (auto* shake = SceneController<CameraShakeController>(Object(), "CameraShakeController")) {
                    // Built before the wait: g++ 12 miscompiles a conditional of routines inside co_await.
                    engine::Routine r = ShakeOf(*shake, c.id == K::ShakeVertical, a);
                    co_await StartRoutine(std::move(r));
                }
                break;
            case K::Emoticon:
                if (auto* emoticon = SceneController<EmoticonController>(Object(), "EmoticonController"))
                    StartRoutine(emoticon->C_EmoticonPlay(a[0], a[1]));
                break;
            case K::Gatcha:
                if (auto* gatcha = SceneController<GatchaController>(Object(), "GatchaController")) {
                    b_readyToClick = true;
                    co_await StartRoutine(gatcha->C_RunGatcha());
                    // The draw's end clears b_commanding, not the command.
                    co_return;
                }
                break;
            case K::ShowDate: DateController::GetInstance().UpdateDate(); break;
            case K::HideDate: DateController::GetInstance().ShowQuestionMarks(); break;
            case K::Choice: {
                // While the list is up the command keeps the engine held and the clean-up lets
                // go. A list that cannot be put up (no controller, no file, nothing to answer)
                // leaves the engine free, so the line passes instead of holding the scenario.
                ChoiceController* choices = SceneController<ChoiceController>(Object(), "ChoiceController");
                if (!choices) break;
                choices->SetChoiceData(a[0]);
                if (!choices->FileFound()) break;
                engine::Weak<ChoiceController> weak = choices->Object().GetWeak<ChoiceController>();
                co_await StartRoutine(choices->C_OutputChoiceData());
                if (ChoiceController* shown = weak.Get(); shown && shown->ListShown()) co_return;
                break;
            }
            case K::DemoEnd: {
                co_await StartRoutine(SpriteManager::GetInstance().C_RemoveBackground(kDemoRemoveTime, 0));
                co_await engine::Seconds{kDemoPause};
                DataManager& data = DataManager::GetInstance();
                data.StartRoutine(data.C_DeleteAllData());
                break;
            }
            case K::ConnectMode:
                if (a[0] == "0") b_connectMode = false;
                else if (a[0] == "1") b_connectMode = true;
                break;
            case K::CinematicMode:
                if (a[0] == "1") {
                    b_cinematicMode = true;
                    Empty(dialogueText);
                    SetGroupAlpha(dialogueBox, 0);
                    co_await StartRoutine(SpriteManager::GetInstance().C_FadeBackground(kDarkenTime));
                } else if (a[0] == "0") {
                    b_cinematicMode = false;
                    Empty(cinematicText);
                    SetGroupAlpha(dialogueBox, 1);
                    co_await StartRoutine(SpriteManager::GetInstance().C_UndoBackground(kDarkenTime));
                }
                break;
            default: break;  // a keyword outside the table: nothing, no message
        }
    }

    b_commanding = false;
    co_await engine::NextFrame{};
}

}  // namespace game
