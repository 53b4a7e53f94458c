#pragma once
// The sound mixer library, loaded at run time rather than linked: it pulls in a dozen
// libraries of its own (synthesisers, sound servers) that would otherwise be mapped and
// initialised before the window can open, and headless runs never play a sound.
#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace engine {

#if defined(__ANDROID__)
inline constexpr const char* kMixerLibraryName = "libSDL2_mixer.so";
#elif defined(_WIN32)
inline constexpr const char* kMixerLibraryName = "SDL2_mixer.dll";
#elif defined(__APPLE__)
inline constexpr const char* kMixerLibraryName = "libSDL2_mixer-2.0.0.dylib";
#else
inline constexpr const char* kMixerLibraryName = "libSDL2_mixer-2.0.so.0";
#endif

// The mixer's functions SdlAudio calls, with the library's own prototypes. Mix_PlayChannel,
// Mix_LoadWAV and Mix_GetError are macros over Timed, _RW and SDL_GetError in some versions.
struct MixerFunctions {
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_ExpireChannel) ExpireChannel;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_GetChunk) GetChunk;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
};

// The mixer's functions, loaded at the first call: SdlAudio::Open, once the window is up.
// Not earlier on a thread beside the window's opening: the display library takes the
// dynamic loader's lock at once, so the window would only wait for the load. Null when
// the library or one of its functions is missing, logged once; the game then goes on
// silently.
const MixerFunctions* Mixer();

// Loads the named library on this thread. Nothing when it or a function is missing; the
// reason in `error`, naming the library.
std::optional<MixerFunctions> LoadMixerLibrary(const char* name, std::string& error);

}  // namespace engine
