// SPDX-License-Identifier: MIT
#include "IconRaster.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Approximates sRGB decoding with a plain 2.2 power. Negative channels are raised to zero first,
// because pow of a negative base is undefined; values above 1 pass through, so a bright emission
// stays bright.
glm::vec3 to_linear(glm::vec3 c) {
    return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f));
}

glm::vec4 texel(const engine::Texture& t, int x, int y) {
    auto wrap = [&](int v, int n) {
        // The second modulo is needed because % keeps the sign: with n = 4, v = -1 gives -1, then
        // 3, the last texel. Without repeat, the edge texel is stretched outward.
        return t.repeat ? ((v % n) + n) % n : std::clamp(v, 0, n - 1);
    };
    glm::u8vec4 c = t.pixel(wrap(x, t.width()), wrap(y, t.height()));
    return glm::vec4(c) / 255.0f;
}

// Bilinear, like the GL sampler's linear filter without mipmaps.
glm::vec4 sample(const engine::Texture* t, glm::vec2 uv) {
    // White is neutral in shade's product, so a material without a texture keeps its own colour.
    if (!t) return glm::vec4(1.0f);
    // Texel centres lie at half coordinates, hence the shift. With width 4, u = 0.5 gives fx =
    // 1.5, an even blend of texels 1 and 2.
    float fx = uv.x * static_cast<float>(t->width()) - 0.5f;
    float fy = uv.y * static_cast<float>(t->height()) - 0.5f;
    // floor, not a bare cast: at u = 0, fx is -0.5 and must give x0 = -1 with ax = 0.5. Truncation
    // would give 0 and a negative weight.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
    glm::vec4 top = glm::mix(texel(*t, x0, y0), texel(*t, x0 + 1, y0), ax);
    glm::vec4 bottom = glm::mix(texel(*t, x0, y0 + 1), texel(*t, x0 + 1, y0 + 1), ax);
    return glm::mix(top, bottom, ay);
}

// One pass of a box blur along rows (step 1) or columns (step = width).
void box_blur(std::vector<float>& v, int size, int radius, bool rows) {
    std::vector<float> out(v.size());
    for (int line = 0; line < size; ++line) {
        auto at = [&](int i) {
            int c = std::clamp(i, 0, size - 1);
            std::size_t idx = rows ? static_cast<std::size_t>(line * size + c)
                                   : static_cast<std::size_t>(c * size + line);
            return idx;
        };
        float sum = 0.0f;
        for (int i = -radius; i <= radius; ++i) sum += v[at(i)];
        for (int i = 0; i < size; ++i) {
            out[at(i)] = sum / static_cast<float>(2 * radius + 1);
            sum += v[at(i + radius + 1)] - v[at(i - radius)];
        }
    }
    v.swap(out);
}

}  // namespace

IconRaster::IconRaster(int size, glm::mat4 view_proj, Light light)
    : size_(size),
      view_proj_(view_proj),
      light_(light),
      color_(static_cast<std::size_t>(size * size), glm::vec4(0.0f)),
      depth_(static_cast<std::size_t>(size * size), 1.0f) {
    // shade uses the dot product with this as a cosine, so it must have unit length; a zero
    // direction can't be normalised.
    light_.direction = glm::normalize(light_.direction);
}

// Flips y so that row 0 is the top: ndc y = 1 maps to 0 and -1 to size_. The caller must rule out
// w = 0, as raster does.
glm::vec2 IconRaster::to_screen(glm::vec4 clip) const {
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(size_),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(size_)};
}

template <class Plot>
void IconRaster::raster(const glm::vec4 (&clip)[3], Plot&& plot) const {
    // Everything drawn sits well in front of the camera, so no near clipping.
    for (const glm::vec4& c : clip)
        if (c.w <= 1e-4f) return;
    glm::vec2 p[3] = {to_screen(clip[0]), to_screen(clip[1]), to_screen(clip[2])};
    auto edge = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    float area = edge(p[0], p[1], p[2]);
    if (std::abs(area) < 1e-8f) return;
    // The bounding box is cut to the image, so plot callbacks can index the buffers without checks
    // of their own.
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    int x1 = std::min(size_ - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    int y1 = std::min(size_ - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            glm::vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            glm::vec3 b(edge(p[1], p[2], c), edge(p[2], p[0], c), edge(p[0], p[1], c));
            // Dividing by the signed area makes the weights positive inside for either winding, so
            // back faces are drawn too. The weights then sum to 1, each belonging to the vertex
            // opposite its edge.
            b /= area;
            if (b.x < 0.0f || b.y < 0.0f || b.z < 0.0f) continue;
            // Attributes are linear in space, not on screen, so weights are divided by w and
            // rescaled. Halfway between w = 1 and w = 3, 0.5 and 0.5 become 0.75 and 0.25.
            glm::vec3 persp = b / glm::vec3(clip[0].w, clip[1].w, clip[2].w);
            persp /= persp.x + persp.y + persp.z;
            // Depth after the divide is linear on screen, so it takes the uncorrected weights.
            float z = b.x * clip[0].z / clip[0].w + b.y * clip[1].z / clip[1].w +
                      b.z * clip[2].z / clip[2].w;
            plot(x, y, persp, z);
        }
}

// Darkens every covered pixel without looking at depth, so call it after drawing the ground and
// before drawing the casters, or they are darkened too.
void IconRaster::shadow(const engine::Mesh& mesh, const glm::mat4& model, int blur,
                        float strength) {
    std::vector<float> mask(color_.size(), 0.0f);
    const glm::vec3 d = light_.direction;
    // Light that is level or rising casts no shadow on the plane, and the division by d.y below
    // would blow up near zero.
    if (d.y > -1e-3f) return;
    auto project = [&](std::uint32_t i) {
        glm::vec3 w = glm::vec3(model * glm::vec4(mesh.positions[i], 1.0f));
        // Slides the vertex along the light to y = 0. From (0, 2, 0) with light along (0.5, -1,
        // 0), it lands at (1, 0, 0).
        w -= d * (w.y / d.y);
        return view_proj_ * glm::vec4(w.x, 0.0f, w.z, 1.0f);
    };
    for (const auto& sub : mesh.submeshes)
        for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
            glm::vec4 clip[3] = {project(sub[t]), project(sub[t + 1]), project(sub[t + 2])};
            // Setting rather than adding keeps overlapping triangles of one mesh from darkening
            // twice. Separate calls do multiply: two full shadows at 0.45 leave 0.55 * 0.55, about
            // 0.30.
            raster(clip, [&](int x, int y, glm::vec3, float) { mask[index(x, y)] = 1.0f; });
        }
    // Repeating the box blur turns its straight ramp into a smoother falloff.
    for (int pass = 0; pass < 2; ++pass) {
        box_blur(mask, size_, blur, true);
        box_blur(mask, size_, blur, false);
    }
    for (std::size_t i = 0; i < mask.size(); ++i) {
        color_[i] = glm::vec4(glm::vec3(color_[i]) * (1.0f - strength * mask[i]), color_[i].a);
    }
}

glm::vec3 IconRaster::shade(const Vertex& v, const engine::Material& m) const {
    glm::vec4 tex =
        sample(m.main_texture.get(), v.uv * m.main_texture_scale + m.main_texture_offset);
    // The vertex colour is already linear, converted in draw before interpolation; the material
    // and texture colours are converted here.
    glm::vec3 base = glm::vec3(v.color) * to_linear(glm::vec3(m.color)) * to_linear(glm::vec3(tex));
    glm::vec3 color = base;
    if (!m.unlit) {
        // Interpolation and the normal matrix both change the length, so it is restored per pixel.
        glm::vec3 n = glm::normalize(v.normal);
        float ndl = std::max(glm::dot(n, -light_.direction), 0.0f);
        // Maps n.y from -1..1 to 0..1: a face looking down gets the ground colour, a wall an even
        // mix, a face looking up the sky.
        glm::vec3 ambient = glm::mix(light_.ambient_ground, light_.ambient_sky, n.y * 0.5f + 0.5f);
        color = base * (ambient + light_.sun * ndl);
    }
    color += to_linear(m.emission);
    return glm::pow(glm::clamp(color, 0.0f, 1.0f), glm::vec3(1.0f / 2.2f));
}

void IconRaster::draw(const engine::Mesh& mesh, const std::vector<engine::MaterialPtr>& materials,
                      const glm::mat4& model) {
    // Also protects the material lookup below, where size() - 1 would wrap round on an empty list.
    if (materials.empty()) return;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling; it
    // needs an invertible model matrix.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(model)));
    auto vertex = [&](std::uint32_t i) {
        Vertex v;
        v.world = glm::vec3(model * glm::vec4(mesh.positions[i], 1.0f));
        v.clip = view_proj_ * glm::vec4(v.world, 1.0f);
        v.normal = i < mesh.normals.size() ? normal_matrix * mesh.normals[i] : glm::vec3(0, 1, 0);
        v.uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        v.color = glm::vec4(to_linear(glm::vec3(c)), c.a);
        return v;
    };
    for (std::size_t s = 0; s < mesh.submeshes.size(); ++s) {
        const engine::Material& m = *materials[std::min(s, materials.size() - 1)];
        const auto& sub = mesh.submeshes[s];
        for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
            Vertex v[3] = {vertex(sub[t]), vertex(sub[t + 1]), vertex(sub[t + 2])};
            // Without normals the mesh is shaded flat, one face normal per triangle, whose side
            // follows the vertex order.
            if (mesh.normals.empty()) {
                glm::vec3 flat =
                    glm::normalize(glm::cross(v[1].world - v[0].world, v[2].world - v[0].world));
                for (Vertex& each : v) each.normal = flat;
            }
            glm::vec4 clip[3] = {v[0].clip, v[1].clip, v[2].clip};
            raster(clip, [&](int x, int y, glm::vec3 b, float z) {
                float& depth = depth_[index(x, y)];
                // On equal depth the earlier pixel stays. Since the buffer starts at 1, anything
                // at or beyond the far plane is dropped as well.
                if (z >= depth) return;
                depth = z;
                Vertex p;
                p.world = b.x * v[0].world + b.y * v[1].world + b.z * v[2].world;
                p.normal = b.x * v[0].normal + b.y * v[1].normal + b.z * v[2].normal;
                p.uv = b.x * v[0].uv + b.y * v[1].uv + b.z * v[2].uv;
                p.color = b.x * v[0].color + b.y * v[1].color + b.z * v[2].color;
                color_[index(x, y)] = glm::vec4(shade(p, m), 1.0f);
            });
        }
    }
}

std::vector<std::uint8_t> IconRaster::downsample(int factor) const {
    // Integer division: if size_ isn't a multiple of factor, the leftover right columns and bottom
    // rows are ignored.
    int out_size = size_ / factor;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(out_size * out_size) * 4);
    for (int y = 0; y < out_size; ++y)
        for (int x = 0; x < out_size; ++x) {
            glm::vec3 rgb(0.0f);
            float alpha = 0.0f;
            for (int sy = 0; sy < factor; ++sy)
                for (int sx = 0; sx < factor; ++sx) {
                    const glm::vec4& c = color_[index(x * factor + sx, y * factor + sy)];
                    rgb += glm::vec3(c) * c.a;  // premultiplied, so edges do not darken
                    alpha += c.a;
                }
            // Back to straight alpha. Two opaque red and two empty samples give red 2 / 2 = 1 and
            // alpha 2 / 4 = 0.5, stored as 255 and 128. A fully empty block stays black and skips
            // the division by zero.
            if (alpha > 0.0f) rgb /= alpha;
            alpha /= static_cast<float>(factor * factor);
            std::size_t o = (static_cast<std::size_t>(y * out_size + x)) * 4;
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            out[o] = byte(rgb.r);
            out[o + 1] = byte(rgb.g);
            out[o + 2] = byte(rgb.b);
            out[o + 3] = byte(alpha);
        }
    return out;
}
