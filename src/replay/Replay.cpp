// SPDX-License-Identifier: MIT
#include "replay/Replay.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/os/RegularFile.hpp"

namespace treadfire::replay {

namespace {

// Turns a recorded run into bytes and back, and keeps those bytes in a file. to_bytes() writes a
// header line, the run's settings and maps, then a stream of records, an end record and a
// checksum; from_bytes() proves the checksum first and then reads the same order with bounds on
// what it takes. Input values are coded against the ones before them, so writer and reader must
// update their Recent in the same order, or what follows decodes wrongly. Version 1 files go
// through their own event reader with its own memory, Last.
enum Record : unsigned char { End, Same, Time, Size, Input, Check, Result, Join };

// Version 1's event byte: the type in the low four bits, above it flags for a value that repeats
// the last one.
constexpr unsigned char kSameX = 16, kSameY = 32, kSameFinger = 64, kTypeMask = 15;
// An input record carries its flags and a small event count in its own byte.
constexpr unsigned kRecordMask = 7, kWheel = 8, kFocus = 16, kCountShift = 5, kCountMax = 7;
// Bounds that no real run comes near; past them the file is refused, not read.
constexpr std::uint64_t kMaxFrames = 1ull << 26;  // over 12 days at 60 frames a second
// Caps the preferences, the maps and the items of one input record, so a wrong count cannot start
// a huge read.
constexpr std::uint64_t kMaxCount = 1u << 16;
constexpr int kMaxFinger = 1 << 20;

// The header is plain text up to the line break, so the version can be read before anything that
// depends on it.
std::string header_line() {
    return std::string(Replay::header) + " " + std::to_string(Replay::version) + "\n";
}

class Writer {
public:
    std::string out;
    void u8(unsigned v) { out.push_back(static_cast<char>(v & 0xff)); }
    // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes AC
    // 02 in hex. Zero still takes one byte, which is why the test comes last.
    void v(std::uint64_t x) {
        do {
            unsigned char b = x & 0x7f;
            x >>= 7;
            if (x) b |= 0x80;
            out.push_back(static_cast<char>(b));
        } while (x);
    }
    // Folds the sign into the lowest bit, so small numbers of either sign stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3.
    void z(std::int64_t x) {
        v((static_cast<std::uint64_t>(x) << 1) ^ static_cast<std::uint64_t>(x >> 63));
    }
    template <class T>
    void raw(T x) {
        char b[sizeof x];
        std::memcpy(b, &x, sizeof x);
        out.append(b, sizeof x);  // the machines that run the game are little-endian
    }
    void str(const std::string& s) {
        v(s.size());
        out += s;
    }
};

// Walks over a part of the bytes without passing end_. A read returns false once something is
// wrong and the reason stays in error(), so callers can chain reads with ||. It keeps references
// to the bytes and the file name; both must outlive it.
class Reader {
public:
    Reader(const std::string& bytes, std::size_t begin, std::size_t end, const std::string& file)
        : b_(bytes), at_(begin), end_(end), file_(file) {}
    std::size_t at() const { return at_; }
    bool done() const { return at_ >= end_; }
    // The next byte, left to be read (0 at the end).
    unsigned peek() const { return at_ < end_ ? static_cast<unsigned char>(b_[at_]) : 0u; }
    const std::string& error() const { return error_; }
    bool failed() const { return !error_.empty(); }
    // The first fault is the one reported, at the offset where it was met.
    bool fail(const std::string& why, std::size_t where) {
        // Later faults are often caused by the first, so they do not replace it.
        if (error_.empty()) error_ = file_ + ":" + std::to_string(where) + ": " + why;
        return false;
    }
    bool fail(const std::string& why) { return fail(why, at_); }
    bool u8(unsigned& x, const char* what) {
        if (at_ >= end_) return fail(std::string("the file ends inside ") + what);
        x = static_cast<unsigned char>(b_[at_++]);
        return true;
    }
    // Takes at most ten bytes, as shifts run 0, 7, up to 63. If the tenth still announces another,
    // the number is refused at the offset where it began.
    bool v(std::uint64_t& x, const char* what) {
        const std::size_t start = at_;
        x = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            unsigned b = 0;
            if (!u8(b, what)) return false;
            x |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return fail(std::string("a number too long in ") + what, start);
    }
    bool z(std::int64_t& x, const char* what) {
        std::uint64_t u;
        if (!v(u, what)) return false;
        // Undoes the sign folding: 3 gives 1 ^ -1 = -2, and 4 gives 2 ^ 0 = 2.
        x = static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
        return true;
    }
    // A number with an upper bound, for counts that go on to size a container or drive a loop.
    bool count(std::uint64_t& n, std::uint64_t max, const char* what) {
        const std::size_t start = at_;
        if (!v(n, what)) return false;
        if (n > max)
            return fail(std::string(what) + ": " + std::to_string(n) + " is more than " +
                            std::to_string(max),
                        start);
        return true;
    }
    bool small(int& x, int lo, int hi, const char* what) {
        const std::size_t start = at_;
        std::int64_t z64;
        if (!z(z64, what)) return false;
        // Compared as 64 bits, so a large number is refused before the cast to int could cut it.
        if (z64 < lo || z64 > hi)
            return fail(std::string(what) + " " + std::to_string(z64) + " is out of range", start);
        x = static_cast<int>(z64);
        return true;
    }
    template <class T>
    bool raw(T& x, const char* what) {
        // Compares with what is left instead of adding to at_. The difference cannot wrap, since
        // at_ does not pass end_.
        if (end_ - at_ < sizeof x) return fail(std::string("the file ends inside ") + what);
        std::memcpy(&x, b_.data() + at_, sizeof x);
        at_ += sizeof x;
        return true;
    }
    bool f32(float& x, const char* what) { return raw(x, what); }
    bool str(std::string& s, std::size_t max, const char* what) {
        const std::size_t start = at_;
        std::uint64_t n;
        if (!v(n, what)) return false;
        // A damaged length may be close to 2^64; measured against the bytes left, it is refused
        // before assign() runs and without an overflowing sum.
        if (n > max || n > end_ - at_)
            return fail(std::string(what) + ": a length of " + std::to_string(n) +
                            " runs past the end of the file",
                        start);
        s.assign(b_, at_, n);
        at_ += n;
        return true;
    }

private:
    const std::string& b_;
    std::size_t at_, end_;
    const std::string& file_;
    std::string error_;
};

using Ev = engine::InputEvent;

// Mouse buttons are not here: they may come with or without a position, which a flag of their own
// tells.
bool positioned(Ev::Type t) {
    return t == Ev::TouchDown || t == Ev::TouchMove || t == Ev::MouseMove;
}

// What events before this one held: most events repeat some of it.
struct Last {
    glm::vec2 pos{0.0f};
    int finger = 0;
    int pad = 0;
    float axes[static_cast<int>(engine::PadAxis::Count)] = {};
};

bool touch(Ev::Type t) {
    return t == Ev::TouchDown || t == Ev::TouchMove || t == Ev::TouchUp || t == Ev::TouchCancel;
}

bool pad_event(Ev::Type t) {
    // Relies on the pad events standing together in the enum, from PadAdded to PadAxisMove.
    return t >= Ev::PadAdded && t <= Ev::PadAxisMove;
}

// Version 2 codes a coordinate or an axis value by what came before it: the
// same value; a step from the last, or from where the last two point (a
// position's steady move), counted in the order of the floats' bits so that
// it is exact on every build; the value of another axis or its negative (the
// sticks often point along one line), or a step from the rim of the circle
// the other axis of its stick puts it on (a stick pushed all the way over);
// or, when nothing is near, its bits.
enum ValueCode : unsigned { SameValue, StepFromLast, StepFromTrend, RawValue };
// The codes have two bits, so the value 2 has two meanings: a trend for a position, an echo for an
// axis. Writer and reader tell them apart by whether axes were given.
constexpr unsigned EchoAxis = StepFromTrend;  // for axes, in place of a trend
// This and the axis run, 14, share the four-bit type field with the real event types, so those
// must stay below 14.
constexpr unsigned kFingerItem = 15;  // an item that sets the finger of the touches after it
// An item of up to four moves of a pad's axes one after another (a frame's
// sticks): its byte holds how many, whether they start at the first axis
// and whether the pad is the last one's; one byte follows with their codes.
constexpr unsigned kAxisRun = 14, kRunFromFirst = 64, kRunMax = 4;
// The first two are bits of an item's first byte; the last two belong to the echo byte, whose low
// three bits name the axis.
constexpr unsigned kSamePad = 128, kNextAxis = 64, kEchoNegated = 8, kEchoRim = 16;
constexpr int kAxes = static_cast<int>(engine::PadAxis::Count);

// Numbers the floats in the order of their values, so neighbours differ by 1 and a small move is a
// small step. 1.0f is 1065353216 and the next float above it 1065353217; 0.0f is 0 and -0.0f is
// -1, which keeps the two zeros apart.
std::int64_t float_order(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    const std::int64_t magnitude = bits & 0x7fffffffu;
    return bits & 0x80000000u ? -1 - magnitude : magnitude;
}

// The inverse of float_order(), bit for bit: -1 gives the sign bit alone, which is -0.0f. The
// number must lie within 32 signed bits; read_value() checks that before it calls.
float float_of_order(std::int64_t o) {
    const std::uint32_t bits =
        o >= 0 ? static_cast<std::uint32_t>(o) : 0x80000000u | static_cast<std::uint32_t>(-1 - o);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::int64_t negated(std::int64_t o) {
    return -1 - o;  // the sign bit flipped
}

struct History {
    std::int64_t last = 0, before = 0;  // both 0.0f
    // Where the next value falls if the last step repeats: after 10 and 13 it is 16.
    std::int64_t trend() const { return 2 * last - before; }
    void push(std::int64_t o) { before = std::exchange(last, o); }
};

// What the events before this one held, for version 2.
struct Recent {
    History x, y;
    History axes[kAxes];
    // axis starts at -1, so a first move of axis 0 already counts as the next axis and needs no
    // byte for its number.
    int finger = 0, pad = 0, axis = -1;
};

// The same folding as Writer::z, kept apart so that a step's length can be weighed without writing
// it.
std::uint64_t zig(std::int64_t x) {
    return (static_cast<std::uint64_t>(x) << 1) ^ static_cast<std::uint64_t>(x >> 63);
}

// Bytes that Writer::v would use: 1 for 127, 2 for 128.
unsigned varint_size(std::uint64_t x) {
    unsigned n = 1;
    while (x >>= 7) ++n;
    return n;
}

// Where the rim of the unit circle is for a stick whose other axis holds
// `other`: the same on every build (double arithmetic and sqrt are exact to
// the last bit everywhere).
std::int64_t rim(std::int64_t other, bool negative) {
    const double x = float_of_order(other);
    // With the other axis at 0.6 the rim is at about 0.8. An axis slightly beyond 1 would put a
    // negative number under the root; the max makes that 0.
    const float y = static_cast<float>(std::sqrt(std::max(0.0, 1.0 - x * x)));
    return float_order(negative ? -y : y);
}

// The other axis of a stick (none for the triggers).
int stick_partner(const History* axes, const History& h) {
    const auto a = static_cast<int>(&h - axes);
    // The ^ 1 pairs axes 0 with 1 and 2 with 3, so the two axes of a stick must be neighbours in
    // the enum, ahead of the triggers. h has to be an element of axes, or the subtraction means
    // nothing.
    return a < static_cast<int>(engine::PadAxis::TriggerLeft) ? a ^ 1 : -1;
}

// A chosen code with what it needs beside it. The raw value is carried along whichever code wins.
struct Coded {
    unsigned code = SameValue;
    std::int64_t step = 0;
    unsigned echo = 0;
    float raw = 0.0f;
};

// The shortest code for `value`; `axes` for an axis (which may echo another).
Coded code_value(History& h, float value, const History* axes) {
    const std::int64_t o = float_order(value);
    Coded c;
    c.raw = value;
    // An unchanged value costs no bytes beyond its code. The comparison is on the order number, so
    // a change from 0.0f to -0.0f is still written.
    if (o != h.last) {
        c.code = RawValue;
        // The raw bits cost four bytes and are the choice to beat. A candidate must be strictly
        // shorter, so on a tie the one tried first stays.
        unsigned cost = 4;
        auto consider = [&](unsigned code, std::int64_t step) {
            const unsigned n = varint_size(zig(step));
            if (n < cost) c = {code, step, 0, value}, cost = n;
        };
        consider(StepFromLast, o - h.last);
        if (!axes) {
            consider(StepFromTrend, o - h.trend());
        } else {
            if (const int p = stick_partner(axes, h); p >= 0 && std::isfinite(value)) {
                // The sign of the value picks the upper or lower half of the circle and goes into
                // the echo byte, since the reader cannot know it beforehand.
                const bool neg = std::signbit(value);
                const std::int64_t step = o - rim(axes[p].last, neg);
                // One byte more than the step, for the echo byte that names the other axis.
                const unsigned n = 1 + varint_size(zig(step));
                const unsigned echo =
                    static_cast<unsigned>(p) | kEchoRim | (neg ? kEchoNegated : 0);
                if (n < cost) c = {EchoAxis, step, echo, value}, cost = n;
            }
            // An exact echo costs one byte, so the search is skipped when a one-byte code is
            // already found and ends with the first match.
            for (unsigned a = 0; a < kAxes && cost > 1; ++a) {
                // An axis cannot echo itself; read_value() refuses such a code.
                if (&axes[a] == &h) continue;
                if (axes[a].last == o)
                    c = {EchoAxis, 0, a, value}, cost = 1;
                else if (negated(axes[a].last) == o)
                    c = {EchoAxis, 0, a | kEchoNegated, value}, cost = 1;
            }
        }
    }
    // The history moves on even when the value was unchanged, just as in read_value(). Leaving
    // that out on one side would shift the trends that follow.
    h.push(o);
    return c;
}

void put(Writer& w, const Coded& c, bool axis) {
    // Writes what follows the code: nothing for an unchanged value, a step, an echo byte with a
    // step if it is on the rim, or four raw bytes.
    if (c.code == StepFromLast || (c.code == StepFromTrend && !axis)) w.z(c.step);
    if (c.code == EchoAxis && axis) {
        w.u8(c.echo);
        if (c.echo & kEchoRim) w.z(c.step);
    }
    if (c.code == RawValue) w.raw(c.raw);
}

// The moves of axes that follow one another from `e` on (one pad), if more
// than one.
std::size_t axis_run(const Ev* e, std::size_t left) {
    std::size_t n = 0;
    // Moves of axes 0, 1, 2, 3 on one pad give a run of 4. A gap, another pad or another kind of
    // event ends it, and a lone move yields 0 and is left to write_event().
    while (n < std::min<std::size_t>(left, kRunMax) && e[n].type == Ev::PadAxisMove &&
           e[n].finger == e[0].finger && e[n].button >= 0 && e[n].button < kAxes &&
           e[n].button == e[0].button + static_cast<int>(n))
        ++n;
    return n > 1 ? n : 0;
}

void write_axis_run(Writer& w, const Ev* e, std::size_t n, Recent& recent) {
    // Four axes from the first one on the last pad give 14 + 48 + 64 + 128 = 254.
    unsigned head = kAxisRun | static_cast<unsigned>(n - 1) << 4;
    if (e[0].button == 0) head |= kRunFromFirst;
    if (e[0].finger == recent.pad) head |= kSamePad;
    recent.pad = e[0].finger;
    Coded v[kRunMax];
    unsigned codes = 0;
    // Coded in axis order, each value entering its history at once, so the second axis of a stick
    // can be coded from the first one's new value. The bytes wait in v, as the combined codes must
    // be written ahead of them.
    for (std::size_t i = 0; i < n; ++i) {
        v[i] = code_value(recent.axes[e[i].button], e[i].value, recent.axes);
        // Two bits an axis, the first axis lowest: codes 0 and 1 for two axes make 4.
        codes |= v[i].code << (2 * i);
    }
    recent.axis = e[n - 1].button;
    w.u8(head);
    if (!(head & kSamePad)) w.z(e[0].finger);
    if (!(head & kRunFromFirst)) w.u8(static_cast<unsigned>(e[0].button));
    w.u8(codes);
    for (std::size_t i = 0; i < n; ++i) put(w, v[i], true);
}

// Returns the number of items written (a finger item may come first).
std::size_t write_event(Writer& w, const Ev& e, Recent& recent) {
    std::size_t items = 1;
    unsigned head = e.type;
    Coded x, y, v;
    const bool has_pos =
        positioned(e.type) || ((e.type == Ev::MouseDown || e.type == Ev::MouseUp) && e.has_pos);
    if (has_pos) {
        x = code_value(recent.x, e.pos.x, nullptr);
        y = code_value(recent.y, e.pos.y, nullptr);
        // The type takes bits 0 to 3, the code of x bits 4 and 5, that of y bits 6 and 7.
        head |= x.code << 4 | y.code << 6;
    }
    // The finger needs its own item because a position's codes leave no free bit in the event's
    // byte. It goes out before the event and stays in force for later touches.
    if (touch(e.type) && e.finger != recent.finger) {
        w.u8(kFingerItem);
        w.z(e.finger);
        recent.finger = e.finger;
        ++items;
    }
    const bool pad = pad_event(e.type);
    if (pad && e.finger == recent.pad) head |= kSamePad;
    if (pad) recent.pad = e.finger;
    const bool axis = e.type == Ev::PadAxisMove && e.button >= 0 && e.button < kAxes;
    if (axis) {
        // Moves that go up the axes one by one save the axis number. The test has to come before
        // recent.axis is replaced.
        if (e.button == recent.axis + 1) head |= kNextAxis;
        recent.axis = e.button;
        v = code_value(recent.axes[e.button], e.value, recent.axes);
        head |= v.code << 4;
    }
    w.u8(head);
    if (e.type == Ev::MouseDown || e.type == Ev::MouseUp)
        w.u8(static_cast<unsigned>(e.button) | (has_pos ? 128 : 0));
    if (has_pos) {
        put(w, x, false);
        put(w, y, false);
    }
    if (pad && !(head & kSamePad)) w.z(e.finger);
    switch (e.type) {
        case Ev::KeyDown:
        case Ev::KeyUp:
            w.v(static_cast<std::uint64_t>(e.key));
            break;
        case Ev::PadAdded:
            w.u8(static_cast<unsigned>(e.family));
            break;
        case Ev::PadButtonDown:
        case Ev::PadButtonUp:
            w.u8(static_cast<unsigned>(e.button));
            break;
        case Ev::PadAxisMove:
            if (!(head & kNextAxis)) w.u8(static_cast<unsigned>(e.button));
            put(w, v, true);
            break;
        default:
            break;
    }
    return items;
}

// Refuses infinities and NaN, and gives the offset where the number began, not where reading
// stopped.
bool read_finite(Reader& r, float& x, const char* what) {
    const std::size_t start = r.at();
    if (!r.f32(x, what)) return false;
    if (!std::isfinite(x)) return r.fail(std::string(what) + " is not a finite number", start);
    return true;
}

// For enums and flags kept in one byte: the value is checked against n before a caller casts it or
// uses it as an index.
bool byte_below(Reader& r, int& out, unsigned n, const char* what) {
    const std::size_t at = r.at();
    unsigned b = 0;
    if (!r.u8(b, what)) return false;
    if (b >= n) return r.fail(std::string(what) + " " + std::to_string(b) + " is unknown", at);
    out = static_cast<int>(b);
    return true;
}

bool read_key(Reader& r, Ev& e) {
    std::uint64_t key = 0;
    const std::size_t at = r.at();
    if (!r.v(key, "a key")) return false;
    // Checked before the cast, so no event leaves here with a key outside the enum.
    if (key >= static_cast<std::uint64_t>(engine::Key::Count))
        return r.fail("key " + std::to_string(key) + " is unknown", at);
    e.key = static_cast<engine::Key>(key);
    return true;
}

// Version 1: events as they were first written.
bool read_event_v1(Reader& r, Ev& e, Last& last_seen) {
    glm::vec2& last = last_seen.pos;
    const std::size_t start = r.at();
    unsigned head = 0;
    if (!r.u8(head, "an input event")) return false;
    const unsigned type = head & kTypeMask;
    const auto t = static_cast<Ev::Type>(type);
    const bool positions = positioned(t) || t == Ev::MouseDown || t == Ev::MouseUp;
    // A flag that has no meaning for the type makes the event unknown, so a stray bit is reported
    // here and not passed over.
    if (type >= Ev::Count || (head & ~(kTypeMask | kSameX | kSameY | kSameFinger)) ||
        ((head & kSameFinger) && !touch(t) && !pad_event(t)) ||
        ((head & kSameX) && !positions && t != Ev::PadAxisMove) || ((head & kSameY) && !positions))
        return r.fail("unknown input event " + std::to_string(head), start);
    e = Ev{static_cast<Ev::Type>(type)};
    auto position = [&] {
        // A repeated coordinate leaves last as it was, a new one is read into it; either way last
        // then holds the event's position.
        if (!(head & kSameX) && !read_finite(r, last.x, "a position")) return false;
        if (!(head & kSameY) && !read_finite(r, last.y, "a position")) return false;
        e.pos = last;
        return true;
    };
    auto id = [&](int& last_id, const char* what) {
        // Fingers and pads share the flag bit but keep separate memories, so a pad event between
        // two touches does not disturb the finger.
        if (head & kSameFinger) {
            e.finger = last_id;
            return true;
        }
        if (!r.small(e.finger, -kMaxFinger, kMaxFinger, what)) return false;
        last_id = e.finger;
        return true;
    };
    auto finger = [&] { return id(last_seen.finger, "a finger"); };
    auto pad = [&] { return id(last_seen.pad, "a pad"); };
    switch (e.type) {
        case Ev::TouchDown:
        case Ev::TouchMove:
            return finger() && position();
        case Ev::TouchUp:
        case Ev::TouchCancel:
            return finger();
        case Ev::KeyDown:
        case Ev::KeyUp:
            return read_key(r, e);
        case Ev::MouseDown:
        case Ev::MouseUp: {
            int has = 0;
            if (!byte_below(r, e.button, static_cast<unsigned>(engine::MouseButton::Count),
                            "mouse button") ||
                !byte_below(r, has, 2, "a position flag"))
                return false;
            e.has_pos = has == 1;
            return !e.has_pos || position();
        }
        case Ev::MouseMove:
            return position();
        case Ev::PadAdded: {
            int family = 0;
            if (!pad() || !byte_below(r, family, 4, "pad family")) return false;
            e.family = static_cast<engine::PadFamily>(family);
            return true;
        }
        case Ev::PadRemoved:
            return pad();
        case Ev::PadButtonDown:
        case Ev::PadButtonUp:
            return pad() && byte_below(r, e.button, static_cast<unsigned>(engine::PadButton::Count),
                                       "pad button");
        case Ev::PadAxisMove: {
            if (!pad() ||
                !byte_below(r, e.button, static_cast<unsigned>(engine::PadAxis::Count), "pad axis"))
                return false;
            // A reference into the memory: a new value is stored there as it is read, ready for
            // the next repeat of this axis.
            float& value = last_seen.axes[e.button];
            if (!(head & kSameX) && !read_finite(r, value, "an axis value")) return false;
            e.value = value;
            return true;
        }
        case Ev::Count:
            break;
    }
    return r.fail("unknown input event", start);
}

// Reads a value coded by code_value; refuses one that is no finite float.
bool read_value(Reader& r, History& h, unsigned code, float& out, const History* axes,
                const char* what) {
    const std::size_t start = r.at();
    // SameValue takes none of the branches below and keeps this.
    std::int64_t o = h.last;
    if (code == StepFromLast || (code == StepFromTrend && !axes)) {
        std::int64_t step = 0;
        if (!r.z(step, what)) return false;
        // Bounded, so that nothing overflows from here on.
        if (step < -(std::int64_t{1} << 34) || step > (std::int64_t{1} << 34))
            return r.fail(std::string(what) + ": a step out of range", start);
        o = (code == StepFromLast ? h.last : h.trend()) + step;
    } else if (code == EchoAxis && axes) {
        unsigned echo = 0;
        if (!r.u8(echo, what)) return false;
        const unsigned a = echo & 7;
        const bool on_rim = echo & kEchoRim;
        // The masked value can be 0 to 7, so it is checked against the axis count before axes is
        // indexed. An echo of the axis itself is refused, and so is a rim taken from an axis that
        // is not its stick partner.
        if ((echo & ~(7u | kEchoNegated | kEchoRim)) || a >= kAxes || &axes[a] == &h ||
            (on_rim && static_cast<int>(a) != stick_partner(axes, h)))
            return r.fail(std::string(what) + ": no axis " + std::to_string(echo) + " to follow",
                          start);
        if (on_rim) {
            std::int64_t step = 0;
            if (!r.z(step, what)) return false;
            if (step < -(std::int64_t{1} << 34) || step > (std::int64_t{1} << 34))
                return r.fail(std::string(what) + ": a step out of range", start);
            // The rim is computed by the same function as in code_value() and from the same stored
            // value, so adding the step gives back the exact bits.
            o = rim(axes[a].last, echo & kEchoNegated) + step;
        } else {
            o = axes[a].last;
            if (echo & kEchoNegated) o = negated(o);
        }
    } else if (code == RawValue) {
        float f = 0.0f;
        if (!r.f32(f, what)) return false;
        o = float_order(f);
    }
    // Order numbers of floats fill exactly the signed 32-bit range. One outside it would be cut by
    // float_of_order() and come back as some other float.
    if (o < -(std::int64_t{1} << 31) || o >= (std::int64_t{1} << 31))
        return r.fail(std::string(what) + " is no float", start);
    const float f = float_of_order(o);
    // Infinities and NaN have order numbers within that range, so they need a test of their own.
    if (!std::isfinite(f)) return r.fail(std::string(what) + " is not a finite number", start);
    h.push(o);
    out = f;
    return true;
}

bool read_axis_run(Reader& r, std::vector<Ev>& out, Recent& recent) {
    const std::size_t start = r.at();
    unsigned head = 0, first = 0, codes = 0;
    if (!r.u8(head, "a run of axis moves")) return false;
    // Two bits hold the count less one. A run of one is refused because axis_run() leaves single
    // moves to plain events.
    const unsigned n = ((head >> 4) & 3) + 1;
    if (n < 2) return r.fail("a run of one axis move", start);
    if (!(head & kSamePad) && !r.small(recent.pad, -kMaxFinger, kMaxFinger, "a pad")) return false;
    const std::size_t at = r.at();
    if (!(head & kRunFromFirst) && !r.u8(first, "a run of axis moves")) return false;
    // Checked before the loop uses first + i as an index.
    if (first + n > static_cast<unsigned>(kAxes))
        return r.fail("a run of " + std::to_string(n) + " axis moves from axis " +
                          std::to_string(first) + " passes the last axis",
                      at);
    if (!r.u8(codes, "a run of axis moves")) return false;
    // Two axes use the low four bits of the codes; a higher bit that is set belongs to no axis and
    // marks a damaged file.
    if (codes >> (2 * n)) return r.fail("codes for more axes than the run holds", r.at() - 1);
    for (unsigned i = 0; i < n; ++i) {
        Ev e{Ev::PadAxisMove, recent.pad};
        e.button = static_cast<int>(first + i);
        if (!read_value(r, recent.axes[e.button], (codes >> (2 * i)) & 3, e.value, recent.axes,
                        "an axis value"))
            return false;
        out.push_back(e);
    }
    // Kept as the writer does it, so a single move after the run may still say "next axis".
    recent.axis = static_cast<int>(first + n - 1);
    return true;
}

// One item of a version-2 input record: an event (true in `event`) or a
// finger for the touches after it.
bool read_item(Reader& r, Ev& e, bool& event, Recent& recent) {
    const std::size_t start = r.at();
    unsigned head = 0;
    if (!r.u8(head, "an input event")) return false;
    const unsigned type = head & kTypeMask;
    // For a finger item the event stays untouched and the caller must not keep it; the item just
    // changes the finger of later touches.
    event = type != kFingerItem;
    if (!event) {
        if (head != kFingerItem)
            return r.fail("unknown input event " + std::to_string(head), start);
        return r.small(recent.finger, -kMaxFinger, kMaxFinger, "a finger");
    }
    const auto t = static_cast<Ev::Type>(type);
    const bool pad = pad_event(t);
    const bool mouse_button = t == Ev::MouseDown || t == Ev::MouseUp;
    // Collects which of the upper four bits the type may use; a bit outside them is refused before
    // anything more is read.
    unsigned allowed = 0;
    if (positioned(t) || mouse_button) allowed = 0xf0;
    if (pad) allowed = kSamePad;
    if (t == Ev::PadAxisMove) allowed = 0xf0;
    if (type >= Ev::Count || (head & 0xf0 & ~allowed))
        return r.fail("unknown input event " + std::to_string(head), start);
    e = Ev{t};
    auto position = [&] {
        return read_value(r, recent.x, (head >> 4) & 3, e.pos.x, nullptr, "a position") &&
               read_value(r, recent.y, (head >> 6) & 3, e.pos.y, nullptr, "a position");
    };
    if (touch(t)) e.finger = recent.finger;
    if (pad) {
        if (!(head & kSamePad) && !r.small(recent.pad, -kMaxFinger, kMaxFinger, "a pad"))
            return false;
        e.finger = recent.pad;
    }
    switch (t) {
        case Ev::TouchDown:
        case Ev::TouchMove:
        case Ev::MouseMove:
            return position();
        case Ev::TouchUp:
        case Ev::TouchCancel:
            if (head & 0xf0) return r.fail("unknown input event " + std::to_string(head), start);
            return true;
        case Ev::KeyDown:
        case Ev::KeyUp:
            return read_key(r, e);
        case Ev::MouseDown:
        case Ev::MouseUp: {
            const std::size_t at = r.at();
            unsigned b = 0;
            if (!r.u8(b, "a mouse button")) return false;
            e.has_pos = b & 128;
            // Without a position the codes for x and y have nothing to describe, so they must be
            // 0.
            if ((b & 127) >= static_cast<unsigned>(engine::MouseButton::Count) ||
                (!e.has_pos && (head & 0xf0)))
                return r.fail("mouse button " + std::to_string(b) + " is unknown", at);
            e.button = static_cast<int>(b & 127);
            return !e.has_pos || position();
        }
        case Ev::PadAdded: {
            int family = 0;
            if (!byte_below(r, family, 4, "pad family")) return false;
            e.family = static_cast<engine::PadFamily>(family);
            return true;
        }
        case Ev::PadRemoved:
            return true;
        case Ev::PadButtonDown:
        case Ev::PadButtonUp:
            return byte_below(r, e.button, static_cast<unsigned>(engine::PadButton::Count),
                              "pad button");
        case Ev::PadAxisMove: {
            if (head & kNextAxis) {
                e.button = recent.axis + 1;
                // "Next axis" after the last one would run past the histories, so it is refused
                // before they are indexed.
                if (e.button >= static_cast<int>(engine::PadAxis::Count))
                    return r.fail("pad axis " + std::to_string(e.button) + " is unknown", start);
            } else if (!byte_below(r, e.button, static_cast<unsigned>(engine::PadAxis::Count),
                                   "pad axis")) {
                return false;
            }
            recent.axis = e.button;
            return read_value(r, recent.axes[e.button], (head >> 4) & 3, e.value, recent.axes,
                              "an axis value");
        }
        default:
            break;
    }
    return r.fail("unknown input event", start);
}

// The fields carry no names or tags; read_check() must take them in this very order and width.
void write_check(Writer& w, const StateCheck& c) {
    w.raw(c.hash);
    w.v(c.objects);
    w.u8(c.has_player ? 1 : 0);
    w.raw(c.player.x), w.raw(c.player.y), w.raw(c.player.z);
    w.raw(c.life);
    w.v(c.enemies);
    for (std::uint32_t h : {c.statics_hash, c.player_hash, c.enemies_hash, c.others_hash}) w.raw(h);
    w.v(c.player_fields.size());
    for (std::uint16_t h : c.player_fields) w.raw(h);
}

bool read_check(Reader& r, StateCheck& c) {
    std::uint64_t objects = 0, enemies = 0;
    unsigned has = 0;
    const char* what = "a state check";
    // The two counts are read as 64-bit numbers and held to 2^30, so the casts to 32 bits at the
    // end lose nothing.
    if (!r.raw(c.hash, what) || !r.count(objects, 1u << 30, what) || !r.u8(has, what) ||
        !r.f32(c.player.x, what) || !r.f32(c.player.y, what) || !r.f32(c.player.z, what) ||
        !r.f32(c.life, what) || !r.count(enemies, 1u << 30, what))
        return false;
    for (std::uint32_t* h : {&c.statics_hash, &c.player_hash, &c.enemies_hash, &c.others_hash})
        if (!r.raw(*h, what)) return false;
    std::uint64_t fields = 0;
    // Bounded before the vector is resized to it.
    if (!r.count(fields, 256, "the tank's fields")) return false;
    c.player_fields.resize(static_cast<std::size_t>(fields));
    for (std::uint16_t& h : c.player_fields)
        if (!r.raw(h, what)) return false;
    c.objects = static_cast<std::uint32_t>(objects);
    c.enemies = static_cast<std::uint32_t>(enemies);
    c.has_player = has != 0;
    return true;
}

}  // namespace

std::uint64_t Replay::checksum(std::string_view bytes) {
    // FNV-1a: the same on every build, and enough to catch damage (it is no seal).
    std::uint64_t h = 14695981039346656037ull;
    // The cast matters where char is signed: a byte of 0x80 or more would otherwise spread its
    // sign over the upper bits and change the sum.
    for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

std::string Replay::this_build() {
    // The order of the tests matters: clang also defines __GNUC__, and Emscripten compiles with
    // clang, so the more special macro has to be asked first.
    std::string id = TREADFIRE_VERSION;
#if defined(__EMSCRIPTEN__)
    id += " emscripten";
#elif defined(__clang__)
    id += " clang " __clang_version__;
#elif defined(__GNUC__)
    id += " gcc " __VERSION__;
#endif
#if defined(__FAST_MATH__)
    id += " fast-math";
#endif
    return id;
}

// Points into maps, so the result holds as long as that list is not changed; null when the scene
// has no map. With a name listed twice the first one counts.
const std::string* Replay::map_of(const std::string& scene) const {
    for (const auto& [name, text] : maps)
        if (name == scene) return &text;
    return nullptr;
}

std::string Replay::to_bytes() const {
    Writer w;
    w.out = header_line();
    w.str(build);
    w.v(seed);
    w.str(first_scene);
    w.v(static_cast<std::uint64_t>(size.x));
    w.v(static_cast<std::uint64_t>(size.y));
    // Bit 0 is the bot, bit 1 the backdrop: both together write 3, the highest value the reader
    // accepts.
    w.u8((bot ? 1 : 0) | (backdrop ? 2 : 0));
    w.u8(static_cast<unsigned>(last_device));
    w.v(prefs.size());
    for (const auto& [key, value] : prefs) {
        w.str(key);
        if (const int* i = std::get_if<int>(&value)) {
            // The kind byte comes before the value and tells the reader which of two forms to
            // expect: 0 a folded integer, 1 the four bytes of a float.
            w.u8(0);
            w.z(*i);
        } else {
            w.u8(1);
            w.raw(std::get<float>(value));
        }
    }
    w.v(maps.size());
    for (const auto& [scene, text] : maps) {
        w.str(scene);
        w.str(text);
    }
    // Announced up front; the reader holds the records to this number and refuses a file with more
    // or fewer.
    w.v(frames.size());
    // Checks and results sit after the frame they were taken at.
    std::size_t check = 0, result = 0;
    // Writes what was taken once `done` frames had run, results ahead of checks. Both lists must
    // be in frame order, as the walk stops at the first later entry and does not come back.
    auto after = [&](std::uint64_t done) {
        for (; result < results.size() && results[result].frame <= done; ++result) {
            w.u8(Result);
            w.str(results[result].line);
        }
        for (; check < checks.size() && checks[check].frame <= done; ++check) {
            w.u8(Check);
            write_check(w, checks[check].state);
        }
    };
    // The starting values are not written, so the reader must begin with the same ones: the dt of
    // a fresh ReplayFrame and the replay's size. From here on dt and sz hold what the reader
    // knows.
    double dt = 1.0 / 60.0;
    glm::ivec2 sz = size;
    Recent recent;
    Writer items;  // one frame's items, which the record's count comes before
    std::uint64_t same = 0;
    // Frames without input are counted and written as one record. The count has to go out before
    // another record does, since a new time, size or join would otherwise reach back over frames
    // that came earlier.
    auto flush_same = [&] {
        if (!same) return;
        w.u8(Same);
        w.v(same);
        same = 0;
    };
    // Entries of frame 0 belong ahead of the first frame.
    after(0);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const ReplayFrame& f = frames[i];
        // 0.0 and -0.0 compare equal, so the sign is asked for separately to keep the bits exact.
        if (f.dt != dt || std::signbit(f.dt) != std::signbit(dt)) {
            flush_same();
            w.u8(Time);
            w.raw(f.dt);
            dt = f.dt;
        }
        if (f.size != sz) {
            flush_same();
            w.u8(Size);
            w.v(static_cast<std::uint64_t>(f.size.x));
            w.v(static_cast<std::uint64_t>(f.size.y));
            sz = f.size;
        }
        if (f.joins) {
            flush_same();
            // Sets a mark that the next frame added by the reader takes; a run of empty frames
            // after it therefore has the mark on its first frame alone.
            w.u8(Join);
        }
        if (f.input.empty()) {
            ++same;
        } else {
            flush_same();
            const bool wheel = f.input.wheel != 0.0f;
            items.out.clear();
            std::size_t n = 0;
            const std::vector<Ev>& events = f.input.events;
            // n counts items, not events: the loop adds one a turn, and an event that needed a
            // finger item adds one more. A run of four axis moves moves k by 4 but n by 1.
            for (std::size_t k = 0; k < events.size(); ++n) {
                if (const std::size_t run = axis_run(&events[k], events.size() - k)) {
                    write_axis_run(items, &events[k], run, recent);
                    k += run;
                } else {
                    n += write_event(items, events[k++], recent) - 1;
                }
            }
            // One to seven items fit in the top three bits of the record's byte: 3 items with no
            // wheel and no focus loss give 4 + 96 = 100. Otherwise the bits are 0 and the count
            // follows as a number; that includes 0 items, as when just the wheel turned.
            const unsigned small = n >= 1 && n <= kCountMax ? static_cast<unsigned>(n) : 0;
            w.u8(Input | (wheel ? kWheel : 0) | (f.input.focus_lost ? kFocus : 0) |
                 small << kCountShift);
            if (wheel) w.raw(f.input.wheel);
            if (!small) w.v(n);
            w.out += items.out;
        }
        const std::uint64_t done = i + 1;
        if ((check < checks.size() && checks[check].frame <= done) ||
            (result < results.size() && results[result].frame <= done)) {
            // The reader dates a check by the frames it has so far, so the pending run must be out
            // before the check is.
            flush_same();
            after(done);
        }
    }
    flush_same();
    // Entries dated past the last frame are still written; the reader then dates them at the last
    // frame.
    after(~0ull);
    w.u8(End);
    // Computed over everything before it, header line included; the argument is evaluated before
    // raw() appends to the same string.
    w.raw(checksum(w.out));
    return std::move(w.out);
}

std::optional<Replay> Replay::from_bytes(const std::string& bytes, const std::string& file,
                                         std::string& error) {
    const std::string want = std::string(header) + " ";
    const std::size_t line_end = bytes.find('\n');
    // The header line has to be short as well: a line break far into the file would make the
    // version text meaningless.
    if (bytes.compare(0, want.size(), want) != 0 || line_end == std::string::npos ||
        line_end > 64) {
        error = file + ":0: not a replay (it does not begin with \"" + want + "N\")";
        return std::nullopt;
    }
    const std::string v = bytes.substr(want.size(), line_end - want.size());
    if (v != "1" && v != std::to_string(version)) {
        error = file + ":" + std::to_string(want.size()) + ": replay format version " + v +
                "; this build reads versions 1 to " + std::to_string(version);
        return std::nullopt;
    }
    const bool first_version = v == "1";
    std::uint64_t sum = 0;
    // Must come before the subtraction below, which would wrap on a file too short to hold the
    // sum.
    if (bytes.size() < line_end + 1 + sizeof sum) {
        error = file + ":" + std::to_string(bytes.size()) + ": the file ends before its checksum";
        return std::nullopt;
    }
    const std::size_t body_end = bytes.size() - sizeof sum;
    std::memcpy(&sum, bytes.data() + body_end, sizeof sum);
    // Tested before the contents are parsed, so a cut or damaged file gets this one message and
    // not an odd complaint from deep inside a record.
    if (sum != checksum(std::string_view(bytes).substr(0, body_end))) {
        error = file + ":" + std::to_string(body_end) +
                ": the checksum does not match the contents (the file is damaged or cut short)";
        return std::nullopt;
    }

    // Ends at body_end, so the checksum's own bytes cannot be taken for records.
    Reader r(bytes, line_end + 1, body_end, file);
    Replay out;
    out.format = first_version ? 1 : version;
    std::uint64_t n = 0, w = 0, h = 0;
    unsigned flags = 0, device = 0;
    auto fail = [&]() -> std::optional<Replay> {
        error = r.error();
        return std::nullopt;
    };
    if (!r.str(out.build, 256, "the build id") || !r.v(out.seed, "the seed") ||
        !r.str(out.first_scene, 256, "the first scene") ||
        !r.count(w, 1u << 14, "the screen width") || !r.count(h, 1u << 14, "the screen height"))
        return fail();
    out.size = {static_cast<int>(w), static_cast<int>(h)};
    std::size_t at = r.at();
    if (!r.u8(flags, "the flags")) return fail();
    // The comma runs the reader's fail() first to store the message; the lambda then copies it to
    // error and gives the empty result.
    if (flags > 3) return r.fail("unknown flags " + std::to_string(flags), at), fail();
    out.bot = flags & 1;
    out.backdrop = flags & 2;
    at = r.at();
    if (!r.u8(device, "the last device")) return fail();
    // Compared with the enum's last value before the cast.
    if (device > static_cast<unsigned>(engine::InputDevice::Pad))
        return r.fail("unknown device " + std::to_string(device), at), fail();
    out.last_device = static_cast<engine::InputDevice>(device);

    if (!r.count(n, kMaxCount, "the number of preferences")) return fail();
    for (std::uint64_t i = 0; i < n; ++i) {
        std::string key;
        unsigned kind = 0;
        if (!r.str(key, 256, "a preference key")) return fail();
        at = r.at();
        if (!r.u8(kind, "a preference")) return fail();
        if (kind == 0) {
            int value = 0;
            if (!r.small(value, INT32_MIN, INT32_MAX, "a preference")) return fail();
            out.prefs.emplace_back(std::move(key), value);
        } else if (kind == 1) {
            float value = 0.0f;
            if (!r.f32(value, "a preference")) return fail();
            out.prefs.emplace_back(std::move(key), value);
        } else {
            return r.fail("unknown preference kind " + std::to_string(kind), at), fail();
        }
    }
    if (!r.count(n, kMaxCount, "the number of maps")) return fail();
    for (std::uint64_t i = 0; i < n; ++i) {
        std::string scene, text;
        if (!r.str(scene, 256, "a map's scene") || !r.str(text, 1u << 20, "a map")) return fail();
        out.maps.emplace_back(std::move(scene), std::move(text));
    }
    std::uint64_t total = 0;
    if (!r.count(total, kMaxFrames, "the number of frames")) return fail();
    // The announced number is not trusted with memory: no more frames are reserved than the file
    // has bytes. A run record can still add many frames, and the vector grows as needed.
    out.frames.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(total, bytes.size())));
    ReplayFrame current;
    current.size = out.size;
    Last last;
    Recent recent;
    bool join = false;
    auto add = [&](ReplayFrame f) {
        if (out.frames.size() >= total)
            return r.fail("more frames than the " + std::to_string(total) + " announced");
        // The join mark is used up by the first frame added after it.
        f.joins = std::exchange(join, false);
        out.frames.push_back(std::move(f));
        return true;
    };
    for (bool ended = false; !ended;) {
        at = r.at();
        unsigned byte = 0;
        if (!r.u8(byte, "the frames (no end record)")) return fail();
        const unsigned record = byte & kRecordMask;
        // Input alone has meaning in the upper five bits; for the other records they must be 0.
        if (record != Input && byte != record)
            return r.fail("unknown record " + std::to_string(byte), at), fail();
        switch (record) {
            case End:
                ended = true;
                break;
            case Same: {
                std::uint64_t k = 0;
                // The bound is the number of frames still missing, so with 100 announced and 90
                // read a run of 11 is refused. That is why the result of add() need not be looked
                // at in the loop below.
                if (!r.count(k, total - std::min<std::uint64_t>(total, out.frames.size()),
                             "a run of frames"))
                    return fail();
                for (std::uint64_t i = 0; i < k; ++i) add(current);
                break;
            }
            case Time: {
                double dt = 0.0;
                if (!r.raw(dt, "a frame time")) return fail();
                // Written as a negated range so that NaN, for which both comparisons are false, is
                // refused too.
                if (!(dt >= 0.0 && dt <= 10.0))
                    return r.fail("a frame time that is no number of seconds from 0 to 10", at + 1),
                           fail();
                current.dt = dt;
                break;
            }
            case Size: {
                if (!r.count(w, 1u << 14, "the screen width") ||
                    !r.count(h, 1u << 14, "the screen height"))
                    return fail();
                current.size = {static_cast<int>(w), static_cast<int>(h)};
                break;
            }
            case Input: {
                // Begins as a copy of the current time and size. current itself gets no input, so
                // the events stay with this one frame and do not repeat in later runs.
                ReplayFrame f = current;
                if ((byte & kWheel) && !read_finite(r, f.input.wheel, "the wheel")) return fail();
                f.input.focus_lost = byte & kFocus;
                std::uint64_t k = byte >> kCountShift;
                // Zero in the top bits means that the count follows as its own number.
                if (!k && !r.count(k, kMaxCount, "the number of input events")) return fail();
                if (first_version) {
                    // Version 1 has one item to an event, so the count can size the list at once;
                    // the newer form has to append as it goes.
                    f.input.events.resize(static_cast<std::size_t>(k));
                    for (Ev& e : f.input.events)
                        if (!read_event_v1(r, e, last)) return fail();
                } else {
                    for (std::uint64_t i = 0; i < k; ++i) {
                        Ev e{Ev::Count};
                        bool event = false;
                        // The type is looked at without taking the byte, as both item readers
                        // start by reading it themselves. A run appends its events directly and
                        // counts as one item of k.
                        if ((r.peek() & kTypeMask) == kAxisRun) {
                            if (!read_axis_run(r, f.input.events, recent)) return fail();
                            continue;
                        }
                        if (!read_item(r, e, event, recent)) return fail();
                        if (event) f.input.events.push_back(e);
                    }
                }
                if (!add(std::move(f))) return fail();
                break;
            }
            case Check: {
                ReplayCheck c;
                // The number of frames read so far, the counterpart of the writer's `done`.
                c.frame = out.frames.size();
                if (!read_check(r, c.state)) return fail();
                out.checks.push_back(c);
                break;
            }
            case Result: {
                ReplayResult res;
                res.frame = out.frames.size();
                if (!r.str(res.line, 1024, "a result line")) return fail();
                out.results.push_back(std::move(res));
                break;
            }
            case Join:
                if (join) return r.fail("two join records for one frame", at), fail();
                join = true;
                break;
            default:
                return r.fail("unknown record " + std::to_string(record), at), fail();
        }
        if (r.failed()) return fail();
    }
    // An end record that comes early is as much a fault as too many frames: a replay that stops
    // short must not pass for the whole run.
    if (out.frames.size() != total)
        return r.fail("the end comes after " + std::to_string(out.frames.size()) + " of the " +
                          std::to_string(total) + " frames announced",
                      at),
               fail();
    if (!r.done()) return r.fail("bytes after the end record"), fail();
    return out;
}

std::optional<Replay> Replay::load(const std::string& path, std::string& error) {
    std::string bytes, why;
    // Files above 256 MiB are not read into memory. Missing and refused are told apart so the
    // message can say which it was.
    switch (engine::RegularFile::read_all(path, 256u << 20, bytes, why)) {
        case engine::RegularFile::Status::missing:
            error = path + ": cannot read the replay: there is no such file";
            return std::nullopt;
        case engine::RegularFile::Status::refused:
            error = path + ": cannot read the replay: " + why;
            return std::nullopt;
        case engine::RegularFile::Status::ok:
            break;
    }
    return from_bytes(bytes, path, error);
}

bool Replay::save(const std::string& path, std::string& error) const {
    return save_bytes(path, to_bytes(), error);
}

bool Replay::save_bytes(const std::string& path, const std::string& bytes, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p(path);
    // An error here is not looked at: without the folder the file below cannot be opened, and that
    // is reported.
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    // Written beside and renamed over, so a reader never meets half a file.
    const fs::path tmp = p.string() + ".part";
    {
        // The inner block closes the stream, so the file is complete on disk's side of the program
        // before it is renamed.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            error = path + ": cannot write the replay";
            return false;
        }
    }
    fs::rename(tmp, p, ec);
    if (ec) {
        // The message is taken before remove() reuses ec and would overwrite the reason.
        error = path + ": cannot write the replay: " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace treadfire::replay
