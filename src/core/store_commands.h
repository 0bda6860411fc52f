// The store's command family: the page's local store reaches its database through these
// three commands, declared in a table of the same kind as the backend commands (same
// argument checking, same error voice, same guard). Their names start with "magasin:" so the
// bridge can route them by name and no other family can take one.
//
//   magasin:lire_tout  {}                                   → {"entrees": [[cle, valeur]…], "migre": bool}
//   magasin:ecrire_lot {ecritures: [[cle, valeur]…], retraits: [cle…] | null} → null
//   magasin:migrer     {entrees: [[cle, valeur]…]}          → count of entries added
//
// A save cycle is one batch, so its keys are committed together; removals travel in the
// batch for the same reason (a snapshot written and the oldest one dropped in one commit).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "command_table.h"
#include "local_store.h"
#include "result.h"

namespace kermela::core {

inline constexpr std::string_view store_prefix = "magasin:";

// The database as the commands reach it: opened at the first call and kept open for the
// rest of the process (the open connection is what keeps a second process out). A failed
// open is tried again at the next call, so a store held by another process becomes usable
// once that process ends.
class StoreAccess {
public:
    using Locate = std::function<Result<std::filesystem::path>()>;
    explicit StoreAccess(Locate locate, LocalStoreOptions options = {})
        : locate_(std::move(locate)), options_(options) {}

    Result<LocalStore*> store();
    // Closes the database (checkpointing its log); the next call opens it again.
    void close() { store_.reset(); }

private:
    Locate locate_;
    LocalStoreOptions options_;
    std::unique_ptr<LocalStore> store_;
};

// The access the shell and kermela-invoke use: the database in the user's data folder.
StoreAccess::Locate store_in_data_folder(const Services& services);

using StoreCommand = Declared<StoreAccess>;

const CommandTable<StoreAccess>& store_command_table();

bool is_store_command(std::string_view name);

// Refuses store commands without the prefix and commands of another family that take it.
Result<void> validate_store_names(std::span<const StoreCommand> store, std::span<const Command> commands);

// JSON text in, JSON text out, with the table's checks: for kermela-invoke and the tools.
Result<std::string> dispatch_store_json(std::string_view name, std::string_view args_json, StoreAccess& access);

}  // namespace kermela::core
