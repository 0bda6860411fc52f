// Declared command tables: each command once, with its argument names and types and its
// handler. Every argument is checked against the declaration before the handler runs, a
// handler's exception comes back as an error text, and a table that declares a name twice
// stops the program at start-up. The backend commands and the shell's services are two
// tables of this one kind; they differ only in what their handlers are given (the context).
#pragma once

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "dispatch.h"
#include "file_filter.h"
#include "result.h"
#include "services.h"

namespace kermela::core {

enum class ArgType {
    text,              // a JSON string
    optional_text,     // a JSON string, null, or absent
    bytes,             // a JSON array of integers 0–255 (or raw bytes from the transport)
    count,             // a non-negative integer
    optional_flag,     // a JSON boolean, null, or absent
    optional_texts,    // a JSON array of strings (at most ArgSpec::max_items), null, or absent
    optional_filters,  // a JSON array of { nom: string, extensions: [string] }, null, or absent
    text_pairs,        // a JSON array of [string, string] pairs (key and value)
};

// A key and its value, as the text_pairs arguments carry them.
using TextPair = std::pair<std::string, std::string>;

struct ArgSpec {
    std::string_view name;
    ArgType type;
    std::size_t max_items = 0;  // optional_texts only: the most items allowed (0: no limit)
};

// The name of a type as the contract dump shows it ("text", "optional_flag", …).
std::string_view arg_type_name(ArgType type);

// Arguments after checking: every declared argument is present with its declared type
// (optional ones as nullopt or an empty list when absent).
class Arguments {
public:
    const std::string& text(std::string_view name) const;
    const std::optional<std::string>& optional_text(std::string_view name) const;
    std::span<const std::uint8_t> bytes(std::string_view name) const;
    std::uint64_t count(std::string_view name) const;
    std::optional<bool> optional_flag(std::string_view name) const;
    const std::vector<std::string>& texts(std::string_view name) const;
    const std::vector<FileFilter>& filters(std::string_view name) const;
    const std::vector<TextPair>& pairs(std::string_view name) const;

    void add_text(std::string_view name, std::string value);
    void add_optional_text(std::string_view name, std::optional<std::string> value);
    void add_owned_bytes(std::string_view name, std::vector<std::uint8_t> value);
    void add_borrowed_bytes(std::string_view name, std::span<const std::uint8_t> value);
    void add_count(std::string_view name, std::uint64_t value);
    void add_optional_flag(std::string_view name, std::optional<bool> value);
    void add_texts(std::string_view name, std::vector<std::string> value);
    void add_filters(std::string_view name, std::vector<FileFilter> value);
    void add_pairs(std::string_view name, std::vector<TextPair> value);

private:
    using Value = std::variant<std::string, std::optional<std::string>, std::vector<std::uint8_t>,
                               std::span<const std::uint8_t>, std::uint64_t, std::optional<bool>,
                               std::vector<std::string>, std::vector<FileFilter>, std::vector<TextPair>>;
    const Value& find(std::string_view name) const;
    std::vector<std::pair<std::string_view, Value>> values_;
};

// One row of a table. `Context` is what the handlers work with: the platform services for
// the backend commands, the dialogs and the window as well for the shell's services.
template <class Context>
struct Declared {
    using Handler = Result<Answer> (*)(const Arguments& args, Context& context);
    std::string_view name;
    std::vector<ArgSpec> args;
    Handler handler;
};

using Command = Declared<Services>;
using Handler = Command::Handler;

// --- the error voice shared by every command and service --------------------------------
std::string unknown_command_text(std::string_view name);
// A fault of one argument.
std::string invalid_argument_text(std::string_view command, std::string_view argument, std::string_view detail);
// A fault of the arguments as a whole (not an object, not JSON).
std::string invalid_arguments_text(std::string_view command, std::string_view detail);
// "a text", "null", "nothing" (for an absent value)…, as the error texts describe a value.
std::string_view json_kind_name(const boost::json::value* v);

// Checks `args` against the declaration. `octets`, when non-null, is the value of the
// argument "octets" carried beside the JSON (which must then not hold it too).
Result<Arguments> check_arguments(std::string_view command, std::span<const ArgSpec> specs,
                                  const boost::json::object& args, const std::span<const std::uint8_t>* octets);

// True when the declaration has an argument "octets" of type bytes.
bool takes_octets(std::span<const ArgSpec> specs);

// Refuses a table that declares a name, or one command's argument, twice.
Result<void> validate_declarations(std::span<const std::string_view> names,
                                   std::span<const std::span<const ArgSpec>> args);

template <class Rows>
Result<void> validate_command_table(const Rows& rows) {
    std::vector<std::string_view> names;
    std::vector<std::span<const ArgSpec>> args;
    for (const auto& row : rows) {
        names.push_back(row.name);
        args.emplace_back(row.args);
    }
    return validate_declarations(names, args);
}

// Reports a table that cannot be used and stops the program: a faulty declaration is a
// programming error and must not let one command silently shadow another.
[[noreturn]] void refuse_table(const std::string& why);

// The contract of one table as JSON: [{"name": …, "args": [{"name": …, "type": …}, …]}, …]
// ("max" beside the type of a bounded list).
boost::json::object describe_declaration(std::string_view name, std::span<const ArgSpec> args);

template <class Rows>
boost::json::array describe_table(const Rows& rows) {
    boost::json::array out;
    for (const auto& row : rows) out.emplace_back(describe_declaration(row.name, row.args));
    return out;
}

// Out of memory or a library fault is still an answer: no exception ever reaches the bridge.
template <class Body>
auto guarded(std::string_view name, Body body) -> decltype(body()) {
    try {
        return body();
    } catch (const std::exception& e) {
        return fail(std::string(name) + ": " + e.what());
    }
}

template <class Context>
class CommandTable {
public:
    using Row = Declared<Context>;

    // Refuses (stops the program) a table with a repeated name; built where the program
    // starts, so the fault shows at once rather than at the first call.
    explicit CommandTable(std::vector<Row> rows) : rows_(std::move(rows)) {
        if (auto valid = validate_command_table(rows_); !valid) refuse_table(valid.error());
        for (const Row& row : rows_) index_.emplace(row.name, &row);
    }
    CommandTable(const CommandTable&) = delete;
    CommandTable& operator=(const CommandTable&) = delete;

    std::span<const Row> rows() const { return rows_; }

    const Row* find(std::string_view name) const {
        const auto it = index_.find(name);
        return it == index_.end() ? nullptr : it->second;
    }

    // The named command with checked arguments; an unknown name, a wrong argument and a
    // handler's exception all come back as error texts.
    Result<Answer> call(std::string_view name, const boost::json::object& args,
                        const std::span<const std::uint8_t>* octets, Context& context) const {
        return guarded(name, [&]() -> Result<Answer> {
            const Row* row = find(name);
            if (!row) return fail(unknown_command_text(name));
            auto checked = check_arguments(row->name, row->args, args, octets);
            if (!checked) return std::move(checked).take_error();
            return row->handler(checked.value(), context);
        });
    }

private:
    std::vector<Row> rows_;
    std::unordered_map<std::string_view, const Row*> index_;
};

// The sixteen backend commands.
const CommandTable<Services>& backend_commands();
std::span<const Command> command_table();

// The command of that name, or nullptr.
const Command* find_command(std::string_view name);

}  // namespace kermela::core
