/*
 * Hands stage, voice and music calls to their managers, while the next-day button, the date
 * display and the random-event write just log their name and do nothing else.
 */
#include "game/common/Pending.h"

#include <set>

#include "engine/app/Log.h"
#include "game/sound/SoundManager.h"
#include "game/stage/SpriteManager.h"

namespace game::pending {
namespace {
// Once per run: some of these are called for every line.
void Note(const std::string& call) {
    static std::set<std::string> noted;
    if (noted.insert(call).second) engine::Log("not built yet: " + call);
}
}  // namespace

void ResetStageDrawing() { SpriteManager::GetInstance().ResetDrawingSetting(); }

void StopAllVoice() { SoundManager::GetInstance().StopAllVoice(); }

engine::Routine C_StopBgm() { return SoundManager::GetInstance().C_StopBgm(); }

engine::Routine C_OutputNextButton(bool open) {
    Note("NextDayManager.C_OutputNextButton");
    // This co_return makes the function a coroutine; without it the body would end without
    // producing a Routine.
    co_return;
}

void UpdateDate() { Note("DateController.UpdateDate"); }

bool SaveRandomEventFile(const std::string& path) {
    Note("NextDayManager.randomEventSaveFile");
    return false;
}

}  // namespace game::pending
