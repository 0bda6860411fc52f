// The declared command set: each command once, with its argument names and types and its
// handler. The dispatcher checks every argument against this before calling the handler.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dispatch.h"
#include "result.h"
#include "services.h"

namespace kermela::core {

enum class ArgType {
    text,           // a JSON string
    optional_text,  // a JSON string, null, or absent
    bytes,          // a JSON array of integers 0–255 (or raw bytes from the transport)
    count,          // a non-negative integer
};

struct ArgSpec {
    std::string_view name;
    ArgType type;
};

// Arguments after checking: every declared argument is present with its declared type.
class Arguments {
public:
    const std::string& text(std::string_view name) const;
    const std::optional<std::string>& optional_text(std::string_view name) const;
    std::span<const std::uint8_t> bytes(std::string_view name) const;
    std::uint64_t count(std::string_view name) const;

    void add_text(std::string_view name, std::string value);
    void add_optional_text(std::string_view name, std::optional<std::string> value);
    void add_owned_bytes(std::string_view name, std::vector<std::uint8_t> value);
    void add_borrowed_bytes(std::string_view name, std::span<const std::uint8_t> value);
    void add_count(std::string_view name, std::uint64_t value);

private:
    using Value = std::variant<std::string, std::optional<std::string>, std::vector<std::uint8_t>,
                               std::span<const std::uint8_t>, std::uint64_t>;
    const Value& find(std::string_view name) const;
    std::vector<std::pair<std::string_view, Value>> values_;
};

using Handler = Result<Answer> (*)(const Arguments& args, Services& services);

struct Command {
    std::string_view name;
    std::vector<ArgSpec> args;
    Handler handler;
};

// The sixteen commands.
std::span<const Command> command_table();

// Refuses a table that declares a name twice (checked when the table is first used).
Result<void> validate_command_table(std::span<const Command> table);

// The command of that name, or nullptr.
const Command* find_command(std::string_view name);

// The argument texts, shared by the JSON and the raw paths so both answer alike.
std::string unknown_command_text(std::string_view name);
std::string invalid_argument_text(std::string_view command, std::string_view argument, std::string_view detail);

}  // namespace kermela::core
