// SPDX-License-Identifier: MIT
// The replay file: everything a run needs comes back bit for bit, and a
// file that is not a whole replay of this version is refused with where and
// why, never half read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "TestDirs.hpp"
#include "replay/Replay.hpp"

namespace {

using treadfire::replay::Replay;
using treadfire::replay::ReplayFrame;
using Ev = engine::InputEvent;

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
    r.seed = 1ull << 40;
    r.first_scene = "forest_01";
    r.size = {1920, 1080};
    r.bot = true;
    r.last_device = engine::InputDevice::Keys;
    r.prefs = {{"CONTROL", 2}, {"NEG", -7}, {"SPEED", 1.25f}};
    r.maps = {{"forest_01", "grid:\n####\n"}};
    ReplayFrame f;
    f.size = r.size;
    r.frames.push_back(f);  // no input
    f.input.events = {event(Ev::TouchDown, 3, {10.5f, 20.25f}),
                      event(Ev::TouchMove, 3, {10.5f, -0.0f}), event(Ev::TouchUp, 3)};
    f.joins = true;
    r.frames.push_back(f);
    f = {};
    f.dt = 0.0123456789;
    f.size = {800, 600};
    Ev key = event(Ev::KeyDown);
    key.key = engine::Key::F8;
    Ev click = event(Ev::MouseDown, 0, {5, 6});
    click.button = 1;
    Ev unplaced = event(Ev::MouseUp);
    unplaced.has_pos = false;
    Ev pad = event(Ev::PadAdded, -4);
    pad.family = engine::PadFamily::PlayStation;
    Ev axis = event(Ev::PadAxisMove, -4);
    axis.button = static_cast<int>(engine::PadAxis::TriggerRight);
    axis.value = 0.75f;
    Ev button = event(Ev::PadButtonDown, -4);
    button.button = static_cast<int>(engine::PadButton::Touchpad);
    f.input.events = {
        key,  click, unplaced, event(Ev::MouseMove, 0, {7, 8}), pad,
        axis, axis,  button,   event(Ev::PadRemoved, -4),       event(Ev::TouchCancel, 9)};
    f.input.wheel = -2.5f;
    f.input.focus_lost = true;
    r.frames.push_back(f);
    f.input = {};
    for (int i = 0; i < 300; ++i) r.frames.push_back(f);
    treadfire::replay::StateCheck c;
    c.hash = 0x0123456789abcdefull;
    c.objects = 289;
    c.has_player = true;
    c.player = {1.5f, 0.0f, -3.25f};
    c.life = 30.0f;
    c.enemies = 2;
    c.others_hash = 77;
    r.checks = {{2, c}, {3, c}, {303, c}};
    r.results = {{303, "forest_01 won 6.4 s kills 3 shots 9"}};
    return r;
}

std::string fix_checksum(std::string bytes) {
    const std::size_t body = bytes.size() - 8;
    const std::uint64_t sum = Replay::checksum(std::string_view(bytes).substr(0, body));
    std::memcpy(bytes.data() + body, &sum, sizeof sum);
    return bytes;
}

// The offset where the frame records begin in sample(): after the header,
// the fields and the frame count.
std::size_t records_start(const std::string& bytes) {
    return bytes.find("####\n") + 5 + 2;  // the map's end, then the count 303 as two bytes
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
    ASSERT_EQ(back->frames.size(), r.frames.size());
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        SCOPED_TRACE(i);
        const ReplayFrame &a = r.frames[i], &b = back->frames[i];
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
            if (x.type != Ev::TouchUp && x.type != Ev::TouchCancel && x.has_pos) {
                EXPECT_EQ(x.pos, y.pos);
            }
            EXPECT_EQ(x.key, y.key);
            EXPECT_EQ(x.has_pos, y.has_pos);
            EXPECT_EQ(x.family, y.family);
            if (x.type == Ev::MouseDown || x.type >= Ev::PadButtonDown) {
                EXPECT_EQ(x.button, y.button);
            }
            EXPECT_EQ(x.value, y.value);
        }
    }
    ASSERT_EQ(back->checks.size(), 3u);
    EXPECT_EQ(back->checks[0].frame, 2u);
    EXPECT_EQ(back->checks[1].frame, 3u);
    EXPECT_EQ(back->checks[2].state, r.checks[2].state);
    ASSERT_EQ(back->results.size(), 1u);
    EXPECT_EQ(back->results[0].frame, 303u);
    EXPECT_EQ(back->results[0].line, r.results[0].line);
    EXPECT_EQ(back->to_bytes(), bytes);

    treadfire::testing::TestDir dir("replay_file");
    const std::string path = (dir.path() / "sub" / "run.tfr").string();
    ASSERT_TRUE(r.save(path, error)) << error;
    auto loaded = Replay::load(path, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->to_bytes(), bytes);
}

TEST(ReplayFile, RefusesWhatIsNoWholeReplayWithWhereAndWhy) {
    const std::string good = sample().to_bytes();
    const std::size_t records = records_start(good);
    ASSERT_EQ(static_cast<unsigned char>(good[records]), 1u)
        << "the first record is a run of one frame";
    struct Case {
        const char* name;
        std::function<std::string()> bytes;
        std::string error;
    };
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
             b[records + 5] ^= 0x40;
             return b;
         },
         "the checksum does not match"},
        {"an unknown record",
         [&] {
             std::string b = good;
             b[records] = 0x21;
             return fix_checksum(b);
         },
         ":" + std::to_string(records) + ": unknown record 33"},
        {"more frames than announced",
         [&] {
             std::string b = good;
             b[records + 1] = 2;  // the first run of frames grows by one
             return fix_checksum(b);
         },
         "a run of frames: 300 is more than 299"},
        {"a map that runs past the end",
         [&] {
             std::string b = good;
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
    EXPECT_FALSE(Replay::from_bytes(r.to_bytes(), "nan.tfr", error));
    EXPECT_NE(error.find("a position is not a finite number"), std::string::npos) << error;

    Ev key = event(Ev::KeyUp);
    key.key = engine::Key::Count;
    r.frames[0].input.events = {key};
    EXPECT_FALSE(Replay::from_bytes(r.to_bytes(), "key.tfr", error));
    EXPECT_NE(error.find("key.tfr:"), std::string::npos);
    EXPECT_NE(error.find("is unknown"), std::string::npos) << error;
}
