// Image and sound headers: read only what is there, and never hang on a chunk size.
#include "engine/assets/MediaInfo.h"
#include "fuzz/Harnesses.h"

namespace fuzz {

void FuzzMedia(const uint8_t* data, size_t size) {
    engine::ClipKindOf(data, size);
    engine::ClipLengthOf(data, size);
    engine::PngSizeOf(data, size);
}

}  // namespace fuzz
