// SPDX-License-Identifier: MIT
#pragma once
// The command line of build/treadfire: the engine's flags and those the game
// adds (GameFlag). Unknown flags, bad numbers and missing files are refused
// with a one-line message naming the flag or file.
#include <cstdint>
#include <functional>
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
    // --dt given: every frame lasts dt, in a window and in the browser too
    // (repeatable runs there); else only headless frames do.
    bool fixed_dt = false;
    glm::ivec2 size{1280, 720};
    std::string data_dir;
    std::string scene;  // empty: the game's first scene
    std::string script;
    std::optional<std::uint64_t> frames;
    std::string log_file;
    bool windowed = false;
    bool fullscreen = false;
    bool verbose = false;
    bool realtime = false;  // headless frames paced to the wall clock (recordings)
    bool stats = false;     // print frame and run times at exit (FrameStats)
};

// A flag of the game's own. The engine's flags come first, so a game flag of
// the same name is never reached.
struct GameFlag {
    std::string name;   // "--speed"
    std::string value;  // the value's name in --help ("N"); empty for a switch
    std::string help;   // the rest of its --help line
    // Takes the value ("" for a switch). On a bad value returns false with
    // `error` saying what was expected and what came; the flag's name is
    // put in front, as for the engine's flags.
    std::function<bool(const std::string& value, std::string& error)> parse;
};

enum class ParseResult { Run, Help, Version, Error };

ParseResult parse_command_line(const std::vector<std::string>& args, Options& out,
                               std::string& error, const std::vector<GameFlag>& game_flags = {});
// The --help text: the engine's flags and the game's.
std::string usage_text(const std::vector<GameFlag>& game_flags = {});

// The whole of s as a finite number ("1e-3", "-2.5"); false for empty text,
// trailing characters, infinities and NaN. Scenario scripts read numbers the
// same way.
bool parse_double(const std::string& s, double& out);
// The whole of s as a whole number ("12", "-3"); false for empty text,
// trailing characters and numbers out of range.
bool parse_int(const std::string& s, int& out);

}  // namespace engine
