// SPDX-License-Identifier: MIT
#include "engine/core/MathUtil.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace m = engine::math;

namespace {

// Holds the engine's rotation, angle, easing and smoothing helpers to values worked out by hand,
// mostly from tables of cases run in a loop. The unit axes stand for directions: +X right, +Y up,
// +Z forward. Angles are in degrees throughout, and the helpers below turn a comparison into a
// result that prints what went wrong.
constexpr glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
constexpr float no_limit = std::numeric_limits<float>::infinity();

::testing::AssertionResult vec_near(glm::vec3 got, glm::vec3 want, float eps = 1e-5f) {
    // The test is per component, so each axis may be off by eps on its own. A NaN component
    // compares false and therefore fails instead of slipping through.
    if (glm::all(glm::lessThanEqual(glm::abs(got - want), glm::vec3(eps))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", "
           << want.y << ", " << want.z << ")";
}

::testing::AssertionResult same_rotation(glm::quat got, glm::quat want, float eps_deg = 1e-2f) {
    // Comparing by the angle between the two, not by components, lets q and -q count as equal,
    // since they are the same rotation. A NaN angle fails the check below.
    float a = m::angle(got, want);
    if (a <= eps_deg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << a << " degrees";
}

}  // namespace

// Each case turns one vector and states where it must land. For angles (90, 90, 0), X is untouched
// by the pitch and then yawed to -Z; with yaw applied first it would go to -Z and then be pitched
// to Y, so a swapped order shows up.
TEST(MathUtil, EulerAppliesRollThenPitchThenYaw) {
    struct Case {
        glm::vec3 angles, in, out;
    };
    // The last four only come out right in the order Z, X, Y.
    const Case cases[] = {
        {{0, 90, 0}, Z, X},                         // positive yaw turns forward toward right
        {{0, -90, 0}, Z, -X}, {{90, 0, 0}, Z, -Y},  // positive pitch puts the nose down
        {{0, 0, 90}, X, Y},   {{90, 90, 0}, X, -Z}, {{90, 90, 0}, Y, X},
        {{90, 0, 90}, X, Z},  {{0, 90, 90}, X, Y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "angles " << c.angles.x << "," << c.angles.y << "," << c.angles.z);
        EXPECT_TRUE(vec_near(m::euler(c.angles) * c.in, c.out));
    }
}

// Several angle triples describe one rotation, so the test checks both that the rotation survives
// the round trip and that the triple chosen is the expected one.
TEST(MathUtil, EulerAnglesReadsBackTheRotation) {
    struct Case {
        glm::vec3 in, want;
    };
    // Worked values: 725 - 720 = 5 for a roll beyond two turns; pitch 100 becomes 180 - 100 = 80
    // with yaw and roll each turned by 180. Straight down, yaw and roll turn about the same line,
    // so yaw 30 with roll 20 reads as yaw 30 - 20 = 10 and roll 0.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{370, -360, 725}, {10, 0, 5}},
        {{100, 0, 0}, {80, 180, 180}},  // pitch past 90 reads as the equivalent under 90
        {{90, 30, 0}, {90, 30, 0}},     // straight down: roll folds into yaw
        {{90, 30, 20}, {90, 10, 0}},
        {{270, 40, 0}, {270, 40, 0}},  // straight up
        {{89.9f, 45, 10}, {89.9f, 45, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "angles " << c.in.x << "," << c.in.y << "," << c.in.z);
        glm::vec3 got = m::euler_angles(m::euler(c.in));
        // Checked apart from the angles, so that a wrong but plausible triple can't pass on its
        // range alone.
        EXPECT_TRUE(same_rotation(m::euler(got), m::euler(c.in)));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(got[i], 0.f);
            // The upper end is excluded: a tiny negative angle wrapped by adding 360 must not come
            // back as 360 itself.
            EXPECT_LT(got[i], 360.f);
            // The difference goes through delta_angle because 359.99 and 0 are 0.01 apart on the
            // circle but 359.99 apart as plain numbers.
            EXPECT_NEAR(m::delta_angle(got[i], c.want[i]), 0.f, 0.02f) << "axis " << i;
        }
    }
}

// Checks the result by what it does to Z and Y, which fixes the rotation fully without caring
// about the quaternion's sign.
TEST(MathUtil, LookRotationTurnsForwardAndKeepsUp) {
    struct Case {
        glm::vec3 forward, up, want_up;
    };
    // The sine and cosine of 45 degrees, about 0.7071. For forward (1, 1, 0) the up vector (-h, h,
    // 0) is perpendicular to it: -h + h = 0.
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {Z, Y, Y},
        {X, Y, Y},
        {{0, 0, -5}, Y, Y},
        {{1, 1, 0}, Y, {-h, h, 0}},  // pitched up: its up leans back
        {Z, X, X},                   // another up rolls it
        {{0, -1, 0}, Y, Z},          // parallel to up: shortest turn, no NaN
        {{0, 1, 0}, Y, -Z},
        {{0, 0, -1}, {0, 0, 1}, Y},
        {{0, -1, 1e-4f}, Y, Z},  // nearly parallel stays well defined
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        glm::quat q = m::look_rotation(c.forward, c.up);
        EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
        // The forward input need not have unit length, as (0, 0, -5) shows, so it is normalised
        // here before comparing.
        EXPECT_TRUE(vec_near(q * Z, glm::normalize(c.forward), 1e-4f));
        EXPECT_TRUE(vec_near(q * Y, c.want_up, 1e-3f));
    }
    // Leaves out the up argument, which then has to act as +Y: facing right is a yaw of 90.
    EXPECT_TRUE(same_rotation(m::look_rotation(X), m::euler({0, 90, 0})));
    // A zero forward gives no direction, and the answer is the identity. The tolerance is 0, so
    // the angle must come out as exactly zero.
    EXPECT_TRUE(same_rotation(m::look_rotation({0, 0, 0}), glm::quat(1, 0, 0, 0), 0.f));
}

// The step limit is in degrees and the result stops on the target: a limit of 120 on a 90 degree
// turn gives 90. From yaw 350 to 10 the short way is +20, so a step of 5 lands on 355, not 345.
TEST(MathUtil, RotateTowardsStepsAlongTheShortArc) {
    struct Case {
        const char* name;
        glm::quat from, to;
        float max_deg;
        glm::quat want;
    };
    const glm::quat id(1, 0, 0, 0);
    const Case cases[] = {
        {"partial", id, m::euler({0, 90, 0}), 30, m::euler({0, 30, 0})},
        {"reaches", id, m::euler({0, 90, 0}), 120, m::euler({0, 90, 0})},
        {"zero step", id, m::euler({0, 90, 0}), 0, id},
        {"across 0", m::euler({0, 350, 0}), m::euler({0, 10, 0}), 5, m::euler({0, 355, 0})},
        // -q is the same rotation as q; it must not send the turn the long way.
        {"negated target", id, -m::euler({0, 90, 0}), 30, m::euler({0, 30, 0})},
        {"pitch", id, m::euler({60, 0, 0}), 15, m::euler({15, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(same_rotation(m::rotate_towards(c.from, c.to, c.max_deg), c.want));
    }
}

// Yaws of 10 and 40 are 30 apart, so halfway is 10 + 15 = 25. Fractions outside 0 to 1 are clamped
// to the ends, and negating one input changes nothing.
TEST(MathUtil, QuaternionAngleAndSlerp) {
    glm::quat a = m::euler({0, 10, 0}), b = m::euler({0, 40, 0});
    EXPECT_NEAR(m::angle(a, b), 30.f, 1e-3f);
    EXPECT_NEAR(m::angle(a, -a), 0.f, 1e-4f);
    // acos of a dot product near 1 would read 0 here.
    EXPECT_NEAR(m::angle(glm::quat(1, 0, 0, 0), m::euler({0, 0.01f, 0})), 0.01f, 1e-4f);

    EXPECT_TRUE(same_rotation(m::slerp(a, b, 0.5f), m::euler({0, 25, 0})));
    EXPECT_TRUE(same_rotation(m::slerp(a, b, 2.f), b));
    EXPECT_TRUE(same_rotation(m::slerp(a, b, -1.f), a));
    EXPECT_TRUE(same_rotation(m::slerp(a, -b, 0.5f), m::euler({0, 25, 0})));
}

// The result is b - a brought to within half a turn by whole turns: 10 - 350 = -340, plus 360 is
// 20. An exact half turn reads as +180, not -180, which is why 540 also gives 180.
TEST(MathUtil, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float a, b, want;
    };
    const Case cases[] = {
        {350, 10, 20},  {10, 350, -20}, {0, 180, 180}, {0, 540, 180},
        {-720, 90, 90}, {0, -181, 179}, {45, 45, 0},   {1080, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(m::delta_angle(c.a, c.b), c.want, 1e-3f) << c.a << " -> " << c.b;
}

TEST(MathUtil, LerpAngleCrossesZeroOnTheShortArc) {
    // 350 -> 10 passes through 0 (20 degrees), never back through 180.
    for (float t = 0; t <= 1.f; t += 0.125f) {
        // Steps of 0.125 are exact in binary, so t reaches 1 exactly and the end point is tested
        // too.
        float got = m::lerp_angle(350, 10, t);
        EXPECT_NEAR(m::delta_angle(350, got), 20 * t, 1e-3f) << "t " << t;
    }
    // Halfway may be reported as 0 or as 360; delta_angle accepts either.
    EXPECT_NEAR(m::delta_angle(m::lerp_angle(350, 10, 0.5f), 0), 0, 1e-3f);
    // Fractions are clamped: 3 acts as 1 here and gives the target, while -1 below acts as 0 and
    // gives the start.
    EXPECT_NEAR(m::delta_angle(m::lerp_angle(350, 10, 3.f), 10), 0, 1e-3f);
    EXPECT_NEAR(m::lerp_angle(350, 10, -1.f), 350, 1e-3f);
    EXPECT_NEAR(m::lerp_angle(10, 350, 0.5f), 0, 1e-3f);
}

// A step larger than the remaining distance lands on the target, and a negative step moves away
// from it: from 0 toward 10 by -2 gives -2.
TEST(MathUtil, MoveTowardsNeverPassesTheTarget) {
    struct Case {
        float from, to, step, want;
    };
    const Case cases[] = {
        {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 10, -2, -2},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(m::move_towards(c.from, c.to, c.step), c.want)
            << c.from << " -> " << c.to << " by " << c.step;

    // The distance is 5, so a step of 2 covers two fifths of the way: (3, 4) * 0.4 = (1.2, 1.6).
    EXPECT_TRUE(vec_near(m::move_towards({0, 0, 0}, {3, 4, 0}, 2), {1.2f, 1.6f, 0}));
    // A step equal to the distance must return the target itself, hence the exact comparison.
    EXPECT_EQ(m::move_towards({0, 0, 0}, {3, 4, 0}, 5), glm::vec3(3, 4, 0));
    // Zero distance with a zero step would be 0 / 0 if divided blindly; a NaN would fail this
    // comparison.
    EXPECT_EQ(m::move_towards({1, 1, 1}, {1, 1, 1}, 0), glm::vec3(1, 1, 1));
}

// Runs the same chase in both directions. Multiplying by dir folds the negative run onto the
// positive one, so a single set of limits serves both.
TEST(MathUtil, SmoothDampFollowsAJumpWithoutOvershoot) {
    // A 10-unit jump at 60 frames per second with 0.15 s smoothing: about
    // 3.8 units after 0.1 s, 8.4 after 0.25 s, 9.9 after 0.5 s; either way.
    struct Mark {
        int frame;
        float covered;
    };
    // Must stay sorted by frame, because the loop looks at one mark at a time and moves on when
    // its frame comes up. Frame 6 is 6 / 60 = 0.1 s.
    const Mark marks[] = {{6, 3.8f}, {15, 8.4f}, {30, 9.9f}};
    for (float dir : {1.f, -1.f}) {
        SCOPED_TRACE(dir > 0 ? "toward +" : "toward -");
        float pos = 0, vel = 0, prev = 0;
        const float target = 10 * dir;
        std::size_t next = 0;
        for (int frame = 1; frame <= 120; ++frame) {
            // vel is both read and updated by the call, so the same variable has to be handed back
            // in on the next frame.
            pos = m::smooth_damp(pos, target, vel, 0.15f, no_limit, 1.f / 60);
            ASSERT_LE(pos * dir, 10.f) << "overshoot at frame " << frame;
            ASSERT_GE(pos * dir, prev * dir) << "moved back at frame " << frame;
            prev = pos;
            if (next < std::size(marks) && marks[next].frame == frame) {
                EXPECT_NEAR(pos * dir, marks[next].covered, 0.06f) << "frame " << frame;
                ++next;
            }
        }
        EXPECT_NEAR(pos, target, 1e-3f);
    }
}

TEST(MathUtil, SmoothDampEdgeCases) {
    // Paused (dt 0): nothing moves, and the motion resumes where it was.
    float vel = 12.f;
    EXPECT_EQ(m::smooth_damp(3.f, 10.f, vel, 0.15f, no_limit, 0.f), 3.f);
    EXPECT_EQ(vel, 12.f);

    // A step that would pass the target stops on it.
    vel = 1000.f;
    // At 1000 units per second a frame covers about 16.7 units against a distance of 1. The
    // velocity must be zeroed as well, or the next call would start by leaving the target.
    EXPECT_EQ(m::smooth_damp(0.f, 1.f, vel, 0.15f, no_limit, 1.f / 60), 1.f);
    EXPECT_EQ(vel, 0.f);
    vel = -1000.f;
    EXPECT_EQ(m::smooth_damp(0.f, -1.f, vel, 0.15f, no_limit, 1.f / 60), -1.f);
    EXPECT_EQ(vel, 0.f);

    // Zero smoothing time is clamped instead of dividing by zero.
    vel = 0.f;
    float pos = m::smooth_damp(0.f, 10.f, vel, 0.f, no_limit, 1.f / 60);
    EXPECT_TRUE(std::isfinite(pos) && std::isfinite(vel));
    EXPECT_NEAR(pos, 10.f, 1e-3f);

    // A speed limit holds every step to it; without one the same chase is fast.
    float limited = 0, free = 0, vl = 0, vf = 0;
    // 100 steps of 0.02 s make 2 s. Limited to 2 units per second the chase can cover about 4
    // units, hence the check for more than 3, while the free one is past 90.
    for (int i = 0; i < 100; ++i) {
        float next = m::smooth_damp(limited, 100.f, vl, 0.5f, 2.f, 0.02f);
        EXPECT_LE((next - limited) / 0.02f, 2.f + 1e-3f) << "step " << i;
        limited = next;
        free = m::smooth_damp(free, 100.f, vf, 0.5f, no_limit, 0.02f);
    }
    EXPECT_GT(limited, 3.f);
    EXPECT_GT(free, 90.f);
}

// Runs x a second time through the scalar form, with vx.x as its velocity, and expects the same
// curve. Y starts on its target and has to stay there.
TEST(MathUtil, SmoothDampVectorWorksPerAxis) {
    glm::vec3 pos(0, 5, 0), vel(0), vx(0);
    float x = 0;
    for (int i = 0; i < 20; ++i) {
        pos = m::smooth_damp(pos, glm::vec3(10, 5, -4), vel, 0.15f, no_limit, 1.f / 60);
        x = m::smooth_damp(x, 10.f, vx.x, 0.15f, no_limit, 1.f / 60);
    }
    EXPECT_FLOAT_EQ(pos.x, x);
    EXPECT_FLOAT_EQ(pos.y, 5.f);
    // Z travels -4 where x travels 10, so its position is -0.4 times that of x at the same moment.
    EXPECT_NEAR(pos.z, -0.4f * x, 1e-4f);  // same curve, scaled to its own distance
}

TEST(MathUtil, ScalarHelpers) {
    struct Case {
        float t, length, want;
    };
    // Negative input wraps upward, so -10 becomes 350, and a length of 0 gives 0 instead of a NaN.
    const Case repeats[] = {{370, 360, 10}, {-10, 360, 350}, {720, 360, 0}, {5, 0, 0}};
    for (const Case& c : repeats) EXPECT_NEAR(m::repeat(c.t, c.length), c.want, 1e-3f) << c.t;
    // Just below zero must not round up to the length itself.
    float r = m::repeat(-1e-6f, 360);
    // Floats near 360 are about 3e-5 apart, so 360 - 1e-6 rounds to 360. The result has to stay
    // below the length all the same.
    EXPECT_GE(r, 0.f);
    EXPECT_LT(r, 360.f);

    EXPECT_FLOAT_EQ(m::inverse_lerp(10, 20, 15), 0.5f);
    // With the ends swapped, (15 - 20) / (10 - 20) is still 0.5. Equal ends would divide by zero
    // and give 0 instead, and results beyond the ends are clamped.
    EXPECT_FLOAT_EQ(m::inverse_lerp(20, 10, 15), 0.5f);
    EXPECT_FLOAT_EQ(m::inverse_lerp(10, 20, 30), 1.f);
    EXPECT_FLOAT_EQ(m::inverse_lerp(5, 5, 5), 0.f);
    EXPECT_FLOAT_EQ(m::clamp01(-2), 0.f);
    EXPECT_FLOAT_EQ(m::clamp01(0.25f), 0.25f);
}

TEST(MathUtil, VectorAngles) {
    EXPECT_NEAR(m::angle(X, Z), 90, 1e-4f);
    EXPECT_NEAR(m::angle(X, -X * 3.f), 180, 1e-4f);
    EXPECT_EQ(m::angle(glm::vec3(0), X), 0);
    // 1e-4 radians is 0.0057296 degrees. The cosine differs from 1 by about 5e-9, which a float
    // can't hold, so an acos of it would read 0.
    EXPECT_NEAR(m::angle(X, {1, 1e-4f, 0}), 0.0057296f, 1e-6f);

    // The sign agrees with the rotation convention: a positive yaw is a
    // positive signed angle about +Y.
    for (float yaw : {30.f, -45.f, 170.f}) {
        glm::vec3 to = m::euler({0, yaw, 0}) * Z;
        EXPECT_NEAR(m::signed_angle(Z, to, Y), yaw, 1e-3f);
        // Seen from the other end of the axis the same turn runs the other way, so the sign flips.
        EXPECT_NEAR(m::signed_angle(Z, to, -Y), -yaw, 1e-3f);
    }
}
