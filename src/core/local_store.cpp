#include "local_store.h"

#include <sqlite3.h>

#include <string_view>

#include "fs_error.h"

namespace kermela::core {

namespace {

// Compared with the database's user_version at open; kSchema writes its own literal user_version,
// so the two must change together.
constexpr int kSchemaVersion = 1;

// A restart that races the end of the previous process may find its lock for a moment.
constexpr int kBusyWaitMs = 250;

// The UNIQUE constraint on cle is what the upserts' ON CONFLICT (cle) relies on; an update in
// place keeps the rowid, so a known key keeps its place.
constexpr const char* kSchema =
    "CREATE TABLE entrees (cle TEXT NOT NULL UNIQUE, valeur TEXT NOT NULL);"
    "CREATE TABLE etat (nom TEXT PRIMARY KEY, valeur TEXT NOT NULL);"
    "PRAGMA user_version = 1;";

bool in_use(int code) {
    // Extended codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT (517) masks to
    // SQLITE_BUSY (5), so every busy or locked variant counts as in use.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Binds a text with its length: keys and values may hold any character, NUL included.
int bind(sqlite3_stmt* s, int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite point at the caller's text without copying, so the text must
    // outlive the step; Reset clears the bindings while it is still alive.
    return sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string column_text(sqlite3_stmt* s, int column) {
    // The byte count is used instead of a NUL search, so values holding NUL come back whole; a
    // NULL column gives an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// Resets a cached statement when the scope ends, whatever happened.
struct Reset {
    sqlite3_stmt* s;
    ~Reset() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

}  // namespace

std::string store_in_use_text(const std::filesystem::path& file) {
    return "le magasin local est déjà ouvert par un autre processus (" + file.string() + ")";
}

Error LocalStore::error(const char* doing) const {
    const int code = sqlite3_extended_errcode(db_);
    if (in_use(code)) return fail(store_in_use_text(file_));
    return fail(std::string(doing) + " : " + sqlite3_errmsg(db_) + " (" + file_.string() + ")");
}

Result<void> LocalStore::exec(const char* sql, const char* doing) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return error(doing);
    return {};
}

// The slot is filled on the first call only and reused after; a failed preparation leaves it null,
// so the next call tries again.
Result<sqlite3_stmt*> LocalStore::prepared(sqlite3_stmt*& slot, const char* sql) {
    if (!slot && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &slot, nullptr) != SQLITE_OK)
        return error("préparation");
    return slot;
}

Result<std::unique_ptr<LocalStore>> LocalStore::open(const std::filesystem::path& file, LocalStoreOptions options) {
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The store wraps the handle even when opening fails, so error can read SQLite's message and
    // the destructor closes the handle on every return path.
    std::unique_ptr<LocalStore> store(new LocalStore(db, file));
    if (opened != SQLITE_OK) {
        if (!db) return fail("ouverture : mémoire insuffisante (" + file.string() + ")");
        return store->error("ouverture");
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyWaitMs);

    // Exclusive first: the lock is then held from the first access to the close, and the log
    // needs no shared-memory file. The version is read before anything is changed, so a
    // database of a newer program is left exactly as it is.
    if (auto set = store->exec("PRAGMA locking_mode = EXCLUSIVE", "ouverture"); !set) return std::move(set).take_error();
    sqlite3_stmt* s = nullptr;
    // user_version is 0 for a new file or one without a schema; -1 marks a read that gave no row.
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr) != SQLITE_OK) return store->error("ouverture");
    const int version = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    if (version < 0) return store->error("ouverture");
    if (version > kSchemaVersion)
        return fail("le magasin local a été écrit par une version plus récente du programme (" + file.string() + ")");

    std::string pragmas = "PRAGMA journal_mode = WAL; PRAGMA synchronous = ";
    pragmas += options.durability == Durability::full ? "FULL;" : "NORMAL;";
    if (options.max_pages) pragmas += "PRAGMA max_page_count = " + std::to_string(options.max_pages) + ";";
    if (auto set = store->exec(pragmas.c_str(), "ouverture"); !set) return std::move(set).take_error();

    // A write transaction at once takes the exclusive lock, so a second process is refused
    // when it opens, not at its first save.
    if (auto begun = store->exec("BEGIN IMMEDIATE", "ouverture"); !begun) return std::move(begun).take_error();
    // Only a version-0 file gets the schema; for a version-1 file the transaction commits empty,
    // after BEGIN IMMEDIATE has taken the lock.
    auto schema = [&]() -> Result<void> {
        if (version == 0) return store->exec(kSchema, "création");
        return {};
    };
    if (auto ready = store->commit_or_roll_back(schema()); !ready) return std::move(ready).take_error();
    return store;
}

LocalStore::~LocalStore() {
    for (sqlite3_stmt* s : {upsert_, insert_new_, remove_}) sqlite3_finalize(s);
    // Closing checkpoints the log into the database and releases the lock.
    sqlite3_close_v2(db_);
}

Result<void> LocalStore::commit_or_roll_back(Result<void> body) {
    // If COMMIT itself fails SQLite may already have rolled back; checking autocommit sends
    // ROLLBACK only while the transaction is still open. The first error is the one returned.
    if (body) body = exec("COMMIT", "validation");
    if (!body && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return body;
}

Result<StoreContent> LocalStore::read_all() {
    StoreContent content;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT cle, valeur FROM entrees ORDER BY rowid", -1, &s, nullptr) != SQLITE_OK)
        return error("lecture");
    int step;
    while ((step = sqlite3_step(s)) == SQLITE_ROW) content.entries.emplace_back(column_text(s, 0), column_text(s, 1));
    sqlite3_finalize(s);
    if (step != SQLITE_DONE) return error("lecture");

    if (sqlite3_prepare_v2(db_, "SELECT 1 FROM etat WHERE nom = 'migration'", -1, &s, nullptr) != SQLITE_OK)
        return error("lecture");
    step = sqlite3_step(s);
    sqlite3_finalize(s);
    if (step != SQLITE_ROW && step != SQLITE_DONE) return error("lecture");
    // A marker row means migrate has committed; no row means the store has not been migrated.
    content.migrated = step == SQLITE_ROW;
    return content;
}

Result<void> LocalStore::write_batch(std::span<const StoreEntry> writes, std::span<const std::string> removals) {
    // Both statements are prepared before BEGIN, so a preparation failure leaves no transaction
    // open.
    auto upsert = prepared(upsert_,
                           "INSERT INTO entrees (cle, valeur) VALUES (?1, ?2) "
                           "ON CONFLICT (cle) DO UPDATE SET valeur = excluded.valeur");
    if (!upsert) return std::move(upsert).take_error();
    auto remove = prepared(remove_, "DELETE FROM entrees WHERE cle = ?1");
    if (!remove) return std::move(remove).take_error();

    if (auto begun = exec("BEGIN IMMEDIATE", "écriture"); !begun) return begun;
    auto body = [&]() -> Result<void> {
        // Writes go before removals, so a key both written and removed in one batch ends up
        // absent.
        for (const auto& [key, value] : writes) {
            Reset r{upsert.value()};
            if (bind(r.s, 1, key) != SQLITE_OK || bind(r.s, 2, value) != SQLITE_OK || sqlite3_step(r.s) != SQLITE_DONE)
                return error("écriture");
        }
        for (const std::string& key : removals) {
            Reset r{remove.value()};
            if (bind(r.s, 1, key) != SQLITE_OK || sqlite3_step(r.s) != SQLITE_DONE) return error("écriture");
        }
        return {};
    };
    return commit_or_roll_back(body());
}

Result<std::uint64_t> LocalStore::migrate(std::span<const StoreEntry> entries) {
    // DO NOTHING keeps any value already here, so newer data wins over the copy from the older
    // media.
    auto insert = prepared(insert_new_, "INSERT INTO entrees (cle, valeur) VALUES (?1, ?2) ON CONFLICT (cle) DO NOTHING");
    if (!insert) return std::move(insert).take_error();

    if (auto begun = exec("BEGIN IMMEDIATE", "migration"); !begun) return std::move(begun).take_error();
    std::uint64_t added = 0;
    auto body = [&]() -> Result<void> {
        // The marker is checked inside the immediate transaction, so check, inserts and new marker
        // commit as one; a refusal rolls back the empty transaction.
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT 1 FROM etat WHERE nom = 'migration'", -1, &s, nullptr) != SQLITE_OK)
            return error("migration");
        const int step = sqlite3_step(s);
        sqlite3_finalize(s);
        if (step == SQLITE_ROW) return fail(kAlreadyMigrated);
        if (step != SQLITE_DONE) return error("migration");
        for (const auto& [key, value] : entries) {
            Reset r{insert.value()};
            if (bind(r.s, 1, key) != SQLITE_OK || bind(r.s, 2, value) != SQLITE_OK || sqlite3_step(r.s) != SQLITE_DONE)
                return error("migration");
            // sqlite3_changes64 is 1 for a row inserted and 0 for one skipped: three entries with
            // one key already present give 2.
            added += static_cast<std::uint64_t>(sqlite3_changes64(db_));
        }
        return exec("INSERT INTO etat (nom, valeur) VALUES ('migration', strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))",
                    "migration");
    };
    if (auto done = commit_or_roll_back(body()); !done) return std::move(done).take_error();
    return added;
}

Result<std::filesystem::path> local_store_path(const Services& services) {
    const auto data = services.user_folder(UserFolder::data);
    if (!data) return fail(kUnknownPath);
    const std::filesystem::path folder = *data / kStoreFolderName;
    std::error_code ec;
    // An existing folder is not an error; any other failure is returned as the system error.
    std::filesystem::create_directories(folder, ec);
    if (ec) return system_error(ec);
    return folder / kStoreFileName;
}

}  // namespace kermela::core
