#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

#include <mutex>
#include <thread>

#include "engine/base/Log.h"

namespace engine {

namespace {

// The load in flight or done. The library stays loaded for the process's life: sound
// may be playing until the very end, and unloading buys nothing then.
struct MixerLoad {
    std::mutex mutex;
    std::thread worker;
    bool started = false;
    bool collected = false;
    std::optional<MixerFunctions> functions;
    std::string error;  // the worker's SDL error, logged by whoever collects the load

    void Run() {
        functions = LoadMixerLibrary(kMixerLibraryName, error);
    }
    // A load still running at exit is waited for, so no thread outlives the program.
    ~MixerLoad() {
        if (worker.joinable()) worker.join();
    }
};

MixerLoad& Load() {
    static MixerLoad load;
    return load;
}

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

void StartLoadingMixer() {
    MixerLoad& load = Load();
    std::lock_guard lock(load.mutex);
    if (load.started) return;
    load.started = true;
    load.worker = std::thread([&load] { load.Run(); });
}

const MixerFunctions* Mixer() {
    MixerLoad& load = Load();
    std::lock_guard lock(load.mutex);
    if (!load.started) {
        load.started = true;
        load.Run();
    }
    if (load.worker.joinable()) load.worker.join();
    if (!load.collected) {
        load.collected = true;
        if (!load.functions) Log("sound library could not be loaded: " + load.error + "; the game goes on silently");
    }
    return load.functions ? &*load.functions : nullptr;
}

}  // namespace engine
