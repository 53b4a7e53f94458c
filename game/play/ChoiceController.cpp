/*
 * Carries a choice list from its file to its clean-up. SetChoiceData parses a file into
 * choiceData, C_OutputChoiceData builds the boxes from it, and C_CleanChoiceData takes the panel
 * down, so the read has to come before the output. Both routines spread their work over frames,
 * which is why the container and the boxes are reached through weak handles. An output that cannot
 * be answered ends in Withdraw, which puts back the DialogueManager flags saved when it began; a
 * normal clean-up sets them to fixed values instead.
 */
#include "game/play/ChoiceController.h"

#include <algorithm>

#include "engine/assets/ResourceLoader.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/routine/TimedLoop.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataPaths.h"
#include "engine/store/JsonRecord.h"
#include "game/common/StatUnits.h"
#include "game/common/TextTable.h"
#include "game/play/ChoiceBox.h"
#include "game/scenario/DialogueManager.h"
#include "game/state/DataManager.h"

namespace game {
namespace {

// Shared by the fade-in and the fade-out, so a change here alters both.
constexpr float kFadeTime = 0.5f;


// Keeps what the label already holds and puts a line break only between entries, so the label must
// be cleared before the first condition. A null label is skipped, which lets a box template do
// without a condition label.
void AppendLine(engine::TextLabel* label, const std::string& colour, const std::string& text) {
    if (!label) return;
    std::string t = label->Text();
    if (!t.empty()) t += "\n";
    label->SetText(t + "<color=" + colour + ">" + text + "</color>");
}

// An empty name counts as not owned: it would fail as a needed ability and pass as a barred one.
bool Owns(const std::string& name) {
    auto& list = DataManager::GetInstance().ability;
    return !name.empty() && std::find(list.begin(), list.end(), name) != list.end();
}

// A record field visited as one nested object in dumps.
struct RecordFields {
    engine::FieldVisitor& v;
    // ChoiceData::Fields calls its visitor like a function, while the engine's visitor has a Field
    // method; this operator joins the two.
    template <class T>
    void operator()(const char* key, T& value) { v.Field(key, value); }
};

}  // namespace

// Null when there is no active scene, no object of that name or no such component on it, so
// callers have to test the result.
ChoiceController* ChoiceController::Find() {
    engine::Scene* scene = engine::ActiveScene();
    engine::SceneObject* object = scene ? scene->Find("ChoiceController") : nullptr;
    return object ? object->GetComponent<ChoiceController>() : nullptr;
}

void ChoiceController::Fields(engine::FieldVisitor& v) {
    v.Ref("dialogueManager", dialogueManager);
    v.Ref("choicePanel", choicePanel);
    v.Ref("choicesTransform", choicesTransform);
    v.Field("choiceBox", choiceBox);
    v.Field("b_choiceClicked", b_choiceClicked);
    // The nested record keeps the ten arrays under "choiceData" instead of mixing their keys with
    // the controller's own.
    v.Record("choiceData", [this](engine::FieldVisitor& r) {
        RecordFields fields{r};
        choiceData.Fields(fields);
    });
}

// An empty array means the key is not used and reads as empty without a message. With 2 entries, k
// = 1 returns the second, while k = 2 is logged and reads as empty.
std::string ChoiceController::Entry(const std::vector<std::string>& array, const char* key, size_t k) const {
    if (array.empty()) return {};
    if (k < array.size()) return array[k];
    engine::Log("선택지 파일 " + file_ + ": choice" + std::to_string(k) + "의 " + key + " 항목이 없어 빈 값으로 읽습니다.");
    return {};
}

void ChoiceController::SetChoiceData(std::string _path) {
    auto text = engine::ResourceLoader::LoadText("ChoiceData/" + _path);
    found_ = text.has_value();
    // A missing file leaves choiceData, file_ and hasRecord_ from the previous read in place; only
    // found_ tells that this read failed, so check FileFound before starting an output.
    if (!text) {
        engine::Log("오류가 발생했습니다");
        return;
    }
    file_ = _path;
    auto record = engine::FromJson<ChoiceData>(*text);
    // Text that does not parse still counts as a found file. hasRecord_ turns false and choiceData
    // becomes empty, and the next output withdraws.
    hasRecord_ = record.has_value();
    choiceData = record ? std::move(*record) : ChoiceData{};
}

// The object found by name in the active scene wins; the bound reference is the fallback, and the
// result is null if both are lacking.
engine::SceneObject* ChoiceController::Container() const {
    engine::Scene* scene = engine::ActiveScene();
    engine::SceneObject* found = scene ? scene->Find("Choices") : nullptr;
    return found ? found : choicesTransform;
}

// Relies on the two flags C_OutputChoiceData saves before its first exit. It leaves b_commanding
// alone, unlike the clean-up.
void ChoiceController::Withdraw() {
    shown_ = false;
    if (choicePanel) choicePanel->SetActive(false);
    if (dialogueManager) {
        dialogueManager->b_optionMode = optionModeBefore_;
        dialogueManager->b_readyToClick = readyBefore_;
    }
}

// During the clean-up's fade-out shown_ and interactable are still true, so b_choiceClicked is
// what marks the list as answered in that time.
bool ChoiceController::WaitingForTap() const {
    auto* group = engine::ComponentOf<engine::Group>(choicePanel);
    return shown_ && !b_choiceClicked && choicePanel && choicePanel->ActiveInHierarchy() && group &&
           group->interactable;
}

engine::Routine ChoiceController::C_OutputChoiceData() {
    shown_ = false;
    b_choiceClicked = false;
    if (choicePanel) choicePanel->SetActive(true);
    // The flags are saved before they are overwritten, and ahead of every exit below, since each
    // of those calls Withdraw.
    if (dialogueManager) {
        optionModeBefore_ = dialogueManager->b_optionMode;
        readyBefore_ = dialogueManager->b_readyToClick;
        dialogueManager->b_optionMode = true;
        dialogueManager->b_readyToClick = false;
    }
    // An unanswerable panel would hold the scenario for ever: it goes away again.
    if (!hasRecord_) {
        engine::Log("선택지데이터를 찾을 수 없습니다");
        Withdraw();
        co_return;
    }
    const size_t qty = choiceData.choice.size();
    if (qty == 0) {
        engine::Log("선택지 파일 " + file_ + "에 선택지가 없습니다.");
        Withdraw();
        co_return;
    }
    engine::SceneObject* container = Container();
    engine::Scene* scene = engine::ActiveScene();
    if (!container || !scene) {
        engine::Log("ChoiceController: the container \"Choices\" is missing; no list is shown");
        Withdraw();
        co_return;
    }
    // Other code can run at each co_await and destroy the container, so it is looked up again
    // through this handle instead of keeping the raw pointer.
    engine::Weak<engine::SceneObject> weakContainer = container->WeakSelf();

    // The previous list goes one box per frame.
    while (auto* c = weakContainer.Get()) {
        if (c->ChildCount() == 0) break;
        c->Child(0)->Destroy();
        co_await engine::NextFrame{};
    }

    DataManager& data = DataManager::GetInstance();
    bool anyEnabled = false;
    for (size_t i = 0; i < qty; ++i) {
        container = weakContainer.Get();
        // A container that has gone in the meantime gives a null box too and takes the same exit
        // as a missing template. Boxes built by then stay under the hidden panel until the next
        // output destroys them.
        engine::SceneObject* box = container ? scene->Instantiate(choiceBox, *container) : nullptr;
        if (!box) {
            engine::Log("ChoiceController: the box template \"" + choiceBox + "\" is missing; no list is shown");
            Withdraw();
            co_return;
        }
        box->SetName("choice" + std::to_string(i));
        engine::Weak<engine::SceneObject> weakBox = box->WeakSelf();
        engine::Weak<engine::TextLabel> choiceLabel, conditionLabel;
        if (box->ChildCount() > 0) choiceLabel = box->Child(0)->GetWeak<engine::TextLabel>();
        if (box->ChildCount() > 1) conditionLabel = box->Child(1)->GetWeak<engine::TextLabel>();
        engine::Weak<engine::Button> button = box->GetWeak<engine::Button>();
        if (auto* b = button.Get()) b->interactable = true;
        if (auto* l = choiceLabel.Get()) l->SetText(choiceData.choice[i]);
        if (auto* l = conditionLabel.Get()) l->SetText("");
        // Conditions can only switch the button off, never back on, so one failure is enough
        // whatever the later ones give.
        auto disable = [&] {
            if (auto* b = button.Get()) b->interactable = false;
        };

        for (auto& unit : SplitStatUnits(Entry(choiceData.stat_needed, "stat_needed", i))) {
            if (!unit.separated)
                engine::Log("선택지 파일 " + file_ + ": choice" + std::to_string(i) + "의 stat_needed \"" + unit.stat +
                            "\"에 '_'가 없어 수치를 0으로 읽습니다.");
            // The needed amount is a minimum: for 5, a stat of 5 is met and 4 is not. A unit
            // without an amount is compared with 0.
            const int current = data.GetStatAmount(unit.stat);
            const bool met = current >= unit.amount.value_or(0);
            AppendLine(conditionLabel.Get(), met ? "green" : "red", unit.stat);
            if (!met) disable();
            co_await engine::NextFrame{};
        }
        std::string needed = Entry(choiceData.ability_needed, "ability_needed", i);
        if (!needed.empty())
            for (auto& name : SplitFields(needed, '/')) {
                const bool met = Owns(name);
                AppendLine(conditionLabel.Get(), met ? "green" : "red", name);
                if (!met) disable();
                co_await engine::NextFrame{};
            }
        std::string barred = Entry(choiceData.ability_debuff, "ability_debuff", i);
        if (!barred.empty())
            for (auto& name : SplitFields(barred, '/')) {
                // The test is reversed here: owning a barred ability turns its line red and
                // disables the box.
                const bool met = !Owns(name);
                AppendLine(conditionLabel.Get(), met ? "green" : "red", name);
                if (!met) disable();
                co_await engine::NextFrame{};
            }

        co_await engine::NextFrame{};
        // Frames have passed since the box was made, so it is fetched again before its branches
        // are handed over.
        if (auto* b = weakBox.Get()) {
            if (auto* choice = b->GetComponent<ChoiceBox>()) {
                choice->choiceFile = file_;
                choice->choiceIndex = static_cast<int>(i);
                auto parts = [&](const std::vector<std::string>& array, const char* key) {
                    return SplitFields(Entry(array, key, i), '|');
                };
                // A key whose array is empty is not copied, so the box keeps what its template
                // gave it. Otherwise the entry is cut at '|', and part n of each key belongs to
                // branch n.
                const ChoiceData& d = choiceData;
                if (!d.possibility.empty()) choice->possibility = parts(d.possibility, "possibility");
                if (!d.ability_discriminator.empty())
                    choice->ability_discriminator = parts(d.ability_discriminator, "ability_discriminator");
                if (!d.stat_discriminator.empty())
                    choice->stat_discriminator = parts(d.stat_discriminator, "stat_discriminator");
                if (!d.ability_gained.empty()) choice->ability_gained = parts(d.ability_gained, "ability_gained");
                if (!d.stat_changed.empty()) choice->stat_changed = parts(d.stat_changed, "stat_changed");
                if (!d.nextScenario.empty()) choice->nextScenario = parts(d.nextScenario, "nextScenario");
            }
        }
        // Read only after all conditions of this box have been tested; a box without a button does
        // not count as answerable.
        if (auto* b = button.Get(); b && b->interactable) anyEnabled = true;
        co_await engine::NextFrame{};
    }

    // Every box disabled: nothing could ever answer the list.
    if (!anyEnabled) {
        engine::Log("선택지 파일 " + file_ + ": 고를 수 있는 선택지가 없어 넘어갑니다.");
        Withdraw();
        co_return;
    }

    if (auto* backdrop = engine::ComponentOf<engine::Image>(choicePanel)) backdrop->enabled = true;
    {
        engine::Weak<engine::Group> group = choicePanel ? choicePanel->GetWeak<engine::Group>() : engine::Weak<engine::Group>();
        BOMNAL_AWAIT(engine::C_TimedLoop(kFadeTime, [group](float t) {
            if (auto* g = group.Get()) g->alpha = engine::Lerp(0, 1, t);
        }, engine::LoopTest::Exclusive));
    }
    // Taps are let in only after the fade has ended. shown_ follows with no wait between, so
    // WaitingForTap turns true in one step.
    if (auto* group = engine::ComponentOf<engine::Group>(choicePanel)) group->interactable = true;
    shown_ = true;
}

// Hides the boxes but does not destroy them; the next C_OutputChoiceData removes them before it
// builds its own.
engine::Routine ChoiceController::C_CleanChoiceData() {
    {
        engine::Weak<engine::Group> group = choicePanel ? choicePanel->GetWeak<engine::Group>() : engine::Weak<engine::Group>();
        BOMNAL_AWAIT(engine::C_TimedLoop(kFadeTime, [group](float t) {
            if (auto* g = group.Get()) g->alpha = engine::Lerp(1, 0, t);
        }));
    }
    if (auto* backdrop = engine::ComponentOf<engine::Image>(choicePanel)) backdrop->enabled = false;
    if (choicesTransform) {
        engine::Weak<engine::SceneObject> container = choicesTransform->WeakSelf();
        for (int i = 0;; ++i) {
            auto* c = container.Get();
            // The container and its child count are checked anew each frame, as either may have
            // changed during the wait.
            if (!c || i >= c->ChildCount()) break;
            engine::SceneObject* box = c->Child(i);
            if (auto* image = engine::ComponentOf<engine::Image>(box)) image->enabled = false;
            if (auto* button = box->GetComponent<engine::Button>()) button->interactable = false;
            co_await engine::NextFrame{};
        }
    }
    if (auto* group = engine::ComponentOf<engine::Group>(choicePanel)) group->interactable = false;
    if (choicePanel) choicePanel->SetActive(false);
    shown_ = false;
    // These values are fixed, not the saved ones: option mode ends, clicks are accepted again and
    // the running command is released, whatever the flags were before the list.
    if (dialogueManager) {
        dialogueManager->b_optionMode = false;
        dialogueManager->b_readyToClick = true;
        dialogueManager->b_commanding = false;
    }
    co_await engine::NextFrame{};
}

// Saves whatever choiceData holds at the moment, so it gives an empty template only if nothing has
// been read or filled in. A failed write is only logged.
void ChoiceController::WritingChoiceData() {
    const std::string folder = engine::DataFolder() + "/ChoiceData";
    engine::EnsureFolder(folder);
    const std::string path = folder + "/EmptyChoiceData.json";
    if (!engine::WriteFileAtomic(path, engine::ToJson(choiceData, engine::JsonStyle::Indented)))
        engine::Log("파일을 저장하지 못했습니다: " + path);
}

void ChoiceController::TestSetChoiceData() { SetChoiceData("EmptyChoiceData"); }

// Returns as soon as the routine is started; the list is built over the following frames.
void ChoiceController::TestOutputChoiceData() {
    SetChoiceData("EmptyChoiceData");
    StartRoutine(C_OutputChoiceData());
}

}  // namespace game
