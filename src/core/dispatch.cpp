#include "dispatch.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <cmath>
#include <cstdio>
#include <exception>

#include "command_table.h"
#include "json_bytes.h"

namespace kermela::core {
namespace json = boost::json;

namespace {

std::string_view kind_name(const json::value* v) {
    if (!v) return "nothing";
    switch (v->kind()) {
        case json::kind::null: return "null";
        case json::kind::bool_: return "a boolean";
        case json::kind::int64: case json::kind::uint64: case json::kind::double_: return "a number";
        case json::kind::string: return "a text";
        case json::kind::array: return "an array";
        case json::kind::object: return "an object";
    }
    return "something else";
}

// A JSON number that is a whole number from 0 to `max`. JSON has one number type, so 3.0
// counts as 3; 2.5, -1 and anything out of range do not.
std::optional<std::uint64_t> whole_number(const json::value& v, std::uint64_t max) {
    switch (v.kind()) {
        case json::kind::int64: {
            const std::int64_t n = v.get_int64();
            if (n < 0 || static_cast<std::uint64_t>(n) > max) return std::nullopt;
            return static_cast<std::uint64_t>(n);
        }
        case json::kind::uint64:
            if (v.get_uint64() > max) return std::nullopt;
            return v.get_uint64();
        case json::kind::double_: {
            const double d = v.get_double();
            // 2^53: beyond it a double no longer tells neighbouring integers apart.
            if (!(d >= 0) || d != std::floor(d) || d > 9007199254740992.0 || d > static_cast<double>(max))
                return std::nullopt;
            return static_cast<std::uint64_t>(d);
        }
        default: return std::nullopt;
    }
}

// A rejected element as the page would have written it (3.5, not 3.5E0).
std::string describe(const json::value& v) {
    if (v.is_double()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.15g", v.get_double());
        return text;
    }
    return json::serialize(v);
}

Result<std::vector<std::uint8_t>> byte_list(std::string_view command, std::string_view name, const json::value* v) {
    const auto refuse = [&](const std::string& detail) {
        return fail(invalid_argument_text(command, name, "expected an array of integers 0\u2013255, " + detail));
    };
    if (!v || !v->is_array()) return refuse("got " + std::string(kind_name(v)));
    const json::array& items = v->get_array();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto b = whole_number(items[i], 255);
        if (!b) return refuse("element " + std::to_string(i) + " is " + describe(items[i]));
        bytes.push_back(static_cast<std::uint8_t>(*b));
    }
    return bytes;
}

Result<Arguments> check_arguments(const Command& command, const json::object& args,
                                  const std::span<const std::uint8_t>* octets) {
    Arguments checked;
    if (octets) {
        const bool declared = std::any_of(command.args.begin(), command.args.end(), [](const ArgSpec& a) {
            return a.name == "octets" && a.type == ArgType::bytes;
        });
        if (!declared) return fail(invalid_argument_text(command.name, "octets", "this command takes no bytes"));
        if (args.contains("octets"))
            return fail(invalid_argument_text(command.name, "octets", "given twice (inline and as raw bytes)"));
    }
    for (const ArgSpec& spec : command.args) {
        const json::value* v = args.if_contains(spec.name);
        switch (spec.type) {
            case ArgType::text:
                if (!v || !v->is_string())
                    return fail(invalid_argument_text(command.name, spec.name,
                                                      "expected a text, got " + std::string(kind_name(v))));
                checked.add_text(spec.name, std::string(v->get_string()));
                break;
            case ArgType::optional_text:
                if (!v || v->is_null()) {
                    checked.add_optional_text(spec.name, std::nullopt);
                } else if (v->is_string()) {
                    checked.add_optional_text(spec.name, std::string(v->get_string()));
                } else {
                    return fail(invalid_argument_text(command.name, spec.name,
                                                      "expected a text or null, got " + std::string(kind_name(v))));
                }
                break;
            case ArgType::bytes:
                if (octets && spec.name == "octets") {
                    checked.add_borrowed_bytes(spec.name, *octets);
                } else {
                    auto bytes = byte_list(command.name, spec.name, v);
                    if (!bytes) return std::move(bytes).take_error();
                    checked.add_owned_bytes(spec.name, std::move(bytes).value());
                }
                break;
            case ArgType::count: {
                const auto n = v ? whole_number(*v, UINT64_MAX) : std::nullopt;
                if (!n) return fail(invalid_argument_text(command.name, spec.name, "expected a non-negative integer"));
                checked.add_count(spec.name, *n);
                break;
            }
        }
    }
    return checked;
}

json::value bytes_to_json(const std::vector<std::uint8_t>& bytes) {
    json::array list;
    list.reserve(bytes.size());
    for (const std::uint8_t b : bytes) list.emplace_back(static_cast<std::uint64_t>(b));
    return list;
}

bool takes_octets(const Command& command) {
    return std::any_of(command.args.begin(), command.args.end(),
                       [](const ArgSpec& a) { return a.name == "octets" && a.type == ArgType::bytes; });
}

// Below this size the general parser is as fast as the split and simpler to trust.
constexpr std::size_t kSplitThreshold = 4096;

Result<Answer> dispatch_checked(std::string_view name, const json::object& args,
                                const std::span<const std::uint8_t>* octets, Services& services) {
    const Command* command = find_command(name);
    if (!command) return fail(unknown_command_text(name));
    auto checked = check_arguments(*command, args, octets);
    if (!checked) return std::move(checked).take_error();
    return command->handler(checked.value(), services);
}

Result<json::value> dispatch_unguarded(std::string_view name, const json::value& args, Services& services) {
    const Command* command = find_command(name);
    if (!command) return fail(unknown_command_text(name));
    if (!args.is_object())
        return fail("invalid arguments for command '" + std::string(name) + "': expected a JSON object, got " +
                    std::string(kind_name(&args)));
    auto answer = dispatch_checked(name, args.get_object(), nullptr, services);
    if (!answer) return std::move(answer).take_error();
    if (auto* bytes = std::get_if<std::vector<std::uint8_t>>(&answer.value())) return bytes_to_json(*bytes);
    return std::get<json::value>(std::move(answer).value());
}

Result<std::string> dispatch_json_unguarded(std::string_view name, std::string_view args_json, Services& services) {
    const Command* command = find_command(name);
    if (!command) return fail(unknown_command_text(name));

    Result<Answer> answer = fail("");
    std::optional<SplitArguments> split;
    if (args_json.size() >= kSplitThreshold && takes_octets(*command)) split = split_octets_member(args_json);
    std::error_code ec;
    if (split) {
        json::value others = json::parse(split->others_json, ec);
        if (ec || !others.is_object()) split.reset();  // let the general path report it
        else {
            const std::span<const std::uint8_t> bytes = split->octets.bytes();
            answer = dispatch_checked(name, others.get_object(), &bytes, services);
        }
    }
    if (!split) {
        json::value args = json::parse(args_json, ec);
        if (ec)
            return fail("invalid arguments for command '" + std::string(name) + "': not valid JSON (" + ec.message() +
                        ")");
        if (!args.is_object())
            return fail("invalid arguments for command '" + std::string(name) + "': expected a JSON object, got " +
                        std::string(kind_name(&args)));
        answer = dispatch_checked(name, args.get_object(), nullptr, services);
    }
    if (!answer) return std::move(answer).take_error();
    if (auto* bytes = std::get_if<std::vector<std::uint8_t>>(&answer.value())) {
        std::string out;
        append_byte_array_json(out, *bytes);
        return out;
    }
    return json::serialize(std::get<json::value>(answer.value()));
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
