/*
 * Runs the logo scene as one routine started by OnCreate: a random clip, a fade-in of 1.5 seconds,
 * a hold of 1, a blackout of 1, then scene 1. Both fades share a helper that rewrites an image's
 * colour with an interpolated alpha.
 */
#include "game/screens/Logo.h"

#include "engine/app/Application.h"
#include "engine/app/SceneLoader.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/routine/TimedLoop.h"

namespace game {
namespace {
using engine::Routine;

// The logo's fades end strictly before the duration, on the end value.
Routine Fade(engine::Image* image, float duration, engine::Color colour, float from, float to) {
    BOMNAL_AWAIT(engine::C_TimedLoop(
        duration,
        [image, colour, from, to](float f) {
            // Without an image the loop still runs its full time, so the scene keeps its pace.
            if (image) image->color = {colour.r, colour.g, colour.b, engine::Lerp(from, to, f)};
        },
        engine::LoopTest::Exclusive));
}
}  // namespace

void Logo::Fields(engine::FieldVisitor& v) {
    v.Ref("logoImage", logoImage);
    v.Ref("fadeBoxImage", fadeBoxImage);
    v.Ref("introSpeaker", introSpeaker);
    v.Field("introClips", introClips);
}

void Logo::OnCreate() {
    engine::Application::SetResolution(1920, 1080, true);
    StartRoutine(C_LogoPlay());
}

Routine Logo::C_LogoPlay() {
    // The pick does not depend on the list's size, so it is checked against that size before use.
    picked_ = engine::Random::Range(0, 3);
    if (picked_ < static_cast<int>(introClips.size()) && introClips[picked_] && introSpeaker)
        introSpeaker->PlayOneShot(introClips[picked_]);
    else
        engine::Log("logo: intro clip " + std::to_string(picked_) + " is missing; the logo plays silent");
    co_await C_LogoFadeIn(1.5f);
    co_await engine::Seconds{1};
    co_await C_FadeOut(1);
    // Loaded only after the blackout has finished, so the change happens behind black.
    engine::SceneLoader::LoadScene(1);
}

Routine Logo::C_LogoFadeIn(float _targetTime) { return Fade(logoImage, _targetTime, {1, 1, 1, 1}, 0, 1); }

Routine Logo::C_LogoFadeOut(float _targetTime) { return Fade(logoImage, _targetTime, {1, 1, 1, 1}, 1, 0); }

Routine Logo::C_FadeOut(float _targetTime) { return Fade(fadeBoxImage, _targetTime, {0, 0, 0, 1}, 0, 1); }

}  // namespace game
