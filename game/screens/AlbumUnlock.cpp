#include "game/screens/AlbumUnlock.h"

#include "engine/store/PreferenceStore.h"

namespace game {

void UnlockAlbumPicture(const std::string& picture) {
    if (picture.empty()) return;
    engine::PreferenceStore::SetInt(picture, 1);
}

bool AlbumPictureUnlocked(const std::string& picture) { return engine::PreferenceStore::GetInt(picture, 0) == 1; }

}  // namespace game
