// The page's key-value store kept by the shell in an SQLite database, so that it has no
// size ceiling and a save the page was told about is on disk.
//
// One connection per process, held for the process's life: the database is opened in
// exclusive locking mode, so a second process that opens it is refused with a clear text
// instead of writing beside the first. The write-ahead log with synchronous=FULL makes
// every commit durable before it returns (the log is flushed to disk at each commit); a
// batch is one transaction, so the keys written together (a case file and the tray index
// that lists it) are on disk together or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "result.h"
#include "services.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kermela::core {

inline constexpr const char* kStoreFolderName = "Kermela";
inline constexpr const char* kStoreFileName = "magasin-local.sqlite";

// A key and its text, in the page's own terms.
using StoreEntry = std::pair<std::string, std::string>;

enum class Durability {
    full,    // the log is flushed at every commit: a commit survives a power cut
    normal,  // flushed at checkpoints only: a commit survives the process, not a power cut
};

struct LocalStoreOptions {
    Durability durability = Durability::full;
    // Tests only: the most database pages allowed (0: no limit), so a write can run out of
    // room half-way as on a full disk.
    std::uint64_t max_pages = 0;
};

struct StoreContent {
    std::vector<StoreEntry> entries;  // in the order the keys were first written
    bool migrated = false;            // the one-time copy of the older media has been made
};

// The text a second process gets, naming the file so the person can tell which.
std::string store_in_use_text(const std::filesystem::path& file);
inline constexpr const char* kAlreadyMigrated = "le magasin local a déjà reçu sa migration";

class LocalStore {
public:
    // Opens (creating it and its schema when missing) the database at `file`, whose folder
    // must exist. Refused when another process holds it, when it is not a database, or when
    // a newer version of the program made it.
    static Result<std::unique_ptr<LocalStore>> open(const std::filesystem::path& file,
                                                    LocalStoreOptions options = {});
    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    Result<StoreContent> read_all();

    // One transaction: every write (a new key goes after the existing ones, a known key keeps
    // its place), then every removal. On any failure nothing of the batch is kept.
    Result<void> write_batch(std::span<const StoreEntry> writes, std::span<const std::string> removals);

    // The one-time copy of the older media, in one transaction: each entry whose key is not
    // already here is added, then the store is marked migrated. The count of entries added.
    // Refused (kAlreadyMigrated) once done, so older copies can never come back over newer data.
    Result<std::uint64_t> migrate(std::span<const StoreEntry> entries);

    const std::filesystem::path& file() const { return file_; }

private:
    LocalStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
    Error error(const char* doing) const;
    Result<void> exec(const char* sql, const char* doing);
    Result<sqlite3_stmt*> prepared(sqlite3_stmt*& slot, const char* sql);
    Result<void> commit_or_roll_back(Result<void> body);

    sqlite3* db_;
    std::filesystem::path file_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* insert_new_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

// The database's path in the user's data folder; the folder is created (with missing
// parents). "unknown path" when the platform cannot name the data folder.
Result<std::filesystem::path> local_store_path(const Services& services);

}  // namespace kermela::core
