// SPDX-License-Identifier: MIT
#pragma once

// Shader bodies without their #version line: the backend prefixes "#version 330 core" on
// the desktop or "#version 300 es" plus precision lines on phones, and the variant's defines:
// TEXTURED (else the colour alone, as most of the board is) and RIM (the fresnel term).
// Software GL shades every input of every fragment, so a draw leaves out what it does not use.
namespace engine::shaders {

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aRim;
layout(location = 5) in vec4 aParams;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec2 vParams;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef RIM
out vec3 vWorld;
out vec4 vRim;
#endif
void main() {
    vNormal = aNormal;
    vColor = aColor;
    vParams = aParams.xy;
#ifdef TEXTURED
    vUv = aUv;
#endif
#ifdef RIM
    vWorld = aPosition;
    vRim = aRim;
#endif
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vParams;
#ifdef TEXTURED
in vec2 vUv;
#endif
#ifdef RIM
in vec3 vWorld;
in vec4 vRim;
#endif
uniform sampler2D uTex;
uniform vec3 uSky;
uniform vec3 uEquator;
uniform vec3 uGround;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 base = texture(uTex, vUv) * vColor;
#else
    vec4 base = vColor;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 colour = base.rgb;
    float alpha = base.a;
    if (vParams.x > 0.5) {
        // Soft three-colour ambient by facing, plus a wrapped diffuse so shadows never go black.
        float up = n.y;
        vec3 ambient = up >= 0.0 ? mix(uEquator, uSky, up) : mix(uEquator, uGround, -up);
        float wrapped = max((dot(n, uLightDir) + 0.25) / 1.25, 0.0);
        colour = base.rgb * (ambient * 0.75 + uLightColor * wrapped * 0.6);
    }
#ifdef RIM
    if (vRim.a > 0.0) {
        vec3 toEye = normalize(uCameraPos - vWorld);
        float fresnel = pow(1.0 - clamp(abs(dot(n, toEye)), 0.0, 1.0), vParams.y * 16.0);
        colour += vRim.rgb * fresnel * vRim.a;
        alpha = clamp(alpha + fresnel * vRim.a, 0.0, 1.0);
    }
#endif
    fragColor = vec4(colour, alpha);
}
)";

inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
#ifdef TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
void main() {
#ifdef TEXTURED
    vUv = aUv;
#endif
    vColor = aColor;
    gl_Position = uProj * vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
in vec4 vColor;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    fragColor = texture(uTex, vUv) * vColor;
#else
    fragColor = vColor;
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
