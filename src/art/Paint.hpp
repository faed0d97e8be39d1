// SPDX-License-Identifier: MIT
#pragma once
// Small helpers for painting textures by code: tileable value noise, signed
// distance shapes with anti-aliased edges, and alpha blending into a Texture.
#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.hpp"

namespace treadfire::art {

// Value noise in 0..1 that tiles every `period` units in x and y.
float tile_noise(float x, float y, int period, std::uint32_t seed);
// Sum of octaves of tile_noise (period doubles per octave), 0..1.
float tile_fbm(float x, float y, int period, int octaves, std::uint32_t seed);
// Cheap integer hash for repeatable shapes and patterns (every input bit
// stirs every output bit).
std::uint32_t hash_mix(std::uint32_t x);
// Repeatable 0..1 from integers.
float hash01(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

// Coverage 0..1 of a shape from its signed distance (negative inside), in
// pixels, with a one-pixel soft edge.
float coverage(float signed_distance_px);

// Signed distances (negative inside).
float sd_circle(glm::vec2 p, glm::vec2 c, float r);
float sd_round_box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r);
float sd_segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r);
// Convex polygon given counter- or clockwise.
float sd_convex(glm::vec2 p, const glm::vec2* pts, int n);

// A new texture filled by `f(x, y)` returning a display colour with alpha,
// painted the first time its pixels are read (Texture::painted_later), so
// `f` must capture what it reads by value.
engine::TexturePtr paint(std::string name, int w, int h, std::function<glm::vec4(int x, int y)> f);
// Blends `c` over the pixel with the given extra coverage.
void blend_pixel(engine::Texture& t, int x, int y, glm::vec4 c, float cov);

}  // namespace treadfire::art
