#pragma once
// What every fuzz target defines: libFuzzer's two entries. The replay
// program (replay.cpp) calls the same two, so an input kept under
// tests/data/fuzz/ is checked the same way in every build.
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// A property of the target does not hold: says which and aborts, which
// libFuzzer records as a crash with the input that did it.
[[noreturn]] void broken(const std::string& what);

}  // namespace fuzz
