// SPDX-License-Identifier: MIT
#pragma once
// Camera-facing particles simulated in world space: emitted for `duration`
// seconds (or in cycles when looping) at a rate plus bursts, each living
// out its lifetime with colour and size over life. stop() ends emission
// while live particles finish; is_alive() tells whether any remain.
//
// Simulated by RenderSystem::update with the scaled frame time, so
// particles freeze at time scale 0. Uses its own random source so effects
// never change the game's random draws.
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"

namespace engine {

struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
};

// Piecewise-linear colour over 0..1 (empty: white).
struct ColorGradient {
    std::vector<std::pair<float, glm::vec4>> keys;  // sorted by time
    glm::vec4 evaluate(float t) const;
};

// Piecewise-linear factor over 0..1 (empty: 1).
struct FloatCurve {
    std::vector<std::pair<float, float>> keys;  // sorted by time
    float evaluate(float t) const;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float start_size = 1.0f;
    glm::vec4 start_color{1.0f};
    // Current values (start times the over-life curves).
    float size = 1.0f;
    glm::vec4 color{1.0f};
};

class ParticleSystem : public Component {
public:
    // ---- emission ----
    float duration = 1.0f;  // seconds of one cycle
    bool looping = false;
    bool play_on_awake = true;     // starts when it first becomes active
    float rate_over_time = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int max_particles = 1000;

    // ---- start values (drawn uniformly per particle) ----
    FloatRange start_lifetime{1.0f, 1.0f};  // seconds
    FloatRange start_speed{5.0f, 5.0f};     // units per second
    FloatRange start_size{1.0f, 1.0f};      // world units (billboard width)
    glm::vec4 start_color_min{1.0f};        // a colour between the two (display)
    glm::vec4 start_color_max{1.0f};

    // ---- shape: points in a sphere of shape_radius around the object,
    // moving within shape_angle degrees of its forward (180: every way) ----
    float shape_radius = 0.0f;
    float shape_angle = 25.0f;

    // ---- over life ----
    ColorGradient color_over_life;  // multiplies the start colour
    FloatCurve size_over_life;      // multiplies the start size
    float gravity_modifier = 0.0f;  // times 9.81 units/s^2 downward
    float drag = 0.0f;              // velocity loses this fraction per second

    MaterialPtr material;  // null: a soft round puff, alpha blended

    void play();
    // Stops emitting; live particles finish unless clear is set.
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    // Emits count particles now (also when stopped).
    void emit(int count);

    bool is_emitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool is_alive() const { return emitting_ || !particles_.empty(); }
    std::size_t particle_count() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by dt seconds (RenderSystem calls it each frame).
    void simulate(float dt);
    void set_seed(std::uint32_t seed) { rng_ = seed ? seed : 1u; }

protected:
    void on_attach() override;
    void on_detach() override;

private:
    float random01();
    float range(FloatRange r) { return r.min + (r.max - r.min) * random01(); }
    void spawn_one();
    void update_looks(Particle& p) const;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool awoken_ = false;
    float elapsed_ = 0.0f;
    float emit_accumulator_ = 0.0f;
    std::uint32_t rng_ = 1;
};

}  // namespace engine
