// SPDX-License-Identifier: MIT
#pragma once
// Settings that are not game data: the ad network's application key and
// display name, and the web addresses the game opens. Read from
// `settings.ini` in the config directory (UserDirs::settings_file()):
//
//   # comment
//   privacy_policy_url = https://example.org/privacy
//   ad_app_key = ...
//
// Every known key has a default (the store addresses point at Treadfire's
// own site) except the privacy-policy address, which the game shows itself
// and links to only when one is set, and the application key, which has
// none and is never written to the log; the environment variable TREADFIRE_AD_KEY overrides the
// file's.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    static constexpr const char* file_name = "settings.ini";

    static constexpr const char* privacy_policy_url = "privacy_policy_url";
    static constexpr const char* store_page_url = "store_page_url";
    // other_game_url_1 .. other_game_url_4
    static constexpr const char* other_game_url_prefix = "other_game_url_";
    static constexpr const char* ad_app_key = "ad_app_key";
    static constexpr const char* ad_network_name = "ad_network_name";
    static constexpr const char* ad_key_env = "TREADFIRE_AD_KEY";

    // Defaults only.
    Settings() = default;

    // A missing file leaves the defaults and returns true. A byte order mark
    // at the start is skipped. A line that is not `key = value` is skipped
    // with a warning naming the file and line (never its text, which may hold
    // the key), the first ten of them, then one with the count of the rest;
    // unknown keys are kept, with one warning naming the first and counting
    // the others. Returns false when anything was skipped or the file could
    // not be read.
    bool load(const std::filesystem::path& file);
    bool load_text(std::string_view text, std::string_view origin);

    // The value read, else the default, else "".
    std::string get(std::string_view key) const;
    void set(std::string_view key, std::string value);

    // TREADFIRE_AD_KEY when set and non-empty, else the file's ad_app_key.
    std::string app_key() const;

    static bool known(std::string_view key);
    // "ab…(48 chars)": enough to tell keys apart in a log, too little to use.
    static std::string masked(std::string_view secret);

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
