// Opening a link, a file or a folder with the user's default application, through GIO.
#pragma once

#include <string>

#include "core/result.h"

namespace kermela::platform {

// `target` is a URL, or an absolute path (starting with '/'). GIO starts the handler with
// the target as one argument of its command line, never through a shell, and does not wait.
core::Result<void> linux_open_with_default(const std::string& target);

}  // namespace kermela::platform
