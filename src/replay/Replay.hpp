// SPDX-License-Identifier: MIT
#pragma once
// A recorded run: what it started from and every frame's input, enough to
// run it again to the same state, with the state checks to prove it did.
//
// File format (version 2; version 1 differs only in how input events are
// written, below), little-endian, numbers as LEB128 varints ("v"; signed ones
// zig-zagged, "z"), floats as their IEEE bits:
//   "treadfire-replay 2\n"           the header line: name and version
//   v string   build id (version and compiler; another build may differ)
//   v seed
//   string     the first scene
//   v v        screen width, height at the start
//   u8         flags: 1 the bot was at the wheel, 2 the menu's backdrop ran
//   u8         the device used last at the start (engine::InputDevice)
//   v count, then per preference: string key, u8 kind (0 int: z value;
//              1 float: f32)
//   v count, then per level map played: string scene, string map text
//   v frame count
//   records until END, a byte each (the low 3 bits; the rest 0 but for INPUT):
//     0 END
//     1 SAME v        that many frames with no input, the last time and size
//     2 TIME f64      the frame time of the frames after it
//     3 SIZE v v      the screen size of the frames after it
//     4 INPUT  the record's byte also holds: 8 wheel f32 follows, 16 focus
//              lost, bits 5-7 the number of items (0: v count follows).
//              An item's byte: the low 4 bits its type (an event type, 14 a
//              run of axis moves, 15 a finger), the high 4 as the type says.
//              A value (x, y, axis) is coded in 2 bits against the values of
//              its kind before it, in the order of the floats' bits:
//              0 the last; 1 z step from the last; 2 for x and y: z step from
//              last + (last - the one before); for axes: u8 (axis | 8
//              negated | 16 rim, then z step from the rim of the unit circle
//              that axis, its stick's other one, puts it on): that axis's
//              last value; 3 f32.
//              finger (15): z finger of the touches after it.
//              touch down, move, mouse move: x code << 4 | y code << 6, then
//              x, y. touch up, cancel: nothing. key: v key. mouse button:
//              codes as for a move, u8 button | 128 has position, [x y].
//              pad events: 128 the last event's pad, else z pad, then: added
//              u8 family; button u8 button; axis move: code << 4, 64 the
//              axis after the last moved (else u8 axis), value.
//              run of axis moves (14): (n - 1) << 4, 128 the last pad
//              (else z pad), 64 from the first axis (else u8 first axis), u8
//              the n codes (2 bits each, the first lowest), then the values.
//     (version 1 events: u8 type | 16 x as last x (an axis: its last value)
//              | 32 y as last y | 64 finger or pad as last, then by type:
//              touch [z finger] [f32 x] [f32 y] (no position for ups); key v
//              key; mouse button u8 button, u8 has position [f32 x] [f32 y];
//              mouse move [f32 x] [f32 y]; pad [z pad] and u8 family (added),
//              u8 button, or u8 axis [f32 value])
//     5 CHECK u64 hash, v objects, u8 has player, f32 x y z, f32 life,
//              v enemies, u32 x4 part hashes, v count and u16 each: a hash
//              per field of the player's tank; the state after the frames so far
//              (version 1 hashed an object's pose float by float, version 2
//              its seven floats together)
//     6 RESULT string   a level's result line, after the frames so far
//     7 JOIN     the next frame starts by bringing the colliders waiting into
//              the physics world (as a query between frames did)
//   u64 FNV-1a of every byte before it
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Input.hpp"
#include "replay/StateCheck.hpp"

namespace treadfire::replay {

struct ReplayFrame {
    double dt = 1.0 / 60.0;
    glm::ivec2 size{1280, 720};
    engine::InputFrame input;
    // Something between frames (the bot's sensing) brought the colliders
    // waiting into the physics world before this frame ran.
    bool joins = false;
};

// Taken after frame `frame` (1 for the first).
struct ReplayCheck {
    std::uint64_t frame = 0;
    StateCheck state;
};

struct ReplayResult {
    std::uint64_t frame = 0;
    std::string line;
};

class Replay {
public:
    static constexpr int version = 2;
    static constexpr const char* header = "treadfire-replay";
    static constexpr const char* extension = ".tfr";

    // The format version the replay was read from (this build's for one
    // recorded here); its state checks were hashed as that version hashes.
    int format = version;
    std::string build;
    std::uint64_t seed = 1;
    std::string first_scene;
    glm::ivec2 size{1280, 720};
    bool bot = false;
    bool backdrop = false;
    engine::InputDevice last_device = engine::InputDevice::Touch;
    std::vector<std::pair<std::string, std::variant<int, float>>> prefs;
    std::vector<std::pair<std::string, std::string>> maps;  // scene, map text
    std::vector<ReplayFrame> frames;
    std::vector<ReplayCheck> checks;
    std::vector<ReplayResult> results;

    // This build's id: the game's version and the compiler that built it.
    static std::string this_build();
    // The map text of a scene, if the run played it.
    const std::string* map_of(const std::string& scene) const;

    std::string to_bytes() const;
    // The closing checksum of a file whose bytes before it are `bytes`.
    static std::uint64_t checksum(std::string_view bytes);
    // Refuses anything but a whole, undamaged replay of a version it reads with
    // "file:offset: reason" in `error`.
    static std::optional<Replay> from_bytes(const std::string& bytes, const std::string& file,
                                            std::string& error);
    static std::optional<Replay> load(const std::string& path, std::string& error);
    bool save(const std::string& path, std::string& error) const;
    // Writes bytes already made by to_bytes (one run kept under two names).
    static bool save_bytes(const std::string& path, const std::string& bytes, std::string& error);
};

}  // namespace treadfire::replay
