// The narration tool run on small texts of its own (what is made, what is made again, what a
// failure leaves), and the clips it made of the shipped texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "tests/content/ClipFiles.h"
#include "tests/support/Harness.h"
#include "story/SentenceTimings.h"
#include "tools/narration/CheerText.h"
#include "tools/narration/Sentences.h"
#include "tools/narration/Subprocess.h"
#include "tools/storytext/StoryText.h"

namespace pb {
namespace {

namespace fs = std::filesystem;
using narration::ProcessResult;

using test::hiddenFiles;
using test::inode;
using test::visibleFiles;
using test::writeFile;

// Runs the narration tool as a child process on texts written to a temporary folder and judges it
// by its exit code, its printed summary, the files it leaves and their inodes. The fixture's tests
// run the tool repeatedly over the same folders, so later runs in a test depend on what earlier
// ones left there. Two further tests call the sentence splitter and the cheer parser directly. The
// last test runs nothing: it reads the generated clips and compares their names and lengths with
// the shipped texts, using the word count below to estimate speaking time.
size_t words(const std::string& text) {
    std::istringstream in(text);
    size_t n = 0;
    for (std::string w; in >> w;) ++n;
    return n;
}

// The paths are built from temp, so temp must stay the first member: members are initialised in
// the order they are declared. GoogleTest makes a new fixture object for each test, so no test
// sees another's clips.
struct NarrationTool : ::testing::Test {
    test::TempDir temp;
    fs::path text = temp.path() / "tale_eng.txt";
    fs::path pages = temp.path() / "pages";
    fs::path quests = temp.path() / "quests";

    // Options in extra go before the word "story"; the positional arguments follow in a fixed
    // order. The language comes from the argument alone, as the text is called tale_eng.txt even
    // when another language is spoken.
    ProcessResult speak(const std::string& language = "eng", std::vector<std::string> extra = {}) {
        std::vector<std::string> argv = {PB_NARRATION_TOOL};
        argv.insert(argv.end(), extra.begin(), extra.end());
        argv.insert(argv.end(), {"story", language, text.string(), pages.string(), quests.string()});
        return narration::runProcess(argv);
    }
    // Judges the length alone: above 0.6 s leaves more than 0.2 s beyond the silence, so a clip of
    // padding without speech fails.
    void expectSpoken(const fs::path& clip) {
        const auto c = loadAudioClip(clip);
        // The 0.4 s of silence around it, and some speech.
        EXPECT_GT(c->length, 0.6) << clip;
    }
};

TEST_F(NarrationTool, MakesTheClipsAndThenOnlyWhatChanged) {
    // The second page starts like an option: it must be read, not obeyed.
    writeFile(text,
              "page 1: The little fish swam home.\npage 2: -v xx --help, said the crab.\\nThen he laughed.\n"
              "quest 0: find the shells!\n");
    // Nothing exists yet, so both pages and the quest are made, which gives the 3 in the summary.
    ProcessResult r = speak();
    ASSERT_TRUE(r.ok()) << r.describe();
    EXPECT_NE(r.out.find("narration tale_eng: 2 pages, 1 quest, 3 redone"), std::string::npos) << r.out;
    EXPECT_EQ(visibleFiles(pages), (std::vector<std::string>{"001.ogg", "002.ogg"}));
    EXPECT_EQ(visibleFiles(quests), std::vector<std::string>{"00.ogg"});
    for (const auto& clip : {pages / "001.ogg", pages / "002.ogg", quests / "00.ogg"}) expectSpoken(clip);
    // Pages get a timings file per clip and quests get none, while both folders carry the manifest
    // and the tool's own record.
    EXPECT_EQ(hiddenFiles(pages), (std::vector<std::string>{".001.timings", ".002.timings", ".files", ".narration"}));
    EXPECT_EQ(hiddenFiles(quests), (std::vector<std::string>{".files", ".narration"}));
    // The manifest keeps each clip's place, so a clip lost later does not shift the others.
    EXPECT_EQ(test::readFile(pages / ".files"), "001.ogg\n002.ogg\n");
    EXPECT_EQ(test::readFile(quests / ".files"), "00.ogg\n");
    // A clip that is replaced by a new file gets another inode, so comparing inodes tells an
    // untouched clip from one that was made again with the same sound.
    const ino_t first = inode(pages / "001.ogg");
    const ino_t second = inode(pages / "002.ogg");

    r = speak();
    EXPECT_NE(r.out.find("1 quest, 0 redone"), std::string::npos) << r.out;
    EXPECT_EQ(inode(pages / "001.ogg"), first);
    EXPECT_EQ(inode(pages / "002.ogg"), second);

    // Only the text of page 2 differs from the run before, so one clip is made and page 1 must
    // keep its file.
    writeFile(text, "page 1: The little fish swam home.\npage 2: The crab waved.\nquest 0: find the shells!\n");
    r = speak();
    EXPECT_NE(r.out.find("1 redone"), std::string::npos) << r.out;
    EXPECT_EQ(inode(pages / "001.ogg"), first);
    EXPECT_NE(inode(pages / "002.ogg"), second);

    // Dropping page 2 must take its clip, its timings and its manifest entry along, without making
    // anything again.
    writeFile(text, "page 1: The little fish swam home.\nquest 0: find the shells!\n");
    r = speak();
    EXPECT_NE(r.out.find("0 redone, 1 removed"), std::string::npos) << r.out;
    EXPECT_EQ(visibleFiles(pages), std::vector<std::string>{"001.ogg"});
    EXPECT_EQ(hiddenFiles(pages), (std::vector<std::string>{".001.timings", ".files", ".narration"}));
    EXPECT_EQ(test::readFile(pages / ".files"), "001.ogg\n");
    EXPECT_EQ(inode(pages / "001.ogg"), first);

    // Another voice is another recording.
    r = speak("ger");
    // The text has not changed since the last run; the 2 are the page and the quest that remain.
    EXPECT_NE(r.out.find("2 redone"), std::string::npos) << r.out;
}

TEST_F(NarrationTool, SpeaksOnlyTheSpokenPagesAndNumbersThemInOrder) {
    std::string story;
    for (int k = 1; k <= 12; ++k) story += "page " + std::to_string(k) + ": Page " + std::to_string(k) + ".\n";
    writeFile(text, story + "quest 0: Go!\n");
    // Called directly because speak() has no place for an argument after the quest folder. That
    // last "10" limits the spoken pages: of 12 pages 10 are made, and with the quest that is 11
    // redone.
    const ProcessResult r = narration::runProcess(
        {PB_NARRATION_TOOL, "story", "hun", text.string(), pages.string(), quests.string(), "10"});
    ASSERT_TRUE(r.ok()) << r.describe();
    EXPECT_NE(r.out.find("10 pages, 1 quest, 11 redone"), std::string::npos) << r.out;
    const auto names = visibleFiles(pages);
    // Stops here on a wrong count, since front() and back() on an empty list are undefined.
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), "001.ogg");
    EXPECT_EQ(names.back(), "010.ogg");
    EXPECT_EQ(visibleFiles(quests), std::vector<std::string>{"00.ogg"});

    // A text without pages or quests would leave a folder empty: refused, naming it.
    for (const std::string& empty : {std::string("quest 0: Go!\n"), story}) {
        // The first text has a quest but no page, the second has twelve pages but no quest.
        // Comparing with story picks the word and the folder that the message must name. Both are
        // refused even though the folders still hold clips from the run above.
        writeFile(text, empty);
        const ProcessResult refused = speak("hun");
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_NE(refused.err.find("tale_eng.txt: no " + std::string(empty == story ? "quests" : "pages") +
                                   ": the folder " + (empty == story ? quests : pages).string() + " would be empty"),
                  std::string::npos)
            << refused.err;
    }
}

TEST_F(NarrationTool, FailureNamesTheEntryAndLeavesTheOldClip) {
    writeFile(text, "page 1: One.\npage 2: Two.\nquest 0: go!\n");
    ASSERT_TRUE(speak().ok());
    const ino_t second = inode(pages / "002.ogg");

    // A converter that writes half a file and gives up.
    const fs::path broken = temp.path() / "broken-converter";
    writeFile(broken, "#!/bin/sh\necho half > \"$2\"\necho 'no space left on device' >&2\nexit 3\n");
    // Without the execute bit the script could not start, and the test would see a different error
    // from the one it is after.
    fs::permissions(broken, fs::perms::owner_all);
    writeFile(text, "page 1: One.\npage 2: Two and a half.\nquest 0: go!\n");
    ProcessResult r = speak("eng", {"--sox", broken.string()});
    // The tool ends with its own code 1; the converter's 3 and its stderr text appear inside the
    // message.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("tale_eng.txt, page 2: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("exit 3: no space left on device"), std::string::npos) << r.err;
    // The listings also show that no partial or temporary file stays behind in the folder.
    EXPECT_EQ(visibleFiles(pages), (std::vector<std::string>{"001.ogg", "002.ogg"}));
    // The old clip keeps its own timings.
    EXPECT_EQ(hiddenFiles(pages), (std::vector<std::string>{".001.timings", ".002.timings", ".files", ".narration"}));
    EXPECT_EQ(inode(pages / "002.ogg"), second);
    expectSpoken(pages / "002.ogg");

    // The next working build makes it.
    r = speak();
    // Page 2 is still due, which shows that the failed run did not record the new text as done.
    // Page 1 and the quest are not made again.
    EXPECT_NE(r.out.find("1 redone"), std::string::npos) << r.out;

    // The path does not exist, yet the run succeeds, because the speech program is started only
    // when a clip has to be made. The same path fails below once page 1 has changed.
    r = speak("eng", {"--espeak", (temp.path() / "nowhere").string()});
    EXPECT_EQ(r.exitCode, 0) << "nothing to make, nothing run: " << r.describe();
    writeFile(text, "page 1: One more.\npage 2: Two and a half.\nquest 0: go!\n");
    r = speak("eng", {"--espeak", (temp.path() / "nowhere").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("page 1: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cannot run"), std::string::npos) << r.err;
}

// A page is spoken sentence by sentence; the reader finds beside its clip where each sentence
// starts and which bytes of the page text it is.
TEST_F(NarrationTool, PagesKeepWhereEachSentenceStarts) {
    const std::string page = "The little fish swam home to the coral palace. Then the crab laughed!";
    writeFile(text, "page 1: " + page + "\nquest 0: find the shells!\n");
    ASSERT_TRUE(speak().ok());
    const auto timings = SentenceTimings::besideClip(pages / "001.ogg");
    ASSERT_TRUE(timings);
    EXPECT_TRUE(timings->fits(page));
    ASSERT_EQ(timings->sentences.size(), 2u);
    const auto& first = timings->sentences[0];
    const auto& second = timings->sentences[1];
    // Ranges are byte offsets with an exclusive end. Here the first sentence is 0 to 46 and the
    // second 47 to 69; the space at 46 belongs to neither.
    EXPECT_EQ(page.substr(first.begin, first.end - first.begin), "The little fish swam home to the coral palace.");
    EXPECT_EQ(page.substr(second.begin, second.end - second.begin), "Then the crab laughed!");
    // The first sentence starts after the leading 0.2 s of the 0.4 s of silence.
    EXPECT_NEAR(first.start, 0.2, 1e-6);
    // The first sentence takes a while to say; the second starts before the clip's last second.
    const double length = loadAudioClip(pages / "001.ogg")->length;
    EXPECT_GT(second.start, first.start + 1.5);
    EXPECT_LT(second.start, length - 1);
    // Quests are not highlighted, so no timings lie beside their clips and the lookup comes back
    // empty.
    EXPECT_FALSE(SentenceTimings::besideClip(quests / "00.ogg"));
}

TEST(NarrationSentences, EndAtTheirMarkBeforeWhiteSpace) {
    struct Case {
        std::string text;
        std::vector<std::string> sentences;
    };
    // A closing quote after the mark stays with its sentence, and the point in 3.5 ends nothing
    // because no white space follows. A line break counts as white space, outer blanks are left
    // out, and a last sentence needs no mark: "Line one." is bytes 2 to 11 and "Line two" 12 to
    // 20.
    const Case cases[] = {
        {"One. Two!", {"One.", "Two!"}},
        {"\xC2\xA1Hola! \xC2\xBFQu\xC3\xA9 tal?", {"\xC2\xA1Hola!", "\xC2\xBFQu\xC3\xA9 tal?"}},
        {"He said \"Go.\" Then he left.", {"He said \"Go.\"", "Then he left."}},
        {"Wait\xE2\x80\xA6 what?!", {"Wait\xE2\x80\xA6", "what?!"}},
        {"It cost 3.5 shells", {"It cost 3.5 shells"}},
        {"  Line one.\nLine two  ", {"Line one.", "Line two"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const auto& s : narration::splitSentences(c.text)) got.push_back(c.text.substr(s.begin, s.end - s.begin));
        EXPECT_EQ(got, c.sentences) << c.text;
    }
}

TEST(NarrationCheers, FileIsReadAndRefusedWithItsLine) {
    const auto shipped = narration::readCheers(fs::path(PB_CONTENT) / "_texts" / "cheers.txt");
    std::vector<std::string> languages;
    for (const auto& c : shipped) languages.push_back(c.language);
    // The order matters too: the cheers come back in the order of the file.
    EXPECT_EQ(languages, (std::vector<std::string>{"eng", "ger", "esp", "cro", "hun"}));

    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"# c\neng Well done", "c.txt:2: expected \"LANGUAGE: text\""},
        {"xyz: Hurra!", "c.txt:1: no voice for the language \"xyz\" (eng, ger, esp, cro, hun)"},
        {"eng: Yes!\n\neng: Again!", "c.txt:3: a second cheer for \"eng\""},
        {"ger:   ", "c.txt:1: the text is empty"},
    };
    for (const Case& c : cases) {
        try {
            narration::parseCheers(c.text, "c.txt");
            // Reached only if the parser did not throw; without it, an accepted bad file would
            // pass unnoticed.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
}

// Every clip folder of the shipped stories holds one clip per spoken page and per quest, named
// in order, each about as long as its text takes to say.
TEST(NarrationClips, EveryFolderHoldsItsClipsInOrder) {
    struct Row {
        const char* text;
        const char* folder;  // under _vos/_s_vo and _vos/_q_vo, with s or q filled in
        size_t spoken;
    };
    const Row rows[] = {
        {"lm_eng", "lm_%_vo_eng", 63}, {"lm_ger", "lm_%_vo_ger", 63}, {"lm_esp", "lm_%_vo_esp", 63},
        {"lm_cro", "lm_%_vo_cro", 63}, {"lm_hun", "lm_%_vo_hun", 63}, {"ci_eng", "c_%_vo_eng", 60},
        {"ci_cro", "c_%_vo_cro", 60},  {"ci_hun", "c_%_vo_hun", 60},
    };
    const fs::path vos = fs::path(PB_GENERATED_CONTENT) / "_vos";
    // About 2.5 words a second; far outside that, the clip is not saying its text.
    auto expectSays = [](const fs::path& clip, const std::string& said) {
        const double speech = loadAudioClip(clip)->length - 0.4;
        const double w = static_cast<double>(words(said));
        // The bounds are five words a second and one word a second plus a second of slack: ten
        // words must take more than 2 s and less than 11 s, silence not counted.
        EXPECT_GT(speech, w / 5) << clip << " says \"" << said << "\"";
        EXPECT_LT(speech, w / 1 + 1) << clip << " says \"" << said << "\"";
    };
    std::string missing;
    for (const Row& row : rows) {
        const fs::path file = fs::path(PB_CONTENT) / "_texts" / (std::string(row.text) + ".txt");
        if (!fs::exists(file)) {
            // A missing text does not stop the test: the other rows are still checked and the
            // names are reported at the end.
            missing += std::string(" ") + row.text + ".txt";
            continue;
        }
        const auto story = storytext::read(file);
        // A text may hold more pages than are spoken, but not fewer, as the loops below index its
        // pages up to that number.
        ASSERT_GE(story.pages.size(), row.spoken) << file;
        std::string folder = row.folder;
        // The position is kept because the placeholder is gone after the first replacement, and
        // the same spot is set again for the quest folder.
        const size_t mark = folder.find('%');

        folder[mark] = 's';
        std::vector<std::string> expected;
        // Page clips count from 1 with three digits: 9 gives 009.ogg and 63 gives 063.ogg.
        for (size_t k = 1; k <= row.spoken; ++k) expected.push_back((k < 10 ? "00" : "0") + std::to_string(k) + ".ogg");
        const fs::path pageDir = vos / "_s_vo" / folder;
        ASSERT_EQ(visibleFiles(pageDir), expected) << pageDir;
        for (size_t k = 1; k <= row.spoken; ++k) {
            const fs::path clip = pageDir / expected[k - 1];
            expectSays(clip, story.pages[k - 1]);
            // Every page highlights its sentences, each starting within its clip.
            const auto timings = SentenceTimings::besideClip(clip);
            ASSERT_TRUE(timings && timings->fits(story.pages[k - 1])) << clip;
            EXPECT_LT(timings->sentences.back().start, loadAudioClip(clip)->length) << clip;
        }

        folder[mark] = 'q';
        expected.clear();
        // Quest clips count from 0 with two digits, so 13 quests run from 00.ogg to 12.ogg.
        for (size_t q = 0; q < 13; ++q) expected.push_back((q < 10 ? "0" : "") + std::to_string(q) + ".ogg");
        const fs::path questDir = vos / "_q_vo" / folder;
        ASSERT_EQ(story.quests.size(), 13u) << file;
        ASSERT_EQ(visibleFiles(questDir), expected) << questDir;
        for (size_t q = 0; q < 13; ++q) expectSays(questDir / expected[q], story.quests[q]);
    }
    const auto cheers = narration::readCheers(fs::path(PB_CONTENT) / "_texts" / "cheers.txt");
    EXPECT_EQ(visibleFiles(vos / "_win"),
              (std::vector<std::string>{"win_cro.ogg", "win_eng.ogg", "win_esp.ogg", "win_ger.ogg", "win_hun.ogg"}));
    for (const auto& c : cheers) expectSays(vos / "_win" / ("win_" + c.language + ".ogg"), c.text);
    // Comes last because a skip returns from the test at once; anything after it would not run.
    if (!missing.empty()) GTEST_SKIP() << "texts not written yet, their clips not checked:" << missing;
}

}  // namespace
}  // namespace pb
