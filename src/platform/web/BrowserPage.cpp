// SPDX-License-Identifier: MIT
#include "platform/web/BrowserPage.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

// The bodies are JavaScript, kept out of the C++ formatter.
// clang-format off
EM_JS(void, swipeblade_ended, (int code, const char* report), {
    Module.swipebladeEnded(code, UTF8ToString(report));
});

// Returns a string from _malloc that the caller must free, or 0 when there is no WebGL 2. The
// driver's own renderer name is preferred; the timed drawing runs only when that is missing or
// empty. An exception ends the probe with whatever name was found so far, possibly an empty one.
EM_JS(char*, swipeblade_gpu_name, (), {
    var name = "";
    try {
        // A canvas of its own, never added to the page, so the probe leaves the game's context and
        // its state alone.
        var canvas = document.createElement("canvas");
        canvas.width = canvas.height = 256;
        var gl = canvas.getContext("webgl2", {antialias: false});
        if (!gl) return 0;
        var info = Module.swipebladeHideRenderer ? null : gl.getExtension("WEBGL_debug_renderer_info");
        if (info) name = String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL) || "");
        if (!name) {
            // Blended full-canvas triangles, read back so the time includes the drawing: a GPU
            // takes well under a millisecond, a software rasteriser several.
            var shader = function(type, text) {
                var s = gl.createShader(type);
                gl.shaderSource(s, "#version 300 es\nprecision mediump float;\n" + text);
                gl.compileShader(s);
                return s;
            };
            var program = gl.createProgram();
            // No vertex buffer is needed: vertex ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3),
            // one triangle that covers the whole clip square.
            gl.attachShader(program, shader(gl.VERTEX_SHADER,
                "void main() { vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);" +
                " gl_Position = vec4(p, 0.0, 1.0); }"));
            gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
                "out vec4 c; void main() { c = vec4(gl_FragCoord.xy / 256.0, 0.5, 0.1); }"));
            gl.linkProgram(program);
            gl.useProgram(program);
            gl.enable(gl.BLEND);
            gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
            var pixel = new Uint8Array(4);
            var best = Infinity;
            for (var run = 0; run < 4; ++run) {
                var start = performance.now();
                // Each run blends 64 layers of 256 x 256 pixels, about 4.2 million fragments. The
                // readPixels call after it waits for them; without it the clock would measure only
                // the queuing of commands.
                for (var i = 0; i < 64; ++i) gl.drawArrays(gl.TRIANGLES, 0, 3);
                gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
                // The first run compiles the shader.
                if (run > 0) best = Math.min(best, performance.now() - start);
            }
            // The best of the three timed runs counts, so a single hiccup doesn't make a GPU look
            // slow. Exactly 4 ms still counts as a GPU.
            name = best > 4 ? "software (fill test)" : "GPU (fill test)";
        }
        // Gives the context up now instead of at garbage collection, since browsers limit how many
        // may be live at once.
        var lose = gl.getExtension("WEBGL_lose_context");
        if (lose) lose.loseContext();
    } catch (e) {
    }
    var size = lengthBytesUTF8(name) + 1;
    var out = _malloc(size);
    stringToUTF8(name, out, size);
    return out;
});

// SDL makes its context through the runtime's EGL, which hands these attributes to WebGL.
EM_JS(void, swipeblade_preserve_drawing_buffer, (int on), {
    if (typeof EGL !== 'undefined' && EGL.contextAttributes) EGL.contextAttributes.preserveDrawingBuffer = !!on;
});

// Asks the current context what it was really created with, so the answer is 0 until a context
// exists.
EM_JS(int, swipeblade_drawing_buffer_preserved, (), {
    var gl = typeof GLctx !== 'undefined' ? GLctx : null;
    var attributes = gl ? gl.getContextAttributes() : null;
    return attributes && attributes.preserveDrawingBuffer ? 1 : 0;
});

// The page may supply the function; without one the fraction is 0.
EM_JS(double, swipeblade_notch_fraction, (), {
    var notch = Module.swipebladeNotch;
    return typeof notch === 'function' ? notch() : 0;
});
// clang-format on

namespace engine {

void BrowserPage::Ended(int exitCode, const std::string& reportFile) { swipeblade_ended(exitCode, reportFile.c_str()); }

std::string BrowserPage::GpuName() {
    char* name = swipeblade_gpu_name();
    // Null means no WebGL 2 and becomes an empty string, the same result as a probe that found no
    // name.
    if (!name) return {};
    std::string out(name);
    std::free(name);
    return out;
}

// Takes effect only for a context created afterwards, as WebGL fixes its attributes at creation.
void BrowserPage::PreserveDrawingBuffer(bool on) { swipeblade_preserve_drawing_buffer(on ? 1 : 0); }

bool BrowserPage::DrawingBufferPreserved() { return swipeblade_drawing_buffer_preserved() != 0; }

float BrowserPage::NotchFraction() {
    const double f = swipeblade_notch_fraction();
    // Clamps the page's value to 0..1: 1.7 becomes 1 and -0.2 becomes 0. NaN fails the comparison
    // and also gives 0.
    return f > 0.0 ? static_cast<float>(std::min(f, 1.0)) : 0.0f;
}

}  // namespace engine
