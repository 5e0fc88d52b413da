// The preferences reader on any file: whatever prefs.json holds, the store
// starts, keeps every key that holds an int, keeps a file it cannot read
// aside byte for byte (never over it), and what it writes next reads back.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "fuzz/fuzz_target.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace fs = std::filesystem;
using fuzz::broken;

namespace {

fs::path g_dir;
const std::string kProbe = "fuzz.probe";

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The keys a reader must keep: whole numbers that fit an int.
std::map<std::string, int> ints_in(const nlohmann::json& j) {
    std::map<std::string, int> out;
    for (auto& [key, v] : j.items()) {
        if (v.is_number_unsigned() && v.get<uint64_t>() <= uint64_t(INT32_MAX)) out[key] = int(v.get<uint64_t>());
        if (v.is_number_integer() && !v.is_number_unsigned() && v.get<int64_t>() >= INT32_MIN &&
            v.get<int64_t>() <= INT32_MAX)
            out[key] = int(v.get<int64_t>());
    }
    return out;
}

void same_keys(const eng::Prefs& prefs, const std::map<std::string, int>& keys, const char* when) {
    for (auto& [key, value] : keys)
        if (key != kProbe && (!prefs.has_key(key) || prefs.get_int(key) != value))
            broken(std::string(when) + ": key " + nlohmann::json(key).dump() + " does not hold " +
                   std::to_string(value));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::set_echo(false);
    // Every write is flushed to the disk; in memory that costs nothing.
    std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
    std::string pattern = base + "/cocoa-fuzz-prefs-XXXXXX";
    if (!mkdtemp(pattern.data())) broken("no temporary folder");
    g_dir = pattern;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(g_dir, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The store refuses files over a megabyte outright.
    if (size > (1 << 20)) return 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(g_dir, ec)) fs::remove_all(entry.path(), ec);
    const std::string input(reinterpret_cast<const char*>(data), size);
    const fs::path file = g_dir / "prefs.json";
    std::ofstream(file, std::ios::binary) << input;

    std::optional<nlohmann::json> parsed;
    try {
        parsed = nlohmann::json::parse(input);
    } catch (const nlohmann::json::exception&) {
    }
    const bool readable = parsed && parsed->is_object();
    const std::map<std::string, int> keys = readable ? ints_in(*parsed) : std::map<std::string, int>{};

    eng::Prefs first(g_dir.string());
    if (first.in_memory_only()) broken("a regular file in a usable folder left the store in memory only");
    if (readable) {
        if (!first.kept_aside().empty()) broken("a file that reads was kept aside");
        same_keys(first, keys, "read");
    } else {
        if (first.kept_aside().empty()) broken("a file that does not read was not kept aside");
        if (contents(first.kept_aside()) != input) broken("the kept copy is not the file as it was");
        if (fs::exists(file)) broken("the file that does not read is still in place");
    }

    first.set_int(kProbe, 7);
    if (first.last_save_failed()) broken("a save failed");
    eng::Prefs second(g_dir.string());
    if (!second.kept_aside().empty()) broken("what the store wrote does not read back");
    if (second.get_int(kProbe) != 7) broken("the key just set does not read back");
    same_keys(second, keys, "after a save");
    return 0;
}
