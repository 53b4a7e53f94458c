#pragma once
// Fuzz harnesses over everything that reads outside input: each takes any bytes and must
// neither crash, hang, leak nor trip a sanitizer. They run under libFuzzer (fuzz/Main.cpp)
// and, on the inputs kept in fuzz/regressions, in the ordinary test run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

struct Harness {
    const char* name;
    void (*run)(const uint8_t* data, size_t size);
};

const std::vector<Harness>& Harnesses();
const Harness* FindHarness(const std::string& name);

// Once per process, before the first input: content root, fonts, a scratch folder.
void SetUp(const std::string& contentFolder);
// A scratch folder of this process, emptied on request.
std::string Scratch(const std::string& name, bool empty = true);

void FuzzScenario(const uint8_t* data, size_t size);
void FuzzTables(const uint8_t* data, size_t size);
void FuzzStore(const uint8_t* data, size_t size);
void FuzzLayout(const uint8_t* data, size_t size);
void FuzzText(const uint8_t* data, size_t size);
void FuzzMedia(const uint8_t* data, size_t size);
void FuzzRunnerScript(const uint8_t* data, size_t size);

}  // namespace fuzz
