// SPDX-License-Identifier: MIT
// The replay file: everything a run needs comes back bit for bit, and a
// file that is not a whole replay of this version is refused with where and
// why, never half read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "TestDirs.hpp"
#include "engine/os/DataPaths.hpp"
#include "replay/Replay.hpp"

namespace {

using treadfire::replay::Replay;
using treadfire::replay::ReplayFrame;
using Ev = engine::InputEvent;

// Pad events have no finger, so the pad's id travels in that field: callers below pass -4 there
// for a pad. Whatever is not set here, such as key, button and value, keeps the event's default
// until the caller fills it in.
Ev event(Ev::Type t, int finger = 0, glm::vec2 pos = {}) {
    Ev e{t};
    e.finger = finger;
    e.pos = pos;
    return e;
}

// A small run that uses every kind of record and event.
Replay sample() {
    Replay r;
    r.build = "test build";
    // A seed beyond 32 bits: 1 << 40 cut to 32 bits would come back as 0.
    r.seed = 1ull << 40;
    r.first_scene = "forest_01";
    r.size = {1920, 1080};
    r.bot = true;
    r.last_device = engine::InputDevice::Keys;
    // A positive and a negative whole number and a fraction, so that both the sign and the kind of
    // each value have to survive.
    r.prefs = {{"CONTROL", 2}, {"NEG", -7}, {"SPEED", 1.25f}};
    // The map's text ends in "####\n", which records_start() searches for to find the frames.
    // Changing this text, or putting the same characters into an earlier field, moves the offsets
    // that the refusal cases patch.
    r.maps = {{"forest_01", "grid:\n####\n"}};
    ReplayFrame f;
    f.size = r.size;
    r.frames.push_back(f);  // no input
    // The move ends at y = -0.0f, which compares equal to 0.0f; only the bit and sign checks in
    // expect_same_frames() notice if the minus is lost.
    f.input.events = {event(Ev::TouchDown, 3, {10.5f, 20.25f}),
                      event(Ev::TouchMove, 3, {10.5f, -0.0f}), event(Ev::TouchUp, 3)};
    f.joins = true;
    r.frames.push_back(f);
    // Clears the touch events and joins, which would otherwise carry over, since one ReplayFrame
    // is reused and copied into the list at each push.
    f = {};
    f.dt = 0.0123456789;
    // The window changes size in the middle of the run, so a frame's size cannot simply be taken
    // from the replay's own.
    f.size = {800, 600};
    Ev key = event(Ev::KeyDown);
    key.key = engine::Key::F8;
    Ev click = event(Ev::MouseDown, 0, {5, 6});
    click.button = 1;
    // A mouse release that carries no position; has_pos itself must come back false.
    Ev unplaced = event(Ev::MouseUp);
    unplaced.has_pos = false;
    // A negative id checks that the sign of a pad's number is kept.
    Ev pad = event(Ev::PadAdded, -4);
    pad.family = engine::PadFamily::PlayStation;
    Ev axis = event(Ev::PadAxisMove, -4);
    axis.button = static_cast<int>(engine::PadAxis::TriggerRight);
    axis.value = 0.75f;
    Ev button = event(Ev::PadButtonDown, -4);
    button.button = static_cast<int>(engine::PadButton::Touchpad);
    // The same axis event stands twice in a row, so a value equal to the one before it must still
    // be read back as an event of its own.
    f.input.events = {
        key,  click, unplaced, event(Ev::MouseMove, 0, {7, 8}), pad,
        axis, axis,  button,   event(Ev::PadRemoved, -4),       event(Ev::TouchCancel, 9)};
    f.input.wheel = -2.5f;
    f.input.focus_lost = true;
    r.frames.push_back(f);
    // Only the input is cleared; dt and size stay, which makes the next 300 frames identical and
    // lets them be stored as one run. The total is 1 + 1 + 1 + 300 = 303 frames, a number that
    // records_start() and the "more frames than announced" case rely on.
    f.input = {};
    for (int i = 0; i < 300; ++i) r.frames.push_back(f);
    treadfire::replay::StateCheck c;
    // Every byte of the hash is different, so one that is dropped or misplaced shows.
    c.hash = 0x0123456789abcdefull;
    c.objects = 289;
    c.has_player = true;
    c.player = {1.5f, 0.0f, -3.25f};
    c.life = 30.0f;
    c.enemies = 2;
    c.others_hash = 77;
    // Two checks on neighbouring frames and one after a long gap. The last frame has index 302, so
    // 303 equals the frame count and marks the end of the run.
    r.checks = {{2, c}, {3, c}, {303, c}};
    r.results = {{303, "forest_01 won 6.4 s kills 3 shots 9"}};
    return r;
}

// The last 8 bytes of a replay are the checksum of everything before them. Recomputing it after a
// patch lets the file past that test, so the refusal comes from the damage itself. The input must
// hold at least 8 bytes, or the subtraction wraps around.
std::string fix_checksum(std::string bytes) {
    const std::size_t body = bytes.size() - 8;
    const std::uint64_t sum = Replay::checksum(std::string_view(bytes).substr(0, body));
    std::memcpy(bytes.data() + body, &sum, sizeof sum);
    return bytes;
}

// The offset where the frame records begin in sample(): after the header,
// the fields and the frame count.
std::size_t records_start(const std::string& bytes) {
    // Numbers are stored seven bits to a byte, so 303 needs two bytes. A frame count below 128 or
    // above 16383 would need a different offset here.
    return bytes.find("####\n") + 5 + 2;  // the map's end, then the count 303 as two bytes
}

// Comparing the bits tells -0.0f from 0.0f and does not depend on float equality. Copying with
// memcpy is the defined way to read them.
std::uint32_t bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Every frame alike, each float to the bit.
void expect_same_frames(const std::vector<ReplayFrame>& want, const std::vector<ReplayFrame>& got) {
    // A failed ASSERT leaves only this helper, not the test that called it; it stands here to keep
    // the loop from indexing past the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const ReplayFrame &a = want[i], &b = got[i];
        EXPECT_EQ(std::memcmp(&a.dt, &b.dt, sizeof a.dt), 0);
        EXPECT_EQ(a.size, b.size);
        EXPECT_EQ(a.joins, b.joins);
        EXPECT_EQ(a.input.wheel, b.input.wheel);
        EXPECT_EQ(a.input.focus_lost, b.input.focus_lost);
        ASSERT_EQ(a.input.events.size(), b.input.events.size());
        for (std::size_t j = 0; j < a.input.events.size(); ++j) {
            const Ev &x = a.input.events[j], &y = b.input.events[j];
            EXPECT_EQ(x.type, y.type);
            EXPECT_EQ(x.finger, y.finger);
            EXPECT_EQ(std::signbit(x.pos.y), std::signbit(y.pos.y));
            // Touch ups, cancels and events without a position are excused from the comparison of
            // positions; for them only the sign of y is checked, above.
            if (x.type != Ev::TouchUp && x.type != Ev::TouchCancel && x.has_pos) {
                EXPECT_EQ(bits(x.pos.x), bits(y.pos.x));
                EXPECT_EQ(bits(x.pos.y), bits(y.pos.y));
            }
            EXPECT_EQ(x.key, y.key);
            EXPECT_EQ(x.has_pos, y.has_pos);
            EXPECT_EQ(x.family, y.family);
            // This relies on the order of the event types: everything from PadButtonDown onward
            // has its button compared, which for axis moves is the axis number. A type added to
            // the enum before or after that point changes what is checked here.
            if (x.type == Ev::MouseDown || x.type >= Ev::PadButtonDown) {
                EXPECT_EQ(x.button, y.button);
            }
            EXPECT_EQ(bits(x.value), bits(y.value));
        }
    }
}

}  // namespace

TEST(ReplayFile, EverythingComesBackBitForBit) {
    const Replay r = sample();
    const std::string bytes = r.to_bytes();
    std::string error;
    auto back = Replay::from_bytes(bytes, "run.tfr", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->build, r.build);
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->size, r.size);
    EXPECT_TRUE(back->bot);
    EXPECT_EQ(back->last_device, engine::InputDevice::Keys);
    EXPECT_EQ(back->prefs, r.prefs);
    EXPECT_EQ(back->maps, r.maps);
    expect_same_frames(r.frames, back->frames);
    ASSERT_EQ(back->checks.size(), 3u);
    EXPECT_EQ(back->checks[0].frame, 2u);
    EXPECT_EQ(back->checks[1].frame, 3u);
    EXPECT_EQ(back->checks[2].state, r.checks[2].state);
    ASSERT_EQ(back->results.size(), 1u);
    EXPECT_EQ(back->results[0].frame, 303u);
    EXPECT_EQ(back->results[0].line, r.results[0].line);
    // Writing the run again covers what is not compared by name above, such as first_scene and the
    // states of the first two checks.
    EXPECT_EQ(back->to_bytes(), bytes);

    treadfire::testing::TestDir dir("replay_file");
    // Nothing here creates the "sub" directory, so save() has to do it.
    const std::string path = (dir.path() / "sub" / "run.tfr").string();
    ASSERT_TRUE(r.save(path, error)) << error;
    auto loaded = Replay::load(path, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->to_bytes(), bytes);
}

TEST(ReplayFile, RefusesWhatIsNoWholeReplayWithWhereAndWhy) {
    const std::string good = sample().to_bytes();
    const std::size_t records = records_start(good);
    // The patches below count from this byte, so the test stops here if the layout has shifted and
    // they would hit something else.
    ASSERT_EQ(static_cast<unsigned char>(good[records]), 1u)
        << "the first record is a run of one frame";
    // The error is only a part of the expected message; the number after the file name, where
    // given, is the byte offset of the trouble.
    struct Case {
        const char* name;
        std::function<std::string()> bytes;
        std::string error;
    };
    // "treadfire-replay " is 17 characters long, so the version digit sits at offset 17 and
    // substr(18) keeps all that follows it. That case does not repair the checksum, yet expects
    // the version message: the version must be judged before the checksum.
    const Case cases[] = {
        {"empty", [] { return std::string(); }, "run.tfr:0: not a replay"},
        {"a preference file", [] { return std::string("treadfire-prefs 2\nint A 1\n"); },
         "run.tfr:0: not a replay"},
        {"a later version", [&] { return std::string("treadfire-replay 3") + good.substr(18); },
         "run.tfr:17: replay format version 3; this build reads versions 1 to 2"},
        {"cut short", [&] { return good.substr(0, good.size() - 20); },
         "the checksum does not match"},
        {"one byte changed",
         [&] {
             std::string b = good;
             // Flips a single bit and leaves the checksum as it was, since the mismatch is what is
             // wanted here.
             b[records + 5] ^= 0x40;
             return b;
         },
         "the checksum does not match"},
        {"an unknown record",
         [&] {
             std::string b = good;
             // 0x21 is 33, the record number that the message names.
             b[records] = 0x21;
             return fix_checksum(b);
         },
         ":" + std::to_string(records) + ": unknown record 33"},
        {"more frames than announced",
         [&] {
             std::string b = good;
             // The byte after the record's kind is the length of the run. With 2 + 1 + 1 frames
             // read, 303 - 4 = 299 are left, and the final run of 300 no longer fits.
             b[records + 1] = 2;  // the first run of frames grows by one
             return fix_checksum(b);
         },
         "a run of frames: 300 is more than 299"},
        {"a map that runs past the end",
         [&] {
             std::string b = good;
             // The byte before "grid:" is the length of the map's text, 11. The three bytes put in
             // its place spell 65535 in groups of seven bits, low group first: 127 + 127 * 128 + 3
             // * 16384.
             b.replace(good.find("grid:") - 1, 1, "\xff\xff\x03");
             return fix_checksum(b);
         },
         "a map: a length of 65535 runs past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Replay::from_bytes(c.bytes(), "run.tfr", error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // rfind with position 0 can match only at the very start, so this checks that the message
        // opens with the file's name.
        EXPECT_EQ(error.rfind("run.tfr:", 0), 0u) << error;
    }
}

TEST(ReplayFile, RefusesEventsTheGameCouldNotHaveRead) {
    // A NaN position and an unknown key, each in a file with a good checksum.
    Replay r;
    r.first_scene = "forest_01";
    ReplayFrame f;
    f.input.events = {event(Ev::TouchDown, 0, {std::numeric_limits<float>::quiet_NaN(), 1.0f})};
    r.frames = {f};
    std::string error;
    // to_bytes() writes the bad value without complaint and adds a matching checksum; it is the
    // reader that must refuse it.
    EXPECT_FALSE(Replay::from_bytes(r.to_bytes(), "nan.tfr", error));
    EXPECT_NE(error.find("a position is not a finite number"), std::string::npos) << error;

    Ev key = event(Ev::KeyUp);
    key.key = engine::Key::Count;
    r.frames[0].input.events = {key};
    EXPECT_FALSE(Replay::from_bytes(r.to_bytes(), "key.tfr", error));
    EXPECT_NE(error.find("key.tfr:"), std::string::npos);
    EXPECT_NE(error.find("is unknown"), std::string::npos) << error;
}

namespace {

// The axis number goes into the button field and the pad's id into the finger field, as in
// sample().
Ev axis_move(engine::PadAxis a, float value, int pad = 0) {
    Ev e = event(Ev::PadAxisMove, pad);
    e.button = static_cast<int>(a);
    e.value = value;
    return e;
}

Replay one_frame(std::vector<Ev> events) {
    Replay r;
    r.first_scene = "forest_01";
    ReplayFrame f;
    f.input.events = std::move(events);
    r.frames = {f};
    return r;
}

}  // namespace

TEST(ReplayFile, EveryInputValueComesBackToTheBit) {
    // Values that the compact codes treat each their own way: repeats,
    // small and large steps, steady moves, sticks on and off the rim, one
    // axis mirroring another, signed zeros, the float range's ends.
    using A = engine::PadAxis;
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float big = std::numeric_limits<float>::max();
    Replay r;
    r.first_scene = "forest_01";
    // Each call adds one frame, so the order of the calls is the order in which values follow one
    // another in the file.
    auto add = [&](std::vector<Ev> events) {
        ReplayFrame f;
        f.input.events = std::move(events);
        r.frames.push_back(f);
    };
    for (int i = 0; i < 40; ++i) {
        // i * i % 13 runs 0, 1, 4, 9, 3, 12, 10, 10, 12 and so on: the angle jumps by uneven steps
        // between 0 and 0.84 and stands still from i = 6 to i = 7.
        const float a = 0.07f * static_cast<float>(i * i % 13);
        const float x = std::cos(a), y = std::sin(a);
        // The left stick lies on the unit circle, and the right one is the same point a quarter
        // turn on, (-y, x). At every third i its second axis is halved, which takes it off the
        // rim.
        add({axis_move(A::LeftX, x), axis_move(A::LeftY, y), axis_move(A::RightX, -y),
             axis_move(A::RightY, i % 3 ? x : 0.5f * x)});
        // The right stick's second axis swings between the smallest positive float and the most
        // negative one, the widest steps there are, while the trigger climbs by 0.25 and drops
        // back to 0 after 1.
        add({axis_move(A::RightX, -0.0f), axis_move(A::RightY, i % 2 ? tiny : -big),
             axis_move(A::TriggerLeft, 0.25f * static_cast<float>(i % 5))});
        // Two different pads speak within one frame and swap numbers from step to step, so the
        // values of one must not be mistaken for those of the other.
        add({axis_move(A::TriggerRight, 1.0f, i % 2), axis_move(A::LeftX, x, i % 2 + 1)});
        // Fingers 0 and 1 take turns, each moving by a steady 6 and -1 between its own events,
        // beside a mouse with its own steady path.
        add({event(Ev::TouchMove, i % 2, {3.0f * static_cast<float>(i), 700.0f - 0.5f * i}),
             event(Ev::TouchDown, 5, {i % 4 ? -0.0f : big, 1e-30f}),
             event(Ev::MouseMove, 0, {0.1f * static_cast<float>(i), -0.1f * static_cast<float>(i)}),
             event(Ev::TouchUp, i % 3)});
    }
    Ev click = event(Ev::MouseDown, 0, {640.25f, 360.5f});
    click.button = 1;
    Ev unplaced = event(Ev::MouseUp);
    unplaced.has_pos = false;
    add({click, unplaced, axis_move(A::LeftY, 0.5f)});
    const std::string bytes = r.to_bytes();
    std::string error;
    auto back = Replay::from_bytes(bytes, "values.tfr", error);
    ASSERT_TRUE(back) << error;
    expect_same_frames(r.frames, back->frames);
    // Equal bytes show that the decoded run is encoded by the same choices as the first one.
    EXPECT_EQ(back->to_bytes(), bytes);
}

TEST(ReplayFile, ReadsVersionOneFiles) {
    // Runs recorded with each device before the compact codes; written again
    // they read back the same, in fewer bytes.
    const auto dir = engine::data_dir().parent_path() / "tests" / "replay" / "version1";
    for (const char* device : {"touch", "keys", "mouse", "pad"}) {
        SCOPED_TRACE(device);
        const std::string path = (dir / ("forest_02_" + std::string(device) + ".tfr")).string();
        std::string error, old_bytes;
        auto old = Replay::load(path, error);
        ASSERT_TRUE(old) << error;
        // The length, the checks and the event count are tested first, because the comparisons
        // below would pass on an empty run without proving anything.
        ASSERT_GT(old->frames.size(), 300u);
        ASSERT_FALSE(old->checks.empty());
        std::size_t events = 0;
        for (const ReplayFrame& f : old->frames) events += f.input.events.size();
        EXPECT_GT(events, 0u);
        const std::string bytes = old->to_bytes();
        // A run read from version 1 is still written as version 2; format tells which version a
        // replay was read from.
        ASSERT_EQ(bytes.rfind("treadfire-replay 2\n", 0), 0u);
        auto again = Replay::from_bytes(bytes, "again.tfr", error);
        ASSERT_TRUE(again) << error;
        // Each is checked against the state as its own version hashed it.
        EXPECT_EQ(old->format, 1);
        EXPECT_EQ(again->format, 2);
        expect_same_frames(old->frames, again->frames);
        ASSERT_EQ(again->checks.size(), old->checks.size());
        for (std::size_t i = 0; i < old->checks.size(); ++i)
            EXPECT_EQ(again->checks[i].state, old->checks[i].state);
        // Key codes were already short; positions and axes are not.
        if (std::string(device) != "keys") {
            // The file on disk is the version 1 encoding of the same run, so its size is the one
            // to beat.
            EXPECT_LT(bytes.size(), std::filesystem::file_size(path));
        }
    }
}

TEST(ReplayFile, RefusesCompactInputThatNamesNoAxisOrFloat) {
    using A = engine::PadAxis;
    // A lone trigger move written as its raw bits: axis byte 4, then 0.3f.
    const Replay lone = one_frame({axis_move(A::TriggerLeft, 0.3f)});
    const std::string good = lone.to_bytes();
    std::string raw = "\xbd\x04";  // axis move, raw value, the last pad; axis 4
    const float v = 0.3f;
    raw.append(reinterpret_cast<const char*>(&v), sizeof v);
    const std::size_t at = good.find(raw);
    // If the writer chose another code for this move, the pattern would be missing and the patches
    // would have no place to go.
    ASSERT_NE(at, std::string::npos);
    // Four stick moves in one run from the first axis.
    const std::string run = one_frame({axis_move(A::LeftX, 0.6f), axis_move(A::LeftY, 0.8f),
                                       axis_move(A::RightX, -0.8f), axis_move(A::RightY, 0.6f)})
                                .to_bytes();
    const std::size_t run_at = run.find('\xfe');
    ASSERT_NE(run_at, std::string::npos);
    // Takes its own copy of the file, swaps n bytes at the given place for others, of any length,
    // and repairs the checksum so that the reader gets as far as decoding the input.
    auto patched = [](std::string b, std::size_t where, std::size_t n, const std::string& with) {
        return fix_checksum(b.replace(where, n, with));
    };
    // Every replacement for the trigger move begins with a changed code byte and the same axis 4;
    // the bytes after it are what the reader must refuse, such as 0x15, the axis 21 of the
    // message.
    const struct {
        const char* name;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"an axis that repeats itself", patched(good, at, raw.size(), "\xad\x04\x04"),
         "an axis value: no axis 4 to follow"},
        {"a trigger on a stick's rim", patched(good, at, raw.size(), "\xad\x04\x15\x00"),
         "an axis value: no axis 21 to follow"},
        {"a step past the floats", patched(good, at, raw.size(), "\x9d\x04\xfe\xff\xff\xff\x1f"),
         "an axis value is no float"},
        {"a run past the last axis", patched(run, run_at, 1, std::string("\xbe\x03", 2)),
         "passes the last axis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Replay::from_bytes(c.bytes, "compact.tfr", error));
        EXPECT_EQ(error.rfind("compact.tfr:", 0), 0u) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
