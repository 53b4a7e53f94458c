/*
 * Resolves the sound mixer's functions from a shared library while the program runs.
 * LoadMixerLibrary opens the library and fills a table of function pointers through Find, all or
 * nothing. Mixer() does this once, with the platform's library name, and hands out the same table
 * from then on.
 */
#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// F is deduced from the table's field, so the untyped address takes on that function's own
// prototype. The error is written only on failure.
template <typename F>
bool Find(void* library, const char* symbol, F& to, std::string& error) {
    to = reinterpret_cast<F>(SDL_LoadFunction(library, symbol));
    if (!to) error = SDL_GetError();
    return to != nullptr;
}

}  // namespace

std::optional<MixerFunctions> LoadMixerLibrary(const char* name, std::string& error) {
    void* library = SDL_LoadObject(name);
    if (!library) {
        // The loader's own message mostly names the file already.
        std::string why = SDL_GetError();
        error = why.find(name) != std::string::npos ? why : std::string(name) + ": " + why;
        return std::nullopt;
    }
    MixerFunctions f{};
    std::string why;
    // The chain stops at the first missing function, so the message tells of that one, and the
    // partly filled table is dropped.
    bool found = Find(library, "Mix_Init", f.Init, why) && Find(library, "Mix_Quit", f.Quit, why) &&
                 Find(library, "Mix_OpenAudio", f.OpenAudio, why) &&
                 Find(library, "Mix_CloseAudio", f.CloseAudio, why) &&
                 Find(library, "Mix_AllocateChannels", f.AllocateChannels, why) &&
                 Find(library, "Mix_Volume", f.Volume, why) &&
                 Find(library, "Mix_PlayChannelTimed", f.PlayChannelTimed, why) &&
                 Find(library, "Mix_Playing", f.Playing, why) &&
                 Find(library, "Mix_HaltChannel", f.HaltChannel, why) &&
                 Find(library, "Mix_ExpireChannel", f.ExpireChannel, why) &&
                 Find(library, "Mix_FreeChunk", f.FreeChunk, why) && Find(library, "Mix_GetChunk", f.GetChunk, why) &&
                 Find(library, "Mix_LoadWAV_RW", f.LoadWAV_RW, why);
    if (!found) {
        // Left loaded: unloading what it pulled in (sound servers, glib) is not safe.
        error = std::string(name) + ": " + why;
        return std::nullopt;
    }
    return f;
}

const MixerFunctions* Mixer() {
    // Kept loaded for the process's life: sound may play until the very end.
    static const std::optional<MixerFunctions> functions = [] {
        std::string error;
        // Failure is stored too: a missing library is neither tried again nor logged twice.
        auto loaded = LoadMixerLibrary(kMixerLibraryName, error);
        if (!loaded) Log("sound library could not be loaded: " + error + "; the game goes on silently");
        return loaded;
    }();
    return functions ? &*functions : nullptr;
}

}  // namespace engine
