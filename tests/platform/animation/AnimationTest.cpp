// SPDX-License-Identifier: MIT
// Clip playback: length, end state, time scale, tracks and the standard clips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animation.hpp"
#include "engine/animation/AnimationSystem.hpp"
#include "engine/animation/StandardClips.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Widgets.hpp"

using namespace engine;
using Key = AnimationClip::Key;
using Property = AnimationClip::Property;

namespace {

// Both systems live in the world, so world.frame drives them. Tests count frames of 0.02 s: 5 make
// 0.1 s and 50 make a second.
struct AnimationTest : ::testing::Test {
    World world;
    UiSystem& ui = world.add_system<UiSystem>(world);
    AnimationSystem& animations = world.add_system<AnimationSystem>(world);
    static constexpr double dt = 1.0 / 50.0;  // a whole number of frames per 0.1 s

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
};

}  // namespace

TEST_F(AnimationTest, PlayedClipReportsItsLengthAndEndsThere) {
    Canvas& canvas = ui::make_canvas(world, "Canvas");
    PanelGroup& panel = ui::make_panel(canvas.game_object(), "WINS_panel");
    Animation& anim = StandardClips::add_panel_clips(panel.game_object());
    float length = anim.clip_length("show_panel");
    // 0.3 s is 15 frames, which is why the clip must still run after 14 and be over after one
    // more.
    ASSERT_FLOAT_EQ(length, 0.3f);

    ASSERT_TRUE(anim.play("show_panel"));
    EXPECT_FLOAT_EQ(panel.alpha, 0.0f) << "the first frame applies at once";
    frames(14);  // 0.28 s
    EXPECT_TRUE(anim.is_playing("show_panel"));
    EXPECT_NE(panel.transform().local_scale().x, 1.0f) << "still popping";
    frames(1);  // 0.30 s
    EXPECT_FALSE(anim.is_playing());
    EXPECT_FLOAT_EQ(panel.alpha, 1.0f);
    EXPECT_FLOAT_EQ(panel.transform().local_scale().x, 1.0f);
    // Nothing more happens after the end: code may set the alpha freely.
    panel.alpha = 0.4f;
    frames(5);
    EXPECT_FLOAT_EQ(panel.alpha, 0.4f);

    EXPECT_TRUE(anim.play("hide_panel"));
    // 0.4 s, enough for the hide clip to finish and leave the panel at its last key.
    frames(20);
    EXPECT_FLOAT_EQ(panel.alpha, 0.0f);
    // An unknown name is no error: play refuses it and its length is 0.
    EXPECT_FALSE(anim.play("no_such_clip"));
    EXPECT_FLOAT_EQ(anim.clip_length("no_such_clip"), 0.0f);
}

TEST_F(AnimationTest, PlaybackFollowsScaledTimeAndActivity) {
    GameObject& o = world.create("mover");
    auto& anim = o.add_component<Animation>();
    auto clip = std::make_shared<AnimationClip>("slide", 1.0f);
    // Ten units in one second, so ten frames of 0.02 s move the object by 2.
    clip->add_track(Property::Position, {Key(0, glm::vec3(0)), Key(1, glm::vec3(10, 0, 0))});
    anim.add_clip(clip);

    anim.play("slide");
    world.time().time_scale = 0.0f;
    frames(10);
    EXPECT_FLOAT_EQ(o.transform().local_position().x, 0.0f) << "frozen at time scale 0";
    // Unscaled time ignores the time scale of 0 that is still set, so the same ten frames now
    // count.
    anim.use_unscaled_time = true;
    frames(10);
    EXPECT_NEAR(o.transform().local_position().x, 2.0f, 1e-4);
    anim.use_unscaled_time = false;
    world.time().time_scale = 1.0f;
    o.set_active(false);
    frames(10);
    EXPECT_NEAR(o.transform().local_position().x, 2.0f, 1e-4) << "paused while inactive";
    o.set_active(true);
    // Playback resumes from 0.2 s and reaches 0.4 s, hence 4. A restart would end at 2 and a clock
    // that ran on while inactive at 6.
    frames(10);
    EXPECT_NEAR(o.transform().local_position().x, 4.0f, 1e-4);
    anim.stop();
    frames(10);
    // Stopping leaves the object where it was; it does not return to the first key.
    EXPECT_NEAR(o.transform().local_position().x, 4.0f, 1e-4);
}

TEST_F(AnimationTest, TracksDriveTheirTargets) {
    Canvas& canvas = ui::make_canvas(world, "Canvas");
    RectTransform& knob = ui::make_rect(canvas.game_object(), "knob",
                                        ui::RectPlacement::at({0.5f, 0.5f}, {0, 0}, {10, 10}));
    GameObject& child = world.create("Blast", &knob.game_object());
    std::vector<float> seen;

    auto clip = std::make_shared<AnimationClip>("mixed", 0.2f);
    clip->add_track(Property::Position, {Key(0, glm::vec3(0)), Key(0.2f, glm::vec3(40, -20, 0))});
    // The keys are given last first on purpose, and the track names a child instead of the
    // animated object.
    clip->add_track(Property::Scale, {Key(0.2f, glm::vec3(2)), Key(0, glm::vec3(1))}, "Blast");
    // Without a target name the setter receives the animated object itself. It captures seen by
    // reference, so the vector must outlive playback.
    clip->add_float(
        [&](GameObject& target, float v) {
            EXPECT_EQ(&target, &knob.game_object());
            seen.push_back(v);
        },
        {Key(0, 0.0f), Key(0.1f, 1.0f)});
    // A track whose target does not exist must not stop the others from playing.
    clip->add_track(Property::Scale, {Key(0, glm::vec3(3))}, "NotThere");  // skipped
    auto& anim = knob.game_object().add_component<Animation>();
    anim.add_clip(clip);
    anim.play("mixed");
    frames(10);
    EXPECT_EQ(knob.anchored_position, glm::vec2(40, -20))
        << "a UI element moves by its anchored position";
    EXPECT_EQ(knob.transform().local_position(), glm::vec3(0));
    EXPECT_EQ(child.transform().local_scale(), glm::vec3(2)) << "keys sorted; child found by name";
    // One call comes from play itself and ten from the frames.
    ASSERT_EQ(seen.size(), 11u);
    // Index 2 is the second frame, at 0.04 s, and 0.04 of 0.1 gives 0.4.
    EXPECT_FLOAT_EQ(seen[2], 0.4f);
    // The last key is at 0.1 s, halfway through the clip, and its value holds until the end.
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

TEST_F(AnimationTest, BlastVolumeGrowsThenCollapsesThroughTheBinding) {
    GameObject& barrel = world.create("barrel");
    world.create("BlastVolume", &barrel);
    auto& anim = barrel.add_component<Animation>();
    anim.add_clip(StandardClips::explosion_collider("BlastVolume"));
    anim.add_clip(StandardClips::explosion_collider_big());

    std::vector<std::pair<std::string, float>> sizes;
    // While set, the binding receives the animated size together with the object it belongs to.
    animations.set_volume_size_binding([&](GameObject& target, glm::vec3 size) {
        sizes.push_back({target.name(), size.x});
    });
    anim.play("explosion_collider");
    // Rounds the clip length to whole frames, so the last one reaches its end.
    frames(static_cast<int>(anim.clip_length("explosion_collider") / dt + 0.5));
    // Cleared before the second clip, which needs the fallback, and because the lambda refers to
    // the local sizes.
    animations.set_volume_size_binding({});
    EXPECT_FALSE(anim.is_playing());
    ASSERT_GT(sizes.size(), 3u);
    float peak = 0;
    for (auto& [name, s] : sizes) {
        EXPECT_EQ(name, "BlastVolume");
        peak = std::max(peak, s);
    }
    EXPECT_FLOAT_EQ(peak, 5.0f);
    EXPECT_LT(sizes.back().second, 0.1f) << "collapsed when the blast is over";

    // Unbound, the volume's transform is scaled instead.
    anim.play("explosion_colliderBigExp");
    frames(12);  // 0.24 s
    // The big clip was made without a child name, so it is the barrel itself that grows.
    EXPECT_GT(barrel.transform().local_scale().x, 5.0f);
}

TEST_F(AnimationTest, LoopingClipWrapsUntilStopped) {
    GameObject& o = world.create("spinner");
    auto& anim = o.add_component<Animation>();
    auto clip = std::make_shared<AnimationClip>("bob", 0.5f);
    clip->loop = true;
    clip->add_track(Property::Position, {Key(0, glm::vec3(0)), Key(0.5f, glm::vec3(0, 1, 0))});
    anim.add_clip(clip);
    anim.play("bob");
    // A clip that did not loop would have ended at frame 25. Here 0.1 s into a 0.5 s rise of 1
    // gives 0.2.
    frames(30);  // 0.6 s: 0.1 s into the second round
    EXPECT_TRUE(anim.is_playing("bob"));
    // The tolerance allows for rounding in the summed frame times and the wrap.
    EXPECT_NEAR(o.transform().local_position().y, 0.2f, 1e-3);
}
