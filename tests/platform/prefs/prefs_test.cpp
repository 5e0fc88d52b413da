#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

struct PrefsTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("cocoa-prefs-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path file = dir / "prefs.json";
    PrefsTest() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::log::set_echo(false);
    }
    ~PrefsTest() override {
        std::error_code ec;
        fs::permissions(file, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    std::string read(const fs::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> names_in_dir() {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// What a path is, without reading it: a file's type and size.
std::string shape(const fs::path& p) {
    auto st = fs::symlink_status(p);
    std::error_code ec;
    return std::to_string(int(st.type())) + ":" + std::to_string(fs::is_regular_file(st) ? fs::file_size(p, ec) : 0);
}

TEST_F(PrefsTest, ValuesSurviveARestartAndMissingKeysReadZero) {
    {
        eng::Prefs p(dir.string());
        EXPECT_FALSE(p.has_key("PolicyOff"));
        EXPECT_EQ(p.get_int("PolicyOff"), 0);
        p.set_int("PolicyOff", 100);
        p.set_int("ConsentSet", 0);
    }
    write(dir / "prefs.json.tmp-99999-7", "{\"Pol");  // a writer killed half-way
    eng::Prefs again(dir.string());
    EXPECT_EQ(again.get_int("PolicyOff"), 100);
    EXPECT_TRUE(again.has_key("ConsentSet"));
    EXPECT_EQ(again.get_int("ConsentSet", 7), 0);
    // Renamed over; no temporary file left behind, nor one a killed writer left.
    EXPECT_EQ(names_in_dir(), (std::vector<std::string>{"prefs.json", "prefs.lock"}));
}

// Whatever is found at prefs.json, start-up goes on: what can be read is
// read, what cannot is reported and never written over.
TEST_F(PrefsTest, StoredFilesThatCannotBeUsedWholeAreReportedAndNotLost) {
    struct Case {
        const char* what;
        std::function<void(PrefsTest&)> make;
        std::map<std::string, int> reads;
        const char* log;
        bool left_alone;  // else it is kept aside or written over with the good keys
        bool needs_non_root = false;
    } cases[] = {
        {"no permission to read",
         [](PrefsTest& t) {
             t.write(t.file, R"({"PolicyOff": 100})");
             fs::permissions(t.file, fs::perms::none);
         },
         {}, "cannot be read (Permission denied)", true, true},
        {"a link that leads nowhere but to itself",
         [](PrefsTest& t) { fs::create_symlink("prefs.json", t.file); },
         {}, "cannot be read (Too many levels of symbolic links)", true},
        {"a pipe, which must not hold up the start",
         [](PrefsTest& t) { ASSERT_EQ(::mkfifo(t.file.c_str(), 0644), 0); },
         {}, "cannot be read (it is not a regular file)", true},
        {"a folder", [](PrefsTest& t) { fs::create_directories(t.file / "inside"); }, {},
         "cannot be read (it is a folder, not a file)", true},
        {"ints that would wrap",
         [](PrefsTest& t) {
             t.write(t.file, R"({"PolicyOff": 4294967297, "Low": -2147483649, "Huge": 18446744073709551615,
                                 "Max": 2147483647, "ConsentSet": 1})");
         },
         {{"ConsentSet", 1}, {"Max", 2147483647}},
         "\"PolicyOff\" holds 4294967297, not a whole number from -2147483648 to 2147483647; left out", false},
        {"one key of the wrong kind",
         [](PrefsTest& t) {
             t.write(t.file, R"({"PolicyOff": "100", "Half": 1.5, "Deep": [[[1]]], "Yes": true, "ConsentSet": 0})");
         },
         {{"ConsentSet", 0}}, "\"PolicyOff\" holds a string, not a whole number", false},
        {"cut off in the middle", [](PrefsTest& t) { t.write(t.file, R"({"PolicyOff": 10)"); }, {},
         "could not be read (", false},
        {"not an object", [](PrefsTest& t) { t.write(t.file, "[1, 2]"); }, {}, "(not an object); kept as", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needs_non_root && ::geteuid() == 0) continue;  // root reads everything
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(*this);
        const std::string before = shape(file);
        eng::LogCapture log;
        eng::Prefs p(dir.string());
        std::map<std::string, int> reads;
        for (const char* key : {"PolicyOff", "ConsentSet", "Low", "Huge", "Max", "Half", "Deep", "Yes"})
            if (p.has_key(key)) reads[key] = p.get_int(key);
        EXPECT_EQ(reads, c.reads);
        EXPECT_TRUE(log.contains(c.log)) << (log.lines().empty() ? "no log" : log.lines().back().text);
        EXPECT_EQ(p.in_memory_only(), c.left_alone);

        p.set_int("Later", 5);
        EXPECT_EQ(p.get_int("Later"), 5);  // the game goes on in memory either way
        if (c.left_alone) {
            EXPECT_EQ(shape(file), before);
            continue;
        }
        auto stored = nlohmann::json::parse(read(file));
        EXPECT_EQ(stored["Later"], 5);
        for (auto& [key, value] : c.reads) EXPECT_EQ(stored[key], value) << key;
    }
}

TEST_F(PrefsTest, KeptCopiesOfBrokenFilesNeverReplaceEachOther) {
    // Broken three times within the same second: three names, three texts.
    std::map<std::string, std::string> kept;
    for (std::string text : {"{", "{\"a\":", "nonsense"}) {
        write(file, text);
        eng::Prefs p(dir.string());
        ASSERT_FALSE(p.kept_aside().empty()) << text;
        kept[p.kept_aside()] = text;
    }
    ASSERT_EQ(kept.size(), 3u);
    for (auto& [name, text] : kept) EXPECT_EQ(read(name), text) << name;
}

TEST_F(PrefsTest, AFailedSaveSaysWhyAndLeavesNoTemporaryFile) {
    eng::Prefs p(dir.string());
    fs::create_directories(file / "inside");  // nothing can be renamed over a full folder
    eng::LogCapture log;
    p.set_int("PolicyOff", 100);
    EXPECT_TRUE(p.last_save_failed());
    EXPECT_TRUE(log.contains("preferences could not be saved to " + file.string() + ": cannot rename "));
    EXPECT_TRUE(log.contains(": Is a directory")) << log.lines().back().text;
    EXPECT_EQ(names_in_dir(), (std::vector<std::string>{"prefs.json", "prefs.lock"}));
}

// Where the lock cannot be made, the store says so once and goes on: every
// write is still a whole file renamed into place.
TEST_F(PrefsTest, ALockThatCannotBeMadeIsSaidOnceAndTheWritesGoOn) {
    struct Case {
        const char* what;
        fs::path made;
        fs::perms folder;
        bool stored;  // a read-only folder takes no file either, which is said on its own
    } cases[] = {
        {"a folder in its place", dir / "prefs.lock", fs::perms::owner_all, true},
        {"a read-only folder", dir, fs::perms::owner_read | fs::perms::owner_exec, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.stored && ::geteuid() == 0) continue;  // no folder refuses root
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
        fs::create_directories(c.made);
        fs::permissions(dir, c.folder);
        eng::LogCapture log;
        {
            eng::Prefs p(dir.string());
            p.set_int("PolicyOff", 100);
            p.set_int("ConsentSet", 1);
        }
        EXPECT_EQ(log.count("preferences lock " + (dir / "prefs.lock").string() + " cannot be made ("), 1);
        fs::permissions(dir, fs::perms::owner_all);
        EXPECT_EQ(eng::Prefs(dir.string()).get_int("PolicyOff"), c.stored ? 100 : 0);
    }
}

// Two game processes on one folder writing as fast as they can, to shared
// keys and to keys of their own: the file always parses, and at the end a
// shared key holds the last value either wrote and neither process has
// undone the other's own keys.
TEST_F(PrefsTest, TwoProcessesWritingAtOnceNeverCorruptOrUndoEachOther) {
    constexpr int kWrites = 200;
    std::vector<pid_t> writers;
    for (int id : {1, 2}) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            eng::Prefs p(dir.string());
            bool ok = true;
            for (int i = 0; i < kWrites; ++i) {
                p.set_int("Count", i);
                p.set_int("Check", id * 100000 + i);
                p.set_int("Own" + std::to_string(id), i);
                ok = ok && !p.last_save_failed();
            }
            ::_exit(ok ? 0 : 1);
        }
        writers.push_back(pid);
    }
    auto running = [](pid_t w) {
        siginfo_t info{};
        return ::waitid(P_PID, id_t(w), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    };
    int reads = 0;
    while (std::any_of(writers.begin(), writers.end(), running)) {
        if (!fs::exists(file)) continue;
        std::string text = read(file);
        ASSERT_TRUE(nlohmann::json::parse(text, nullptr, false).is_object()) << "read " << reads << ": " << text;
        ++reads;
    }
    for (pid_t w : writers) {
        int status = -1;
        ::waitpid(w, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer's save failed";
    }
    auto last = nlohmann::json::parse(read(file));
    EXPECT_EQ(last["Count"], kWrites - 1);
    EXPECT_TRUE(last["Check"] == 100000 + kWrites - 1 || last["Check"] == 200000 + kWrites - 1) << last;
    EXPECT_EQ(last["Own1"], kWrites - 1);
    EXPECT_EQ(last["Own2"], kWrites - 1);
    EXPECT_EQ(names_in_dir(), (std::vector<std::string>{"prefs.json", "prefs.lock"}));
}

}  // namespace
