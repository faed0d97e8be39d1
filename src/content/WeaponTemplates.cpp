/*
 * Supplies the weapon templates and the trail material as default-constructed values, whatever the
 * arguments. The exception is add_cannon, which changes the object it is given by attaching a
 * Cannon component.
 */
#include "content/WeaponTemplates.hpp"

#include "platform/core/GameObject.hpp"
#include "weapons/Cannon.hpp"

namespace treadfire::content {

engine::Template bounce_bullet_template(int, int) {
    return {};
}
engine::Template mortar_bomb_template(int) {
    return {};
}
engine::Template homing_missile_template(int, int) {
    return {};
}
engine::Template mine_template(int) {
    return {};
}
engine::Template projectile_template(BulletType, int) {
    return {};
}
engine::Template muzzle_flash_template() {
    return {};
}
engine::Template scorch_mark_template() {
    return {};
}
engine::MaterialPtr bullet_trail_material(Target) {
    return {};
}
// Returns a reference to the component just added, so the caller can go on setting it up.
Cannon& add_cannon(engine::GameObject& turret, const CannonSpec&) {
    return turret.add_component<Cannon>();
}

}  // namespace treadfire::content
