/*
 * Holds the one data folder path, falling back to the platform's default if it is read before
 * being set.
 */
#include "engine/store/DataPaths.h"

#include <SDL.h>

#include "engine/store/AtomicFile.h"

namespace engine {
namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}
}  // namespace

void SetDataFolder(const std::string& folder) {
    // Trailing slashes go, since callers append "/" and a name; a lone "/" stays.
    Folder() = folder;
    while (Folder().size() > 1 && Folder().back() == '/') Folder().pop_back();
    EnsureFolder(Folder());
}

const std::string& DataFolder() {
    if (Folder().empty()) SetDataFolder(DefaultDataFolder());
    return Folder();
}

std::string DefaultDataFolder() {
    std::string result = "bomnal-data";
    if (char* path = SDL_GetPrefPath("Bomnal", "Bomnal")) {
        // SDL allocated the string, so it is copied before being freed.
        result = path;
        SDL_free(path);
    }
    return result;
}

}  // namespace engine
