#pragma once
// Calls into subsystems that are not built yet. Each one logs that the call was made
// and returns without effect, so the scenario engine and the game state run on their
// own; the subsystem that owns the call replaces its body with the real one.
#include <string>

#include "engine/routine/Routine.h"

namespace game::pending {

// Stage drawing settings for the next character: posX 0, drawingTime 0.75, distance 1.
void ResetStageDrawing();
// Sound manager: stop the three heroine voices.
void StopAllVoice();
// Sound manager: fade the music out.
engine::Routine C_StopBgm();
// Next-day flow: show (or hide) the next-day button.
engine::Routine C_OutputNextButton(bool open);
// Date display: show the date and weekday of the current day.
void UpdateDate();
// Scheduler: write its random-event record to `path`; false when nothing was written.
bool SaveRandomEventFile(const std::string& path);

}  // namespace game::pending
