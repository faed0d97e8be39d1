#pragma once
// The command line of build/treadfire. Unknown flags, bad numbers and missing
// files are refused with a one-line message naming the flag or file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Options {
    bool headless = false;
    bool gl = false;  // headless but rendering offscreen, for screenshots
    std::uint64_t seed = 1;
    double dt = 1.0 / 60.0;
    glm::ivec2 size{1280, 720};
    std::string data_dir;
    std::string scene;  // empty: the game's first scene
    std::string script;
    std::optional<std::uint64_t> frames;
    std::string log_file;
    bool windowed = false;
    bool fullscreen = false;
    bool autoplay = false;
    int levels = 1;
    std::string ads = "ready";
    bool verbose = false;
    bool realtime = false;  // headless frames paced to the wall clock (recordings)
};

enum class ParseResult { Run, Help, Version, Error };

ParseResult parse_command_line(const std::vector<std::string>& args, Options& out,
                               std::string& error);
std::string usage_text();

// The whole of s as a finite number ("1e-3", "-2.5"); false for empty text,
// trailing characters, infinities and NaN. Scenario scripts read numbers the
// same way.
bool parse_double(const std::string& s, double& out);

}  // namespace engine
