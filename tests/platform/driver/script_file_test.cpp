// A play script from a file: regular files only, of a sane size, and its
// errors written so a person (and a terminal) can take them.
#include "platform/driver/script_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct ScriptFiles : ::testing::Test {
    // The process id keeps test programs that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("cocoa-scripts-" + std::to_string(::getpid()));
    ScriptFiles() { fs::create_directories(dir); }
    // Removes the symbolic link made below as a link; its target is not touched.
    ~ScriptFiles() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so it is closed and its text written out by the end of this
        // statement, before the path is handed to a reader.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
};

TEST_F(ScriptFiles, OnlyARegularFileIsRead) {
    const std::string good = write("good.play", "wait 1\ntap \"NextBtn\"\n");
    std::string why;
    auto script = eng::read_script_file(good, why);
    ASSERT_TRUE(script) << why;
    EXPECT_EQ(script->commands.size(), 2u);
    EXPECT_TRUE(script->errors.empty());

    ASSERT_EQ(::mkfifo((dir / "pipe.play").c_str(), 0644), 0);
    // The link must be judged by what it points to: a device whose bytes never end.
    fs::create_symlink("/dev/zero", dir / "zero.play");
    struct Case {
        std::string path, why;
    } cases[] = {
        {(dir / "pipe.play").string(), "a pipe, not a regular file"},  // never waits for a writer
        {(dir / "zero.play").string(), "a device, not a regular file"},
        {dir.string(), "a folder, not a file"},
        {(dir / "nothing.play").string(), "No such file or directory"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(eng::read_script_file(c.path, why)) << c.path;
        // One string serves all the cases, so each failure has to replace the reason left by the
        // one before.
        EXPECT_EQ(why, c.path + ": " + c.why);
    }
}

TEST(ScriptErrors, ShowTheFirstFewEscapedAndCountTheRest) {
    // The escape bytes must come out as the visible text \x1b, or printing the message would clear
    // the terminal and change its colour.
    eng::Script one = eng::parse_script("wait 1\n\x1b[2J\x1b[31mjump\n");
    EXPECT_EQ(eng::format_script_errors(one, "s.play"), "s.play:2: unknown command \"\\x1b[2J\\x1b[31mjump\"");

    std::ostringstream many;
    for (int i = 0; i < 100000; ++i) many << "jump\n";
    eng::Script bad = eng::parse_script(many.str());
    ASSERT_EQ(bad.errors.size(), 100000u);
    std::istringstream lines(eng::format_script_errors(bad, "bad.play"));
    std::string line;
    for (size_t i = 1; i <= eng::kShownScriptErrors; ++i) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line, "bad.play:" + std::to_string(i) + ": unknown command \"jump\"");
    }
    ASSERT_TRUE(std::getline(lines, line));
    // The count is 100000 less the errors shown, so this text holds for a limit of 10 and must
    // change with `kShownScriptErrors`.
    EXPECT_EQ(line, "bad.play: 99990 more lines do not parse");
    EXPECT_FALSE(std::getline(lines, line));

    EXPECT_EQ(eng::format_script_errors(eng::parse_script("wait 1\n"), "ok.play"), "");
}

}  // namespace
