// SPDX-License-Identifier: MIT
#include "engine/animation/AnimationClip.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

// Holds keyed tracks and writes their values at a given time to an object and its children. The
// add methods store the tracks with their keys in time order, which sample relies on to find the
// two keys around a time and blend between them; outside the keys the first or last value holds.
// apply samples each track and picks the target by its property. The clip keeps no playing
// position, so the caller passes the time.
glm::vec3 AnimationClip::Track::sample(float t) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const Key& k) { return v < k.time; });
    // The returns above leave only times strictly between the first and last key, so hi is neither
    // begin nor end. With keys at 0 and 0.2, a time of 0.05 gives f = 0.25.
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float f = span > 0.0f ? (t - lo->time) / span : 1.0f;
    return glm::mix(lo->value, hi->value, f);
}

AnimationClip::Track& AnimationClip::add_track(Property property, std::vector<Key> keys,
                                               std::string path) {
    // Stable, so keys with equal times keep the order given: the value runs up to the first of
    // them and goes on from the last, which allows a sudden jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    Track t;
    t.property = property;
    t.path = std::move(path);
    t.keys = std::move(keys);
    tracks_.push_back(std::move(t));
    // Refers to the element inside tracks_, so finish with it before adding another track.
    return tracks_.back();
}

AnimationClip::Track& AnimationClip::add_float(FloatSetter setter, std::vector<Key> keys,
                                               std::string path) {
    Track& t = add_track(Property::Float, std::move(keys), std::move(path));
    t.set_float = std::move(setter);
    return t;
}

AnimationClip::Track& AnimationClip::add_vec3(Vec3Setter setter, std::vector<Key> keys,
                                              std::string path) {
    Track& t = add_track(Property::Vec3, std::move(keys), std::move(path));
    t.set_vec3 = std::move(setter);
    return t;
}

void AnimationClip::apply(GameObject& root, float time, const Vec3Setter& volume_size) const {
    for (const Track& track : tracks_) {
        // The path is looked up on every call, so children may come and go; a track whose child
        // isn't found is skipped.
        GameObject* target = track.path.empty() ? &root : root.find_child(track.path);
        if (!target || track.keys.empty()) continue;
        glm::vec3 v = track.sample(time);
        switch (track.property) {
            case Property::Position:
                // On UI objects the position is the anchored one, and z is dropped.
                if (auto* rt = target->get_component<RectTransform>())
                    rt->anchored_position = {v.x, v.y};
                else
                    target->transform().set_local_position(v);
                break;
            case Property::Scale:
                target->transform().set_local_scale(v);
                break;
            case Property::PanelAlpha:
                if (auto* g = target->get_component<PanelGroup>()) g->alpha = v.x;
                break;
            case Property::VolumeSize:
                // Without a binding the size is applied as the object's scale.
                if (volume_size)
                    volume_size(*target, v);
                else
                    target->transform().set_local_scale(v);
                break;
            case Property::Float:
                if (track.set_float) track.set_float(*target, v.x);
                break;
            case Property::Vec3:
                if (track.set_vec3) track.set_vec3(*target, v);
                break;
        }
    }
}

}  // namespace engine
