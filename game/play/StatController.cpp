/*
 * Adds a signed amount to a named stat in DataManager and, for the three stats that have a
 * display, counts the label and slides the bar to match. StatChange writes the state first, then
 * starts a routine on this object; the three C_Change routines differ only in what they hand to
 * C_Count. The final value is not passed along: state and label each add the same amount to their
 * own start under the same Bounded rule, so the label must show the old value when a change
 * begins.
 */
#include "game/play/StatController.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/routine/TimedLoop.h"
#include "game/common/StatUnits.h"
#include "game/common/TextTable.h"
#include "game/sound/SoundManager.h"
#include "game/state/DataManager.h"
#include "game/state/SettingController.h"

namespace game {
namespace {

constexpr float kCountTime = 1;
constexpr engine::Color kHpTint{1, 90 / 255.0f, 90 / 255.0f, 1};
constexpr engine::Color kMpTint{140 / 255.0f, 180 / 255.0f, 1, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// The floor of 0 holds for both kinds, the ceiling of 100 only when capped: 95 + 10 gives 100
// capped and 105 uncapped, and 3 - 10 gives 0 either way.
int Bounded(int sum, bool capped) {
    if (capped && sum >= 100) return 100;
    return sum <= 0 ? 0 : sum;
}

// A sum of two ints without overflow, kept in range.
int Add(int a, int b) {
    // One operand is widened before the addition, because a sum of two ints would already have
    // overflowed: 2147483647 + 1 stays at 2147483647.
    long long s = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(s, INT32_MIN, INT32_MAX));
}

void Tint(engine::SceneObject* bar, engine::Color c) {
    if (auto* image = bar ? bar->GetComponent<engine::Image>() : nullptr) image->color = c;
}

// A missing scene, panel, controller or speaker counts as nothing playing, so the chime is still
// allowed.
bool EffectPlaying() {
    engine::Scene* scene = engine::ActiveScene();
    engine::SceneObject* panel = scene ? scene->Find("SettingPanel") : nullptr;
    auto* settings = panel ? panel->GetComponent<SettingController>() : nullptr;
    return settings && settings->effectSpeaker && settings->effectSpeaker->IsPlaying();
}

}  // namespace

StatController* StatController::Find() {
    engine::Scene* scene = engine::ActiveScene();
    engine::SceneObject* object = scene ? scene->Find("StatController") : nullptr;
    return object ? object->GetComponent<StatController>() : nullptr;
}

float StatController::BarX(int value) { return engine::Lerp(-300, 0, static_cast<float>(value) / 100.0f); }

void StatController::Fields(engine::FieldVisitor& v) {
    v.Ref("hpBar", hpBar);
    v.Ref("mpBar", mpBar);
    v.Ref("hpText", hpText);
    v.Ref("mpText", mpText);
    v.Ref("moneyText", moneyText);
    v.Field("stat", stat);
    v.Field("amount", amount);
}

void StatController::StatChange(std::string _stat, int _amount) {
    // The last branch below takes whatever name passed this check, so a name added to kChangeStats
    // without its own branch would change rl_love.
    if (!IsOneOf(kChangeStats, _stat)) {
        engine::Log("해당 스텟은 존재하지 않습니다.");
        return;
    }
    DataManager& data = DataManager::GetInstance();
    if (_stat == "체력") {
        data.HP = Bounded(Add(data.HP, _amount), true);
        StartRoutine(C_ChangeHp(_amount));
    } else if (_stat == "정신력") {
        data.MP = Bounded(Add(data.MP, _amount), true);
        StartRoutine(C_ChangeMp(_amount));
    } else if (_stat == "돈") {
        data.money = Bounded(Add(data.money, _amount), false);
        StartRoutine(C_ChangeMoney(_amount));
    } else if (_stat == "지능") {
        data.IQ = Bounded(Add(data.IQ, _amount), false);
    } else if (_stat == "지유호감도") {
        // The love values skip Bounded, so they may go below 0 and above 100.
        data.jy_love = Add(data.jy_love, _amount);
    } else if (_stat == "한나호감도") {
        data.hn_love = Add(data.hn_love, _amount);
    } else {
        data.rl_love = Add(data.rl_love, _amount);
    }
}

engine::Routine StatController::C_ChangeHp(int _amount) { return C_Count(hpText, hpBar, _amount, true, kHpTint); }
engine::Routine StatController::C_ChangeMp(int _amount) { return C_Count(mpText, mpBar, _amount, true, kMpTint); }
engine::Routine StatController::C_ChangeMoney(int _amount) {
    return C_Count(moneyText, nullptr, _amount, false, kWhite);
}

// The count starts from the number on screen: the game state already holds the new value.
engine::Routine StatController::C_Count(engine::TextLabel* label, engine::SceneObject* bar, int _amount, bool capped,
                                        engine::Color tint) {
    // A missing label or text that is no number counts as 0.
    const int start = label ? ParseInt(label->Text()).value_or(0) : 0;
    const int target = Bounded(Add(start, _amount), capped);
    const float startX = BarX(start), targetX = BarX(target);
    const float posY = bar ? bar->localPosition.y : 0;

    // A change swallowed by the bounds, such as +10 at 100, makes no sound, and neither does one
    // that starts while another effect plays.
    if (start != target && !EffectPlaying())
        SoundManager::GetInstance().PlayEffect(start < target ? "sound_effect_23" : "sound_effect_24", false);
    if (bar) Tint(bar, tint);
    // The count spans many frames in which the label or bar may be destroyed; each is looked up
    // again through its weak handle and skipped once gone.
    engine::Weak<engine::SceneObject> weakBar = bar ? bar->WeakSelf() : engine::Weak<engine::SceneObject>();
    engine::Weak<engine::TextLabel> weakLabel = label ? label->ObjectPtr()->GetWeak<engine::TextLabel>()
                                                      : engine::Weak<engine::TextLabel>();
    BOMNAL_AWAIT(engine::C_TimedLoop(kCountTime, [=](float t) {
        if (auto* l = weakLabel.Get()) {
            // Doubles keep large uncapped amounts exact where a float would round. Truncation
            // holds a rising count back until the end: from 40 to 70, t = 0.5 shows 55 and t =
            // 0.99 shows 69.
            double now = start + (static_cast<double>(target) - start) * t;
            l->SetText(std::to_string(static_cast<long long>(std::trunc(now))));
        }
        if (auto* b = weakBar.Get()) b->localPosition = {engine::Lerp(startX, targetX, t), posY, 0};
    }));
    if (auto* b = weakBar.Get()) Tint(b, kWhite);
}

void StatController::StatChangeText() {
    StatChange(stat, amount);
    DataManager& data = DataManager::GetInstance();
    engine::Log(std::to_string(data.HP));
    engine::Log(std::to_string(data.MP));
    engine::Log(std::to_string(data.money));
}

}  // namespace game
