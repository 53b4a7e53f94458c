#pragma once
// Gives freed heap memory back to the system. Image decoding frees large buffers that the
// C library otherwise keeps for later, so resident memory would stay at its start-up peak.
namespace engine {

void ReleaseFreedMemory();

}  // namespace engine
