#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_target.h"

namespace fuzz {

// Prints the reason to stderr before aborting, so it never returns.
void broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
