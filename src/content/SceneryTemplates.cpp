#include "content/SceneryTemplates.hpp"

#include <array>
#include <string>

#include "content/art/Art.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Layers.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace treadfire::content {

namespace {

// The unseen post on a border block: it reaches above two stacked hulls of
// the tallest tank (1.13 each), and the gap between two posts (1 - width)
// is narrower than the narrowest hull (0.81).
constexpr float kPostTop = 3.0f;
// Posts on neighbouring cells leave a gap of 1 - 0.5 = 0.5. The width must stay above 0.19, or the
// gap reaches the narrowest hull's 0.81.
constexpr float kPostWidth = 0.5f;

// The caches below have three slots per location, so the Location values must be 0, 1 and 2.
std::size_t index(Location l) {
    return static_cast<std::size_t>(l);
}

// Sizes are full edge lengths. For a box standing on y = 0 the center's y is half the height, as
// in 1.1 and 0.55 for the border.
engine::BoxCollider& add_box(engine::GameObject& o, glm::vec3 size, glm::vec3 center) {
    auto& c = o.add_component<engine::BoxCollider>();
    c.set_size(size);
    c.set_center(center);
    return c;
}

void obstacle(engine::GameObject& root, const char* name) {
    root.set_name(name);
    root.set_tag("Bound");
    root.set_layer(engine::Layers::Scenery);
}

}  // namespace

// One template per location, made on the first request and returned from the cache afterwards. The
// builder keeps `l` by value because it runs later, when a copy is built.
engine::Template border_template(Location l) {
    static std::array<engine::Template, 3> cache;
    auto& t = cache[index(l)];
    if (!t)
        t = engine::Template(
            std::string("Border_") + location_name(l), [l](engine::GameObject& root) {
                obstacle(root, "Border");
                art::add_renderer(root, art::border_mesh(l), art::border_materials(l));
                add_box(root, {1.0f, 1.1f, 1.0f}, {0, 0.55f, 0});
                // An unseen post on top, so a tank lifted onto another one
                // cannot drive over the block and out of the arena. It is
                // narrower than the cell: the posts' gaps are too small for
                // any tank, while shells and bombs that graze the block's
                // edge still land on the block itself.
                auto& post = root.world().create("BorderPost", &root);
                obstacle(post, "BorderPost");
                // 1.9 high around y = 2.05, so the post spans 1.1 to 3.0 and starts exactly where
                // the block's own box ends.
                add_box(post, {kPostWidth, kPostTop - 1.1f, kPostWidth},
                        {0, (kPostTop + 1.1f) * 0.5f, 0});
            });
    return t;
}

engine::Template ground_template(Location l, float size) {
    return engine::Template(
        std::string("Ground_") + location_name(l), [l, size](engine::GameObject& root) {
            root.set_name("Ground");
            root.set_tag("Ground");
            root.set_layer(engine::Layers::Ground);
            auto& r = art::add_renderer(root, art::ground_mesh(size), {art::ground_material(l)});
            r.cast_shadows = false;
            add_box(root, {size, 0.4f, size}, {0, -0.2f, 0});
        });
}

engine::Template tree_template(Location l, int variant) {
    static std::array<std::array<engine::Template, 3>, 3> cache;
    int v = ((variant % 3) + 3) % 3;
    auto& t = cache[index(l)][static_cast<std::size_t>(v)];
    if (!t)
        t = engine::Template(std::string("Tree_") + location_name(l) + "_" + std::to_string(v),
                             [l, v](engine::GameObject& root) {
                                 obstacle(root, "Tree");
                                 art::add_renderer(root, art::tree_mesh(l, v),
                                                   art::tree_materials(l));
                                 add_box(root, {0.6f, 1.2f, 0.6f}, {0, 0.6f, 0});
                             });
    return t;
}

engine::Template rock_template(Location l, int variant) {
    static std::array<std::array<engine::Template, 3>, 3> cache;
    // The same wrap as in tree_template, so negative variants are valid here too.
    int v = ((variant % 3) + 3) % 3;
    auto& t = cache[index(l)][static_cast<std::size_t>(v)];
    if (!t)
        t = engine::Template(std::string("Rock_") + location_name(l) + "_" + std::to_string(v),
                             [l, v](engine::GameObject& root) {
                                 obstacle(root, "Rock");
                                 art::add_renderer(root, art::rock_mesh(l, v),
                                                   {art::rock_material(l)});
                                 // Narrower than the 1 x 1 cell: boxes of rocks in neighbouring
                                 // cells are 0.15 apart.
                                 add_box(root, {0.85f, 0.7f, 0.85f}, {0, 0.35f, 0});
                             });
    return t;
}

engine::Template crate_template() {
    // The crate has no location or variant, so a single static template serves all callers.
    static engine::Template t("BonusBox", [](engine::GameObject& root) {
        obstacle(root, "BonusBox");
        art::add_renderer(root, art::crate_mesh(), {art::crate_material()});
        add_box(root, {0.7f, 0.7f, 0.7f}, {0, 0.35f, 0});
    });
    return t;
}

}  // namespace treadfire::content
