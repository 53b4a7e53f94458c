#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one source of random numbers; seeded by tests and the runner.
class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform integer in [a, b); a when the range is empty.
    static int Range(int a, int b);

private:
    static std::mt19937_64& Engine();
};

}  // namespace engine
