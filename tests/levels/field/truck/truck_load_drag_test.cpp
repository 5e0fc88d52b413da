// The truck level's basket: its drop box, and how it and its load are drawn.
#include <gtest/gtest.h>

#include "interaction/effects/highlights.h"
#include "levels/field/truck/delivery_truck_obj.h"
#include "levels/field/truck/truck_load_drag.h"
#include "platform/physics/colliders.h"
#include "platform/tween/tween.h"
#include "tests/support/stage.h"

using namespace eng;

namespace {

struct BoxCase {
    float x, y;
    bool inside;
};

TEST(TruckLoadDropBox, OnlyStrictlyInsideCounts) {
    const BoxCase cases[] = {
        {3, 0, true},          {3, -0.9f, true},        {2.2f, -1.1f, true},   // held over the bed, set on it
        {3, -1.5f, true},      {3, -1.3f, true},        {2.96f, -1.22f, true}, // its middle, its settling place
        {2.0f, -1.9f, true},   {4.05f, -1.1f, true},                           // the bed's corners as drawn
        {1.95f, 0, false},     {1.9501f, 0, true},      {4.2f, 0, false},      {4.1999f, 0, true},
        {3, -1.97f, false},    {3, -1.9699f, true},     {3, 0.9f, false},      {3, 0.8999f, true},
        {1.5f, -0.7f, false},  {3, -2.2f, false},       {3, 1, false},         // the cabin, the road, the sky
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(TruckLoadDrag::in_drop_box({c.x, c.y, 0}), c.inside);
    }
}

// The basket at (-1, 0) with sorting order 10, its front above it (12), the
// two cut pods with their halves between (11), and the hint, hidden.
struct TruckLoadDragTest : ::testing::Test, test::Stage {
    SceneObject* basket;
    SceneObject* front;
    SceneObject* hint;
    TruckLoadDrag* drag;
    std::vector<SceneObject*> halves;

    TruckLoadDragTest() {
        DeliveryTruckObj::next = false;
        basket = &sprite("Basket", {-1, 0, 0}, 10);
        basket->add<BoxCollider>();
        front = &sprite("Front", {0, 0, 0}, 12, basket);
        for (const char* pod : {"Cocoa1", "Cocoa2"}) {
            auto& p = make(pod);
            halves.push_back(&sprite("Half", {0, 0, 0}, 11, &p));
            halves.push_back(&sprite("Half", {0, 0, 0}, 11, &p));
        }
        hint = &make("Hint", &make("Indicators"));
        hint->set_active(false);
        basket->add<selectEffect>();
        drag = &basket->add<TruckLoadDrag>();
        frame();
    }
    ~TruckLoadDragTest() override { DeliveryTruckObj::next = false; }

    void press() { Stage::press(*drag, -1, 0); }
    void drag_to(float x, float y) { Stage::drag_to(*drag, x, y); }
    // Sorting orders of basket, front and every pod half.
    void expect_orders(int basket_order, int front_order, int halves_order) {
        EXPECT_EQ(order(*basket), basket_order);
        EXPECT_EQ(order(*front), front_order);
        for (auto* h : halves) EXPECT_EQ(order(*h), halves_order);
    }
};

TEST_F(TruckLoadDragTest, HeldTheLoadIsDrawnInBetweenAndReleasedItGoesBack) {
    press();
    expect_orders(48, 50, 49);
    EXPECT_TRUE(hint->active_self());
    EXPECT_TRUE(playing(find("TouchSound")));

    drag_to(1, 1);  // short of the truck
    EXPECT_EQ(basket->position(), Vec3(1, 1, 0));
    drag->on_pointer_up();
    expect_orders(10, 12, 11);
    EXPECT_FALSE(hint->active_self());
    advance(DraggableTool::kHomeSeconds);
    EXPECT_EQ(basket->local_position(), Vec3(-1, 0, 0));
    EXPECT_FALSE(DeliveryTruckObj::next);
}

TEST_F(TruckLoadDragTest, InTheDropBoxTheBasketSettlesAndTheLevelIsComplete) {
    press();
    drag_to(3, 0);
    expect_orders(10, 12, 11);
    EXPECT_FALSE(hint->active_self());
    EXPECT_TRUE(DeliveryTruckObj::next);
    EXPECT_TRUE(basket->active_self());

    frame();  // the removals take effect at the end of the frame
    EXPECT_FALSE(basket->try_get<TruckLoadDrag>());
    EXPECT_FALSE(basket->try_get<selectEffect>());
    EXPECT_FALSE(basket->try_get<BoxCollider>());
    auto tweens = scene().tweens().tweens_of(*basket);
    ASSERT_EQ(tweens.size(), 2u);
    EXPECT_EQ(tweens[0]->kind, TweenKind::Move);
    EXPECT_TRUE(tweens[0]->is_local);
    EXPECT_EQ(Vec2(tweens[0]->to), Vec2(2.96f, -1.22f));
    EXPECT_EQ(tweens[1]->kind, TweenKind::Scale);
    EXPECT_EQ(Vec2(tweens[1]->to), Vec2(0.4f, 0.4f));
    EXPECT_FALSE(tweens[1]->paused);
}

}  // namespace
