/*
 * Ties a thumbnail's drawn state to a number in the preference store and hands its picture to a
 * full-screen view. The stored number is read here only at creation, so an unlock written later is
 * not picked up by this object.
 */
#include "game/screens/OnClickAlbum.h"

#include "engine/assets/ResourceLoader.h"
#include "engine/base/Log.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/store/PreferenceStore.h"

namespace game {

void OnClickAlbum::Fields(engine::FieldVisitor& v) {
    v.Ref("fullScreenShot", fullScreenShot);
    v.Field("sprite", sprite);
    v.Field("picture", picture);
}

void OnClickAlbum::OnCreate() {
    auto* image = Object().GetComponent<engine::Image>();
    // An object with no entry reads 0, so its image stays hidden until 1 is stored; any other
    // number leaves the image as it was.
    const int stored = engine::PreferenceStore::GetInt(Object().Name(), 0);
    if (image && stored == 1) image->enabled = true;
    else if (image && stored == 0) image->enabled = false;
    if (image) sprite = image->sprite;
}

void OnClickAlbum::OnClickAlbumImage() {
    // A locked thumbnail is not drawn but still lies under the finger: it must not
    // give its picture away.
    auto* image = Object().GetComponent<engine::Image>();
    if (image && !image->enabled) return;
    auto* view = fullScreenShot ? fullScreenShot->GetComponent<engine::Image>() : nullptr;
    engine::Sprite shown = picture.empty() ? nullptr : engine::ResourceLoader::LoadSprite(picture);
    if (!picture.empty() && !shown) engine::Log("album: missing picture " + picture + "; the thumbnail is shown instead");
    // Set before the view is switched on, so it does not open on an earlier picture.
    if (view) view->sprite = shown ? shown : sprite;
    if (fullScreenShot) fullScreenShot->SetActive(true);
}

void OnClickAlbum::OnClickFullScreenShotImage() {
    auto* view = fullScreenShot ? fullScreenShot->GetComponent<engine::Image>() : nullptr;
    if (view) view->sprite = nullptr;
    if (fullScreenShot) fullScreenShot->SetActive(false);
}

}  // namespace game
