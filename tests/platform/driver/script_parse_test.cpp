/*
 * Holds the script reader to tables of text: what a line parses into, how it prints back, and what
 * a bad one is told. Two tests hand single lines to parse_line and look at the command, the empty
 * flag and the error text. The other two hand whole texts to parse_script and look at line numbers
 * and at the rules that span several lines. Commands in the good table are compared through
 * format_command, so each of its rows checks the parser and the printer together.
 */
#include <gtest/gtest.h>

#include "platform/driver/script.h"

using namespace eng;

namespace {

// Each good line, and the plain form it reads back as.
TEST(PlayScriptParse, GoodLinesBecomeCommands) {
    // The plain form also spells out what a line left to a default, so these rows pin the
    // defaults. A move-to, drag or turn without "in" takes 0.5 seconds and a flick 0.05: "move-to
    // at 1 2" reads back as "move-to 1 2 in 0.5". That row also loses its "at", while tap and
    // press keep theirs. Changing a default means changing its rows here.
    struct Case {
        // A # inside a word belongs to the name and one after a space starts a comment: "tap
        // Cocos/#2  # a path with an index" taps Cocos/#2.
        const char* line;
        // Object, scene, file and pref names come back quoted even when typed bare. Component and
        // field names stay bare, and so does a field's value, which may run over several words, as
        // in "big basket".
        const char* plain;
    } cases[] = {
        {"scene 1", "scene 1"},
        {"scene \"3Plucking\"", "scene \"3Plucking\""},
        {"scene 3Plucking", "scene \"3Plucking\""},
        {"wait 3.7", "wait 3.7"},
        {"wait .25", "wait 0.25"},
        {"wait 1e-3", "wait 0.001"},
        {"wait 3600", "wait 3600"},
        {"  wait 1   # a comment", "wait 1"},
        {"until active \"PShovel\" within 10", "until active \"PShovel\" within 10"},
        {"until static FarmingObj.next true within 5", "until static FarmingObj.next true within 5"},
        {"until field Tray Gauge.level [1, 2] within 3", "until field \"Tray\" Gauge.level [1, 2] within 3"},
        {"tap \"NextBtn\"", "tap \"NextBtn\""},
        {"tap NextBtn", "tap \"NextBtn\""},
        {"tap Cocos/#2  # a path with an index", "tap \"Cocos/#2\""},
        {"tap \"Two words\"", "tap \"Two words\""},
        {"tap \"at\"", "tap \"at\""},  // quoted, a name and not the keyword
        {"tap at 1.5 -0.8", "tap at 1.5 -0.8"},
        {"press \"SeedBag\"", "press \"SeedBag\""},
        {"press at 0 2", "press at 0 2"},
        {"move-to \"PSeedBag\" in 0.5", "move-to \"PSeedBag\" in 0.5"},
        {"move-to 1 2 in 0.25", "move-to 1 2 in 0.25"},
        {"move-to at 1 2", "move-to 1 2 in 0.5"},
        {"release", "release"},
        {"drag \"SeedBag\" to \"PSeedBag\" in 0.5", "drag \"SeedBag\" to \"PSeedBag\" in 0.5"},
        {"drag \"Basket\" to 3.2 0.1 in 1", "drag \"Basket\" to 3.2 0.1 in 1"},
        {"drag \"Tray1\" by 3 0 in 1", "drag \"Tray1\" by 3 0 in 1"},
        {"drag Tray1 to \"3\"", "drag \"Tray1\" to \"3\" in 0.5"},
        {"rub \"ChocSplash\" for 5", "rub \"ChocSplash\" for 5"},
        {"turn \"Wheel\" by 120 in 2", "turn \"Wheel\" by 120 in 2"},
        {"flick \"Shovel\" to \"PShovel\"", "flick \"Shovel\" to \"PShovel\" in 0.05"},
        {"flick Shovel to 1 -0.5 in 0", "flick \"Shovel\" to 1 -0.5 in 0"},
        {"set static GameManager.Select_Packet 2", "set static GameManager.Select_Packet 2"},
        {"set static Lamp.colour [1, 0.5]", "set static Lamp.colour [1, 0.5]"},
        {"turn Wheel by -90", "turn \"Wheel\" by -90 in 0.5"},
        {"finger 2 down 0.5 1.0", "finger 2 down 0.5 1"},
        {"finger 2 move 0.9 1.0", "finger 2 move 0.9 1"},
        {"finger 2 up", "finger 2 up"},
        {"finger 2 up 1 1", "finger 2 up 1 1"},
        {"back", "back"},
        {"background", "background"},
        {"foreground", "foreground"},
        {"shot out.png", "shot \"out.png\""},
        {"dump \"state.json\"", "dump \"state.json\""},
        {"pref ConsentSet 1", "pref \"ConsentSet\" 1"},
        {"pref \"ConsentSet\" none", "pref \"ConsentSet\" none"},
        {"ads-fill never", "ads-fill never"},
        {"expect scene \"3Plucking\"", "expect scene \"3Plucking\""},
        {"expect inactive NAME", "expect inactive \"NAME\""},
        {"expect position \"Basket\" 3.2 0.1 0.05", "expect position \"Basket\" 3.2 0.1 0.05"},
        {"expect local Basket 1 2", "expect local \"Basket\" 1 2"},
        {"expect scale Basket 1.5 1.5 0.1", "expect scale \"Basket\" 1.5 1.5 0.1"},
        {"expect rotation Wheel 90 2", "expect rotation \"Wheel\" 90 2"},
        {"expect alpha Marker 0.5", "expect alpha \"Marker\" 0.5"},
        {"expect order Marker 3", "expect order \"Marker\" 3"},
        {"expect playing Radio", "expect playing \"Radio\""},
        {"expect silent Radio", "expect silent \"Radio\""},
        {"expect tweening Truck", "expect tweening \"Truck\""},
        {"expect still Truck", "expect still \"Truck\""},
        {"expect has SeedBag FarmingDrag", "expect has \"SeedBag\" FarmingDrag"},
        {"expect lacks SeedBag sprite", "expect lacks \"SeedBag\" sprite"},
        {"expect enabled SeedBag box_collider", "expect enabled \"SeedBag\" box_collider"},
        {"expect disabled SeedBag box_collider", "expect disabled \"SeedBag\" box_collider"},
        {"expect field \"Basket\" Home.spot [1, 2, 0]", "expect field \"Basket\" Home.spot [1, 2, 0]"},
        {"expect field Basket Home.name big basket", "expect field \"Basket\" Home.name big basket"},
        {"expect static FarmingObj.next true", "expect static FarmingObj.next true"},
        {"expect log \"in else\"", "expect log \"in else\""},
        {"expect log in else", "expect log \"in else\""},
        {"expect pref Music 1", "expect pref \"Music\" 1"},
        {"expect nopref Consent", "expect nopref \"Consent\""},
        {"in-one-frame", "in-one-frame"},
        {"end", "end"},
    };
    for (auto& c : cases) {
        Command cmd;
        // Starts as the opposite of what is expected, so a parser that leaves it unset fails the
        // check below.
        bool empty = true;
        std::string error;
        // An assert, since a line that did not parse leaves no command worth printing. The first
        // such row ends the test, and the rows after it do not run.
        ASSERT_TRUE(parse_line(c.line, cmd, empty, error)) << c.line << ": " << error;
        EXPECT_FALSE(empty) << c.line;
        // Compares the whole text, so number formatting counts as well: 1e-3 has to print as 0.001
        // and 1.0 as 1.
        EXPECT_EQ(format_command(cmd), c.plain) << c.line;
    }
}

TEST(PlayScriptParse, BadLinesSayWhatIsWrong) {
    struct Case {
        const char* line;
        // A piece the message must contain, not the whole of it. Some rows stop before the
        // offending word, as "finger id must be from 0 to 31" does for 32, and others include it
        // to pin the quoting.
        const char* error;
    } cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"pref ConsentSet yes", "pref value must be a number, found \"yes\""},
        {"ads-fill sometimes", "ads-fill needs always, never or alternate, found \"sometimes\""},
        {"wait", "missing seconds"},
        {"wait soon", "seconds must be a number, found \"soon\""},
        {"wait -1", "seconds cannot be negative"},
        // Plain decimal only, and within sane limits.
        {"wait 0x10", "seconds must be a number, found \"0x10\""},
        {"wait inf", "seconds must be a number, found \"inf\""},
        {"wait nan", "seconds must be a number, found \"nan\""},
        {"wait 1.2.3", "seconds must be a number, found \"1.2.3\""},
        {"wait 1e", "seconds must be a number, found \"1e\""},
        {"wait 3600.5", "seconds must be at most 3600, found \"3600.5\""},
        {"wait 1e300", "seconds must be at most 3600, found \"1e300\""},
        {"wait 1e400", "seconds must be at most 3600, found \"1e400\""},
        {"rub A for 99999", "seconds must be at most 3600"},
        {"drag A by 1 2 in 1e9", "seconds after \"in\" must be at most 3600"},
        {"finger 1e20 down 0 0", "finger id must be from 0 to 31, found \"1e20\""},
        {"finger 32 up", "finger id must be from 0 to 31"},
        {"finger -1 up", "finger id must be from 0 to 31"},
        {"finger 1.5 up", "finger id must be a whole number"},
        {"tap at 1e7 0", "world point must be from -1000000 to 1000000, found \"1e7\""},
        {"move-to 0x10 5", "unexpected \"5\""},  // 0x10 is a name, not a number
        {"turn W by -1e300", "degrees must be from -1000000 to 1000000"},
        {"expect position X 1 2 1e30", "tolerance must be from"},
        {"expect order X 1e20", "sorting order must be from -1000000 to 1000000, found \"1e20\""},
        {"expect pref K 4294967297", "pref value must be from -2147483648 to 2147483647, found \"4294967297\""},
        {"wait 1 2", "unexpected \"2\""},
        {"release now", "unexpected \"now\""},
        {"tap", "missing object"},
        {"tap at 1", "missing world point"},
        {"tap \"Open", "unterminated quote"},
        {"drag A B", "expected \"to\", found \"B\""},
        {"drag A to B in", "missing seconds after \"in\""},
        {"rub A 5", "expected \"for\", found \"5\""},
        {"flick A by 1 2", "expected \"to\", found \"by\""},
        {"turn Wheel 90", "expected \"by\""},
        {"finger two down 1 1", "finger id must be a number"},
        {"finger 2 wave", "finger needs down, move or up"},
        {"finger 2 down 1", "missing world point"},
        {"until active X", "until needs \"within SECONDS\" at the end"},
        {"until active X within soon", "seconds after \"within\" must be a number, found \"soon\""},
        {"until active X within 1e300", "seconds after \"within\" must be at most 3600, found \"1e300\""},
        {"until active X Y within 3", "unexpected \"Y\""},
        {"expect", "missing condition"},
        {"expect shiny X", "unknown condition \"shiny\""},
        {"expect position X 1", "missing number"},
        {"expect position X 1 2 -1", "tolerance cannot be negative"},
        {"expect position X 1 2 0.1 4", "unexpected \"4\""},
        {"expect order X 1.5", "sorting order must be a whole number"},
        {"expect static next true", "static needs CLASS.FIELD"},
        {"expect static Farming.next", "missing value"},
        {"set GameManager.Select_Packet 2", "expected \"static\""},
        {"set static Select_Packet 2", "static needs CLASS.FIELD"},
        {"set static GameManager.Select_Packet", "missing value"},
        {"expect field X Comp true", "field needs COMPONENT.FIELD"},
        {"expect pref K many", "pref value must be a number"},
        {"expect has X", "missing component"},
        {"shot", "missing file"},
    };
    for (auto& c : cases) {
        Command cmd;
        // Only handed over: what a bad line leaves in this flag is not checked.
        bool empty = false;
        std::string error;
        // An expectation and not an assert, so one wrong row does not hide the rows after it.
        EXPECT_FALSE(parse_line(c.line, cmd, empty, error)) << c.line;
        // No expected text is blank, so a parser that refuses a line without saying why fails
        // here.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " gave: " << error;
    }
}

TEST(PlayScriptParse, ScriptsKeepLineNumbersAndReportEveryBadLine) {
    Script s = parse_script("wait 1\n\n# only a comment\r\njump\nwait soon\ntap \"Cocos/#2\" # the third pod\r\n");
    // Asserted before the list is indexed; a shorter one would be read past its end.
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 1);
    EXPECT_EQ(s.commands[1].line, 6);
    // The quoted # stays in the name, while the later comment and the carriage return leave
    // nothing behind.
    EXPECT_EQ(s.commands[1].object, "Cocos/#2");
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.errors[0].line, 4);
    EXPECT_EQ(s.errors[1].line, 5);
}

// A block's frames wait for its end: it cannot hold a wait, an until or
// another block, and it must end.
TEST(PlayScriptParse, InOneFrameBlocksEndAndHoldNoWaiting) {
    struct Case {
        const char* script;
        // The errors in the order they are reported; an empty list means the script is good. An
        // unclosed block is reported at the line that opened it, not at the end of the text. A
        // nested in-one-frame is refused without opening a second block, so the single end closes
        // the outer one and no further error follows.
        std::vector<ScriptError> errors;
    } cases[] = {
        {"in-one-frame\npress at 0 0\nmove-to 1 1 in 0\nrelease\nend\nwait 1\n", {}},
        {"end\n", {{1, "end without in-one-frame"}}},
        {"in-one-frame\ntap at 0 0\n", {{1, "in-one-frame without its end"}}},
        {"in-one-frame\nin-one-frame\nend\n", {{2, "in-one-frame inside the block opened on line 1"}}},
        {"in-one-frame\nwait 1\nuntil active X within 2\nend\n",
         {{2, "wait inside in-one-frame: the block's frame runs only at its end"},
          {3, "until inside in-one-frame: the block's frame runs only at its end"}}},
        {"jump\nin-one-frame\n", {{1, "unknown command \"jump\""}, {2, "in-one-frame without its end"}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        Script s = parse_script(c.script);
        // The loop below indexes both lists by the same number, so their sizes have to agree
        // first.
        ASSERT_EQ(s.errors.size(), c.errors.size());
        for (size_t i = 0; i < c.errors.size(); ++i) {
            EXPECT_EQ(s.errors[i].line, c.errors[i].line);
            // The whole message must match here, unlike the single-line table, so rewording one of
            // these means editing its row.
            EXPECT_EQ(s.errors[i].message, c.errors[i].message);
        }
    }
}

}  // namespace
