// SPDX-License-Identifier: MIT
#pragma once
// Angle, rotation and smoothing helpers on GLM.
//
// The world is left-handed: +X right, +Y up, +Z forward. Rotations follow
// glm's matrices on column vectors, so a positive angle about Y turns +Z
// toward +X (a right turn seen from above), about X turns +Z toward -Y (nose
// down), about Z turns +X toward +Y.
//
// Euler angles are in degrees, (x, y, z) = (pitch, yaw, roll), applied as
// roll first, then pitch, then yaw: q = qY * qX * qZ.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::math {

// Rotation from Euler angles in degrees (see the order above).
glm::quat euler(glm::vec3 degrees);

// Euler angles of q in degrees, each in [0, 360). The pitch comes out in the
// range -90..90 (wrapped), so other angle triples for the same rotation are
// not returned as given. Straight up or down (pitch ±90) has no unique
// yaw/roll split; there the roll is 0.
glm::vec3 euler_angles(glm::quat q);

// Rotation that turns +Z onto forward with its +Y as close to up as possible.
// A zero forward gives identity. When forward is parallel to up, the shortest
// turn from +Z onto forward is used instead, so the result is never NaN.
glm::quat look_rotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));

// Spherical interpolation along the shorter arc; t clamped to [0, 1].
glm::quat slerp(glm::quat a, glm::quat b, float t);

// Turns from toward to by at most max_degrees, never past to. A negative
// max_degrees turns away.
glm::quat rotate_towards(glm::quat from, glm::quat to, float max_degrees);

// Angle in degrees, 0..180, of the rotation that takes a to b (q and -q are
// the same rotation, so their angle is 0).
float angle(glm::quat a, glm::quat b);

// Shortest signed difference b - a in degrees, in (-180, 180].
float delta_angle(float a, float b);

// a plus the fraction t (clamped to [0, 1]) of the shortest turn from a to b.
// The result is not wrapped: 350 -> 10 at t = 0.5 gives 360.
float lerp_angle(float a, float b, float t);

// Moves current toward target by at most max_delta without passing it. A
// negative max_delta moves away.
float move_towards(float current, float target, float max_delta);
glm::vec3 move_towards(glm::vec3 current, glm::vec3 target, float max_delta);

// Critically damped follow of target, about smooth_time seconds to get there
// (clamped to at least 0.0001 s). velocity is the caller's state between
// calls, in units per second. max_speed limits the speed; pass infinity for
// none. A step that would pass the target stops on it with velocity 0.
// dt = 0 leaves the value where it is.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float max_speed,
                  float dt);
// The same per axis, each axis on its own (max_speed applies to each).
glm::vec3 smooth_damp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smooth_time,
                      float max_speed, float dt);

// t wrapped into [0, length), for length > 0 (else 0).
float repeat(float t, float length);
float clamp01(float v);
// Where v lies between a and b as 0..1, clamped; 0 when a == b.
float inverse_lerp(float a, float b, float v);

// Unsigned angle in degrees, 0..180, between two directions; 0 if either is
// zero.
float angle(glm::vec3 a, glm::vec3 b);
// angle(from, to) with the sign of the turn about axis (positive as a
// positive rotation about axis).
float signed_angle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);

}  // namespace engine::math
