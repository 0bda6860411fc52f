#include "opener_policy.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kermela::core {
namespace {

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int hex_value(char c) { return is_digit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }
bool is_unreserved(char c) { return is_alpha(c) || is_digit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool is_sub_delim(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }
bool is_non_ascii(char c) { return static_cast<unsigned char>(c) >= 0x80; }

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return out;
}

// Decodes one UTF-8 sequence at `i` (advanced past it); nullopt when it is not valid UTF-8.
std::optional<char32_t> decode_utf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t length = 0;
    char32_t cp = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) { length = 2; cp = b0 & 0x1F; }
    else if (b0 >= 0xE0 && b0 <= 0xEF) { length = 3; cp = b0 & 0x0F; }
    else if (b0 >= 0xF0 && b0 <= 0xF4) { length = 4; cp = b0 & 0x07; }
    else return std::nullopt;
    if (i + length > s.size()) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    i += length;
    return cp;
}

// Characters that do not show, or that reorder or break what a person reads: in a link they
// can only hide what the link really says.
bool is_invisible_or_control(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x200E || cp == 0x200F || cp == 0x2028 ||
           cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

// Every character must be one the generic URL syntax allows (letters of other scripts taken
// as they are, as in internationalised addresses), and every "%" must start an escape.
Result<void> check_characters(std::string_view url) {
    for (std::size_t i = 0; i < url.size();) {
        const char c = url[i];
        if (is_non_ascii(c)) {
            const auto cp = decode_utf8(url, i);
            if (!cp) return fail(kLinkMalformed);
            if (is_invisible_or_control(*cp)) return fail(kLinkForbiddenCharacter);
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == ' ' || c == '\\')
            return fail(kLinkForbiddenCharacter);
        if (c == '%') {
            if (i + 2 >= url.size() || !is_hex(url[i + 1]) || !is_hex(url[i + 2])) return fail(kLinkMalformed);
            i += 3;
            continue;
        }
        if (!is_unreserved(c) && !is_sub_delim(c) && std::string_view(":/?#[]@").find(c) == std::string_view::npos)
            return fail(kLinkForbiddenCharacter);
        ++i;
    }
    return {};
}

// The text with its escapes decoded (every escape was checked as well formed before).
std::string percent_decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Only characters of `allowed`, plus escapes (well formed, checked before) and letters of
// other scripts.
template <class Allowed>
bool made_of(std::string_view text, Allowed allowed) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') { i += 2; continue; }
        if (!is_non_ascii(c) && !allowed(c)) return false;
    }
    return true;
}

bool has_control(std::string_view decoded, bool line_breaks_allowed) {
    for (const char c : decoded) {
        const auto b = static_cast<unsigned char>(c);
        if (line_breaks_allowed && (c == '\r' || c == '\n' || c == '\t')) continue;
        if (b < 0x20 || b == 0x7F) return true;
    }
    return false;
}

// http and https: "//", a host (a name or a bracketed IP address) with an optional port, then
// a path, a query and a fragment. A user name before the host is refused: it only serves to
// make "https://ameli.fr@elsewhere.example" look like another site.
Result<void> check_web(std::string_view rest) {
    if (!rest.starts_with("//")) return fail(kLinkMalformed);
    rest.remove_prefix(2);
    const std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    const std::string_view tail = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    if (authority.find('@') != std::string_view::npos) return fail(kLinkMalformed);
    std::string_view host = authority, port;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return fail(kLinkMalformed);
        host = authority.substr(1, close - 1);
        if (host.empty() || !made_of(host, [](char c) { return is_hex(c) || c == ':' || c == '.'; }) ||
            host.find('%') != std::string_view::npos)
            return fail(kLinkMalformed);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return fail(kLinkMalformed);
            port = after.substr(1);
            if (port.empty()) return fail(kLinkMalformed);
        }
    } else {
        if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            if (port.empty()) return fail(kLinkMalformed);
        }
        if (host.empty() || !made_of(host, [](char c) { return is_unreserved(c) || is_sub_delim(c); }))
            return fail(kLinkMalformed);
    }
    if (!port.empty()) {
        if (port.size() > 5 || !made_of(port, is_digit) || port.find('%') != std::string_view::npos ||
            std::stoul(std::string(port)) > 65535)
            return fail(kLinkMalformed);
    }
    // Brackets belong to the host alone; one "#" starts the fragment.
    if (tail.find_first_of("[]") != std::string_view::npos) return fail(kLinkMalformed);
    if (const std::size_t hash = tail.find('#'); hash != std::string_view::npos &&
                                                  tail.find('#', hash + 1) != std::string_view::npos)
        return fail(kLinkMalformed);
    return {};
}

// mailto: addresses, then "?" and name=value fields joined by "&". Only the fields that make
// a message are accepted; a field that asks the mail program to attach (or insert) a file
// is the reason these links are checked at all.
Result<void> check_mail(std::string_view rest) {
    if (rest.find('#') != std::string_view::npos) return fail(kLinkMalformed);
    const std::size_t question = rest.find('?');
    const std::string_view to = rest.substr(0, question);
    const auto address_char = [](char c) { return is_unreserved(c) || is_sub_delim(c) || c == '@'; };
    if (!made_of(to, address_char) || has_control(percent_decode(to), false)) return fail(kLinkMalformed);
    if (question == std::string_view::npos) return {};
    std::string_view fields = rest.substr(question + 1);
    const auto field_char = [](char c) {
        return is_unreserved(c) || std::string_view("!$'()*+,;:@").find(c) != std::string_view::npos;
    };
    static constexpr std::array<std::string_view, 5> kFields = {"to", "cc", "bcc", "subject", "body"};
    for (;;) {
        const std::size_t amp = fields.find('&');
        const std::string_view field = fields.substr(0, amp);
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos || equals == 0) return fail(kLinkMalformed);
        const std::string_view name = field.substr(0, equals), value = field.substr(equals + 1);
        if (!made_of(name, field_char)) return fail(kLinkMalformed);
        const std::string decoded_name = lower(percent_decode(name));
        if (decoded_name.starts_with("attach") || decoded_name == "insert") return fail(kLinkAttachment);
        if (!made_of(value, field_char)) return fail(kLinkMalformed);
        bool known = false;
        for (const std::string_view f : kFields) known = known || decoded_name == f;
        if (!known) return fail(kLinkMalformed);
        // Line breaks belong in the body only; elsewhere they could add header lines.
        if (has_control(percent_decode(value), decoded_name == "body")) return fail(kLinkForbiddenCharacter);
        if (amp == std::string_view::npos) return {};
        fields.remove_prefix(amp + 1);
    }
}

// tel: a number ("+", digits and the visual separators "-", ".", "(", ")"), then optional
// ";name=value" parameters.
Result<void> check_telephone(std::string_view rest) {
    const std::size_t semicolon = rest.find(';');
    std::string_view number = rest.substr(0, semicolon);
    if (number.starts_with('+')) number.remove_prefix(1);
    bool digit = false;
    for (const char c : number) {
        if (is_digit(c)) digit = true;
        else if (std::string_view("-.()*").find(c) == std::string_view::npos) return fail(kLinkMalformed);
    }
    if (!digit) return fail(kLinkMalformed);
    if (semicolon == std::string_view::npos) return {};
    const std::string_view parameters = rest.substr(semicolon + 1);
    const bool well_formed = !parameters.empty() && made_of(parameters, [](char c) {
        return is_unreserved(c) || std::string_view(";=[]/:&+$").find(c) != std::string_view::npos;
    });
    return well_formed ? Result<void>() : fail(kLinkMalformed);
}

}  // namespace

Result<void> check_link_target(std::string_view url) {
    if (url.size() > kLongestLink) return fail(kLinkTooLong);
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return fail(kLinkSchemeRefused);
    const std::string scheme = lower(url.substr(0, colon));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme != "http" && scheme != "https" && scheme != "mailto" && scheme != "tel")
        return fail(kLinkSchemeRefused);
    if (auto characters = check_characters(rest); !characters) return characters;
    if (scheme == "mailto") return check_mail(rest);
    if (scheme == "tel") return check_telephone(rest);
    return check_web(rest);
}

}  // namespace kermela::core
