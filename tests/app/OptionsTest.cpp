/*
 * Feeds argument lists to parseOptions and checks the options, the exit code and the stderr text
 * that come back. The tests go through one helper, which puts a program name in front and keeps
 * the parser's printing out of the test output. An empty exitCode means the run may go on, 2 marks
 * refused arguments and 0 marks help. A script or content folder has to exist to be accepted, so
 * the passing cases make temporary ones.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "app/Options.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

ParsedOptions parse(std::vector<const char*> args, std::string* err = nullptr) {
    args.insert(args.begin(), "picturebook");
    // gtest holds one capture per stream at a time, so both are ended below before the next parse
    // starts; the captured stdout is thrown away.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ParsedOptions p = parseOptions(int(args.size()), args.data());
    const std::string e = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    if (err) *err = e;
    return p;
}

TEST(Options, ReadsWhatIsGiven) {
    test::TempDir dir;
    const std::string script = (dir.path() / "s.scenario").string();
    // The unnamed stream closes at the end of this statement, so the file is on disk before the
    // options are parsed.
    std::ofstream(script) << "wait 1\n";
    const std::string content = dir.path().string();
    const ParsedOptions p =
        parse({"--headless", "--script", script.c_str(), "--shots", "out", "--frames", "40", "--seed", "7", "--content",
               content.c_str(), "--data-dir", "d", "--stats", "--screenshot", "x.png"});
    ASSERT_FALSE(p.exitCode);
    const ProgramOptions& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.stats);
    EXPECT_EQ(o.script, script);
    EXPECT_EQ(o.shots, "out");
    EXPECT_EQ(o.frames, 40);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.content, content);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.screenshot, "x.png");
    EXPECT_EQ(o.headlessFrames(), 40);
    // Here --stats is followed by another option instead of a number, which counts as 1.
    EXPECT_EQ(o.stats, 1);
    EXPECT_EQ(parse({"--stats", "12"}).options.stats, 12);
    EXPECT_EQ(parse({"--stats", "0"}).exitCode, 2);

    const ParsedOptions defaults = parse({});
    ASSERT_FALSE(defaults.exitCode);
    EXPECT_FALSE(defaults.options.headless);
    EXPECT_EQ(defaults.options.headlessFrames(), ProgramOptions::kDefaultHeadlessFrames);
    EXPECT_TRUE(std::filesystem::is_directory(defaults.options.content));
}

TEST(Options, TheDefaultContentKeepsItsGeneratedRootHoweverItIsWritten) {
    const ProgramOptions defaults = parse({}).options;
    ASSERT_FALSE(defaults.generatedContent.empty());
    const std::filesystem::path source = defaults.content;
    const std::string relative = std::filesystem::relative(source).string();
    // One folder in five spellings: content stays as typed, while the generated root depends on
    // which folder is meant.
    for (const std::string& given :
         {source.string(), source.string() + "/", relative, relative + "/", (source / "_texts" / "..").string()}) {
        const ParsedOptions p = parse({"--content", given.c_str()});
        ASSERT_FALSE(p.exitCode) << given;
        EXPECT_EQ(p.options.content, given);
        EXPECT_EQ(p.options.generatedContent, defaults.generatedContent) << given;
    }
    test::TempDir other;
    const std::string otherDir = other.path().string() + "/";
    EXPECT_TRUE(parse({"--content", otherDir.c_str()}).options.generatedContent.empty());
}

TEST(Options, ErrorsExitWithTwoAndSayWhy) {
    const struct {
        std::vector<const char*> args;
        const char* says;
    } cases[] = {
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "many"}, "--frames"},
        {{"--script", "/no/such/file.scenario"}, "/no/such/file.scenario"},
        {{"--content", "/no/such/folder"}, "/no/such/folder"},
        {{"--shots", "out"}, "--script"},
        {{"--headless", "--fullscreen"}, "--headless"},
        {{"--window-size", "3"}, "--window-size"},
        {{"stray"}, "stray"},
    };
    // parse() takes its list by value, so c.args[0] is still the option under test and not the
    // program name.
    for (const auto& c : cases) {
        std::string err;
        const ParsedOptions p = parse(c.args, &err);
        // The -1 stands for no exit code, so a case that is wrongly accepted cannot match.
        EXPECT_EQ(p.exitCode.value_or(-1), 2) << c.args[0];
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    EXPECT_EQ(parse({"--help"}).exitCode.value_or(-1), 0);
}

}  // namespace
}  // namespace pb
