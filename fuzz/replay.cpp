// A fuzz target's entry run on files, as libFuzzer runs the files it is
// given: the inputs kept under tests/data/fuzz/ and the seeds are checked
// this way in builds without libFuzzer. Folders are read in name order.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "fuzz/fuzz_target.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        fs::path p = argv[i];
        if (!fs::is_directory(p)) {
            inputs.push_back(p);
            continue;
        }
        std::vector<fs::path> here;
        for (const auto& e : fs::directory_iterator(p))
            if (e.is_regular_file()) here.push_back(e.path());
        std::sort(here.begin(), here.end());
        inputs.insert(inputs.end(), here.begin(), here.end());
    }
    for (const fs::path& p : inputs) {
        std::ifstream in(p, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot read\n", p.c_str());
            return 1;
        }
        std::stringstream s;
        s << in.rdbuf();
        const std::string data = s.str();
        // Named first, so that a crash is seen with its input.
        std::fprintf(stderr, "%s\n", p.c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    return inputs.empty() ? 1 : 0;
}
