/*
 * Checks that stored preferences outlive the object that wrote them, and that a damaged file is
 * set aside with its text intact. Opening a second store on the same directory plays the part of a
 * restart. Each test has its own temporary directory, named from the process id and the test name
 * and removed before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

struct PrefsTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("cocoa-prefs-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    PrefsTest() {
        fs::remove_all(dir);
        eng::log::set_echo(false);
    }
    ~PrefsTest() override { fs::remove_all(dir); }
};

TEST_F(PrefsTest, ValuesSurviveARestartAndMissingKeysReadZero) {
    {
        eng::Prefs p(dir.string());
        EXPECT_FALSE(p.has_key("PolicyOff"));
        EXPECT_EQ(p.get_int("PolicyOff"), 0);
        p.set_int("PolicyOff", 100);
        p.set_int("ConsentSet", 0);
    }
    eng::Prefs again(dir.string());
    EXPECT_EQ(again.get_int("PolicyOff"), 100);
    EXPECT_TRUE(again.has_key("ConsentSet"));
    // The fallback of 7 is not used, because a stored 0 counts as present.
    EXPECT_EQ(again.get_int("ConsentSet", 7), 0);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));  // renamed over, not left behind
}

TEST_F(PrefsTest, AnUnreadableFileIsKeptAsideAndReported) {
    fs::create_directories(dir);
    // Three ways to be unreadable: JSON that is cut off, valid JSON that is not an object, and a
    // value of the wrong type.
    for (const char* bad : {"{\"PolicyOff\": 10", "[1,2]", "{\"PolicyOff\": \"yes\"}"}) {
        { std::ofstream(dir / "prefs.json") << bad; }
        eng::LogCapture log;
        eng::Prefs p(dir.string());
        EXPECT_FALSE(p.has_key("PolicyOff")) << bad;
        ASSERT_FALSE(p.kept_aside().empty()) << bad;
        std::ifstream kept(p.kept_aside());
        std::string text((std::istreambuf_iterator<char>(kept)), {});
        EXPECT_EQ(text, bad);
        EXPECT_TRUE(log.contains("could not be read")) << bad;
        fs::remove(dir / "prefs.json");
    }
}

}  // namespace
