/*
 * Checks the lookup from a JSON pointer to the line where its key or array element stands, using
 * one text full of escapes, comments and misleading strings, then the small helpers for offsets
 * and pointer tokens.
 */
#include "platform/scene_io/detail/key_lines.h"

#include <gtest/gtest.h>

#include "platform/core/registry.h"

using namespace eng;

namespace {

TEST(KeyLines, FindsTheLineOfEveryKeyAndArrayElement) {
    const std::string text =
        "// \"x\": { a comment before the root\n"
        "{ \"a\": 1,\n"
        "  \"b\\\"q\": [10,\n"
        "     {\"c/d\": true},   // \"x\": 3, [\n"
        "     \"e\" ],\n"
        "  /* \"f\": 1,\n"
        "     \"g\": { */ \"\\u00e9\\ud83c\\udf6b\": null, \"~t\": \"}//\",\n"
        "  \"h\": {\n"
        "    \"i\": []\n"
        "  }\n"
        "}\n";
    // The last argument lets the parser skip comments, without which this text would throw.
    const Json parsed = Json::parse(text, nullptr, true, true);
    KeyLines lines = scan_key_lines(text);
    struct Case {
        std::string pointer;
        int line;
        bool exists;  // in the parsed JSON: the scanner decodes keys as nlohmann does
    } cases[] = {
        {"", 2, true},
        {"/a", 2, true},
        {"/b\"q", 3, true},
        {"/b\"q/0", 3, true},
        {"/b\"q/1", 4, true},
        {"/b\"q/1/c~1d", 4, true},
        {"/b\"q/2", 5, true},
        {"/\xC3\xA9\xF0\x9F\x8D\xAB", 7, true},  // é and a chocolate bar, from \u escapes
        {"/~0t", 7, true},
        {"/h/i", 9, true},
        {"/h/i/0", 9, false},  // nearest recorded ancestor
        {"/f", 2, false},      // commented out: falls back to the root
        {"/x", 2, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(lines.line(c.pointer), c.line) << c.pointer;
        EXPECT_EQ(parsed.contains(Json::json_pointer(c.pointer)), c.exists) << c.pointer;
    }
}

TEST(KeyLines, OffsetsAndPointerTokens) {
    EXPECT_EQ(line_at_offset("a\nb\nc", 0), 1);
    EXPECT_EQ(line_at_offset("a\nb\nc", 2), 2);
    // An offset past the end counts both newlines, which gives the last line, 3.
    EXPECT_EQ(line_at_offset("a\nb\nc", 99), 3);
    // A slash turns into ~1 and a tilde into ~0, so the 2 after the tilde stays a plain character
    // and "~2" comes out as "~02".
    EXPECT_EQ(pointer_token("Trees/LTree~2"), "Trees~1LTree~02");
    EXPECT_EQ(parent_pointer("/a/b"), "/a");
    EXPECT_EQ(parent_pointer("/a"), "");
}

}  // namespace
