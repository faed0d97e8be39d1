// SPDX-License-Identifier: MIT
#include "templates/EffectTemplates.hpp"

#include "art/Art.hpp"
#include "destruction/ExplodeFxParticles.hpp"
#include "destruction/PhysicExplode.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "level/GameLayers.hpp"
#include "menus/GameSettings.hpp"
#include "sound/SoundClips.hpp"

namespace treadfire::content {

namespace {

using engine::ParticleSystem;
using Kind = art::ParticleKind;

// One burst of particles from a child object; the systems stop by themselves
// after `duration`, ExplodeFxParticles removes them.
struct Burst {
    // Several templates fill this struct by position, so moving or inserting a field would shift
    // their values; new fields belong at the end.
    const char* name;
    Kind kind;
    // Particles released at once at time zero. Zero sets no burst, for a caller that schedules its
    // own.
    int count;
    engine::FloatRange lifetime, speed, size;
    // The two ends of the start colour range, passed on as its minimum and maximum.
    glm::vec4 color_a, color_b;
    // Negative values make particles rise, as the fire and smoke do; positive ones pull sparks
    // back down.
    float gravity = 0.0f;
    float drag = 0.0f;
    // Spread around the upward axis, in degrees: 8 gives the narrow spawn column, 90 the flat
    // rings, and the default 180 leaves no direction out.
    float angle = 180.0f;
    float radius = 0.1f;
    float rate = 0.0f;  // extra particles per second while emitting
    float duration = 0.2f;
    glm::vec3 offset{0.0f, 0.3f, 0.0f};
};

// Makes a child object for the burst and copies the settings onto its particle system. The
// returned reference lets callers replace single settings afterwards and pass the system to
// add_fx.
ParticleSystem& add_burst(engine::GameObject& root, const Burst& b) {
    auto& o = root.world().create(b.name, &root);
    o.transform().set_local_position(b.offset);
    // Emit upward: +Z of the system turned to world up.
    o.transform().set_local_rotation(engine::math::euler({-90.0f, 0.0f, 0.0f}));
    auto& ps = o.add_component<ParticleSystem>();
    ps.duration = b.duration;
    ps.rate_over_time = b.rate;
    if (b.count > 0) ps.bursts = {{0.0f, b.count}};
    ps.start_lifetime = b.lifetime;
    ps.start_speed = b.speed;
    ps.start_size = b.size;
    ps.start_color_min = b.color_a;
    ps.start_color_max = b.color_b;
    ps.shape_angle = b.angle;
    ps.shape_radius = b.radius;
    ps.gravity_modifier = b.gravity;
    ps.drag = b.drag;
    // The keys stay white and change only alpha: full at birth, 0.7 at 60 per cent of life and
    // zero at the end, so particles fade out rather than vanish.
    ps.color_over_life.keys = {{0.0f, {1, 1, 1, 1}}, {0.6f, {1, 1, 1, 0.7f}}, {1.0f, {1, 1, 1, 0}}};
    // Particles swell quickly and then slowly: one with a start size of 1.0 begins at 0.6, reaches
    // 1.0 at 30 per cent of its life and ends at 1.2.
    ps.size_over_life.keys = {{0.0f, 0.6f}, {0.3f, 1.0f}, {1.0f, 1.2f}};
    ps.material = art::particle_material(b.kind);
    return ps;
}

// Hands up to three systems to one component on the root, with null for an unused slot. All three
// share one pair of times, so systems that need other times go into a second component, as in the
// kill explosion.
ExplodeFxParticles& add_fx(engine::GameObject& root, ParticleSystem* a, ParticleSystem* b,
                           ParticleSystem* c, float emit, float fade) {
    auto& fx = root.add_component<ExplodeFxParticles>();
    fx.PS = a;
    fx.PS2 = b;
    fx.PS3 = c;
    fx.TimeD = emit;
    fx.TimeDestroyObject = fade;
    return fx;
}

// Additive: dim colours add up to a bright core without washing out white.
const glm::vec4 kFireA{0.85f, 0.5f, 0.16f, 0.55f}, kFireB{0.7f, 0.28f, 0.06f, 0.5f};
const glm::vec4 kSparkA{1.0f, 0.95f, 0.6f, 1.0f}, kSparkB{1.0f, 0.6f, 0.2f, 1.0f};
// The kill flash with soft flashes on: a dim glow of the fireball's colour.
const glm::vec4 kSoftFlashA{0.9f, 0.55f, 0.25f, 0.35f}, kSoftFlashB{0.8f, 0.45f, 0.2f, 0.3f};

// The fireball, sparks and smoke of a tank or barrel, and the push.
void build_large(engine::GameObject& root) {
    // High drag brakes the fire soon after it bursts out, and the slightly negative gravity lets
    // it drift up.
    auto& fire = add_burst(root, {.name = "Fire",
                                  .kind = Kind::Explosion,
                                  .count = 30,
                                  .lifetime = {0.45f, 0.8f},
                                  .speed = {1.5f, 3.5f},
                                  .size = {1.0f, 1.9f},
                                  .color_a = kFireA,
                                  .color_b = kFireB,
                                  .gravity = -0.1f,
                                  .drag = 2.5f,
                                  .radius = 0.4f,
                                  .offset = {0.0f, 0.5f, 0.0f}});
    // Faster and much smaller than the fire, so the sparks leave the fireball; their gravity of
    // 0.8 bends them back down.
    auto& sparks = add_burst(root, {.name = "Sparks",
                                    .kind = Kind::Spark,
                                    .count = 28,
                                    .lifetime = {0.4f, 0.8f},
                                    .speed = {4.0f, 8.0f},
                                    .size = {0.07f, 0.15f},
                                    .color_a = kSparkA,
                                    .color_b = kSparkB,
                                    .gravity = 0.8f,
                                    .drag = 0.8f,
                                    .angle = 80.0f,
                                    .radius = 0.2f});
    // The smoke rises out of the fireball a moment later, so the flash shows first.
    auto& smoke = add_burst(root, {.name = "Smoke",
                                   .kind = Kind::Smoke,
                                   .count = 0,
                                   .lifetime = {1.4f, 2.4f},
                                   .speed = {0.6f, 1.4f},
                                   .size = {0.9f, 1.7f},
                                   .color_a = {0.3f, 0.28f, 0.27f, 0.55f},
                                   .color_b = {0.5f, 0.47f, 0.44f, 0.45f},
                                   .gravity = -0.05f,
                                   .drag = 1.0f,
                                   .angle = 60.0f,
                                   .radius = 0.4f,
                                   .duration = 0.8f,
                                   .offset = {0.0f, 0.7f, 0.0f}});
    // Replaces the burst list that a count of 0 left unset: 8 particles at 0.25 s and 5 at 0.45 s.
    // Both times must stay below the system's duration of 0.8 s, or the burst would come after
    // emission has ended.
    smoke.bursts = {{0.25f, 8}, {0.45f, 5}};
    // The emission time equals the smoke's duration, the longest of the three; a shorter one could
    // cut into the smoke's later burst.
    add_fx(root, &fire, &sparks, &smoke, 0.8f, 2.6f);
    root.add_component<PhysicExplode>();  // radius 5, power 10
}

}  // namespace

engine::Template small_explosion_template() {
    // The template is made once, but the lambda runs for each build, so it captures nothing and
    // takes everything from the root.
    static engine::Template t("SmallExplosion", [](engine::GameObject& root) {
        add_effect_sound(root, sound::Effect::ExplosionSmall);
        // The list stops after gravity 0 and drag 2, so the fire keeps the default full spread,
        // radius 0.1, duration 0.2 and offset 0.3 up.
        auto& fire = add_burst(root, {"Fire",
                                      Kind::Explosion,
                                      14,
                                      {0.25f, 0.45f},
                                      {1.0f, 2.5f},
                                      {0.35f, 0.7f},
                                      kFireA,
                                      kFireB,
                                      0.0f,
                                      2.0f});
        auto& sparks = add_burst(root, {"Sparks",
                                        Kind::Spark,
                                        10,
                                        {0.25f, 0.5f},
                                        {3.0f, 5.0f},
                                        {0.06f, 0.12f},
                                        kSparkA,
                                        kSparkB,
                                        0.6f,
                                        1.0f});
        // No smoke, so the third slot is null. The longest spark lives 0.5 s, well inside the 0.8
        // s given here.
        add_fx(root, &fire, &sparks, nullptr, 0.25f, 0.8f);
        auto& push = root.add_component<PhysicExplode>();
        // Narrows the push from the radius 5 and power 10 that the large explosion keeps.
        push.radius = 2.0f;
        push.power = 2.0f;
    });
    return t;
}

engine::Template large_explosion_template() {
    // Adds no sound here, unlike the small explosion; the barrel that uses this effect carries its
    // own source.
    static engine::Template t("LargeExplosion",
                              [](engine::GameObject& root) { build_large(root); });
    return t;
}

engine::Template kill_explosion_template() {
    static engine::Template t("KillExplosion", [](engine::GameObject& root) {
        // Starts from the complete large explosion, its push included, so a change in build_large
        // alters kills as well as barrels.
        build_large(root);
        // A short white flash over the fireball and a flat ring of fast
        // sparks: the kill reads at once, before the smoke. Soft flashes
        // make it a dim orange glow; the draws stay the same either way.
        const bool soft = game_settings().soft_flashes;
        // The setting is read each time the effect is built, so a change shows from the next kill
        // on. Only the two colours depend on it; count, size and timing do not.
        auto& flash =
            add_burst(root, {.name = "Flash",
                             .kind = Kind::MuzzleFlash,
                             .count = 4,
                             .lifetime = {0.1f, 0.16f},
                             .speed = {0.0f, 0.3f},
                             .size = {3.2f, 4.2f},
                             .color_a = soft ? kSoftFlashA : glm::vec4{1.0f, 0.97f, 0.88f, 1.0f},
                             .color_b = soft ? kSoftFlashB : glm::vec4{1.0f, 0.9f, 0.7f, 1.0f},
                             .radius = 0.05f,
                             .duration = 0.1f,
                             .offset = {0.0f, 0.6f, 0.0f}});
        // Replaces the common size curve with a flatter one, so the flash is large from its first
        // frame: a particle of size 4.0 starts at 2.8 instead of 2.4.
        flash.size_over_life.keys = {{0.0f, 0.7f}, {0.4f, 1.0f}, {1.0f, 1.1f}};
        // The high speed throws the sparks far at once and the drag of 3 brakes them, so the ring
        // opens fast and then hangs.
        auto& ring = add_burst(root, {.name = "Ring",
                                      .kind = Kind::Spark,
                                      .count = 40,
                                      .lifetime = {0.25f, 0.45f},
                                      .speed = {9.0f, 13.0f},
                                      .size = {0.08f, 0.16f},
                                      .color_a = kSparkA,
                                      .color_b = {1.0f, 1.0f, 0.9f, 1.0f},
                                      .drag = 3.0f,
                                      .angle = 90.0f,
                                      .radius = 0.3f,
                                      .offset = {0.0f, 0.35f, 0.0f}});
        // A second component beside the one from build_large, whose three slots are taken. The
        // ring's sparks live at most 0.45 s, so 0.6 s covers them, while the smoke keeps its
        // longer times.
        add_fx(root, &flash, &ring, nullptr, 0.2f, 0.6f);
        // Hull pieces thrown up and out; they fall and lie until the effect
        // goes. Their own random source, seeded by the frame, so looks never
        // change the game's draws and a replay throws them the same way.
        engine::World& w = root.world();
        // The product wraps in unsigned 64-bit arithmetic, which is well defined and the same
        // everywhere. Since only the frame number varies, two kills in one frame throw their
        // pieces alike.
        engine::Random scatter(0x6b696c6cull ^ (w.time().frame_count * 0x9e3779b97f4a7c15ull));
        for (int i = 0; i < 8; ++i) {
            auto& piece = w.create("Piece" + std::to_string(i), &root);
            glm::vec3 out = scatter.on_unit_sphere();
            // Folds the lower half of the sphere up and adds a lift, so no piece starts downward:
            // a level direction (1, 0, 0) becomes (1, 0.8, 0), about 39 degrees above the ground.
            out.y = std::abs(out.y) + 0.8f;
            // Only the sideways part is scaled, so pieces start within 0.3 of the middle and all
            // at height 0.6.
            piece.transform().set_local_position(glm::vec3(out.x * 0.3f, 0.6f, out.z * 0.3f));
            piece.transform().set_local_rotation(engine::math::euler(
                {scatter.range(0.0f, 90.0f), scatter.range(0.0f, 360.0f), 0.0f}));
            piece.transform().set_local_scale(glm::vec3(scatter.range(0.8f, 1.5f)));
            piece.set_layer(GameLayers::Debris);
            art::add_renderer(piece, art::debris_mesh(), {art::wreck_material()});
            piece.add_component<engine::BoxCollider>().set_size(glm::vec3(0.2f));
            auto& rb = piece.add_component<engine::RigidBody>();
            rb.set_mass(0.3f);
            rb.set_drag(0.6f);
            // The lift leaves out longer than one, up to 1.8, so it is normalized first; otherwise
            // steep pieces would exceed the 3.5 to 6.0 range.
            rb.set_velocity(glm::normalize(out) * scatter.range(3.5f, 6.0f));
            // A random axis of unit length times 9, so each piece spins at the same rate about a
            // different axis.
            rb.set_angular_velocity(scatter.on_unit_sphere() * 9.0f);
        }
    });
    return t;
}

engine::Template smoke_puff_template() {
    static engine::Template t("SmokePuff", [](engine::GameObject& root) {
        // Filled by position up to the last field: after drag 1.5 come angle 70, radius 0.35, no
        // steady rate, duration 0.2 and the offset.
        auto& dust = add_burst(root, {"Dust",
                                      Kind::Smoke,
                                      9,
                                      {0.9f, 1.6f},
                                      {0.4f, 1.1f},
                                      {0.7f, 1.3f},
                                      {0.55f, 0.45f, 0.38f, 0.8f},
                                      {0.7f, 0.62f, 0.55f, 0.7f},
                                      -0.02f,
                                      1.5f,
                                      70.0f,
                                      0.35f,
                                      0.0f,
                                      0.2f,
                                      {0.0f, 0.4f, 0.0f}});
        // A single system needs one slot. Dust lives up to 1.6 s, so the 2.0 s lets it fade fully.
        add_fx(root, &dust, nullptr, nullptr, 0.2f, 2.0f);
    });
    return t;
}

engine::Template brick_debris_template() {
    // Holds only physical chunks, with no particles, sound or timed component of its own; the
    // brick's crumble effect builds it into its root and adds the sound and falling pieces.
    static engine::Template t("BrickDebris", [](engine::GameObject& root) {
        auto& w = root.world();
        // Chunks fly out of the wall's middle and settle on the ground; on the
        // "Debris" layer they touch only the ground and walls.
        for (int i = 0; i < 7; ++i) {
            auto& chunk = w.create("Chunk" + std::to_string(i), &root);
            // The chunks draw from the world's random source, unlike the pieces of a kill. Adding,
            // dropping or reordering a draw in this loop shifts what later users of that source
            // get, and so changes how a recorded game plays on.
            glm::vec3 out = w.random().on_unit_sphere();
            // A smaller lift than for hull pieces: a level direction leaves at about 17 degrees,
            // so the chunks fly low.
            out.y = std::abs(out.y) + 0.3f;
            chunk.transform().set_local_position(glm::vec3(out.x * 0.3f, 0.45f, out.z * 0.3f));
            // The braces matter: a braced list is evaluated left to right, so the two draws keep a
            // fixed order on every compiler, which plain function arguments would not promise.
            chunk.transform().set_local_rotation(engine::math::euler(
                {w.random().range(0.0f, 90.0f), w.random().range(0.0f, 360.0f), 0.0f}));
            float s = w.random().range(0.7f, 1.4f);
            chunk.transform().set_local_scale(glm::vec3(s));
            chunk.set_layer(GameLayers::Debris);
            art::add_renderer(chunk, art::debris_mesh(), {art::debris_material()});
            chunk.add_component<engine::BoxCollider>().set_size(glm::vec3(0.2f));
            auto& rb = chunk.add_component<engine::RigidBody>();
            rb.set_mass(0.2f);
            // More drag than the 0.6 of hull pieces and less speed, so the chunks stay near the
            // wall.
            rb.set_drag(1.5f);
            // Normalized because the lift changed the length; the speed is then exactly the drawn
            // 1.2 to 2.6.
            rb.set_velocity(glm::normalize(out) * w.random().range(1.2f, 2.6f));
            rb.set_angular_velocity(w.random().on_unit_sphere() * 6.0f);
        }
    });
    return t;
}

engine::Template spawn_effect_template() {
    static engine::Template t("SpawnEffect", [](engine::GameObject& root) {
        // A rising column of light with a ring of sparks and dust at its foot.
        auto& glow = add_burst(root, {"Glow",
                                      Kind::MuzzleFlash,
                                      30,
                                      {0.6f, 1.0f},
                                      {2.0f, 4.0f},
                                      {0.6f, 1.2f},
                                      {0.45f, 0.8f, 1.0f, 1.0f},
                                      {0.85f, 0.95f, 1.0f, 1.0f},
                                      -0.15f,
                                      1.2f,
                                      8.0f,
                                      0.45f,
                                      40.0f,
                                      0.35f,
                                      {0.0f, 0.1f, 0.0f}});
        // With no gravity and a drag of 2.5 the sparks slide outward and slow down at foot height
        // instead of dropping.
        auto& ring = add_burst(root, {"Ring",
                                      Kind::Spark,
                                      60,
                                      {0.5f, 0.9f},
                                      {2.5f, 3.5f},
                                      {0.1f, 0.2f},
                                      {0.6f, 0.9f, 1.0f, 1.0f},
                                      {1.0f, 1.0f, 1.0f, 1.0f},
                                      0.0f,
                                      2.5f,
                                      90.0f,
                                      0.6f,
                                      0.0f,
                                      0.2f,
                                      {0.0f, 0.1f, 0.0f}});
        // Nearly as flat as the ring but much slower, so the dust stays around the foot while the
        // sparks run ahead.
        auto& dust = add_burst(root, {"Dust",
                                      Kind::Smoke,
                                      12,
                                      {0.8f, 1.3f},
                                      {0.4f, 0.9f},
                                      {0.9f, 1.4f},
                                      {0.6f, 0.6f, 0.62f, 0.6f},
                                      {0.75f, 0.75f, 0.78f, 0.5f},
                                      0.0f,
                                      1.0f,
                                      85.0f,
                                      0.6f,
                                      0.0f,
                                      0.2f,
                                      {0.0f, 0.2f, 0.0f}});
        // The last glow particle can start at 0.35 s and live 1.0 s, ending at 1.35 s, just inside
        // the 1.4 s. Longer lifetimes or emission need a larger value here.
        add_fx(root, &glow, &ring, &dust, 0.4f, 1.4f);
    });
    return t;
}

}  // namespace treadfire::content
