// SPDX-License-Identifier: MIT
#include "templates/LevelCode.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace treadfire {

namespace {

constexpr std::string_view kMark = "TF";
constexpr char kVersion = '1';
constexpr std::string_view kLinkKey = "#level=";
// Digits and letters without 0, O, I and l.
constexpr std::string_view kDigits = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
constexpr std::uint64_t kBase = 58;
constexpr std::size_t kBlockBytes = 8;
constexpr std::size_t kBlockChars = 11;
// The fewest characters that hold a block of 0 to 8 bytes (58^chars >= 256^bytes).
constexpr std::array<std::size_t, kBlockBytes + 1> kCharsFor = {0, 2, 3, 5, 6, 7, 9, 10, 11};
constexpr std::size_t kChecksumBytes = 4;

// ---- checksum ----

constexpr std::array<std::uint32_t, 256> make_crc_table() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = make_crc_table();

std::uint32_t crc32(std::string_view s) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : s) c = kCrcTable[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// ---- the model: a chance for every bit of the next byte ----

// A map's usual header and grid, run through the model before the text so
// that a code pays little for what every map says. It belongs to the
// format: changing it breaks every code given out, so it takes a new version.
constexpr std::string_view kPrimer =
    "# forest level 1\nlocation: forest\nTYPE_TANKS: 0\nALLLEVEL: 3\nENEMY_ALL_TANKS: 0\n"
    "Cname_next_level: forest_02\nname_next_level_save: LEVEL_2\nWinter_n: 0\nDesert_n: 0\n"
    "music: 0\npar: 10\n"
    "# winter level 12\nlocation: winter\nTYPE_TANKS: 6\nALLLEVEL: 10\nENEMY_ALL_TANKS: 3\n"
    "Cname_next_level: winter_13\nname_next_level_save: LEVEL_WINTER_13\nWinter_n: 0\n"
    "Desert_n: 0\nmusic: 1\npar: 45\n"
    "# desert level 21\nlocation: desert\nTYPE_TANKS: 13\nALLLEVEL: 14\nENEMY_ALL_TANKS: 4\n"
    "Cname_next_level: menu\nname_next_level_save: LEVEL_DESERTS_21\nWinter_n: 0\nDesert_n: 1\n"
    "music: 2\npar: 80\n"
    "grid:\n"
    "################\n"
    "#..............#\n"
    "#.a....b.....c.#\n"
    "#.......S......#\n"
    "#..11..22..33..#\n"
    "#..44....TT..R.#\n"
    "#.TTT.B..X..C..#\n"
    "#.....R....BB..#\n"
    "#..X.....P.....#\n"
    "#..............#\n"
    "################\n";

// Chances in 1/4096 and their logits, in 1/256 of a natural log unit, for
// mixing the predictions of several contexts.
constexpr int kOne = 4096;
constexpr int kMaxLogit = 2047;

constexpr std::array<int, 33> kCurve = {1,    2,    3,    6,    10,   16,   27,   45,   73,
                                        120,  194,  310,  488,  747,  1101, 1546, 2047, 2549,
                                        2994, 3348, 3607, 3785, 3901, 3975, 4022, 4050, 4068,
                                        4079, 4085, 4089, 4092, 4093, 4094};

// A logit back to a chance, along the curve above.
constexpr int squash(int logit) {
    if (logit > kMaxLogit) return kOne - 1;
    if (logit < -kMaxLogit) return 1;
    const int w = logit & 127;
    const auto i = static_cast<std::size_t>((logit >> 7) + 16);
    return (kCurve[i] * (128 - w) + kCurve[i + 1] * w + 64) >> 7;
}

struct LogitTable {
    std::array<std::int16_t, kOne> of{};
    constexpr LogitTable() {
        int next = 0;
        for (int x = -kMaxLogit; x <= kMaxLogit; ++x) {
            const int v = squash(x);
            for (int p = next; p <= v; ++p)
                of[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(x);
            next = v + 1;
        }
        for (int p = next; p < kOne; ++p) of[static_cast<std::size_t>(p)] = kMaxLogit;
    }
};
constexpr LogitTable kLogit;

// The chance of a 1 in 1/65536 in one context, and how many bits it has
// seen: it moves fast while it knows little and settles as it learns.
struct BitChance {
    std::uint16_t one = 32768;
    std::uint8_t seen = 0;

    void learn(int bit) {
        constexpr int kSettled = 60;
        const int target = bit ? 65535 : 0;
        const int p = one;
        const int next = p + (target - p) * 2 / (2 * seen + 3);
        one = static_cast<std::uint16_t>(std::clamp(next, 16, 65519));
        if (seen < kSettled) ++seen;
    }
};

// Predicts each bit of the next byte from a few contexts at once and mixes
// their chances with weights it learns as it goes. A header line is seen
// through the bytes before it on the line; a grid cell through its
// neighbours on the left and in the row above.
class Model {
public:
    Model() : chances_(std::size_t{1} << kTableBits) {
        for (auto& set : weights_) set.fill(kWeightOne / 3);
        for (char c : kPrimer) {
            begin_byte();
            unsigned node = 1;
            for (int i = 7; i >= 0; --i) {
                const int bit = (static_cast<unsigned char>(c) >> i) & 1;
                predict(node);
                learn(bit);
                node = node * 2 + static_cast<unsigned>(bit);
            }
            end_byte(c);
        }
        seen_.clear();
        line_ = above_ = above_end_ = 0;
        in_grid_ = false;
    }

    // Before each byte: the contexts it is predicted in.
    void begin_byte() {
        const std::size_t at = seen_.size();
        const auto back = [&](std::size_t n) -> std::uint32_t {
            return at >= line_ + n ? static_cast<unsigned char>(seen_[at - n]) : '\n';
        };
        const std::size_t col = at - line_;
        const auto above = [&](std::ptrdiff_t d) -> std::uint32_t {
            const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(above_ + col) + d;
            return i >= static_cast<std::ptrdiff_t>(above_) &&
                           i < static_cast<std::ptrdiff_t>(above_end_)
                       ? static_cast<unsigned char>(seen_[static_cast<std::size_t>(i)])
                       : '\n';
        };
        region_ = in_grid_ ? 1u : 0u;
        const auto key = [&](std::uint32_t kind, std::initializer_list<std::uint32_t> bytes) {
            std::uint32_t h = (region_ << 4 | kind) * 0x01000193u;
            for (std::uint32_t b : bytes) h = (h ^ b) * 0x01000193u;
            return h;
        };
        if (!in_grid_)
            contexts_ = {key(0, {}), key(1, {back(1)}), key(2, {back(1), back(2)}),
                         key(3, {back(1), back(2), back(3)}),
                         key(4, {back(1), back(2), back(3), back(4), back(5)})};
        else
            contexts_ = {key(0, {above(0)}), key(1, {back(1)}), key(2, {back(1), above(0)}),
                         key(3, {back(1), above(0), above(1)}),
                         key(4, {back(1), above(0), above(1), above(-1), back(2)})};
    }

    // The chance, in 1/65536, that the next bit is a 0; `node` is the bits
    // of this byte so far behind a leading 1.
    std::uint32_t predict(unsigned node) {
        set_ = region_ * 8 + bit_index(node);
        std::int64_t dot = 0;
        for (std::size_t i = 0; i < kContexts; ++i) {
            std::uint32_t h = (contexts_[i] * 0x9E3779B1u) ^ (node * 0x85EBCA77u);
            h ^= h >> 15;
            h *= 0xC2B2AE3Du;
            h ^= h >> 13;
            live_[i] = &chances_[h >> (32 - kTableBits)];
            logits_[i] = kLogit.of[live_[i]->one >> 4];
            dot += std::int64_t{logits_[i]} * weights_[set_][i];
        }
        mixed_ = squash(
            static_cast<int>(std::clamp<std::int64_t>(dot / kWeightOne, -kMaxLogit, kMaxLogit)));
        return static_cast<std::uint32_t>(kOne - mixed_) << 4;
    }

    void learn(int bit) {
        const int err = (bit << 12) - mixed_;
        for (std::size_t i = 0; i < kContexts; ++i) {
            // Bounded, so that no text can run the sums out of range.
            weights_[set_][i] = std::clamp(weights_[set_][i] + logits_[i] * err / kLearnRate,
                                           -kWeightMost, kWeightMost);
            live_[i]->learn(bit);
        }
    }

    void end_byte(char c) {
        seen_.push_back(c);
        if (c != '\n' && c != '\r') return;
        // "\r\n" ends one line, not two.
        if (c == '\n' && line_ + 1 == seen_.size() && line_ > 0 && seen_[line_ - 1] == '\r') {
            line_ = seen_.size();
            return;
        }
        const std::string_view line(seen_.data() + line_, seen_.size() - 1 - line_);
        if (!in_grid_ && line == "grid:") in_grid_ = true;
        above_ = line_;
        above_end_ = seen_.size() - 1;
        line_ = seen_.size();
    }

private:
    static unsigned bit_index(unsigned node) {
        unsigned n = 0;
        while (node > 1) node >>= 1, ++n;
        return n;
    }

    static constexpr int kTableBits = 18;
    static constexpr std::size_t kContexts = 5;
    static constexpr int kWeightOne = 65536;
    static constexpr int kWeightMost = 16 * kWeightOne;
    static constexpr int kLearnRate = 512;
    std::vector<BitChance> chances_;
    std::array<std::array<int, kContexts>, 16> weights_{};
    std::array<std::uint32_t, kContexts> contexts_{};
    std::array<BitChance*, kContexts> live_{};
    std::array<int, kContexts> logits_{};
    std::size_t set_ = 0;
    std::uint32_t region_ = 0;
    int mixed_ = kOne / 2;
    std::string seen_;
    std::size_t line_ = 0;                   // where the current line starts
    std::size_t above_ = 0, above_end_ = 0;  // the line before it
    bool in_grid_ = false;
};

// ---- the arithmetic coder (a range coder carrying into bytes already written) ----

class Encoder {
public:
    // `zero`: the chance of a 0 in 1/65536, from 1 to 65535.
    void put(std::uint32_t zero, int bit) {
        const std::uint32_t bound = (range_ >> 16) * zero;
        if (bit == 0) {
            range_ = bound;
        } else {
            low_ += bound;
            range_ -= bound;
        }
        while (range_ < (1u << 24)) {
            range_ <<= 8;
            shift_low();
        }
    }

    // The bytes. The reader takes missing bytes as zeros, so the last value
    // is the one in range with the most trailing zero bytes, and those go.
    std::vector<std::uint8_t> finish() {
        for (int s = 32; s >= 0; s -= 8) {
            const std::uint64_t mask = (std::uint64_t{1} << s) - 1;
            const std::uint64_t v = (low_ + mask) & ~mask;
            if (v - low_ < range_) {
                low_ = v;
                break;
            }
        }
        for (int i = 0; i < 5; ++i) shift_low();
        // The first byte is always 0: the whole range starts below 2^32.
        out_.erase(out_.begin());
        while (!out_.empty() && out_.back() == 0) out_.pop_back();
        return out_;
    }

private:
    void shift_low() {
        if (static_cast<std::uint32_t>(low_) < 0xFF000000u || (low_ >> 32) != 0) {
            const auto carry = static_cast<std::uint8_t>(low_ >> 32);
            std::uint8_t byte = cache_;
            do {
                out_.push_back(static_cast<std::uint8_t>(byte + carry));
                byte = 0xFF;
            } while (--pending_ != 0);
            cache_ = static_cast<std::uint8_t>(low_ >> 24);
        }
        ++pending_;
        low_ = (low_ & 0x00FFFFFFu) << 8;
    }

    std::uint64_t low_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
    std::uint8_t cache_ = 0;
    std::uint64_t pending_ = 1;
    std::vector<std::uint8_t> out_;
};

class Decoder {
public:
    Decoder(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {
        for (int i = 0; i < 4; ++i) code_ = (code_ << 8) | next();
    }

    int get(std::uint32_t zero) {
        const std::uint32_t bound = (range_ >> 16) * zero;
        int bit = 0;
        if (code_ < bound) {
            range_ = bound;
        } else {
            code_ -= bound;
            range_ -= bound;
            bit = 1;
        }
        while (range_ < (1u << 24)) {
            range_ <<= 8;
            code_ = (code_ << 8) | next();
        }
        return bit;
    }

private:
    std::uint32_t next() { return at_ < size_ ? data_[at_++] : 0u; }
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    std::uint32_t code_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
};

std::vector<std::uint8_t> compress(std::string_view text) {
    Model model;
    Encoder enc;
    for (char c : text) {
        model.begin_byte();
        unsigned node = 1;
        for (int i = 7; i >= 0; --i) {
            const int bit = (static_cast<unsigned char>(c) >> i) & 1;
            enc.put(model.predict(node), bit);
            model.learn(bit);
            node = node * 2 + static_cast<unsigned>(bit);
        }
        model.end_byte(c);
    }
    return enc.finish();
}

std::string expand(const std::uint8_t* data, std::size_t size, std::size_t length) {
    Model model;
    Decoder dec(data, size);
    std::string text;
    text.reserve(length);
    while (text.size() < length) {
        model.begin_byte();
        unsigned node = 1;
        while (node < 256) {
            const int bit = dec.get(model.predict(node));
            model.learn(bit);
            node = node * 2 + static_cast<unsigned>(bit);
        }
        const char c = static_cast<char>(node - 256);
        model.end_byte(c);
        text.push_back(c);
    }
    return text;
}

// ---- bytes as text ----

void put_count(std::vector<std::uint8_t>& out, std::size_t n) {
    do {
        const auto low7 = static_cast<std::uint8_t>(n & 0x7Fu);
        n >>= 7;
        out.push_back(static_cast<std::uint8_t>(low7 | (n ? 0x80u : 0u)));
    } while (n);
}

// False when the bytes end inside the count or it is out of all reason.
bool get_count(const std::vector<std::uint8_t>& in, std::size_t& at, std::size_t& n) {
    n = 0;
    for (int shift = 0; shift < 28; shift += 7) {
        if (at >= in.size()) return false;
        const std::uint8_t b = in[at++];
        n |= static_cast<std::size_t>(b & 0x7Fu) << shift;
        if (!(b & 0x80u)) return true;
    }
    return false;
}

std::string to_digits(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    for (std::size_t at = 0; at < bytes.size(); at += kBlockBytes) {
        const std::size_t n = std::min(kBlockBytes, bytes.size() - at);
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v = (v << 8) | bytes[at + i];
        std::string block(kCharsFor[n], kDigits[0]);
        for (std::size_t i = block.size(); i-- > 0;) {
            block[i] = kDigits[v % kBase];
            v /= kBase;
        }
        out += block;
    }
    return out;
}

// A character of the code and its column in the text as given.
struct Placed {
    char c;
    int column;
};

// Characters for `bytes` packed bytes.
std::size_t chars_for(std::size_t bytes) {
    return bytes / kBlockBytes * kBlockChars + kCharsFor[bytes % kBlockBytes];
}

// The block of digits from `at` (up to 11, all of them valid) onto `out`;
// false, adding nothing, for a length no block has or a value too large.
bool read_block(const std::vector<Placed>& chars, std::size_t at, std::vector<std::uint8_t>& out) {
    const std::size_t n = std::min(kBlockChars, chars.size() - at);
    std::size_t count = 0;
    while (count <= kBlockBytes && kCharsFor[count] != n) ++count;
    if (count > kBlockBytes) return false;
    const std::uint64_t limit =
        count == kBlockBytes ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * count)) - 1;
    std::uint64_t v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        const std::uint64_t d = kDigits.find(chars[i].c);
        if (v > (limit - d) / kBase) return false;
        v = v * kBase + d;
    }
    for (std::size_t i = count; i-- > 0;) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return true;
}

std::string at_column(int column, const std::string& reason) {
    return "code:1:" + std::to_string(column) + ": " + reason;
}

std::string shown(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127) return std::string("'") + c + "'";
    return "byte " + std::to_string(u);
}

constexpr const char* kDamaged = "the level code is damaged; copy it again from where it came";

}  // namespace

std::string encode_level_code(std::string_view map_text) {
    if (map_text.size() > level_code_max_text) return {};
    const std::vector<std::uint8_t> packed = compress(map_text);
    std::vector<std::uint8_t> bytes;
    put_count(bytes, map_text.size());
    put_count(bytes, packed.size());
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    const std::uint32_t crc = crc32(map_text);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
    return std::string(kMark) + kVersion + to_digits(bytes);
}

bool decode_level_code(std::string_view code, std::string& map_text, std::string& error) {
    // A link: the code is what follows its key.
    std::size_t from = 0;
    if (const std::size_t key = code.find(kLinkKey); key != std::string_view::npos)
        from = key + kLinkKey.size();
    std::vector<Placed> chars;
    for (std::size_t i = from; i < code.size(); ++i)
        if (code[i] != ' ' && code[i] != '\t' && code[i] != '\r' && code[i] != '\n')
            chars.push_back({code[i], static_cast<int>(i) + 1});
    const int end_column = static_cast<int>(code.size()) + 1;
    if (chars.empty()) {
        error = at_column(end_column, from ? "the link holds no level code after \"#level=\""
                                           : "the level code is empty");
        return false;
    }
    const int first = chars[0].column;
    for (std::size_t i = 0; i < kMark.size(); ++i)
        if (i >= chars.size() || chars[i].c != kMark[i]) {
            error = at_column(first, "this is not a level code (a level code starts with \"" +
                                         std::string(kMark) + "\")");
            return false;
        }
    if (chars.size() == kMark.size()) {
        error = at_column(end_column, "the level code is cut short after its first characters");
        return false;
    }
    const Placed version = chars[kMark.size()];
    if (version.c != kVersion) {
        error = at_column(version.column, "this level code is of version " + shown(version.c) +
                                              ", which this game cannot read (it reads version " +
                                              kVersion + ")");
        return false;
    }

    const std::size_t body = kMark.size() + 1;
    for (std::size_t i = body; i < chars.size(); ++i)
        if (kDigits.find(chars[i].c) == std::string_view::npos) {
            error = at_column(chars[i].column, shown(chars[i].c) +
                                                   " cannot be in a level code (it holds only "
                                                   "letters and digits, without 0, O, I and l)");
            return false;
        }
    // The digits, block by block, into bytes. A last block that cannot be
    // whole is left out: the counts below tell a short code from a damaged one.
    std::vector<std::uint8_t> bytes;
    bool last_block_whole = true;
    for (std::size_t at = body; at < chars.size(); at += kBlockChars) {
        if (!read_block(chars, at, bytes)) {
            if (at + kBlockChars < chars.size()) {
                error = at_column(first, kDamaged);
                return false;
            }
            last_block_whole = false;
        }
    }
    std::size_t at = 0, length = 0, packed = 0;
    const bool counted = get_count(bytes, at, length) && get_count(bytes, at, packed);
    if (counted && length > level_code_max_text) {
        error = at_column(first, kDamaged);
        return false;
    }
    const std::size_t whole = at + packed + kChecksumBytes;
    const std::size_t chars_needed = body + chars_for(whole);
    if (!counted || chars.size() < chars_needed) {
        const std::size_t missing = counted ? chars_needed - chars.size() : 0;
        error = at_column(end_column, "the level code is cut short" +
                                          (missing == 0   ? std::string()
                                           : missing == 1 ? std::string(" (1 character is missing)")
                                                          : " (" + std::to_string(missing) +
                                                                " characters are missing)"));
        return false;
    }
    if (chars.size() > chars_needed || !last_block_whole) {
        error = at_column(first, kDamaged);
        return false;
    }
    std::string text = expand(bytes.data() + at, packed, length);
    std::uint32_t crc = 0;
    for (std::size_t i = at + packed; i < whole; ++i) crc = (crc << 8) | bytes[i];
    if (crc != crc32(text)) {
        error = at_column(first, kDamaged);
        return false;
    }
    map_text = std::move(text);
    return true;
}

std::optional<LevelMap> read_level_code(std::string_view code, std::string& error) {
    std::string text;
    if (!decode_level_code(code, text, error)) return std::nullopt;
    // Parsed as a file named "code": its message starts "code:LINE:COLUMN: ".
    std::string why;
    auto map = LevelMap::parse(text, "code", why);
    if (!map) {
        int line = 1, column = 1, used = 0;
        std::sscanf(why.c_str(), "code:%d:%d: %n", &line, &column, &used);
        error = at_column(1, "the level in this code breaks the map rules at line " +
                                 std::to_string(line) + ", column " + std::to_string(column) +
                                 ": " + why.substr(static_cast<std::size_t>(used)));
        return std::nullopt;
    }
    map->name.clear();
    return map;
}

}  // namespace treadfire
