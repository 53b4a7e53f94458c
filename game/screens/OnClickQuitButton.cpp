/*
 * Turns the first tap into a log line and a request to quit, and drops later taps by a flag.
 */
#include "game/screens/OnClickQuitButton.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/layout/FieldVisitor.h"

namespace game {

void OnClickQuitButton::Fields(engine::FieldVisitor& v) { v.Field("b_clicked", b_clicked); }

void OnClickQuitButton::OnClickQuit() {
    if (b_clicked) return;
    b_clicked = true;
    engine::Log("Game is turned off");
    engine::Application::Quit();
}

}  // namespace game
