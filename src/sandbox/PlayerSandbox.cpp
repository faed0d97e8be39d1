// SPDX-License-Identifier: MIT
#include "sandbox/PlayerSandbox.hpp"

#include "art/Art.hpp"
#include "enemies/EnemyAI.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "level/GameLayers.hpp"
#include "player/TankController.hpp"
#include "sandbox/LevelSandbox.hpp"
#include "sandbox/SandboxScenes.hpp"
#include "templates/PlayerTankTemplates.hpp"
#include "templates/WeaponTemplates.hpp"
#include "weapons/Cannon.hpp"

namespace treadfire::sandbox {

namespace {

// Fires its gun at the player's tank every `interval` seconds of scaled time.
class SandboxGunner : public engine::Behaviour {
public:
    // A Ref, since the gun may be destroyed while the sequence sleeps; Shell() tests it after each
    // wait.
    engine::Ref<Cannon> gun;
    float interval = 1.2f;
    void on_start() override { start_sequence("Shell", Shell()); }

private:
    engine::Sequence Shell() {
        for (;;) {
            // The wait has to stay at the top: the continue below comes back to it, and without a
            // wait on that path the loop would spin forever inside one frame. It also means the
            // first shell comes one interval after the start.
            co_await engine::wait_seconds(interval);
            Cannon* c = gun.get();
            auto* tank = world().find_object_of_type<TankController>();
            // Skips the round instead of ending the sequence, so firing resumes once a living tank
            // is found again.
            if (!c || !tank || !tank->alive()) continue;
            glm::vec3 at = tank->transform().position();
            // Aims at the gun's own height, so it turns about the vertical axis without tipping;
            // Fire() still gets the tank's true position.
            c->transform().look_at({at.x, c->transform().position().y, at.z});
            c->Fire(at);
        }
    }
};

// Puts a solid piece of scenery with its base at pos. size shapes the collider alone, so it has to
// be chosen to suit the mesh.
engine::GameObject& block(engine::World& w, const char* name, const char* tag, glm::vec3 pos,
                          engine::MeshPtr mesh, std::vector<engine::MaterialPtr> materials,
                          glm::vec3 size) {
    auto& o = w.create(name);
    o.set_tag(tag);
    o.set_layer(GameLayers::Scenery);
    o.transform().set_position(pos);
    art::add_renderer(o, std::move(mesh), std::move(materials));
    auto& c = o.add_component<engine::BoxCollider>();
    c.set_size(size);
    // Raises the box by half its height so that it rests on pos: a border block 1.1 high gets its
    // centre at 0.55.
    c.set_center({0.0f, size.y * 0.5f, 0.0f});
    return o;
}

}  // namespace

void build_player_sandbox(engine::World& w, const PlayerSandboxOptions& o) {
    const Location loc = Location::Forest;
    // With the default half_size of 7 the border ring stands at -8 and 8, and the ground is 2 * 7
    // + 3 = 17 wide, reaching 8.5 each way to the outer faces of the ring.
    const float n = static_cast<float>(o.half_size);

    auto& ground = w.create("Ground");
    ground.set_layer(GameLayers::Ground);
    art::add_renderer(ground, art::ground_mesh(2.0f * n + 3.0f), {art::ground_material(loc)})
        .cast_shadows = false;
    auto& floor = ground.add_component<engine::BoxCollider>();
    floor.set_size({2.0f * n + 3.0f, 1.0f, 2.0f * n + 3.0f});
    // The box is 1 thick and sunk by half of that, which puts its top at y = 0, level with the
    // yard.
    floor.set_center({0.0f, -0.5f, 0.0f});

    for (int i = -o.half_size - 1; i <= o.half_size + 1; ++i)
        for (int j : {-o.half_size - 1, o.half_size + 1})
            for (bool swap : {false, true}) {
                // Unswapped, j gives the two rows along X; swapped, the same numbers give the two
                // columns along Z.
                glm::vec3 p = swap ? glm::vec3(j, 0, i) : glm::vec3(i, 0, j);
                block(w, "Border", "Bound", p, art::border_mesh(loc), art::border_materials(loc),
                      {1.0f, 1.1f, 1.0f});
            }
    block(w, "Wall", "Bricks", {-3, 0, 1}, art::brick_mesh(), {art::brick_material()},
          {1.0f, 0.9f, 1.0f});
    block(w, "Wall", "Bricks", {-2, 0, 1}, art::brick_mesh(), {art::brick_material()},
          {1.0f, 0.9f, 1.0f});

    // Target dummies: enemy-tagged tanks that stand still.
    for (glm::vec3 p : {glm::vec3(3, 0, 4), glm::vec3(-4, 0, 5), glm::vec3(5, 0, -2)}) {
        const art::TankArt& look = art::enemy_tank(2, 1);
        auto& dummy = w.create("Dummy");
        dummy.set_tag("Enemy");
        dummy.set_layer(GameLayers::Enemy);
        dummy.transform().set_position(p);
        dummy.transform().set_rotation(engine::math::euler({0.0f, 200.0f, 0.0f}));
        art::add_renderer(dummy, look.tracks, {look.track});
        art::add_renderer(w.create("body", &dummy), look.hull, look.body_materials());
        auto& turret = w.create("turret", &dummy);
        turret.transform().set_local_position(look.turret_position);
        art::add_renderer(turret, look.turret, look.body_materials());
        // A child of the turret, not of the dummy, so barrel_position is relative to the turret
        // and the barrel turns with it.
        auto& barrel = w.create("barrel", &turret);
        barrel.transform().set_local_position(look.barrel_position);
        art::add_renderer(barrel, look.barrel, {look.metal});
        auto& c = dummy.add_component<engine::BoxCollider>();
        c.set_size(look.body_size);
        c.set_center(look.body_center);
        auto& ai = dummy.add_component<EnemyAI>();
        // Enough to take a long run of hits as a target.
        ai.lifes = 1000;
        // Switched off so that its per-frame code does not drive the dummy; the component and its
        // lifes stay on the object.
        ai.set_enabled(false);
    }

    if (o.enemy_mortar) {
        auto& post = w.create("MortarPost");
        // Just inside the far border: z = 6.5 for the default yard, 9.5 units from the player's
        // start at z = -3.
        post.transform().set_position({0.0f, 0.6f, n - 0.5f});
        content::CannonSetup setup;
        setup.type = BulletType::MortarBomb;
        setup.target = Target::Player;
        setup.power = o.mortar_power;
        setup.maxShootsInRow = 100;
        setup.muzzles = {{0.0f, 0.5f, 0.6f}};
        auto& gunner = post.add_component<SandboxGunner>();
        gunner.gun = &content::add_cannon(post, setup);
        gunner.interval = o.mortar_interval;
        const art::TankArt& look = art::enemy_tank(3, 2);
        art::add_renderer(post, look.turret, look.body_materials());
    }

    LevelSandboxOptions level;
    level.tank = content::player_tank_basic();
    if (o.player_gun != BulletType::BounceBullet) {
        // A copy of the template, needed because level.tank is replaced next and the new template
        // has to build the old one.
        engine::Template basic = level.tank;
        BulletType kind = o.player_gun;
        level.tank = engine::Template("PlayerTank", [basic, kind](engine::GameObject& root) {
            // Builds the whole basic tank first, since the controller and its cannon do not exist
            // until then.
            basic.build(root);
            if (auto* tank = root.get_component<TankController>())
                if (Cannon* gun = tank->cannon.get()) {
                    // The kind and the projectile template are changed together, so that the gun
                    // does not launch one kind while marked as another.
                    gun->bulletType = kind;
                    gun->bulletPrefab = content::projectile_template(kind, 1, Target::Enemy);
                }
        });
    }
    // level.ground keeps its default of false, because the yard has laid its own ground above.
    level.start = {0.0f, 0.0f, -3.0f};
    // Comes last, so the yard and the dummies are in place before the level manager is created.
    build_level_sandbox(w, level);
}

void register_player_sandbox() {
    engine::SceneTable::register_global("sandbox_player",
                                        [](engine::World& w) { build_player_sandbox(w, {}); });
    engine::SceneTable::register_global("sandbox_player_mortar", [](engine::World& w) {
        PlayerSandboxOptions o;
        o.enemy_mortar = true;
        build_player_sandbox(w, o);
    });
    struct Gun {
        const char* scene;
        BulletType kind;
    };
    for (Gun g : {Gun{"sandbox_player_gun_mortar", BulletType::MortarBomb},
                  Gun{"sandbox_player_gun_missile", BulletType::HomingMissile},
                  Gun{"sandbox_player_gun_mine", BulletType::Mine}}) {
        // Copies the kind into the lambda, because g is gone by the time the scene is built.
        engine::SceneTable::register_global(g.scene, [kind = g.kind](engine::World& w) {
            PlayerSandboxOptions o;
            o.player_gun = kind;
            build_player_sandbox(w, o);
        });
    }
}

}  // namespace treadfire::sandbox
