// Turning file-system failures into the error texts the page shows: the system's own
// description of the failing operation.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "result.h"

namespace kermela::core {

inline Error system_error(const std::error_code& ec) { return Error{ec.message()}; }
inline Error system_error(int errno_value) { return system_error(std::error_code(errno_value, std::generic_category())); }

// Text given when the platform cannot name a standard folder a command needs.
inline constexpr const char* kUnknownPath = "unknown path";

// Text given when a path cannot be used as given (not UTF-8 where it must be shown or
// handed on, or holding a NUL that would silently cut it short).
inline constexpr const char* kInvalidPath = "chemin invalide";

// Text given when a path from the page is relative: it would be taken from wherever the
// program happens to run, not from a place the user chose.
inline constexpr const char* kRelativePath = "chemin refus\u00e9 : un chemin absolu est attendu";

inline bool has_nul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

}  // namespace kermela::core
