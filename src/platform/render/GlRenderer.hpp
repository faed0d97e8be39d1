// SPDX-License-Identifier: MIT
#pragma once
// Draws a World with OpenGL 3.3 core / OpenGL ES 3.0 features into its own
// frame buffer: the shadow map of the sun, the 3D view at the render scale
// (instanced, batched by mesh and material look), particles, trails and 3D
// texts, then the UI draw list at full size. The finished frame stays in
// that buffer, so it can be shown and read back for screenshots after the
// swap; a window that keeps its image after a swap holds the frame itself.
//
// Needs a current GL context for its whole life.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class World;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles shaders and makes the fixed resources; false with a reason.
    bool init(std::string& error);
    // Draws the world's current state as a frame of `size` pixels. The
    // counters go to the world's RenderSystem stats.
    void render(World& world, glm::ivec2 size);
    // Draws frames straight into the window's frame buffer (id 0) and reads
    // them back from there. Only for windows whose image outlives a swap
    // (an offscreen buffer): it saves a window-sized buffer and the copy.
    void keep_frame_in_window(bool on);
    // Copies the last frame to the window's frame buffer (id 0), scaled to
    // `window_size` if that differs; nothing to do when it is drawn there.
    void present(glm::ivec2 window_size);
    // The last frame as RGBA8, top row first. False before the first frame.
    bool read_frame(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
