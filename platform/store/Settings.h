// Settings: the stored settings, a small key/value store of integers and text that outlives
// the run, kept in one SQLite file in the user's data folder.
//
// Every write is its own committed transaction, so a crash or a pulled battery loses at most
// the write in flight. The store never takes the program down: a file that is not a settings
// store (garbage, another database, a damaged one) is renamed beside itself with a
// ".corrupt-<timestamp>" suffix and replaced by a fresh store; a file that cannot be written
// at all (read-only folder, full disk) leaves the store working in memory for the rest of the
// run, with one error in the log. A settings table that lost its primary key is rebuilt with
// it, keeping its values.
//
// Reads are served from memory (the whole store is loaded when it opens); the file is only
// written to. A key holds one value: writing text to an integer key replaces the integer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace pb {

// $XDG_DATA_HOME/picturebook/settings.db, or ~/.local/share/picturebook/settings.db.
std::filesystem::path defaultSettingsPath();

class Settings {
public:
    // Opens the file, or creates it and its folders.
    explicit Settings(std::filesystem::path file);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The stored value, or `fallback` when the key is absent or holds the other type.
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string fallback = {}) const;
    bool has(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteAll();

    const std::filesystem::path& file() const { return file_; }
    // False once the store has fallen back to memory for the rest of the run.
    bool persistent() const { return db_ != nullptr; }

private:
    // Values of a type we never write (read from a file edited by hand) are kept as Other:
    // the key exists, but neither getter returns it.
    struct Other {};
    using Value = std::variant<int64_t, std::string, Other>;

    enum class OpenResult { Ready, NotAStore, Unavailable };

    void open();
    OpenResult tryOpen(std::string& why);
    // Checks the open file and loads its values.
    OpenResult readStore(bool& fresh, std::string& why);
    void readOnlyCopy();
    OpenResult checkSchema(bool& fresh, std::string& why);
    void close();
    bool setAside(const std::string& why);
    void fallBackToMemory(const std::string& why);
    // One committed write of a key, or of the deletion of every key (key == nullptr).
    void write(const std::string* key);
    int upsert(const std::string& key, const Value& value);
    bool rewriteAll(std::string& why);
    void recover(int rc);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    bool withoutKey_ = false;  // the table must be rebuilt with its key before it is written
};

}  // namespace pb
