// SPDX-License-Identifier: MIT
#include "engine/animation/Animation.hpp"

#include <cmath>

#include "engine/animation/AnimationSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

void Animation::add_clip(AnimationClipPtr clip) {
    if (!clip) return;
    for (auto& c : clips_)
        if (c->name() == clip->name()) {
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::clip(std::string_view name) const {
    for (auto& c : clips_)
        if (c->name() == name) return c.get();
    return nullptr;
}

bool Animation::play(std::string_view name) {
    for (auto& c : clips_)
        if (c->name() == name) {
            current_ = c;
            time_ = 0.0f;
            current_->apply(game_object(), 0.0f, volume_size_binding());
            return true;
        }
    log_warning(str("animation: \"", game_object().name(), "\" has no clip \"", name, "\""));
    return false;
}

bool Animation::is_playing(std::string_view name) const {
    return current_ && current_->name() == name;
}

float Animation::clip_length(std::string_view name) const {
    const AnimationClip* c = clip(name);
    return c ? c->length() : 0.0f;
}

void Animation::stop() {
    current_.reset();
    time_ = 0.0f;
}

void Animation::advance(float dt) {
    if (!current_ || !(dt >= 0.0f)) return;
    // Held by value: a track's setter may play another clip or stop this one.
    AnimationClipPtr clip = current_;
    time_ += dt;
    float length = clip->length();
    // Frame times summed in float fall a hair short of the length; a clip
    // that close to its end has ended (a frame would not show the rest).
    constexpr float end_tolerance = 1e-4f;
    if (time_ >= length - end_tolerance) {
        if (clip->loop && length > 0.0f) {
            time_ = std::fmod(time_, length);
        } else {
            time_ = length;
            current_.reset();
        }
    }
    clip->apply(game_object(), time_, volume_size_binding());
}

const AnimationClip::Vec3Setter& Animation::volume_size_binding() const {
    static const AnimationClip::Vec3Setter unbound;
    const auto* s = world().system<AnimationSystem>();
    return s ? s->volume_size_binding() : unbound;
}

void Animation::on_attach() {
    if (auto* s = world().system<AnimationSystem>()) s->add(*this);
}

void Animation::on_detach() {
    if (auto* s = world().system<AnimationSystem>()) s->remove(*this);
}

}  // namespace engine
