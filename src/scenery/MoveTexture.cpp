// SPDX-License-Identifier: MIT
#include "scenery/MoveTexture.hpp"

#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace treadfire {

void MoveTexture::on_start() {
    offset = 0.0f;
    // Seeded by the object, so every run flickers the same way.
    random_.seed(0x9e3779b97f4a7c15ull ^ world().serial_of(game_object()));
}

void MoveTexture::on_frame() {
    offset = random_.range(min_offset, max_offset);
    if (engine::MeshRenderer* r = Obj.get()) r->material().main_texture_offset = {offset, offset};
}

void MoveTexture::inspect(engine::Inspector& in) {
    in.field("offset", offset);
    in.field("scrollSpeed", scrollSpeed);
}

}  // namespace treadfire
