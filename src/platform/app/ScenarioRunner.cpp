// SPDX-License-Identifier: MIT
#include "engine/app/ScenarioRunner.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/app/App.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/app/StateDump.hpp"
#include "engine/input/Input.hpp"

namespace engine {

namespace {

// Reads a scenario script into commands and plays them against an App. load_text() splits each
// line into words and has check() refuse bad words, numbers and pad use before anything runs;
// run() then hands the commands in order to execute(). execute() parses the same words again
// without testing the results, so a change to a command's form has to be made in both. The scene,
// frames and seconds commands step the App, while input commands only push events into Input. A
// command refused at either stage is reported with its script line number.
bool to_count(const std::string& s, long long& out) {
    try {
        std::size_t used = 0;
        out = std::stoll(s, &used);
        // stoll stops at the first character it cannot use, so "12x" has used 2 of 3 and is
        // refused. Text without digits and numbers too large for long long throw, which the catch
        // turns into false.
        return used == s.size() && out >= 0;
    } catch (...) {
        return false;
    }
}

// A day of game time: a script that asks for a longer wait is a slip, and
// would never end. Frames are counted at the shortest frame time (--dt 0.001).
constexpr double kLongestWaitSeconds = 86400.0;
// 86400 seconds at 1000 frames a second, which makes 86,400,000 frames.
constexpr long long kLongestWaitFrames = 86400LL * 1000;

// A message echoes the script's words; a NUL or a stray binary byte in them
// is shown as \xNN, so the line stays readable and whole on a terminal.
std::string printable(std::string_view s) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // A whole UTF-8 sequence passes as it is (a scene or object name may
        // be in any language).
        std::size_t len = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
        // Bytes from 0xf5 up pass the 0xe0 test above and come out with length 3, though none of
        // them can start a UTF-8 sequence.
        if (c >= 0xf5) len = 0;
        // The length is checked before the following bytes are read, so a sequence cut off at the
        // end of the text is not read past its end; its bytes are then escaped one by one.
        bool whole = len > 0 && i + len <= s.size();
        for (std::size_t k = 1; whole && k < len; ++k)
            whole = (static_cast<unsigned char>(s[i + k]) & 0xc0) == 0x80;
        if (whole) {
            out.append(s.substr(i, len));
            i += len;
            continue;
        }
        // The backslash is escaped too, as \x5c, so that a \xNN in a message always stands for a
        // byte and never for those four characters in the script.
        if (c < 0x20 || c >= 0x7f || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out.push_back(static_cast<char>(c));
        }
        ++i;
    }
    return out;
}

bool finger_ok(const std::string& s, int& id) {
    long long v = 0;
    // One digit's worth of fingers: "9" passes and "10" does not. id is set only on success.
    if (!to_count(s, v) || v > 9) return false;
    id = static_cast<int>(v);
    return true;
}

}  // namespace

bool ScenarioRunner::load_file(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open script";
        return false;
    }
    std::stringstream ss;
    // An empty file gives empty text, which load_text() accepts as a script without commands.
    ss << in.rdbuf();
    return load_text(ss.str(), error);
}

bool ScenarioRunner::load_text(const std::string& text, std::string& error) {
    commands_.clear();
    // Editors that save UTF-8 may begin the file with a byte order mark.
    std::string_view body = text;
    // The three bytes would otherwise stick to the first word and make it an unknown command.
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    std::istringstream in{std::string(body)};
    std::string line;
    int n = 0;
    // Whether each of the two pads is plugged in at this point of the script. check() updates it
    // line by line, and every load starts with both unplugged.
    std::array<bool, 2> pad{};
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in a message matches the line in an
        // editor.
        ++n;
        // A # starts a comment even inside a word: "click a#b" becomes "click a". Names that
        // contain one cannot be used in a script.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        Command c{n, {}};
        // Splitting on white space also drops the carriage return of a Windows line end. There is
        // no quoting, so a name with a space turns into two words.
        for (std::string w; words >> w;) c.words.push_back(w);
        // check() and execute() read words[0] untested and rely on this skip.
        if (c.words.empty()) continue;
        if (!check(c, pad, error)) {
            error = "script:" + std::to_string(n) + ": " + printable(error);
            return false;
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

// Takes the optional 1 or 2 out of a pad command and returns it as an index from 0. "pad 2 add"
// becomes "pad add" and gives 1; "pad add" and "pad 1 add" both give 0. Other commands are left
// untouched, with 0 returned.
int ScenarioRunner::take_pad_number(std::vector<std::string>& words) {
    if (words.size() < 2 || words[0] != "pad" || (words[1] != "1" && words[1] != "2")) return 0;
    const int n = words[1] == "2" ? 1 : 0;
    words.erase(words.begin() + 1);
    return n;
}

bool ScenarioRunner::check(const Command& command, std::array<bool, 2>& pads,
                           std::string& e) const {
    // Works on a copy, because take_pad_number() removes a word. The stored command keeps its pad
    // number, and execute() takes it out again for itself.
    Command c = command;
    // A reference into pads, so that pad add and pad remove below change what later lines of the
    // script are checked against.
    bool& pad = pads[static_cast<std::size_t>(take_pad_number(c.words))];
    const auto& w = c.words;
    const std::string& cmd = w[0];
    // lo and hi count the words after the command. This has to pass before w[1] and later words
    // are read.
    auto args = [&](std::size_t lo, std::size_t hi) {
        if (w.size() - 1 < lo || w.size() - 1 > hi) {
            e = cmd + ": wrong number of arguments";
            return false;
        }
        return true;
    };
    double d = 0;
    long long n = 0;
    int id = 0;
    if (cmd == "scene" || cmd == "click" || cmd == "dump" || cmd == "screenshot") return args(1, 1);
    if (cmd == "quit") return args(0, 0);
    if (cmd == "frames") {
        if (!args(1, 1)) return false;
        // The comma sets e first and then makes false the returned value; the other refusals below
        // use the same form.
        if (!to_count(w[1], n)) return e = "frames: not a whole number: " + w[1], false;
        if (n > kLongestWaitFrames)
            return e = "frames: at most " + std::to_string(kLongestWaitFrames) + ": " + w[1], false;
        return true;
    }
    if (cmd == "seconds") {
        if (!args(1, 1)) return false;
        if (!parse_double(w[1], d) || d < 0)
            return e = "seconds: not a number of seconds: " + w[1], false;
        if (d > kLongestWaitSeconds)
            return e = "seconds: at most " +
                       std::to_string(static_cast<long long>(kLongestWaitSeconds)) + ": " + w[1],
                   false;
        return true;
    }
    if (cmd == "tap") {
        if (!args(2, 2)) return false;
        double y = 0;
        if (!parse_double(w[1], d) || !parse_double(w[2], y))
            return e = "tap: expected two screen fractions", false;
        return true;
    }
    if (cmd == "key") {
        if (!args(1, 2)) return false;
        if (key_from_name(w[1]) == Key::Unknown) return e = "key: unknown key: " + w[1], false;
        // Three words mean a state was given. execute() also goes by the word count to tell
        // holding or letting go from a plain tap.
        if (w.size() == 3 && w[2] != "down" && w[2] != "up")
            return e = "key: expected down or up after the key: " + w[2], false;
        return true;
    }
    if (cmd == "mouse") {
        if (w.size() < 2) return e = "mouse: expected move, down, up or wheel", false;
        if (w[1] == "move") {
            double y = 0;
            if (w.size() != 4 || !parse_double(w[2], d) || !parse_double(w[3], y))
                return e = "mouse move: expected X Y as screen fractions", false;
            return true;
        }
        if (w[1] == "wheel") {
            // Zero notches would be no turn at all, so it is refused as a mistake.
            if (w.size() != 3 || !parse_double(w[2], d) || d == 0.0)
                return e = "mouse wheel: expected a number of notches, positive up", false;
            return true;
        }
        if (w[1] != "down" && w[1] != "up")
            return e = "mouse: expected move, down, up or wheel: " + w[1], false;
        // A bare "mouse down" or "mouse up" is allowed, and execute() then uses the left button.
        if (w.size() > 3) return e = "mouse " + w[1] + ": expected at most left or right", false;
        if (w.size() == 3 && w[2] != "left" && w[2] != "right")
            return e = "mouse " + w[1] + ": expected left or right: " + w[2], false;
        return true;
    }
    if (cmd == "pad") {
        if (w.size() < 2) return e = "pad: expected add, remove, button or axis", false;
        const std::string& what = w[1];
        if (what == "add" || what == "remove") {
            if (w.size() != 2) return e = "pad " + what + ": takes no arguments", false;
            // Refuses a step that changes nothing: adding when pad is already true, or removing
            // when it is already false. Each pad is tracked apart, so "pad 2 add" is fine after
            // "pad add".
            if (pad == (what == "add"))
                return e = what == "add" ? "pad add: the pad is already plugged in"
                                         : "pad remove: no pad is plugged in",
                       false;
            pad = what == "add";
            return true;
        }
        if (what != "button" && what != "axis")
            return e = "pad: expected add, remove, button or axis: " + what, false;
        // Follows the script's own add and remove lines; a pad plugged into the machine is not
        // considered.
        if (!pad) return e = "pad " + what + ": no pad is plugged in (pad add first)", false;
        if (what == "button") {
            if (w.size() != 3 && w.size() != 4)
                return e = "pad button: expected NAME [down|up]", false;
            if (pad_button_from_name(w[2]) == PadButton::Count)
                return e = "pad button: unknown button: " + w[2], false;
            if (w.size() == 4 && w[3] != "down" && w[3] != "up")
                return e = "pad button: expected down or up after the button: " + w[3], false;
            return true;
        }
        if (w.size() != 4) return e = "pad axis: expected NAME VALUE", false;
        if (pad_axis_from_name(w[2]) == PadAxis::Count)
            return e = "pad axis: unknown axis: " + w[2], false;
        if (!parse_double(w[3], d) || d < -1.0 || d > 1.0)
            return e = "pad axis: expected a value from -1 to 1: " + w[3], false;
        return true;
    }
    if (cmd == "ads") {
        if (!TREADFIRE_ADS) return e = "ads: this build has no ad network", false;
        if (!args(1, 1)) return false;
        if (w[1] != "ready" && w[1] != "none" && w[1] != "fail")
            return e = "ads: expected ready, none or fail: " + w[1], false;
        return true;
    }
    if (cmd == "touch") {
        if (w.size() < 3) return e = "touch: expected down, move or up and a finger id", false;
        const std::string& phase = w[1];
        if (!finger_ok(w[2], id)) return e = "touch: finger id must be 0-9: " + w[2], false;
        if (phase == "up") {
            if (w.size() != 3) return e = "touch up: expected only a finger id", false;
            return true;
        }
        if (phase != "down" && phase != "move") return e = "touch: unknown phase: " + phase, false;
        // A lone "@" has no name, so it falls through to the number form and is refused there.
        // execute() can therefore take a leading @ as a sign that a name follows.
        if (w.size() >= 4 && w[3].size() > 1 && w[3][0] == '@') {
            // Four words give the object's centre, six add both offsets. With five, one offset
            // would be missing.
            if (w.size() != 4 && w.size() != 6) return e = "touch: expected @NAME [DX DY]", false;
            double y = 0;
            if (w.size() == 6 && (!parse_double(w[4], d) || !parse_double(w[5], y)))
                return e = "touch: offsets must be numbers", false;
            return true;
        }
        double y = 0;
        if (w.size() != 5 || !parse_double(w[3], d) || !parse_double(w[4], y))
            return e = "touch: expected X Y as screen fractions or @NAME", false;
        return true;
    }
    e = "unknown command: " + cmd;
    return false;
}

bool ScenarioRunner::fail(const Command& c, const std::string& message) {
    error_ = "script:" + std::to_string(c.line) + ": " + printable(message);
    return false;
}

// Returns 0 when the script ends, reaches quit or the App is asked to stop, and 3 when a command
// fails; the commands after a failure are not run.
int ScenarioRunner::run(App& app) {
    for (const Command& c : commands_) {
        if (app.should_stop()) return 0;
        // Handled here, so quit never reaches execute().
        if (c.words[0] == "quit") return 0;
        if (!execute(app, c)) {
            std::fprintf(stderr, "%s\n", error_.c_str());
            return 3;
        }
    }
    return 0;
}

bool ScenarioRunner::execute(App& app, const Command& c) {
    World& world = app.world();
    Input* input = world.system<Input>();
    const auto& w = c.words;
    const std::string& cmd = w[0];
    glm::vec2 screen(world.screen_size());
    auto frac_to_px = [&](double x, double y) {
        // On a 1280x720 screen, 0.5 and 0.25 give pixel (640, 180). The size is read anew for each
        // command, so a resize between two commands is taken into account.
        return glm::vec2(static_cast<float>(x) * screen.x, static_cast<float>(y) * screen.y);
    };
    auto ui_centre = [&](const std::string& name, glm::vec2& px) {
        UiProbe* ui = world.ui_probe();
        auto info = ui ? ui->find_visible(name) : std::nullopt;
        if (!info) return false;
        // rect holds the left and top edge in x and y and the width and height in z and w, as
        // screen fractions. With x 0.4 and z 0.2 the centre is at 0.5, pixel 640 of 1280.
        px = frac_to_px(info->rect.x + info->rect.z * 0.5, info->rect.y + info->rect.w * 0.5);
        return true;
    };

    if (cmd == "scene") {
        if (!world.load_scene(w[1])) return fail(c, "scene: cannot load \"" + w[1] + "\"");
        // Until its start hooks have run; a scene load takes one frame, its starts the next.
        std::uint64_t gen = world.scene_generation();
        // The generation has to rise as well, because the scene that was running may already count
        // as started. The guard ends the wait with an error if the new scene never starts.
        for (int guard = 0; guard < 100000 && !app.should_stop(); ++guard) {
            app.step();
            if (world.scene_generation() > gen && world.scene_started()) return true;
        }
        // A stop during the wait is not a failure of the script, so run() still returns 0.
        return app.should_stop() ? true : fail(c, "scene: \"" + w[1] + "\" did not start");
    }
    if (cmd == "frames") {
        long long n = 0;
        to_count(w[1], n);
        for (long long i = 0; i < n && !app.should_stop(); ++i) app.step();
        return true;
    }
    if (cmd == "seconds") {
        double s = 0;
        parse_double(w[1], s);
        double until = world.time().realtime + s;
        while (world.time().realtime + 1e-9 < until && !app.should_stop()) app.step();
        return true;
    }
    if (cmd == "tap") {
        double x = 0, y = 0;
        parse_double(w[1], x);
        parse_double(w[2], y);
        // The release is held back one frame by Input, so down and up land
        // in consecutive frames.
        input->push_touch_down(0, frac_to_px(x, y));
        input->push_touch_up(0);
        return true;
    }
    if (cmd == "click") {
        glm::vec2 px;
        if (!ui_centre(w[1], px))
            return fail(c, "click: no visible UI object named \"" + w[1] + "\"");
        // Uses finger 0, as tap does, so a script that holds finger 0 with "touch down 0" should
        // lift it before a click.
        input->push_touch_down(0, px);
        input->push_touch_up(0);
        return true;
    }
    if (cmd == "key") {
        Key k = key_from_name(w[1]);
        // "key W down" holds the key until "key W up"; plain "key W" taps it.
        if (w.size() == 3) {
            input->push_key(k, w[2] == "down");
            return true;
        }
        input->push_key(k, true);
        input->push_key(k, false);
        return true;
    }
    if (cmd == "touch") {
        int id = 0;
        finger_ok(w[2], id);
        if (w[1] == "up") {
            input->push_touch_up(id);
            return true;
        }
        glm::vec2 px;
        if (w[3][0] == '@') {
            std::string name = w[3].substr(1);
            if (!ui_centre(name, px))
                return fail(c, "touch: no visible UI object named \"" + name + "\"");
            if (w.size() == 6) {
                double dx = 0, dy = 0;
                parse_double(w[4], dx);
                parse_double(w[5], dy);
                // Offsets are fractions of the whole screen, not of the object: 0.1 across moves
                // 128 pixels on a 1280 wide screen, whatever the object's size.
                px += frac_to_px(dx, dy);
            }
        } else {
            double x = 0, y = 0;
            parse_double(w[3], x);
            parse_double(w[4], y);
            px = frac_to_px(x, y);
        }
        if (w[1] == "down")
            input->push_touch_down(id, px);
        else
            input->push_touch_move(id, px);
        return true;
    }
    if (cmd == "mouse") {
        if (w[1] == "move") {
            double x = 0, y = 0;
            parse_double(w[2], x);
            parse_double(w[3], y);
            input->push_mouse_move(frac_to_px(x, y));
            return true;
        }
        if (w[1] == "wheel") {
            double notches = 0;
            parse_double(w[2], notches);
            input->push_mouse_wheel(static_cast<float>(notches));
            return true;
        }
        MouseButton b = w.size() == 3 && w[2] == "right" ? MouseButton::Right : MouseButton::Left;
        input->push_mouse_button(b, w[1] == "down");
        return true;
    }
    if (cmd == "pad") {
        std::vector<std::string> pw = w;
        // The script's pads 1 and 2 become pad_id and pad_id + 1. From here on pw has no pad
        // number, so its words sit where check() saw them.
        const int pad = pad_id + take_pad_number(pw);
        if (pw[1] == "add") {
            input->push_pad_added(pad);
        } else if (pw[1] == "remove") {
            input->push_pad_removed(pad);
        } else if (pw[1] == "button") {
            // Like keys: "down" holds, "up" lets go, the name alone presses once.
            PadButton b = pad_button_from_name(pw[2]);
            if (pw.size() == 4) {
                input->push_pad_button(pad, b, pw[3] == "down");
            } else {
                input->push_pad_button(pad, b, true);
                input->push_pad_button(pad, b, false);
            }
        } else {
            double v = 0;
            parse_double(pw[3], v);
            input->push_pad_axis(pad, pad_axis_from_name(pw[2]), static_cast<float>(v));
        }
        return true;
    }
    if (cmd == "ads") {
        app.set_ads_mode(w[1]);
        return true;
    }
    if (cmd == "dump") {
        // Binary mode keeps line ends as dump_state() wrote them, on platforms that would
        // otherwise translate them.
        std::ofstream out(w[1], std::ios::binary);
        if (!out) return fail(c, "dump: cannot write " + w[1]);
        out << dump_state(world);
        if (!out) return fail(c, "dump: cannot write " + w[1]);
        return true;
    }
    if (cmd == "screenshot") {
        std::string err;
        if (!app.screenshot(w[1], err)) return fail(c, "screenshot: " + err);
        return true;
    }
    // Reached only when check() accepts a command that has no branch here.
    return fail(c, "unknown command: " + cmd);
}

}  // namespace engine
