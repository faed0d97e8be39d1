// SPDX-License-Identifier: MIT
#include "engine/lang/TextTable.hpp"

#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Dropping '\r' as well lets files with Windows line ends parse the same. A string of blanks alone
// gives an empty view.
std::string_view trim(std::string_view s) {
    const char* blanks = " \t\r";
    const auto b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

bool key_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

// Whether `s` is well-formed UTF-8: a text the font cannot decode would show
// as garbage, so such a line is refused where it can still be named.
bool valid_utf8(std::string_view s) {
    // The smallest code point that may use 1, 2 or 3 extra bytes, indexed by that count; anything
    // lower is an overlong form.
    static constexpr unsigned smallest[4] = {0, 0x80, 0x800, 0x10000};
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        unsigned cp = 0;
        // The lead byte's high bits tell how many bytes follow, and its low bits start the code
        // point. C3 A9 starts with 3, and the next byte makes it (3 << 6) | 0x29 = 0xE9.
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07u;
        } else {
            return false;
        }
        // The last byte needed sits at i + extra, so this catches a sequence cut off by the end of
        // the text before the loop reads past it.
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Overlong forms, UTF-16 surrogates and values past the last code point.
        if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Turns the escapes into their characters; false with `why` on an unknown one.
bool unescape(std::string_view in, std::string& out, std::string& why) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out.push_back(in[i]);
            continue;
        }
        if (i + 1 == in.size()) {
            why = "a lone \\ at the end (write \\\\ for a backslash)";
            return false;
        }
        // Moves past the escaped character too, so two backslashes followed by n give one
        // backslash and an n, not a line break.
        const char e = in[++i];
        if (e == 'n') {
            out.push_back('\n');
        } else if (e == '\\') {
            out.push_back('\\');
        } else {
            why = str("unknown escape \\", e, " (only \\n and \\\\ are known)");
            return false;
        }
    }
    return true;
}

}  // namespace

// Reads "key = text" lines. A bad line is logged with its number, counted in skipped_ and passed
// over, so one mistake does not cost the rest of the file.
TextTable TextTable::parse(std::string_view text, std::string_view origin) {
    TextTable t;
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    std::map<std::string, int, std::less<>> first_line;
    int line_no = 0;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        const std::string_view raw = text.substr(0, nl);
        // The last line may lack a line break; `raw` is then all that is left and the empty view
        // ends the loop.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++line_no;
        const std::string_view line = trim(raw);
        // '#' starts a comment only as the first character after blanks; later in a line it
        // belongs to the text.
        if (line.empty() || line[0] == '#') continue;
        auto skip = [&](std::string_view why) {
            log_warning(str(origin, ":", line_no, ": ", why, "; line skipped"));
            ++t.skipped_;
        };
        if (!valid_utf8(line)) {
            skip("not valid UTF-8");
            continue;
        }
        // Only the first '=' splits the line, so the text may hold more of them: "a = b=c" gives
        // the text "b=c".
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) {
            skip("expected key = text");
            continue;
        }
        const std::string_view key = trim(line.substr(0, eq));
        bool key_ok = !key.empty();
        for (char c : key) key_ok = key_ok && key_char(c);
        if (!key_ok) {
            skip("expected key = text, the key of a-z, 0-9, '.' and '_'");
            continue;
        }
        std::string_view value = trim(line.substr(eq + 1));
        // One pair of quotes is taken off after trimming, so quotes are the way to keep blanks at
        // the ends of a text. The size check leaves a lone quote as it is.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        std::string words, why;
        if (!unescape(value, words, why)) {
            skip(why);
            continue;
        }
        // The first valid line for a key wins. A line refused above was not recorded, so it does
        // not block a later correct one with the same key.
        if (auto seen = first_line.find(key); seen != first_line.end()) {
            skip(str("\"", key, "\" is given on line ", seen->second, " already"));
            continue;
        }
        first_line.emplace(std::string(key), line_no);
        t.texts_.emplace(std::string(key), std::move(words));
    }
    return t;
}

// Gives nullopt only when the file cannot be opened; bad lines still give a table, short of those
// lines.
std::optional<TextTable> TextTable::load(const std::filesystem::path& file) {
    // Binary mode hands the bytes over unchanged; parse() deals with the line ends itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log_error(str("lang: cannot read ", file.string()));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

// Null means the key is absent, which differs from a key with an empty text.
const std::string* TextTable::find(std::string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

std::vector<std::string> TextTable::keys() const {
    std::vector<std::string> out;
    out.reserve(texts_.size());
    for (const auto& [key, text] : texts_) out.push_back(key);
    return out;
}

}  // namespace engine
