#pragma once
// The album fills as the story shows its pictures. Each album picture has one key in
// the preference store, named after the picture (docs/assets.md): the SD illustration's
// own name, which is also the name of its thumbnail's object. Showing the picture in
// play stores 1 there; the album reads the key the next time its scene is loaded.
#include <string>

namespace game {

void UnlockAlbumPicture(const std::string& picture);
bool AlbumPictureUnlocked(const std::string& picture);

}  // namespace game
