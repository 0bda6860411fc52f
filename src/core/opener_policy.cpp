#include "opener_policy.h"

#include <array>
#include <cctype>
#include <string>

namespace kermela::core {

Result<void> check_link_target(std::string_view url) {
    static constexpr std::array<std::string_view, 4> kAllowed = {"http", "https", "mailto", "tel"};
    const std::size_t colon = url.find(':');
    const std::string refusal =
        "lien refus\u00e9 : seuls les liens http, https, mailto et tel peuvent \u00eatre ouverts";
    if (colon == std::string_view::npos) return fail(refusal);
    // A NUL would cut the text short on its way to the handler.
    if (url.find('\0') != std::string_view::npos) return fail(refusal);
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string_view allowed : kAllowed)
        if (scheme == allowed) return {};
    return fail(refusal);
}

}  // namespace kermela::core
