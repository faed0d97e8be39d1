// SPDX-License-Identifier: MIT
#include "sandbox/RenderSandbox.hpp"

#include <cmath>
#include <filesystem>

#include "engine/core/MathUtil.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "sandbox/SandboxScenes.hpp"

namespace treadfire::sandbox::render_scenes {

using namespace engine;

// Sets up a world that renders offscreen, with a folder under the system's temporary directory
// when dir is empty. If no display can be created, display is null and error is handed to
// create_display() for the reason; the object still works, but frame() then only steps the world
// and pixels() returns nothing.
GlWorld::GlWorld(glm::ivec2 size, std::string dir)
    : data_dir(dir.empty()
                   ? (std::filesystem::temp_directory_path() / "treadfire-render-tests").string()
                   : std::move(dir)) {
    world = std::make_unique<World>(1);
    world->add_system<RenderSystem>(*world);
    engine::DisplayOptions o;
    o.offscreen = true;
    o.size = size;
    o.screenshot_dir = std::filesystem::path(data_dir) / "screenshots";
    display = engine::create_display(o, *world, error);
    // The drawable size is preferred because it is what is really rendered to, and it may differ
    // from the size asked for.
    world->set_screen_size(display ? display->drawable_size() : size);
}

GlWorld::~GlWorld() {
    world.reset();  // scene first, while the display's context lives
    display.reset();
}

// Steps by a fixed 1/60 s whatever the real time, so 60 calls make one second of world time on a
// fast or slow machine. The world moves first, so the picture shows the new state.
void GlWorld::frame() {
    world->frame(1.0 / 60.0);
    if (display) display->render(*world);
}

// size is an output, filled in by the display. Without one it keeps the caller's value and the
// result is empty, so test the result before passing it to pixel_at().
std::vector<std::uint8_t> GlWorld::pixels(glm::ivec2& size) {
    std::vector<std::uint8_t> rgba;
    if (display) display->read_frame(rgba, size);
    return rgba;
}

// Reads row by row at four bytes per pixel: with a width of 100, pixel (3, 2) starts at byte (2 *
// 100 + 3) * 4 = 812. Nothing is range-checked, so x and y must lie inside size and rgba must hold
// the full picture.
glm::u8vec4 pixel_at(const std::vector<std::uint8_t>& rgba, glm::ivec2 size, int x, int y) {
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                     static_cast<std::size_t>(x)) *
                    4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Plain mean of the three colours on a scale of 0 to 255, with alpha left out. The bytes are
// widened to int before adding, so white sums to 765 without wrapping.
float brightness(glm::u8vec4 c) {
    return (c.r + c.g + c.b) / 3.0f;
}

GameObject& add_mesh(World& w, const std::string& name, MeshPtr mesh, MaterialPtr material,
                     glm::vec3 position, glm::vec3 euler) {
    GameObject& o = w.create(name);
    o.transform().set_position(position);
    o.transform().set_rotation(math::euler(euler));
    o.add_component<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

Camera& add_game_camera(World& w, glm::vec3 target) {
    GameObject& o = w.create("Cameramy");
    o.set_tag("MainCamera");
    const float pitch = 52.991f;
    // Steps back just far enough for the middle of the view to meet the ground at target: 11.5 /
    // tan(52.991°) is about 8.67, so a target at z = -2 puts the camera at z = -10.67. The height
    // is fixed and target.y is not used.
    const float back = 11.5f / std::tan(glm::radians(pitch));
    o.transform().set_position({target.x, 11.5f, target.z - back});
    o.transform().set_rotation(math::euler({pitch, 0, 0}));
    return o.add_component<Camera>();
}

Light& add_sun(World& w, glm::vec3 euler, bool shadows) {
    GameObject& o = w.create("Directional light");
    o.transform().set_rotation(math::euler(euler));
    Light& l = o.add_component<Light>();
    l.shadows = shadows ? LightShadows::Hard : LightShadows::None;
    return l;
}

void ground_box_sun(World& w) {
    // The box is 2 high and centred at y = 1, so it stands on the ground. With the sun at 45
    // degrees its shadow is as long as the box is high, reaching from the side at x = 1 to x = 3.
    add_mesh(w, "Ground", Mesh::plane({40, 40}), Material::make("Ground", kGroundColor), {0, 0, 0});
    add_mesh(w, "Box", Mesh::box({2, 2, 2}), Material::make("Box", {0.9f, 0.3f, 0.2f, 1}),
             {0, 1, 0});
    // Light travels toward +X and down: the shadow lies on the +X side.
    add_sun(w, {45, 90, 0});
    GameObject& cam = w.create("Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 15, 0});
    cam.transform().set_rotation(math::euler({90, 0, 0}));
    cam.add_component<Camera>().field_of_view = 40.0f;
}

GameObject& add_tank(World& w, glm::vec3 pos, float yaw, glm::vec4 color) {
    // Meshes and the track material are made on the first call and shared by all later tanks; the
    // body material is made per tank, as it carries the colour.
    static const MeshPtr hull = Mesh::box({1.3f, 0.45f, 1.8f});
    static const MeshPtr turret = Mesh::box({0.8f, 0.35f, 0.85f});
    static const MeshPtr barrel = Mesh::box({0.16f, 0.16f, 0.9f});
    static const MeshPtr track = Mesh::box({0.3f, 0.4f, 1.95f});
    static const MaterialPtr track_mat = Material::make("Track", {0.22f, 0.22f, 0.24f, 1});
    auto body = Material::make("TankBody", color);
    GameObject& root = w.create("Tank");
    root.transform().set_position(pos);
    root.transform().set_rotation(math::euler({0, yaw, 0}));
    // Positions are relative to the root, whose origin is at ground level: a track 0.4 high is
    // centred at 0.2. All parts, the barrel too, hang directly on the root, so turning the turret
    // would leave the barrel behind.
    auto part = [&](const char* name, MeshPtr m, MaterialPtr mat, glm::vec3 at) {
        GameObject& o = w.create(name, &root);
        o.transform().set_local_position(at);
        o.add_component<MeshRenderer>(m, mat);
        return &o;
    };
    part("Hull", hull, body, {0, 0.42f, 0});
    part("TrackL", track, track_mat, {-0.72f, 0.2f, 0});
    part("TrackR", track, track_mat, {0.72f, 0.2f, 0});
    part("Turret", turret, body, {0, 0.82f, -0.05f});
    part("Barrel", barrel, body, {0, 0.85f, 0.75f});
    return root;
}

namespace {

// Moves its object round a circle at shell height (for trails).
struct Circler : Behaviour {
    float radius = 4.0f;
    float phase = 0.0f;
    float speed = 2.5f;  // radians per second
    void on_frame() override {
        // In radians; at 2.5 per second a full round takes about 2.5 s.
        phase += speed * time().delta_time;
        glm::vec3 p{std::cos(phase) * radius, 0.8f, std::sin(phase) * radius - 1.0f};
        transform().set_position(p);
        // The direction is the derivative of the position, so the object faces along its path: at
        // phase 0 it is at x = radius and looks toward +Z.
        transform().set_rotation(math::look_rotation({-std::sin(phase), 0, std::cos(phase)}));
    }
};

}  // namespace

void arena(World& w, const ArenaOptions& opt) {
    const float half = static_cast<float>(opt.size) * 0.5f;
    add_mesh(w, "Ground",
             Mesh::plane({static_cast<float>(opt.size) + 4, static_cast<float>(opt.size) + 4}),
             Material::make("Ground", {0.56f, 0.74f, 0.38f, 1}), {0, 0, 0});
    MeshPtr wall = Mesh::box({1, 1, 1});
    MaterialPtr border = Material::make("Border", {0.62f, 0.6f, 0.58f, 1});
    MaterialPtr brick = Material::make("Brick", {0.86f, 0.52f, 0.34f, 1});
    int placed = 0;
    // All walls go through here, which makes opt.walls a ceiling for border and bricks together.
    // The border is placed first, so a small count may leave no bricks at all.
    auto put = [&](MaterialPtr m, glm::vec3 p) {
        if (placed >= opt.walls) return;
        add_mesh(w, "Wall", wall, m, p);
        ++placed;
    };
    // The border ring, two blocks high.
    for (float y : {0.5f, 1.5f})
        for (int i = 0; i < opt.size; ++i) {
            // Centres the blocks on their cells: with size 20, t runs from -9.5 to 9.5 while the
            // ring's sides stand at -10 and 10.
            float t = static_cast<float>(i) - half + 0.5f;
            put(border, {t, y, -half});
            put(border, {t, y, half});
            put(border, {-half, y, t});
            put(border, {half, y, t});
        }
    // Brick rows with gaps to drive through; then higher layers on every
    // other block until the count is reached.
    std::vector<glm::vec3> cells;
    for (int z = 2; z < opt.size - 2; z += 3)
        for (int x = 1; x < opt.size - 1; ++x)
            if ((x + z) % 5 != 0)
                cells.push_back({static_cast<float>(x) - half + 0.5f, 0.5f,
                                 static_cast<float>(z) - half + 0.5f});
    // Layer 0 fills all cells, layer 1 the odd-numbered and layer 2 the even-numbered ones. After
    // three layers it stops even if opt.walls has not been reached.
    for (int layer = 0; layer < 3 && placed < opt.walls; ++layer)
        for (std::size_t c = 0; c < cells.size(); ++c)
            if (layer == 0 || (c + static_cast<std::size_t>(layer)) % 2 == 0)
                put(brick, cells[c] + glm::vec3(0, static_cast<float>(layer), 0));
    const glm::vec4 colors[3] = {
        {0.25f, 0.55f, 0.95f, 1}, {0.9f, 0.25f, 0.2f, 1}, {0.95f, 0.8f, 0.2f, 1}};
    for (int i = 0; i < opt.tanks; ++i) {
        // Rows between the brick lines.
        int col = i % 10, row = i / 10;
        // Ten tanks to a row, from x = -8.1 to 8.1, with rows 3 apart like the brick lines.
        glm::vec3 p{static_cast<float>(col) * 1.8f - 8.1f, 0,
                    static_cast<float>(row) * 3.0f - 6.0f};
        // Steps of 37 degrees give neighbours clearly different headings; tank 10 gets 370 % 360 =
        // 10.
        add_tank(w, p, static_cast<float>(i * 37 % 360), colors[i % 3]);
    }
    for (int s = 0; s < 10 && opt.particles > 0; ++s) {
        GameObject& o = w.create("Smoke");
        // 0.63 is close to a tenth of a full turn, so the ten emitters spread evenly round the
        // circle.
        float a = static_cast<float>(s) * 0.63f;
        o.transform().set_position({std::cos(a) * 5.0f, 0.5f, std::sin(a) * 5.0f});
        // Tips the emitter's forward axis from +Z to straight up.
        o.transform().set_rotation(math::euler({-90, 0, 0}));
        auto& ps = o.add_component<ParticleSystem>();
        ps.looping = true;
        ps.duration = 2.0f;
        // Whole-number division: 25 particles give 2 per emitter, 20 in all, and fewer than 10
        // give none.
        ps.max_particles = opt.particles / 10;
        // Matched to the longest lifetime of 1.5 s, so the number alive at once stays about within
        // the cap: a cap of 90 gives 60 a second.
        ps.rate_over_time = static_cast<float>(ps.max_particles) / 1.5f;
        ps.start_lifetime = {1.2f, 1.5f};
        ps.start_speed = {0.8f, 1.6f};
        ps.start_size = {0.35f, 0.6f};
        ps.start_color_min = {1.0f, 0.75f, 0.3f, 0.9f};
        ps.start_color_max = {0.9f, 0.9f, 0.9f, 0.8f};
        ps.color_over_life.keys = {
            {0.0f, {1, 1, 1, 1}}, {0.5f, {0.9f, 0.9f, 0.9f, 0.7f}}, {1.0f, {0.8f, 0.8f, 0.8f, 0}}};
        ps.size_over_life.keys = {{0.0f, 0.6f}, {1.0f, 1.6f}};
        ps.shape_angle = 20.0f;
    }
    for (int t = 0; t < opt.trails; ++t) {
        GameObject& o = w.create("Shell");
        auto& tr = o.add_component<TrailRenderer>();
        tr.width = 0.22f;
        tr.time = 0.5f;
        tr.start_color = {1.0f, 0.95f, 0.6f, 0.95f};
        tr.end_color = {1.0f, 0.6f, 0.3f, 0.0f};
        o.add_component<MeshRenderer>(Mesh::box({0.2f, 0.2f, 0.35f}),
                                      Material::make("Shell", {0.95f, 0.9f, 0.6f, 1}));
        auto& c = o.add_component<Circler>();
        // A wider circle and a shifted start for each further shell keep them from flying on top
        // of one another.
        c.radius = 3.0f + static_cast<float>(t) * 0.9f;
        c.phase = static_cast<float>(t) * 1.7f;
    }
    add_sun(w);
    add_game_camera(w, {0, 0, -2});
}

namespace {

// The arena with a floating label in Cyrillic and Latin over its middle.
void labelled_arena(World& w) {
    arena(w);
    GameObject& label = w.create("BonusText");
    label.transform().set_position({0, 2.5f, -3});
    auto& t = label.add_component<TextMesh>();
    t.text = "[ ЩИТ ] +SHIELD";
    t.size = 0.8f;
    t.color = {1, 0.95f, 0.3f, 1};
}

}  // namespace

// Gives code outside the unnamed namespace, such as register_render_sandbox(), a way to reach
// labelled_arena().
void labelled_arena_scene(World& w) {
    labelled_arena(w);
}

}  // namespace treadfire::sandbox::render_scenes

namespace treadfire::sandbox {

void register_render_sandbox() {
    using engine::SceneTable;
    using engine::World;
    using render_scenes::labelled_arena_scene;
    SceneTable::register_global("sandbox_render", labelled_arena_scene);
    // The same with shadows off, and at half the render resolution.
    SceneTable::register_global("sandbox_render_noshadow", [](World& w) {
        labelled_arena_scene(w);
        // Changed after the scene is built, on the render system of the world it was built in; a
        // world without one keeps the plain scene.
        if (auto* rs = w.system<engine::RenderSystem>()) rs->settings().shadows = false;
    });
    SceneTable::register_global("sandbox_render_half", [](World& w) {
        labelled_arena_scene(w);
        if (auto* rs = w.system<engine::RenderSystem>()) rs->settings().render_scale = 0.5f;
    });
    SceneTable::register_global("sandbox_render_box",
                                [](World& w) { render_scenes::ground_box_sun(w); });
}

}  // namespace treadfire::sandbox
