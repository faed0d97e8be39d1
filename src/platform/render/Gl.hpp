// SPDX-License-Identifier: MIT
#pragma once
// The GL API the renderer calls: through libepoxy on the desktop (desktop GL
// 3.3 or GLES 3), straight from the browser's WebGL 2 (GLES 3.0) on the web.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// True for desktop GL, false for GLES and WebGL (whose shaders say "300 es").
inline bool gl_is_desktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace engine
