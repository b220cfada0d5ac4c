// The resource store: folder order, keys that must not leave the roots, caching, failures.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/resources/Preloader.h"
#include "platform/resources/ResourceStore.h"

namespace fs = std::filesystem;

namespace pb {
namespace {

// Loads small text files from temporary folders through ResourceStore and checks which file a key
// reaches, how often it is read and what is logged. The fixture's loader turns a file into a Text
// and counts its calls, so a test can tell a cached object from a second read. The content also
// shows which root a file came from. The loader sets nothing but the content; the key and path
// that tests read are filled in by the store.
struct Text : Asset {
    std::string content;
};

// A second asset type. The fixture registers no loader for it, so a test either adds one or checks
// what happens without.
struct Other : Asset {};

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "pb-resources-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs a writable buffer that
        // it can change.
        root_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // The error code keeps a failed removal from throwing out of the destructor. Symbolic
        // links are removed themselves and not followed, so a link to another folder leaves that
        // folder's files alone.
        fs::remove_all(root_, ec);
    }
    // Makes the parent folders as needed and writes in binary, so line ends such as \r\n reach the
    // disk unchanged.
    fs::path write(const std::string& relative, const std::string& content) {
        const fs::path p = root_ / relative;
        fs::create_directories(p.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when the path is returned.
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
    const fs::path& path() const { return root_; }

private:
    fs::path root_;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Looks at error lines alone; a plain message with the same text does not count.
bool logged(const log::Capture& capture, std::string_view part) {
    for (const auto& l : capture.lines())
        if (l.isError && l.text.find(part) != std::string::npos) return true;
    return false;
}

struct ResourceStoreTest : ::testing::Test {
    // Declared before the store, so the folders outlive it. The outside folder is never given to
    // the store: it holds what keys must not reach.
    TempFolder first, second, outside;
    std::unique_ptr<ResourceStore> store;
    int loads = 0;
    log::Capture capture;

    void SetUp() override {
        // Many tests cause errors on purpose. TearDown switches the console back on.
        log::setConsole(false);
        // The order matters: where both roots have a name, the first wins.
        store = std::make_unique<ResourceStore>(std::vector<fs::path>{first.path(), second.path()});
        store->registerLoader<Text>({".txt"}, [this](const fs::path& p) {
            // Counted before the file is read, so failed loads count too.
            ++loads;
            auto t = std::make_shared<Text>();
            t->content = readAll(p);
            // Content chooses the way to fail: "broken" throws and "empty" returns null. The store
            // has to handle both.
            if (t->content == "broken") throw std::runtime_error("broken content");
            return t->content == "empty" ? nullptr : t;
        });
    }
    void TearDown() override { log::setConsole(true); }

    std::vector<std::string> keysOf(const std::vector<std::shared_ptr<Text>>& list) {
        std::vector<std::string> out;
        // Reads through each pointer, so the list must have no empty places.
        for (const auto& t : list) out.push_back(t->key);
        return out;
    }
};

TEST_F(ResourceStoreTest, FolderGivesItsFilesOfTheTypeInByteOrderOfTheirNames) {
    // In byte order digits come before capitals, then the underscore, then small letters. 1.txt
    // comes before 10.txt because a dot sorts below a zero; numbers are not compared as numbers.
    // UPPER.TXT shows that the case of the extension does not matter.
    for (const char* name : {"10.txt", "02.txt", "1.txt", "B.txt", "a.txt", "_x.txt", "UPPER.TXT"})
        first.write(std::string("pages/") + name, name);
    first.write("pages/.hidden.txt", "editor file");
    first.write("pages/notes.md", "other type");
    first.write("pages/sub/03.txt", "not recursive");
    // The second root adds a file and loses the name both have.
    second.write("pages/05.txt", "05 from second");
    // Must not appear: the a.txt of the first root hides it, as the content of the last page
    // shows.
    second.write("pages/a.txt", "a from second");

    auto pages = store->loadAll<Text>("pages");
    // Keys come back with backslashes and the extension, although the folder was written with a
    // slash.
    EXPECT_EQ(keysOf(pages), (std::vector<std::string>{"pages\\02.txt", "pages\\05.txt", "pages\\1.txt",
                                                       "pages\\10.txt", "pages\\B.txt", "pages\\UPPER.TXT",
                                                       "pages\\_x.txt", "pages\\a.txt"}));
    ASSERT_EQ(pages.size(), 8u);
    EXPECT_EQ(pages[1]->content, "05 from second");
    EXPECT_EQ(pages[7]->content, "a.txt");
    EXPECT_EQ(fs::path(pages[7]->path), first.path() / "pages" / "a.txt");
}

TEST_F(ResourceStoreTest, KeysWithParenthesesSpacesAndNestedFoldersWork) {
    first.write("_quest_game_scenes/lm_q_(3-4)_eng/01.txt", "q");
    first.write("_InGameScenesPrefabs - LM - eng/01.txt", "p");
    // Brackets and spaces are taken literally, and a backslash separates folders as a slash does.
    EXPECT_EQ(store->loadAll<Text>("_quest_game_scenes\\lm_q_(3-4)_eng").size(), 1u);
    EXPECT_EQ(store->loadAll<Text>("_InGameScenesPrefabs - LM - eng").size(), 1u);
}

TEST_F(ResourceStoreTest, OneFileIsOneObjectWhateverTheKeyAndStaysForTheRun) {
    first.write("pages/a.txt", "a");
    auto a = store->load<Text>("pages\\a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->key, "pages\\a.txt");
    // Changes the shared object, so a fresh copy from the disk would be noticed below.
    a->content = "changed by code";
    EXPECT_EQ(store->load<Text>("pages\\a.txt"), a);
    EXPECT_EQ(store->load<Text>("pages/a"), a);
    auto all = store->loadAll<Text>("pages");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], a);
    EXPECT_EQ(all[0]->content, "changed by code");
    EXPECT_EQ(loads, 1);
    // Found once, a file is not looked for again: gone from the folder, it stays loaded. One
    // not found yet is looked for each time.
    fs::remove(first.path() / "pages/a.txt");
    EXPECT_EQ(store->load<Text>("pages\\a"), a);
    EXPECT_EQ(store->load<Text>("pages\\b"), nullptr);
    // The miss just above must not be remembered, or this new file would never be found.
    first.write("pages/b.txt", "b");
    ASSERT_NE(store->load<Text>("pages\\b"), nullptr);
    // One read each for a and b. The failed lookup of b never reached the loader.
    EXPECT_EQ(loads, 2);
}

TEST_F(ResourceStoreTest, ExtensionsAreTriedInTheirOrder) {
    // One extension lacks its dot and the other is in capitals; both must still match the files
    // below.
    store->registerLoader<Other>({"svg", ".PNG"}, [](const fs::path&) { return std::make_shared<Other>(); });
    first.write("pics/cat.png", "");
    first.write("pics/cat.svg", "");
    first.write("pics/dog.png", "");
    // Both cat files exist, so the order of registration decides. With the extension written out,
    // the key picks its file directly.
    EXPECT_EQ(store->load<Other>("pics\\cat")->key, "pics\\cat.svg");
    EXPECT_EQ(store->load<Other>("pics\\cat.png")->key, "pics\\cat.png");
    EXPECT_EQ(store->load<Other>("pics\\dog")->key, "pics\\dog.png");
    EXPECT_EQ(store->load<Other>("pics\\eel"), nullptr);
    EXPECT_TRUE(logged(capture, "pics\\eel"));
}

TEST_F(ResourceStoreTest, KeysThatCouldLeaveTheRootsAreRefused) {
    outside.write("secret.txt", "secret");
    first.write("pages/a.txt", "a");
    // Both links have names that look harmless as keys. The store has to see where they lead.
    fs::create_directory_symlink(outside.path(), first.path() / "link");
    fs::create_symlink(outside.path() / "secret.txt", first.path() / "pages" / "escape.txt");
    // The extension is left off as in a normal key, so secret.txt would be found if absolute paths
    // were let through. A plain miss cannot pass for a refusal.
    const std::string absolute = (outside.path() / "secret").string();
    // "pages/../a" would stay inside the root and is refused all the same, for the dots
    // themselves. The key with a zero byte is given its length of 12, because the string would
    // otherwise end at that byte and become a good key.
    const std::vector<std::string> bad = {
        "",
        "..",
        "..\\secret",
        "pages\\..\\..\\secret",
        "pages/../a",
        absolute,
        "\\pages\\a",
        "C:\\pages\\a",
        "c:pages",
        "pages\\\\a",
        "pages\\",
        ".\\pages\\a",
        std::string("pages\\a\0.txt", 12),
        "link\\secret",
        "pages\\escape",
    };
    for (const auto& key : bad) {
        SCOPED_TRACE("key: " + key);
        // Cleared for each key, so a refusal logged for an earlier one cannot satisfy the check.
        capture.clear();
        EXPECT_EQ(store->load<Text>(key), nullptr);
        // resolve has to refuse the same keys as load, as it hands out paths without loading
        // anything.
        EXPECT_FALSE(store->resolve(key).has_value());
        EXPECT_TRUE(logged(capture, "refused"));
    }
    EXPECT_TRUE(store->loadAll<Text>("link").empty());
    EXPECT_TRUE(store->loadAll<Text>("..").empty());
    // In a folder, a file that leads outside is left out and the rest loads.
    capture.clear();
    auto pages = store->loadAll<Text>("pages");
    // Without a manifest the refused file leaves no empty place, unlike an unreadable one.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->content, "a");
    EXPECT_TRUE(logged(capture, "escape.txt"));
    // The one read is a.txt; none of the refused keys got as far as the loader.
    EXPECT_EQ(loads, 1);
}

TEST_F(ResourceStoreTest, MissingFolderIsEmptyAndLoggedOnce) {
    EXPECT_TRUE(store->loadAll<Text>("_vos\\_s_vo\\none").empty());
    // The same folder with the other separator. Both spellings must count as one key, or it would
    // be logged twice.
    EXPECT_TRUE(store->loadAll<Text>("_vos/_s_vo/none").empty());
    size_t lines = 0;
    for (const auto& l : capture.lines()) lines += l.text.find("_vos\\_s_vo\\none") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

// Like logged(), but counts the error lines, for checks that something is reported exactly once.
size_t loggedLines(const log::Capture& capture, std::string_view part) {
    size_t n = 0;
    for (const auto& l : capture.lines()) n += l.isError && l.text.find(part) != std::string::npos;
    return n;
}

TEST_F(ResourceStoreTest, UnreadableFileKeepsItsPlaceEmptyAndIsLoggedOnceWithItsPath) {
    first.write("pages/01.txt", "one");
    const fs::path broken = first.write("pages/02.txt", "broken");
    const fs::path empty = first.write("pages/03.txt", "empty");
    first.write("pages/04.txt", "four");
    // The second round shows that failures are remembered: the places stay empty, with no new read
    // and no new log line.
    for (int round = 0; round < 2; ++round) {
        auto pages = store->loadAll<Text>("pages");
        ASSERT_EQ(pages.size(), 4u);
        EXPECT_EQ(pages[0]->content, "one");
        EXPECT_EQ(pages[1], nullptr);
        EXPECT_EQ(pages[2], nullptr);
        EXPECT_EQ(pages[3]->content, "four");
    }
    // Loading the file by its own key must meet the same remembered failure.
    EXPECT_EQ(store->load<Text>("pages\\02"), nullptr);
    // The text of the exception follows the path in the log line.
    EXPECT_EQ(loggedLines(capture, broken.string() + "\": broken content"), 1u);
    EXPECT_EQ(loggedLines(capture, empty.string()), 1u);
    // Four files, each read once over two rounds and one single load.
    EXPECT_EQ(loads, 4);
}

// The manifest says what the folder must hold: a lost file leaves its own place empty.
TEST_F(ResourceStoreTest, ManifestKeepsEveryPlaceWhateverIsMissing) {
    // Six places come out of seven lines. The comment takes none, the \r is dropped from 02.txt,
    // and the name that leads outside keeps a place that stays empty.
    first.write("clips/.files", "01.txt\n02.txt\r\n# a comment\n03.txt\n../outside.txt\n04.txt\n05.txt\n");
    first.write("clips/01.txt", "one");
    const fs::path broken = first.write("clips/03.txt", "broken");
    // The manifest lies in the first root, yet a listed file may come from the second.
    second.write("clips/04.txt", "four from the second root");
    // In the folder but not in the manifest, so it must not be loaded.
    first.write("clips/99.txt", "not listed");
    outside.write("outside.txt", "secret");
    for (int round = 0; round < 2; ++round) {
        auto clips = store->loadAll<Text>("clips");
        ASSERT_EQ(clips.size(), 6u);
        EXPECT_EQ(clips[0]->content, "one");
        EXPECT_EQ(clips[1], nullptr);
        EXPECT_EQ(clips[2], nullptr);
        EXPECT_EQ(clips[3], nullptr);
        EXPECT_EQ(clips[4]->content, "four from the second root");
        EXPECT_EQ(clips[5], nullptr);
    }
    // A missing file is reported under the root that holds the manifest.
    EXPECT_EQ(loggedLines(capture, (first.path() / "clips" / "02.txt").string() + "\" is missing"), 1u);
    EXPECT_EQ(loggedLines(capture, (first.path() / "clips" / "05.txt").string() + "\" is missing"), 1u);
    EXPECT_EQ(loggedLines(capture, broken.string()), 1u);
    EXPECT_EQ(loggedLines(capture, "outside.txt\" is not a file name of the folder"), 1u);
    // 01, 03 and 04 are read. The other three places never reach the loader.
    EXPECT_EQ(loads, 3);  // the broken file is read once
}

TEST_F(ResourceStoreTest, TypeWithoutLoaderGivesNothing) {
    first.write("pics/a.png", "");
    EXPECT_EQ(store->load<Other>("pics\\a"), nullptr);
    EXPECT_TRUE(store->loadAll<Other>("pics").empty());
    EXPECT_TRUE(logged(capture, "no loader"));
}

TEST_F(ResourceStoreTest, LoaderThatNeedsItsOwnFileIsStopped) {
    first.write("loop/a.txt", "");
    // Registering again for Text replaces the fixture's loader, so loads stays at zero in this
    // test.
    store->registerLoader<Text>({".txt"}, [this](const fs::path&) {
        // Asks for the very file that is being loaded. The inner call has to give null instead of
        // going round for ever, and the outer load still succeeds.
        auto inner = store->load<Text>("loop\\a");
        EXPECT_EQ(inner, nullptr);
        return std::make_shared<Text>();
    });
    EXPECT_NE(store->load<Text>("loop\\a"), nullptr);
    EXPECT_TRUE(logged(capture, "refers to itself"));
}

TEST_F(ResourceStoreTest, ResolveFindsFilesAndFoldersInTheFirstRootThatHasThem) {
    second.write("scenes/menu.json", "{}");
    first.write("scenes/other.json", "{}");
    // Both roots have a scenes folder. The folder itself resolves to the first, while a file in it
    // is looked for in each root in turn.
    EXPECT_EQ(store->resolve("scenes"), first.path() / "scenes");
    EXPECT_EQ(store->resolve("scenes\\menu.json"), second.path() / "scenes" / "menu.json");
    // The extension is tried because it is passed in; the same key without it finds nothing. No
    // loader for .json is needed.
    EXPECT_EQ(store->resolve("scenes\\menu", {".json"}), second.path() / "scenes" / "menu.json");
    EXPECT_FALSE(store->resolve("scenes\\menu").has_value());
    EXPECT_FALSE(store->resolve("nothing").has_value());
}

// Folders loaded a file a step give loadAll the very objects it would have loaded itself, with
// nothing read twice and each empty place reported once, as loadAll alone reports it.
TEST_F(ResourceStoreTest, APreloadedFolderIsWhatLoadAllGives) {
    for (const char* name : {"10.txt", "02.txt", "1.txt"}) first.write(std::string("pages/") + name, name);
    second.write("pages/05.txt", "05");
    // Of the five places, 02.txt is missing, 03.txt will fail to load, and one name leads outside.
    first.write("clips/.files", "01.txt\n02.txt\n03.txt\n../outside.txt\n04.txt\n");
    first.write("clips/01.txt", "one");
    first.write("clips/03.txt", "broken");
    second.write("clips/04.txt", "four");
    outside.write("outside.txt", "secret");
    EXPECT_EQ(store->keysIn(typeid(Text), "pages"),
              (std::vector<std::string>{"pages\\02.txt", "pages\\05.txt", "pages\\1.txt", "pages\\10.txt"}));
    // Lists just the files that can be tried. 03.txt is among them because its failure shows only
    // when it is read.
    EXPECT_EQ(store->keysIn(typeid(Text), "clips"),
              (std::vector<std::string>{"clips\\01.txt", "clips\\03.txt", "clips\\04.txt"}));

    Preloader preloader;
    preloader.add<Text>("pages");
    preloader.add<Text>("clips");
    // Counts the steps that leave work to do. The step that loads the seventh file returns true
    // and ends the loop, hence 6.
    int steps = 0;
    while (!preloader.step(*store, std::chrono::seconds(0))) ++steps;
    EXPECT_EQ(steps, 6);  // one file a step when there is no time for more, 7 files
    EXPECT_EQ(loads, 7);
    // Taken after preloading, so the last check can tell what loadAll adds to the log.
    const size_t errorsBefore = capture.lines().size();

    const auto pages = store->loadAll<Text>("pages");
    const auto clips = store->loadAll<Text>("clips");
    // Unchanged, so loadAll took the preloaded objects and did not try the broken file again.
    EXPECT_EQ(loads, 7);
    EXPECT_EQ(keysOf(pages), store->keysIn(typeid(Text), "pages"));
    ASSERT_EQ(clips.size(), 5u);
    EXPECT_EQ(clips[0], store->load<Text>("clips\\01.txt"));
    EXPECT_EQ(clips[2], nullptr);
    EXPECT_EQ(clips[4]->content, "four");
    // The broken file was reported while preloading; the missing and outside places by loadAll.
    EXPECT_EQ(loggedLines(capture, "03.txt"), 1u);
    EXPECT_EQ(loggedLines(capture, "02.txt\" is missing"), 1u);
    EXPECT_EQ(loggedLines(capture, "outside.txt\" is not a file name of the folder"), 1u);
    // The two new lines are those for the missing 02.txt and the outside name, neither of which
    // the preloader was given as a key.
    EXPECT_EQ(capture.lines().size(), errorsBefore + 2);
}

}  // namespace
}  // namespace pb
