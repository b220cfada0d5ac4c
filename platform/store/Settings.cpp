/*
 * Loads a small key/value table from SQLite into a map at construction, answers reads from that
 * map, and copies each change back through two prepared statements. Opening checks the file before
 * altering it and ends in one of three ways: ready, unavailable or not a store. The last sets the
 * file aside and tries once more with a new one. A null db_ means memory only: setters still
 * change the map, and write() returns early. A failed write goes to recover(), which gives up on
 * the file or rebuilds it from the map.
 */
#include "platform/store/Settings.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>

#include "platform/log/Log.h"

namespace pb {

namespace fs = std::filesystem;

namespace {

// Marks the file as ours in the database header, so another program's database (or an older
// layout) is recognised before anything is read from it.
constexpr int kApplicationId = 0x50425354;
// checkSchema() refuses any other version and the file is then set aside, so raising this number
// without a conversion step starts existing users with empty settings.
constexpr int kSchemaVersion = 1;

// No declared type on `value`: SQLite keeps integers as integers and text as text.
std::string createSql() {
    // The table and both header numbers commit together. A crash midway leaves a database with
    // neither, which checkSchema() still takes for fresh.
    return fmt::format(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA application_id = {};"
        "PRAGMA user_version = {};"
        "COMMIT;",
        kApplicationId, kSchemaVersion);
}

// A settings table that lost its primary key (made by hand or by an old tool) takes no upsert:
// it is rebuilt with the key, keeping the last value written for each key.
constexpr const char* kRebuildWithKeySql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE settings_rebuilt (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "INSERT OR REPLACE INTO settings_rebuilt (key, value) "
    "  SELECT CAST(key AS TEXT), value FROM settings WHERE key IS NOT NULL ORDER BY rowid;"
    "DROP TABLE settings;"
    "ALTER TABLE settings_rebuilt RENAME TO settings;"
    "COMMIT;";

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff gives 11, SQLITE_CORRUPT.
bool damaged(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Empty text from a string_view may carry a null pointer, which SQLite would bind as NULL.
int bindText(sqlite3_stmt* st, int index, std::string_view s) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view need not outlive
    // it.
    return sqlite3_bind_text64(st, index, s.empty() ? "" : s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The result holds only digits, T and Z, so it can be part of a file name.
std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Appends to the whole name and keeps the extension: settings.db with "-wal" gives
// settings.db-wal, the name SQLite itself uses for the journal.
fs::path besideWithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

// Runs a one-row pragma or query and returns its first column as integer.
int queryInt(sqlite3* db, const char* sql, int& rc) {
    // No row counts as 0 with rc SQLITE_OK. A failure also returns 0, so callers must look at rc
    // before they trust the number.
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    int out = 0;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            out = sqlite3_column_int(st, 0);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return out;
}

}  // namespace

fs::path defaultSettingsPath() {
    // Relative values are to be ignored, as the XDG base directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "picturebook" / "settings.db";
    const char* home = std::getenv("HOME");
    // With HOME unset or empty, the password database gives the home folder; failing that, the
    // path starts at the current folder.
    if (!home || !*home) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw && pw->pw_dir ? pw->pw_dir : ".";
    }
    return fs::path(home) / ".local" / "share" / "picturebook" / "settings.db";
}

Settings::Settings(fs::path file) : file_(std::move(file)) { open(); }

Settings::~Settings() { close(); }

// The file can hold 64-bit integers. One outside the range of int, such as 3000000000, gives the
// fallback rather than a truncated number.
int Settings::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<int64_t>(&it->second);
    return v && *v >= INT_MIN && *v <= INT_MAX ? static_cast<int>(*v) : fallback;
}

std::string Settings::getString(std::string_view key, std::string fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

bool Settings::has(std::string_view key) const { return values_.find(key) != values_.end(); }

// The map changes first, so the new value is readable even when the file write fails. The pointer
// given to write() is the map's own key, which stays put while the entry exists.
void Settings::setInt(std::string_view key, int value) {
    auto [it, added] = values_.insert_or_assign(std::string(key), Value(int64_t{value}));
    write(&it->first);
}

void Settings::setString(std::string_view key, std::string_view value) {
    auto [it, added] = values_.insert_or_assign(std::string(key), Value(std::string(value)));
    write(&it->first);
}

void Settings::deleteAll() {
    values_.clear();
    write(nullptr);
}

void Settings::open() {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    // A folder that already exists is no error here.
    if (ec) {
        fallBackToMemory(fmt::format("cannot create its folder: {}", ec.message()));
        return;
    }
    std::string why;
    switch (tryOpen(why)) {
        case OpenResult::Ready: return;
        case OpenResult::Unavailable:
            // tryOpen() may have failed before it loaded anything, so the values are read again in
            // a way that needs no write access.
            readOnlyCopy();
            fallBackToMemory(why);
            return;
        case OpenResult::NotAStore: break;
    }
    // Rows read before the damage was met must not leak into the new store. After the rename the
    // path is free, so the second tryOpen() creates a file.
    values_.clear();
    if (!setAside(why)) return;
    if (tryOpen(why) != OpenResult::Ready) fallBackToMemory(why);
}

Settings::OpenResult Settings::tryOpen(std::string& why) {
    // The message is fetched before close(), because it belongs to the connection. A failed open
    // usually still leaves a handle that has to be closed; db_ is null only when none could be
    // allocated.
    auto failed = [&](int rc) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        close();
        return damaged(rc) ? OpenResult::NotAStore : OpenResult::Unavailable;
    };
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the program may hold the write lock for a moment.
    sqlite3_busy_timeout(db_, 2000);

    bool fresh = false;
    // Reading comes before the statements below, which change the file: another program's database
    // must be recognised before its journal mode is switched or a table is added.
    if (OpenResult r = readStore(fresh, why); r != OpenResult::Ready) {
        close();
        return r;
    }
    // WAL with NORMAL sync: each write is still atomic and survives a crash of the program;
    // only an operating system crash may lose the last writes.
    rc = sqlite3_exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    if (fresh) {
        rc = sqlite3_exec(db_, createSql().c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
    }
    // This must come before the upsert is prepared: ON CONFLICT (key) does not compile against a
    // table with no unique key. The values were already loaded by readStore().
    if (withoutKey_) {
        rc = sqlite3_exec(db_, kRebuildWithKeySql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return failed(rc);
        }
        withoutKey_ = false;
        log::info("settings: the table of {} had lost its key and was rebuilt, keeping {} value(s)", file_.string(),
                  values_.size());
    }
    // A write-protected file opens read-only: its values are loaded, later writes stay in memory.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        close();
        return OpenResult::Unavailable;
    }
    // Both statements are compiled once and reused for each write until close() finalizes them.
    rc = sqlite3_prepare_v2(db_,
                            "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                            "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                            -1, &upsert_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM settings", -1, &clear_, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    return OpenResult::Ready;
}

Settings::OpenResult Settings::readStore(bool& fresh, std::string& why) {
    auto failed = [&](int rc) {
        why = sqlite3_errmsg(db_);
        return damaged(rc) ? OpenResult::NotAStore : OpenResult::Unavailable;
    };
    // Reads every page once: garbage and damaged files are found here, not at the first write.
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    // The check answers with the single row "ok" or with descriptions of the problems. The text is
    // compared before the finalize, which frees it.
    const bool ok =
        rc == SQLITE_ROW && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return failed(rc);
    if (!ok) {
        why = "the integrity check failed";
        return OpenResult::NotAStore;
    }
    // A fresh database has no settings table yet, so the SELECT below would fail on it.
    if (OpenResult r = checkSchema(fresh, why); r != OpenResult::Ready || fresh) return r;

    rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &st, nullptr);
    // rc is set back to SQLITE_OK after each row to keep the loop going. It ends on SQLITE_DONE,
    // the one good ending, or on an error, which can leave some rows already in values_.
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
        // Real numbers, blobs and NULL stay Other: for a stored 1.5, has() is true and both
        // getters give their fallback.
        Value v = Other{};
        if (sqlite3_column_type(st, 1) == SQLITE_INTEGER)
            v = sqlite3_column_int64(st, 1);
        else if (sqlite3_column_type(st, 1) == SQLITE_TEXT)
            v = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1));
        // A table without its primary key can repeat a key; the row read later wins.
        values_.insert_or_assign(std::move(key), std::move(v));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? OpenResult::Ready : failed(rc);
}

void Settings::readOnlyCopy() {
    std::error_code ec;
    if (!fs::is_regular_file(file_, ec)) return;
    // A WAL store in a read-only folder cannot be read the usual way (its shared-memory index
    // cannot be made); read it as an unchanging file instead, to start from what it holds.
    std::string uri = "file:";
    // These three characters have a meaning in a URI and are escaped: a file named a%b?.db becomes
    // a%25b%3F.db.
    for (char c : file_.string()) {
        if (c == '?' || c == '#' || c == '%')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    uri += "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        bool fresh = false;
        std::string why;
        // A load that stopped partway is dropped whole, so the run starts with all the values or
        // none.
        if (readStore(fresh, why) != OpenResult::Ready) values_.clear();
    }
    close();
}

// Each query runs only if those before it succeeded, so rc keeps the first error and the message
// still belongs to it.
Settings::OpenResult Settings::checkSchema(bool& fresh, std::string& why) {
    int rc = SQLITE_OK;
    const int appId = queryInt(db_, "PRAGMA application_id", rc);
    const int version = rc == SQLITE_OK ? queryInt(db_, "PRAGMA user_version", rc) : 0;
    const int objects = rc == SQLITE_OK ? queryInt(db_, "SELECT count(*) FROM sqlite_schema", rc) : 0;
    // Counts the expected names at their expected positions. Together with allColumns this demands
    // exactly (key, value): a table (key, value, note) gives 2 and 3 and is refused.
    const int columns = rc == SQLITE_OK ? queryInt(db_,
                                                   "SELECT count(*) FROM pragma_table_info('settings') "
                                                   "WHERE (cid = 0 AND name = 'key') OR (cid = 1 AND name = 'value')",
                                                   rc)
                                        : 0;
    const int allColumns =
        rc == SQLITE_OK ? queryInt(db_, "SELECT count(*) FROM pragma_table_info('settings')", rc) : 0;
    // Gives 1 only when the primary key is the column key alone. No key at all, or one spanning
    // two columns, gives 0 and leads to the rebuild.
    const int keyed = rc == SQLITE_OK ? queryInt(db_,
                                                 "SELECT count(*) = 1 AND sum(name = 'key') = 1 "
                                                 "FROM pragma_table_info('settings') WHERE pk > 0",
                                                 rc)
                                      : 0;
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return damaged(rc) ? OpenResult::NotAStore : OpenResult::Unavailable;
    }
    // A file SQLite has just created has all three at zero. One with tables but no application id
    // is not fresh and is refused below.
    fresh = appId == 0 && version == 0 && objects == 0;
    if (fresh) return OpenResult::Ready;
    if (appId != kApplicationId) {
        why = "it is another program's database";
        return OpenResult::NotAStore;
    }
    if (version != kSchemaVersion || columns != 2 || allColumns != 2) {
        why = fmt::format("unknown layout (version {})", version);
        return OpenResult::NotAStore;
    }
    withoutKey_ = keyed != 1;
    return OpenResult::Ready;
}

// The statements go before their connection. SQLite accepts null for both finalizes, so a second
// close() does nothing.
void Settings::close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(clear_);
    upsert_ = clear_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool Settings::setAside(const std::string& why) {
    close();
    const std::string stamp = utcStamp();
    fs::path aside = besideWithSuffix(file_, ".corrupt-" + stamp);
    std::error_code ec;
    // The first name has no number; if it is taken, the search goes on with -2, -3 and so on, so
    // no earlier file is overwritten.
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = besideWithSuffix(file_, fmt::format(".corrupt-{}-{}", stamp, n));
    fs::rename(file_, aside, ec);
    if (ec) {
        fallBackToMemory(fmt::format("it is not a settings store ({}) and cannot be set aside: {}", why, ec.message()));
        return false;
    }
    // The journal belongs to the old file: keep it paired with it so SQLite never replays it
    // into the fresh one. The shared-memory index is rebuilt on demand.
    std::error_code ignored;
    const fs::path wal = besideWithSuffix(file_, "-wal");
    if (fs::exists(wal, ignored)) fs::rename(wal, besideWithSuffix(aside, "-wal"), ignored);
    fs::remove(besideWithSuffix(file_, "-shm"), ignored);
    log::error("settings: {} is not a settings store ({}); set aside as {}, starting with empty settings",
               file_.string(), why, aside.filename().string());
    return true;
}

// close() leaves db_ null, which turns each later write() into a change of the map alone.
void Settings::fallBackToMemory(const std::string& why) {
    close();
    log::error("settings: cannot write {} ({}); settings are kept in memory until the program ends",
               file_.string(), why);
}

// Success is SQLITE_DONE, not SQLITE_OK. An Other value is stored as NULL, so its key survives but
// not its content.
int Settings::upsert(const std::string& key, const Value& value) {
    int rc = bindText(upsert_, 1, key);
    if (rc == SQLITE_OK) {
        if (const auto* i = std::get_if<int64_t>(&value))
            rc = sqlite3_bind_int64(upsert_, 2, *i);
        else if (const auto* s = std::get_if<std::string>(&value))
            rc = bindText(upsert_, 2, *s);
        else
            rc = sqlite3_bind_null(upsert_, 2);
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    // The statement must be reset before it can be bound again; rc already holds the step's
    // result.
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc;
}

void Settings::write(const std::string* key) {
    if (!db_) return;
    int rc;
    if (key) {
        rc = upsert(*key, values_.find(*key)->second);
    } else {
        rc = sqlite3_step(clear_);
        sqlite3_reset(clear_);
    }
    if (rc != SQLITE_DONE) recover(rc);
}

void Settings::recover(int rc) {
    // Copied at once, since setAside() closes the connection that owns the message. Unlike open(),
    // this path keeps values_, the source for the new file.
    std::string why = sqlite3_errmsg(db_);
    if (!damaged(rc)) {
        fallBackToMemory(why);
        return;
    }
    // Damaged under our feet: start a fresh file holding everything we know.
    if (!setAside(why)) return;
    if (tryOpen(why) != OpenResult::Ready || !rewriteAll(why)) fallBackToMemory(why);
}

bool Settings::rewriteAll(std::string& why) {
    // One transaction for the whole map, so the new file gets either all the values or none.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = values_.begin(); rc == SQLITE_OK && it != values_.end(); ++it)
        if ((rc = upsert(it->first, it->second)) == SQLITE_DONE) rc = SQLITE_OK;
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    // Read before the ROLLBACK, which would replace the message.
    why = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace pb
