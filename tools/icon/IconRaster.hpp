// SPDX-License-Identifier: MIT
#pragma once
// A small CPU rasteriser for the icons: draws the game's meshes with their
// materials the way the mesh shader lights them (sky/ground ambient plus one
// sun, sRGB in and out), into a square RGBA image, without a GL context, so
// icons can be made on any build machine.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

class IconRaster {
public:
    struct Light {
        glm::vec3 direction{0, -1, 0};  // the way the sunlight travels
        glm::vec3 sun{1.0f};            // linear colour times intensity
        glm::vec3 ambient_sky{0.3f};    // linear
        glm::vec3 ambient_ground{0.2f};
    };

    // size: pixels per side of the working image.
    IconRaster(int size, glm::mat4 view_proj, Light light);

    // Darkens what is drawn where the mesh's shadow falls on the plane
    // y = 0, softened by `blur` pixels, at most by `strength`.
    void shadow(const engine::Mesh& mesh, const glm::mat4& model, int blur, float strength);
    // Draws a mesh, one material per submesh (the last repeats), depth tested.
    void draw(const engine::Mesh& mesh, const std::vector<engine::MaterialPtr>& materials,
              const glm::mat4& model);
    // Averages factor x factor blocks into a smaller RGBA8 image (top row first).
    std::vector<std::uint8_t> downsample(int factor) const;
    // Straight-alpha display colour of a working pixel, for masks laid over it.
    glm::vec4& pixel(int x, int y) { return color_[index(x, y)]; }
    int size() const { return size_; }

private:
    struct Vertex {
        glm::vec4 clip;
        glm::vec3 world, normal;
        glm::vec2 uv;
        glm::vec4 color;
    };
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) +
               static_cast<std::size_t>(x);
    }
    glm::vec2 to_screen(glm::vec4 clip) const;
    // Calls plot(x, y, barycentrics already corrected for perspective) for
    // every pixel centre inside the triangle.
    template <class Plot>
    void raster(const glm::vec4 (&clip)[3], Plot&& plot) const;
    glm::vec3 shade(const Vertex& v, const engine::Material& m) const;

    int size_;
    glm::mat4 view_proj_;
    Light light_;
    std::vector<glm::vec4> color_;
    std::vector<float> depth_;
};
