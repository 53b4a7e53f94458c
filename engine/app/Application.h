#pragma once
// What the game may ask of the program around it, without reaching the App itself:
// quitting (the quit callbacks run, so progress is saved), the screen it would like,
// and whether it runs on a phone. Each does nothing when no app runs.
namespace engine::Application {

void Quit();
// Phones take it; on desktop the window the player chose wins (Platform::RequestScreen).
void SetResolution(int width, int height, bool fullscreen);
bool IsPhone();

}  // namespace engine::Application
