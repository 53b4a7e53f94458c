#include "game/play/GatchaController.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Vec.h"
#include "engine/core/Scene.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/routine/TimedLoop.h"
#include "game/common/StatUnits.h"
#include "game/scenario/DialogueManager.h"
#include "game/state/DataManager.h"

namespace game {
namespace {

using engine::NextFrame;
using engine::Routine;
using engine::SceneObject;

constexpr float kOpenTime = 1;
constexpr float kCloseTime = 1;
constexpr int kSwitchLead = 3;          // the final approach starts three boxes before the target
constexpr float kWindUpSpeed = 80;      // units per second, upwards
constexpr float kWindUpTop = 90;
constexpr float kReleaseSpeed = -1000;  // units per second; the reel runs downwards
constexpr float kTopSpeed = -2000;
constexpr float kSpeedUpTime = 4;
constexpr float kSpeedUpRate = 0.5f;    // full speed after 2 s of the 4
constexpr float kFlourishTime = 1.5f;
constexpr float kSlowDownTime = 1.5f;
constexpr float kCruiseSpeed = -800;
constexpr float kLastSpeed = -50;
constexpr float kApproach = -275;       // the reel eases over its last 275 units
constexpr float kLeftWindow = -100;
constexpr float kLandingPause = 1.5f;

float Dt() { return static_cast<float>(engine::CurrentClock().FrameTime()); }

int Roll() { return engine::Random::Range(0, 101); }

template <size_t N>
std::vector<std::string> Table(const std::array<std::string_view, N>& names) {
    return std::vector<std::string>(names.begin(), names.end());
}

void MoveY(SceneObject* box, float dy) {
    if (box) box->localPosition.y += dy;
}

void Place(SceneObject* box, float y) {
    if (box) box->localPosition = {0, y, 0};
}

float Y(SceneObject* box) { return box ? box->localPosition.y : 0; }

std::string LabelOf(SceneObject* box) {
    auto* label = box ? box->GetComponent<engine::TextLabel>() : nullptr;
    return label ? label->Text() : "";
}

}  // namespace

GatchaController* GatchaController::Find(engine::Scene* scene) {
    if (!scene) scene = engine::ActiveScene();
    SceneObject* object = scene ? scene->Find("GatchaController") : nullptr;
    return object ? object->GetComponent<GatchaController>() : nullptr;
}

int GatchaController::GradeOf(int roll) { return roll <= kNormalTop ? 1 : roll <= kRareTop ? 2 : 3; }

std::string GatchaController::ResultScenario(const std::string& ability) {
    for (const AbilityScenario& result : kAbilityScenarios)
        if (result.ability == ability) return std::string(result.scenario);
    return "";
}

void GatchaController::Fields(engine::FieldVisitor& v) {
    v.Required("gatchaPanel", gatchaPanel);
    v.Field("reelBox", reelBox);
    v.Required("gatchaBox", gatchaBox);
    v.Required("highlight", highlight);
    v.Field("gatchaBoxSprite", gatchaBoxSprite);
    v.Field("highlightSprite", highlightSprite);
    v.Field("normalAbility", normalAbility);
    v.Field("rareAbility", rareAbility);
    v.Field("uniqueAbility", uniqueAbility);
    v.Field("gatchaData", gatchaData);
    v.Field("targetAbility", targetAbility);
    v.Field("targetGrade", targetGrade);
    // The reel boxes come and go with each draw: shown, never bound.
    SceneObject* target = targetBox.Get();
    SceneObject* before = switchBox.Get();
    v.Ref("targetBox", target);
    v.Ref("switchBox", before);
    v.Field("gatchaIndex", gatchaIndex);
}

// The tables are the game's own; a layout cannot change them.
void GatchaController::OnCreate() {
    normalAbility = Table(kNormalAbilities);
    rareAbility = Table(kRareAbilities);
    uniqueAbility = Table(kUniqueAbilities);
    gatchaData = Table(kAbilities);
    if (reelBox.empty()) engine::Log("GatchaController: the layout must set reelBox");
    if (gatchaBoxSprite.size() < 3 || highlightSprite.size() < 2)
        engine::Log("GatchaController: gatchaBoxSprite needs 3 sprites and highlightSprite 2");
}

void GatchaController::TestRunGatcha() { StartRoutine(C_RunGatcha()); }

SceneObject* GatchaController::Mask() const {
    engine::Scene* scene = Object().GetScene();
    return scene ? scene->Find("GatchaMask") : nullptr;
}

SceneObject* GatchaController::Box(int index) const {
    if (index < 0 || index >= static_cast<int>(reel_.size())) return nullptr;
    return reel_[index].Get();
}

bool GatchaController::Owned(const std::string& ability) const {
    const auto& owned = DataManager::GetInstance().ability;
    return std::find(owned.begin(), owned.end(), ability) != owned.end();
}

void GatchaController::SetPanelAlpha(float alpha) {
    if (auto* group = gatchaPanel ? gatchaPanel->GetComponent<engine::Group>() : nullptr) group->alpha = alpha;
}

Routine GatchaController::C_RunGatcha() {
    DialogueManager* dialogue = DialogueManager::Find(Object().GetScene());
    co_await StartRoutine(C_OpenGatchaPanel());
    co_await StartRoutine(C_GetTargetAbility());
    if (targetGrade == 0) {
        // Nothing left to draw: once the panel has gone, the scenario goes on with its next line.
        co_await closing_;
        engine::Log("뽑을 특성이 남지 않아 다음 줄로 넘어갑니다.");
        if (dialogue) {
            dialogue->b_optionMode = false;
            dialogue->b_commanding = false;
        }
        co_return;
    }
    co_await StartRoutine(C_GoGatcha());
}

Routine GatchaController::C_OpenGatchaPanel() {
    if (DialogueManager* dialogue = DialogueManager::Find(Object().GetScene())) dialogue->b_optionMode = true;
    targetAbility.clear();
    targetGrade = 0;
    targetBox.Reset();
    switchBox.Reset();
    if (gatchaPanel) gatchaPanel->SetActive(true);

    // The previous draw's reel goes one box per frame.
    SceneObject* mask = Mask();
    while (mask && mask->ChildCount() > 0) {
        mask->Child(0)->Destroy();
        co_await NextFrame{};
        mask = Mask();
    }
    reel_.clear();

    if (gatchaBox && !gatchaBoxSprite.empty()) gatchaBox->sprite = gatchaBoxSprite[0];
    if (highlight) highlight->enabled = false;
    BOMNAL_AWAIT(engine::C_TimedLoop(kOpenTime, [this](float f) { SetPanelAlpha(engine::Lerp(0, 1, f)); }));
}

Routine GatchaController::C_GetTargetAbility() {
    int r = Roll();
    bool full[4] = {false, false, false, false};  // by grade; exhausted grades stay exhausted for the whole lookup
    const std::vector<std::string>* tables[4] = {nullptr, &normalAbility, &rareAbility, &uniqueAbility};
    const char* entering[4] = {nullptr, "노말 판별 들어감", "레어판별 들어감", "유니크 판별 들어감"};
    while (true) {
        const int grade = GradeOf(r);
        if (full[grade]) {
            engine::Log("특성가챠 오류");
            r = Roll();
            if (std::all_of(gatchaData.begin(), gatchaData.end(), [this](const std::string& a) { return Owned(a); })) {
                AllOwned();
                co_return;
            }
            co_await NextFrame{};
            continue;
        }
        engine::Log(entering[grade]);
        std::vector<std::string> unowned;
        for (const std::string& ability : *tables[grade]) {
            if (!Owned(ability)) unowned.push_back(ability);
            co_await NextFrame{};
        }
        if (!unowned.empty()) {
            targetAbility = unowned[engine::Random::Range(0, static_cast<int>(unowned.size()))];
            targetGrade = grade;
            co_return;
        }
        full[grade] = true;
        co_await NextFrame{};
    }
}

// Every routine of the controller stops, this lookup included, so no spin, grant or jump follows.
void GatchaController::AllOwned() {
    engine::Log("모든 특성을 획득했습니다.");
    StopAllRoutines();
    if (DialogueManager* dialogue = DialogueManager::Find(Object().GetScene())) dialogue->b_optionMode = false;
    closing_ = StartRoutine(C_CloseGatchaPanel());
}

void GatchaController::MoveNextAndWrap(float dy) {
    const int count = static_cast<int>(reel_.size());
    if (count == 0) return;
    SceneObject* current = Box(gatchaIndex);
    if (Y(current) < 0) MoveY(Box((gatchaIndex + 1) % count), dy);
    if (Y(current) < kLeftWindow) {
        Place(current, kBoxHeight);
        gatchaIndex = (gatchaIndex + 1) % count;
    }
}

void GatchaController::ReelStep(float speed) {
    const float dy = speed * Dt();
    MoveY(Box(gatchaIndex), dy);
    MoveNextAndWrap(dy);
}

Routine GatchaController::C_GoGatcha() {
    co_await C_BuildReel();
    // Without a whole reel (a layout without the template or the window) the reel could
    // never reach the target: the draw lands at once instead of spinning for ever.
    if (reel_.size() != gatchaData.size() || !targetBox || !switchBox) {
        engine::Log("GatchaController: the reel could not be built; the draw lands without spinning");
        co_await C_FinishDraw();
        co_return;
    }
    // Box 0 clicks as it is put in the window; the wind-up keeps it below its waiting
    // place, so it does not click again when the reel is let go.
    Place(Box(0), 0);
    gatchaIndex = 0;
    reelSpeed_ = kReleaseSpeed;
    co_await C_Release();
    co_await C_Spin();
    co_await C_Approach();
    Place(targetBox.Get(), 0);
    co_await C_FinishDraw();
}

// One box a frame in reel order, then the search for the box three before the target.
Routine GatchaController::C_BuildReel() {
    engine::Scene* scene = Object().GetScene();
    SceneObject* mask = Mask();
    reel_.clear();
    for (const std::string& ability : gatchaData) {
        SceneObject* box = scene && mask ? scene->Instantiate(reelBox, *mask) : nullptr;
        if (!box) {
            engine::Log("GatchaController: cannot build the reel from the template " + reelBox);
            break;
        }
        if (auto* label = box->GetComponent<engine::TextLabel>()) label->SetText(ability);
        if (ability == targetAbility) targetBox = box->WeakSelf();
        reel_.push_back(box->WeakSelf());
        co_await NextFrame{};
    }
    const int count = static_cast<int>(reel_.size());
    for (int i = 0; i < count; ++i) {
        if (LabelOf(Box(i)) == targetAbility) {
            if (SceneObject* before = Box((i - kSwitchLead + count) % count)) switchBox = before->WeakSelf();
            break;
        }
        co_await NextFrame{};
    }
}

// Wind-up, then release: the reel draws back a little before it falls; the speed-up
// begins in the frame box 0 reaches the centre.
Routine GatchaController::C_Release() {
    const int last = static_cast<int>(reel_.size()) - 1;
    while (true) {
        MoveY(Box(0), kWindUpSpeed * Dt());
        MoveY(Box(last), kWindUpSpeed * Dt());
        const bool over = Y(Box(0)) > kWindUpTop;
        co_await NextFrame{};
        if (over) break;
    }
    while (true) {
        MoveY(Box(0), reelSpeed_ * Dt());
        MoveY(Box(last), reelSpeed_ * Dt());
        if (Y(Box(0)) <= 0) {
            Place(Box(last), kBoxHeight);
            co_return;
        }
        co_await NextFrame{};
    }
}

// Speed-up (4 s), the flourishes of a rare or unique result (1.5 s each), slow-down (1.5 s).
Routine GatchaController::C_Spin() {
    const float firstSpeed = reelSpeed_;
    for (float nowTime = 0; nowTime < kSpeedUpTime;) {
        nowTime += Dt();
        reelSpeed_ = engine::Lerp(firstSpeed, kTopSpeed, nowTime * kSpeedUpRate);
        ReelStep(reelSpeed_);
        co_await NextFrame{};
    }
    for (int grade = 2; grade <= 3 && grade <= targetGrade; ++grade) {
        ShowGrade(grade);
        for (float nowTime = 0; nowTime < kFlourishTime;) {
            nowTime += Dt();
            ReelStep(reelSpeed_);
            co_await NextFrame{};
        }
    }
    for (float nowTime = 0; nowTime < kSlowDownTime;) {
        nowTime += Dt();
        reelSpeed_ = engine::Lerp(kTopSpeed, kCruiseSpeed, nowTime / kSlowDownTime);
        ReelStep(reelSpeed_);
        co_await NextFrame{};
    }
}

void GatchaController::ShowGrade(int grade) {
    if (highlight && static_cast<int>(highlightSprite.size()) > grade - 2) {
        highlight->sprite = highlightSprite[grade - 2];
        highlight->enabled = true;
    }
    if (gatchaBox && static_cast<int>(gatchaBoxSprite.size()) > grade - 1) gatchaBox->sprite = gatchaBoxSprite[grade - 1];
}

// Cruise until the box three before the target reaches the centre; in that same frame
// the final approach begins, easing from 800 to 50 units per second over the last 275.
Routine GatchaController::C_Approach() {
    while (switchBox) {
        ReelStep(kCruiseSpeed);
        if (Y(switchBox.Get()) <= 0) break;
        co_await NextFrame{};
    }
    float distance = 0;
    while (targetBox && Y(targetBox.Get()) > 0) {
        reelSpeed_ = engine::Lerp(kCruiseSpeed, kLastSpeed, distance / kApproach);
        const float dy = reelSpeed_ * Dt();
        MoveY(Box(gatchaIndex), dy);
        distance += dy;
        MoveNextAndWrap(dy);
        co_await NextFrame{};
    }
}

Routine GatchaController::C_FinishDraw() {
    engine::Log("끝났음");
    if (!targetAbility.empty()) DataManager::GetInstance().ability.push_back(targetAbility);
    co_await engine::Seconds{kLandingPause};

    co_await StartRoutine(C_CloseGatchaPanel());

    DialogueManager* dialogue = DialogueManager::Find(Object().GetScene());
    if (!dialogue) co_return;
    dialogue->b_optionMode = false;
    dialogue->b_commanding = false;
    const std::string scenario = ResultScenario(targetAbility);
    if (!scenario.empty()) dialogue->GetDialogue(scenario);
}

Routine GatchaController::C_CloseGatchaPanel() {
    BOMNAL_AWAIT(engine::C_TimedLoop(kCloseTime, [this](float f) { SetPanelAlpha(engine::Lerp(1, 0, f)); }));
    if (gatchaPanel) gatchaPanel->SetActive(false);
}

}  // namespace game
