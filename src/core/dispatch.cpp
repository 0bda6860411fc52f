/*
 * Runs a named command through the command table and returns its answer as a JSON value, as JSON
 * text, or as an Answer whose bytes stay raw. Each public entry point wraps its work in guarded
 * with the command's name, and every path ends in dispatch_checked. For long argument texts of
 * commands that take octets, the text path first lifts that byte array out and parses only the
 * other members, falling back to the general parser when that fails.
 */
#include "dispatch.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <exception>

#include "command_table.h"
#include "json_bytes.h"

namespace kermela::core {
namespace json = boost::json;

namespace {

// Each byte becomes an unsigned JSON integer: the bytes {7, 255} give [7,255].
json::value bytes_to_json(const std::vector<std::uint8_t>& bytes) {
    json::array list;
    list.reserve(bytes.size());
    for (const std::uint8_t b : bytes) list.emplace_back(static_cast<std::uint64_t>(b));
    return list;
}

// Below this size the general parser is as fast as the split and simpler to trust.
constexpr std::size_t kSplitThreshold = 4096;

// A null octets means the bytes argument, if any, is read from args itself.
Result<Answer> dispatch_checked(std::string_view name, const json::object& args,
                                const std::span<const std::uint8_t>* octets, Services& services) {
    return backend_commands().call(name, args, octets, services);
}

Result<json::value> dispatch_unguarded(std::string_view name, const json::value& args, Services& services) {
    const Command* command = find_command(name);
    // The name is checked before the arguments, so an unknown command with bad arguments reports
    // the unknown name.
    if (!command) return fail(unknown_command_text(name));
    if (!args.is_object())
        return fail(invalid_arguments_text(name, "expected a JSON object, got " + std::string(json_kind_name(&args))));
    auto answer = dispatch_checked(name, args.get_object(), nullptr, services);
    if (!answer) return std::move(answer).take_error();
    if (auto* bytes = std::get_if<std::vector<std::uint8_t>>(&answer.value())) return bytes_to_json(*bytes);
    return std::get<json::value>(std::move(answer).value());
}

Result<std::string> dispatch_json_unguarded(std::string_view name, std::string_view args_json, Services& services) {
    const Command* command = find_command(name);
    if (!command) return fail(unknown_command_text(name));

    // A placeholder only: each branch below either assigns answer or returns before it is read.
    Result<Answer> answer = fail("");
    std::optional<SplitArguments> split;
    // A 3000-byte text always takes the general parser. A 5000-byte one for a command with an
    // octets argument tries the split, which yields nothing when octets is absent or not in the
    // plain form it scans.
    if (args_json.size() >= kSplitThreshold && takes_octets(command->args)) split = split_octets_member(args_json);
    std::error_code ec;
    if (split) {
        json::value others = json::parse(split->others_json, ec);
        if (ec || !others.is_object()) split.reset();  // let the general path report it
        else {
            // The span points into split, which outlives the call below.
            const std::span<const std::uint8_t> bytes = split->octets.bytes();
            answer = dispatch_checked(name, others.get_object(), &bytes, services);
        }
    }
    if (!split) {
        json::value args = json::parse(args_json, ec);
        if (ec)
            return fail(invalid_arguments_text(name, "not valid JSON (" + ec.message() + ")"));
        if (!args.is_object())
            return fail(invalid_arguments_text(name, "expected a JSON object, got " + std::string(json_kind_name(&args))));
        answer = dispatch_checked(name, args.get_object(), nullptr, services);
    }
    if (!answer) return std::move(answer).take_error();
    if (auto* bytes = std::get_if<std::vector<std::uint8_t>>(&answer.value())) {
        // Bytes are written straight to text, with no JSON array holding one value per byte.
        std::string out;
        append_byte_array_json(out, *bytes);
        return out;
    }
    return json::serialize(std::get<json::value>(answer.value()));
}

}  // namespace

Result<json::value> dispatch(std::string_view name, const json::value& args, Services& services) {
    return guarded(name, [&] { return dispatch_unguarded(name, args, services); });
}

Result<std::string> dispatch_json(std::string_view name, std::string_view args_json, Services& services) {
    return guarded(name, [&] { return dispatch_json_unguarded(name, args_json, services); });
}

Result<Answer> dispatch_raw(std::string_view name, const json::object& args, const std::vector<std::uint8_t>* octets,
                            Services& services) {
    return guarded(name, [&]() -> Result<Answer> {
        if (!octets) return dispatch_checked(name, args, nullptr, services);
        const std::span<const std::uint8_t> bytes(*octets);
        return dispatch_checked(name, args, &bytes, services);
    });
}

}  // namespace kermela::core
