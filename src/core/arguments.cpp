#include "command_table.h"

#include <cstdlib>

namespace kermela::core {

const Arguments::Value& Arguments::find(std::string_view name) const {
    for (const auto& [key, value] : values_)
        if (key == name) return value;
    // Handlers only ask for what their table row declares, so this is a programming error.
    std::abort();
}

const std::string& Arguments::text(std::string_view name) const { return std::get<std::string>(find(name)); }

const std::optional<std::string>& Arguments::optional_text(std::string_view name) const {
    return std::get<std::optional<std::string>>(find(name));
}

std::span<const std::uint8_t> Arguments::bytes(std::string_view name) const {
    const Value& v = find(name);
    if (const auto* owned = std::get_if<std::vector<std::uint8_t>>(&v)) return *owned;
    return std::get<std::span<const std::uint8_t>>(v);
}

std::uint64_t Arguments::count(std::string_view name) const { return std::get<std::uint64_t>(find(name)); }

void Arguments::add_text(std::string_view name, std::string value) { values_.emplace_back(name, std::move(value)); }
void Arguments::add_optional_text(std::string_view name, std::optional<std::string> value) {
    values_.emplace_back(name, std::move(value));
}
void Arguments::add_owned_bytes(std::string_view name, std::vector<std::uint8_t> value) {
    values_.emplace_back(name, std::move(value));
}
void Arguments::add_borrowed_bytes(std::string_view name, std::span<const std::uint8_t> value) {
    values_.emplace_back(name, value);
}
void Arguments::add_count(std::string_view name, std::uint64_t value) { values_.emplace_back(name, value); }

std::string unknown_command_text(std::string_view name) {
    return "unknown command '" + std::string(name) + "'";
}

std::string invalid_argument_text(std::string_view command, std::string_view argument, std::string_view detail) {
    return "invalid argument '" + std::string(argument) + "' for command '" + std::string(command) +
           "': " + std::string(detail);
}

}  // namespace kermela::core
