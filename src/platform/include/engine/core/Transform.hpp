// SPDX-License-Identifier: MIT
#pragma once
// Position, rotation and scale of a GameObject relative to its parent.
// World is left-handed: +X right, +Y up, +Z forward. Angles in degrees.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return owner_; }

    // Local values, relative to the parent.
    glm::vec3 local_position() const { return local_position_; }
    glm::quat local_rotation() const { return local_rotation_; }
    glm::vec3 local_scale() const { return local_scale_; }
    void set_local_position(glm::vec3 p);
    void set_local_rotation(glm::quat q);
    void set_local_scale(glm::vec3 s);
    glm::vec3 local_euler_angles() const;
    void set_local_euler_angles(glm::vec3 degrees);

    // World values.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossy_scale() const;
    void set_position(glm::vec3 p);
    void set_rotation(glm::quat q);
    glm::vec3 euler_angles() const;  // degrees, each in [0, 360)
    void set_euler_angles(glm::vec3 degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 local_matrix() const;
    glm::mat4 local_to_world() const;
    glm::mat4 world_to_local() const { return glm::inverse(local_to_world()); }
    glm::vec3 transform_point(glm::vec3 p) const;
    glm::vec3 transform_direction(glm::vec3 d) const { return rotation() * d; }
    glm::vec3 inverse_transform_point(glm::vec3 p) const;
    glm::vec3 inverse_transform_direction(glm::vec3 d) const;

    void translate(glm::vec3 world_delta) { set_position(position() + world_delta); }
    // Turns about the object's own axes by Euler degrees.
    void rotate(glm::vec3 degrees);
    // Turns +Z toward the point, keeping world up as up.
    void look_at(glm::vec3 point, glm::vec3 up = {0, 1, 0});
    // Turns part of the way toward looking along a world direction (world up
    // as up): fraction 0 stays, 1 arrives, clamped to that range. A direction
    // shorter than 1e-5 leaves the rotation as it is (not even rewritten).
    void turn_toward(glm::vec3 direction, float fraction);

    Transform* parent() const { return parent_; }
    // keep_world: the object keeps its world pose under the new parent.
    void set_parent(Transform* parent, bool keep_world = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    Transform* child(std::size_t i) const { return children_.at(i); }
    // Depth-first search below this transform by object name.
    Transform* find(std::string_view name) const;
    Transform* root();

    // Bumped on every change of this transform or an ancestor, so systems
    // (physics, rendering) can tell whether game code moved an object.
    std::uint64_t version() const;

private:
    friend class World;
    void touch();
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 local_position_{0.0f};
    glm::quat local_rotation_{1, 0, 0, 0};
    glm::vec3 local_scale_{1.0f};
    std::uint64_t version_ = 1;
    bool prune_pending_ = false;  // destroyed children wait in children_ (World)
};

}  // namespace engine
