// SPDX-License-Identifier: MIT
// Scene-side render state, as a headless run without GL (the null renderer)
// keeps it: materials and their private copies, mesh merging, the camera's
// screen mapping, particles and trails.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/ext/matrix_transform.hpp>

#include "engine/core/MathUtil.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "platform/HeadlessWorld.hpp"
#include "sandbox/RenderSandbox.hpp"

using namespace engine;
using namespace treadfire::sandbox::render_scenes;

namespace {

// Each test gets a fresh world from the HeadlessWorld base. Bases are built before members, so
// `rs` can already take its system from `world`. Tests then step time with frames(n), at 60 frames
// to the second, and read the state back from components or from `rs`.
struct HeadlessRender : ::testing::Test, treadfire::testing::HeadlessWorld {
    RenderSystem* rs = world.system<RenderSystem>();
    // The camera test relies on this size: its middle is {640, 360} and its shape is 16:9.
    void SetUp() override { world.set_screen_size({1280, 720}); }
};

// The tolerance holds for each component separately, not for the distance between the points.
// Projected and simulated values pass a wider one.
void expect_near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(HeadlessRender, PrivateMaterialCopyLeavesTheSharedOneAlone) {
    auto shared = Material::make("Brick", {1, 0, 0, 1});
    MeshPtr box = Mesh::box();
    auto& a = *add_mesh(world, "A", box, shared, {0, 0, 0}).get_component<MeshRenderer>();
    auto& b = *add_mesh(world, "B", box, shared, {1, 0, 0}).get_component<MeshRenderer>();

    // The first call makes the copy, and writes through `own` must reach neither `shared` nor B,
    // which was built from the same material.
    Material& own = a.material();
    EXPECT_EQ(own.name, "Brick (Instance)");
    own.main_texture_offset = {0.5f, 0.5f};
    own.color = {0, 1, 0, 1};
    EXPECT_EQ(&a.material(), &own) << "the copy is made once";
    EXPECT_EQ(shared->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(shared->main_texture_offset, glm::vec2(0.0f));
    EXPECT_EQ(b.shared_material(), shared);

    // Assigning a material shares it; asking for the private one copies anew.
    auto wreck = Material::make("Wreck");
    a.set_material(wreck);
    EXPECT_EQ(a.shared_material(), wreck);
    // material_ptr() hands out the private copy, so it must differ from the material just
    // assigned. shared_material() is checked first, while no new copy has been asked for.
    EXPECT_NE(a.material_ptr(), wreck);
    EXPECT_EQ(a.material().name, "Wreck (Instance)");
}

TEST_F(HeadlessRender, SubmeshesUseTheirMaterialOrTheLast) {
    MeshRenderer r;
    // With no materials at all there is no last one to fall back on, so the result is null.
    EXPECT_EQ(r.material_for_submesh(0), nullptr);
    auto leaf = Material::make("Leaf"), wood = Material::make("Wood");
    r.set_shared_materials({leaf, wood});
    EXPECT_EQ(r.material_for_submesh(0), leaf);
    EXPECT_EQ(r.material_for_submesh(1), wood);
    // Index 5 is past the two slots and takes the last one, wood.
    EXPECT_EQ(r.material_for_submesh(5), wood);
    // A private copy of a material slot that was never set is a default one.
    MeshRenderer empty;
    EXPECT_EQ(empty.material(2).name, "Default-Material (Instance)");
}

TEST(MeshCombine, TransformsPartsAndKeepsOrSplitsSubmeshes) {
    auto tri = std::make_shared<Mesh>();
    tri->add_vertex({0, 0, 0}, {0, 0, 1});
    tri->add_vertex({1, 0, 0}, {0, 0, 1});
    tri->add_vertex({0, 1, 0}, {0, 0, 1});
    tri->submeshes = {{0, 1, 2}};
    // The rightmost factor acts first, so a part is turned about its own origin and then shifted.
    // Vertex {1, 0, 0} turns to {0, 0, -1} and lands at {10, 0, -1}.
    glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0)) *
                      glm::mat4_cast(math::euler({0, 90, 0}));

    // The null mesh in the middle is skipped without leaving a gap: the second triangle's indices
    // 0, 1, 2 become 3, 4, 5, offset by the three vertices before it.
    auto merged = Mesh::combine({{tri, glm::mat4(1.0f)}, {nullptr, glm::mat4(1.0f)}, {tri, moved}});
    ASSERT_EQ(merged->vertex_count(), 6u);
    ASSERT_EQ(merged->submesh_count(), 1u);
    EXPECT_EQ(merged->submeshes[0], (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    // Yaw 90 turns +X onto -Z and +Z onto +X; the normal turns with it.
    expect_near(merged->positions[4], {10, 0, -1});
    // Normal 3 belongs to the first vertex of the moved part. It takes the rotation but not the
    // shift of 10, as a direction must.
    expect_near(merged->normals[3], {1, 0, 0});

    // Passing false keeps one submesh per part, yet the vertices still share one array, so the
    // second submesh starts at index 3.
    auto split = Mesh::combine({{tri, glm::mat4(1.0f)}, {tri, moved}}, false);
    ASSERT_EQ(split->submesh_count(), 2u);
    EXPECT_EQ(split->submeshes[1], (std::vector<std::uint32_t>{3, 4, 5}));
    EXPECT_EQ(split->triangle_count(), 2u);

    // Scaled parts keep unit normals.
    auto scaled = Mesh::combine({{Mesh::box(), glm::scale(glm::mat4(1.0f), glm::vec3(1, 4, 1))}});
    // The stretch by 4 along y would leave the top and bottom normals with a length other than 1
    // unless they were normalised again.
    for (auto& n : scaled->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
}

TEST_F(HeadlessRender, MainCameraPrefersTheTagAndSkipsDisabled) {
    EXPECT_EQ(Camera::main(world), nullptr);
    GameObject& a = world.create("A");
    Camera& first = a.add_component<Camera>();
    GameObject& b = world.create("B");
    Camera& tagged = b.add_component<Camera>();
    // With no tag set, the camera of the first object is chosen. Tagging the second one overrides
    // that order.
    EXPECT_EQ(Camera::main(world), &first);
    b.set_tag("MainCamera");
    EXPECT_EQ(Camera::main(world), &tagged);
    tagged.set_enabled(false);
    EXPECT_EQ(Camera::main(world), &first);
    world.destroy(&a);
    // The destroyed object is looked for only after a frame has run. The tagged camera still
    // exists then but is disabled, so no camera is left to return.
    frames(1);
    EXPECT_EQ(Camera::main(world), nullptr);
}

TEST_F(HeadlessRender, ScreenPointsAndRaysAgree) {
    Camera& cam = add_game_camera(world, {3, 0, 4});
    // The centre pixel looks along the camera's forward.
    Ray centre = cam.screen_point_to_ray({640, 360});
    expect_near(centre.direction, cam.transform().forward());
    // The top-left pixel looks up and to the left of forward.
    Ray corner = cam.screen_point_to_ray({0, 0});
    // Undoing the camera's rotation puts the ray in camera space, where x runs right and y runs
    // up, so the signs can be read directly.
    glm::vec3 local = glm::inverse(cam.transform().rotation()) * corner.direction;
    EXPECT_LT(local.x, 0.0f);
    EXPECT_GT(local.y, 0.0f);
    // The ground point under the target lies mid-screen, and a point on a
    // pixel's ray maps back to that pixel.
    glm::vec3 s = cam.world_to_screen_point({3, 0, 4});
    EXPECT_NEAR(s.x, 640.0f, 0.01f);
    EXPECT_NEAR(s.y, 360.0f, 0.01f);
    // Depth is the slanted distance from the camera to the ground: a height of 11.5 at a pitch of
    // 52.991 degrees gives 11.5 / 0.7985, about 14.40.
    EXPECT_NEAR(s.z, 11.5f / std::sin(glm::radians(52.991f)), 1e-3f);
    for (glm::vec2 px : {glm::vec2(100, 50), glm::vec2(1200, 700)}) {
        Ray r = cam.screen_point_to_ray(px);
        glm::vec3 back = cam.world_to_screen_point(r.point(7.0f));
        EXPECT_NEAR(back.x, px.x, 0.05f);
        EXPECT_NEAR(back.y, px.y, 0.05f);
        // The depth goes back in exactly as world_to_screen_point returned it, so the two calls
        // must undo each other.
        glm::vec3 w = cam.screen_to_world_point({px, back.z});
        expect_near(w, r.point(7.0f), 1e-3f);
    }
    // Behind the camera: negative depth.
    EXPECT_LT(cam.world_to_screen_point(cam.transform().position() - cam.transform().forward()).z,
              0);
    // A portrait screen shows the view in a 16:9 band (720 x 405 from y 437):
    // the same picture, moved and scaled.
    world.set_screen_size({720, 1280});
    s = cam.world_to_screen_point({3, 0, 4});
    EXPECT_NEAR(s.x, 360.0f, 0.01f);
    // The band is 720 * 9 / 16 = 405 high and (1280 - 405) / 2 = 437.5 down, taken as the whole
    // pixel 437. Its middle is therefore 639.5, not 640.
    EXPECT_NEAR(s.y, 437.0f + 202.5f, 0.01f);
    // The band's top-left pixel stands for {0, 0} of the landscape screen, so it must give the
    // same ray.
    Ray r = cam.screen_point_to_ray({0, 437});
    expect_near(r.direction, corner.direction, 1e-4f);
}

TEST_F(HeadlessRender, ParticlesEmitForTheirDurationThenLiveOutTheirLife) {
    GameObject& o = world.create("Fx");
    auto& ps = o.add_component<ParticleSystem>();
    ps.duration = 0.5f;
    ps.rate_over_time = 20.0f;
    ps.bursts = {{0.0f, 5}, {0.25f, 3}};
    ps.start_lifetime = {1.0f, 1.0f};
    // Playing on awake takes effect in the first frame, not when the component is added.
    EXPECT_FALSE(ps.is_emitting());
    frames(1);
    EXPECT_TRUE(ps.is_emitting()) << "plays on awake";

    frames(29);  // 0.5 s: the whole cycle
    EXPECT_FALSE(ps.is_emitting());
    // The bursts give 5 + 3 and the rate gives 20 * 0.5 = 10, so 18 in all. One particle either
    // way is allowed for how emission falls on frames.
    EXPECT_NEAR(static_cast<int>(ps.particle_count()), 5 + 3 + 10, 1);
    EXPECT_TRUE(ps.is_alive());
    frames(61);  // every particle is older than its lifetime
    EXPECT_EQ(ps.particle_count(), 0u);
    EXPECT_FALSE(ps.is_alive());

    // Looping keeps going; stop() ends emission but not the live particles.
    ps.looping = true;
    ps.play();
    // 1.5 s is three cycles. The rate alone keeps about 20 particles alive at a lifetime of 1 s,
    // so a count above 20 needs the bursts to repeat as well.
    frames(90);
    EXPECT_TRUE(ps.is_emitting());
    std::size_t live = ps.particle_count();
    EXPECT_GT(live, 20u);
    ps.stop();
    frames(1);
    EXPECT_FALSE(ps.is_emitting());
    EXPECT_TRUE(ps.is_alive());
    EXPECT_LE(ps.particle_count(), live);
    ps.clear();
    EXPECT_FALSE(ps.is_alive());
}

TEST_F(HeadlessRender, ParticlesFreezeAtTimeScaleZeroAndFollowTheirCurves) {
    GameObject& o = world.create("Fx");
    auto& ps = o.add_component<ParticleSystem>();
    // Nothing plays by itself here, so the one particle from emit(1) is the only one to follow.
    ps.play_on_awake = false;
    ps.start_lifetime = {2.0f, 2.0f};
    ps.start_speed = {1.0f, 1.0f};
    ps.start_size = {1.0f, 1.0f};
    // A zero angle leaves no spread: the particle flies straight along the object's forward, 1
    // unit in 1 s.
    ps.shape_angle = 0.0f;
    ps.size_over_life.keys = {{0.0f, 1.0f}, {1.0f, 3.0f}};
    ps.color_over_life.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    o.transform().set_rotation(math::euler({-90, 0, 0}));  // forward = up
    EXPECT_FALSE(ps.is_emitting());
    ps.emit(1);
    frames(60);  // 1 s: half the life
    ASSERT_EQ(ps.particle_count(), 1u);
    const Particle& p = ps.particles()[0];
    expect_near(p.position, {0, 1, 0}, 1e-3f);
    // Halfway between the keys 1 and 3 the curve gives 2, times a start size of 1. The alpha
    // likewise falls halfway from 1 to 0.
    EXPECT_NEAR(p.size, 2.0f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);

    world.time().time_scale = 0.0f;
    // These 120 frames would last 2 s at normal speed, more than the 1 s of life left, so a
    // surviving particle shows that ageing stops along with movement.
    frames(120);
    ASSERT_EQ(ps.particle_count(), 1u);
    expect_near(ps.particles()[0].position, {0, 1, 0}, 1e-3f);

    // An inactive object's particles do not move either.
    world.time().time_scale = 1.0f;
    o.set_active(false);
    frames(30);
    expect_near(ps.particles()[0].position, {0, 1, 0}, 1e-3f);
}

TEST_F(HeadlessRender, TrailFollowsItsObjectAndFades) {
    GameObject& o = world.create("Shell");
    auto& tr = o.add_component<TrailRenderer>();
    tr.time = 0.5f;
    tr.min_vertex_distance = 0.1f;
    for (int i = 1; i <= 10; ++i) {
        // Each step of 0.2 exceeds the minimum distance of 0.1, so every frame can drop a point.
        // Ten frames take about 0.17 s, too short for any to fade.
        o.transform().set_position({0.2f * static_cast<float>(i), 0, 0});
        frames(1);
    }
    ASSERT_GE(tr.points().size(), 5u);
    expect_near(tr.points().back().position, o.transform().position());
    // Points run from the oldest at the front to the newest at the back, which sits on the object.
    EXPECT_LT(tr.points().front().position.x, tr.points().back().position.x);

    // Standing still, every dropped point fades within `time`.
    frames(40);
    EXPECT_LE(tr.points().size(), 2u);
    tr.clear();
    EXPECT_TRUE(tr.points().empty());
}

TEST_F(HeadlessRender, ComponentsLeaveTheSystemWithTheirObject) {
    GameObject& o = world.create("Thing");
    o.add_component<MeshRenderer>(Mesh::box(), Material::make("M"));
    o.add_component<Light>();
    o.add_component<ParticleSystem>();
    o.add_component<TrailRenderer>();
    o.add_component<TextMesh>().text = "ПАУЗА";
    EXPECT_EQ(rs->mesh_renderers().size(), 1u);
    EXPECT_EQ(rs->sun(), o.get_component<Light>());
    EXPECT_EQ(rs->text_meshes().size(), 1u);
    EXPECT_EQ(rs->text_meshes()[0]->text, "ПАУЗА");
    world.destroy(&o);
    // The lists are read after a frame has passed since destroy().
    frames(1);
    EXPECT_TRUE(rs->mesh_renderers().empty());
    EXPECT_TRUE(rs->lights().empty());
    EXPECT_TRUE(rs->particle_systems().empty());
    EXPECT_TRUE(rs->trails().empty());
    EXPECT_TRUE(rs->text_meshes().empty());
    // sun() must fall back to null rather than keep pointing at the light that went with its
    // object.
    EXPECT_EQ(rs->sun(), nullptr);
}

TEST_F(HeadlessRender, RenderScaleIsClampedToHalfAndFull) {
    // NaN compares false with both limits, so a plain clamp would let it through; it has to come
    // out as full scale. The first pair spells out its type so that the braced ones after it can
    // convert to it.
    for (auto [set, want] : {std::pair{0.3f, 0.5f}, {0.75f, 0.75f}, {2.0f, 1.0f}, {NAN, 1.0f}}) {
        // The setting is written directly, so the limits have to be applied when the effective
        // scale is read.
        rs->settings().render_scale = set;
        EXPECT_EQ(rs->effective_render_scale(), want) << set;
    }
}
