// Which links the program may hand to the system: well-formed web, mail and telephone links
// only, so a page could never make the system run a local program, open a file, or have a
// mail program attach one through a link.
#pragma once

#include <cstddef>
#include <string_view>

#include "result.h"

namespace kermela::core {

// Longer links are refused: the handler receives the link as one argument of a new process,
// and the system caps an argument's length well below what a page could send.
inline constexpr std::size_t kLongestLink = 8192;

inline constexpr const char* kLinkSchemeRefused =
    "lien refus\u00e9 : seuls les liens http, https, mailto et tel peuvent \u00eatre ouverts";
inline constexpr const char* kLinkTooLong = "lien refus\u00e9 : l'adresse d\u00e9passe 8192 octets";
inline constexpr const char* kLinkForbiddenCharacter =
    "lien refus\u00e9 : l'adresse contient un caract\u00e8re interdit (contr\u00f4le, espace ou barre oblique "
    "inverse)";
inline constexpr const char* kLinkMalformed = "lien refus\u00e9 : adresse mal form\u00e9e";
inline constexpr const char* kLinkAttachment =
    "lien refus\u00e9 : un lien de courriel ne peut pas joindre de fichier";

// Parses the link strictly (the generic URL syntax, plus the rules of each allowed scheme)
// and answers the reason for a refusal.
Result<void> check_link_target(std::string_view url);

}  // namespace kermela::core
