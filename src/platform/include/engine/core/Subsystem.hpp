// SPDX-License-Identifier: MIT
#pragma once
// An engine service owned by the World (input, physics, rendering, UI,
// audio, animation, ads). Hooks are called at fixed points of the frame.
namespace engine {

class World;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Frame start, after the pending start hooks: poll input, route UI events.
    virtual void begin_frame() {}
    // One fixed step, after every behaviour's physics-step hook. dt = 0.02.
    virtual void fixed_step(float /*dt*/) {}
    // After the frame hooks, before sequences (animation playback).
    virtual void update() {}
    // After the late-frame hooks, before deferred destruction.
    virtual void end_frame() {}
    // Around a scene load: before the old scene goes, after the new is live.
    virtual void before_scene_load() {}
    virtual void after_scene_load() {}
};

}  // namespace engine
