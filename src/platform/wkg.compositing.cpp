#include "platform/wkg.compositing.h"

#include <glib.h>

#include <string_view>

namespace kermela::platform {

namespace {
constexpr const char* kVariable = "WEBKIT_DISABLE_COMPOSITING_MODE";
}

void disable_gl_compositing() { g_setenv(kVariable, "1", FALSE); }

// The engine's own reading: set to anything but "0".
bool gl_compositing_disabled() {
    const char* v = g_getenv(kVariable);
    return v && std::string_view(v) != "0";
}

}  // namespace kermela::platform
