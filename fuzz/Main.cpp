// libFuzzer entry for one harness, named at build time (BOMNAL_HARNESS).
#include <cstdio>
#include <cstdlib>

#include "fuzz/Harnesses.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUp(BOMNAL_FUZZ_CONTENT);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Harness* harness = fuzz::FindHarness(BOMNAL_HARNESS);
    if (!harness) {
        std::fprintf(stderr, "no harness %s\n", BOMNAL_HARNESS);
        std::abort();
    }
    harness->run(data, size);
    return 0;
}
