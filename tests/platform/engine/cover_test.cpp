// A layer that covers the game (a full-screen advert, a dialog): the world
// under it stands still and gets no input, the layer runs (its routines and
// tweens too) and takes taps and the back key, and a quiet cover pauses the
// sound until the layer goes.
#include <gtest/gtest.h>

#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/render/ui.h"
#include "platform/tween/tween.h"
#include "tests/platform/driver/driver_fixture.h"

using namespace eng;

namespace {

struct Ticker : Component {
    int updates = 0, backs = 0, frames_counted = 0;
    bool waited = false;
    void update() override {
        ++updates;
        if (Engine::current().take_back(object())) ++backs;
    }
    Routine wait_a_second() {
        co_await wait(1.0);
        waited = true;
    }
    Routine count_frames() {
        for (;;) {
            co_await next_frame();
            ++frames_counted;
        }
    }
    static void describe(Describer<Ticker>&) {}
};

struct CoverTest : ::testing::Test, test::DriverFixture {
    Ticker* world;
    Ticker* cover_ticker;
    SceneObject* layer;
    int world_clicks = 0, layer_clicks = 0;

    CoverTest() {
        static bool registered = false;
        if (!registered) Registry::instance().add<Ticker>("CoverTicker"), registered = true;
        world = &make("World").add<Ticker>();
        world->start_routine(world->wait_a_second());
        counter("Tool", {0, 0, 0});
        UiButton& wb = make("WorldButton").add<UiButton>();
        wb.rect = {0, 0, 200, 100};
        wb.on_click.push_back([this] { ++world_clicks; });

        layer = &make("Layer");
        cover_ticker = &layer->add<Ticker>();
        UiButton& lb = make("LayerButton", layer).add<UiButton>();
        lb.rect = {700, 500, 200, 100};
        lb.on_click.push_back([this] { ++layer_clicks; });
        frame();
    }

    void click_screen(Vec2 at) {
        engine.input().push({InputEvent::Type::MouseDown, at});
        frame();
        engine.input().push({InputEvent::Type::MouseUp, at});
        frame();
    }
};

TEST_F(CoverTest, TheWorldStandsStillUnderAQuietCoverAndTheLayerRuns) {
    double time_before = engine.time();
    int world_updates = world->updates, layer_updates = cover_ticker->updates;
    engine.cover(*layer, true);
    EXPECT_TRUE(engine.covered());
    EXPECT_TRUE(audio->paused);

    advance(2.0);
    click_screen(driver.to_screen({0, 0, 0}));  // the tool under the cover
    click_screen({100, 50});                    // the world's own button
    click_screen({800, 550});                   // the layer's button
    EXPECT_DOUBLE_EQ(engine.time(), time_before);
    EXPECT_EQ(world->updates, world_updates);
    EXPECT_FALSE(world->waited);
    EXPECT_EQ(eng::find("Tool").get<test::PointerCounter>().downs, 0);
    EXPECT_EQ(world_clicks, 0);
    EXPECT_EQ(layer_clicks, 1);
    EXPECT_GT(cover_ticker->updates, layer_updates + 100);
    EXPECT_GT(time::delta(), 0.0f);  // the layer's frames have their time

    engine.uncover(*layer);
    EXPECT_FALSE(audio->paused);
    advance(1.0);
    EXPECT_TRUE(world->waited);
    click_screen({100, 50});
    EXPECT_EQ(world_clicks, 1);
}

TEST_F(CoverTest, ACoverThatComesUpCutsOffThePressesHeldUnderIt) {
    using T = InputEvent::Type;
    auto& tool = eng::find("Tool").get<test::PointerCounter>();
    const Vec2 on_tool = driver.to_screen({0, 0, 0}), aside = driver.to_screen({2, 1, 0});
    auto held = [&] {
        std::vector<Vec2> points;
        engine.input().held_points(points);
        return points.size();
    };
    // The mouse holds the tool and a finger rests on the world; the cover
    // comes up, both let go under it and the cover goes.
    engine.input().push({T::MouseDown, on_tool});
    engine.input().push({T::TouchDown, aside, 4});
    frame();
    engine.cover(*layer, false);
    frame();
    EXPECT_EQ(tool.phases, (std::vector<std::string>{"down", "cancel"})) << "cut off at once, with no drag step";
    EXPECT_EQ(held(), 0u) << "a press cut off rubs nothing";
    engine.input().push({T::MouseMove, aside});
    engine.input().push({T::MouseUp, aside});
    frame();
    engine.uncover(*layer);
    advance(0.2);
    EXPECT_EQ(tool.phases, (std::vector<std::string>{"down", "cancel"})) << "nothing more of that press";
    EXPECT_EQ(held(), 0u) << "the finger still resting is no press any more";

    // A press on a button of the world, cut off and let go on it once the
    // cover has gone, clicks nothing.
    click_screen({100, 50});
    ASSERT_EQ(world_clicks, 1);
    engine.input().push({T::MouseDown, {100, 50}});
    frame();
    engine.cover(*layer, false);
    frame();
    engine.uncover(*layer);
    frame();
    engine.input().push({T::MouseUp, {100, 50}});
    frame();
    EXPECT_EQ(world_clicks, 1);

    // Presses that begin after the cover came up are new ones.
    engine.input().push({T::TouchUp, aside, 4});
    frame();
    engine.input().push({T::TouchDown, aside, 4});
    frame();
    EXPECT_EQ(held(), 1u);
    engine.input().push({T::TouchUp, aside, 4});
    click_screen(on_tool);
    EXPECT_EQ(tool.phases, (std::vector<std::string>{"down", "cancel", "down", "up"}));
}

TEST_F(CoverTest, AQuietCoverAndTheBackgroundPauseTheSoundTogether) {
    engine.cover(*layer, true);
    driver.background();
    driver.foreground();
    EXPECT_TRUE(audio->paused);  // still covered
    engine.uncover(*layer);
    EXPECT_FALSE(audio->paused);

    engine.cover(*layer, false);  // a dialog: the world stops, the sound goes on
    EXPECT_FALSE(audio->paused);
    layer->set_active(false);  // an inactive layer covers nothing
    EXPECT_FALSE(engine.covered());
    layer->destroy();
    frame();
    EXPECT_FALSE(engine.covered());
}

TEST_F(CoverTest, TheBackKeyGoesOnceToTheTopmostLayerThatIsUp) {
    Ticker& second_world = make("World2").add<Ticker>();
    SceneObject& top = make("Top");
    Ticker& top_ticker = top.add<Ticker>();
    frame();
    auto backs = [&] { return std::vector{world->backs, second_world.backs, cover_ticker->backs, top_ticker.backs}; };

    driver.back();  // nothing covers: the game's first asker takes it, once
    EXPECT_EQ(backs(), (std::vector{1, 0, 0, 0}));
    engine.cover(*layer, false);
    engine.cover(top, true);
    driver.back();
    EXPECT_EQ(backs(), (std::vector{1, 0, 0, 1})) << "the cover asked for last";
    top.set_active(false);  // a layer that is not up takes nothing
    driver.back();
    EXPECT_EQ(backs(), (std::vector{1, 0, 1, 1}));
    engine.uncover(*layer);
    frame();
    EXPECT_EQ(backs(), (std::vector{1, 0, 1, 1})) << "no press, nothing taken";
}

TEST_F(CoverTest, TheLayersOwnRoutinesAndTweensRunUnderItsCover) {
    SceneObject& badge = make("Badge", layer);
    cover_ticker->start_routine(cover_ticker->count_frames());
    tween::scale(badge, {{"x", 2}, {"time", 0.5}, {"easetype", "linear"}});
    SceneObject& tool = *eng::try_find("Tool");
    tween::move(tool, {{"x", 3}, {"time", 0.5}, {"easetype", "linear"}});
    engine.cover(*layer, true);
    int counted = cover_ticker->frames_counted;
    advance(1.0);
    EXPECT_GT(cover_ticker->frames_counted, counted + 50);
    EXPECT_FLOAT_EQ(badge.local_scale().x, 2);
    EXPECT_FLOAT_EQ(tool.position().x, 0) << "the world's tween waits";
    EXPECT_FALSE(world->waited);
    engine.uncover(*layer);
    advance(1.0);
    EXPECT_FLOAT_EQ(tool.position().x, 3);
}

}  // namespace
