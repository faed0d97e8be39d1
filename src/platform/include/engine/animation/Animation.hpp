// SPDX-License-Identifier: MIT
#pragma once
// Plays named clips on its object, one at a time. Playback advances in the
// AnimationSystem's update (after the frame hooks) with scaled time, so it
// stops while the time scale is 0, unless use_unscaled_time is set.
//
// play(name) starts the clip from its beginning (stopping the one playing)
// and applies its first frame at once; when the clip's length has run, its
// last frame is applied and it stops, leaving the values there. A looping
// clip wraps until stopped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class Animation : public Component {
public:
    bool use_unscaled_time = false;

    // Adds a clip; a clip of the same name is replaced.
    void add_clip(AnimationClipPtr clip);
    const AnimationClip* clip(std::string_view name) const;
    const std::vector<AnimationClipPtr>& clips() const { return clips_; }

    // False (and nothing changes) when there is no clip of that name.
    bool play(std::string_view name);
    bool is_playing() const { return current_ != nullptr; }
    bool is_playing(std::string_view name) const;
    // Length in seconds of the named clip; 0 when there is none.
    float clip_length(std::string_view name) const;
    // Stops where it is (values stay as last applied).
    void stop();
    // Seconds into the playing clip.
    float time() const { return time_; }

    // Moves playback on by `dt` seconds (AnimationSystem calls this).
    void advance(float dt);

protected:
    void on_attach() override;
    void on_detach() override;

private:
    const AnimationClip::Vec3Setter& volume_size_binding() const;

    std::vector<AnimationClipPtr> clips_;
    AnimationClipPtr current_;
    float time_ = 0.0f;
};

}  // namespace engine
