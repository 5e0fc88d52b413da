#include <gtest/gtest.h>

#include "platform/backend/sdl/finger_ids.h"
#include "platform/backend/sdl/raster_size.h"
#include "platform/backend/sdl/voice_table.h"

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
    for (int bad : {-1, 0, 12345 * 256 + 3}) EXPECT_EQ(t.channel_of(bad), -1) << bad;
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

}  // namespace
