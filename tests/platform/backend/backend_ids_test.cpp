#include <gtest/gtest.h>

#include "platform/backend/sdl/detail/raster_size.h"
#include "platform/backend/sdl/detail/voice_table.h"
#include "platform/backend/sdl/finger_ids.h"

namespace {

TEST(VoiceTable, AReusedChannelDoesNotReadAsTheOldVoice) {
    eng::VoiceTable t(32);
    int first = t.start(3);
    EXPECT_EQ(t.channel_of(first), 3);
    int other = t.start(4);
    EXPECT_EQ(t.channel_of(other), 4);
    EXPECT_EQ(t.channel_of(first), 3);  // other channels leave it alone
    int second = t.start(3);            // channel 3 finished and was reused
    EXPECT_NE(second, first);
    EXPECT_EQ(t.channel_of(first), -1);
    EXPECT_EQ(t.channel_of(second), 3);
    // Ids another device handed out (small numbers) name nothing here.
    for (int bad : {-1, 0, 1, 3, 4, 12345 * 256 + 3}) EXPECT_EQ(t.channel_of(bad), -1) << bad;
    EXPECT_EQ(t.start(-1), -1);  // the mixer found no free channel
}

TEST(FingerIds, NumbersStaySmallAndAreFreedWhenAFingerLifts) {
    eng::FingerIds f;
    EXPECT_EQ(f.down(9001), 0);
    EXPECT_EQ(f.down(4242), 1);
    EXPECT_EQ(f.down(9001), 0);  // a repeated down keeps its number
    EXPECT_EQ(f.find(4242), 1);
    EXPECT_EQ(f.up(9001), 0);
    EXPECT_EQ(f.find(9001), -1);
    EXPECT_EQ(f.up(9001), -1);   // lifted twice: nothing
    EXPECT_EQ(f.down(777), 0);   // the first free number again
    EXPECT_EQ(f.find(4242), 1);  // the held finger kept its number
}

TEST(RasterBucket, RoundsUpToFewStepsPerOctave) {
    struct Case {
        float px;
        int bucket;
    };
    const Case cases[] = {{0, 1}, {-5, 1}, {1, 1}, {12.2f, 13}, {16, 16}, {17, 18}, {100, 104}, {104, 104},
                          {300, 320}, {960, 960}, {961, 1024}, {99999, eng::kMaxRasterSize}};
    for (auto c : cases) EXPECT_EQ(eng::raster_bucket(c.px), c.bucket) << c.px;
    // A bar growing by a pixel a frame is rasterized about once per 8% of growth.
    int changes = 0;
    for (int px = 100, last = 0; px <= 400; ++px) {
        int b = eng::raster_bucket(float(px));
        EXPECT_GE(b, px);
        EXPECT_LE(b, px * 9 / 8 + 1);
        changes += b != last;
        last = b;
    }
    EXPECT_LT(changes, 25);
}

TEST(SvgWithSize, TheRootIsSizedAndStretchesWhateverItSaidBefore) {
    struct Case {
        const char* svg;
        const char* want;  // the root element after
    };
    const Case cases[] = {
        {R"(<svg width="100" height="50" viewBox="0 0 100 50"><rect/></svg>)",
         R"(<svg viewBox="0 0 100 50" width="300" height="40" preserveAspectRatio="none"><rect/></svg>)"},
        {R"(<?xml version="1.0"?><svg height="50px" preserveAspectRatio='xMidYMid' width="100px"/>)",
         R"(<?xml version="1.0"?><svg width="300" height="40" preserveAspectRatio="none" viewBox="0 0 100 50"/>)"},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::svg_with_size(c.svg, 300, 40), c.want) << c.svg;
    EXPECT_EQ(eng::svg_with_size("not a picture", 300, 40), "");
    EXPECT_EQ(eng::svg_with_size("<svg>", 300, 40), "");  // no size to stretch from
}

}  // namespace
