// SPDX-License-Identifier: MIT
#pragma once
// A named, keyframed clip: a length in seconds and tracks that each drive
// one property of the animated object or of a child found by name. Values
// between keys are interpolated linearly; before the first key and after
// the last the end values hold.
//
// Track kinds: position (the anchored position of a UI element, else the
// local position), local scale, a panel group's alpha, the size of a blast
// volume (set through the world's AnimationSystem volume-size binding), and
// generic float / vec3 setters.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class GameObject;

class AnimationClip {
public:
    enum class Property { Position, Scale, PanelAlpha, VolumeSize, Float, Vec3 };
    using FloatSetter = std::function<void(GameObject& target, float value)>;
    using Vec3Setter = std::function<void(GameObject& target, glm::vec3 value)>;

    struct Key {
        float time = 0.0f;      // seconds from the clip's start
        glm::vec3 value{0.0f};  // float tracks use x
        Key(float t, glm::vec3 v) : time(t), value(v) {}
        Key(float t, float v) : time(t), value(v, 0.0f, 0.0f) {}
    };

    struct Track {
        Property property = Property::Position;
        std::string path;  // name of a descendant of the animated object; empty: the object itself
        std::vector<Key> keys;  // sorted by time
        FloatSetter set_float;
        Vec3Setter set_vec3;
        glm::vec3 sample(float time) const;
    };

    AnimationClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds, >= 0
    bool loop = false;

    // Keys are sorted by time on adding; the clip's length stays as given.
    Track& add_track(Property property, std::vector<Key> keys, std::string path = {});
    Track& add_float(FloatSetter setter, std::vector<Key> keys, std::string path = {});
    Track& add_vec3(Vec3Setter setter, std::vector<Key> keys, std::string path = {});
    const std::vector<Track>& tracks() const { return tracks_; }

    // Sets every track's value at `time` seconds on `root` (and the named
    // descendants; a missing one skips its track). VolumeSize tracks go
    // through `volume_size`; when it is empty they scale the target's
    // transform.
    void apply(GameObject& root, float time, const Vec3Setter& volume_size = {}) const;

private:
    std::string name_;
    float length_;
    std::vector<Track> tracks_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
