/*
 * Runs the phone chat that takes the place of the normal dialogue. C_OpenMessage(true) hides the
 * dialogue and characters, darkens the background and then slides the phone up; each
 * C_GenerateMessageBox adds one message to the list; C_OpenMessage(false) goes back in reverse
 * order and empties the list. CloseAtOnce closes the phone, empties the list and shows the
 * dialogue again without waiting. The code finds a box's parts by child position, so the templates
 * must keep their order. The phone, the list and the bubble are held weakly across waits, since
 * they may be destroyed meanwhile.
 */
#include "game/stage/DialogueCellphoneController.h"

#include "engine/base/Log.h"
#include "engine/core/Manager.h"
#include "engine/core/Scene.h"
#include "engine/core/Teardown.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/routine/TimedLoop.h"
#include "game/common/TextTable.h"
#include "game/scenario/DialogueManager.h"
#include "game/screens/BacklogController.h"
#include "game/stage/SpriteManager.h"
#include "game/state/DataManager.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Weak;

constexpr float kSlideTime = 0.5f;
constexpr float kClosedY = -1080;
constexpr float kDarkenTime = 0.35f;
constexpr engine::Vec2 kListSize{645, 683.7f};
// The list grows by one box pitch from the sixth message on (a little at the fifth), so
// the newest message stays at the bottom of the phone's screen.
constexpr float kGrowthFromSixth = 140;
// From the reset height of 683.7 the fifth message makes the list 713.7 high and the sixth 853.7.
constexpr float kGrowthAtFifth = 30;
constexpr float kBubblePadding = 50;
constexpr float kBubbleHeight = 100;
constexpr float kMessagePause = 0.5f;
constexpr float kClosePause = 0.2f;

using engine::ComponentOf;

}  // namespace

DialogueCellphoneController& DialogueCellphoneController::GetInstace() {
    return engine::Manager<DialogueCellphoneController>::Get();
}

void DialogueCellphoneController::OnCreate() { engine::Manager<DialogueCellphoneController>::SetInstance(this); }

void DialogueCellphoneController::Fields(engine::FieldVisitor& v) {
    v.Ref("dialogueBox", dialogueBox);
    v.Ref("dialogueCellphoneScreen", dialogueCellphoneScreen);
    v.Ref("characters", characters);
    v.Ref("extras", extras);
    v.Ref("dialogueCellphone", dialogueCellphone);
    v.Field("playerMessageBox", playerMessageBox);
    v.Field("otherMessageBox", otherMessageBox);
    v.Field("jiyooProfile", jiyooProfile);
    v.Field("hannahProfile", hannahProfile);
    v.Field("ruliProfile", ruliProfile);
    v.Field("unknownProfile", unknownProfile);
    v.Ref("cellphoneCharName", cellphoneCharName);
    v.Field("b_openCellphone", b_openCellphone);
}

// Each limit belongs to the step below it: 20 gives 0, 21 gives 1, 80 gives 3 and 81 gives 4.
int DialogueCellphoneController::LoveStep(int love) {
    if (love > 80) return 4;
    if (love > 60) return 3;
    if (love > 40) return 2;
    if (love > 20) return 1;
    return 0;
}

// Matches the script's name exactly. The player gets no label or picture, a heroine gets her full
// name and a profile for her present love value, and other names are shown as given with
// unknownProfile.
DialogueCellphoneController::Sender DialogueCellphoneController::SenderOf(const std::string& name) const {
    if (name == "최범") return {true, "", nullptr};
    struct Heroine {
        const char* stageName;
        const char* fullName;
        const std::vector<engine::Sprite>* profiles;
        int DataManager::*love;
    };
    const Heroine heroines[] = {
        {"지유", "김지유", &jiyooProfile, &DataManager::jy_love},
        {"한나", "강한나", &hannahProfile, &DataManager::hn_love},
        {"루리", "이루리", &ruliProfile, &DataManager::rl_love},
    };
    for (const Heroine& h : heroines) {
        if (name != h.stageName) continue;
        int step = LoveStep(DataManager::GetInstance().*(h.love));
        // A profile list too short for the step falls back: with three sprites, a love of 70 gives
        // step 3, outside 0 to 2, so unknownProfile is used.
        engine::Sprite profile = step < static_cast<int>(h.profiles->size()) ? (*h.profiles)[step] : unknownProfile;
        return {false, h.fullName, profile};
    }
    return {false, name, unknownProfile};
}

SceneObject* DialogueCellphoneController::MakeBox(const Sender& sender) {
    engine::Scene* scene = Object().GetScene();
    const std::string& templateName = sender.player ? playerMessageBox : otherMessageBox;
    SceneObject* box = scene && dialogueCellphoneScreen ? scene->Instantiate(templateName, *dialogueCellphoneScreen) : nullptr;
    if (!box) {
        engine::Log("메시지 상자를 만들 수 없습니다: " + templateName);
        return nullptr;
    }
    if (!sender.player) {
        // In the other side's template child 0 is the name and child 1 the picture; child 2, the
        // bubble, is filled by C_GenerateMessageBox.
        if (auto* name = ComponentOf<engine::TextLabel>(box->Child(0))) name->SetText(sender.label);
        if (auto* picture = ComponentOf<engine::Image>(box->Child(1))) picture->sprite = sender.profile;
        engine::SetGroupAlpha(box, 1);
    }
    return box;
}

engine::Routine DialogueCellphoneController::C_OpenMessage(bool _open, std::string _charName) {
    b_openCellphone = _open;
    if (cellphoneCharName) cellphoneCharName->SetText(_charName);
    SpriteManager& stage = SpriteManager::GetInstance();
    Weak<SceneObject> phone = dialogueCellphone ? dialogueCellphone->WeakSelf() : Weak<SceneObject>();
    auto slide = [phone](float from, float to) {
        return engine::C_TimedLoop(kSlideTime, [phone, from, to](float f) {
            if (SceneObject* p = phone.Get()) p->localPosition = {0, engine::Lerp(from, to, f), 0};
        }, engine::LoopTest::Exclusive);
    };
    // Sliding from where the phone stands, not from a fixed end, avoids a jump when it is already
    // partly moved.
    const float oldY = dialogueCellphone ? dialogueCellphone->localPosition.y : 0;

    if (_open) {
        for (SceneObject* o : {dialogueBox, characters, extras}) engine::SetGroupAlpha(o, 0);
        if (DialogueManager* d = DialogueManager::Find(Object().GetScene())) {
            if (d->dialogueText) d->dialogueText->SetText("");
            if (d->cinematicText) d->cinematicText->SetText("");
        }
        co_await StartRoutine(stage.C_FadeBackground(kDarkenTime));
        BOMNAL_AWAIT(slide(oldY, 0));
        co_await engine::NextFrame{};
        co_return;
    }

    if (cellphoneCharName) cellphoneCharName->SetText("");
    BOMNAL_AWAIT(slide(oldY, kClosedY));
    co_await StartRoutine(stage.C_UndoBackground(kDarkenTime));
    for (SceneObject* o : {dialogueBox, characters, extras}) engine::SetGroupAlpha(o, 1);
    Weak<SceneObject> list = dialogueCellphoneScreen ? dialogueCellphoneScreen->WeakSelf() : Weak<SceneObject>();
    BOMNAL_AWAIT(engine::C_DestroyChildrenOnePerFrame(list));
    // Height added by a long chat is dropped here, after the boxes are gone, so the next chat
    // grows from the same start.
    if (SceneObject* l = list.Get()) l->size = kListSize;
    co_await engine::Seconds{kClosePause};
}

void DialogueCellphoneController::CloseAtOnce() {
    b_openCellphone = false;
    if (cellphoneCharName) cellphoneCharName->SetText("");
    if (dialogueCellphone) dialogueCellphone->localPosition = {0, kClosedY, 0};
    for (SceneObject* o : {dialogueBox, characters, extras}) engine::SetGroupAlpha(o, 1);
    if (!dialogueCellphoneScreen) return;
    for (auto& box : dialogueCellphoneScreen->Children()) box->Destroy();
    dialogueCellphoneScreen->size = kListSize;
}

engine::Routine DialogueCellphoneController::C_GenerateMessageBox(std::string _charName, std::string _sentence) {
    if (!dialogueCellphoneScreen) {
        engine::Log("메시지 목록이 없습니다: " + _sentence);
        co_return;
    }
    dialogueCellphoneScreen->localPosition = {0, 0, 0};
    // Counted before the new box is added, so 4 here means this is the fifth message.
    const int n = dialogueCellphoneScreen->ChildCount();
    engine::Scene* scene = Object().GetScene();
    // Found by name, so renaming the object in the scene stops the growth.
    if (SceneObject* growing = scene ? scene->Find("DialogueCellphoneScreen") : nullptr) {
        if (n >= 5) growing->size.y += kGrowthFromSixth;
        else if (n == 4) growing->size.y += kGrowthAtFifth;
    }
    const Sender sender = SenderOf(_charName);
    {
        std::string shown;
        for (const std::string& piece : SplitFields(_sentence, '_')) shown += (shown.empty() ? "" : "\n") + piece;
        // Logged before the box is made, so the line is in the backlog even if the box cannot be
        // built. The player's label is empty, hence the script's own name is used.
        BacklogController::Record({sender.player ? _charName : sender.label, shown, true, {}});
    }
    SceneObject* box = MakeBox(sender);
    if (!box) co_return;
    // The player's template has the bubble first; the other side's has the name and picture before
    // it. The text is the bubble's first child in both.
    SceneObject* bubbleObject = box->Child(sender.player ? 0 : 2);
    SceneObject* textObject = bubbleObject ? bubbleObject->Child(0) : nullptr;
    if (!ComponentOf<engine::TextLabel>(textObject)) {
        engine::Log("메시지 상자에 말풍선이 없습니다: " + (sender.player ? playerMessageBox : otherMessageBox));
        co_return;
    }
    Weak<SceneObject> bubble = bubbleObject->WeakSelf();
    Weak<engine::TextLabel> text = textObject->GetWeak<engine::TextLabel>();
    const std::vector<std::string> pieces = SplitFields(_sentence, '_');
    for (size_t i = 0; i < pieces.size(); ++i) {
        engine::TextLabel* label = text.Get();
        if (!label) co_return;
        // Adds one piece a frame, with a line break after all but the last: "a_b" shows "a" and a
        // break, then "b" a frame later.
        label->SetText(label->Text() + pieces[i] + (i + 1 < pieces.size() ? "\n" : ""));
        co_await engine::NextFrame{};
    }
    if (engine::TextLabel* label = text.Get()) {
        // Measured once the whole text is in. A preferred width of 200 gives a bubble 250 wide and
        // a text 200 wide, both 100 high.
        float width = label->PreferredWidth();
        if (SceneObject* b = bubble.Get()) b->size = {width + kBubblePadding, kBubbleHeight};
        label->Object().size = {width, kBubbleHeight};
    }
    co_await engine::Seconds{kMessagePause};
}

}  // namespace game
