/*
 * Records a picture's unlock in the preferences under its own name, once the name proves plain and
 * a picture file is found for it.
 */
#include "game/screens/AlbumUnlock.h"

#include "engine/assets/ResourceLoader.h"
#include "engine/store/PreferenceStore.h"

namespace game {
namespace {

// A plain file name: never a path into another folder.
bool PlainName(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

void UnlockAlbumPicture(const std::string& picture) {
    // The name is tested first because it is joined into a resource path below.
    if (!PlainName(picture) || AlbumPictureUnlocked(picture)) return;
    if (engine::ResourceLoader::Resolve("Sprites/Album/" + picture, {".png"}).empty()) return;
    engine::PreferenceStore::SetInt(picture, 1);
}

bool AlbumPictureUnlocked(const std::string& picture) { return engine::PreferenceStore::GetInt(picture, 0) == 1; }

}  // namespace game
