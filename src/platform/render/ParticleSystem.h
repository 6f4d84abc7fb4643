// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Renderable.h"

namespace engine {

class Texture;

// A colour that changes over a particle's life: keys at times 0..1, blended linearly.
struct ColorGradient {
    struct Key {
        float time;
        glm::vec4 color;
    };
    std::vector<Key> keys{{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f)}};
    glm::vec4 Evaluate(float t) const;
};

// Camera-facing particles: sparks of a hit, dust of a landing, coins of a reward. Emits
// at a rate and in timed bursts, moves particles with speed and gravity, and changes their
// colour and size over their life. All random draws use engine::Random, so replays match.
// Ticked by the Renderer after LateUpdate in game time; lives with its object.
class ParticleSystem final : public Renderable {
public:
    struct Burst {
        float time;  // seconds after Play
        int count;
    };
    enum class Shape { Point, Sphere, Cone, Circle };

    // Emission
    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<Burst> bursts;
    int maxParticles = 500;
    Shape shape = Shape::Cone;
    float shapeRadius = 0.1f;
    float coneAngle = 25.0f;  // degrees around the object's up axis
    bool worldSpace = true;   // particles stay where they were emitted when the object moves
    // Draw from the looks stream: an effect added later leaves the draws of play, and so the
    // way a seed plays, as they were.
    bool looksStream = false;

    // Particles
    glm::vec2 startLifetime{1.0f, 1.0f};  // min, max seconds
    glm::vec2 startSpeed{1.0f, 2.0f};
    glm::vec2 startSize{0.2f, 0.3f};
    glm::vec4 startColor{1.0f};
    float gravity = 0.0f;  // units per second squared, downwards
    float drag = 0.0f;     // fraction of speed lost per second
    ColorGradient colorOverLifetime;
    glm::vec2 sizeOverLifetime{1.0f, 1.0f};  // size multiplier at birth and at death
    BlendMode blend = BlendMode::Alpha;
    std::shared_ptr<Texture> texture;  // null: a soft disc

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    // True while playing or while particles are still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Tick(float deltaTime) override;
    void Collect(const RenderContext& context) override;

    static const std::shared_ptr<Texture>& SoftDisc();

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
    };
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    void OnActivated() override;

private:
    std::vector<Particle> particles_;
    std::vector<Vertex3D> vertices_;
    std::vector<std::uint32_t> indices_;
    float time_ = 0;
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
    bool playing_ = false;
    bool started_ = false;
};

}  // namespace engine
