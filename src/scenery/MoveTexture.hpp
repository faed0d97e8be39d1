// SPDX-License-Identifier: MIT
#pragma once
// Makes a surface flicker: every frame the main texture offset of Obj's
// material (its private copy) jumps to a new random (o, o), o in [0.1, 1].
// The draws come from a stream of its own, so flickering never shifts the
// game's random draws.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"

namespace engine {
class MeshRenderer;
}

namespace treadfire {

class MoveTexture : public engine::Behaviour {
public:
    static constexpr float min_offset = 0.1f;
    static constexpr float max_offset = 1.0f;

    engine::Ref<engine::MeshRenderer> Obj;
    engine::MaterialPtr TextureT;  // not used
    float offset = 0.0f;           // this frame's offset
    float scrollSpeed = 0.0f;      // not used

    void on_start() override;
    void on_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    engine::Random random_;
};

}  // namespace treadfire
