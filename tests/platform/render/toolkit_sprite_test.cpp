/*
 * Checks sprites chosen by name or number from a named collection. The first tests parse
 * collection text directly and look at ids and error messages. The later ones put a ToolkitSprite
 * in a fixture scene, where the collection and sprite fields together decide the picture, and
 * watch the log for failed lookups. The last one goes through the type registry, as scene data
 * does.
 */
#include "platform/render/toolkit_sprite.h"

#include <gtest/gtest.h>

#include "platform/assets/sprite_collection.h"
#include "platform/core/registry.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

TEST(SpriteCollectionTest, IdsFollowFileOrder) {
    auto c = parse_sprite_collection("t", R"({
        // comments are allowed, like in scene files
        "sprites": {"zeta": "a/z.svg", "alpha": "a/a.svg", "mid": "a/m.svg"}
    })");
    struct Case {
        const char* name;
        int id;
        const char* picture;
    };
    // The names are out of alphabetical order on purpose: a sorted map would give alpha the id 0.
    // An unknown name gives -1, and asking for the picture of -1 gives a null pointer.
    const Case cases[] = {{"zeta", 0, "a/z.svg"}, {"alpha", 1, "a/a.svg"}, {"mid", 2, "a/m.svg"}, {"none", -1, nullptr}};
    for (const Case& k : cases) {
        EXPECT_EQ(c.id_of(k.name), k.id) << k.name;
        const std::string* p = c.picture(k.id);
        EXPECT_EQ(p ? *p : std::string("(none)"), k.picture ? k.picture : "(none)") << k.name;
    }
}

TEST(SpriteCollectionTest, BrokenFilesSayWhy) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"{\"sprites\": {", "does not parse"},
        {"{\"pictures\": {}}", "no \"sprites\""},
        {"{\"sprites\": {\"a\": 3}}", "\"a\" is not a picture path"},
    };
    for (const Case& c : cases) {
        // The call has to throw, and the message must contain the reason. An exception of another
        // type is not caught here and fails the test.
        try {
            parse_sprite_collection("t", c.text);
            ADD_FAILURE() << c.text;
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

struct ToolkitSpriteTest : ::testing::Test, test::EngineFixture {
    ToolkitSprite& sprite(const std::string& collection, const std::string& name) {
        auto& t = make("Button").add<ToolkitSprite>();
        t.collection = collection;
        t.sprite = name;
        return t;
    }
};

TEST_F(ToolkitSpriteTest, ChoosesPicturesByNameOrId) {
    auto& t = sprite("common", "star");
    EXPECT_EQ(t.picture(), "common/star.svg");
    // These ids come from the order of entries in the common collection, so inserting a sprite
    // ahead of heart there changes them.
    EXPECT_EQ(t.sprite_id_by_name("next"), 0);
    EXPECT_EQ(t.sprite_id_by_name("heart"), 2);
    EXPECT_EQ(t.sprite_id_by_name("missing"), -1);

    t.set_sprite(0);
    EXPECT_EQ(t.sprite, "next");
    EXPECT_EQ(t.picture(), "common/next_button.svg");
    t.set_sprite("heart");
    EXPECT_EQ(t.sprite_id(), 2);

    // A bad number and a bad name behave differently: the number leaves the current sprite in
    // place, while the name leaves the component with no picture.
    t.set_sprite(99);  // logged, nothing changes
    EXPECT_EQ(t.sprite, "heart");
    EXPECT_TRUE(log.contains("no sprite 99"));
    t.set_sprite("nothing");
    EXPECT_EQ(t.picture(), "");
    EXPECT_TRUE(log.contains("no sprite \"nothing\""));

    // A picture set by path wins until a sprite is chosen again.
    t.override_picture = "frames/f1.svg";
    EXPECT_EQ(t.picture(), "frames/f1.svg");
    // Choosing a sprite drops the override, otherwise the frame picture would still be returned.
    t.set_sprite("star");
    EXPECT_EQ(t.picture(), "common/star.svg");
}

TEST_F(ToolkitSpriteTest, MissingCollectionLogsOnceAndIsEmpty) {
    auto& t = sprite("no_such_collection", "btn");
    // Four calls in this test need the missing collection, yet the count at the end allows a
    // single log line. Without that, a component drawn each frame could flood the log.
    EXPECT_EQ(t.picture(), "");
    EXPECT_EQ(t.sprite_id_by_name("btn"), -1);
    t.set_sprite(0);
    EXPECT_EQ(t.drawn_size(), Vec2(1, 1));
    EXPECT_EQ(log.count("sprite collection \"no_such_collection\""), 1);
}

TEST_F(ToolkitSpriteTest, SceneFieldsAndDump) {
    auto& t = sprite("common", "star");
    const TypeInfo* type = Registry::instance().find("toolkit_sprite");
    ASSERT_NE(type, nullptr);
    RefResolver none = [](const std::string&) -> ObjectRef { return {}; };
    // Fields are set by name from JSON, so this also covers their registration. The resolver is
    // there because set takes one, though neither value refers to an object.
    type->field("size")->set(t, Json::parse("[2, 1]"), none);
    type->field("color")->set(t, Json::parse("\"#ff000080\""), none);
    EXPECT_EQ(t.drawn_size(), Vec2(2, 1));
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502, hence the
    // tolerance.
    EXPECT_NEAR(t.color.a, 0.5f, 0.01f);
    Json dump;
    type->dump(t, dump);
    // The dump reports the picture that the collection and sprite lead to, which was never set as
    // a field here.
    EXPECT_EQ(dump["picture"], "common/star.svg");
    EXPECT_EQ(dump["order"], 0);
}

}  // namespace
