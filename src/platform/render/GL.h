// SPDX-License-Identifier: MIT
#pragma once

// The GL entry points: libepoxy loads them on the desktop; in the browser they are
// WebGL 2, which is GLES 3.0.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
