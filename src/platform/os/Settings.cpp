// SPDX-License-Identifier: MIT
#include "engine/os/Settings.hpp"

#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/os/RegularFile.hpp"

namespace engine {

namespace {

struct Default {
    std::string_view key, value;
};
constexpr Default kDefaults[] = {
    // The policy ships with the game; a web copy only when one is set.
    {Settings::privacy_policy_url, ""},
    {Settings::store_page_url, "https://treadfire.example/store"},
    {"other_game_url_1", "https://treadfire.example/games/1"},
    {"other_game_url_2", "https://treadfire.example/games/2"},
    {"other_game_url_3", "https://treadfire.example/games/3"},
    {"other_game_url_4", "https://treadfire.example/games/4"},
    {Settings::ad_network_name, "TREADFIRE HOUSE ADS"},
    {Settings::ad_app_key, ""},
};

// A settings file is a few lines; a generous bound keeps out what is not one.
constexpr std::size_t max_file_size = 16u << 20;

// '\r' is in the set so that files with CRLF line ends leave no stray character in a value.
std::string_view trim(std::string_view s) {
    const char* ws = " \t\r";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

bool key_chars_ok(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

}  // namespace

bool Settings::known(std::string_view key) {
    for (const Default& d : kDefaults)
        if (d.key == key) return true;
    return false;
}

bool Settings::load(const std::filesystem::path& file) {
    std::string text, why;
    switch (RegularFile::read_all(file, max_file_size, text, why)) {
        case RegularFile::Status::missing:
            return true;
        case RegularFile::Status::refused:
            log_warning(str("settings: ", file.string(), ": ", why, "; using defaults"));
            return false;
        case RegularFile::Status::ok:
            break;
    }
    return load_text(text, file.string());
}

bool Settings::load_text(std::string_view text, std::string_view origin) {
    // Editors on some systems start a UTF-8 file with a byte order mark.
    if (text.starts_with("\xef\xbb\xbf")) text.remove_prefix(3);
    bool clean = true;
    int line_no = 0;
    // A file damaged or generated all over would fill the log: the first bad
    // lines are named, the rest counted; unknown keys cost nothing, so the
    // first is named with a count of the others.
    constexpr int max_reported_lines = 10;
    int bad_lines = 0, unknown = 0, first_unknown_line = 0;
    std::string first_unknown;
    while (!text.empty()) {
        auto nl = text.find('\n');
        std::string_view line = trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++line_no;
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        auto eq = line.find('=');
        std::string_view key = eq == std::string_view::npos ? line : trim(line.substr(0, eq));
        if (eq == std::string_view::npos || !key_chars_ok(key)) {
            if (++bad_lines <= max_reported_lines)
                log_warning(str(origin, ":", line_no,
                                ": expected key = value (key of a-z, 0-9 and _); line skipped"));
            clean = false;
            continue;
        }
        if (!known(key) && unknown++ == 0) {
            first_unknown = key;
            first_unknown_line = line_no;
        }
        values_[std::string(key)] = std::string(trim(line.substr(eq + 1)));
    }
    if (bad_lines > max_reported_lines)
        log_warning(str(origin, ": ", bad_lines - max_reported_lines,
                        " more lines were not key = value; skipped"));
    if (unknown > 0)
        log_warning(
            str(origin, ":", first_unknown_line, ": unknown setting \"", first_unknown, "\"",
                unknown > 1 ? str(" and ", unknown - 1, " more unknown settings") : "", "; kept"));
    return clean;
}

std::string Settings::get(std::string_view key) const {
    if (auto it = values_.find(key); it != values_.end()) return it->second;
    for (const Default& d : kDefaults)
        if (d.key == key) return std::string(d.value);
    return {};
}

void Settings::set(std::string_view key, std::string value) {
    values_[std::string(key)] = std::move(value);
}

std::string Settings::app_key() const {
    // A non-empty environment variable beats the stored value; an empty one counts as not set.
    if (const char* env = std::getenv(ad_key_env); env && *env) return env;
    return get(ad_app_key);
}

// For logs: 20 characters show as the first two, an ellipsis and "(20 chars)", while 15 show only
// the length.
std::string Settings::masked(std::string_view secret) {
    // Short secrets would be given away by even two characters.
    std::string shown = secret.size() >= 16 ? std::string(secret.substr(0, 2)) : std::string();
    return str(shown, "\u2026(", secret.size(), " chars)");
}

}  // namespace engine
