/*
 * Checks a command's JSON arguments against that command's list of ArgSpec rows and stores each
 * converted value in an Arguments list, which handlers then read back through typed accessors.
 * check_arguments walks the specs in their declared order, looks up each name in the JSON object
 * and converts the value by its ArgType. The first fault ends the walk with a failed Result whose
 * text comes from invalid_argument_text. Bytes passed beside the JSON are only borrowed, never
 * parsed. validate_declarations, refuse_table and describe_declaration check and describe the
 * command tables that supply those specs.
 */
#include "command_table.h"

#include <boost/json/serialize.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kermela::core {
namespace json = boost::json;

// --- checked arguments ------------------------------------------------------------------

const Arguments::Value& Arguments::find(std::string_view name) const {
    // Linear search in insertion order, so the first entry with a matching name wins.
    for (const auto& [key, value] : values_)
        if (key == name) return value;
    // Handlers only ask for what their table row declares, so this is a programming error.
    std::abort();
}

// std::get throws bad_variant_access when the stored alternative differs, so a handler must use
// the accessor that matches the spec's ArgType.
const std::string& Arguments::text(std::string_view name) const { return std::get<std::string>(find(name)); }

const std::optional<std::string>& Arguments::optional_text(std::string_view name) const {
    return std::get<std::optional<std::string>>(find(name));
}

// Returns a view either way: into the vector owned by this Arguments, or into the caller's
// borrowed buffer, which must outlive it.
std::span<const std::uint8_t> Arguments::bytes(std::string_view name) const {
    const Value& v = find(name);
    if (const auto* owned = std::get_if<std::vector<std::uint8_t>>(&v)) return *owned;
    return std::get<std::span<const std::uint8_t>>(v);
}

std::uint64_t Arguments::count(std::string_view name) const { return std::get<std::uint64_t>(find(name)); }

std::optional<bool> Arguments::optional_flag(std::string_view name) const {
    return std::get<std::optional<bool>>(find(name));
}

const std::vector<std::string>& Arguments::texts(std::string_view name) const {
    return std::get<std::vector<std::string>>(find(name));
}

const std::vector<FileFilter>& Arguments::filters(std::string_view name) const {
    return std::get<std::vector<FileFilter>>(find(name));
}

const std::vector<TextPair>& Arguments::pairs(std::string_view name) const {
    return std::get<std::vector<TextPair>>(find(name));
}

// The add_ methods append without checking for duplicates, and find would never see a second entry
// with the same name; validate_declarations rejecting repeated argument names is what keeps each
// name to one entry.
void Arguments::add_text(std::string_view name, std::string value) { values_.emplace_back(name, std::move(value)); }
void Arguments::add_optional_text(std::string_view name, std::optional<std::string> value) {
    values_.emplace_back(name, std::move(value));
}
void Arguments::add_owned_bytes(std::string_view name, std::vector<std::uint8_t> value) {
    values_.emplace_back(name, std::move(value));
}
void Arguments::add_borrowed_bytes(std::string_view name, std::span<const std::uint8_t> value) {
    // Keeps only the span, not a copy of the bytes.
    values_.emplace_back(name, value);
}
void Arguments::add_count(std::string_view name, std::uint64_t value) { values_.emplace_back(name, value); }
void Arguments::add_optional_flag(std::string_view name, std::optional<bool> value) {
    values_.emplace_back(name, value);
}
void Arguments::add_texts(std::string_view name, std::vector<std::string> value) {
    values_.emplace_back(name, std::move(value));
}
void Arguments::add_filters(std::string_view name, std::vector<FileFilter> value) {
    values_.emplace_back(name, std::move(value));
}
void Arguments::add_pairs(std::string_view name, std::vector<TextPair> value) {
    values_.emplace_back(name, std::move(value));
}

// --- the error voice ----------------------------------------------------------------------

std::string unknown_command_text(std::string_view name) {
    return "unknown command '" + std::string(name) + "'";
}

// For example: invalid argument 'nom' for command 'x': expected a text, got nothing.
std::string invalid_argument_text(std::string_view command, std::string_view argument, std::string_view detail) {
    return "invalid argument '" + std::string(argument) + "' for command '" + std::string(command) +
           "': " + std::string(detail);
}

std::string invalid_arguments_text(std::string_view command, std::string_view detail) {
    return "invalid arguments for command '" + std::string(command) + "': " + std::string(detail);
}

// A null pointer stands for an absent member, so the error texts read "got nothing"; all three
// JSON number kinds read as "a number".
std::string_view json_kind_name(const json::value* v) {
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

// --- checking -----------------------------------------------------------------------------

namespace {

// A JSON number that is a whole number from 0 to `max`. JSON has one number type, so 3.0
// counts as 3; 2.5, -1 and anything out of range do not.
std::optional<std::uint64_t> whole_number(const json::value& v, std::uint64_t max) {
    // Traces: int64 -1 is refused; uint64 300 with max 255 is refused; the double 3.0 gives 3; 2.5
    // fails the floor test; NaN fails !(d >= 0).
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
            // The checks above leave d a whole number no greater than 2^53 or max, so the
            // conversion keeps its value.
            return static_cast<std::uint64_t>(d);
        }
        default: return std::nullopt;
    }
}

// A rejected element as the page would have written it (3.5, not 3.5E0).
std::string describe(const json::value& v) {
    // %.15g prints 3.5 as "3.5" and 1e20 as "1e+20"; every other kind is serialized as JSON.
    if (v.is_double()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.15g", v.get_double());
        return text;
    }
    return json::serialize(v);
}

// Stops at the first bad element and names its index; [1, 256] gives "element 1 is 256", and []
// gives an empty vector.
Result<std::vector<std::uint8_t>> byte_list(std::string_view command, std::string_view name, const json::value* v) {
    const auto refuse = [&](const std::string& detail) {
        return fail(invalid_argument_text(command, name, "expected an array of integers 0\u2013255, " + detail));
    };
    if (!v || !v->is_array()) return refuse("got " + std::string(json_kind_name(v)));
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

// A list of strings, every element checked.
std::optional<std::vector<std::string>> string_list(const json::value& v) {
    // One non-string element rejects the whole list; an empty array gives an empty list.
    if (!v.is_array()) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(v.get_array().size());
    for (const json::value& e : v.get_array()) {
        if (!e.is_string()) return std::nullopt;
        out.emplace_back(e.get_string());
    }
    return out;
}

// Each element must be an object with a string "nom" and an "extensions" array of strings; other
// members are ignored.
std::optional<std::vector<FileFilter>> filter_list(const json::value& v) {
    if (!v.is_array()) return std::nullopt;
    std::vector<FileFilter> out;
    for (const json::value& e : v.get_array()) {
        const json::object* o = e.if_object();
        const json::value* nom = o ? o->if_contains("nom") : nullptr;
        const json::value* extensions = o ? o->if_contains("extensions") : nullptr;
        if (!nom || !nom->is_string() || !extensions) return std::nullopt;
        auto list = string_list(*extensions);
        if (!list) return std::nullopt;
        out.push_back({std::string(nom->get_string()), std::move(*list)});
    }
    return out;
}

// A list of [key, value] text pairs; on a fault, the position and what was found there.
Result<std::vector<TextPair>> pair_list(std::string_view command, std::string_view name, const json::value* v) {
    const auto refuse = [&](const std::string& detail) {
        return fail(invalid_argument_text(command, name, "expected a list of [text, text] pairs, " + detail));
    };
    // Absent and null are both refused here, because this kind has no optional form.
    if (!v || !v->is_array()) return refuse("got " + std::string(json_kind_name(v)));
    const json::array& items = v->get_array();
    std::vector<TextPair> out;
    out.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const json::array* pair = items[i].if_array();
        const std::string at = "element " + std::to_string(i);
        // Values can be whole case files: the fault is named by kinds, never by content.
        if (!pair) return refuse(at + " is " + std::string(json_kind_name(&items[i])));
        // A three-value element reads "element 2 has 3 values", for example.
        if (pair->size() != 2) return refuse(at + " has " + std::to_string(pair->size()) + " values");
        // A pair [text, 5] reads "holds a text and a number".
        if (!(*pair)[0].is_string() || !(*pair)[1].is_string())
            return refuse(at + " holds " + std::string(json_kind_name(&(*pair)[0])) + " and " +
                          std::string(json_kind_name(&(*pair)[1])));
        out.emplace_back(std::string((*pair)[0].get_string()), std::string((*pair)[1].get_string()));
    }
    return out;
}

}  // namespace

// True only for a spec named "octets" of type bytes; a bytes argument under any other name does
// not count.
bool takes_octets(std::span<const ArgSpec> specs) {
    return std::any_of(specs.begin(), specs.end(),
                       [](const ArgSpec& a) { return a.name == "octets" && a.type == ArgType::bytes; });
}

// A non-null octets means the bytes came outside the JSON. JSON members that no spec names are
// ignored, and entries are added in spec order.
Result<Arguments> check_arguments(std::string_view command, std::span<const ArgSpec> specs,
                                  const json::object& args, const std::span<const std::uint8_t>* octets) {
    Arguments checked;
    if (octets) {
        if (!takes_octets(specs)) return fail(invalid_argument_text(command, "octets", "this command takes no bytes"));
        if (args.contains("octets"))
            return fail(invalid_argument_text(command, "octets", "given twice (inline and as raw bytes)"));
    }
    for (const ArgSpec& spec : specs) {
        const json::value* v = args.if_contains(spec.name);
        // Absent and null count alike as missing, but only the optional kinds use this; text and
        // count test v directly, so a null reads "got null".
        const bool missing = !v || v->is_null();
        const auto refuse = [&](std::string_view expected) {
            return fail(invalid_argument_text(command, spec.name,
                                              std::string(expected) + ", got " + std::string(json_kind_name(v))));
        };
        switch (spec.type) {
            case ArgType::text:
                // A null text is refused, not defaulted: it reads "expected a text, got null".
                if (!v || !v->is_string()) return refuse("expected a text");
                checked.add_text(spec.name, std::string(v->get_string()));
                break;
            case ArgType::optional_text:
                if (missing) checked.add_optional_text(spec.name, std::nullopt);
                else if (v->is_string()) checked.add_optional_text(spec.name, std::string(v->get_string()));
                else return refuse("expected a text or null");
                break;
            case ArgType::bytes:
                // Only the argument named "octets" takes the raw bytes; any other bytes argument
                // is still read from a JSON array.
                if (octets && spec.name == "octets") {
                    checked.add_borrowed_bytes(spec.name, *octets);
                } else {
                    auto bytes = byte_list(command, spec.name, v);
                    // Passes byte_list's message on unchanged, with the index of the bad element
                    // in it.
                    if (!bytes) return std::move(bytes).take_error();
                    checked.add_owned_bytes(spec.name, std::move(bytes).value());
                }
                break;
            case ArgType::count: {
                // The limit is UINT64_MAX, but a number written as a double is still capped at
                // 2^53 by whole_number.
                const auto n = v ? whole_number(*v, UINT64_MAX) : std::nullopt;
                if (!n) return fail(invalid_argument_text(command, spec.name, "expected a non-negative integer"));
                checked.add_count(spec.name, *n);
                break;
            }
            case ArgType::optional_flag:
                if (missing) checked.add_optional_flag(spec.name, std::nullopt);
                else if (v->is_bool()) checked.add_optional_flag(spec.name, v->get_bool());
                else return refuse("expected a boolean or null");
                break;
            case ArgType::optional_texts: {
                // max_items 0 means no cap; max_items 3 gives "expected a list of at most 3 texts
                // or null".
                const std::string expected =
                    spec.max_items ? "expected a list of at most " + std::to_string(spec.max_items) + " texts or null"
                                   : std::string("expected a list of texts or null");
                if (missing) {
                    // Missing becomes an empty list, so the handler cannot tell null from [].
                    checked.add_texts(spec.name, {});
                    break;
                }
                auto list = string_list(*v);
                if (!list || (spec.max_items && list->size() > spec.max_items)) return refuse(expected);
                checked.add_texts(spec.name, std::move(*list));
                break;
            }
            case ArgType::optional_filters: {
                if (missing) {
                    checked.add_filters(spec.name, {});
                    break;
                }
                auto list = filter_list(*v);
                if (!list) return refuse("expected a list of { nom: text, extensions: list of texts } or null");
                checked.add_filters(spec.name, std::move(*list));
                break;
            }
            case ArgType::text_pairs: {
                // pair_list does its own refusing, so a missing value fails with "got nothing" or
                // "got null".
                auto list = pair_list(command, spec.name, v);
                if (!list) return std::move(list).take_error();
                checked.add_pairs(spec.name, std::move(list).value());
                break;
            }
        }
    }
    return checked;
}

// --- tables -------------------------------------------------------------------------------

Result<void> validate_declarations(std::span<const std::string_view> names,
                                   std::span<const std::span<const ArgSpec>> args) {
    // Compares each name with every earlier one and reports the first repeat found. args is
    // indexed in step with names, so it must hold at least names.size() entries.
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j)
            if (names[j] == names[i]) return fail("command '" + std::string(names[i]) + "' is declared twice");
        const auto& specs = args[i];
        for (std::size_t k = 0; k < specs.size(); ++k)
            for (std::size_t m = 0; m < k; ++m)
                if (specs[m].name == specs[k].name)
                    return fail("argument '" + std::string(specs[k].name) + "' of command '" +
                                std::string(names[i]) + "' is declared twice");
    }
    return {};
}

// Prints the reason with the "kermela:" prefix and never returns.
void refuse_table(const std::string& why) {
    std::fprintf(stderr, "kermela: %s\n", why.c_str());
    std::abort();
}

// Returns the enumerator's own spelling; "unknown" comes back only for a value outside the enum.
std::string_view arg_type_name(ArgType type) {
    switch (type) {
        case ArgType::text: return "text";
        case ArgType::optional_text: return "optional_text";
        case ArgType::bytes: return "bytes";
        case ArgType::count: return "count";
        case ArgType::optional_flag: return "optional_flag";
        case ArgType::optional_texts: return "optional_texts";
        case ArgType::optional_filters: return "optional_filters";
        case ArgType::text_pairs: return "text_pairs";
    }
    return "unknown";
}

// Gives, for example, {"name":"x","args":[{"name":"nom","type":"text"}]}; "max" appears only when
// max_items is nonzero.
json::object describe_declaration(std::string_view name, std::span<const ArgSpec> args) {
    json::array list;
    for (const ArgSpec& a : args) {
        json::object arg{{"name", a.name}, {"type", arg_type_name(a.type)}};
        if (a.max_items) arg["max"] = a.max_items;
        list.emplace_back(std::move(arg));
    }
    return {{"name", name}, {"args", std::move(list)}};
}

}  // namespace kermela::core
