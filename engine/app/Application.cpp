/*
 * Forwards the game's requests to the current App or its platform; without an App the requests do
 * nothing and IsPhone answers false.
 */
#include "engine/app/Application.h"

#include "engine/app/App.h"
#include "engine/core/Scene.h"

namespace engine::Application {

void Quit() {
    if (App* app = App::Current()) app->Quit();
}

void SetResolution(int width, int height, bool fullscreen) {
    if (App* app = App::Current()) app->GetPlatform().RequestScreen({width, height, fullscreen});
}

bool IsPhone() {
    App* app = App::Current();
    return app && app->GetPlatform().IsPhone();
}

}  // namespace engine::Application
