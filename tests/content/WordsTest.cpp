// The quests' words: the words files (their format, and the same keys in every language), the
// narration tool's words command on small files of its own, and the clips it made of the
// shipped files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "tests/content/ClipFiles.h"
#include "tests/content/ContentFixture.h"
#include "tests/support/Harness.h"
#include "tools/narration/Subprocess.h"
#include "tools/narration/WordText.h"

namespace pb {
namespace {

namespace fs = std::filesystem;
using narration::ProcessResult;
using test::inode;
using test::visibleFiles;
using test::writeFile;

// Follows the words from text file to clip: the parser on strings in memory, the shipped files
// compared by key, the words command run as a separate process in a temporary folder, and last the
// generated clips loaded through the engine's resources. The parser and the shipped-file tests
// read keys through the same narration functions, so a key accepted there is the name its clip
// must have. English is the reference that the other languages are measured against. The last test
// needs the content to have been generated already, while the tests of the command make their own
// clips.
const char* const languages[] = {"eng", "ger", "esp", "cro", "hun"};

fs::path shippedFile(const std::string& language) {
    return fs::path(PB_CONTENT) / "_texts" / ("words_" + language + ".txt");
}

// Keeps the file's order, which the comparison between languages relies on.
std::vector<std::string> keysOf(const std::vector<narration::Word>& words) {
    std::vector<std::string> keys;
    for (const auto& w : words) keys.push_back(w.key);
    return keys;
}

// What the quests ask for by key; a file may hold more.
std::vector<std::string> neededKeys() {
    std::vector<std::string> keys;
    // Both ends are included, n0 to n100, which makes 101 number keys.
    for (int n = 0; n <= 100; ++n) keys.push_back("n" + std::to_string(n));
    for (const char* k : {"blue",      "green",   "purple",      "red",          "yellow",
                          "orange",    "pink",    "brown",       "black",        "white",
                          "violet",    "addTask", "addPlusTask", "subtractTask", "chooseResultTask",
                          "plus",      "minus",   "equals",      "great",        "wellDone",
                          "tryAgain",  "happy",   "sad",         "angry",        "scared",
                          "surprised", "sleepy",  "calm",        "proud",        "shy",
                          "bored"})
        keys.push_back(k);
    return keys;
}

TEST(WordsFile, IsReadInOrderAndRefusedWithItsLine) {
    // Spaces around both key and text are dropped, while the space inside "Well done!" stays. The
    // second key shows that capitals, digits and underscores are all allowed.
    const auto words = narration::parseWords("\xEF\xBB\xBF# numbers\n\n  n1 :  one  \nwell_Done2: Well done!\n",
                                             "w.txt");
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].key, "n1");
    EXPECT_EQ(words[0].text, "one");
    EXPECT_EQ(words[1].key, "well_Done2");
    EXPECT_EQ(words[1].text, "Well done!");

    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"# c\nn1 one", "w.txt:2: expected \"key: text\""},
        {": one", "w.txt:1: the key is empty"},
        {"n-1: minus one", "w.txt:1: the key \"n-1\" may hold only a-z, A-Z, 0-9 and _"},
        {"wellDone: yes\n\nwellDone: again", "w.txt:3: a second \"wellDone\""},
        {"n1:   ", "w.txt:1: the text of \"n1\" is empty"},
        {"n\xC3\xA9: one", "w.txt:1: the key \"n\xC3\xA9\" may hold only a-z, A-Z, 0-9 and _"},
    };
    for (const Case& c : cases) {
        try {
            narration::parseWords(c.text, "w.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
}

// The same keys in every language, in the same order, and every key a quest asks for.
TEST(WordsFile, EveryLanguageHasTheSameKeys) {
    const auto english = keysOf(narration::readWords(shippedFile("eng")));
    const std::set<std::string> englishSet(english.begin(), english.end());
    for (const auto& key : neededKeys()) EXPECT_TRUE(englishSet.count(key)) << "words_eng.txt lacks \"" << key << "\"";
    for (const char* language : languages) {
        const auto keys = keysOf(narration::readWords(shippedFile(language)));
        // Sets answer whether a key is there at all; the two loops below look in both directions,
        // so a missing key and an extra one are each named.
        const std::set<std::string> keySet(keys.begin(), keys.end());
        for (const auto& key : english)
            EXPECT_TRUE(keySet.count(key)) << "words_" << language << ".txt lacks \"" << key << "\"";
        for (const auto& key : keys)
            EXPECT_TRUE(englishSet.count(key))
                << "words_" << language << ".txt has \"" << key << "\", which words_eng.txt lacks";
        // Order is compared only when both files hold the same keys; otherwise one missing key
        // would also be reported as a wrong order.
        if (keySet == englishSet) {
            EXPECT_EQ(keys, english) << "words_" << language << ".txt: keys out of order";
        }
    }
}

// Gives each test its own folder with one words file and one clips folder. A test writes the text
// first, then calls speak(), and may call it again to see what a later build does with the clips
// already there.
struct WordsTool : ::testing::Test {
    // Must stay the first member: the two paths below are initialised from it, and members are
    // initialised in the order they are declared.
    test::TempDir temp;
    fs::path text = temp.path() / "words_ger.txt";
    fs::path clips = temp.path() / "ger";

    ProcessResult speak(const std::string& language = "ger", std::vector<std::string> extra = {}) {
        std::vector<std::string> argv = {PB_NARRATION_TOOL};
        // Options go before the command's name, as in: tool --espeak PATH words ger TEXT CLIPS.
        argv.insert(argv.end(), extra.begin(), extra.end());
        argv.insert(argv.end(), {"words", language, text.string(), clips.string()});
        return narration::runProcess(argv);
    }
    // A synthesiser that fails on one word and speaks the others.
    fs::path failingOn(const std::string& word) {
        // The shell loop leaves the last argument in $last, which the script takes as the file
        // holding the text to speak. If grep finds the word there it writes a message and exits
        // with 4; otherwise exec hands all the arguments to the real espeak-ng. The word lands
        // between single quotes as a grep pattern, so pass plain letters.
        const fs::path stand = temp.path() / "espeak-stand-in";
        writeFile(stand,
                  "#!/bin/sh\nfor a; do last=$a; done\n"
                  "if grep -q '" +
                      word +
                      "' \"$last\"; then echo 'voice lost its way' >&2; exit 4; fi\n"
                      "exec espeak-ng \"$@\"\n");
        // A newly written file is not executable, and the tool has to run this one as a program.
        fs::permissions(stand, fs::perms::owner_all);
        return stand;
    }
};

TEST_F(WordsTool, MakesAClipPerKeyAndThenOnlyWhatChanged) {
    writeFile(text, "# Zahlen\nn2: zwei\nn3: drei\nequals: ist gleich\n");
    ProcessResult r = speak();
    ASSERT_TRUE(r.ok()) << r.describe();
    EXPECT_NE(r.out.find("narration words_ger: 3 words, 3 redone"), std::string::npos) << r.out;
    EXPECT_EQ(visibleFiles(clips), (std::vector<std::string>{"equals.ogg", "n2.ogg", "n3.ogg"}));
    EXPECT_EQ(test::hiddenFiles(clips), (std::vector<std::string>{".files", ".narration"}));
    // The length must exceed the 0.4 s of silence around a word, so a clip without speech fails
    // here.
    for (const auto& name : visibleFiles(clips)) EXPECT_GT(loadAudioClip(clips / name)->length, 0.6) << name;
    // The inode shows whether a later build left the file alone or put a new one in its place,
    // without relying on timestamps.
    const ino_t two = inode(clips / "n2.ogg");
    const ino_t three = inode(clips / "n3.ogg");

    // Nothing changed: nothing is made, and no synthesiser is needed.
    r = speak("ger", {"--espeak", (temp.path() / "nowhere").string()});
    EXPECT_NE(r.out.find("3 words, 0 redone"), std::string::npos) << r.describe();
    EXPECT_EQ(inode(clips / "n2.ogg"), two);

    // One case of each kind: n2 is unchanged and keeps its file, the text of n3 gains an
    // exclamation mark and is spoken again, and equals is gone, so its clip is removed.
    writeFile(text, "n2: zwei\nn3: drei!\n");
    r = speak();
    EXPECT_NE(r.out.find("2 words, 1 redone, 1 removed"), std::string::npos) << r.out;
    EXPECT_EQ(visibleFiles(clips), (std::vector<std::string>{"n2.ogg", "n3.ogg"}));
    EXPECT_EQ(inode(clips / "n2.ogg"), two);
    EXPECT_NE(inode(clips / "n3.ogg"), three);
}

TEST_F(WordsTool, FailureNamesTheWordAndTheLanguage) {
    writeFile(text, "n1: eins\nn2: zwei\nn3: drei\n");
    ProcessResult r = speak("ger", {"--espeak", failingOn("zwei").string()});
    EXPECT_EQ(r.exitCode, 1) << r.describe();
    EXPECT_NE(r.err.find("words_ger.txt, word \"n2\" (ger): "), std::string::npos) << r.err;
    // The synthesiser's own exit code and error output must reach the user, while the tool itself
    // exits with 1.
    EXPECT_NE(r.err.find("exit 4: voice lost its way"), std::string::npos) << r.err;
    // What was made before the failure is kept; the next good build makes only the rest.
    EXPECT_EQ(visibleFiles(clips), std::vector<std::string>{"n1.ogg"});
    r = speak();
    EXPECT_NE(r.out.find("3 words, 2 redone"), std::string::npos) << r.describe();

    // A language without a voice is refused before anything is spoken.
    r = speak("xx");
    // An unknown language gives 2, unlike the 1 for a failed word or a bad file.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("no voice for the language \"xx\""), std::string::npos) << r.err;

    // A bad file names its line.
    writeFile(text, "n1: eins\nn 2: zwei\n");
    // Only the spaces around a key are trimmed; the one inside "n 2" makes the key invalid.
    r = speak();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("words_ger.txt:2: the key \"n 2\""), std::string::npos) << r.err;
}

// Every word of every shipped file has its clip, found under the key the quests use, and
// nothing else is in the folder.
TEST(WordsClips, EveryKeyIsSpokenInEveryLanguage) {
    test::Harness h(test::contentOptions());
    const fs::path folder = fs::path(PB_GENERATED_CONTENT) / "_vos" / "_words";
    for (const char* language : languages) {
        std::vector<std::string> expected;
        const auto words = narration::readWords(shippedFile(language));
        for (const auto& w : words) expected.push_back(w.key + ".ogg");
        // The file lists words in its own order, so the names are sorted to match the folder
        // listing; n10.ogg, for instance, comes before n2.ogg.
        std::sort(expected.begin(), expected.end());
        // Comparing the whole list catches missing and surplus clips alike. A mismatch ends the
        // test, so no later language is looked at.
        ASSERT_EQ(visibleFiles(folder / language), expected) << folder / language;
        for (const auto& w : words) {
            // Resource keys use backslashes and leave out the extension: the clip ger/n1.ogg is
            // asked for as _vos\_words\ger\n1.
            const std::string key = std::string("_vos\\_words\\") + language + "\\" + w.key;
            const auto clip = h.engine().resources().load<AudioClip>(key);
            ASSERT_TRUE(clip) << key;
            // 0.4 s of silence around it, some speech, and no sentence that runs on.
            EXPECT_GT(clip->length, 0.55) << key << " says \"" << w.text << "\"";
            EXPECT_LT(clip->length, 6.0) << key << " says \"" << w.text << "\"";
        }
    }
}

}  // namespace
}  // namespace pb
