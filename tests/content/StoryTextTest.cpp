// The story text files: what is read, and what is refused with its line.
#include <gtest/gtest.h>

#include "tools/storytext/StoryText.h"

namespace pb::storytext {
namespace {

// Tests parse() from both sides: one text whose pages and quests must come out cleaned and in
// order, then a table of short texts that must each throw an Error with an exact message. Pages
// count from 1 and quests from 0, without gaps, and no page may follow a quest. Both tests work on
// strings in memory, and "t.txt" is just the name the messages repeat.
TEST(StoryText, ReadsPagesAndQuestsInOrder) {
    const StoryText s = parse("\xEF\xBB\xBF# A story\n\npage 1:  First page. \r\npage 2: Two\\nlines\n"
                              "quest 0: find the pairs!\nquest 1: čćđšž ő ű ñ ¡",
                              "t.txt");
    ASSERT_EQ(s.pages.size(), 2u);
    EXPECT_EQ(s.pages[0], "First page.");
    // The input holds a backslash and the letter n, not a line break; parse() turns the pair into
    // a real one, so a page of several lines still fits on one line of the file.
    EXPECT_EQ(s.pages[1], "Two\nlines");
    ASSERT_EQ(s.quests.size(), 2u);
    EXPECT_EQ(s.quests[0], "find the pairs!");
    EXPECT_EQ(s.quests[1], "čćđšž ő ű ñ ¡");
}

TEST(StoryText, RefusesWithTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"page 1: a\npage 3: b", "t.txt:2: expected page 2, found page 3"},
        {"page 2: a", "t.txt:1: expected page 1, found page 2"},
        {"page 1: a\nquest 1: b", "t.txt:2: expected quest 0, found quest 1"},
        {"quest 0: a\npage 1: b", "t.txt:2: pages come before the quests"},
        {"page 1:   ", "t.txt:1: the text is empty"},
        {"page one: a", "t.txt:1: expected a number and a colon after \"page\""},
        {"page 1 a", "t.txt:1: expected a number and a colon after \"page\""},
        {"# ok\nPage 1: a", "t.txt:2: expected \"page N:\" or \"quest N:\" at the start of the line"},
        {"page 1: \xC3", "t.txt:1: the line is not UTF-8 text"},
        {"page 1: \xE2\x82", "t.txt:1: the line is not UTF-8 text"},
        {"page 1: a\npage 2: over\xC0\xAFlong", "t.txt:2: the line is not UTF-8 text"},
        {"page 1: \xE0\x80\xAF three-byte overlong", "t.txt:1: the line is not UTF-8 text"},
        {"page 1: \xF0\x82\x82\xAC four-byte overlong", "t.txt:1: the line is not UTF-8 text"},
        {"page 1: a surrogate \xED\xA0\x80", "t.txt:1: the line is not UTF-8 text"},
        {"# fine\n\npage 1: above U+10FFFF \xF4\x90\x80\x80", "t.txt:3: the line is not UTF-8 text"},
        {"page 1: \xF5\x80\x80\x80", "t.txt:1: the line is not UTF-8 text"},
        {"page 1: a stray \x80", "t.txt:1: the line is not UTF-8 text"},
    };
    for (const Case& c : cases) {
        try {
            parse(c.text, "t.txt");
            // Reached only when parse() returns; without it an accepted bad text would pass
            // unnoticed.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
}

}  // namespace
}  // namespace pb::storytext
