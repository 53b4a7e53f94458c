// Freed large buffers (decoded images, text surfaces) go back to the system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/Memory.h"

// Image decoding and text rendering free many buffers below the ones still in use: the
// C library keeps those pages until told to hand them back.
TEST(Memory, FreedBuffersBelowLiveOnesGoBackToTheSystem) {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    engine::ReturnLargeBlocksAtOnce();
    // 16 MiB in blocks under the mapping threshold, then one kept block above them all.
    std::vector<char*> blocks;
    for (int i = 0; i < 256; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(64 * 1024)));
        ASSERT_TRUE(blocks.back());
        std::memset(blocks.back(), 1, 64 * 1024);
    }
    char* kept = static_cast<char*>(std::malloc(64));
    for (char* block : blocks) std::free(block);
    EXPECT_TRUE(engine::ReleaseFreedMemory());
    std::free(kept);
#else
    GTEST_SKIP() << "the C library's own heap only (sanitizers bring their own)";
#endif
}
