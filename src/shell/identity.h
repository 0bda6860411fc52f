// Who the application is: fixed names and the brand settings chosen when it is built.
#pragma once

#include <string_view>

#include "identity.gen.h"

#ifndef KERMELA_DOMAINE
#define KERMELA_DOMAINE KERMELA_DOMAINE_IDENTITE
#endif
#ifndef KERMELA_MOT_MARQUE
#define KERMELA_MOT_MARQUE KERMELA_NOM ".fr"
#endif

namespace kermela::shell {

inline constexpr std::string_view product_name = KERMELA_NOM;
inline constexpr std::string_view version = KERMELA_VERSION;
// Keys the single-instance guard and the web view's data folder, so renaming or moving the
// executable never separates it from its running copy or its local store.
inline constexpr std::string_view bundle_id = KERMELA_IDENTIFIANT;
inline constexpr std::string_view word_mark = KERMELA_MOT_MARQUE;
inline constexpr std::string_view site_domain = KERMELA_DOMAINE;
inline constexpr std::string_view site_url = "https://" KERMELA_DOMAINE "/";

// The page's own origin, served by the shell itself.
inline constexpr std::string_view scheme = "kermela";
inline constexpr std::string_view origin = "kermela://app";
inline constexpr std::string_view start_url = "kermela://app/index.html";
// The bridge endpoint the page posts its calls to (same origin, so the page's policy allows it).
inline constexpr std::string_view bridge_path = "/.kermela/pont";

// Attached to every response of the own scheme. The shell's own scripts run through the web
// view's evaluation API and are not subject to it; the page itself can never `eval`. The one
// inline script allowed, by its hash, is the start-up's preload of the stored language's table
// (written into index.html by the page's build; a test holds this hash against it).
inline constexpr std::string_view content_security_policy =
    "default-src 'self'; "
    "img-src 'self' data: blob:; "
    "font-src 'self' data:; "
    "style-src 'self' 'unsafe-inline'; "
    "script-src 'self' 'sha256-UD225wRtZ9xh5ploKpp42DtmCXCahlAXY4eqV+ZNdVc='; "
    "connect-src 'self'; "
    "object-src 'none'; "
    "base-uri 'self'";

}  // namespace kermela::shell
