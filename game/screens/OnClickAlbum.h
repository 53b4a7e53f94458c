#pragma once
// One album thumbnail. Its key in the preference store is its own object name: 1 draws
// it (unlocked), 0 or none hides it. Tapping it shows its picture full screen; tapping
// the full-screen view closes it again and clears its picture.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Widgets.h"

namespace game {

class OnClickAlbum : public engine::Behaviour {
public:
    engine::SceneObject* fullScreenShot = nullptr;
    engine::Sprite sprite;
    // The full-size picture, loaded only when shown; without one the thumbnail's own
    // sprite fills the view.
    std::string picture;

    void OnCreate() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "OnClickAlbum"; }

    void OnClickAlbumImage();
    void OnClickFullScreenShotImage();
};

}  // namespace game
