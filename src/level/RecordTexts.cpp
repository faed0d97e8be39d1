// SPDX-License-Identifier: MIT
#include "level/RecordTexts.hpp"

#include <cmath>
#include <cstdio>

#include "engine/lang/Languages.hpp"
#include "level/Locations.hpp"

namespace treadfire {

// Turns scene names, language keys and second counts into the strings shown around level records.
// A scene name that fails to parse gives an empty title, and the finish text passes that on as
// empty instead of showing a lone prefix.
int shown_language(int language) {
    return engine::languages().has(language) ? language : 0;
}

std::string record_text(const char* key, int language) {
    const char* t = engine::languages().text(key, language);
    return t ? t : "";
}

std::string level_title(std::string_view scene, int language) {
    int location = 0, level = 0;
    if (!Locations::parse_scene(scene, location, level)) return "";
    const std::string key = "location." + std::string(Locations::name(location));
    return record_text(key.c_str(), language) + " " + std::to_string(level);
}

std::string finish_reason(std::string_view scene, int language) {
    const std::string title = level_title(scene, language);
    if (title.empty()) return "";
    return record_text("record.finish", language) + " " + title;
}

std::string clock_text(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    // Whole tenths are cut first and the parts divided from them, so no part can round up to 60:
    // 75.38 gives 753, shown as "1:15.3".
    const long tenths = static_cast<long>(std::floor(seconds * 10.0));
    char out[32];
    std::snprintf(out, sizeof out, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return out;
}

}  // namespace treadfire
