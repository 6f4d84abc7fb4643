// SPDX-License-Identifier: MIT
#pragma once

// Shader bodies without their #version line: the backend prefixes "#version 330 core" on
// the desktop or "#version 300 es" plus precision lines on phones, and the variant's defines:
// TEXTURED (else the colour alone, as most of the board is), RIM (the fresnel term) and
// TWO_SIDED (faces drawn from both sides). Software GL shades every input of every fragment,
// so a draw leaves out what it does not use, and the light is worked out per vertex.
// uDark (0 unless set) darkens a draw as a black shade blended over it later would: blending
// is linear, so darkening every colour that makes a pixel darkens the pixel. A sprite's
// colours stay within 0..1, so its vertices carry it; a mesh's light may pass 1, which the
// target clamps, so its fragments clamp and darken.
namespace engine::shaders {

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aRim;
layout(location = 5) in vec4 aParams;
uniform mat4 uViewProj;
uniform vec3 uSky;
uniform vec3 uEquator;
uniform vec3 uGround;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
out vec4 vColor;
#ifdef TWO_SIDED
out vec4 vBack;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef RIM
out vec3 vNormal;
out vec3 vWorld;
out vec4 vRim;
out float vPower;
#endif
vec3 Light(vec3 n) {
    // Soft three-colour ambient by facing, plus a wrapped diffuse so shadows never go black.
    float up = n.y;
    vec3 ambient = up >= 0.0 ? mix(uEquator, uSky, up) : mix(uEquator, uGround, -up);
    float wrapped = max((dot(n, uLightDir) + 0.25) / 1.25, 0.0);
    return ambient * 0.75 + uLightColor * wrapped * 0.6;
}
void main() {
    // The light is smooth over a face, so it is worked out per corner and interpolated:
    // software GL pays for every operation of the fragment shader once per pixel.
    vec3 n = normalize(aNormal);
    vColor = aColor;
    if (aParams.x > 0.5) vColor.rgb = aColor.rgb * Light(n);
#ifdef TWO_SIDED
    // Seen from behind, a face is lit as its back.
    vBack = aColor;
    if (aParams.x > 0.5) vBack.rgb = aColor.rgb * Light(-n);
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
#ifdef RIM
    vNormal = n;
    vWorld = aPosition;
    vRim = aRim;
    vPower = aParams.y * 16.0;
#endif
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec4 vColor;
#ifdef TWO_SIDED
in vec4 vBack;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
#ifdef RIM
in vec3 vNormal;
in vec3 vWorld;
in vec4 vRim;
in float vPower;
uniform vec3 uCameraPos;
#endif
uniform float uDark;  // how much a shade drawn later darkens this draw (0: none)
out vec4 fragColor;
void main() {
#ifdef TWO_SIDED
    vec4 lit = gl_FrontFacing ? vColor : vBack;
#else
    vec4 lit = vColor;
#endif
#ifdef TEXTURED
    vec4 colour = texture(uTex, vUv) * lit;
#else
    vec4 colour = lit;
#endif
#ifdef RIM
    if (vRim.a > 0.0) {
        vec3 n = normalize(vNormal);
        vec3 toEye = normalize(uCameraPos - vWorld);
        float fresnel = pow(1.0 - clamp(abs(dot(n, toEye)), 0.0, 1.0), vPower);
        colour.rgb += vRim.rgb * fresnel * vRim.a;
        colour.a = clamp(colour.a + fresnel * vRim.a, 0.0, 1.0);
    }
#endif
    // Light and rim can pass 1, which the target clamps before it blends: so does the shade.
    fragColor = vec4(min(colour.rgb, vec3(1.0)) * (1.0 - uDark), colour.a);
}
)";

inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSlot;
uniform mat4 uProj;
uniform float uDark;  // how much a shade drawn later darkens this draw (0: none)
out vec2 vUv;
out vec4 vColor;
flat out float vSlot;
void main() {
    vUv = aUv;
    vColor = vec4(aColor.rgb * (1.0 - uDark), aColor.a);
    vSlot = aSlot;
    gl_Position = uProj * vec4(aPosition, 0.0, 1.0);
}
)";

// One draw covers up to four textures: each vertex names the one it samples (0: none).
// Software GL runs every branch of a fragment shader for every pixel, so it draws each run
// of one slot on its own instead, with SOLID (no texture) or SINGLE (uTex0 only).
// The interface's textures have no mipmaps, so level 0 is what a plain lookup would read,
// and no lookup depends on derivatives inside the branches.
inline constexpr const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in float vSlot;
uniform sampler2D uTex0;
uniform sampler2D uTex1;
uniform sampler2D uTex2;
uniform sampler2D uTex3;
out vec4 fragColor;
void main() {
#if defined(SOLID)
    fragColor = vColor;
#elif defined(SINGLE)
    fragColor = textureLod(uTex0, vUv, 0.0) * vColor;
#else
    vec4 c = vColor;
    if (vSlot > 0.5) {
        if (vSlot < 1.5)
            c *= textureLod(uTex0, vUv, 0.0);
        else if (vSlot < 2.5)
            c *= textureLod(uTex1, vUv, 0.0);
        else if (vSlot < 3.5)
            c *= textureLod(uTex2, vUv, 0.0);
        else
            c *= textureLod(uTex3, vUv, 0.0);
    }
    fragColor = c;
#endif
}
)";

// Edge smoothing after the 3D of a frame drawn without multisampling: where the luma of a
// pixel's diagonal neighbours jumps, it blends along the edge's direction (the well-known
// fast approximate anti-aliasing, in its small form: five taps, four more on edges).
inline constexpr const char* kSmoothVertex = R"(
out vec2 vUv;
void main() {
    // One triangle over the whole viewport, made from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kSmoothFragment = R"(
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uTexel;
uniform vec4 uArea;  // the viewport in uv: offset, size
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 uv = uArea.xy + vUv * uArea.zw;
    vec3 m = texture(uTex, uv).rgb;
    vec3 nw = texture(uTex, uv + vec2(-1.0, -1.0) * uTexel).rgb;
    vec3 ne = texture(uTex, uv + vec2(1.0, -1.0) * uTexel).rgb;
    vec3 sw = texture(uTex, uv + vec2(-1.0, 1.0) * uTexel).rgb;
    vec3 se = texture(uTex, uv + vec2(1.0, 1.0) * uTexel).rgb;
    float lm = Luma(m), lnw = Luma(nw), lne = Luma(ne), lsw = Luma(sw), lse = Luma(se);
    float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
    if (hi - lo < max(0.0312, hi * 0.125)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uTex, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uTex, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uTex, uv - dir * 0.5).rgb + texture(uTex, uv + dir * 0.5).rgb);
    float lb = Luma(b);
    fragColor = vec4((lb < lo || lb > hi) ? a : b, 1.0);
}
)";

}  // namespace engine::shaders
