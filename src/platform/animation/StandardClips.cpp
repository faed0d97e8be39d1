// SPDX-License-Identifier: MIT
#include "engine/animation/StandardClips.hpp"

#include "engine/animation/Animation.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

using Key = AnimationClip::Key;
using Property = AnimationClip::Property;

// Supplies ready-made clips for panels and explosions. Each panel clip is built on first use and
// then shared by everyone who asks for it, so a change to one would show everywhere. The explosion
// clips are built anew on each call because their track carries the caller's path.
AnimationClipPtr StandardClips::show_panel() {
    static AnimationClipPtr clip = [] {
        auto c = std::make_shared<AnimationClip>("show_panel", 0.3f);
        // The alpha is full at 0.2 and stays there while the scale settles from 1.04 to 1. At 0.1
        // the alpha is 0.5 and the scale 0.97.
        c->add_track(Property::PanelAlpha, {Key(0.0f, 0.0f), Key(0.2f, 1.0f)});
        c->add_track(Property::Scale, {Key(0.0f, glm::vec3(0.9f)), Key(0.2f, glm::vec3(1.04f)),
                                       Key(0.3f, glm::vec3(1.0f))});
        return c;
    }();
    return clip;
}

AnimationClipPtr StandardClips::hide_panel() {
    static AnimationClipPtr clip = [] {
        auto c = std::make_shared<AnimationClip>("hide_panel", 0.25f);
        c->add_track(Property::PanelAlpha, {Key(0.0f, 1.0f), Key(0.25f, 0.0f)});
        // Back to full size at the end, so a hidden panel shows at its size
        // when its alpha is set directly later.
        c->add_track(Property::Scale, {Key(0.0f, glm::vec3(1.0f)), Key(0.24f, glm::vec3(0.94f)),
                                       Key(0.25f, glm::vec3(1.0f))});
        return c;
    }();
    return clip;
}

AnimationClipPtr StandardClips::show_loading_overlay() {
    static AnimationClipPtr clip = [] {
        // Clip names are compared exactly, so this one and "show_panel" can sit on the same
        // Animation without replacing each other.
        auto c = std::make_shared<AnimationClip>("Show_Panel", 0.5f);
        c->add_track(Property::PanelAlpha, {Key(0.0f, 0.0f), Key(0.5f, 1.0f)});
        return c;
    }();
    return clip;
}

namespace {
AnimationClipPtr blast(const char* name, float full, float grow, float hold, float length,
                       std::string path) {
    auto c = std::make_shared<AnimationClip>(name, length);
    // Grows fast, stays while the blast lasts, and collapses at the end so
    // that nothing arriving later is hit.
    c->add_track(Property::VolumeSize,
                 {Key(0.0f, glm::vec3(0.1f)), Key(grow, glm::vec3(full)),
                  Key(hold, glm::vec3(full)), Key(length, glm::vec3(0.01f))},
                 std::move(path));
    return c;
}
}  // namespace

AnimationClipPtr StandardClips::explosion_collider(std::string path) {
    return blast("explosion_collider", 5.0f, 0.2f, 0.45f, 0.5f, std::move(path));
}

AnimationClipPtr StandardClips::explosion_collider_big(std::string path) {
    return blast("explosion_colliderBigExp", 7.0f, 0.25f, 0.55f, 0.6f, std::move(path));
}

Animation& StandardClips::add_panel_clips(GameObject& panel) {
    Animation* a = panel.get_component<Animation>();
    // An Animation already on the panel is reused, and add_clip replaces clips of the same name,
    // so a second call adds no duplicates. No clip is started here.
    if (!a) a = &panel.add_component<Animation>();
    a->add_clip(show_panel());
    a->add_clip(hide_panel());
    return *a;
}

}  // namespace engine
