// SPDX-License-Identifier: MIT
#pragma once
// The game's procedural art: low-poly, flat-shaded meshes, their materials,
// generated textures and UI sprites, one palette per location.
//
// Everything is made by code on first use and cached: every call returns the
// same shared object, so templates may call these freely (a renderer that
// must change its look asks MeshRenderer::material() for a private copy).
// Call art::warm_up() once at start-up to pay the whole cost up front.
// Main thread only.
//
// Units: world units, one map cell is 1 x 1. Meshes stand on y = 0 unless
// said otherwise, face +Z (forward) and are centred on x = z = 0.
#include <array>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Texture.hpp"
#include "templates/LevelMap.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
class World;
}  // namespace engine

namespace treadfire::art {

using engine::MaterialPtr;
using engine::MeshPtr;
using engine::TexturePtr;

// ---- palettes ------------------------------------------------------------

// Display (sRGB) colours of a location.
struct Palette {
    glm::vec4 sky;         // clear colour behind the arena
    glm::vec4 ground;      // main ground tone
    glm::vec4 ground_alt;  // patches and specks on the ground
    glm::vec4 border;      // arena border blocks, sides
    glm::vec4 border_top;  // their tops
    glm::vec4 trunk;
    glm::vec4 leaves;
    glm::vec4 leaves_alt;
    glm::vec4 rock;
    glm::vec4 rock_alt;
    glm::vec4 snow;       // caps on trees and rocks (winter), else highlights
    glm::vec3 sun_color;  // light colour for the "Directional light"
    float sun_intensity;
    glm::vec3 ambient;  // ambient light colour
};
const Palette& palette(Location location);
// Location from a scene name ("winter_03" -> Winter); forest when unknown.
Location location_of_scene(std::string_view scene_name);

// ---- tanks ----------------------------------------------------------------

// The parts of one tank style. A tank template builds, under its root:
//   tracks  (tracks mesh, track material)          at the root's origin
//   body    (hull mesh, {paint, trim})             at the root's origin
//   turret  (turret mesh, {paint, trim})           at turret_position
//     barrel (barrel mesh, metal)                  at barrel_position (turret frame)
// Hull and turret meshes have two submeshes: 0 paint, 1 trim. A wreck sets
// one material on the renderer, which then covers both submeshes.
struct TankArt {
    MeshPtr hull;
    MeshPtr tracks;
    MeshPtr turret;  // origin at its pivot (turns about +Y)
    MeshPtr barrel;  // origin at the barrel root, pointing along +Z
    MaterialPtr paint;
    MaterialPtr trim;
    MaterialPtr metal;
    MaterialPtr track;  // textured treads; its offset may scroll along V
    std::vector<MaterialPtr> body_materials() const { return {paint, trim}; }

    glm::vec3 turret_position{0.0f};  // in the root's frame
    glm::vec3 barrel_position{0.0f};  // in the turret's frame
    glm::vec3 muzzle_position{0.0f};  // barrel tip in the turret's frame (shells leave here)
    glm::vec3 body_size{1.0f};        // box collider of the hull, full extents
    glm::vec3 body_center{0.0f};      // its centre in the root's frame
    float scale = 1.0f;               // size relative to the player's basic tank
    glm::vec4 color{1.0f};            // main paint colour (display)
};
// model 0: basic, 1: upgraded (other values are clamped).
const TankArt& player_tank(int model);
// difficulty 1..5, type 1..3 (clamped). Paint and size rise with difficulty;
// the three types differ in build (light, gunner, heavy). `safe`: the
// colour-blind-safe paints, told apart from the player's blue by every eye.
const TankArt& enemy_tank(int difficulty, int type, bool safe = false);
// Burnt-out look for a destroyed tank's hull and turret.
MaterialPtr wreck_material();

// ---- projectiles (origin at the centre, flying along +Z) -------------------

MeshPtr bounce_shell_mesh();  // about 0.12 x 0.12 x 0.3
MeshPtr mortar_shell_mesh();  // about 0.2 round
MeshPtr missile_mesh();       // about 0.14 x 0.14 x 0.45, with fins
MeshPtr mine_mesh();          // flat disc 0.36 across, standing on y = 0
// Glowing shell colours by side: the player's shots and the enemies'.
MaterialPtr projectile_material(bool fired_by_player);
MaterialPtr mine_material();
// Unlit additive material for the projectile trails.
MaterialPtr trail_material(bool fired_by_player);

// ---- scenery ----------------------------------------------------------------

// Brick wall block filling a cell: 1 x 0.9 x 1.
MeshPtr brick_mesh();
// Intact bricks; a renderer's private copy takes the damage textures.
MaterialPtr brick_material();
// Damage textures in the order a brick shows them: element 0 at 4 hit
// points left, 1 at 3, 2 at 2, 3 at 1.
const std::array<TexturePtr, 4>& brick_damage_textures();
// Small chunks for crumbled bricks (about 0.2 across) and their material.
MeshPtr debris_mesh();
MaterialPtr debris_material();

// Arena border block filling a cell: 1 x 1.1 x 1, two submeshes (sides, top).
MeshPtr border_mesh(Location location);
std::vector<MaterialPtr> border_materials(Location location);

// Ground plane of size x size units with tiled texture, top at y = 0.
MeshPtr ground_mesh(float size);
MaterialPtr ground_material(Location location);

// Tree and rock of a location; `variant` picks one of a few shapes (any int).
// Trees have two submeshes: 0 trunk, 1 leaves; their materials are named
// "Wood" and "Leaf", the names tree merging looks for.
MeshPtr tree_mesh(Location location, int variant);
std::vector<MaterialPtr> tree_materials(Location location);
MeshPtr rock_mesh(Location location, int variant);
MaterialPtr rock_material(Location location);

// Breakable object (a stack of planks and a fence-like frame), barrel, crate.
MeshPtr breakable_mesh();
MaterialPtr breakable_material();
MeshPtr barrel_mesh();  // 0.5 across, 0.7 high
MaterialPtr barrel_material();
MeshPtr crate_mesh();  // 0.7 cube
MaterialPtr crate_material();

// ---- effects ----------------------------------------------------------------

// Flat ground decal quad facing +Y, 1.6 across, and its transparent material.
MeshPtr scorch_mesh();
MaterialPtr scorch_material();

enum class ParticleKind { MuzzleFlash, Explosion, Smoke, Spark, Debris };
// Particle textures (soft, white-based so start colours tint them) and
// ready materials (flash, explosion and sparks additive; smoke and debris
// blended).
TexturePtr particle_texture(ParticleKind kind);
MaterialPtr particle_material(ParticleKind kind);
// Shield bubble around the player's tank (unit radius sphere) and its look.
MeshPtr shield_mesh();
MaterialPtr shield_material();

// ---- UI sprites ------------------------------------------------------------

enum class Sprite {
    BarFill,       // rounded bar, white (tinted by the image colour)
    BarFrame,      // its dark rounded frame
    Button,        // rounded button, white
    Panel,         // rounded panel, white with a soft edge
    JoystickBase,  // ring
    JoystickKnob,  // disc with a highlight
    Heart,
    Shield,
    Speed,
    Pause,
    EnemyTank,
    Lock,
    Star,
};
TexturePtr sprite(Sprite which);

// ---- helpers ---------------------------------------------------------------

// Adds a MeshRenderer with the given mesh and materials to an object.
engine::MeshRenderer& add_renderer(engine::GameObject& object, MeshPtr mesh,
                                   std::vector<MaterialPtr> materials);
// Builds the visual parts of a tank under `root` as the TankArt comment
// says (children "tracks", "body", "turret" and, under it, "barrel") and
// returns them; colliders and behaviours are the caller's.
struct TankParts {
    engine::GameObject* tracks = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* turret = nullptr;
    engine::GameObject* barrel = nullptr;
};
TankParts add_tank_parts(engine::GameObject& root, const TankArt& art);
// Sets a location's light on a world: ambient light and colour grading of
// the render system, the colour and strength of the sun ("Directional
// light") and the clear colour of the cameras that exist now. Does nothing
// where there is no render system.
void apply_location_look(engine::World& world, Location location);
// Makes every mesh, material, texture and sprite now, so the first level
// frame does not pay for them.
void warm_up();

}  // namespace treadfire::art
