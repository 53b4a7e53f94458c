#include "engine/base/Random.h"

namespace engine {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(1);
    return engine;
}

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Own mapping instead of std::uniform_int_distribution, whose results differ between
    // standard libraries: a seed must replay the same game everywhere.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t x;
    do {
        x = Engine()();
    } while (x >= limit);
    return static_cast<int>(a + static_cast<int64_t>(x % span));
}

}  // namespace engine
