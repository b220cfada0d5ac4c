#include <gtest/gtest.h>

#include <fstream>

#include "app/ScenarioParser.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// One readable line per command, so a table can say what each line must become.
std::string describe(const scenario::Command& c) {
    return std::visit(Overload{
                          [](const scenario::Wait& w) { return "wait " + std::to_string(w.frames); },
                          [](const scenario::Tap& t) { return "tap [" + t.name + "]"; },
                          [](const scenario::Drag& d) { return "drag [" + d.from + "] [" + d.onto + "]"; },
                          [](const scenario::Type& t) { return "type [" + t.name + "] [" + t.text + "]"; },
                          [](const scenario::ExpectActive& e) { return "active [" + e.name + "]"; },
                          [](const scenario::ExpectHidden& e) { return "hidden [" + e.name + "]"; },
                          [](const scenario::ExpectText& e) { return "text [" + e.name + "] [" + e.text + "]"; },
                          [](const scenario::ExpectField& e) {
                              return "field [" + e.name + "] " + e.component + "." + e.field + " [" + e.value + "]";
                          },
                          [](const scenario::ExpectLog& e) { return "log [" + e.text + "]"; },
                          [](const scenario::Screenshot& s) { return "shot [" + s.file.string() + "]"; },
                      },
                      c);
}

TEST(ScenarioParser, ReadsEveryCommand) {
    const struct {
        const char* line;
        const char* command;
    } cases[] = {
        {"wait 1.5", "wait 45"},
        {"wait 0.01", "wait 0"},
        {"wait 2", "wait 60"},
        {"wait frames 12", "wait 12"},
        {"  tap   CounterButton  ", "tap [CounterButton]"},
        {"tap \"Main Camera\"", "tap [Main Camera]"},
        {"drag Star onto Slot", "drag [Star] [Slot]"},
        {"drag \"Big star\" onto \"Slot 2\"", "drag [Big star] [Slot 2]"},
        {"type NameField Ünő Ñandú  čő", "type [NameField] [Ünő Ñandú  čő]"},
        {"type NameField \"quoted\" stays", "type [NameField] [\"quoted\" stays]"},
        {"expect active Star", "active [Star]"},
        {"expect hidden Popup", "hidden [Popup]"},
        {R"(expect text Label "say \"hi\" \\ č ő ü ñ ¡")", R"(text [Label] [say "hi" \ č ő ü ñ ¡])"},
        {R"(expect text Label "")", "text [Label] []"},
        {"expect field Counter DemoCounter.count 2", "field [Counter] DemoCounter.count [2]"},
        {"expect field Counter DemoCounter.prefix Taps:   now  ", "field [Counter] DemoCounter.prefix [Taps:   now]"},
        {R"(expect field Counter DemoCounter.prefix "")", "field [Counter] DemoCounter.prefix []"},
        {"expect field Star DemoDraggable.placed true", "field [Star] DemoDraggable.placed [true]"},
        {R"(expect log "Star snapped onto Slot")", "log [Star snapped onto Slot]"},
        {"screenshot demo.png", "shot [demo.png]"},
        {"screenshot tour/start", "shot [tour/start.png]"},
        {"screenshot \"with space.PNG\"", "shot [with space.PNG]"},
    };
    for (const auto& c : cases) {
        const ParsedScenario p = parseScenario(c.line, "t.scenario");
        ASSERT_TRUE(p.ok()) << c.line << "\n" << (p.errors.empty() ? "" : p.errors[0]);
        ASSERT_EQ(p.scenario.lines.size(), 1u) << c.line;
        EXPECT_EQ(describe(p.scenario.lines[0].command), c.command) << c.line;
        EXPECT_EQ(p.scenario.lines[0].source, c.line);
    }
}

TEST(ScenarioParser, RefusesBadLinesNamingThem) {
    const struct {
        const char* line;
        const char* error;  // part of the message
    } cases[] = {
        {"tapp Button", "unknown command \"tapp\""},
        {"wait", "the time to wait is missing"},
        {"wait soon", "\"soon\" is not a number of seconds"},
        {"wait -1", "is not a number of seconds"},
        {"wait 1.5s", "is not a number of seconds"},
        {"wait frames 2.5", "\"2.5\" is not a number of frames"},
        {"wait frames", "the number of frames is missing"},
        {"wait 1 2", "unexpected \"2\""},
        {"tap", "the object name is missing"},
        {"tap \"\"", "the object name is empty"},
        {"tap \"Main Camera", "has no closing quote"},
        {"tap Button extra", "unexpected \"extra\""},
        {"drag Star Slot", "write drag NAME onto NAME"},
        {"drag Star onto", "the object name is missing"},
        {"type NameField", "the text to type is missing"},
        {"expect", "what to expect"},
        {"expect visible Star", "unknown expectation \"visible\""},
        {"expect text Label unquoted", "must be written in double quotes"},
        {R"(expect text Label "a\nb")", "unknown escape \\n"},
        {R"(expect text Label "a"b)", "right after the closing quote"},
        {"expect field Counter count 2", "is not Component.field"},
        {"expect field Counter NoSuchThing.count 2", "there is no component class \"NoSuchThing\""},
        {"expect field Counter DemoCounter.missing 2", "DemoCounter has no field \"missing\""},
        {"expect field Counter DemoCounter.count", "the expected value is missing"},
        {"expect log unquoted", "must be written in double quotes"},
        {"screenshot", "the file name is missing"},
        {"screenshot /tmp/x.png", "is not a relative file name"},
        {"screenshot ../up.png", "leads out of the screenshot folder"},
        {"screenshot a/../../up.png", "leads out of the screenshot folder"},
        {"screenshot shot.jpg", "name it shot.png"},
    };
    for (const auto& c : cases) {
        const ParsedScenario p = parseScenario(std::string("# first\n\n") + c.line + "\n", "bad.scenario");
        ASSERT_EQ(p.errors.size(), 1u) << c.line;
        EXPECT_NE(p.errors[0].find(c.error), std::string::npos) << c.line << "\n" << p.errors[0];
        EXPECT_EQ(p.errors[0].rfind("bad.scenario:3: ", 0), 0u) << p.errors[0];
        EXPECT_NE(p.errors[0].find(c.line), std::string::npos) << "the line itself is quoted: " << p.errors[0];
    }
}

TEST(ScenarioParser, SkipsCommentsAndBlanksAndReportsEveryBadLine) {
    const ParsedScenario p = parseScenario(
        "\xEF\xBB\xBF# the demo\r\n"
        "\r\n"
        "   # indented comment\n"
        "tap A\r\n"
        "type Field #1 is text, not a comment\n"
        "jump\n"
        "wait 1\n"
        "expect nothing\n",
        "s.scenario");
    ASSERT_EQ(p.errors.size(), 2u);
    EXPECT_EQ(p.errors[0],
              "s.scenario:6: unknown command \"jump\" (known: wait, tap, drag, type, expect, screenshot, repeat, include): jump");
    EXPECT_EQ(p.errors[1].rfind("s.scenario:8: unknown expectation \"nothing\"", 0), 0u) << p.errors[1];
    ASSERT_EQ(p.scenario.lines.size(), 3u);
    EXPECT_EQ(p.scenario.lines[0].number, 4);
    EXPECT_EQ(p.scenario.lines[0].source, "tap A");
    EXPECT_EQ(describe(p.scenario.lines[1].command), "type [Field] [#1 is text, not a comment]");
    EXPECT_EQ(p.scenario.lines[2].number, 7);
}

TEST(ScenarioParser, ReadsFilesAndNamesOnesItCannotRead) {
    test::TempDir dir;
    const auto file = dir.path() / "a.scenario";
    std::ofstream(file) << "wait frames 3\ntap B\n";
    const ParsedScenario ok = readScenarioFile(file);
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.scenario.fileName, file.string());
    EXPECT_EQ(ok.scenario.lines.size(), 2u);

    for (const auto& bad : {dir.path() / "missing.scenario", dir.path()}) {
        const ParsedScenario p = readScenarioFile(bad);
        ASSERT_EQ(p.errors.size(), 1u);
        EXPECT_EQ(p.errors[0], bad.string() + ": cannot read the scenario file");
    }
}

}  // namespace
}  // namespace pb
