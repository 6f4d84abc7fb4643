// SPDX-License-Identifier: MIT
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"

namespace engine {

// Simulates particles on the CPU and turns them into camera-facing quads. Play resets the clock,
// Tick emits what is due and then moves and ages the particles, and Collect rebuilds the quads
// from them for the camera it is given. Size and colour are worked out from age over lifetime at
// draw time, the colour by way of the gradient, which expects its keys in ascending time. Stopping
// ends emission only; live particles run out their time unless cleared.
glm::vec4 ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return glm::vec4(1.0f);
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return glm::mix(keys[i - 1].color, keys[i].color, f);
        }
    }
    return keys.back().color;
}

const std::shared_ptr<Texture>& ParticleSystem::SoftDisc() {
    // Built on the first call and shared by the systems that have no texture of their own.
    static const std::shared_ptr<Texture> texture = [] {
        constexpr int kSize = 32;
        std::vector<std::uint8_t> px(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Maps pixel centres to -1..1: column 0 gives -0.96875 and column 31 gives
                // 0.96875, so the disc is symmetric.
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Opaque out to 0.55 of the radius, then fading to nothing at 1, which leaves the
                // corners clear.
                const float a = 1.0f - glm::smoothstep(0.55f, 1.0f, d);
                std::uint8_t* p = &px[(y * kSize + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(glm::clamp(a, 0.0f, 1.0f) * 255.0f);
            }
        return std::make_shared<Texture>(kSize, kSize, px.data());
    }();
    return texture;
}

void ParticleSystem::OnActivated() {
    Renderable::OnActivated();
    // `started_` limits this to the first activation; switching the object off and on again does
    // not restart the effect.
    if (playOnAwake && !started_) Play();
    started_ = true;
}

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
    // Tick walks the bursts with one index and stops at the first that is not due, so they must be
    // in time order. Particles still alive from an earlier run are kept.
    std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    // In world space a particle takes the object's place and turn at birth and is then independent
    // of it. Otherwise it stays in local space and Collect applies the object's current matrix.
    const glm::vec3 origin = worldSpace ? t.position() : glm::vec3(0.0f);
    const glm::quat rotation = worldSpace ? t.rotation() : glm::quat(1, 0, 0, 0);
    const bool looks = looksStream;
    auto range = [looks](float min, float max) {
        return looks ? Random::LookRange(min, max) : Random::Range(min, max);
    };
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        glm::vec3 offset(0.0f), direction(0, 1, 0);
        switch (shape) {
            case Shape::Point: break;
            case Shape::Sphere: {
                const float z = range(-1.0f, 1.0f);
                const float a = range(0.0f, glm::two_pi<float>());
                // An even draw of height and angle spreads directions evenly over the sphere; r is
                // the ring's radius at that height, 0.8 for z = 0.6. The offset lies along the
                // same direction, so particles fly outwards.
                const float r = std::sqrt(std::max(0.0f, 1 - z * z));
                direction = glm::vec3(r * std::cos(a), z, r * std::sin(a));
                offset = direction * shapeRadius * range(0.0f, 1.0f);
                break;
            }
            case Shape::Cone:
            case Shape::Circle: {
                const float a = range(0.0f, glm::two_pi<float>());
                // The root keeps particles from crowding around the axis: a draw of 0.25 gives
                // half the full angle. The angle is measured from the local up axis, so Circle
                // covers the upper half-sphere.
                const float spread =
                    glm::radians(shape == Shape::Cone ? coneAngle : 90.0f) * std::sqrt(range(0.0f, 1.0f));
                direction = glm::vec3(std::sin(spread) * std::cos(a), std::cos(spread), std::sin(spread) * std::sin(a));
                offset = glm::vec3(std::cos(a), 0, std::sin(a)) * shapeRadius * range(0.0f, 1.0f);
                break;
            }
        }
        Particle p;
        p.position = origin + rotation * offset;
        p.velocity = rotation * direction * range(startSpeed.x, startSpeed.y);
        p.age = 0;
        // The floor keeps the division by lifetime in Collect away from zero.
        p.lifetime = std::max(0.01f, range(startLifetime.x, startLifetime.y));
        p.size = range(startSize.x, startSize.y);
        particles_.push_back(p);
    }
}

void ParticleSystem::Tick(float dt) {
    if (playing_) {
        time_ += dt;
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) Emit(bursts[nextBurst_++].count);
        // Carries fractions of a particle between ticks. At 10 per second and 0.016 s a tick adds
        // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        emitDebt_ += rateOverTime * dt;
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        if (due > 0) Emit(due);
        if (time_ >= duration) {
            if (looping && duration > 0) {
                // Keeps the overshoot so loops do not drift: 2.1 with a duration of 2 restarts at
                // 0.1. Bursts due by then fire on the next tick.
                time_ = std::fmod(time_, duration);
                nextBurst_ = 0;
            } else {
                playing_ = false;
            }
        }
    }
    // Clamped so that strong drag or a long step stops a particle instead of reversing it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());
}

void ParticleSystem::Collect(const RenderContext& context) {
    if (particles_.empty()) return;
    const glm::mat4 toWorld = worldSpace ? glm::mat4(1.0f) : transform().localToWorldMatrix();
    vertices_.clear();
    indices_.clear();
    glm::vec3 lo(1e30f), hi(-1e30f);
    const glm::vec3 right = context.cameraRight, up = context.cameraUp, normal = -context.cameraForward;
    for (const Particle& p : particles_) {
        const float life = p.age / p.lifetime;
        const float size = p.size * glm::mix(sizeOverLifetime.x, sizeOverLifetime.y, life) * 0.5f;
        const glm::vec4 colour = startColor * colorOverLifetime.Evaluate(life);
        // Invisible particles are left out of the bounds as well as the quads.
        if (colour.a <= 0.0f || size <= 0.0f) continue;
        const glm::vec3 c = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
        lo = glm::min(lo, c), hi = glm::max(hi, c);
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        const glm::vec3 r = right * size, u = up * size;
        vertices_.push_back(MakeVertex(c - r - u, normal, {0, 1}, colour));
        vertices_.push_back(MakeVertex(c + r - u, normal, {1, 1}, colour));
        vertices_.push_back(MakeVertex(c + r + u, normal, {1, 0}, colour));
        vertices_.push_back(MakeVertex(c - r + u, normal, {0, 0}, colour));
        // Two triangles share the corners base and base + 2. `base` is the quad's first vertex, 8
        // for the third quad.
        indices_.insert(indices_.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    if (vertices_.empty()) return;
    const glm::vec3 center = (lo + hi) * 0.5f;
    // The box spans particle centres only, so the radius is padded by the largest starting size.
    if (!context.Visible(center, glm::length(hi - lo) * 0.5f + startSize.y)) return;
    // The item points into this component's own buffers, which the next Collect overwrites.
    context.Submit(DrawItem{vertices_.data(), static_cast<std::uint32_t>(vertices_.size()), indices_.data(),
                            static_cast<std::uint32_t>(indices_.size()), texture ? texture.get() : SoftDisc().get(),
                            blend, true, 0, center});
}

}  // namespace engine
