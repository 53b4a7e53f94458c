/*
 * Slides the setting and album panels, starts the game behind a loading circle and answers the
 * back key with a quit box. In the game scene the setting panel and quit box hold the dialogue
 * through b_optionMode, taken before they appear; a closing slide releases it at its end. On the
 * title, b_isClickedExit and b_isLoadingGame keep the back key from opening another box.
 */
#include "game/screens/MenuController.h"

#include "engine/app/SceneLoader.h"
#include "engine/base/Clock.h"
#include "engine/base/Input.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/routine/TimedLoop.h"
#include "game/scenario/DialogueManager.h"
#include "game/state/SettingController.h"

namespace game {
namespace {
using engine::Routine;

constexpr int kTitleScene = 1;
constexpr int kGameScene = 2;
// Local x of a closed panel, to the left of its open place at 0.
constexpr float kClosedX = -1920;
// Alpha of the black fade box behind an open panel.
constexpr float kDarkness = 0.4f;
// Seconds per circle picture; the eight of them make a turn in 0.8 seconds.
constexpr float kCircleStep = 0.1f;
}  // namespace

// Looks the object up by name, so it must be called "MenuController" in its scene.
MenuController* MenuController::Find(engine::Scene* scene) {
    if (!scene) scene = engine::ActiveScene();
    engine::SceneObject* object = scene ? scene->Find("MenuController") : nullptr;
    return object ? object->GetComponent<MenuController>() : nullptr;
}

void MenuController::Fields(engine::FieldVisitor& v) {
    v.Ref("SettingPanel", SettingPanel);
    v.Ref("albumPanel", albumPanel);
    v.Ref("fadeBox", fadeBox);
    v.Ref("loadingPanel", loadingPanel);
    v.Field("loadingCircleSprite", loadingCircleSprite);
    v.Ref("loadingCircleImage", loadingCircleImage);
    v.Field("popWindowExit", popWindowExit);
    v.Field("popWindowTitle", popWindowTitle);
    v.Field("b_isClickedExit", b_isClickedExit);
    v.Field("b_isLoadingGame", b_isLoadingGame);
    // C_LoadingCircle indexes 0 to 7 without a check, so a shorter list is padded here.
    if (loadingCircleSprite.size() < 8) loadingCircleSprite.resize(8);
}

int MenuController::SceneIndex() const {
    engine::Scene* scene = Object().GetScene();
    // -1 equals neither scene constant, so callers treat a missing scene as neither title nor
    // game.
    return scene ? scene->BuildIndex() : -1;
}

void MenuController::OnStart() {
    // Replaces whatever the layout set. With no fade box, the panels still slide but nothing
    // darkens.
    fadeBox = Object().GetScene() ? Object().GetScene()->Find("FadeBox") : nullptr;
    if (!fadeBox) engine::Log("MenuController: the scene has no active \"FadeBox\"; open panels will not darken the screen");
}

void MenuController::StartGame() { StartRoutine(C_StartGame()); }

void MenuController::OpenSettingPanel() {
    if (SceneIndex() == kGameScene) {
        DialogueManager* dialogue = DialogueManager::Find(Object().GetScene());
        if (dialogue) {
            // A command runs or another panel is open.
            if (dialogue->b_optionMode || dialogue->b_commanding) return;
            // Held before the slide begins, so a second press during it is turned away by the test
            // above.
            dialogue->b_optionMode = true;
        }
    }
    StartRoutine(C_Open(SettingPanel, true));
}

void MenuController::CloseSettingPanel() { StartRoutine(C_CloseSettingPanel()); }

void MenuController::OpenAlbumPanel() { StartRoutine(C_Open(albumPanel, true)); }

void MenuController::CloseAlbumPanel() { StartRoutine(C_Open(albumPanel, false)); }

// One routine for both directions, with the end points swapped. Halfway through opening, alpha is
// 0.5, x is -960 and the darkness 0.2.
Routine MenuController::C_Open(engine::SceneObject* _object, bool _open) {
    auto* group = _object ? _object->GetComponent<engine::Group>() : nullptr;
    auto* box = fadeBox ? fadeBox->GetComponent<engine::Image>() : nullptr;
    // Only logged: the loop still runs without a group, so the fade box changes and a closing call
    // still releases the dialogue.
    if (!group) engine::Log("MenuController: a panel to slide needs an object with a group");
    if (_open && box) {
        // The game scene's fade box doubles as the next-day blackout, which switches it off.
        fadeBox->SetActive(true);
        box->enabled = true;
    }
    const float alphaFrom = _open ? 0 : 1, alphaTo = _open ? 1 : 0;
    const float xFrom = _open ? kClosedX : 0, xTo = _open ? 0 : kClosedX;
    const float darkFrom = _open ? 0 : kDarkness, darkTo = _open ? kDarkness : 0;
    BOMNAL_AWAIT(engine::C_TimedLoop(
        1.0f,
        [=](float t) {
            if (group) {
                group->alpha = engine::Lerp(alphaFrom, alphaTo, t);
                _object->localPosition = {engine::Lerp(xFrom, xTo, t), 0, 0};
            }
            if (box) box->color = {0, 0, 0, engine::Lerp(darkFrom, darkTo, t)};
        },
        engine::LoopTest::Exclusive));
    // Done after the slide, so the dialogue stays held while the panel is still moving.
    if (!_open) {
        if (box) box->enabled = false;
        if (SceneIndex() == kGameScene)
            if (DialogueManager* dialogue = DialogueManager::Find(Object().GetScene())) dialogue->b_optionMode = false;
    }
    co_await engine::NextFrame{};
}

Routine MenuController::C_CloseSettingPanel() {
    // Awaited so that b_optionMode is already released when auto mode starts.
    co_await C_Open(SettingPanel, false);
    if (SceneIndex() != kGameScene) co_return;
    engine::SceneObject* panel = Object().GetScene()->Find("SettingPanel");
    auto* settings = panel ? panel->GetComponent<SettingController>() : nullptr;
    // Read after the panel has closed, so a mode just changed in it counts.
    if (!settings || settings->b_ClickMode) co_return;
    co_await engine::Seconds{0.5};
    if (DialogueManager* dialogue = DialogueManager::Find(Object().GetScene())) StartRoutine(dialogue->C_AutoMode(1.5f));
}

Routine MenuController::C_StartGame() {
    // Set before the first wait, so the back key is ignored from the start of loading.
    b_isLoadingGame = true;
    co_await C_FadeInLoadingCircle();
    // Started on its own because it never ends; awaiting it would keep the load from beginning.
    StartRoutine(C_LoadingCircle());
    auto load = engine::SceneLoader::LoadSceneAsync("02_GameScene");
    load->allowActivation = false;
    while (true) {
        if (load->isDone) {
            // Done with less than full progress means the load failed.
            if (load->progress < 1) GiveBackTheTitle();
            co_return;
        }
        // The scene may take over only from 0.9 on; until then the title and circle stay up.
        if (load->progress >= 0.9f) load->allowActivation = true;
        co_await engine::NextFrame{};
    }
}

// The game scene could not be built (the loader has said why): a circle turning
// forever over a title that takes no taps would leave the player nothing to do.
void MenuController::GiveBackTheTitle() {
    engine::Log("MenuController: the game scene could not be loaded; the title takes taps again");
    // Ends the turning circle too, which has no exit of its own.
    StopAllRoutines();
    if (loadingPanel) loadingPanel->SetActive(false);
    b_isLoadingGame = false;
}

Routine MenuController::C_FadeInLoadingCircle() {
    if (loadingPanel) loadingPanel->SetActive(true);
    auto* group = loadingPanel ? loadingPanel->GetComponent<engine::Group>() : nullptr;
    BOMNAL_AWAIT(engine::C_TimedLoop(
        1.0f, [group](float t) { if (group) group->alpha = engine::Lerp(0, 1, t); }, engine::LoopTest::Exclusive));
}

Routine MenuController::C_LoadingCircle() {
    loadingFrame_ = 0;
    float accumulated = 0;
    while (true) {
        accumulated += engine::CurrentClock().FrameTime();
        // With frames of 0.04 the sum passes 0.1 at 0.12, the picture changes and 0.02 is kept. At
        // most one picture changes per frame, so a long frame is made up over the following ones.
        if (accumulated > kCircleStep) {
            // The remainder carries over, so the circle keeps time whatever the frame rate.
            accumulated -= kCircleStep;
            // Counts 0 to 7 and returns to 0.
            loadingFrame_ = loadingFrame_ + 1 == 8 ? 0 : loadingFrame_ + 1;
            if (loadingCircleImage) loadingCircleImage->sprite = loadingCircleSprite[loadingFrame_];
        }
        co_await engine::NextFrame{};
    }
}

void MenuController::OnFrame() {
    if (!engine::Input::GetBackKeyDown()) return;
    const int index = SceneIndex();
    if (index == kTitleScene) {
        if (b_isClickedExit || b_isLoadingGame) return;
        b_isClickedExit = true;
    } else if (index == kGameScene) {
        DialogueManager* dialogue = DialogueManager::Find(Object().GetScene());
        // Back is ignored while a command runs, while something else holds the dialogue, or before
        // it is ready for a click.
        if (!dialogue || dialogue->b_commanding || dialogue->b_optionMode || !dialogue->b_readyToClick) return;
        dialogue->b_optionMode = true;
    } else {
        // Other scenes leave the back key alone.
        return;
    }
    OpenQuitBox();
}

void MenuController::OpenQuitBox() {
    // Needs a scene: OnFrame comes here only after SceneIndex gave the title or the game.
    engine::Scene* scene = Object().GetScene();
    engine::SceneObject* canvas = scene->Find("Canvas");
    // A missing canvas and a missing template both end as a null box and share the path below.
    engine::SceneObject* box = canvas ? scene->Instantiate(popWindowExit, *canvas) : nullptr;
    if (!box) {
        // Without a box nothing could clear the hold again: let go at once.
        engine::Log("MenuController: cannot show the quit box (needs a \"Canvas\" and the template \"" + popWindowExit +
                    "\")");
        // Undoes just the hold that OnFrame took for this scene.
        if (SceneIndex() == kTitleScene) b_isClickedExit = false;
        else if (DialogueManager* dialogue = DialogueManager::Find(scene)) dialogue->b_optionMode = false;
        return;
    }
    box->SetName("PopWindowExit");
    box->localPosition = {0, 0, 0};
    box->SetActive(true);
}

}  // namespace game
