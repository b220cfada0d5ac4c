// Stored settings: values, persistence, and recovery from files that are not ours or not
// writable.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/log/Log.h"
#include "platform/store/Settings.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder and a store path inside it, with the log captured and kept off the
// console. Many tests open a Settings on that path, let a scope close it and open another, so the
// values they check came through the file and not from the first object's memory. `errors()` and
// `asideFiles()` then show whether opening was quiet, fell back to memory or replaced the file.
struct SettingsTest : ::testing::Test {
    fs::path dir;
    fs::path file;
    log::Capture logged;

    void SetUp() override {
        log::setConsole(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests running side by side in separate processes
        // out of each other's folders.
        dir = fs::temp_directory_path() /
              (std::string("pb-settings-") + info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // `nested` is not made here, so a test that opens the store first also relies on Settings
        // to create the folder.
        file = dir / "nested" / "settings.db";
    }
    void TearDown() override {
        // With an error code `remove_all` reports failure instead of throwing, so the console is
        // turned back on even when the folder cannot be removed.
        std::error_code ec;
        fs::remove_all(dir, ec);
        log::setConsole(true);
    }
    void writeFile(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string readFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        // A file that cannot be opened reads as an empty string, just as an empty file does.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The files set aside beside the store.
    std::vector<fs::path> asideFiles() {
        // A name ending in `-wal` is passed over, so a store set aside together with its
        // write-ahead log counts once. The store's folder must exist, or the iterator throws.
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(file.parent_path()))
            if (e.path().filename().string().starts_with("settings.db.corrupt-") &&
                !e.path().filename().string().ends_with("-wal"))
                out.push_back(e.path());
        return out;
    }
    size_t errors() const {
        return std::count_if(logged.lines().begin(), logged.lines().end(), [](auto& l) { return l.isError; });
    }
};

TEST_F(SettingsTest, AbsentKeysGiveTheFallback) {
    Settings s(file);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(s.persistent());
    EXPECT_FALSE(s.has("LangIndexNumber"));
    EXPECT_EQ(s.getInt("LangIndexNumber", 1), 1);
    EXPECT_EQ(s.getInt("LangIndexNumber"), 0);
    EXPECT_EQ(s.getString("PlayerName", "nobody"), "nobody");
    EXPECT_EQ(s.getString("PlayerName"), "");
    EXPECT_EQ(errors(), 0u);
}

// Covers the ends of the int range, an empty key, an empty text, quotes that would break SQL
// pasted together from strings, and bytes past a NUL. The lengths 7 and 3 are given because a
// string built from the bare literal would stop at the NUL.
TEST_F(SettingsTest, ValuesSurviveReopening) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"neg", -17}, {"max", INT_MAX}, {"min", INT_MIN}, {"", 5}};
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"PlayerName", "Žofia Đurđević"},
        {"Ime igrača", "ő ű ü ñ ¡ ẞ"},
        {"empty", ""},
        {"quote'); DROP TABLE settings; --", "it's \"quoted\""},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
    };
    {
        Settings s(file);
        for (auto& [k, v] : ints) s.setInt(k, v);
        for (auto& [k, v] : texts) s.setString(k, v);
        s.setInt("overwritten", 1);
        s.setInt("overwritten", 2);
    }
    Settings s(file);
    for (auto& [k, v] : ints) {
        EXPECT_TRUE(s.has(k)) << k;
        // The fallback 42 is none of the stored numbers, so a lost value cannot pass for a stored
        // one.
        EXPECT_EQ(s.getInt(k, 42), v) << k;
    }
    for (auto& [k, v] : texts) EXPECT_EQ(s.getString(k, "fallback"), v) << k;
    EXPECT_EQ(s.getInt("overwritten", 0), 2);
    EXPECT_EQ(errors(), 0u);
}

// `writer` stays open throughout, so nothing here can depend on its destructor to reach the file.
// Both the write and the later `deleteAll` must be visible to connections opened afterwards.
TEST_F(SettingsTest, EachWriteIsCommittedAtOnce) {
    Settings writer(file);
    writer.setString("PlayerName", "Ana");
    // A second connection sees it while the first is still open.
    Settings reader(file);
    EXPECT_EQ(reader.getString("PlayerName"), "Ana");
    writer.deleteAll();
    EXPECT_FALSE(Settings(file).has("PlayerName"));
}

// A value keeps the type it was last written with, and the getters do not convert: the text "3" is
// no int and the int 3 is no text. Writing a key again with the other type replaces the old value,
// so `retyped` ends as the int 9 alone.
TEST_F(SettingsTest, ReadingTheOtherTypeGivesTheFallback) {
    {
        Settings s(file);
        s.setInt("number", 3);
        s.setString("text", "3");
        s.setString("retyped", "was text");
        s.setInt("retyped", 9);
    }
    // Values of types we never write, as a hand-edited file may hold.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Goes past Settings with plain SQL, which is the only way to get such rows in. Without column
    // names the insert needs the table to have exactly two columns, key then value.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO settings VALUES ('real', 2.5), ('blob', x'00ff'), ('null', NULL), "
                           "('huge', 9000000000)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    Settings s(file);
    EXPECT_EQ(s.getString("number", "fb"), "fb");
    EXPECT_EQ(s.getInt("text", -1), -1);
    EXPECT_EQ(s.getInt("retyped", 0), 9);
    EXPECT_EQ(s.getString("retyped", "fb"), "fb");
    // `has` asks only whether the row exists, so even a NULL value counts as present. 9000000000
    // is an integer to SQLite but lies above INT_MAX, 2147483647, so `getInt` must give the
    // fallback and not a cut-down number.
    for (const char* k : {"real", "blob", "null", "huge"}) {
        EXPECT_TRUE(s.has(k)) << k;
        EXPECT_EQ(s.getInt(k, -1), -1) << k;
        EXPECT_EQ(s.getString(k, "fb"), "fb") << k;
    }
}

TEST_F(SettingsTest, DeleteAllRemovesEveryKeyForGood) {
    {
        Settings s(file);
        s.setInt("LanguageEnteredCheck", 1);
        s.setString("PlayerName", "Ana");
        s.deleteAll();
        EXPECT_FALSE(s.has("LanguageEnteredCheck"));
        EXPECT_EQ(s.getString("PlayerName", "x"), "x");
        // Written after the wipe, to show that the store still takes values and that reopening
        // brings back this one and none of the earlier ones.
        s.setInt("after", 4);
    }
    Settings s(file);
    EXPECT_FALSE(s.has("PlayerName"));
    EXPECT_FALSE(s.has("LanguageEnteredCheck"));
    EXPECT_EQ(s.getInt("after"), 4);
}

// Builds a database that is not a settings store.
std::string foreignDatabase(const fs::path& p, const char* sql) {
    fs::create_directories(p.parent_path());
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    // Closed before the file is read back, so the returned bytes are those the test will later
    // look for in the file set aside.
    sqlite3_close(db);
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// For each kind of unusable file, opening must move it aside byte for byte, log one error that
// names the new file, and start an empty store that persists. The cases go from bytes that are no
// database at all to a database that carries the store's id but has a differently named key
// column.
TEST_F(SettingsTest, FileThatIsNotAStoreIsSetAsideAndReplaced) {
    struct Case {
        const char* what;
        std::function<std::string()> make;  // writes `file`, returns its bytes
    };
    const std::vector<Case> cases = {
        {"garbage", [&] {
             std::string junk(5000, '\0');
             // A fixed pattern, the same on each run: it starts 0, 138, 25, so the file does not
             // begin with SQLite's signature.
             for (size_t i = 0; i < junk.size(); ++i) junk[i] = char(i * 7919 % 251);
             writeFile(file, junk);
             return junk;
         }},
        {"text", [&] { writeFile(file, "LangIndexNumber=2\n"); return std::string("LangIndexNumber=2\n"); }},
        {"other database",
         [&] { return foreignDatabase(file, "CREATE TABLE prefs (k, v); INSERT INTO prefs VALUES (1, 2);"); }},
        {"our id, other layout", [&] {
             return foreignDatabase(file, "PRAGMA application_id = 1346523988; PRAGMA user_version = 1;"
                                          "CREATE TABLE settings (name TEXT PRIMARY KEY, v);");
         }},
        {"damaged header", [&] {
             std::string bytes = foreignDatabase(file, "CREATE TABLE t (x); INSERT INTO t VALUES (1);");
             // SQLite's header is 100 bytes, and the first 16 are its signature. Those stay, so
             // the file still looks like a database while the other 84 header bytes, page size
             // included, are ruined.
             for (size_t i = 16; i < 100; ++i) bytes[i] = '\xff';
             writeFile(file, bytes);
             return bytes;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, because the counts below expect exactly one file set aside and
        // one error.
        fs::remove_all(dir);
        logged.clear();
        const std::string original = c.make();
        {
            Settings s(file);
            EXPECT_TRUE(s.persistent());
            EXPECT_FALSE(s.has("LangIndexNumber"));
            s.setInt("LangIndexNumber", 3);
        }
        // This second open must accept the new store as it is; replacing it again would lose the 3
        // and add another file aside.
        EXPECT_EQ(Settings(file).getInt("LangIndexNumber"), 3);
        const auto aside = asideFiles();
        // Asserted and not just expected, since `aside[0]` is read next; the error count below
        // guards `lines()[0]` in the same way.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), original);
        ASSERT_EQ(errors(), 1u);
        EXPECT_NE(logged.lines()[0].text.find(aside[0].filename().string()), std::string::npos)
            << logged.lines()[0].text;
    }
}

// Made by hand or by an old tool: the table has our layout but lost its key, so no write
// could land. It is rebuilt in place, the last value of each key kept.
TEST_F(SettingsTest, ATableWithoutItsKeyIsRebuiltKeepingItsValues) {
    // `LangIndexNumber` stands twice, first 2 and then 4, so the rebuilt table must give 4. The
    // row with a NULL key must not make the rebuild fail.
    foreignDatabase(file, "PRAGMA application_id = 1346523988; PRAGMA user_version = 1;"
                          "CREATE TABLE settings (key TEXT, value);"
                          "INSERT INTO settings VALUES ('LangIndexNumber', 2), ('PlayerName', 'Ana'),"
                          "  ('LangIndexNumber', 4), (NULL, 7);");
    {
        Settings s(file);
        EXPECT_TRUE(s.persistent());
        EXPECT_EQ(s.getInt("LangIndexNumber"), 4);
        EXPECT_EQ(s.getString("PlayerName"), "Ana");
        // A new write after the rebuild; reading it through `again` shows that it reached the
        // file.
        s.setInt("NameEnteredCheck", 1);
    }
    Settings again(file);
    EXPECT_TRUE(again.persistent());
    EXPECT_EQ(again.getInt("LangIndexNumber"), 4);
    EXPECT_EQ(again.getString("PlayerName"), "Ana");
    EXPECT_EQ(again.getInt("NameEnteredCheck"), 1);
    EXPECT_TRUE(asideFiles().empty());
    for (const auto& l : logged.lines()) EXPECT_FALSE(l.isError) << l.text;
}

// The two recoveries follow each other at once, so the names of the files set aside must differ
// even when almost no time lies between them.
TEST_F(SettingsTest, SecondRecoveryDoesNotOverwriteTheFirst) {
    writeFile(file, "first");
    { Settings s(file); }
    writeFile(file, "second");
    { Settings s(file); }
    std::vector<std::string> contents;
    for (const auto& p : asideFiles()) contents.push_back(readFile(p));
    // Directory order is unspecified, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SettingsTest, UnwritableLocationKeepsWorkingInMemory) {
    // A file where the folder should be: nobody, not even root, can create the store there.
    writeFile(dir / "nested", "not a folder");
    Settings s(file);
    EXPECT_FALSE(s.persistent());
    s.setInt("LangIndexNumber", 2);
    s.setString("PlayerName", "Ana");
    EXPECT_EQ(s.getInt("LangIndexNumber"), 2);
    EXPECT_EQ(s.getString("PlayerName"), "Ana");
    s.deleteAll();
    EXPECT_FALSE(s.has("PlayerName"));
    // One error for the whole life of the store: the writes and the wipe that follow the failed
    // open add none.
    EXPECT_EQ(errors(), 1u);
    EXPECT_EQ(readFile(dir / "nested"), "not a folder");
}

// While it lives, no file of this process may grow: the folder takes no byte, as a read-only or
// full file system would. Unlike permissions, the limit binds root too.
class NoFileGrowth {
public:
    // The signal is ignored before the limit drops, so no write can meet the limit while SIGXFSZ
    // would still end the process.
    NoFileGrowth() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Past the limit a write fails with EFBIG instead of ending the process.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit goes to 0. The hard limit stays as it was, so the destructor can
        // raise the soft one again without privileges. Empty files can still be created and files
        // can be removed.
        rlimit none = saved_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    // Undone in reverse: the limit is lifted first, and only then does the signal get its old
    // handling back.
    ~NoFileGrowth() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    // A copy would restore the limit and the signal early, while the other object is still meant
    // to hold them.
    NoFileGrowth(const NoFileGrowth&) = delete;
    NoFileGrowth& operator=(const NoFileGrowth&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

TEST_F(SettingsTest, ReadOnlyFolderKeepsStoredValuesAndWritesInMemory) {
    { Settings(file).setString("PlayerName", "Ana"); }
    // The store is closed by now, so these bytes are its settled state to compare with at the end.
    const auto stored = readFile(file);
    {
        // Declared before the store so that it is destroyed after it: whatever Settings does on
        // closing still happens under the limit.
        NoFileGrowth readOnly;
        Settings s(file);
        EXPECT_FALSE(s.persistent());
        EXPECT_EQ(s.getString("PlayerName"), "Ana");
        s.setString("PlayerName", "Ivo");
        s.setInt("LangIndexNumber", 4);
        EXPECT_EQ(s.getString("PlayerName"), "Ivo");
        EXPECT_EQ(s.getInt("LangIndexNumber"), 4);
    }
    EXPECT_EQ(errors(), 1u);
    // A store that cannot be written is not taken for a damaged one: it stays in place, and its
    // values are still read.
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_EQ(readFile(file), stored);
    Settings again(file);
    EXPECT_TRUE(again.persistent());
    EXPECT_EQ(again.getString("PlayerName"), "Ana");
    EXPECT_FALSE(again.has("LangIndexNumber"));
}

TEST_F(SettingsTest, DefaultPathFollowsXdgDataHome) {
    // Copies the value, since a later `setenv` may overwrite what `getenv` points to. The optional
    // keeps an unset variable apart from an empty one, so `restore` can put back either.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    };
    ::setenv("HOME", "/home/ana", 1);
    ::setenv("XDG_DATA_HOME", "/data/ana", 1);
    EXPECT_EQ(defaultSettingsPath(), fs::path("/data/ana/picturebook/settings.db"));
    // An empty or relative XDG_DATA_HOME counts as unset, and the path falls back to
    // `.local/share` under HOME.
    for (const char* ignored : {"", "relative/dir"}) {
        ::setenv("XDG_DATA_HOME", ignored, 1);
        EXPECT_EQ(defaultSettingsPath(), fs::path("/home/ana/.local/share/picturebook/settings.db")) << ignored;
    }
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultSettingsPath(), fs::path("/home/ana/.local/share/picturebook/settings.db"));
    // The checks above are EXPECTs, which carry on after a failure, so the environment is put back
    // even then.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
}  // namespace pb
