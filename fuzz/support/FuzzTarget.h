#pragma once

#include <cstddef>
#include <cstdint>

// VS_FUZZ_TARGET(name) { ... } is a fuzz target's entry: called once per input with its bytes.
// The fuzzing build makes it libFuzzer's entry point, one executable per target; the normal
// build registers it by name in the one replay program, which the tests run per target.
#ifdef VS_FUZZ_ENGINE
#define VS_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#else
using FuzzEntry = int (*)(const uint8_t* data, size_t size);

// Makes the entry known to the replay program under the name; called before main.
bool RegisterFuzzTarget(const char* name, FuzzEntry entry);

#define VS_FUZZ_TARGET(name)                                                                                \
    static int fuzzTarget_##name(const uint8_t* data, size_t size);                                        \
    [[maybe_unused]] static const bool fuzzTargetRegistered_##name = RegisterFuzzTarget(#name, fuzzTarget_##name); \
    static int fuzzTarget_##name(const uint8_t* data, size_t size)
#endif
