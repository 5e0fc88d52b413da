/*
 * Checks how a scene turns into flat lists for drawing: world items from back to front, masks, and
 * UI entries. Tests set up objects, build a list and compare its order, quad corners and texture
 * coordinates as plain numbers, without looking at pixels. Most lists are built straight after the
 * setup with no frame between, so they must reflect the current state of transforms and
 * components. Items point back to the component they came from, which is how the order is read as
 * object names.
 */
#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include "platform/render/clipped_sprite.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_sprite.h"
#include "platform/render/toolkit_sprite.h"
#include "platform/render/ui.h"
#include "tests/platform/render/render_test_util.h"

using namespace eng;

namespace {

struct DrawListTest : ::testing::Test, test::RenderFixture {
    // A sized sprite named after its object, so no picture file is read.
    SpriteRenderer& sprite(SceneObject& o, int order = 0, Vec2 size = {1, 1}) {
        auto& s = o.add<SpriteRenderer>();
        s.sprite.name = o.name + ".svg";
        s.sorting_order = order;
        s.set_size(size);
        return s;
    }
    // Joins the names of the source objects in list order. A component that gives several items
    // repeats its name, as in "Sparks Sparks".
    std::string order_of(const std::vector<DrawItem>& items) {
        std::string out;
        for (auto& i : items) out += (out.empty() ? "" : " ") + i.source->object().name;
        return out;
    }
};

// One object to create. A parent must come earlier in the list than its children, because it is
// looked up by name when the child is made.
struct Placed {
    std::string name;
    int order;
    float z;
    std::string parent;  // "" = a root
};

TEST_F(DrawListTest, OrderIsSortingOrderThenFarFirstThenSceneOrder) {
    struct Case {
        const char* what;
        std::vector<Placed> objects;
        const char* expected;
    };
    // In the tie case C is made last but sits under A, so walking the tree gives A C B where the
    // order of creation would give A B C.
    const Case cases[] = {
        {"sorting order ascending", {{"A", 2, 0, ""}, {"B", 0, 0, ""}, {"C", 1, 0, ""}}, "B C A"},
        {"larger z is farther, drawn first", {{"A", 0, 0, ""}, {"B", 0, 5, ""}, {"C", 0, -1, ""}}, "B A C"},
        {"sorting order beats z", {{"A", 1, 10, ""}, {"B", 0, -10, ""}}, "B A"},
        {"ties keep scene order, children after their parent",
         {{"A", 0, 0, ""}, {"B", 0, 0, ""}, {"C", 0, 0, "A"}},
         "A C B"},
        {"negative orders go below", {{"A", 0, 0, ""}, {"B", -3, 0, ""}}, "B A"},
    };
    for (const Case& c : cases) {
        // The camera's object has to stay, since every list is built for that camera.
        for (SceneObject* o : scene().all_objects())
            if (o != &camera->object()) o->destroy();
        // Lets the destroyed objects go before the next case uses names such as "A" again, as
        // parents are found by name.
        frame();
        for (const Placed& p : c.objects) {
            auto& o = make(p.name, p.parent.empty() ? nullptr : &scene().find(p.parent));
            o.set_position({0, 0, p.z});
            sprite(o, p.order);
        }
        EXPECT_EQ(order_of(build_draw_list(scene(), *camera)), c.expected) << c.what;
    }
}

TEST_F(DrawListTest, EveryKindOfDrawableTakesPartInTheOrder) {
    auto& t = make("Toolkit");
    auto& tk = t.add<ToolkitSprite>();
    tk.collection = "common";
    tk.sprite = "star";
    // The four sorting orders differ from the order of creation, so the result shows that all
    // component types are sorted together and not type by type.
    tk.sorting_order = 3;
    tk.size = {{1, 1}, true};
    auto& c = make("Clipped");
    auto& cs = c.add<ClippedSprite>();
    cs.sprite.name = "bar.svg";
    cs.size = {{1, 1}, true};
    cs.sorting_order = 1;
    auto& x = make("Label");
    auto& ts = x.add<TextSprite>();
    ts.text = "Hi";
    ts.sorting_order = 2;
    auto& p = make("Sparks");
    auto& ps = p.add<ParticleSystem>();
    ps.burst = 2;
    ps.sorting_order = 0;
    // No frame runs before the list is built, so the burst of two must exist as soon as play()
    // returns.
    ps.play();

    auto items = build_draw_list(scene(), *camera);
    EXPECT_EQ(order_of(items), "Sparks Sparks Clipped Label Toolkit");
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].kind, DrawKind::Particle);
    // Both particles share one source and one sorting order; the sub index tells them apart and
    // rises along the list.
    EXPECT_LT(items[0].sub_index, items[1].sub_index);
    EXPECT_EQ(items[2].kind, DrawKind::Picture);
    EXPECT_EQ(items[3].kind, DrawKind::Text);
    EXPECT_EQ(items[3].text, "Hi");
    // The picture path is put together from the collection, a slash, the sprite name and the
    // extension.
    EXPECT_EQ(items[4].picture, "common/star.svg");
}

// Each object except Shown and Edge fails for one reason of its own, so an extra name in the
// result points at the check that missed it.
TEST_F(DrawListTest, WhatCannotBeSeenIsLeftOut) {
    auto& shown = make("Shown");
    sprite(shown);
    auto& clear = make("Clear");
    sprite(clear).color.a = 0;
    auto& hidden = make("Hidden");
    sprite(hidden);
    hidden.set_active(false);
    auto& off = make("Off");
    sprite(off).set_enabled(false);
    auto& far = make("FarAway");
    far.set_position({20, 0, 0});
    sprite(far);
    auto& edge = make("Edge");  // half inside the view's right edge
    // This quad spans 4.6 to 5.6, so culling has to go by its extent and not by its centre alone.
    edge.set_position({5.1f, 0, 0});
    sprite(edge);
    auto& behind = make("Behind");
    // Still in the middle of the view in x and y, so only its depth can rule it out.
    behind.set_position({0, 0, -11});
    sprite(behind);
    auto& blank = make("Blank");
    blank.add<SpriteRenderer>();
    auto& empty_clip = make("EmptyClip");
    auto& ec = empty_clip.add<ClippedSprite>();
    ec.sprite.name = "bar.svg";
    // The third number is the width of the part to show; at 0 there is nothing left to draw.
    ec.clip = {0, 0, 0, 1};

    EXPECT_EQ(order_of(build_draw_list(scene(), *camera)), "Shown Edge");
}

// Quad corners come from the object's world matrix: rotation and
// non-uniform scale compose through parents, then pivot, flip and clip.
TEST_F(DrawListTest, QuadCornersFollowTheWorldMatrix) {
    struct Case {
        const char* what;
        Vec3 parent_pos, parent_rot, parent_scale;
        Vec3 pos, rot, scale;
        Vec2 size, pivot;
        bool flip_x, flip_y;
        std::array<Vec2, 4> corners;  // bottom-left, bottom-right, top-right, top-left
    };
    const Vec3 O{0, 0, 0}, I{1, 1, 1};
    // Corners keep the picture's own names, so after a flip in x "bottom-left" lies on the right.
    // In the quarter turn, the corner (-1, -0.5) turns to (0.5, -1) and moves by 3 to (3.5, -1).
    // Under the stretched parent, (-0.5, -0.5) first turns to (0.5, -0.5) and only then doubles in
    // x to (1, -0.5); scaling before turning would stretch the wrong side.
    const Case cases[] = {
        {"centred", O, O, I, O, O, I, {2, 1}, {0.5f, 0.5f}, false, false, {{{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}}},
        {"pivot bottom-left", O, O, I, {1, 1, 0}, O, I, {2, 1}, {0, 0}, false, false, {{{1, 1}, {3, 1}, {3, 2}, {1, 2}}}},
        {"flip x mirrors about the pivot", O, O, I, O, O, I, {2, 1}, {0.5f, 0.5f}, true, false,
         {{{1, -0.5f}, {-1, -0.5f}, {-1, 0.5f}, {1, 0.5f}}}},
        {"flip y", O, O, I, O, O, I, {2, 1}, {0, 0}, false, true, {{{0, 0}, {2, 0}, {2, -1}, {0, -1}}}},
        {"rotated a quarter turn", O, O, I, {3, 0, 0}, {0, 0, 90}, I, {2, 1}, {0.5f, 0.5f}, false, false,
         {{{3.5f, -1}, {3.5f, 1}, {2.5f, 1}, {2.5f, -1}}}},
        {"negative scale flips like flip x", O, O, I, O, O, {-1, 1, 1}, {2, 1}, {0.5f, 0.5f}, false, false,
         {{{1, -0.5f}, {-1, -0.5f}, {-1, 0.5f}, {1, 0.5f}}}},
        {"parent's non-uniform scale stretches a rotated child along world x", O, O, {2, 1, 1}, O, {0, 0, 90}, I,
         {1, 1}, {0.5f, 0.5f}, false, false, {{{1, -0.5f}, {1, 0.5f}, {-1, 0.5f}, {-1, -0.5f}}}},
        {"parent moves and turns", {1, 1, 0}, {0, 0, 180}, I, {1, 0, 0}, O, I, {1, 1}, {0.5f, 0.5f}, false, false,
         {{{0.5f, 1.5f}, {-0.5f, 1.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}}},
    };
    for (const Case& c : cases) {
        auto& parent = make("Parent");
        parent.set_local_position(c.parent_pos);
        parent.set_local_euler(c.parent_rot);
        parent.set_local_scale(c.parent_scale);
        auto& o = make("Quad", &parent);
        o.set_local_position(c.pos);
        o.set_local_euler(c.rot);
        o.set_local_scale(c.scale);
        auto& s = sprite(o, 0, c.size);
        // The pivot is a fraction of the size and is the point that stays on the object's
        // position, so flips mirror about it: with pivot (0, 0), a flip in y makes the quad hang
        // below the origin.
        s.pivot = c.pivot;
        s.flip_x = c.flip_x;
        s.flip_y = c.flip_y;
        auto items = build_draw_list(scene(), *camera);
        ASSERT_EQ(items.size(), 1u) << c.what;
        test::expect_corners(items[0].corners, c.corners, c.what);
        // The child goes with its parent, and the frame clears both away, so the next case again
        // finds exactly one item.
        parent.destroy();
        frame();
    }
}

TEST_F(DrawListTest, ClippedSpriteKeepsItsPartInPlaceAndCarriesItsUvs) {
    struct Case {
        // Left, bottom, width and height as fractions of the picture, with y upwards. For (0.2,
        // 0.1, 0.3, 0.4) on a 2 x 1 picture, x runs from -1 + 0.2 * 2 = -0.6 to 0 and y from -0.4
        // to 0. Image rows run downwards, so v goes from 1 - 0.5 = 0.5 at the top to 1 - 0.1 = 0.9
        // at the bottom.
        Vec4 clip;
        std::array<Vec2, 4> corners;
        Vec4 uv_rect;  // u0, v0 (top) .. u1, v1 (bottom), image rows downwards
    };
    // A 2 x 1 picture centred on the origin.
    const Case cases[] = {
        {{0, 0, 1, 1}, {{{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}}, {0, 0, 1, 1}},
        {{0, 0, 0.5f, 1}, {{{-1, -0.5f}, {0, -0.5f}, {0, 0.5f}, {-1, 0.5f}}}, {0, 0, 0.5f, 1}},
        {{0.2f, 0.1f, 0.3f, 0.4f}, {{{-0.6f, -0.4f}, {0, -0.4f}, {0, 0}, {-0.6f, 0}}}, {0.2f, 0.5f, 0.5f, 0.9f}},
        {{0.5f, 0, 2, 1}, {{{0, -0.5f}, {1, -0.5f}, {1, 0.5f}, {0, 0.5f}}}, {0.5f, 0, 1, 1}},  // clamped
    };
    auto& o = make("Bar");
    auto& cs = o.add<ClippedSprite>();
    cs.sprite.name = "bar.svg";
    cs.size = {{2, 1}, true};
    for (const Case& c : cases) {
        // The same component is used for all cases, so a changed clip must show in the very next
        // list.
        cs.clip = c.clip;
        auto items = build_draw_list(scene(), *camera);
        ASSERT_EQ(items.size(), 1u);
        std::string where = "clip " + std::to_string(c.clip.x) + "," + std::to_string(c.clip.z);
        test::expect_corners(items[0].corners, c.corners, where);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(items[0].uv_rect[k], c.uv_rect[k], 1e-5) << where;
        // Each corner's texture coordinate matches the rectangle.
        EXPECT_EQ(items[0].uv[BottomLeft], Vec2(items[0].uv_rect.x, items[0].uv_rect.w)) << where;
        EXPECT_EQ(items[0].uv[TopRight], Vec2(items[0].uv_rect.z, items[0].uv_rect.y)) << where;
        // This is the size of the whole picture and does not shrink with the clip.
        EXPECT_EQ(items[0].picture_world_size, Vec2(2, 1));
    }
}

TEST_F(DrawListTest, MissingPicturesDrawAsOneByOne) {
    auto& o = make("Lost");
    // No size is set and there is no picture to take one from, so the quad falls back to one unit
    // each way.
    o.add<SpriteRenderer>().sprite.name = "nowhere/lost.svg";
    auto items = build_draw_list(scene(), *camera);
    ASSERT_EQ(items.size(), 1u);
    test::expect_corners(items[0].corners, {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}}, "lost");
    // The list is built a second time to show that the missing picture is reported once and not on
    // every build.
    build_draw_list(scene(), *camera);
    EXPECT_EQ(log.count("nowhere/lost.svg"), 1);
}

TEST_F(DrawListTest, TextIsAnchoredByItsAlignment) {
    auto& o = make("Caption");
    o.set_position({1, 1, 0});
    o.set_local_scale({2, 2, 1});
    auto& t = o.add<TextSprite>();
    t.text = "Well done";
    t.size = 0.25f;  // a line of 0.5 world units after scale
    t.outline_width = 0.1f;
    struct Case {
        const char* align;
        std::array<Vec2, 4> corners;  // for a text two lines wide
    };
    // The anchor is x = 1: left-aligned text starts there, centred text spans 0.5 to 1.5, and
    // right-aligned text ends there. Vertically the line is centred on y = 1 in each case.
    const Case cases[] = {
        {"left", {{{1, 0.75f}, {2, 0.75f}, {2, 1.25f}, {1, 1.25f}}}},
        {"center", {{{0.5f, 0.75f}, {1.5f, 0.75f}, {1.5f, 1.25f}, {0.5f, 1.25f}}}},
        {"right", {{{0, 0.75f}, {1, 0.75f}, {1, 1.25f}, {0, 1.25f}}}},
    };
    for (const Case& c : cases) {
        t.align = c.align;
        auto items = build_draw_list(scene(), *camera);
        ASSERT_EQ(items.size(), 1u);
        // The item does not carry the text's width, so it is passed in as a multiple of the line
        // height: 2 * 0.5 gives a quad one unit wide.
        test::expect_corners(text_quad(items[0], 2), c.corners, c.align);
        // The outline grows with the object's scale as the letters do: 0.1 * 2.
        EXPECT_NEAR(items[0].outline_width, 0.2f, 1e-5);
    }
}

TEST_F(DrawListTest, MasksAffectSpritesInTheirRangeThatTheyOverlap) {
    // Corners of a square two units wide, in the same order as a draw item's corners.
    auto square = [](Vec2 centre) {
        return std::array<Vec3, 4>{Vec3(centre.x - 1, centre.y - 1, 0), Vec3(centre.x + 1, centre.y - 1, 0),
                                   Vec3(centre.x + 1, centre.y + 1, 0), Vec3(centre.x - 1, centre.y + 1, 0)};
    };
    std::vector<MaskItem> masks(3);
    masks[0].corners = square({0, 0});                 // every order
    masks[1].corners = square({0, 0});
    // The ends are given high first and must work all the same. Both count as inside: orders 3 and
    // 5 are affected, 2 and 6 are not.
    masks[1].range = {5, 3};                           // orders 3..5
    masks[2].corners = square({10, 10});
    struct Case {
        MaskInteraction mask;
        int order;
        Vec2 at;
        // Indices into the mask list, in ascending order.
        std::vector<int> expected;
    };
    // Inside and outside sprites collect their masks by the same rule, order range and overlap;
    // the difference between them is made later by mask_shows(). The last square spans x from 4 to
    // 6 and y from -6 to -4, so it touches none of the masks.
    const Case cases[] = {
        {MaskInteraction::VisibleInside, 4, {0, 0}, {0, 1}},
        {MaskInteraction::VisibleOutside, 5, {0.5f, 0}, {0, 1}},
        {MaskInteraction::VisibleInside, 3, {0, 0}, {0, 1}},
        {MaskInteraction::VisibleInside, 6, {0, 0}, {0}},
        {MaskInteraction::VisibleInside, 2, {0, 0}, {0}},
        {MaskInteraction::None, 4, {0, 0}, {}},
        {MaskInteraction::VisibleInside, 4, {10, 10}, {2}},
        {MaskInteraction::VisibleInside, 4, {5, -5}, {}},
    };
    for (const Case& c : cases) {
        DrawItem item;
        item.mask = c.mask;
        item.sorting_order = c.order;
        item.corners = square(c.at);
        EXPECT_EQ(masks_affecting(item, masks), c.expected) << "order " << c.order << " at " << c.at.x;
    }
    // The second argument tells whether a mask covers the spot. A sprite that wants to be inside
    // is hidden where nothing covers it, and one without interaction shows there.
    EXPECT_TRUE(mask_shows(MaskInteraction::VisibleInside, true));
    EXPECT_FALSE(mask_shows(MaskInteraction::VisibleInside, false));
    EXPECT_FALSE(mask_shows(MaskInteraction::VisibleOutside, true));
    EXPECT_TRUE(mask_shows(MaskInteraction::VisibleOutside, false));
    EXPECT_TRUE(mask_shows(MaskInteraction::None, false));
}

TEST_F(DrawListTest, MaskListHoldsLiveMasksWithTheirQuads) {
    auto& frost = make("Frost");
    frost.set_position({2, 0, 0});
    auto& m = frost.add<SpriteMask>();
    m.sprite.name = "frost.svg";
    m.size = {{2, 2}, true};
    m.range = {10, 0};
    auto& off = make("Off");
    off.add<SpriteMask>().set_enabled(false);
    // A mask is not drawn.
    EXPECT_TRUE(build_draw_list(scene(), *camera).empty());

    auto masks = build_mask_list(scene());
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_EQ(masks[0].picture, "frost.svg");
    EXPECT_EQ(masks[0].range, (SortRange{10, 0}));
    // The test never sets a cutoff, so this pins the default.
    EXPECT_FLOAT_EQ(masks[0].alpha_cutoff, 0.2f);
    // A 2 x 2 quad around (2, 0), placed by the same rules as a sprite's.
    test::expect_corners(masks[0].corners, {{{1, -1}, {3, -1}, {3, 1}, {1, 1}}}, "mask");
}

TEST_F(DrawListTest, UiListIsSortedByOrderThenSceneOrder) {
    auto& a = make("Panel");
    // Panel and Text share order 0 and so keep their scene order, while Button, made between them,
    // moves to the end with order 2.
    a.add<UiPanel>().order = 0;
    auto& b = make("Button");
    auto& btn = b.add<UiButton>();
    btn.label = "Go";
    btn.order = 2;
    auto& c = make("Text");
    auto& txt = c.add<UiText>();
    txt.text = "Hello";
    txt.order = 0;
    auto& d = make("Hidden");
    d.add<UiPanel>();
    d.set_active(false);

    auto ui = build_ui_list(scene());
    ASSERT_EQ(ui.size(), 3u);
    EXPECT_EQ(ui[0].kind, UiKind::Panel);
    EXPECT_EQ(ui[1].kind, UiKind::Text);
    EXPECT_EQ(ui[1].text, "Hello");
    EXPECT_EQ(ui[2].kind, UiKind::Button);
    EXPECT_EQ(ui[2].text, "Go");
    EXPECT_EQ(ui[2].text_color, btn.label_color);
    // No rectangle was given to the button, so this is its default width.
    EXPECT_FLOAT_EQ(ui[2].rect.w, 160);
    // No world items for UI.
    EXPECT_TRUE(build_draw_list(scene(), *camera).empty());
}

}  // namespace
