// The store's command table: each handler a thin adapter from checked arguments to the
// database.
#include "store_commands.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace kermela::core {
namespace json = boost::json;

namespace {

// Each entry becomes a two-element array [key, value], the shape the page reads under "entrees".
json::array pairs_to_json(const std::vector<StoreEntry>& entries) {
    json::array out;
    out.reserve(entries.size());
    for (const auto& [key, value] : entries) out.emplace_back(json::array{json::string(key), json::string(value)});
    return out;
}

// Takes no arguments; the database is opened on the first store command, whichever it is.
Result<Answer> read_all(const Arguments&, StoreAccess& access) {
    auto store = access.store();
    if (!store) return std::move(store).take_error();
    auto content = store.value()->read_all();
    if (!content) return std::move(content).take_error();
    return Answer{json::value{{"entrees", pairs_to_json(content.value().entries)}, {"migre", content.value().migrated}}};
}

Result<Answer> write_batch(const Arguments& a, StoreAccess& access) {
    auto store = access.store();
    if (!store) return std::move(store).take_error();
    // Writes and removals go to the store in one call so they commit together.
    if (auto written = store.value()->write_batch(a.pairs("ecritures"), a.texts("retraits")); !written)
        return std::move(written).take_error();
    return Answer{json::value(nullptr)};
}

Result<Answer> migrate(const Arguments& a, StoreAccess& access) {
    auto store = access.store();
    if (!store) return std::move(store).take_error();
    auto added = store.value()->migrate(a.pairs("entrees"));
    if (!added) return std::move(added).take_error();
    // The answer is the number of entries added, as a JSON number.
    return Answer{json::value(added.value())};
}

const CommandTable<StoreAccess>& table() {
    // Built once on first use; on a name clash the error text goes to refuse_table before the
    // table is ever returned.
    static const CommandTable<StoreAccess> commands = [] {
        std::vector<StoreCommand> rows{
            {"magasin:lire_tout", {}, read_all},
            {"magasin:ecrire_lot", {{"ecritures", ArgType::text_pairs}, {"retraits", ArgType::optional_texts}},
             write_batch},
            {"magasin:migrer", {{"entrees", ArgType::text_pairs}}, migrate},
        };
        // Store names are checked against the backend command table in both directions, so neither
        // family can take the other's prefix.
        if (auto named = validate_store_names(rows, command_table()); !named) refuse_table(named.error());
        return CommandTable<StoreAccess>(std::move(rows));
    }();
    return commands;
}

// Checked as the program starts, not at the first call.
[[maybe_unused]] const bool kTableChecked = (table(), true);

}  // namespace

// The open database is cached; if locating or opening fails, store_ stays empty and the next call
// tries again. The returned pointer stays owned here and lasts until close().
Result<LocalStore*> StoreAccess::store() {
    if (store_) return store_.get();
    auto file = locate_();
    if (!file) return std::move(file).take_error();
    auto opened = LocalStore::open(file.value(), options_);
    if (!opened) return std::move(opened).take_error();
    store_ = std::move(opened).value();
    return store_.get();
}

StoreAccess::Locate store_in_data_folder(const Services& services) {
    // The lambda keeps a reference to `services`, which must therefore outlive every StoreAccess
    // built from it.
    return [&services] { return local_store_path(services); };
}

const CommandTable<StoreAccess>& store_command_table() { return table(); }

bool is_store_command(std::string_view name) { return name.starts_with(store_prefix); }

// Stops at the first offending name; two empty spans pass.
Result<void> validate_store_names(std::span<const StoreCommand> store, std::span<const Command> commands) {
    for (const StoreCommand& c : store)
        if (!is_store_command(c.name))
            return fail("store command '" + std::string(c.name) + "' does not start with '" +
                        std::string(store_prefix) + "'");
    for (const Command& c : commands)
        if (is_store_command(c.name))
            return fail("command '" + std::string(c.name) + "' takes the store's prefix '" +
                        std::string(store_prefix) + "'");
    return {};
}

Result<std::string> dispatch_store_json(std::string_view name, std::string_view args_json, StoreAccess& access) {
    return guarded(name, [&]() -> Result<std::string> {
        std::error_code ec;
        // Parses with an error code so that malformed JSON becomes an error text instead of an
        // exception.
        json::value args = json::parse(args_json, ec);
        if (ec) return fail(invalid_arguments_text(name, "not valid JSON (" + ec.message() + ")"));
        if (!args.is_object())
            return fail(invalid_arguments_text(name, "expected a JSON object, got " + std::string(json_kind_name(&args))));
        auto answer = store_command_table().call(name, args.get_object(), nullptr, access);
        if (!answer) return std::move(answer).take_error();
        // Each store handler answers with a json::value, so that alternative of Answer is the one
        // read here.
        return json::serialize(std::get<json::value>(answer.value()));
    });
}

}  // namespace kermela::core
