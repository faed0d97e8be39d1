// SPDX-License-Identifier: MIT
#pragma once
// The words around the level records (HUD, win panel, level and location
// tiles), from the language files by language number.
#include <string>
#include <string_view>

namespace treadfire {

// The language-file keys these texts use, for the files' test.
inline constexpr const char* record_text_keys[] = {
    "location.forest", "location.winter", "location.desert", "record.finish", "record.time",
    "record.best",     "record.new_best", "record.kills",    "record.shots",  "record.accuracy",
};

// `language` when a language file has it, else English (0).
int shown_language(int language);
// A text of the language files; "" when no file has it.
std::string record_text(const char* key, int language);
// "FOREST 7" for "forest_07"; "" for a name that is not a level's.
std::string level_title(std::string_view scene, int language);
// "FINISH FOREST 6": what opens a locked level or location whose opener is `scene`.
std::string finish_reason(std::string_view scene, int language);
// Seconds as "M:SS.T" (tenths truncated, so a shown best is never better than it was).
std::string clock_text(double seconds);

}  // namespace treadfire
