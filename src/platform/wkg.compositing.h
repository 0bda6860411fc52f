// How the web engine composes the page. WebKitGTK composes it with OpenGL by default. Without a
// graphics device (see linux.gpu.h), OpenGL is Mesa's software renderer: every layer then costs a
// texture in the web process's own memory and the first frame waits for shaders compiled on the
// processor, for no gain over painting the page directly.
#pragma once

namespace kermela::platform {

// Turns the engine's OpenGL composition off for the web views this process creates from now on.
// Called before the first one: the engine reads this when it starts its web process, and a view
// switched over by its settings afterwards lost its web process on this WebKitGTK. A choice made
// in the environment by the person (WEBKIT_DISABLE_COMPOSITING_MODE) is left as it is.
void disable_gl_compositing();

// True when the engine paints without composition in this process, whoever chose it. It then
// draws no backdrop blur: the page makes what lies under its see-through bars more opaque instead.
bool gl_compositing_disabled();

}  // namespace kermela::platform
