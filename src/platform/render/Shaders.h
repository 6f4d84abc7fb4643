// SPDX-License-Identifier: MIT
#pragma once

// Shader bodies without their #version line: the backend prefixes "#version 330 core" on
// the desktop or "#version 300 es" plus precision lines on phones.
namespace engine::shaders {

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aRim;
layout(location = 5) in vec4 aParams;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vRim;
out vec4 vParams;
void main() {
    vWorld = aPosition;
    vNormal = aNormal;
    vUv = aUv;
    vColor = aColor;
    vRim = aRim;
    vParams = aParams;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vRim;
in vec4 vParams;
uniform sampler2D uTex;
uniform vec3 uSky;
uniform vec3 uEquator;
uniform vec3 uGround;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTex, vUv) * vColor;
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
    if (vRim.a > 0.0) {
        vec3 toEye = normalize(uCameraPos - vWorld);
        float fresnel = pow(1.0 - clamp(abs(dot(n, toEye)), 0.0, 1.0), vParams.y * 16.0);
        colour += vRim.rgb * fresnel * vRim.a;
        alpha = clamp(alpha + fresnel * vRim.a, 0.0, 1.0);
    }
    fragColor = vec4(colour, alpha);
}
)";

inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProj * vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * vColor;
}
)";

}  // namespace engine::shaders
