/*
 * Records shown lines in a per-day history and lists them in a scrolling panel. The static
 * recorders reach the instance that OnCreate registers. Opening takes the dialogue's b_optionMode,
 * builds one row per entry and scrolls to the newest; OnFrame then turns input into scrolling or
 * closing. Closing hides the panel at once but gives the mode back a frame later, and may then
 * start auto mode.
 */
#include "game/screens/BacklogController.h"

#include <algorithm>

#include "engine/base/Input.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/base/Log.h"
#include "engine/core/Geometry.h"
#include "engine/core/Manager.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/render/TextLayout.h"
#include "engine/routine/TimedLoop.h"
#include "game/scenario/DialogueManager.h"
#include "game/sound/SoundManager.h"
#include "game/state/DataManager.h"
#include "game/state/SettingController.h"

namespace game {
namespace {
// Seconds between letting the engine go and starting auto mode.
constexpr float kAutoDelay = 0.5f;
constexpr float kAutoTime = 1.5f;

using engine::ComponentOf;

int Today() { return DataManager::GetInstance().day; }
}  // namespace

BacklogController* BacklogController::Find(engine::Scene* scene) {
    if (!scene) scene = engine::ActiveScene();
    return scene ? scene->FindComponent<BacklogController>(false) : nullptr;
}

void BacklogController::Record(BacklogEntry entry) {
    if (BacklogController* b = engine::Manager<BacklogController>::Existing()) b->history_.Add(Today(), std::move(entry));
}

void BacklogController::RecordContinued(const std::string& more, const BacklogVoice& voice) {
    if (BacklogController* b = engine::Manager<BacklogController>::Existing()) b->history_.Extend(Today(), more, voice);
}

void BacklogController::OnCreate() {
    engine::Manager<BacklogController>::SetInstance(this);
    if (!dialogueManager || !backlogPanel || !viewport || !rows || rowTemplate.empty())
        engine::Log("BacklogController: the layout must set dialogueManager, backlogPanel, viewport, rows and rowTemplate");
    // Hidden even if the layout left it active, to agree with open_ starting as false.
    if (backlogPanel) backlogPanel->SetActive(false);
}

void BacklogController::Fields(engine::FieldVisitor& v) {
    v.Ref("dialogueManager", dialogueManager);
    v.Ref("backlogPanel", backlogPanel);
    v.Ref("viewport", viewport);
    v.Ref("rows", rows);
    v.Field("rowTemplate", rowTemplate);
    v.Field("phoneRowSprite", phoneRowSprite);
    // For dumps: what the panel lists, and the clip of each voiced entry.
    std::vector<std::string> entries, voices;
    for (const BacklogEntry& e : history_.Entries()) {
        entries.push_back(e.Shown());
        // An unvoiced entry adds an empty string, so both lists keep the same indices.
        voices.push_back(e.voice ? e.voice.clip : "");
    }
    v.Field("entries", entries);
    v.Field("voices", voices);
    v.Field("b_open", open_);
    v.Field("scroll", scroll_);
}

float BacklogController::MaxScroll() const {
    if (!rows || !viewport) return 0;
    // Rows 1500 high in a viewport of 800 give 700. A list that fits gives 0 rather than a
    // negative number, which also keeps the clamp bounds in ScrollTo in order.
    return std::max(0.0f, rows->size.y - viewport->size.y);
}

// Out-of-range offsets are clamped, so callers can add or subtract a step freely. With rows 1500
// high and a viewport of 800, offset 0 puts the rows at y -350 and offset 700 at 350, where the
// bottom edges meet.
void BacklogController::ScrollTo(float offset) {
    scroll_ = std::clamp(offset, 0.0f, MaxScroll());
    // Offset 0 puts the list's top on the viewport's top.
    if (rows && viewport) rows->localPosition.y = viewport->size.y / 2 - rows->size.y / 2 + scroll_;
}

void BacklogController::OpenBacklog() {
    if (open_ || !dialogueManager || !backlogPanel) return;
    // A choice list, the draw, a menu, a phone or a hidden box owns the screen.
    if (dialogueManager->b_optionMode || dialogueManager->b_commanding) return;
    // Taken before the panel shows; C_Close gives it back.
    dialogueManager->b_optionMode = true;
    open_ = true;
    // The day may have changed without a new line being recorded, so old lines are dropped here
    // too.
    history_.KeepDay(Today());
    BuildRows();
    backlogPanel->SetActive(true);
    // Has to follow BuildRows, which sets the row height that MaxScroll reads.
    ScrollTo(MaxScroll());
    StartRoutine(C_FadeIn());
}

engine::Routine BacklogController::C_FadeIn() {
    auto* group = ComponentOf<engine::Group>(backlogPanel);
    if (!group) co_return;
    BOMNAL_AWAIT(engine::C_TimedLoop(kFadeTime, [group](float f) { group->alpha = f; }, engine::LoopTest::Exclusive));
    group->alpha = 1;
}

void BacklogController::CloseBacklog() {
    if (!open_ || closing_) return;
    // Ends a fade-in still under way. It must come before C_Close is started, or it would stop
    // that as well.
    StopAllRoutines();
    StartRoutine(C_Close());
}

engine::Routine BacklogController::C_Close() {
    // open_ stays true through the wait below, so this flag is what keeps OnFrame and a second
    // CloseBacklog out until the engine is let go.
    closing_ = true;
    dragging_ = false;
    if (backlogPanel) backlogPanel->SetActive(false);
    ClearRows();
    // The tap or key that closed the panel is not also a tap on the stage or the back
    // key's quit box: the engine is let go a frame later.
    co_await engine::NextFrame{};
    if (dialogueManager) dialogueManager->b_optionMode = false;
    open_ = false;
    closing_ = false;
    SettingController* settings = SoundManager::GetInstance().settingController;
    // Auto mode is started only with b_ClickMode off.
    if (!dialogueManager || !settings || settings->b_ClickMode) co_return;
    co_await engine::Seconds{kAutoDelay};
    StartRoutine(dialogueManager->C_AutoMode(kAutoTime));
}

void BacklogController::ClearRows() {
    if (!rows) return;
    for (auto& row : rows->Children()) {
        row->SetActive(false);  // out of the stack at once; gone at the frame's end
        row->Destroy();
    }
}

void BacklogController::BuildRows() {
    ClearRows();
    engine::Scene* scene = Object().GetScene();
    if (!scene || !rows || !viewport) return;
    const auto& entries = history_.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const BacklogEntry& entry = entries[i];
        engine::SceneObject* row = scene->Instantiate(rowTemplate, *rows);
        // The same template name serves every row, so one failure ends the loop.
        if (!row) {
            engine::Log("BacklogController: no template named " + rowTemplate);
            break;
        }
        engine::SceneObject* nameObject = row->Child(0);
        engine::SceneObject* textObject = row->Child(1);
        engine::SceneObject* replayObject = row->Child(2);
        if (auto* name = ComponentOf<engine::TextLabel>(nameObject)) name->SetText(entry.name);
        if (auto* text = ComponentOf<engine::TextLabel>(textObject)) {
            // The text must be set before its height is measured below.
            text->SetText(entry.text);
            // A long sentence makes its row taller rather than being cut.
            const float height = std::max(textObject->size.y, engine::LayOutLabel(*text, textObject->size.x).height);
            // With 24 of padding on either side, a sentence 130 high needs a row of 178; a
            // template row that is already taller keeps its height.
            row->size.y = std::max(row->size.y, height + 2 * kRowPadding);
            textObject->size.y = height;
            // The sentence is centred in its row, so its top edge lies at half its height. For a
            // sentence 130 high and a name 40 high, the name goes to 65 - 20 = 45.
            textObject->localPosition.y = 0;
            // The name stands level with the sentence's first line.
            if (nameObject) nameObject->localPosition.y = height / 2 - std::min(height, nameObject->size.y) / 2;
        }
        if (entry.phone && !phoneRowSprite.empty())
            if (auto* image = row->GetComponent<engine::Image>()) image->sprite = engine::ResourceLoader::LoadSprite(phoneRowSprite);
        if (auto* replay = ComponentOf<engine::Button>(replayObject)) {
            replayObject->SetActive(static_cast<bool>(entry.voice));
            // Clears listeners that came with the template, leaving one action per button.
            replay->RemoveAllListeners();
            // The listener keeps an index, not a pointer into the history; ReplayVoice checks it
            // again when the button is pressed.
            const int index = static_cast<int>(i);
            replay->AddListener([this, index] { ReplayVoice(index); });
            replay->handlers = {"BacklogController.ReplayVoice"};
        }
    }
    if (auto* stack = rows->GetComponent<engine::VerticalStack>()) {
        // The first pass is needed to learn the content height.
        stack->Arrange();
        // At least as tall as the viewport: content of 300 in a viewport of 800 gives 800, so a
        // short list starts at the top and MaxScroll is 0.
        rows->size.y = std::max(viewport->size.y, stack->ContentHeight());
        stack->Arrange();  // again for the new height: the stack fills from its top
    }
}

void BacklogController::ReplayVoice(int index) {
    const auto& entries = history_.Entries();
    if (index < 0 || index >= static_cast<int>(entries.size()) || !entries[index].voice) return;
    const BacklogVoice& voice = entries[index].voice;
    SoundManager& sound = SoundManager::GetInstance();
    if (voice.heroine == CommandKeyword::JiyooVoice) sound.PlayJiyooVoice(voice.clip);
    else if (voice.heroine == CommandKeyword::HannahVoice) sound.PlayHannahVoice(voice.clip);
    else if (voice.heroine == CommandKeyword::RuliVoice) sound.PlayRuliVoice(voice.clip);
}

// While open, back is handled before scrolling, and each close returns at once so that no later
// step moves a list whose rows have been cleared.
void BacklogController::OnFrame() {
    const engine::InputState& input = engine::Input::State();
    if (!open_) {
        if (input.historyPressed) OpenBacklog();
        return;
    }
    if (closing_) return;
    if (input.backPressed) {
        CloseBacklog();
        return;
    }
    if (input.historyPressed) ScrollTo(scroll_ - kWheelStep);
    // Turning on past the newest line closes the panel, as reading on would.
    if (input.advancePressed) {
        // At 640 of 700, one press stops at 700 and the next closes. A list that fits closes on
        // the first press.
        if (scroll_ >= MaxScroll()) {
            CloseBacklog();
            return;
        }
        ScrollTo(scroll_ + kWheelStep);
    }
    // A drag must begin inside the viewport, but then follows the pointer outside it until
    // release.
    if (input.pointerPressed && viewport && engine::CanvasRect(*viewport).Contains(input.pointerPosition)) {
        dragging_ = true;
        dragY_ = input.pointerPosition.y;
    }
    // On the frame of the press the difference is 0. Later, a pointer going from 500 to 470 adds
    // 30 to the scroll.
    if (dragging_) {
        // Canvas y grows downwards: pulling the list up shows newer lines.
        ScrollTo(scroll_ + dragY_ - input.pointerPosition.y);
        // Updated even when the scroll was clamped, so reversing the drag at either end moves the
        // list at once.
        dragY_ = input.pointerPosition.y;
        if (!input.pointerHeld || input.pointerReleased) dragging_ = false;
    }
}

}  // namespace game
