// Answers the page's requests for its own files.
#pragma once

#include <span>
#include <string_view>

#include "platform/wkg.scheme.h"
#include "shell/assets.h"

namespace kermela::shell {

// The asset for `path` by the lookup rules, decompressed, with its MIME type and the content
// security policy; 404 only when the table has no index page, 500 when an entry is corrupt.
platform::SchemeResponse asset_response(std::span<const Asset> table, std::string_view path);

}  // namespace kermela::shell
