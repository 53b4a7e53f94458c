// Fast skip: from wherever the player is to the scenario's last line. The skipped lines'
// commands are read, not played; the stage they leave behind is rebuilt behind the
// horizontal wipe box, and the last line plays as usual. Music, effects, voices, phone
// messages, shakes, emoticons and dates of the skipped lines are not replayed.
#include "engine/base/Log.h"
#include "engine/core/Manager.h"
#include "engine/core/Scene.h"
#include "engine/core/Teardown.h"
#include "engine/routine/TimedLoop.h"
#include "game/common/TextTable.h"
#include "game/scenario/DialogueManager.h"
#include "game/scenario/SkipRecord.h"
#include "game/stage/DialogueCellphoneController.h"
#include "game/stage/SpriteManager.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Weak;

constexpr float kSlideTime = 0.45f;
constexpr float kOffStage = 4000;
constexpr float kDarkenTime = 0.35f;

// The background the stage shows now, by the name a command gives it; none when it has
// no sprite, or was removed (its sprite stays behind at alpha 0 and must not come back).
std::string BackgroundOnStage(const SpriteManager& stage) {
    const engine::Image* image = stage.backgroundImage;
    if (!image || !image->sprite || image->color.a == 0) return "";
    std::string path = engine::NameOf(image->sprite);
    constexpr std::string_view kFolder = "1_Background/";
    return path.starts_with(kFolder) ? path.substr(kFolder.size()) : path;
}

// Clears both flags however the skip ends, so a stopped skip never leaves the engine held.
struct SkipFlags {
    DialogueManager& d;
    bool done = false;
    ~SkipFlags() {
        if (done) return;
        d.b_optionMode = false;
        d.b_ClickedSkip = false;
    }
};

}  // namespace

void DialogueManager::Skip() {
    if (!b_ClickedSkip) StartRoutine(C_NewSkip());
}

engine::Routine DialogueManager::C_NewSkip() {
    if (!b_readyToClick || b_commanding || b_optionMode) co_return;
    b_ClickedSkip = true;
    b_optionMode = true;
    SkipFlags flags{*this};

    SpriteManager& stage = SpriteManager::GetInstance();
    const SkipRecord record = SkipRecord::Build(line, BackgroundOnStage(stage));

    engine::Scene* scene = Object().GetScene();
    Weak<SceneObject> characters = scene && scene->Find("Characters") ? scene->Find("Characters")->WeakSelf() : Weak<SceneObject>();
    Weak<SceneObject> extras = scene && scene->Find("Extras") ? scene->Find("Extras")->WeakSelf() : Weak<SceneObject>();
    Weak<SceneObject> box = stage.transitionBox_hor ? stage.transitionBox_hor->WeakSelf() : Weak<SceneObject>();
    auto slide = [box](float from, float to) {
        return engine::C_TimedLoop(kSlideTime, [box, from, to](float f) {
            if (SceneObject* b = box.Get()) b->localPosition = {engine::Lerp(from, to, f), 0, 0};
        });
    };

    BOMNAL_AWAIT(slide(-kOffStage, 0));
    BOMNAL_AWAIT(engine::C_DestroyChildrenOnePerFrame(characters));
    BOMNAL_AWAIT(engine::C_DestroyChildrenOnePerFrame(extras));
    if (dialogueText) dialogueText->SetText("");
    if (cinematicText) cinematicText->SetText("");
    // The emptied line keeps no speaker: a last line that is a command (a choice list) would
    // otherwise show a name over an empty box.
    ShowTalker("");
    // A conversation skipped out of is put away; its darkening goes below, unless cinematic mode keeps it.
    DialogueCellphoneController* phone = engine::Manager<DialogueCellphoneController>::Existing();
    const bool phoneWasOpen = phone && phone->OpenCellphone();
    if (phoneWasOpen) phone->CloseAtOnce();
    for (const CharacterInfo& info : record.characters) stage.SkipCharacterOuput(info);
    stage.SkipBackgroundOutput(record.background);

    if (record.cinematic == 1 && !b_cinematicMode) {
        b_cinematicMode = true;
        if (dialogueText) dialogueText->SetText("");
        engine::SetGroupAlpha(dialogueBox, 0);
        co_await StartRoutine(stage.C_FadeBackground(kDarkenTime));
    } else if (record.cinematic == 0 && b_cinematicMode) {
        b_cinematicMode = false;
        if (cinematicText) cinematicText->SetText("");
        engine::SetGroupAlpha(dialogueBox, 1);
        co_await StartRoutine(stage.C_UndoBackground(kDarkenTime));
    }
    if (phoneWasOpen && !b_cinematicMode && !record.background.empty()) co_await StartRoutine(stage.C_UndoBackground(0));
    if (stage.SD_Image) stage.SD_Image->Object().SetActive(false);
    if (record.connect == 1) b_connectMode = true;
    else if (record.connect == 0) b_connectMode = false;

    BOMNAL_AWAIT(slide(0, kOffStage));
    // A final line break leaves an empty piece that is no line to land on.
    int last = static_cast<int>(line.size()) - 1;
    while (last > 0 && Trim(line[last]).empty()) --last;
    nowIndex = last;
    // The background fades above cleared the ready flag; the last line must still play.
    b_readyToClick = true;
    StartRoutine(C_Talk());
    b_optionMode = false;
    b_ClickedSkip = false;
    flags.done = true;
}

}  // namespace game
