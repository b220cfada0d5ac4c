// Input field text: whole code points in and out, the limit, and the labels that show it.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/InputField.h"

namespace pb {
namespace {

struct InputFieldTest : ::testing::Test {
    World world;
    InputField* field = nullptr;
    TextLabel* shown = nullptr;
    TextLabel* hint = nullptr;

    void SetUp() override {
        Object* o = world.create("field");
        o->makeWidget();
        shown = world.create("text", o)->add<TextLabel>();
        hint = world.create("placeholder", o)->add<TextLabel>();
        field = o->add<InputField>();
        field->textComponent = shown;
        field->placeholder = hint;
        // The labels were assigned after the component was added, so they are brought into line
        // with the empty text here.
        field->refresh();
    }
};

TEST_F(InputFieldTest, MultiByteCharactersTypeAndEraseWhole) {
    EXPECT_TRUE(hint->enabled());
    field->insert("č");
    field->insert("ő ü");
    field->insert("ñ¡");
    EXPECT_EQ(field->text, "čő üñ¡");
    // The text is six code points but eleven bytes in UTF-8: the space takes one byte and the
    // other five characters two each.
    EXPECT_EQ(InputField::codePointCount(field->text), 6u);
    EXPECT_EQ(shown->text, "čő üñ¡");
    EXPECT_FALSE(hint->enabled());

    const char* after[] = {"čő üñ", "čő ü", "čő ", "čő", "č", ""};
    for (const char* expected : after) {
        field->backspace();
        EXPECT_EQ(field->text, expected);
    }
    field->backspace();  // nothing left: nothing happens
    EXPECT_EQ(field->text, "");
    EXPECT_EQ(shown->text, "");
    EXPECT_TRUE(hint->enabled());
}

TEST_F(InputFieldTest, LimitCountsCodePoints) {
    field->characterLimit = 3;
    field->insert("ab");
    // One place is left, so the insert is cut short instead of refused: č goes in and ő is
    // dropped. setText below is cut in the same way.
    field->insert("čő");
    EXPECT_EQ(field->text, "abč");
    field->insert("x");
    EXPECT_EQ(field->text, "abč");
    field->setText("ñññññ");
    EXPECT_EQ(field->text, "ñññ");
}

TEST_F(InputFieldTest, InvalidBytesAndControlsAreDropped) {
    field->insert("a\xC3");          // cut-off sequence
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one. The insert before ended in \xC3; the two bytes must not join across calls into one
    // character.
    field->insert("\x80" "b");       // stray continuation byte
    field->insert("\xC0\xAF" "c");   // overlong '/'
    field->insert("\xED\xA0\x80" "d");  // surrogate
    field->insert("e\n\tf\x7F");
    field->insert("🙂");
    EXPECT_EQ(field->text, "abcdef🙂");
    // The emoji is four bytes long and has to go in one step.
    field->backspace();
    EXPECT_EQ(field->text, "abcdef");

    // Text written by code may be malformed: backspace still removes something and stays sane.
    field->text = "x\xA9\xA9";
    // One stray byte goes, not both.
    field->backspace();
    EXPECT_EQ(field->text, "x\xA9");
}

TEST_F(InputFieldTest, TextWrittenByCodeShowsOnTheNextFrame) {
    // Writing the member directly bypasses insert and setText, so the label can't follow until the
    // component runs.
    field->text = "Ana";
    world.runFirstRuns();
    world.runFrame();
    EXPECT_EQ(shown->text, "Ana");
    EXPECT_FALSE(hint->enabled());
}

}  // namespace
}  // namespace pb
