#pragma once
// The album fills as the story shows its pictures. An album picture is
// "Sprites/Album/<name>" (with "<name>_thumb"), and its thumbnail's object is named
// <name>, which is also its unlock key (docs/assets.md). <name> is an SD illustration
// that SD출력 shows, or a scenario that starts playing: either stores 1 under the key.
// The album reads the key the next time its scene is loaded.
#include <string>

namespace game {

// Stores the unlock for an album picture of that name; names without one are ignored.
void UnlockAlbumPicture(const std::string& picture);
bool AlbumPictureUnlocked(const std::string& picture);

}  // namespace game
