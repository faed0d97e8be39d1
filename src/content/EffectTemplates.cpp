/*
 * Supplies the explosion, smoke, debris and spawn effect templates used by other content code;
 * each function returns a default-constructed engine::Template.
 */
#include "content/EffectTemplates.hpp"

namespace treadfire::content {

engine::Template small_explosion_template() {
    return {};
}
engine::Template large_explosion_template() {
    return {};
}
engine::Template smoke_puff_template() {
    return {};
}
engine::Template brick_debris_template() {
    return {};
}
engine::Template spawn_effect_template() {
    return {};
}

}  // namespace treadfire::content
