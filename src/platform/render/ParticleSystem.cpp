// SPDX-License-Identifier: MIT
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {

namespace {
// Interpolates linearly between keys, which must be in ascending time order, and holds the end
// values outside them. Keys 0, 1, 0 at times 0, 0.5 and 1 give 0.5 at t = 0.75.
template <class T, class Key>
T evaluate_keys(const std::vector<std::pair<float, Key>>& keys, float t, T fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            float span = keys[i].first - keys[i - 1].first;
            float f = span > 0.0f ? (t - keys[i - 1].first) / span : 1.0f;
            return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * f;
        }
    }
    return keys.back().second;
}
}  // namespace

glm::vec4 ColorGradient::evaluate(float t) const {
    return evaluate_keys<glm::vec4>(keys, t, glm::vec4(1.0f));
}

float FloatCurve::evaluate(float t) const {
    return evaluate_keys<float>(keys, t, 1.0f);
}

float ParticleSystem::random01() {
    // xorshift32: cheap, and private to this system.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // A float holds 24 bits exactly, so dropping the low 8 keeps the result below 1 with no
    // rounding up.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// Calling this while already emitting changes nothing; the cycle restarts only after emission has
// stopped.
void ParticleSystem::play() {
    awoken_ = true;
    if (!emitting_) {
        emitting_ = true;
        elapsed_ = 0.0f;
        emit_accumulator_ = 0.0f;
        // Bursts at time 0 go out with the first simulated frame.
    }
}

void ParticleSystem::stop(bool clear_particles) {
    awoken_ = true;  // an explicit stop overrides playing on awake
    emitting_ = false;
    if (clear_particles) particles_.clear();
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) spawn_one();
}

// At the particle limit the request is dropped, not queued, and a negative limit counts as 0.
void ParticleSystem::spawn_one() {
    if (static_cast<int>(particles_.size()) >= std::max(0, max_particles)) return;
    const Transform& t = transform();
    const glm::quat rot = t.rotation();
    // Direction within the cone around +Z: uniform on the spherical cap.
    float cos_max = std::cos(glm::radians(std::clamp(shape_angle, 0.0f, 180.0f)));
    // Equal steps in z cover equal areas of a sphere, so a uniform z spreads directions evenly. A
    // shape angle of 90 degrees gives z from 0 to 1, half the sphere.
    float z = 1.0f - random01() * (1.0f - cos_max);
    float phi = random01() * 6.2831853f;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    glm::vec3 dir{r * std::cos(phi), r * std::sin(phi), z};
    glm::vec3 offset{0.0f};
    if (shape_radius > 0.0f) {
        // A point inside the sphere along a random direction.
        float u = random01() * 2.0f - 1.0f, a = random01() * 6.2831853f;
        float s = std::sqrt(std::max(0.0f, 1.0f - u * u));
        // Volume grows with the cube of the radius, so without the cube root points would crowd
        // the centre.
        offset =
            glm::vec3(s * std::cos(a), s * std::sin(a), u) * (shape_radius * std::cbrt(random01()));
    }
    Particle p;
    // Position and velocity are stored in world space, so particles already in flight don't follow
    // the emitter when it moves.
    p.position = t.position() + rot * offset;
    p.velocity = rot * dir * range(start_speed);
    // The floor matters because update_looks divides by the lifetime.
    p.lifetime = std::max(1e-3f, range(start_lifetime));
    p.start_size = range(start_size);
    p.start_color = glm::mix(start_color_min, start_color_max, random01());
    update_looks(p);
    particles_.push_back(p);
}

// Works from the start values each time, so the curves don't compound from frame to frame.
void ParticleSystem::update_looks(Particle& p) const {
    float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = p.start_size * size_over_life.evaluate(life);
    p.color = p.start_color * color_over_life.evaluate(life);
}

void ParticleSystem::simulate(float dt) {
    // Playing on awake waits for the first simulated frame, so settings made
    // right after adding the component still count.
    if (!awoken_) {
        awoken_ = true;
        if (play_on_awake) play();
    }
    if (dt <= 0.0f) return;
    // Age and move the live particles first, so that new ones start fresh.
    const float g = 9.81f * gravity_modifier;
    // Clamped so that strong drag stops a particle and doesn't reverse it: drag 5 with dt 0.3
    // would otherwise give a factor of -0.5.
    const float keep = drag > 0.0f ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    // Survivors are moved down in place, keeping their order, and the resize below drops the tail.
    std::size_t out = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.y -= g * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        update_looks(p);
        particles_[out++] = p;
    }
    particles_.resize(out);

    if (!emitting_) return;
    // A zero duration would make every step zero, and a looping system would never leave the loop
    // below.
    const float cycle = std::max(duration, 1e-3f);
    float from = elapsed_;
    float remaining = dt;
    // Splits the frame where cycles end. With duration 1, elapsed time 0.9 and dt 0.25, the steps
    // are 0.1 and 0.15, and bursts at time 0 go out again with the second.
    while (emitting_ && remaining > 0.0f) {
        float step = std::min(remaining, cycle - from);
        float to = from + step;
        // The interval includes its start but not its end, so a burst on the border between two
        // steps fires once.
        for (const ParticleBurst& b : bursts)
            if (b.time >= from && b.time < to) emit(b.count);
        // The fraction carries over between frames: 10 per second at 0.016 s adds 0.16 a frame, so
        // the first particle comes on the seventh, leaving 0.12.
        emit_accumulator_ += std::max(0.0f, rate_over_time) * step;
        int n = static_cast<int>(emit_accumulator_);
        emit_accumulator_ -= static_cast<float>(n);
        emit(n);
        remaining -= step;
        from = to;
        if (from >= cycle) {
            if (looping) {
                from = 0.0f;
            } else {
                emitting_ = false;
                from = cycle;
            }
        }
    }
    elapsed_ = from;
}

void ParticleSystem::on_attach() {
    if (auto* rs = world().system<RenderSystem>()) rs->add(*this);
}

void ParticleSystem::on_detach() {
    if (auto* rs = world().system<RenderSystem>()) rs->remove(*this);
}

}  // namespace engine
