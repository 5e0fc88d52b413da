#pragma once
// A running 64-bit FNV-1a hash, for telling whether what a frame shows
// changed since the last one.
#include <cstdint>
#include <cstring>
#include <string>

namespace eng {

struct Digest {
    uint64_t value = 1469598103934665603ull;

    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) value = (value ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
    void add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
};

}  // namespace eng
