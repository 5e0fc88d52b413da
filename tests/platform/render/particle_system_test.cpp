/*
 * Checks the particle emitter from birth to death: how many particles are born and when, how they
 * move and change, and what ends them. Most tests take a quiet emitter from the fixture, set the
 * fields they need and call play. Time then passes either through advance, which runs the engine,
 * or through simulate, which steps one emitter directly. The results are read from the live
 * particles, the emitting and playing states and the audio device's history.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/core/random.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

struct ParticleSystemTest : ::testing::Test, test::EngineFixture {
    // Automatic start and steady emission are switched off and each life is fixed at one second,
    // so a test sees just the births it asks for.
    ParticleSystem& emitter(const std::string& name = "Sparks") {
        auto& p = make(name).add<ParticleSystem>();
        p.play_on_awake = false;
        p.rate = 0;
        p.lifetime = {1, 1};
        return p;
    }
};

TEST_F(ParticleSystemTest, EmissionFollowsBurstRateDurationAndCap) {
    struct Case {
        const char* what;
        int burst;
        float rate, duration;
        bool looping;
        int max_particles;
        double seconds;  // after play
        size_t live;
        bool emitting;
    };
    // Each life is set to 2 seconds below, longer than any case runs, so the live count equals the
    // number born. A rate of 30 gives 15 in half a second and still 15 at 0.8 when the duration is
    // 0.5. The looping case bursts at 0 and at 0.5, giving 10 by 0.6.
    const Case cases[] = {
        {"a burst comes out at once", 12, 0, 1, false, 200, 0, 12, true},
        {"rate per second", 0, 30, 5, false, 200, 0.5, 15, true},
        {"emission ends with the duration", 0, 30, 0.5, false, 200, 0.8, 15, false},
        {"looping bursts again each cycle", 5, 0, 0.5, true, 200, 0.6, 10, true},
        {"the pool caps the count", 50, 100, 5, false, 20, 0.1, 20, true},
    };
    for (const Case& c : cases) {
        auto& p = emitter();
        p.burst = c.burst;
        p.rate = c.rate;
        p.duration = c.duration;
        p.looping = c.looping;
        p.max_particles = c.max_particles;
        p.lifetime = {2, 2};
        p.play();
        advance(c.seconds);
        EXPECT_EQ(p.live_count(), c.live) << c.what;
        EXPECT_EQ(p.is_emitting(), c.emitting) << c.what;
        EXPECT_TRUE(p.is_playing()) << c.what;
        p.object().destroy();
        frame();
    }
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishClearEndsThem) {
    auto& p = emitter();
    p.burst = 5;
    p.rate = 20;
    p.duration = 10;
    p.lifetime = {0.5f, 0.5f};
    p.play();
    advance(0.2);
    p.stop();
    // The burst gives 5 and the rate adds about 0.2 * 20 = 4 more. The exact number depends on the
    // frame steps, so it is remembered here and compared after the stop.
    size_t live = p.live_count();
    EXPECT_GT(live, 5u);
    EXPECT_FALSE(p.is_emitting());
    EXPECT_TRUE(p.is_playing());
    advance(0.1);
    EXPECT_EQ(p.live_count(), live);  // none born, none dead yet
    // By now 0.8 seconds have passed since play. The youngest particle was born no later than 0.2
    // and lives 0.5, so the last one is gone by 0.7.
    advance(0.5);
    EXPECT_EQ(p.live_count(), 0u);
    EXPECT_FALSE(p.is_playing());

    p.play();
    EXPECT_EQ(p.live_count(), 5u);
    p.clear();
    EXPECT_EQ(p.live_count(), 0u);
    // Being in play means emitting or having live particles, so an emitter with none left still
    // counts while its duration runs.
    EXPECT_TRUE(p.is_playing());  // still emitting
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithTheFieldsSetInCode) {
    struct Case {
        bool play_on_awake;
        bool stopped_before_start;
        bool playing;
    };
    const Case cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        // The fields are set after the component is added, so the automatic start has to wait for
        // the first frame to see the burst of 7. A stop called before that frame cancels the
        // start.
        auto& p = make("Auto").add<ParticleSystem>();
        p.play_on_awake = c.play_on_awake;
        p.burst = 7;
        if (c.stopped_before_start) p.stop();
        frame();
        EXPECT_EQ(p.is_emitting(), c.playing) << c.play_on_awake << c.stopped_before_start;
        EXPECT_EQ(p.live_count(), c.playing ? 7u : 0u);
        p.object().destroy();
        frame();
    }
}

TEST_F(ParticleSystemTest, ParticlesMoveFallAndChangeOverTheirLife) {
    auto& p = emitter();
    p.object().set_position({1, 2, 0});
    p.burst = 1;
    p.start_speed = {2, 2};
    p.direction = 0;  // along +x
    p.gravity = 10;
    p.start_size = 1;
    p.end_size = 0;
    p.start_color = {1, 1, 1, 1};
    p.end_color = {1, 0, 0, 0};
    p.angular_velocity = {90, 90};
    p.play();
    // Half of a one-second life passes, so size, green and alpha are halfway between start and
    // end. The x position is 1 + 2 * 0.5 = 2, the fall speed 10 * 0.5 = 5 and the turn 90 * 0.5 =
    // 45 degrees.
    p.simulate(0.5f);
    ASSERT_EQ(p.live_count(), 1u);
    const Particle& q = p.particles()[0];
    EXPECT_NEAR(q.position.x, 2, 1e-4);
    // The exact drop depends on how the step is integrated, so just its direction is checked.
    EXPECT_LT(q.position.y, 2);  // falling
    EXPECT_NEAR(q.velocity.y, -5, 1e-4);
    EXPECT_NEAR(q.size, 0.5f, 1e-4);
    EXPECT_NEAR(q.color.g, 0.5f, 1e-4);
    EXPECT_NEAR(q.color.a, 0.5f, 1e-4);
    EXPECT_NEAR(q.rotation, 45, 1e-3);
}

TEST_F(ParticleSystemTest, ParticlesLandOnTheGroundBelowWhereTheEmitterWasAtTheirBirth) {
    auto& p = emitter();
    p.burst = 1;
    p.direction = -90;  // straight down, 1 unit a second
    p.lifetime = {5, 5};
    p.ground = 1;
    // The ground is a depth below the birth point, not a world height: from 2 the particle lands
    // at y 1, from 5 at y 4. At 0.95 seconds it is still 0.05 above, and at 1.05 it has passed. A
    // ground fixed at world y 1 would leave the second particle alive.
    for (float from : {2.0f, 5.0f}) {  // the emitter moves on between pours
        SCOPED_TRACE(from);
        p.object().set_position({0, from, 0});
        p.play();
        p.simulate(0.95f);
        EXPECT_EQ(p.live_count(), 1u) << "still falling";
        p.simulate(0.1f);
        EXPECT_EQ(p.live_count(), 0u) << "landed";
    }
    // Zero switches the ground off, and 3 seconds is within the life of 5.
    p.ground = 0;
    p.play();
    p.simulate(3);
    EXPECT_EQ(p.live_count(), 1u) << "no ground: it lives out its life";
}

TEST_F(ParticleSystemTest, ItsSoundPlaysOnceEachTimeItPlays) {
    // The cast relies on the fixture's engine running with the headless audio device, which
    // records the clips played.
    auto& device = static_cast<HeadlessAudio&>(engine.audio());
    auto& p = emitter();
    p.play();
    EXPECT_TRUE(device.history.empty()) << "no sound of its own";
    p.sound = {"seeds.ogg"};
    p.play();
    p.simulate(0.5f);
    p.play();
    EXPECT_EQ(device.history, (std::vector<std::string>{"seeds.ogg", "seeds.ogg"}));
}

TEST_F(ParticleSystemTest, ShapesAndSpacesPlaceBirths) {
    struct Case {
        const char* shape;
        const char* space;
        float max_offset_x, max_offset_y;  // from the emitter, in world units
    };
    // Limits are half the box's sides, 3 / 2 and 0.5 / 2, or the circle's radius. Start speed is
    // zero and no time passes after play, so positions are still those of birth.
    const Case cases[] = {
        {"point", "world", 0, 0},
        {"circle", "world", 0.5f, 0.5f},
        {"box", "world", 1.5f, 0.25f},
        {"box", "local", 1.5f, 0.25f},
    };
    for (const Case& c : cases) {
        auto& p = emitter();
        p.object().set_position({3, -1, 0});
        p.shape = c.shape;
        p.radius = 0.5f;
        p.box = {3, 0.5f};
        p.simulation_space = c.space;
        p.start_speed = {0, 0};
        p.burst = 100;
        p.play();
        // In local space particle positions are already relative to the emitter, so its own
        // position must not be subtracted.
        Vec3 origin = p.local_space() ? Vec3(0) : p.object().position();
        float spread_x = 0, spread_y = 0;
        for (const Particle& q : p.particles()) {
            Vec3 d = q.position - origin;
            EXPECT_LE(std::abs(d.x), c.max_offset_x + 1e-4) << c.shape;
            EXPECT_LE(std::abs(d.y), c.max_offset_y + 1e-4) << c.shape;
            if (std::string(c.shape) == "circle") {
                EXPECT_LE(glm::length(d), 0.5f + 1e-4);
            }
            spread_x = std::max(spread_x, std::abs(d.x));
            spread_y = std::max(spread_y, std::abs(d.y));
        }
        // Births fill the shape rather than bunching at its centre.
        EXPECT_GE(spread_x, c.max_offset_x * 0.7f) << c.shape;
        EXPECT_GE(spread_y, c.max_offset_y * 0.7f) << c.shape;
        p.object().destroy();
        frame();
    }
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndNoReallocation) {
    auto run = [&] {
        random::seed(99);
        auto& p = emitter("Run");
        p.burst = 30;
        p.rate = 50;
        p.spread = 120;
        p.start_speed = {1, 3};
        p.lifetime = {0.5f, 1.5f};
        p.duration = 2;
        p.play();
        // About 25 more particles join the burst of 30 during the half second. The address staying
        // the same shows that the storage was big enough from the start.
        const Particle* pool = p.particles().data();
        advance(0.5);
        EXPECT_EQ(p.particles().data(), pool);
        std::vector<Vec3> out;
        for (const Particle& q : p.particles()) out.push_back(q.position);
        p.object().destroy();
        frame();
        return out;
    };
    // The positions are compared exactly, so both runs must draw the same random numbers in the
    // same order and take the same time steps.
    auto first = run();
    auto second = run();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

}  // namespace
