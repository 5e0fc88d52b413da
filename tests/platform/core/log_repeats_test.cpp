#include <gtest/gtest.h>

#include "platform/core/errors.h"
#include "tests/platform/core/probe.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

struct LogRepeatsTest : ::testing::Test, test::EngineFixture {
    LogRepeatsTest() { test::register_probe(); }

    std::vector<std::string> lines_about(const std::string& object) {
        std::vector<std::string> out;
        for (auto& l : log.lines())
            if (l.text.find("\"" + object + "\"") != std::string::npos) out.push_back(l.text);
        return out;
    }
};

// A step that throws every frame: its first line as ever (scripts look for
// it), then counts at 64, 128, 256, ... and the rest when the component goes.
// Each component and each reason has its own line and count.
TEST_F(LogRepeatsTest, AStepFailingEveryFrameIsWrittenOnceThenCounted) {
    auto& broken = make("Broken");
    auto& probe = broken.add<test::Probe>();
    probe.throw_in_update = true;
    make("Twin").add<test::Probe>().throw_in_update = true;
    for (int i = 0; i < 600; ++i) frame();
    for (int i = 0; i < 2; ++i) guarded(&probe, "update", [] { throw SceneError("bang"); });
    broken.destroy();
    frame();

    const std::string boom = "\"Broken\" (Probe) update: boom", bang = "\"Broken\" (Probe) update: bang";
    EXPECT_EQ(lines_about("Broken"), (std::vector<std::string>{
                                         boom,
                                         boom + " (repeated 64 times)",
                                         boom + " (repeated 128 times)",
                                         boom + " (repeated 256 times)",
                                         boom + " (repeated 512 times)",
                                         bang,
                                         boom + " (repeated 599 times)",
                                         bang + " (repeated 1 time)",
                                     }));
    EXPECT_EQ(lines_about("Twin").front(), "\"Twin\" (Probe) update: boom");
    EXPECT_EQ(lines_about("Twin").size(), 5u);  // first line and four counts so far
}

}  // namespace
