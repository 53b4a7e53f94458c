/*
 * Moves the background to and fro along one axis, one step a frame, and returns it to its starting
 * place at the end. The sideways and the up-and-down shake share one routine and differ only in
 * the axis. The image is held weakly because it may be destroyed between frames, which ends the
 * shake.
 */
#include "game/stage/CameraShakeController.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/layout/FieldVisitor.h"

namespace game {
namespace {

constexpr float kAmplitudePerIntensity = 10;

}  // namespace

void CameraShakeController::Fields(engine::FieldVisitor& v) { v.Ref("backgroundImage", backgroundImage); }

engine::Routine CameraShakeController::C_CamerShake_Hor(float _intencity, float _targetTime, float _vibrationCycle) {
    return C_Shake(_intencity, _targetTime, _vibrationCycle, false);
}

engine::Routine CameraShakeController::C_CamerShake_Ver(float _intencity, float _targetTime, float _vibrationCycle) {
    return C_Shake(_intencity, _targetTime, _vibrationCycle, true);
}

// An amplitude of 17.5 and a swing every 0.075 seconds, for one second.
void CameraShakeController::Shake() { StartRoutine(C_CamerShake_Ver(1.75f, 1, 0.075f)); }

engine::Routine CameraShakeController::C_Shake(float _intencity, float _targetTime, float _vibrationCycle,
                                               bool vertical) {
    if (!backgroundImage) {
        engine::Log("흔들 배경 이미지가 없습니다");
        co_return;
    }
    // A cycle that is not positive would never swing back; the shake stays on one side.
    if (!(_vibrationCycle > 0) || !std::isfinite(_vibrationCycle)) _vibrationCycle = 0;
    // An infinite time would never end the loop; it becomes 0, which gives a single displaced
    // frame before the image goes home.
    float duration = std::isfinite(_targetTime) ? _targetTime : 0;
    engine::Weak<engine::SceneObject> image = backgroundImage->Object().WeakSelf();
    const engine::Vec3 home = backgroundImage->Object().localPosition;
    const float amplitude = _intencity * kAmplitudePerIntensity;
    float swing = 0;
    bool forward = true;
    float elapsed = 0;
    while (elapsed <= duration) {
        float dt = engine::CurrentClock().FrameTime();
        elapsed += dt;
        swing += dt;
        if (_vibrationCycle > 0) {
            // A frame longer than a cycle turns more than once; keep the remainder in one cycle.
            while (swing >= _vibrationCycle) {
                forward = !forward;
                swing -= _vibrationCycle;
            }
        }
        // With a cycle of 0.075 and a first frame of 0.2, two turns leave swing at 0.05 and
        // forward true: f is 0.67, and an amplitude of 17.5 gives about 5.8. A cycle of 0 keeps f
        // at 1, which holds the image at +amplitude.
        float f = _vibrationCycle > 0 ? std::clamp(swing / _vibrationCycle, 0.0f, 1.0f) : 1.0f;
        float value = forward ? engine::Lerp(-amplitude, amplitude, f) : engine::Lerp(amplitude, -amplitude, f);
        engine::SceneObject* o = image.Get();
        if (!o) co_return;
        o->localPosition = vertical ? engine::Vec3{home.x, value, home.z} : engine::Vec3{value, home.y, home.z};
        co_await engine::NextFrame{};
    }
    if (engine::SceneObject* o = image.Get()) o->localPosition = home;
}

}  // namespace game
