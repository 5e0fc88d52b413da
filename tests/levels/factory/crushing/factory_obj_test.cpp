// The crushing factory's controller: the bar's end comes once, and the light
// runs one bulb a step and goes back to the start after 45 steps.
#include <gtest/gtest.h>

#include "levels/factory/crushing/factory_obj.h"
#include "tests/support/stage.h"

using namespace eng;

namespace {

TEST(FactoryObjLights, TheBarEndsOnceAndTheLightReturnsAfter45Steps) {
    test::Stage t;
    auto& ctl = t.make("Controller").add<FactoryObj>();
    ctl.Obj = ObjectRef(t.make("Overlay"));
    ctl.bar = ObjectRef(t.sprite("Bar", {0, 0, 0}));
    ctl.bar->get<SpriteRenderer>().set_size({0, 0.28f});
    auto& light = t.sprite("Light", {0, 0, 0}, 0, &t.make("Strip"));
    light.set_active(false);
    ctl.Bg_Lights = ObjectRef(light);

    t.advance(3.7);
    EXPECT_FALSE(ctl.isOk);
    EXPECT_TRUE(light.active_self());

    // Long enough for at least two trips along the strip, whatever the pace.
    bool wrapped = false;
    int last = ctl.count;
    for (int frame = 0; frame < 60 * 50; ++frame) {
        t.frame();
        ASSERT_GE(ctl.count, 1);
        ASSERT_LE(ctl.count, 45);
        EXPECT_NEAR(light.local_position().x, (ctl.count - 1) * 1.0655f, 1e-3f);
        EXPECT_TRUE(light.active_self());
        wrapped = wrapped || ctl.count < last;
        last = ctl.count;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(t.log.count("in else"), 1);
}

}  // namespace
