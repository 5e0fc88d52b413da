#include "platform/core/printable.h"

#include <gtest/gtest.h>

TEST(Printable, ControlBytesAndBrokenUtf8AreEscaped) {
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"tap \"NextBtn\"", "tap \"NextBtn\""},
        {"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x8d\xab", "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x8d\xab"},  // é, a tick, a chocolate bar
        {"\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
        {std::string("a\0b\tc\r\n\x7f", 8), "a\\x00b\\x09c\\x0d\\x0a\\x7f"},
        {"\xc2\x9b" "6n", "\\xc2\\x9b6n"},  // the C1 control sequence introducer
        {"\x9b" "6n", "\\x9b6n"},
        {"\xc3", "\\xc3"},              // cut short
        {"\xc0\xaf", "\\xc0\\xaf"},     // overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(eng::printable(c.text), c.shown) << c.shown;
}
