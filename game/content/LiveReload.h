#pragma once
// What a changed content file means to the game while it plays (`bomnal play --watch`).
// The engine has already dropped its cached pictures and sounds of the file.
#include <string>

namespace game {

// `path` is relative to the content folder, extension kept.
void ReloadContent(const std::string& path);

}  // namespace game
