/*
 * Runs scenario text and scenario files through the parser and compares the commands, line numbers
 * and error messages that come out. Text goes in through parseScenario with a made-up file name,
 * or through readScenarioFile when includes or unreadable paths matter. The result holds a flat
 * list of lines, with repeats and includes already unrolled, next to a list of errors. Commands
 * are turned into short strings by describe(), so the tables can state them as text. Many messages
 * are compared word for word, so rewording one in the parser means changing it here too.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/ScenarioParser.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

// Inherits the call operators of the lambdas it is built from and brings them into one overload
// set, so that std::visit picks the lambda whose parameter fits the command held.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
// Deduces the base types from the lambdas in the braces, whose types cannot be written out by
// name.
template <class... F>
Overload(F...) -> Overload<F...>;

// One readable line per command, so a table can say what each line must become.
std::string describe(const scenario::Command& c) {
    // There is no catch-all lambda, so a new kind of command stops this from compiling until it
    // has a form here. The brackets make stray blanks and empty strings visible in a failed
    // comparison.
    return std::visit(Overload{
                          [](const scenario::Wait& w) { return "wait " + std::to_string(w.frames); },
                          [](const scenario::Tap& t) { return "tap [" + t.name + "]"; },
                          [](const scenario::Drag& d) { return "drag [" + d.from + "] [" + d.onto + "]"; },
                          [](const scenario::Type& t) { return "type [" + t.name + "] [" + t.text + "]"; },
                          [](const scenario::ExpectActive& e) { return "active [" + e.name + "]"; },
                          [](const scenario::ExpectHidden& e) { return "hidden [" + e.name + "]"; },
                          [](const scenario::ExpectText& e) { return "text [" + e.name + "] [" + e.text + "]"; },
                          [](const scenario::ExpectField& e) {
                              // Component and field are joined again here because the parser
                              // stores them apart, split from the Component.field word of the
                              // line.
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
        // Each row is parsed as a whole scenario of its own, so exactly one line must result.
        const ParsedScenario p = parseScenario(c.line, "t.scenario");
        // The check for an empty list keeps the message from reading errors[0] when ok() is false
        // without an error to show.
        ASSERT_TRUE(p.ok()) << c.line << "\n" << (p.errors.empty() ? "" : p.errors[0]);
        ASSERT_EQ(p.scenario.lines.size(), 1u) << c.line;
        EXPECT_EQ(describe(p.scenario.lines[0].command), c.command) << c.line;
        // The source keeps the blanks around the command, as the row with the indented tap shows.
        EXPECT_EQ(p.scenario.lines[0].source, c.line);
    }
}

// Numbers must be used up whole, so 1.5s is refused and not read as 1.5. Component and field names
// are looked up while parsing, so a misspelt one is reported before anything is played. A
// screenshot path is judged by where it ends up: a/../../up.png goes one folder down and two up,
// and so leaves the folder.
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
        // The comment and the blank line in front put the bad line at number 3, which shows that
        // skipped lines are counted too.
        const ParsedScenario p = parseScenario(std::string("# first\n\n") + c.line + "\n", "bad.scenario");
        // One mistake must give one message, without further errors that merely follow from it.
        ASSERT_EQ(p.errors.size(), 1u) << c.line;
        EXPECT_NE(p.errors[0].find(c.error), std::string::npos) << c.line << "\n" << p.errors[0];
        // Searching backwards from position 0 can match at the very start alone, so this tests for
        // a prefix.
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
              "s.scenario:6: unknown command \"jump\" (known: wait, tap, drag, type, expect, screenshot, repeat, "
              "include): jump");
    EXPECT_EQ(p.errors[1].rfind("s.scenario:8: unknown expectation \"nothing\"", 0), 0u) << p.errors[1];
    ASSERT_EQ(p.scenario.lines.size(), 3u);
    EXPECT_EQ(p.scenario.lines[0].number, 4);
    // The carriage return belongs to the line end, so it is not part of the source.
    EXPECT_EQ(p.scenario.lines[0].source, "tap A");
    EXPECT_EQ(describe(p.scenario.lines[1].command), "type [Field] [#1 is text, not a comment]");
    EXPECT_EQ(p.scenario.lines[2].number, 7);
}

// What the parser says reaches a terminal: no control byte of the file gets through, and a
// file that is not a scenario at all says a little and counts the rest.
TEST(ScenarioParser, ErrorsEscapeControlBytesAndStopAfterTenWithTheirCount) {
    const ParsedScenario escaped = parseScenario("jump \x1b[2J\x07 \xc2\x9b" "31m \xff end\n", "s\x1b.scenario");
    ASSERT_EQ(escaped.errors.size(), 1u);
    EXPECT_EQ(escaped.errors[0].rfind("s\\x1b.scenario:1: unknown command \"jump\"", 0), 0u) << escaped.errors[0];
    EXPECT_NE(escaped.errors[0].find(": jump \\x1b[2J\\x07 \\u009b31m \\xff end"), std::string::npos)
        << escaped.errors[0];

    std::string many;
    for (int i = 0; i < 20000; ++i) many += "\x1b]0;owned\x07 bad line\n";
    const ParsedScenario p = parseScenario(many + "tap A\n", "m.scenario");
    // Ten messages and one closing line with the count make 11. The good tap at the end is not
    // part of the 20000.
    ASSERT_EQ(p.errors.size(), 11u);
    for (const auto& e : p.errors) EXPECT_EQ(e.find('\x1b'), std::string::npos) << e;
    EXPECT_EQ(p.errors[9].rfind("m.scenario:10: ", 0), 0u) << p.errors[9];
    EXPECT_EQ(p.errors[10], "m.scenario: 20000 lines could not be read; the first 10 are shown");
}

TEST(ScenarioParser, ReadsFilesAndNamesOnesItCannotRead) {
    test::TempDir dir;
    const auto file = dir.path() / "a.scenario";
    std::ofstream(file) << "wait frames 3\ntap B\n";
    const ParsedScenario ok = readScenarioFile(file);
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.scenario.fileName, file.string());
    EXPECT_EQ(ok.scenario.lines.size(), 2u);

    // A missing file and a folder get the same message, which has no line number because no line
    // was read.
    for (const auto& bad : {dir.path() / "missing.scenario", dir.path()}) {
        const ParsedScenario p = readScenarioFile(bad);
        ASSERT_EQ(p.errors.size(), 1u);
        EXPECT_EQ(p.errors[0], bad.string() + ": cannot read the scenario file");
    }
}

// The lines of a scenario as "file:line command (context)", file names relative to `dir`.
std::vector<std::string> listing(const ParsedScenario& p, const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& l : p.scenario.lines) {
        // The relative name is worked out from the text of the paths alone. The context is left as
        // the parser wrote it, with full paths, so expected lists must build those from the
        // folder.
        const std::string file = std::filesystem::path(l.file).lexically_relative(dir).string();
        out.push_back(file + ":" + std::to_string(l.number) + " " + describe(l.command) +
                      (l.context.empty() ? "" : " (" + l.context + ")"));
    }
    return out;
}

// An included path is taken from the folder of the file that includes it, so start.scenario finds
// more.scenario beside itself in _routes. A semicolon separates commands inside a one-line repeat,
// but not within quotes and not in typed text outside a repeat; the one before the closing brace
// adds no empty command. The context runs from the inside out: "round 2 of 2, round 1 of 2" is the
// second inner round within the first outer one.
TEST(ScenarioParser, UnrollsRepeatsAndIncludes) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "_routes");
    std::ofstream(dir.path() / "_routes" / "start.scenario") << "tap A\ninclude more.scenario\n";
    std::ofstream(dir.path() / "_routes" / "more.scenario") << "type Field a; b\n";
    std::ofstream(dir.path() / "main.scenario") << "include _routes/start.scenario\n"
                                                   "repeat 2 { tap F; expect text L \"x;y\" ;wait frames 1; }\n"
                                                   "repeat 2 {\n"
                                                   "    tap G\n"
                                                   "    # the inner one\n"
                                                   "    repeat 2 { tap H }\n"
                                                   "}\n";
    const ParsedScenario p = readScenarioFile(dir.path() / "main.scenario");
    ASSERT_TRUE(p.ok()) << p.errors[0];
    const std::vector<std::string> expected = {
        "_routes/start.scenario:1 tap [A] (included from " + (dir.path() / "main.scenario").string() + ":1)",
        "_routes/more.scenario:1 type [Field] [a; b] (included from " +
            (dir.path() / "_routes/start.scenario").string() + ":2, included from " +
            (dir.path() / "main.scenario").string() + ":1)",
        "main.scenario:2 tap [F] (round 1 of 2)",
        "main.scenario:2 text [L] [x;y] (round 1 of 2)",
        "main.scenario:2 wait 1 (round 1 of 2)",
        "main.scenario:2 tap [F] (round 2 of 2)",
        "main.scenario:2 text [L] [x;y] (round 2 of 2)",
        "main.scenario:2 wait 1 (round 2 of 2)",
        "main.scenario:4 tap [G] (round 1 of 2)",
        "main.scenario:6 tap [H] (round 1 of 2, round 1 of 2)",
        "main.scenario:6 tap [H] (round 2 of 2, round 1 of 2)",
        "main.scenario:4 tap [G] (round 2 of 2)",
        "main.scenario:6 tap [H] (round 1 of 2, round 2 of 2)",
        "main.scenario:6 tap [H] (round 2 of 2, round 2 of 2)",
    };
    EXPECT_EQ(listing(p, dir.path()), expected);
    // A command from a one-line repeat has its own trimmed text as source, not the whole line it
    // stands in.
    EXPECT_EQ(p.scenario.lines[2].source, "tap F");
}

// An unclosed, empty or too large repeat is reported at the line that opens it, and a stray brace
// at its own line. The limit applies to the unrolled total: 10000 rounds of 10000 taps would be
// 100 million lines, though neither number is refused by itself.
TEST(ScenarioParser, RefusesBadRepeatsAndIncludesNamingTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"repeat", "b.scenario:1: the number of rounds is missing: repeat"},
        {"repeat x { tap A }",
         "b.scenario:1: \"x\" is not a number of rounds (a whole number from 1 to 10000): repeat x { tap A }"},
        {"repeat 0 { tap A }",
         "b.scenario:1: \"0\" is not a number of rounds (a whole number from 1 to 10000): repeat 0 { tap A }"},
        {"repeat 10001 {\ntap A\n}",
         "b.scenario:1: \"10001\" is not a number of rounds (a whole number from 1 to 10000): repeat 10001 {"},
        {"repeat 3 tap A",
         "b.scenario:1: write repeat N { COMMAND; COMMAND } on one line, or end the line with { and close the "
         "block with } on a line of its own: repeat 3 tap A"},
        {"repeat 3 { tap A",
         "b.scenario:1: write repeat N { COMMAND; COMMAND } on one line, or end the line with { and close "
         "the block with } on a line of its own: repeat 3 { tap A"},
        {"repeat 3 { ; }", "b.scenario:1: this repeat has nothing to repeat: repeat 3 { ; }"},
        {"repeat 3 {\n# only a comment\n}", "b.scenario:1: this repeat has nothing to repeat: repeat 3 {"},
        {"repeat 3 { tap A; repeat 2 { tap B } }",
         "b.scenario:1: a repeat on one line cannot hold another repeat: repeat 3 { tap A; repeat 2 { tap B } }"},
        {"repeat 3 { tap A; tapp B }",
         "b.scenario:1: unknown command \"tapp\" (known: wait, tap, drag, type, expect, screenshot, repeat, include): "
         "tapp B"},
        {"wait 1\nrepeat 2 {\ntap A\n", "b.scenario:2: this repeat block has no closing }: repeat 2 {"},
        {"tap A\n  }", "b.scenario:2: there is no repeat for this } to close:   }"},
        {"repeat 10000 {\nrepeat 10000 { tap A }\n}",
         "b.scenario:1: the repeats make more than 1000000 lines: repeat 10000 {"},
        {"include", "b.scenario:1: the file to include is missing: include"},
        {"include /etc/a.scenario",
         "b.scenario:1: \"/etc/a.scenario\" is not a path relative to this file: include /etc/a.scenario"},
        {"include a.scenario b", "b.scenario:1: unexpected \"b\" after the command: include a.scenario b"},
        {"include no/such.scenario",
         "b.scenario:1: cannot read the included file no/such.scenario: include no/such.scenario"},
    };
    for (const auto& c : cases) {
        const ParsedScenario p = parseScenario(c.text, "b.scenario");
        // A repeat with a bad count still has its block skipped up to the closing brace; otherwise
        // the brace would be reported a second time as having no repeat.
        ASSERT_EQ(p.errors.size(), 1u) << c.text;
        EXPECT_EQ(p.errors[0], c.error) << c.text;
    }
}

TEST(ScenarioParser, ErrorsInIncludedFilesAndCyclesNameTheirFileAndLine) {
    test::TempDir dir;
    const auto name = [&](const char* f) { return (dir.path() / f).string(); };
    std::ofstream(dir.path() / "route.scenario") << "tap A\nwait forever\n";
    // Including the faulty file twice must still report its bad line once.
    std::ofstream(dir.path() / "twice.scenario") << "include route.scenario\ninclude route.scenario\n";
    std::ofstream(dir.path() / "a.scenario") << "tap A\ninclude b.scenario\n";
    // The folder sub is not created, so the path cannot be opened as written; it has to be tidied
    // to a.scenario before the cycle can be recognised.
    std::ofstream(dir.path() / "b.scenario") << "include ./sub/../a.scenario\n";
    std::ofstream(dir.path() / "self.scenario") << "include self.scenario\n";

    const ParsedScenario twice = readScenarioFile(dir.path() / "twice.scenario");
    EXPECT_EQ(twice.errors, std::vector<std::string>{name("route.scenario") +
                                                     ":2: \"forever\" is not a number of seconds (such as 1.5), nor "
                                                     "\"frames N\": wait forever"});

    const ParsedScenario cycle = readScenarioFile(dir.path() / "a.scenario");
    EXPECT_EQ(cycle.errors,
              std::vector<std::string>{name("b.scenario") + ":1: an include cycle: " + name("a.scenario") +
                                       " includes " + name("b.scenario") + " includes " + name("a.scenario") +
                                       ": include ./sub/../a.scenario"});

    const ParsedScenario self = readScenarioFile(dir.path() / "self.scenario");
    EXPECT_EQ(self.errors,
              std::vector<std::string>{name("self.scenario") + ":1: an include cycle: " + name("self.scenario") +
                                       " includes " + name("self.scenario") + ": include self.scenario"});
}

}  // namespace
}  // namespace pb
