#pragma once
// Gives freed heap memory back to the system. Image decoding frees large buffers that the
// C library otherwise keeps for later, so resident memory would stay at its start-up peak.
namespace engine {

// True when some went back.
bool ReleaseFreedMemory();

// Large blocks (decoded images, text surfaces) are mapped on their own, so freeing one
// returns it to the system at once instead of leaving the heap at its peak.
void ReturnLargeBlocksAtOnce();

}  // namespace engine
