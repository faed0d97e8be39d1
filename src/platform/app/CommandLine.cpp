// SPDX-License-Identifier: MIT
#include "engine/app/CommandLine.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/os/DataPaths.hpp"

namespace engine {

namespace {

// The whole of s as a whole number of type T (no sign for unsigned types).
template <class T>
bool parse_whole(const std::string& s, T& out) {
    if (s.empty()) return false;
    // from_chars skips no spaces, takes no plus sign and reports overflow through ec. The check on
    // p refuses trailing text: "12x" stops at the x. In that case out has already been set to 12,
    // so callers must not use it after a false.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parse_size(const std::string& s, glm::ivec2& out) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    // Splits at the first x: "1280x720" gives "1280" and "720", while "1x2x3" leaves "2x3" for the
    // height, which parse_whole refuses. A missing side is empty text and fails too.
    if (!parse_whole(s.substr(0, x), w) || !parse_whole(s.substr(x + 1), h)) return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    // Written only once both sides have passed, so a refused size leaves the caller's value as it
    // was.
    out = {w, h};
    return true;
}

}  // namespace

bool parse_double(const std::string& s, double& out) {
    if (s.empty()) return false;
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        // stod stops quietly at the first character it cannot use, so "1.5s" has used 3 of 4 and
        // is refused. It also accepts "inf" and "nan", hence the finite test; text without a
        // number, or out of range, throws and ends in the catch.
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

namespace {
// "  --speed N           help": the flag and its value padded to one column.
std::string usage_line(const std::string& flag, const std::string& help) {
    constexpr std::size_t kColumn = 22;
    std::string line = "  " + flag;
    // "  --seed N" is 10 characters and gets 12 spaces. A flag that reaches the column or runs
    // past it still gets one space before its help.
    line += line.size() < kColumn ? std::string(kColumn - line.size(), ' ') : " ";
    return line + help + "\n";
}
}  // namespace

bool parse_int(const std::string& s, int& out) {
    return parse_whole(s, out);
}

std::string usage_text(const std::vector<GameFlag>& game_flags) {
    std::string text =
        "usage: treadfire [options]\n"
        "  --headless          no window, no sound device, fixed frame time\n"
        "  --gl                with --headless: render offscreen (screenshots)\n"
        "  --seed N            random seed (default 1)\n"
        "  --dt SECONDS        frame time, 0.001 to 1/3 (default 1/60); a window too if given\n"
        "  --size WxH          window or headless screen size (default 1280x720)\n"
        "  --data-dir DIR      where saves and logs live\n"
        "  --scene NAME        first scene (default: the game's first)\n"
        "  --script FILE       run a scenario script (headless)\n"
        "  --frames N          stop after N frames\n"
        "  --log FILE          write the log (with debug lines) to FILE\n"
        "  --windowed          start in a window\n"
        "  --fullscreen        start full screen\n"
        "  --verbose           show debug lines on the terminal\n"
        "  --realtime          with --headless: pace frames to the wall clock\n"
        "  --stats             at exit print frame CPU times and wall/simulated seconds\n";
    // A game flag with an empty value text takes no value, so just its name is listed;
    // parse_command_line() goes by the same test.
    for (const GameFlag& f : game_flags)
        text += usage_line(f.value.empty() ? f.name : f.name + " " + f.value, f.help);
    return text + "  --help, --version\n\n" + data_help_text();
}

// Works through args from left to right and writes into o as it goes, so after an error o keeps
// what came before it. A repeated flag overwrites the earlier value. args must not include the
// program name, since the first entry is already read as a flag.
ParseResult parse_command_line(const std::vector<std::string>& args, Options& o, std::string& error,
                               const std::vector<GameFlag>& game_flags) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&](std::string& value) {
            if (i + 1 >= args.size()) {
                error = a + ": missing value";
                return false;
            }
            // Moves i on to the value, so the loop's own ++i then passes it. The word is taken
            // whatever it looks like: "--log --verbose" logs to a file called "--verbose".
            value = args[++i];
            return true;
        };
        std::string v;
        // Returns at once, so mistakes after --help go unreported, while one before it has already
        // ended the parse.
        if (a == "--help" || a == "-h") return ParseResult::Help;
        if (a == "--version") return ParseResult::Version;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--gl") {
            o.gl = true;
        } else if (a == "--windowed") {
            o.windowed = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--seed") {
            if (!next(v)) return ParseResult::Error;
            if (!parse_whole(v, o.seed)) {
                error = "--seed: not a whole number: " + v;
                return ParseResult::Error;
            }
        } else if (a == "--dt") {
            if (!next(v)) return ParseResult::Error;
            // Shorter steps only burn time; longer ones than the world's own
            // cap on a frame (1/3 s) would be cut short anyway.
            if (!parse_double(v, o.dt) || o.dt < 1.0 / 1000.0 || o.dt > 1.0 / 3.0) {
                error = "--dt: expected seconds from 0.001 to 1/3: " + v;
                return ParseResult::Error;
            }
            // Set apart from o.dt, which has a default and so cannot show by itself whether a time
            // was given.
            o.fixed_dt = true;
        } else if (a == "--size") {
            if (!next(v)) return ParseResult::Error;
            if (!parse_size(v, o.size)) {
                error = "--size: expected WIDTHxHEIGHT (64..16384): " + v;
                return ParseResult::Error;
            }
        } else if (a == "--data-dir") {
            if (!next(o.data_dir)) return ParseResult::Error;
            // A shell can pass "" as a real argument, which next() accepts as a value.
            if (o.data_dir.empty()) {
                error = "--data-dir: empty path";
                return ParseResult::Error;
            }
        } else if (a == "--scene") {
            if (!next(o.scene)) return ParseResult::Error;
            if (o.scene.empty()) {
                error = "--scene: empty name";
                return ParseResult::Error;
            }
        } else if (a == "--script") {
            if (!next(o.script)) return ParseResult::Error;
            std::error_code ec;
            // The error_code form returns false where the other would throw, for example on an
            // unreadable folder. A directory is refused as well.
            if (!std::filesystem::is_regular_file(o.script, ec)) {
                error = "--script: no such file: " + o.script;
                return ParseResult::Error;
            }
        } else if (a == "--frames") {
            if (!next(v)) return ParseResult::Error;
            std::uint64_t n = 0;
            if (!parse_whole(v, n)) {
                error = "--frames: not a whole number: " + v;
                return ParseResult::Error;
            }
            // frames stays unset without the flag, so "--frames 0" can be told from no limit at
            // all.
            o.frames = n;
        } else if (a == "--log") {
            if (!next(o.log_file)) return ParseResult::Error;
        } else {
            // Game flags are looked up after the built-in ones, so a game flag that reuses a
            // built-in name is never reached. Among game flags of the same name the first wins.
            auto flag = std::find_if(game_flags.begin(), game_flags.end(),
                                     [&](const GameFlag& f) { return f.name == a; });
            if (flag == game_flags.end()) {
                error = "unknown flag: " + a;
                return ParseResult::Error;
            }
            if (!flag->value.empty() && !next(v)) return ParseResult::Error;
            std::string why;
            // For a flag without a value, v is still empty here. A flag with no parse function is
            // accepted and has no effect in this function.
            if (flag->parse && !flag->parse(v, why)) {
                error = a + ": " + why;
                return ParseResult::Error;
            }
        }
    }
    // Tested after the loop, so the clash is found in whichever order the two flags come.
    if (o.windowed && o.fullscreen) {
        error = "--windowed and --fullscreen: choose one";
        return ParseResult::Error;
    }
    return ParseResult::Run;
}

}  // namespace engine
