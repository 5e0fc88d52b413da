/*
 * Checks the small value types used by the drawing components: how they are read from scene JSON
 * and written back, which forms are refused, and how a picture's size is found. Sort ranges, mask
 * modes and draw sizes go through read_value and write_value. The size tests cover the fallback
 * used when nothing is known and the reading of width, height and viewBox from SVG text.
 */
#include "platform/render/render_values.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/assets/asset_library.h"

using namespace eng;

namespace {

// None of these values refers to a scene object, so a call to the resolver is itself an error and
// throws.
const RefResolver no_refs = [](const std::string& s) -> ObjectRef { throw SceneError("no object " + s); };

TEST(RenderValuesTest, SceneFormsReadAndWriteBack) {
    struct Case {
        const char* json;
        SortRange range;
    };
    // An end that is left out keeps the default of SortRange, which the expected values take from
    // a fresh one instead of repeating the number.
    const Case ranges[] = {
        {"[5, 3]", {5, 3}},
        {"{\"front\": 2}", {2, SortRange{}.back}},
        {"{\"back\": -1}", {SortRange{}.front, -1}},
        {"[0, 0]", {0, 0}},
    };
    for (const Case& c : ranges) {
        SortRange r;
        read_value(Json::parse(c.json), r, no_refs);
        EXPECT_EQ(r, c.range) << c.json;
        SortRange back;
        read_value(write_value(r), back, no_refs);
        EXPECT_EQ(back, r) << c.json;
    }

    const std::pair<const char*, MaskInteraction> masks[] = {
        {"\"none\"", MaskInteraction::None},
        {"\"visible_inside\"", MaskInteraction::VisibleInside},
        {"\"visible_outside\"", MaskInteraction::VisibleOutside},
    };
    for (auto& [json, want] : masks) {
        MaskInteraction m = MaskInteraction::None;
        read_value(Json::parse(json), m, no_refs);
        EXPECT_EQ(m, want) << json;
        EXPECT_EQ(write_value(m).dump(), json);
    }

    DrawSize s;
    read_value(Json::parse("[2, 0.5]"), s, no_refs);
    EXPECT_EQ(s, (DrawSize{{2, 0.5f}, true}));
    EXPECT_EQ(write_value(s), Json::parse("[2.0, 0.5]"));
    // The size is still set from the lines above, so null has to clear the flag and not merely
    // leave the value alone.
    read_value(Json(nullptr), s, no_refs);
    EXPECT_FALSE(s.set);
    EXPECT_TRUE(write_value(s).is_null());
}

TEST(RenderValuesTest, BadSceneValuesAreRejected) {
    // The range [1, 4] has its back above its front and is refused, while equal ends such as [0,
    // 0] are accepted by the test above.
    const char* bad_ranges[] = {"[1]", "\"all\"", "{\"top\": 1}", "[1, 4]"};
    for (const char* json : bad_ranges) {
        SortRange r;
        EXPECT_THROW(read_value(Json::parse(json), r, no_refs), SceneError) << json;
    }
    // Mask names must match in full and in case, and a number is not taken as an enum value.
    const char* bad_masks[] = {"\"inside\"", "1", "\"None\""};
    for (const char* json : bad_masks) {
        MaskInteraction m;
        EXPECT_THROW(read_value(Json::parse(json), m, no_refs), SceneError) << json;
    }
    DrawSize s;
    EXPECT_THROW(read_value(Json::parse("[1, 2, 3, 4]"), s, no_refs), SceneError);
}

TEST(RenderValuesTest, PictureSizeFallsBackToOneByOne) {
    // No engine is running here, so only the set size can be known.
    EXPECT_EQ(picture_size("common/star.svg", {{3, 2}, true}), Vec2(3, 2));
    EXPECT_EQ(picture_size("common/star.svg", {}), Vec2(1, 1));
    EXPECT_EQ(picture_size("", {}), Vec2(1, 1));
}

}  // namespace

TEST(RenderValuesTest, AnSvgSaysItsSizeOrHasNone) {
    struct Case {
        std::string root;
        std::optional<eng::Vec2> size;
    };
    // Once past the regular expressions' stack: read, never recursed into.
    const std::string digits(50000, '7');
    // Each side may be at most 100000: that value passes and 100001 gives no size. A zero width
    // falls back to the viewBox, a unit such as px is ignored, and a > inside quotes does not end
    // the tag. Long digits in an unrelated attribute do not spoil a good viewBox.
    const Case cases[] = {
        {"<svg width=\"" + digits + "\" height=\"80\">", std::nullopt},
        {"<svg viewBox=\"0 0 " + digits + " 20\">", std::nullopt},
        {"<svg viewBox=\"0 0 30 20\" data=\"" + digits + "\">", eng::Vec2(30, 20)},
        {"<svg width='120' height='80'>", eng::Vec2(120, 80)},
        {"<svg width=\"100000\" height=\"100000\">", eng::Vec2(100000, 100000)},
        {"<svg width=\"100001\" height=\"8\">", std::nullopt},
        {"<svg title=\"a > b\" width=\"12\" height=\"8\">", eng::Vec2(12, 8)},
        {"<svg width=\"120\" height=\"80px\">", eng::Vec2(120, 80)},
        {"<svg viewBox=\"0 0 300 200\">", eng::Vec2(300, 200)},
        {"<svg width=\"0\" height=\"80\" viewBox=\"0 0 30 20\">", eng::Vec2(30, 20)},
        {"<svg width=\"1111111111111111111111111111111111111111\" height=\"8\">", std::nullopt},
        {"<svg viewBox=\"0 0 1.2.3 20\">", std::nullopt},
        {"<svg>", std::nullopt},
        {"no picture at all", std::nullopt},
    };
    // The message is cut to 80 characters because some roots hold 50000 digits.
    for (const Case& c : cases) EXPECT_EQ(eng::svg_pixel_size(c.root + "</svg>"), c.size) << c.root.substr(0, 80);
}
